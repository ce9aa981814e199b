// The subcommand table and the dispatch: usage, argument counts, and a last guard so that no
// failure leaves the tool without a message.
#include "Tool.h"

#include <algorithm>
#include <array>
#include <exception>

#include "ShareCommands.h"
#include "SolveCommand.h"
#include "ToolCommands.h"

namespace nb {
namespace {

// Finds the first word of a command line in one constant table, checks how many arguments follow
// it, and calls the function in that row. The usage text is printed from the same table, so a row
// serves both help and dispatch. Usage that was asked for goes to the output stream with exit code
// 0; a wrong command line is reported on the error stream with exit code 2. An exception that
// leaves a subcommand becomes a message and exit code 1.
constexpr std::string_view ProgramName = "nestbound-tool";

// The two numbers bound the arguments after the command's name, with options and their values
// counted one by one: random takes 1 (OUT.dat) to 3 (--seed, N, OUT.dat). They are only a first
// gate, and a subcommand still checks what its arguments mean. The array's size is written out, so
// a new row needs it raised.
constexpr std::array<Subcommand, 9> SubcommandTable{{
    {"dump", "FILE.dat", "print a level or save file as JSON", 1, 1, RunDump},
    {"write", "IN.json OUT.dat", "write JSON (as dump prints it) back into a level or save file", 2, 2, RunWrite},
    {"compile", "IN.txt OUT.dat", "compile a level from its text form", 2, 2, RunCompile},
    {"decompile", "IN.dat", "print a level file in its text form", 1, 1, RunDecompile},
    {"random", "[--seed N] OUT.dat", "write a random level", 1, 3, RunRandom},
    {"check", "FILE...",
     "check levels for play (.dat files, .txt sources, or every level in a folder);\n"
     "one line per problem on standard error, exit code 1 if any;\n"
     "check --stats FILE... also prints each level's perfect solution figures as a table",
     1, -1, RunCheck},
    {"solve", "FILE [--perfect] [--rate N] [--replay OUT.txt]",
     "find presses that win the level (--perfect: in order, every grass tile) at N moves\n"
     "a second (4), written as a runner script; exit code 3: no solution",
     1, 10, RunSolve},
    {"encode", "FILE", "print the share code of a level (.dat file or .txt source)", 1, 1, RunEncode},
    {"decode", "CODE [OUT.dat]",
     "read a share code: write its level file, or without OUT.dat print its text form;\n"
     "a damaged code, one from a later version or an unplayable board is refused",
     1, 2, RunDecode},
}};

constexpr size_t SummaryColumn = 32;

void PrintUsage(std::ostream& stream) {
    stream << "usage: " << ProgramName << " COMMAND ARGUMENTS\n\ncommands:\n";
    for (const Subcommand& command : SubcommandTable) {
        std::string line = "  " + std::string(command.name) + " " + std::string(command.arguments);
        // Summaries start at column 32 where the left part fits, and at least two spaces always
        // separate them. The dump line has 15 characters and is padded to 32; the solve line has
        // 54 and grows to 56, which moves only its first summary line.
        line.resize(std::max(line.size() + 2, SummaryColumn), ' ');
        // A summary of several lines continues under its first line.
        std::string_view summary = command.summary;
        for (size_t newline = summary.find('\n'); newline != std::string_view::npos; newline = summary.find('\n')) {
            stream << line << summary.substr(0, newline) << "\n";
            line.assign(SummaryColumn, ' ');
            summary.remove_prefix(newline + 1);
        }
        stream << line << summary << "\n";
    }
    stream << "\nExit codes: 0 done, 1 failed (or check found problems), 2 wrong command line.\n"
              "Errors go to standard error as \"FILE: reason\". No output file is left half-written.\n"
              "The level text form, the JSON form and the brush legend are described in docs/levels.md.\n";
}

}  // namespace

std::span<const Subcommand> Subcommands() {
    // The span views the constant table, which lives as long as the program, so a caller may keep
    // it.
    return SubcommandTable;
}

int RunTool(ToolArgs args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return ExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(out);
        return ExitOk;
    }
    const auto command = std::find_if(SubcommandTable.begin(), SubcommandTable.end(),
                                      [&](const Subcommand& c) { return c.name == args[0]; });
    if (command == SubcommandTable.end()) {
        err << ProgramName << ": unknown command '" << args[0] << "'\n";
        PrintUsage(err);
        return ExitUsage;
    }
    const ToolArgs rest = args.subspan(1);
    const auto count = static_cast<int>(rest.size());
    // A negative maxArgs switches off the upper bound. A wrong count prints just this command's
    // usage, not the whole list.
    if (count < command->minArgs || (command->maxArgs >= 0 && count > command->maxArgs)) {
        err << ProgramName << ": usage: " << ProgramName << " " << command->name << " " << command->arguments << "\n";
        return ExitUsage;
    }
    ToolStreams io{out, err};
    try {
        return command->run(rest, io);
    } catch (const std::exception& e) {
        err << ProgramName << " " << command->name << ": " << e.what() << "\n";
        return ExitFailed;
    }
}

}  // namespace nb
