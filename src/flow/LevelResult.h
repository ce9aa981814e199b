// How the player did at a level's end, in a line or two under the status line: the time taken, the
// grass visited, whether the eggs came in their order, the medal the finish earns, a new best time,
// and what a perfect finish still needs.
#pragma once

#include <string>

namespace nb {

struct LevelResult {
    float secondsUsed = 0;
    float percent = 0;  // of the grass visited, 0 to 100
    bool eggsInOrder = false;
    bool perfect = false;
    int medal = 0;  // 0 bronze, 1 silver, 2 gold, as the level select will show it
    bool newBest = false;

    std::string Text() const;
};

}  // namespace nb
