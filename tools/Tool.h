// nestbound-tool's command line: a table of subcommands, each a function from its arguments to an
// exit code. Adding a subcommand is one function and one row of the table.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace nb {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // an error, or check found problems
inline constexpr int ExitUsage = 2;   // the command line itself is wrong

struct ToolStreams {
    std::ostream& out;
    std::ostream& err;
};

using ToolArgs = std::span<const std::string>;

struct Subcommand {
    std::string_view name;
    std::string_view arguments;  // as the usage shows them
    std::string_view summary;
    int minArgs;
    int maxArgs;  // -1: no limit
    int (*run)(ToolArgs args, ToolStreams& io);
};

std::span<const Subcommand> Subcommands();

// Runs one command line; args leaves out the program's name.
int RunTool(ToolArgs args, std::ostream& out, std::ostream& err);

}  // namespace nb
