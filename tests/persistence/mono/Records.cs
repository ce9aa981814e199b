// The record classes of the game as .NET declares them, so that BinaryFormatter writes and reads the
// very shapes of our level and save files. Compiled into the assembly "Nestbound".
using System;

[Serializable]
public struct EggData
{
    public int matID;
    public int x;
    public int y;
    public bool active;
}

[Serializable]
public struct ItemData
{
    public string itemName;
    public string itemDescription;
    public int itemID;
    public int x;
    public int y;
    public bool found;
    public bool active;
}

[Serializable]
public class LevelData
{
    public string author;
    public string levelName;
    public string fileName;
    public int timeLimit;
    public int floorMatID;
    public int skinID;
    public int cameraZoom;
    public int camRotation;
    public int camNudgeX;
    public int camNudgeZ;
    public int startRot;
    public EggData[] eggData;
    public ItemData[] itemData;
    public bool hasSeeds;
    public int[,] tileData;

    // The blank level: grass inside a moat, the start at (0, 0), the nest at (9, 9).
    public LevelData()
    {
        author = "Brindel";
        levelName = "New Level";
        fileName = "Filename";
        timeLimit = 60;
        floorMatID = 0;
        skinID = 0;
        cameraZoom = 70;
        camRotation = 0;
        camNudgeX = 80;
        camNudgeZ = 80;
        startRot = 90;
        hasSeeds = true;
        eggData = new EggData[4];
        itemData = new ItemData[4];
        tileData = new int[10, 10];
        FillTileArray(3);
        for (int i = 0; i < eggData.Length; i++)
        {
            eggData[i].matID = i;
            eggData[i].x = i + 1;
            eggData[i].y = i + 1;
            eggData[i].active = false;
        }
        for (int i = 0; i < itemData.Length; i++)
        {
            itemData[i].itemName = "item";
            itemData[i].x = 0;
            itemData[i].y = 0;
            itemData[i].active = false;
        }
    }

    // The random level's shape, with the noise replaced by the given inner cells ('0' or '3', x major).
    public LevelData(string innerCells)
    {
        author = "Brindel";
        levelName = "RND Level";
        fileName = "RND_filename";
        timeLimit = 60;
        cameraZoom = 70;
        camNudgeX = 80;
        camNudgeZ = 80;
        startRot = 90;
        hasSeeds = true;
        eggData = new EggData[8];
        itemData = new ItemData[4];
        tileData = new int[10, 10];
        for (int x = 0; x < 10; x++)
            for (int y = 0; y < 10; y++)
                tileData[x, y] = innerCells[10 * x + y] - '0';
        CreateMoat();
        for (int i = 0; i < eggData.Length; i++)
        {
            eggData[i].matID = i;
            eggData[i].x = i + 1;
            eggData[i].y = i + 1;
        }
        for (int i = 0; i < itemData.Length; i++)
            itemData[i].itemName = "Item";
    }

    public void FillTileArray(int brushNumber)
    {
        for (int x = 0; x < 10; x++)
            for (int y = 0; y < 10; y++)
                tileData[x, y] = brushNumber;
        CreateMoat();
    }

    public void CreateMoat()
    {
        for (int k = 0; k < 10; k++)
        {
            tileData[k, 0] = 0;
            tileData[k, 9] = 0;
            tileData[0, k] = 0;
            tileData[9, k] = 0;
        }
        tileData[0, 0] = 1;
        tileData[9, 9] = 2;
    }
}

[Serializable]
public struct LevelInfo
{
    public bool done;
    public int tries;
    public float percent;
    public bool plus;
    public float bestTime;
}

[Serializable]
public class PlayerData
{
    public int visualQuality = 1;
    public bool muteMusic = false;
    public float speedSliderPosition = 10;
    public float volumeSliderPosition = 5;
    public bool gameCompleted = false;
    public int levelPack = 0;
    public int currentLevel = 0;
    public LevelInfo[] levelInfo = new LevelInfo[64];
    public bool flipX = false;
}
