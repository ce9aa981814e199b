// The store of the day's boards' progress: read once, leniently, and written whole on each change.
#include "persistence/DailyProgress.h"

#include <optional>
#include <sstream>
#include <vector>

#include "persistence/ProgressLines.h"

namespace nb {
namespace {

// Holds one progress record per day in a map filled at construction, after which Get answers from
// memory alone. Set changes the map, then hands over the whole text rebuilt from it. A failed read
// clears writable, and later changes then stay in memory.
constexpr std::string_view Header = "nestbound daily 1";

// "2026-12-25": the only key the game writes, so nothing else read is kept.
bool IsDay(const std::string& word) {
    // The length test comes first so that the fixed indexes stay inside the word. Only the shape
    // is checked: "2026-99-99" passes.
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') return false;
    for (const size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    return true;
}

}  // namespace

DailyProgress::DailyProgress(Files& store) : files(store) {
    Read();
}

std::string DailyProgress::Path() const {
    return files.PersistentDataPath() + "/daily-progress.txt";
}

LevelInfo DailyProgress::Get(const std::string& day) const {
    const auto found = days.find(day);
    return found != days.end() ? found->second : LevelInfo{};
}

Status DailyProgress::Set(const std::string& day, const LevelInfo& progress) {
    // Stored before the writable test, so Get returns the new progress even when Set reports an
    // error.
    days[day] = progress;
    if (!writable) return Error{std::string(DailyProgressMessage::NotSaved)};
    const std::string text = Text();
    return files.WriteSoon(Path(), Bytes(text.begin(), text.end()));
}

std::string DailyProgress::Text() const {
    std::string text = std::string(Header) + "\n";
    for (const auto& [day, info] : days) text += day + " " + progress::InfoWords(info) + "\n";
    return text;
}

void DailyProgress::Read() {
    const std::optional<std::vector<std::string>> lines = progress::ReadLines(files, Path(), Header);
    if (!lines) {
        writable = false;
        return;
    }
    for (const std::string& line : *lines) {
        std::istringstream words(line);
        std::string day, done, tries, percent, plus, bestTime, extra;
        // Exactly six words are needed: a seventh lands in extra and drops the line.
        if (!(words >> day >> done >> tries >> percent >> plus >> bestTime) || (words >> extra)) continue;
        LevelInfo info;
        if (!IsDay(day) || !progress::ReadInfoWords(done, tries, percent, plus, bestTime, info)) continue;
        // A day listed twice keeps its later line. Skipped lines leave the file at the next
        // written Set.
        days[day] = info;
    }
}

}  // namespace nb
