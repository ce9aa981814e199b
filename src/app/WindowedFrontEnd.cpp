// Until the window front end is built into this program, it says so and points to the runner.
#include "app/WindowedFrontEnd.h"

#include <algorithm>
#include <iostream>

namespace nb {

bool WantsHeadless(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--headless") != args.end();
}

int RunWindowed(const std::vector<std::string>&) {
    std::cerr
        << "nestbound: the window front end is not built in this binary; use --headless (see --headless --help)\n";
    return 1;
}

}  // namespace nb
