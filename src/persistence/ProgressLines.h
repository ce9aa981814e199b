// What the progress files beside the save have in common (the player's levels' and the day's
// boards'): a header line, then one line of words per entry, read leniently so that a bad line loses
// one entry, and a level's progress written as the five words "done tries percent plus bestTime".
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerRecords.h"
#include "platform/core/Files.h"

namespace nb::progress {

// The whole word as a number, or false.
template <class T>
bool ReadNumber(const std::string& word, T& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

// The shortest text that reads back as the same float.
std::string FloatText(float value);

// "done tries percent plus bestTime", done and plus as 1 or 0.
std::string InfoWords(const LevelInfo& info);
// Those five words back into `info`; false (and `info` unchanged in part) when one does not read.
bool ReadInfoWords(const std::string& done, const std::string& tries, const std::string& percent,
                   const std::string& plus, const std::string& bestTime, LevelInfo& info);

// The lines after the file's header: none when there is no file, or when its header is not `header`
// (the file is then moved aside, kept for whoever wants to look at it, and the progress starts
// afresh). Nothing when the file is there but cannot be read now: it may be whole, so the caller
// must not write over it while it runs.
std::optional<std::vector<std::string>> ReadLines(Files& files, const std::string& path, std::string_view header);

}  // namespace nb::progress
