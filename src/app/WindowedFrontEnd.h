// The windowed front end: the game in a window with sound and input.
#pragma once

#include <string>
#include <vector>

namespace nb {

// Plays the game in a window; the words after the program's name. Returns the exit code.
int RunWindowed(const std::vector<std::string>& args);

// Whether the words ask for the headless runner.
bool WantsHeadless(const std::vector<std::string>& args);

}  // namespace nb
