// The daily board: noise for the land, the largest stretch of it kept, the pieces put on it by the
// same generator, then the solver's proof. Everything here is counted, nothing timed.
#include "solver/DailyBoard.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BrushTable.h"
#include "platform/core/GameServices.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// A stretch of grass this size makes a board worth a day and a proof that ends soon.
constexpr int MinLand = 10;
constexpr int MaxLand = 30;
// Of the land, about this share is rock, where the bird may stand as long as it likes.
constexpr float RockShare = 0.3f;
constexpr int MaxEggs = 3;
// Seeds tried before the day falls back on its last try's board (never reached in practice: a
// day's first few seeds give a board).
constexpr int MaxAttempts = 256;

struct Cell {
    int x;
    int y;
};

// The cells of the largest 4-connected stretch of grass, in the order of the grid (x, then y);
// the first found wins a tie.
std::vector<Cell> LargestLand(const LevelData& level) {
    BoardGrid<int> region{};
    std::vector<Cell> best;
    int regionCount = 0;
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            if (level.tileData.At(x, y) != GrassBrush || region.At(x, y) != 0) continue;
            std::vector<Cell> cells{{x, y}};
            region.At(x, y) = ++regionCount;
            for (size_t i = 0; i < cells.size(); ++i) {
                const Cell at = cells[i];
                const std::array<Cell, 4> next{
                    {{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1}, {at.x, at.y - 1}}};
                for (const Cell n : next) {
                    if (!OnBoard(n.x, n.y) || region.At(n.x, n.y) != 0 || level.tileData.At(n.x, n.y) != GrassBrush) {
                        continue;
                    }
                    region.At(n.x, n.y) = regionCount;
                    cells.push_back(n);
                }
            }
            if (cells.size() > best.size()) best = std::move(cells);
        }
    }
    return best;
}

}  // namespace

UtcDate UtcDateOf(const int64_t unixSeconds) {
    // Days to the civil date (Howard Hinnant's algorithm), flooring for moments before 1970.
    const int64_t days = unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return UtcDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::string DateText(const UtcDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

uint64_t DailySeed(const UtcDate& date, const int attempt) {
    const uint64_t day = static_cast<uint64_t>(date.year) * 10000 + static_cast<uint64_t>(date.month) * 100 +
                         static_cast<uint64_t>(date.day);
    return (day << 16) | static_cast<uint64_t>(attempt);
}

std::optional<LevelData> DailyCandidate(const uint64_t seed, const UtcDate& date) {
    Random random(seed);
    LevelData level(true, random);
    const std::vector<Cell> land = LargestLand(level);
    if (land.size() < static_cast<size_t>(MinLand) || land.size() > static_cast<size_t>(MaxLand)) return std::nullopt;

    BoardGrid<bool> kept{};
    for (const Cell cell : land) kept.At(cell.x, cell.y) = true;
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            if (!kept.At(x, y)) level.tileData.At(x, y) = WaterBrush;
        }
    }
    // The pieces go on distinct cells of the land, drawn one after another.
    std::vector<Cell> free = land;
    const auto draw = [&] {
        const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(free.size())));
        const Cell cell = free[i];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
        return cell;
    };
    const Cell start = draw();
    const Cell nest = draw();
    level.tileData.At(start.x, start.y) = StartBrush;
    level.tileData.At(nest.x, nest.y) = TargetBrush;
    const int eggs = random.Range(1, MaxEggs + 1);
    for (int i = 0; i < eggs; ++i) {
        const Cell egg = draw();
        level.eggData[static_cast<size_t>(i)] = EggData{i, egg.x, egg.y, true};
    }
    const int rock = FindBrushBySymbol('#')->number;
    for (const Cell cell : free) {
        if (random.Value01() < RockShare) level.tileData.At(cell.x, cell.y) = rock;
    }
    // The camera on the middle of the land, zoomed to its larger side, as the shipped levels frame
    // theirs (a cell is 16 units, its tile's middle 8 in).
    int minX = BoardCells, minY = BoardCells, maxX = 0, maxY = 0;
    for (const Cell cell : land) {
        minX = std::min(minX, cell.x);
        minY = std::min(minY, cell.y);
        maxX = std::max(maxX, cell.x);
        maxY = std::max(maxY, cell.y);
    }
    level.camNudgeX = 8 * (minX + maxX) + 8;
    level.camNudgeZ = 8 * (minY + maxY) + 8;
    level.cameraZoom = 8 * (std::max(maxX - minX, maxY - minY) + 1) + 24;
    // The random level carries eight egg entries; a day's board has the usual four.
    level.eggData.resize(4);
    level.levelName = "Daily " + DateText(date);
    level.author = "Nestbound";
    level.fileName = "daily";
    return level;
}

DailyBoard MakeDailyBoard(const UtcDate& date, const std::atomic<bool>* cancel) {
    DailyBoard board;
    board.date = date;
    const ProofOptions options{.movesPerSecond = 4, .maxStates = DailyProofStates, .askForAWin = false};
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        board.seedsTried = attempt + 1;
        const uint64_t seed = DailySeed(date, attempt);
        std::optional<LevelData> candidate = DailyCandidate(seed, date);
        if (!candidate) continue;
        ProofVerdict verdict = ProveLevel(*candidate, options, cancel);
        if (verdict.kind == ProofVerdict::Kind::Perfect || verdict.kind == ProofVerdict::Kind::Cancelled) {
            board.seed = seed;
            board.level = std::move(*candidate);
            board.verdict = std::move(verdict);
            return board;
        }
    }
    board.verdict.kind = ProofVerdict::Kind::NoSolution;
    board.verdict.text = VerdictText(board.verdict);
    return board;
}

std::string DailyLeaderboardId(const UtcDate& date) {
    return "leaderboard_daily_" + DateText(date);
}

void ReportDailyTime(GameServices& services, const UtcDate& date, const float seconds) {
    // Whole milliseconds, the fraction dropped, as every level's best time is reported.
    services.ReportScore(static_cast<int64_t>(seconds * 1000.0f), DailyLeaderboardId(date), [](bool) {});
}

}  // namespace nb
