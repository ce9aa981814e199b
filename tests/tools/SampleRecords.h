// Records with the odd corners the tool must carry through every form: null and empty strings,
// non-ASCII text, extreme numbers, unknown brushes, extra entries, and floats JSON has no number for.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "board/LevelRecords.h"
#include "persistence/PlayerRecords.h"

namespace nb {

// Builds one level and one save that differ from the defaults in chosen places, for tests to send
// through a format and compare afterwards. Each function starts from a default record, changes
// members and returns it by value, so callers share nothing and may alter their copy. Tests
// elsewhere name some of these values and indices, so changing one here can break an expectation
// there.
inline LevelData SampleLevel() {
    LevelData level;
    level.author.reset();
    // The bytes c3 a9 are one accented letter in UTF-8. The quotes, the backslash and the line
    // break all need escaping in JSON.
    level.levelName = "Caf\xc3\xa9 \"quoted\" \\ and a line\nbreak";
    level.fileName = "";
    level.timeLimit = std::numeric_limits<int32_t>::min();
    level.startRot = std::numeric_limits<int32_t>::max();
    level.camNudgeX = -30;
    // Mirrored cells get different brushes, so a form that swaps x and y cannot pass unnoticed.
    level.tileData.At(2, 7) = 4;
    level.tileData.At(7, 2) = 42;
    level.eggData[1] = EggData{.matID = 5, .x = 6, .y = 7, .active = true};
    level.itemData[3].itemDescription = "";
    level.itemData[2].itemName.reset();
    level.itemData[0] = ItemData{.itemName = "crown",
                                 .itemDescription =
                                     "a long description that takes more than one hundred and "
                                     "twenty-seven bytes, so that its length needs two bytes",
                                 .itemID = 2,
                                 .x = 3,
                                 .y = 3,
                                 .found = true,
                                 .active = true};
    level.eggData.resize(6);
    return level;
}

// A save full of progress; with `unusual`, floats that only the string forms can carry.
inline PlayerData SamplePlayer(bool unusual = false) {
    PlayerData player;
    player.visualQuality = 2;
    player.muteMusic = true;
    player.speedSliderPosition = 0.1f;
    player.volumeSliderPosition = std::numeric_limits<float>::denorm_min();
    player.gameCompleted = true;
    player.levelPack = -7;
    player.currentLevel = 63;
    player.flipX = true;
    for (size_t i = 0; i < player.levelInfo.size(); ++i) {
        // The first four entries run through each pairing of done and plus: both, neither, done
        // only, plus only. Many of the percentages have no exact decimal, such as 100 / 3 at index
        // 2.
        player.levelInfo[i] = LevelInfo{.done = i % 2 == 0,
                                        .tries = static_cast<int32_t>(i * 3),
                                        .percent = 100.0f / static_cast<float>(i + 1),
                                        .plus = i % 3 == 0,
                                        .bestTime = 12.345f + static_cast<float>(i)};
    }
    // This must follow the loop, which would overwrite these values. A NaN is unequal to itself,
    // so compare bestTime of entries 3 and 4 by bits.
    if (unusual) {
        player.levelInfo[1].percent = std::numeric_limits<float>::infinity();
        player.levelInfo[2].percent = -std::numeric_limits<float>::infinity();
        player.levelInfo[3].bestTime = std::bit_cast<float>(0x7fc00000u);
        player.levelInfo[4].bestTime = std::bit_cast<float>(0xffc00123u);
        player.levelInfo[5].bestTime = -0.0f;
        player.levelInfo[6].bestTime = std::bit_cast<float>(0x15ae43fdu);
    }
    return player;
}

}  // namespace nb
