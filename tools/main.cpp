// nestbound-tool: levels and save files in and out (JSON, level text), random levels and checks.
#include <iostream>
#include <string>
#include <vector>

#include "Tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nb::RunTool(args, std::cout, std::cerr);
}
