// BinaryFormatter's side of bench/compare-with-mono.sh: writes the sample level and save into DIR
// (the files our benchmark then reads too), then times reading the level, reading the save and
// writing the save, and prints one line per operation: its name and the median microseconds.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class MonoCodecBench
{
    // A level like the shipped ones, the same as CodecBench's sample level.
    static LevelData SampleLevel()
    {
        var level = new LevelData(Interop.RandomCells);
        level.levelName = "Around the Pond";
        level.fileName = "L07";
        for (int i = 0; i < 4; i++)
        {
            level.eggData[i].active = true;
            level.itemData[i].active = i < 2;
            level.itemData[i].itemID = i % 3;
            level.itemData[i].x = 2 + i;
            level.itemData[i].y = 5;
        }
        return level;
    }

    // A save well into the game, the same as CodecBench's sample save.
    static PlayerData SampleSave()
    {
        var player = new PlayerData();
        player.currentLevel = 31;
        player.speedSliderPosition = 12;
        for (int i = 0; i < 32; i++)
        {
            player.levelInfo[i].done = true;
            player.levelInfo[i].tries = 3 + i;
            player.levelInfo[i].percent = 100.0f * (i % 7 + 1) / 7.0f;
            player.levelInfo[i].plus = i % 2 == 0;
            player.levelInfo[i].bestTime = player.levelInfo[i].plus ? 11.5f + i * 0.37f : 0.0f;
        }
        return player;
    }

    static byte[] Serialize(object record)
    {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, record);
        return stream.ToArray();
    }

    // The median over batches of the microseconds one call of `operation` takes, after a warm-up that
    // lets the JIT compile everything.
    static double Time(Action operation)
    {
        for (int i = 0; i < 3000; i++) operation();
        var batches = new List<double>();
        var total = Stopwatch.StartNew();
        while (batches.Count < 7 || total.Elapsed.TotalSeconds < 1.5)
        {
            const int calls = 500;
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < calls; i++) operation();
            batches.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / calls);
        }
        batches.Sort();
        return batches[batches.Count / 2];
    }

    public static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: MonoCodecBench.exe DIR");
            return 2;
        }
        byte[] level = Serialize(SampleLevel());
        byte[] save = Serialize(SampleSave());
        Directory.CreateDirectory(args[0]);
        File.WriteAllBytes(Path.Combine(args[0], "level.dat"), level);
        File.WriteAllBytes(Path.Combine(args[0], "save.dat"), save);

        var formatter = new BinaryFormatter();
        PlayerData player = SampleSave();
        object sink = null;
        double readLevel = Time(() => { sink = formatter.Deserialize(new MemoryStream(level)); });
        double readSave = Time(() => { sink = formatter.Deserialize(new MemoryStream(save)); });
        double writeSave = Time(() => { var stream = new MemoryStream(); formatter.Serialize(stream, player); sink = stream; });
        GC.KeepAlive(sink);
        Console.WriteLine("ReadLevelFile {0:F3}", readLevel);
        Console.WriteLine("ReadSaveFile {0:F3}", readSave);
        Console.WriteLine("WriteSaveFile {0:F3}", writeSave);
        return 0;
    }
}
