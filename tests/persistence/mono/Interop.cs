// The reference side of the record interop tests. "write DIR" writes one file per case with
// BinaryFormatter; "verify DIR" reads each case's file from DIR and compares it, member by member (floats
// bit for bit), with the case. The same cases are built on our side in tests/persistence/InteropCases.cpp.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Interop
{
    // Inner cells of the random-shaped level, x major ('0' water, '3' grass); the moat overwrites the border.
    public const string RandomCells =
        "0000000000" + "0330030330" + "0333000330" + "0030333300" + "0330330030" +
        "0003333330" + "0333003300" + "0303330330" + "0033000330" + "0000000000";

    static float Bits(int bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    static string Repeat(string text, int count)
    {
        var sb = new StringBuilder();
        for (int i = 0; i < count; i++) sb.Append(text);
        return sb.ToString();
    }

    public static List<KeyValuePair<string, object>> Cases()
    {
        var cases = new List<KeyValuePair<string, object>>();
        cases.Add(new KeyValuePair<string, object>("level-blank", new LevelData()));
        cases.Add(new KeyValuePair<string, object>("level-random-shape", new LevelData(RandomCells)));

        var nulls = new LevelData();
        nulls.author = null;
        nulls.levelName = null;
        nulls.fileName = null;
        nulls.itemData[0].itemName = null;
        nulls.itemData[1].itemName = "x";
        nulls.itemData[2].itemName = null;
        nulls.itemData[3].itemDescription = "x";
        cases.Add(new KeyValuePair<string, object>("level-null-strings", nulls));

        // One string instance in several members, with another string between some of its uses and
        // none between others: both change which ids the references use up.
        var shared = new LevelData();
        string one = new string('s', 5);
        shared.author = one;
        shared.levelName = "Other";
        shared.fileName = one;
        shared.itemData[0].itemName = one;
        shared.itemData[0].itemDescription = one;
        shared.itemData[1].itemName = "Other";
        shared.itemData[2].itemDescription = one;
        shared.itemData[3].itemName = null;
        cases.Add(new KeyValuePair<string, object>("level-shared-string", shared));

        var text = new LevelData();
        text.author = "Zo\u00eb the Wren \u2014 \u9ce5 \U0001F426";
        text.levelName = Repeat("\u00dcn\u00efc\u00f6d\u00e9 \u26f5 ", 12);
        text.fileName = new string('a', 128);
        text.itemData[0].itemDescription = new string('\u00e9', 10000);
        text.itemData[1].itemName = "";
        cases.Add(new KeyValuePair<string, object>("level-text", text));

        var numbers = new LevelData();
        numbers.timeLimit = int.MinValue;
        numbers.floorMatID = int.MaxValue;
        numbers.skinID = -1;
        numbers.cameraZoom = 0;
        numbers.camRotation = 45;
        numbers.camNudgeX = -80;
        numbers.camNudgeZ = 1 << 30;
        numbers.startRot = 359;
        numbers.hasSeeds = false;
        numbers.eggData = new EggData[2];
        numbers.eggData[0].matID = int.MaxValue;
        numbers.eggData[0].x = -1;
        numbers.eggData[0].y = int.MinValue;
        numbers.eggData[0].active = true;
        numbers.eggData[1].x = 9;
        numbers.eggData[1].y = 9;
        numbers.itemData = new ItemData[1];
        numbers.itemData[0].itemID = int.MinValue;
        numbers.itemData[0].x = int.MaxValue;
        numbers.itemData[0].found = true;
        numbers.itemData[0].active = true;
        numbers.tileData = new int[3, 7];
        for (int x = 0; x < 3; x++)
            for (int y = 0; y < 7; y++)
                numbers.tileData[x, y] = 100 * x + y;
        numbers.tileData[0, 0] = int.MinValue;
        numbers.tileData[2, 6] = int.MaxValue;
        numbers.tileData[1, 3] = -1;
        cases.Add(new KeyValuePair<string, object>("level-numbers", numbers));

        // More strings than a short list holds, some used before they come as names.
        var many = new LevelData();
        var names = new string[24];
        for (int i = 0; i < names.Length; i++) names[i] = "name " + i;
        many.itemData = new ItemData[names.Length];
        for (int i = 0; i < names.Length; i++)
        {
            many.itemData[i].itemName = names[i];
            many.itemData[i].itemDescription = names[(i * 7) % names.Length];
        }
        cases.Add(new KeyValuePair<string, object>("level-many-strings", many));

        var empty = new LevelData();
        empty.eggData = new EggData[0];
        empty.itemData = new ItemData[0];
        empty.tileData = new int[0, 0];
        cases.Add(new KeyValuePair<string, object>("level-empty-arrays", empty));

        cases.Add(new KeyValuePair<string, object>("save-fresh", new PlayerData()));

        var progress = new PlayerData();
        progress.visualQuality = 2;
        progress.muteMusic = true;
        progress.speedSliderPosition = 7;
        progress.volumeSliderPosition = 2.5f;
        progress.gameCompleted = true;
        progress.levelPack = 3;
        progress.currentLevel = 63;
        progress.flipX = true;
        for (int i = 0; i < 64; i++)
        {
            progress.levelInfo[i].done = i % 5 != 4;
            progress.levelInfo[i].tries = i * 3 + 1;
            progress.levelInfo[i].percent = (i * 37) % 101;
            progress.levelInfo[i].plus = i % 3 == 0;
            progress.levelInfo[i].bestTime = i % 3 == 0 ? 4 + i + 0.25f * (i % 4) : 0;
        }
        cases.Add(new KeyValuePair<string, object>("save-progress", progress));

        var odd = new PlayerData();
        odd.visualQuality = int.MinValue;
        odd.speedSliderPosition = float.NaN;
        odd.volumeSliderPosition = -0.0f;
        odd.levelPack = int.MaxValue;
        odd.currentLevel = -1;
        float[] floats = {
            float.PositiveInfinity, float.NegativeInfinity, float.MaxValue, float.MinValue, float.Epsilon,
            -float.Epsilon, Bits(0x00800000), Bits(0x7fc00001), Bits(unchecked((int)0xffc00000)), Bits(0x7f800001),
            1e-40f, 16777217, 0.1f, -0.0f, 100
        };
        for (int i = 0; i < floats.Length; i++)
        {
            odd.levelInfo[i].percent = floats[i];
            odd.levelInfo[i].bestTime = floats[floats.Length - 1 - i];
            odd.levelInfo[i].tries = i % 2 == 0 ? int.MaxValue - i : int.MinValue + i;
        }
        cases.Add(new KeyValuePair<string, object>("save-numbers", odd));

        var shortSave = new PlayerData();
        shortSave.levelInfo = new LevelInfo[1];
        shortSave.levelInfo[0].done = true;
        cases.Add(new KeyValuePair<string, object>("save-one-level", shortSave));
        return cases;
    }

    // Records with strings drawn from a small pool in every member, so that strings come again right
    // after themselves, after others, inside and across elements: every way the ids get used up. Equal
    // strings are one instance, as our writer takes them.
    public static List<KeyValuePair<string, object>> Shuffled()
    {
        var random = new Random(20240611);
        string[] pool = { null, "Brindel", "item", "Item", "x", new string('s', 5), "Zo\u00eb", new string('L', 200), "" };
        Func<string> pick = () => pool[random.Next(pool.Length)];
        var cases = new List<KeyValuePair<string, object>>();
        for (int n = 0; n < 40; n++)
        {
            var level = new LevelData();
            level.author = pick();
            level.levelName = pick();
            level.fileName = pick();
            level.timeLimit = random.Next();
            level.hasSeeds = random.Next(2) == 0;
            level.eggData = new EggData[random.Next(7)];
            for (int i = 0; i < level.eggData.Length; i++)
            {
                level.eggData[i].matID = random.Next(-5, 5);
                level.eggData[i].x = random.Next(10);
                level.eggData[i].active = random.Next(2) == 0;
            }
            level.itemData = new ItemData[random.Next(7)];
            for (int i = 0; i < level.itemData.Length; i++)
            {
                level.itemData[i].itemName = pick();
                level.itemData[i].itemDescription = pick();
                level.itemData[i].itemID = random.Next(3);
                level.itemData[i].found = random.Next(2) == 0;
            }
            level.tileData = new int[random.Next(5), random.Next(5)];
            for (int x = 0; x < level.tileData.GetLength(0); x++)
                for (int y = 0; y < level.tileData.GetLength(1); y++)
                    level.tileData[x, y] = random.Next(-100, 100);
            cases.Add(new KeyValuePair<string, object>(string.Format("level-{0:D2}", n), level));
        }
        for (int n = 0; n < 10; n++)
        {
            var player = new PlayerData();
            player.visualQuality = random.Next(3);
            player.speedSliderPosition = (float)random.NextDouble() * 20;
            player.levelInfo = new LevelInfo[random.Next(70)];
            for (int i = 0; i < player.levelInfo.Length; i++)
            {
                player.levelInfo[i].done = random.Next(2) == 0;
                player.levelInfo[i].tries = random.Next(1000);
                player.levelInfo[i].percent = (float)random.NextDouble() * 100;
                player.levelInfo[i].bestTime = (float)random.NextDouble() * 60;
            }
            cases.Add(new KeyValuePair<string, object>(string.Format("save-{0:D2}", n), player));
        }
        return cases;
    }

    static byte[] Serialize(object record)
    {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, record);
        return stream.ToArray();
    }

    // Differences between two values of the record types, as "path: expected ..., found ..." lines.
    static void Compare(string path, object expected, object found, List<string> differences)
    {
        if (expected == null || found == null)
        {
            if (expected != found) differences.Add(path + ": expected " + Show(expected) + ", found " + Show(found));
            return;
        }
        Type type = expected.GetType();
        if (type != found.GetType())
        {
            differences.Add(path + ": expected a " + type.Name + ", found a " + found.GetType().Name);
            return;
        }
        if (type == typeof(float))
        {
            int a = BitConverter.ToInt32(BitConverter.GetBytes((float)expected), 0);
            int b = BitConverter.ToInt32(BitConverter.GetBytes((float)found), 0);
            if (a != b) differences.Add(path + string.Format(": expected bits {0:x8}, found {1:x8}", a, b));
            return;
        }
        if (type.IsPrimitive || type == typeof(string))
        {
            if (!expected.Equals(found)) differences.Add(path + ": expected " + Show(expected) + ", found " + Show(found));
            return;
        }
        if (type.IsArray)
        {
            var a = (Array)expected;
            var b = (Array)found;
            if (a.Rank != b.Rank)
            {
                differences.Add(path + ": expected rank " + a.Rank + ", found " + b.Rank);
                return;
            }
            for (int d = 0; d < a.Rank; d++)
            {
                if (a.GetLength(d) != b.GetLength(d))
                {
                    differences.Add(path + ": expected length " + a.GetLength(d) + " in dimension " + d + ", found " + b.GetLength(d));
                    return;
                }
            }
            if (a.Rank == 1)
            {
                for (int i = 0; i < a.Length; i++) Compare(path + "[" + i + "]", a.GetValue(i), b.GetValue(i), differences);
            }
            else
            {
                for (int i = 0; i < a.GetLength(0); i++)
                    for (int j = 0; j < a.GetLength(1); j++)
                        Compare(path + "[" + i + "," + j + "]", a.GetValue(i, j), b.GetValue(i, j), differences);
            }
            return;
        }
        foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
            Compare(path + "." + field.Name, field.GetValue(expected), field.GetValue(found), differences);
    }

    static string Show(object value)
    {
        if (value == null) return "null";
        if (value is string) return "\"" + value + "\"";
        return value.ToString();
    }

    public static int Main(string[] args)
    {
        if (args.Length != 2 || (args[0] != "write" && args[0] != "verify"))
        {
            Console.Error.WriteLine("usage: Nestbound.exe write|verify DIR");
            return 2;
        }
        string dir = args[1];
        int failures = 0;
        if (args[0] == "write")
        {
            string shuffled = Path.Combine(dir, "shuffled");
            Directory.CreateDirectory(shuffled);
            foreach (var entry in Shuffled())
                File.WriteAllBytes(Path.Combine(shuffled, entry.Key + ".dat"), Serialize(entry.Value));
        }
        foreach (var entry in Cases())
        {
            string path = Path.Combine(dir, entry.Key + ".dat");
            if (args[0] == "write")
            {
                Directory.CreateDirectory(dir);
                File.WriteAllBytes(path, Serialize(entry.Value));
                continue;
            }
            try
            {
                object read;
                using (var file = File.OpenRead(path)) read = new BinaryFormatter().Deserialize(file);
                var differences = new List<string>();
                Compare(entry.Key, entry.Value, read, differences);
                foreach (string line in differences) Console.Error.WriteLine(path + ": " + line);
                if (differences.Count > 0) failures++;
                else Console.WriteLine(path + ": reads back to the same values");
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(path + ": BinaryFormatter could not read it: " + e.GetType().Name + ": " + e.Message);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }
}
