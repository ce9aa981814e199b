// The result line's words.
#include "flow/LevelResult.h"

#include <cmath>
#include <cstdio>

namespace nb {

// Formats the time, grass and medal into a fixed buffer, then adds a second line that confirms a
// perfect finish or names what is still missing.
std::string LevelResult::Text() const {
    static constexpr const char* Medals[] = {"Bronze", "Silver", "Gold"};
    char first[96];
    // Rounded down, so 99.6 shows as 99% and not as a full 100%.
    const int shownPercent = static_cast<int>(std::floor(percent));
    // A medal outside 0 to 2 is clamped to stay inside the table.
    std::snprintf(first, sizeof first, "%.1f s   %d%% grass   %s", static_cast<double>(secondsUsed), shownPercent,
                  Medals[medal < 0 ? 0 : (medal > 2 ? 2 : medal)]);
    std::string text = first;
    if (perfect) {
        text += newBest ? "\nEggs in order   New best!" : "\nEggs in order";
        return text;
    }
    // What the bonus mark still needs.
    const bool grassLeft = !(percent > 99);
    text += "\nFor a perfect finish: ";
    if (grassLeft) text += "visit every grass tile";
    if (grassLeft && !eggsInOrder) text += ", ";
    if (!eggsInOrder) text += "bring the eggs in order";
    return text;
}

}  // namespace nb
