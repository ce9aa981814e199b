// The store of the day's boards' progress: read once, leniently, and written whole on each change.
#include "persistence/DailyProgress.h"

#include <charconv>
#include <sstream>

namespace nb {
namespace {

constexpr std::string_view Header = "nestbound daily 1";

template <class T>
bool ReadNumber(const std::string& word, T& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

std::string FloatText(const float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : "0";
}

// "2026-12-25": the only key the game writes, so nothing else read is kept.
bool IsDay(const std::string& word) {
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
    days[day] = progress;
    if (!writable) return Error{std::string(DailyProgressMessage::NotSaved)};
    const std::string text = Text();
    return files.WriteSoon(Path(), Bytes(text.begin(), text.end()));
}

std::string DailyProgress::Text() const {
    std::string text = std::string(Header) + "\n";
    for (const auto& [day, info] : days) {
        text += day + " " + (info.done ? "1" : "0") + " " + std::to_string(info.tries) + " " + FloatText(info.percent) +
                " " + (info.plus ? "1" : "0") + " " + FloatText(info.bestTime) + "\n";
    }
    return text;
}

void DailyProgress::Read() {
    const Result<bool> there = files.Look(Path());
    const Result<Bytes> bytes = there && there.Value() ? ReadAllRetrying(files, Path()) : Result<Bytes>(Bytes{});
    if (!there || !bytes) {
        // There, but not to be read now: it may be whole, so it is not written over this run.
        writable = false;
        return;
    }
    if (!there.Value()) return;
    const std::string text(bytes->begin(), bytes->end());
    if (!text.starts_with(std::string(Header) + "\n")) {
        (void)MoveAside(files, Path());
        return;
    }
    std::istringstream lines(text.substr(Header.size() + 1));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string day, done, tries, percent, plus, bestTime, extra;
        if (!(words >> day >> done >> tries >> percent >> plus >> bestTime) || (words >> extra)) continue;
        LevelInfo info;
        if (!IsDay(day) || (done != "0" && done != "1") || (plus != "0" && plus != "1") ||
            !ReadNumber(tries, info.tries) || !ReadNumber(percent, info.percent) ||
            !ReadNumber(bestTime, info.bestTime)) {
            continue;
        }
        info.done = done == "1";
        info.plus = plus == "1";
        days[day] = info;
    }
}

}  // namespace nb
