// Writing and reading the runner scripts of solutions. The runner counts frames from 0; `wait N`
// runs N frames and `press X` runs one more frame with X pressed, so a press in frame f follows
// waits that bring the count to f - 1.
#include "SolverScript.h"

#include <array>
#include <charconv>
#include <sstream>

namespace nb::solver {
namespace {

// Turns a list of presses into text and parses such text back, both by keeping one running frame
// counter. The writer fills the gap before each press with a wait; the reader adds up the waits
// and counts a press as one frame, so both sides give a press the same frame number. They share
// this table of direction words, whose order fixes the numbers: 0 is UP and 3 is RIGHT.
constexpr std::array<const char*, 4> DirectionNames{"UP", "LEFT", "DOWN", "RIGHT"};

// The returned views point into the caller's text and last only as long as it does. Runs of
// separators give no empty words, and '\r' is a separator so that files with CRLF line ends parse
// alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > begin) words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

}  // namespace

const char* DirectionName(int direction) {
    // The mask keeps the index within 0 to 3 for any int: 5 gives LEFT and -1 gives RIGHT.
    return DirectionNames[static_cast<size_t>(direction & 3)];
}

std::string WriteRunnerScript(const std::vector<Press>& presses, const std::vector<std::string>& comment) {
    std::ostringstream out;
    for (const std::string& line : comment) out << "# " << line << "\n";
    int frame = 0;
    for (const Press& press : presses) {
        // For presses in frames 1 and 5, the first gap is 1 - 1 - 0 = 0 and writes no wait, the
        // second is 5 - 1 - 1 = 3. Frames must rise from 1: a negative gap also writes no wait,
        // and the press would then run later than its frame.
        const int wait = press.frame - 1 - frame;
        if (wait > 0) out << "wait " << wait << "\n";
        out << "press " << DirectionName(press.direction) << "\n";
        frame = press.frame;
    }
    out << "wait " << FramesAfterLastPress << "\n";
    return out.str();
}

Result<std::vector<Press>> ReadRunnerScript(std::string_view text) {
    std::vector<Press> presses;
    int frame = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (words[0] == "wait" && words.size() == 2) {
            int count = 0;
            const auto [ptr, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), count);
            // from_chars stops at the first character it cannot use, so comparing the pointer with
            // the word's end is what refuses "12x".
            if (ec != std::errc{} || ptr != words[1].data() + words[1].size() || count < 0 || count > 100000) {
                return Error{where + "expected a number of frames from 0 to 100000, found '" + std::string(words[1]) +
                             "'"};
            }
            frame += count;
        } else if (words[0] == "press" && words.size() == 2) {
            int direction = -1;
            for (int d = 0; d < 4; ++d) {
                if (words[1] == DirectionNames[static_cast<size_t>(d)]) direction = d;
            }
            if (direction < 0) {
                return Error{where + "expected UP, LEFT, DOWN or RIGHT, found '" + std::string(words[1]) + "'"};
            }
            ++frame;
            presses.push_back({frame, direction});
        } else {
            return Error{where + "expected 'wait N' or 'press DIRECTION', found '" + std::string(line) + "'"};
        }
    }
    return presses;
}

}  // namespace nb::solver
