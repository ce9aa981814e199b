// The subcommands: reading a record from any of its forms, writing it to another, and checking
// levels. Inputs are read whole and outputs written in one piece at the end.
#include "ToolCommands.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "RecordJson.h"
#include "SolveCommand.h"
#include "ToolFiles.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// Runs each subcommand as a short chain: read the input, convert it, then print the result or pass
// it to WriteRecord. A failing step goes through this helper, which prints the path with the
// reason and returns exit code 1, so that "return Fail(...)" ends a command. The commands that
// write a file call WriteRecord only once the record is complete, so bad input leaves the output
// untouched. RunCheck works differently: it stores the code and carries on, so one run can report
// problems in several files.
int Fail(ToolStreams& io, const std::string& path, const std::string& reason) {
    io.err << path << ": " << reason << "\n";
    return ExitFailed;
}

int WriteRecord(ToolStreams& io, const std::string& path, const AnyRecord& record) {
    // The type held by the record picks the format; whatever is not LevelData is taken as
    // PlayerData.
    const Bytes bytes = std::holds_alternative<LevelData>(record) ? WriteLevelData(std::get<LevelData>(record))
                                                                  : WritePlayerData(std::get<PlayerData>(record));
    Status written = WriteFileAtomically(path, bytes);
    if (!written) return Fail(io, path, written.ErrorMessage());
    return ExitOk;
}

// nlohmann's messages begin with "[json.exception.parse_error.101] "; the rest says where and what.
std::string JsonParseReason(const std::string& what) {
    // Adding 2 skips the bracket and the space after it. A message that lacks this prefix is
    // returned whole, so no reason is lost.
    const size_t bracket = what.find("] ");
    return what.starts_with("[json.exception.") && bracket != std::string::npos ? what.substr(bracket + 2) : what;
}

}  // namespace

int RunDump(ToolArgs args, ToolStreams& io) {
    const std::string& path = args[0];
    Result<AnyRecord> record = ReadRecordFile(path);
    if (!record) return Fail(io, path, record.ErrorMessage());
    // The full text is built before anything is printed, so a failure here leaves the output
    // stream empty.
    Result<std::string> text = FormatJson(RecordToJson(record.Value()));
    if (!text) return Fail(io, path, text.ErrorMessage());
    io.out << text.Value();
    return ExitOk;
}

int RunWrite(ToolArgs args, ToolStreams& io) {
    const std::string& in = args[0];
    Result<std::string> text = ReadTextFile(in);
    if (!text) return Fail(io, in, text.ErrorMessage());
    Json json;
    // Json::parse reports bad text by throwing. Catching it here lets the message name the input
    // file, which the general guard in RunTool cannot do.
    try {
        json = Json::parse(text.Value());
    } catch (const Json::exception& e) {
        return Fail(io, in, JsonParseReason(e.what()));
    }
    Result<AnyRecord> record = RecordFromJson(json);
    if (!record) return Fail(io, in, record.ErrorMessage());
    // From here on an error names the output file, since the input has been read in full.
    return WriteRecord(io, args[1], record.Value());
}

int RunCompile(ToolArgs args, ToolStreams& io) {
    const std::string& in = args[0];
    Result<std::string> text = ReadTextFile(in);
    if (!text) return Fail(io, in, text.ErrorMessage());
    Result<LevelData> level = ReadLevelText(text.Value());
    if (!level) return Fail(io, in, level.ErrorMessage());
    return WriteRecord(io, args[1], AnyRecord{std::move(level.Value())});
}

int RunDecompile(ToolArgs args, ToolStreams& io) {
    const std::string& path = args[0];
    Result<LevelData> level = ReadLevelFile(path);
    if (!level) return Fail(io, path, level.ErrorMessage());
    io.out << WriteLevelText(level.Value());
    return ExitOk;
}

int RunRandom(ToolArgs args, ToolStreams& io) {
    // Empty optionals tell "not given" from a given value: 0 is a valid seed, and a second --seed
    // or a second file name is refused.
    std::optional<uint64_t> seed;
    std::optional<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed") {
            if (seed || i + 1 >= args.size()) {
                io.err << "random: --seed needs one number, given once\n";
                return ExitUsage;
            }
            const std::string& text = args[++i];
            uint64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Parsing into an unsigned type accepts no sign, so "-1" is refused, and a number
            // above the 64-bit range sets ec and does not wrap. The comparison with the end
            // refuses trailing characters, as in "12x".
            if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
                io.err << "random: --seed: expected a whole number from 0 to 18446744073709551615, found '" << text
                       << "'\n";
                return ExitUsage;
            }
            seed = value;
        } else if (!out && !args[i].starts_with("--")) {
            out = args[i];
        } else {
            io.err << "random: unexpected argument '" << args[i] << "'; usage: random [--seed N] OUT.dat\n";
            return ExitUsage;
        }
    }
    if (!out) {
        io.err << "random: no output file; usage: random [--seed N] OUT.dat\n";
        return ExitUsage;
    }
    const bool seedGiven = seed.has_value();
    if (!seedGiven) {
        std::random_device device;
        // Two draws make up the 64 bits, the first in the upper half and the second in the lower.
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    Random random(*seed);
    const int written = WriteRecord(io, *out, AnyRecord{LevelData(true, random)});
    // Without it a level made from a fresh seed could not be made again.
    if (written == ExitOk && !seedGiven) io.out << *out << ": seed " << *seed << "\n";
    return written;
}

int RunCheck(ToolArgs args, ToolStreams& io) {
    std::vector<std::string> inputs;
    bool stats = false;
    // Paths are collected before any is read, so --stats may stand anywhere and an unknown option
    // stops the command before the first check.
    for (const std::string& arg : args) {
        if (arg == "--stats") {
            stats = true;
            continue;
        }
        if (arg.starts_with("--")) {
            io.err << "check: unknown option '" << arg << "'; usage: check FILE...\n";
            return ExitUsage;
        }
        inputs.push_back(arg);
    }
    // "check --stats" alone meets the table's minimum of one argument, so the lack of files has to
    // be caught here.
    if (inputs.empty()) {
        io.err << "check: no level files; usage: check FILE...\n";
        return ExitUsage;
    }
    int exitCode = ExitOk;
    // The lambda changes exitCode only on a failure and never sets it back, so a good level cannot
    // hide an earlier bad one. A level that cannot be read skips the checks, which need its data.
    const auto checkOne = [&](const std::string& path) {
        Result<LevelData> level = ReadLevelFileOrSource(path);
        if (!level) {
            exitCode = Fail(io, path, level.ErrorMessage());
            return;
        }
        for (const std::string& problem : CheckLevel(level.Value())) {
            exitCode = Fail(io, path, problem);
        }
        // Warnings are told, and fail nothing: the level plays as it stands.
        for (const std::string& warning : LevelWarnings(level.Value()))
            io.err << path << ": warning: " << warning << "\n";
    };
    for (const std::string& input : inputs) {
        std::error_code ec;
        // With an error code, is_directory returns false for a missing path and does not throw.
        // The path then goes to checkOne, whose read gives the reason.
        if (!std::filesystem::is_directory(input, ec)) {
            checkOne(input);
            continue;
        }
        Result<std::vector<std::string>> files = ListLevelFolder(input);
        if (!files) {
            exitCode = Fail(io, input, files.ErrorMessage());
        } else if (files->empty()) {
            exitCode = Fail(io, input, "holds no level files (*.dat or *.txt)");
        }
        // After a failed listing the loop runs over an empty vector, so the missing value is not
        // touched.
        for (const std::string& file : files ? files.Value() : std::vector<std::string>{}) checkOne(file);
    }
    // The table comes after the checks of all inputs, even when some failed, and gets the paths as
    // they were typed, with folders not yet expanded. A failure on either side gives exit code 1.
    if (stats && PrintLevelStats(inputs, io) != ExitOk) exitCode = ExitFailed;
    return exitCode;
}

}  // namespace nb
