// The program's entry: the headless runner when asked for, else the game in a window.
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/WindowedFrontEnd.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nb::WantsHeadless(args) ? nb::RunHeadless(args) : nb::RunWindowed(args);
}
