// The day's boards' progress (tries, medal, bonus mark, best time), one line per day played, in
// "daily-progress.txt" beside mine-progress.txt: save.dat and its 64 entries never hold it.
#pragma once

#include <map>
#include <string>

#include "persistence/PlayerRecords.h"
#include "platform/core/Files.h"
#include "platform/core/Result.h"

namespace nb {

namespace DailyProgressMessage {
inline constexpr std::string_view NotSaved = "Progress on the daily board cannot be saved now.";
}  // namespace DailyProgressMessage

class DailyProgress {
public:
    // Reads the file from the data folder of `files`; a damaged one is moved aside (kept, and the
    // progress starts afresh); one that is there but cannot be read now is not written over.
    explicit DailyProgress(Files& files);

    // The progress of a day ("2026-12-25"): fresh when that day was never played.
    LevelInfo Get(const std::string& day) const;
    // Keeps a day's progress; written off the frame.
    Status Set(const std::string& day, const LevelInfo& progress);

    // The file's text: "nestbound daily 1", then per day "2026-12-25 done tries percent plus bestTime",
    // oldest first. A line that does not read is skipped, so one bad line loses one day, not all.
    std::string Text() const;

private:
    std::string Path() const;
    void Read();

    Files& files;
    std::map<std::string, LevelInfo> days;
    bool writable = true;
};

}  // namespace nb
