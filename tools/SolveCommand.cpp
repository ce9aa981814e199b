// nestbound-tool solve: reads a level, searches for a way through it and writes the presses as a
// runner script; and check --stats, the table of every level's figures.
#include "SolveCommand.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "SolverScript.h"
#include "ToolFiles.h"
#include "solver/Solver.h"

namespace nb {
namespace {

using namespace solver;

// Runs the solver for two commands. RunSolve checks its options, turns one level into a board,
// searches it and prints a summary, the moves and, if asked, a script file. PrintLevelStats does a
// perfect search on each of many levels and prints a table; for a solved level it replays the
// presses through DescribeSolution to name the mechanics and tries the four openings with
// FirstMovesLost. Both take their timing from the same options they search with, so the printed
// seconds fit the presses found.
constexpr double MaxMovesPerSecond = 10;  // faster than a hop lasts, presses would be dropped

// snprintf writes at most 31 characters and a terminator here, so a huge value is cut short and
// does not overrun the buffer. Fixed(12.5) gives "12.50".
std::string Fixed(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string MovesText(const std::vector<Press>& presses) {
    std::string text;
    // The direction is an index into the letters and must be from 0 to 3: 0 is U, 1 is L, 2 is D
    // and 3 is R, so presses 0, 0, 3 read "UUR".
    for (const Press& press : presses) text += "ULDR"[press.direction];
    return text;
}

// What a solution does, told by playing it: the mechanics it leans on.
struct SolutionFacts {
    int dashes = 0, logs = 0, pushes = 0, pads = 0, exchanges = 0, grassSeeds = 0, waits = 0;
    int seedBags = 0, apples = 0, crowns = 0;
};

// Plays the presses again and compares the state just before each press with the state just after
// it. The gap is the least number of frames between presses that the search used; it is needed to
// tell a deliberate wait from the normal pace.
SolutionFacts DescribeSolution(const SolverBoard& board, const std::vector<Press>& presses, int gap) {
    SolverTiming timing = GameTiming();
    timing.margin = 0;
    const SolverRules rules(board, timing, false);
    SolutionFacts facts;
    SolverState state = rules.Initial();
    int earliest = timing.firstPress;
    for (const Press& press : presses) {
        // A wait is a press later than the earliest frame allowed. If the last press was at frame
        // 30, the gap is 6 and the rules allow the next at 40, then 40 is no wait and 45 is one.
        if (press.frame > earliest) ++facts.waits;
        const std::optional<SolverState> at = rules.AdvanceTo(state, press.frame);
        // When the state cannot be brought to the press's frame, the replay stops and the facts
        // counted so far are returned.
        if (!at) break;
        const PressResult result = rules.Press(*at, press.direction);
        const SolverState& after = result.state;
        // The distance in cells tells the kind of move: a sum of 2 is a dash, and 0 means the
        // position did not change, so standing on a pad or on grass is not counted again.
        const int dx = std::abs(CellX(after.pos) - CellX(at->pos));
        const int dy = std::abs(CellY(after.pos) - CellY(at->pos));
        if (dx + dy == 2) ++facts.dashes;
        if (dx + dy > 0 && board.padIndex[after.pos] >= 0) ++facts.pads;
        // The logs are bits in a mask, so the difference in set bits is the number that fell in
        // this press, which may be more than one.
        facts.logs += std::popcount(after.logsFallen) - std::popcount(at->logsFallen);
        if (after.boulderCell != at->boulderCell) ++facts.pushes;
        for (size_t slot = 0; slot < after.eggCell.size(); ++slot) {
            // A slot that had no cell before the press and has one after it counts as an exchange.
            if (at->eggCell[slot] == NoCell && after.eggCell[slot] != NoCell) ++facts.exchanges;
        }
        // Counts only seeds gained by moving onto grass already visited before the press, hence
        // the check on the earlier state. The index is tested first so that Visited never gets a
        // negative one.
        if (dx + dy > 0 && board.grassIndex[after.pos] >= 0 && after.seeds > at->seeds &&
            at->Visited(board.grassIndex[after.pos])) {
            ++facts.grassSeeds;
        }
        for (size_t i = 0; i < board.items.size(); ++i) {
            // Keeps the bits set by this press alone: 101 after and 001 before leave 100, which is
            // item 2.
            if (((after.itemsFound & ~at->itemsFound) >> i) & 1u) {
                switch (board.items[i].kind) {
                    case ItemKind::Seeds:
                        ++facts.seedBags;
                        break;
                    case ItemKind::Apple:
                        ++facts.apples;
                        break;
                    case ItemKind::Crown:
                        ++facts.crowns;
                        break;
                    case ItemKind::None:
                        break;
                }
            }
        }
        state = after;
        // The next press has to respect both the gap and the time the rules need after this one,
        // so the later of the two counts.
        earliest = std::max(press.frame + gap, result.nextPress);
    }
    return facts;
}

// Builds one table cell. The eggs are always named, grass only if the board has some, and the rest
// only if used, with a count from two up: 12 grass cells, 2 eggs, 3 dashes and 1 log give "12
// grass, 2 eggs in order, dash ×3, log".
std::string MechanicsText(const SolverBoard& board, const SolutionFacts& facts) {
    std::vector<std::string> parts;
    if (!board.grassCells.empty()) parts.push_back(std::to_string(board.grassCells.size()) + " grass");
    parts.push_back(board.eggsInLevel == 1 ? "1 egg" : std::to_string(board.eggsInLevel) + " eggs in order");
    const auto add = [&](int count, const char* name) {
        if (count == 1) parts.push_back(name);
        if (count > 1) parts.push_back(std::string(name) + " ×" + std::to_string(count));
    };
    add(facts.grassSeeds, "grass seed");
    add(facts.seedBags, "seed bag");
    add(facts.apples, "apple");
    add(facts.crowns, "crown");
    add(facts.dashes, "dash");
    add(facts.logs, "log");
    add(facts.pushes, "push");
    add(facts.pads, "pad");
    add(facts.exchanges, "exchange");
    add(facts.waits, "wait");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Of the four first presses, those after which no perfect finish is left (the bird dies, an egg is
// lost, or the search finds no way on).
int FirstMovesLost(const SolverBoard& board, const SolverOptions& options) {
    const SolverRules rules(board, TimingFor(options), true);
    const SolverState start = rules.Initial();
    int lost = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const PressResult press = rules.Press(start, direction);
        // A press that finishes perfectly or is refused is not counted as lost. Any other outcome
        // that ends play is, and only Going needs a search.
        if (press.outcome == Outcome::Perfect || press.outcome == Outcome::Refused) continue;
        if (press.outcome != Outcome::Going) {
            ++lost;
            continue;
        }
        // The search starts at the earliest frame for a second press, found by the same rule as in
        // DescribeSolution.
        const std::optional<SolverState> next =
            rules.AdvanceTo(press.state, std::max(start.now + rules.Timing().gap, press.nextPress));
        // Anything but Solved counts as lost, so a search that reaches the state limit does too.
        if (!next || SolveFrom(rules, *next, options).status != SolveStatus::Solved) ++lost;
    }
    return lost;
}

std::string Describe(const SolveResult& result, const SolverOptions& options, const SolverTiming& timing) {
    // A whole rate is shown without decimals: 6 gives "6" and 2.5 gives "2.50".
    const std::string rate =
        Fixed(options.movesPerSecond, options.movesPerSecond == static_cast<int>(options.movesPerSecond) ? 0 : 2);
    const std::string searched =
        std::to_string(result.statesSearched) + " states searched in " + Fixed(result.seconds, 3) + " s";
    switch (result.status) {
        case SolveStatus::Solved: {
            const double clock = result.ClockSeconds(timing);
            // The clock runs at 60 frames a second: with clockFrames at 3600 and the last egg in
            // at 42.5 s, 17.50 s are left.
            return std::string(result.outcome == Outcome::Perfect ? "perfect" : "won") + ": " +
                   std::to_string(result.presses.size()) + " moves at " + rate + " a second, the last egg in at " +
                   Fixed(clock) + " s (" + Fixed(timing.clockFrames / 60.0 - clock) + " s left); " + searched;
        }
        case SolveStatus::NoSolution:
            return std::string("no ") + (options.perfect ? "perfect " : "") + "solution at " + rate +
                   " moves a second; " + searched;
        case SolveStatus::GaveUp:
            return "gave up after " + searched + " (the limit is " + std::to_string(options.maxStates) + ")";
        case SolveStatus::Cancelled:
            return "stopped after " + searched;
    }
    return "";
}

}  // namespace

int RunSolve(ToolArgs args, ToolStreams& io) {
    const std::string usage =
        "usage: solve FILE [--perfect] [--rate MOVES_PER_SECOND] [--replay OUT.txt] [--max-states N] [--weight W]";
    SolverOptions options;
    std::optional<std::string> file;
    std::optional<std::string> replay;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option given last without its value fails its own branch and, since it starts with
        // "--", ends in the unexpected argument error.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--perfect") {
            options.perfect = true;
        } else if (arg == "--rate" && hasValue) {
            const std::string& text = args[++i];
            double rate = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
            // from_chars stops at the first character it cannot use, so the end is checked to
            // refuse "6x". It also accepts "nan", which !(rate > 0) catches where rate <= 0 would
            // let it through.
            if (ec != std::errc{} || end != text.data() + text.size() || !(rate > 0) || rate > MaxMovesPerSecond) {
                io.err << "solve: --rate: expected moves a second above 0 and at most " << MaxMovesPerSecond
                       << ", found '" << text << "'\n";
                return ExitUsage;
            }
            options.movesPerSecond = rate;
        } else if (arg == "--weight" && hasValue) {
            const std::string& text = args[++i];
            double weight = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), weight);
            if (ec != std::errc{} || end != text.data() + text.size() || !(weight >= 1) || weight > 100) {
                io.err << "solve: --weight: expected a number from 1 to 100, found '" << text << "'\n";
                return ExitUsage;
            }
            options.weight = weight;
        } else if (arg == "--replay" && hasValue) {
            replay = args[++i];
        } else if (arg == "--max-states" && hasValue) {
            const std::string& text = args[++i];
            uint64_t limit = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
            // An unsigned target makes from_chars refuse a minus sign, and a number too large for
            // 64 bits sets the error code.
            if (ec != std::errc{} || end != text.data() + text.size() || limit == 0) {
                io.err << "solve: --max-states: expected a whole number above 0, found '" << text << "'\n";
                return ExitUsage;
            }
            options.maxStates = limit;
        } else if (!file && !arg.starts_with("--")) {
            file = arg;
        } else {
            io.err << "solve: unexpected argument '" << arg << "'; " << usage << "\n";
            return ExitUsage;
        }
    }
    if (!file) {
        io.err << "solve: no level file; " << usage << "\n";
        return ExitUsage;
    }
    Result<LevelData> level = ReadLevelFileOrSource(*file);
    if (!level) {
        io.err << *file << ": " << level.ErrorMessage() << "\n";
        return ExitFailed;
    }
    Result<SolverBoard> board = MakeSolverBoard(level.Value());
    if (!board) {
        io.err << *file << ": " << board.ErrorMessage() << "\n";
        return ExitFailed;
    }
    const SolveResult result = Solve(board.Value(), options);
    const SolverTiming timing = TimingFor(options);
    io.out << *file << ": " << Describe(result, options, timing) << "\n";
    // Each of these outcomes has its own exit code, so a calling script can tell them from an
    // unreadable level. They return before any replay file is written.
    if (result.status == SolveStatus::NoSolution) return ExitNoSolution;
    if (result.status == SolveStatus::GaveUp) return ExitGaveUp;
    io.out << "moves: " << MovesText(result.presses) << "\n";
    if (replay) {
        const std::string name = std::filesystem::path(*file).filename().string();
        const std::vector<std::string> comment{
            name + " (" + board->name + "): " + (result.outcome == Outcome::Perfect ? "perfect" : "won") + ", " +
                std::to_string(result.presses.size()) + " moves at " + Fixed(options.movesPerSecond, 0) + " a second",
            "the last egg is in at " + Fixed(result.ClockSeconds(timing)) + " s on the clock",
            "written by nestbound-tool solve; play it with nestbound --headless --level " + name + " --script FILE"};
        const std::string script = WriteRunnerScript(result.presses, comment);
        // The span only views the script's bytes, so the string has to live until the call
        // returns.
        Status written =
            WriteFileAtomically(*replay, std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()));
        if (!written) {
            io.err << *replay << ": " << written.ErrorMessage() << "\n";
            return ExitFailed;
        }
    }
    return ExitOk;
}

int PrintLevelStats(const std::vector<std::string>& inputs, ToolStreams& io) {
    std::vector<std::string> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // With an error_code, a path that does not exist is simply not a directory. It is listed
        // as a file, and reading it later gives the error message.
        if (!std::filesystem::is_directory(input, ec)) {
            files.push_back(input);
            continue;
        }
        Result<std::vector<std::string>> listed = ListLevelFolder(input);
        if (listed) files.insert(files.end(), listed->begin(), listed->end());
    }
    SolverOptions options;
    options.perfect = true;
    const SolverTiming timing = TimingFor(options);
    int exitCode = ExitOk;
    io.out << "| # | level | name | mechanics | moves | par (s) | left (s) | states | first moves lost |\n"
              "|---:|---|---|---|---:|---:|---:|---:|---:|\n";
    int number = 0;
    for (const std::string& file : files) {
        // Counted before the level is read, so a level that fails keeps its number and the table
        // skips it.
        ++number;
        const std::string stem = std::filesystem::path(file).stem().string();
        Result<LevelData> level = ReadLevelFileOrSource(file);
        // A read error is carried over into the board's result, so one check below handles both
        // kinds of failure.
        Result<SolverBoard> board = level ? MakeSolverBoard(level.Value()) : Result<SolverBoard>(level.GetError());
        if (!board) {
            io.err << file << ": " << board.ErrorMessage() << "\n";
            // A failure marks the exit code for the whole run, but the remaining levels are still
            // tried.
            exitCode = ExitFailed;
            continue;
        }
        const SolveResult result = Solve(board.Value(), options);
        std::ostringstream row;
        row << "| " << number << " | " << stem << " | " << board->name << " | ";
        if (result.status != SolveStatus::Solved) {
            io.err << file << ": " << Describe(result, options, timing) << "\n";
            exitCode = ExitFailed;
            // The empty cells keep the row at nine columns, with the state count under its own
            // heading.
            row << "no perfect solution | | | | " << result.statesSearched << " | |";
        } else {
            const SolutionFacts facts = DescribeSolution(board.Value(), result.presses, timing.gap);
            const double clock = result.ClockSeconds(timing);
            row << MechanicsText(board.Value(), facts) << " | " << result.presses.size() << " | " << Fixed(clock)
                << " | " << Fixed(timing.clockFrames / 60.0 - clock) << " | " << result.statesSearched << " | "
                << FirstMovesLost(board.Value(), options) << " of 4 |";
        }
        io.out << row.str() << "\n";
    }
    return exitCode;
}

}  // namespace nb
