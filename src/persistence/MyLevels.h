// The player's own levels: level files in the data folder, in the same record format as the shipped
// levels, one per slot under a name the game makes ("mine01.dat" to "mine99.dat"); never a name
// from a level or a code. Their medals, tries and best times live in a file of their own,
// "mine-progress.txt", so save.dat and its 64 entries stay as they are. An erased slot holds an
// empty file until a new level takes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/LevelRecords.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/Files.h"
#include "platform/core/Result.h"

namespace nb {

inline constexpr int MaxMyLevels = 99;

// The messages the player sees when the store refuses.
namespace MyLevelsMessage {
inline constexpr std::string_view Full = "There is no room for another level. Erase one first.";
inline constexpr std::string_view NotSaved = "The level could not be saved.";
inline constexpr std::string_view Damaged = "This level's file is damaged.";
inline constexpr std::string_view NoSuchLevel = "There is no level here.";
inline constexpr std::string_view ProgressNotSaved = "Progress on your levels cannot be saved now.";
}  // namespace MyLevelsMessage

struct MyLevel {
    int slot = 0;          // 1 to MaxMyLevels
    std::string fileName;  // "mine01": the level's fileName once loaded, the key of its progress
    // Empty for a level that reads; else why it does not (the file is listed, never dropped).
    std::string damage;
    LevelData level;     // the level, when it reads
    LevelInfo progress;  // its medals, tries and best time; fresh when the level is new or changed
    float par = 0;       // the clock's seconds of its proved perfect finish; 0 until proved, or changed

    bool Damaged() const { return !damage.empty(); }
};

class MyLevels {
public:
    // The store reads and writes through `files`, in its data folder; it reads the progress file
    // here, and moves a damaged one aside (so it is kept, and progress starts afresh). One that is
    // there but cannot be read now is left as it is and not written over while this store lasts.
    explicit MyLevels(Files& files);

    // Every slot that holds a level, damaged or not, in slot order.
    std::vector<MyLevel> List() const;
    // One slot; NoSuchLevel when it is free.
    Result<MyLevel> Get(int slot) const;

    // Saves a new level in the first free slot and gives the slot; Full, or NotSaved when the write
    // fails (nothing is then changed).
    Result<int> Add(const LevelData& level);
    // Saves a level over the one in a slot (an edit saved again). When the board plays differently,
    // the progress the old one had is dropped with it.
    Status Replace(int slot, const LevelData& level);
    // Frees the slot and forgets its progress.
    Status Erase(int slot);

    // Keeps the progress of a slot's level (a try counted, a win, a best time); written off the frame.
    Status SetProgress(int slot, const LevelInfo& progress);
    // Keeps the par of a slot's level, once a proof has found its perfect finish; it goes, with the
    // progress, when the level is changed or erased.
    Status SetPar(int slot, float par);

    static std::string FileName(int slot);  // "mine07"

private:
    struct ProgressEntry {
        uint32_t levelMark = 0;  // which level the progress belongs to (a mark of its share code)
        LevelInfo info;
        float par = 0;
    };

    // The progress file's text: "nestbound my levels 1", then one line per slot with progress,
    // "mine07 MARK done tries percent plus bestTime par". Read leniently: a line that does not read is
    // skipped, so one bad line loses one level's progress, not all of it.
    std::string ProgressText() const;
    std::string PathOf(int slot) const;
    std::string ProgressPath() const;
    Status WriteLevel(int slot, const LevelData& level);
    Status WriteProgress();
    void ReadProgress();

    Files& files;
    std::vector<std::optional<ProgressEntry>> progress;  // by slot, [0] unused
    bool progressWritable = true;
};

}  // namespace nb
