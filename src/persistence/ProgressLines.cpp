// The progress files' shared reading and writing.
#include "persistence/ProgressLines.h"

#include <sstream>

namespace nb::progress {

// Turns a level's progress into words and back, and splits a progress file into the lines after
// its header. Callers must tell an empty list, a fresh start, from nullopt, a failed read.
std::string FloatText(const float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : "0";
}

std::string InfoWords(const LevelInfo& info) {
    return std::string(info.done ? "1" : "0") + " " + std::to_string(info.tries) + " " + FloatText(info.percent) + " " +
           (info.plus ? "1" : "0") + " " + FloatText(info.bestTime);
}

bool ReadInfoWords(const std::string& done, const std::string& tries, const std::string& percent,
                   const std::string& plus, const std::string& bestTime, LevelInfo& info) {
    // The numbers are read straight into `info`, so with tries "5" and percent "x" the call fails
    // but `tries` is already 5. Callers should pass a scratch record.
    if ((done != "0" && done != "1") || (plus != "0" && plus != "1") || !ReadNumber(tries, info.tries) ||
        !ReadNumber(percent, info.percent) || !ReadNumber(bestTime, info.bestTime)) {
        return false;
    }
    info.done = done == "1";
    info.plus = plus == "1";
    return true;
}

std::optional<std::vector<std::string>> ReadLines(Files& files, const std::string& path,
                                                  const std::string_view header) {
    const Result<bool> there = files.Look(path);
    // A missing file counts as a successful empty read, so the next line catches real failures
    // only.
    const Result<Bytes> bytes = there && there.Value() ? ReadAllRetrying(files, path) : Result<Bytes>(Bytes{});
    if (!there || !bytes) return std::nullopt;
    std::vector<std::string> lines;
    if (!there.Value()) return lines;
    const std::string text(bytes->begin(), bytes->end());
    // The newline is part of the match, so a longer header that merely begins with `header` is
    // refused.
    if (!text.starts_with(std::string(header) + "\n")) {
        (void)MoveAside(files, path);
        return lines;
    }
    std::istringstream in(text.substr(header.size() + 1));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace nb::progress
