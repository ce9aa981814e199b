// nestbound-tool run in the test's own process, with what it printed and the code it ended with.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Tool.h"

namespace nb {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

inline ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunTool(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace nb
