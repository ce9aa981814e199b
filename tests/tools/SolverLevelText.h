// Small levels for the solver's tests, written in the level text form.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace nb::test {

// A level whose board is `rows` (the top one first) standing on the row y = 1, water everywhere
// else; `lines` are egg and item lines.
inline std::string LevelText(std::initializer_list<std::string_view> rows,
                             std::initializer_list<std::string_view> lines, bool seeds = true) {
    std::string text = "levelName: test\nauthor: test\nfileName: test\nhasSeeds: ";
    text += seeds ? "true\n" : "false\n";
    text += "board:\n";
    for (size_t y = 9; y > rows.size(); --y) text += "~~~~~~~~~~\n";
    for (std::string_view row : rows) text += std::string(row) + "\n";
    text += "~~~~~~~~~~\n";
    for (std::string_view line : lines) text += std::string(line) + "\n";
    return text;
}

}  // namespace nb::test
