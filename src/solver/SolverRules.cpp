// A press, a landing and the board's own changes, the way the bird's controller, the pieces and the
// scoring do them, step for step: boulders are pushed before the cell ahead is read, a dash looks
// two cells ahead, a log falls from a refused step, items are taken when the hop begins, the egg
// given up in an exchange goes down on the cell the bird came from (the water jumped over, in a
// dash), and a tile kills the bird that stands on it when it goes under, bridge or no bridge.
#include "solver/SolverRules.h"

#include <algorithm>
#include <cmath>

namespace nb::solver {
namespace {

bool PushableOnto(Tag tag) {
    return tag == Tag::Grass || tag == Tag::Rock || tag == Tag::Target || tag == Tag::Start || tag == Tag::Water;
}

// The same five tags let a falling log lie over a cell.
bool LogMayCover(Tag tag) {
    return PushableOnto(tag);
}

uint8_t AddSeeds(uint8_t seeds, int more) {
    return static_cast<uint8_t>(std::min<int>(seeds + more, UnlimitedSeeds));
}

void UseSeed(SolverState& state) {
    if (state.seeds >= 1 && state.seeds < UnlimitedSeeds) --state.seeds;
}

}  // namespace

int GapForRate(double movesPerSecond) {
    return static_cast<int>(std::ceil(60.0 / movesPerSecond - 1e-9));
}

SolverRules::SolverRules(const SolverBoard& board_, const SolverTiming& timing_, bool perfect_)
    : board(board_), timing(timing_), perfect(perfect_) {
    for (size_t i = 0; i < board.logs.size(); ++i) {
        for (int direction = 0; direction < 4; ++direction) {
            for (int k = 1; k <= board.logs[i].height; ++k) {
                const Cell cell = Offset(board.logs[i].cell, direction, k);
                if (cell != NoCell) logReach[cell] = static_cast<uint16_t>(logReach[cell] | (1u << i));
            }
        }
    }
}

int SolverRules::Deadline() const {
    return timing.clockStart + timing.clockFrames - 1 - timing.margin;
}

SolverState SolverRules::Initial() const {
    SolverState state;
    state.now = static_cast<int16_t>(timing.firstPress);
    state.pos = board.start;
    state.eggCell.fill(NoCell);
    for (size_t slot = 0; slot < board.eggs.size(); ++slot) {
        if (board.eggs[slot].active) state.eggCell[slot] = board.eggs[slot].cell;
    }
    state.boulderCell.fill(NoCell);
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) state.boulderCell[b] = board.boulderStarts[b];
    return state;
}

Tag SolverRules::BridgeAt(const SolverState& state, Cell cell) const {
    if (state.logsFallen == 0) return Tag::Other;
    for (size_t i = 0; i < board.logs.size(); ++i) {
        if (!state.LogFallen(static_cast<int>(i))) continue;
        const int direction = state.LogDirection(static_cast<int>(i));
        for (int k = 1; k <= board.logs[i].height; ++k) {
            if (Offset(board.logs[i].cell, direction, k) == cell) return AlongX(direction) ? Tag::LogX : Tag::LogY;
        }
    }
    return Tag::Other;
}

bool SolverRules::EggWaitingAt(const SolverState& state, Cell cell) const {
    return std::find(state.eggCell.begin(), state.eggCell.end(), cell) != state.eggCell.end();
}

Tag SolverRules::TagAt(const SolverState& state, Cell cell, int frame) const {
    const int m = timing.margin;
    // Whether a change at `event` shows to a press at `frame`: presses are read before the frame's
    // sequences and animations run, so only changes of earlier frames show.
    enum class Seen { Yes, No, Unsure };
    const auto seen = [&](int event) {
        if (m > 0 && std::abs(event - frame) <= m) return Seen::Unsure;
        return event < frame ? Seen::Yes : Seen::No;
    };
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
        if (state.boulderCell[b] != cell) continue;
        if (!state.boulderSunk[b]) return Tag::Block;
        const Seen water = seen(state.boulderWaterAt[b]);
        if (water == Seen::Unsure) return Tag::Unsure;
        if (water == Seen::No) return Tag::Block;
    }
    const int log = board.logIndex[cell];
    if (log >= 0 && state.LogFallen(log)) return Tag::Rock;
    if (const Tag bridge = BridgeAt(state, cell); bridge != Tag::Other) return bridge;
    const int grass = board.grassIndex[cell];
    if (grass >= 0 && state.Visited(grass)) {
        const GrassTimer* timer = state.FindGrassTimer(grass);
        if (timer == nullptr) return Tag::Water;
        const Seen sunk = seen(timer->landed + timing.sinkAfterLanding);
        if (sunk == Seen::Unsure) return Tag::Unsure;
        return sunk == Seen::Yes ? Tag::Water : Tag::Grass;
    }
    const int pad = board.padIndex[cell];
    if (pad >= 0) {
        if (const PadTimer* timer = state.FindPadTimer(pad)) {
            const Seen under = seen(timer->landed + timing.padWaterAfterLanding);
            const Seen back = seen(timer->landed + timing.padBackAfterLanding);
            if (under == Seen::Unsure || back == Seen::Unsure) return Tag::Unsure;
            return under == Seen::Yes && back == Seen::No ? Tag::Water : Tag::Pad;
        }
    }
    return board.baseTag[cell];
}

std::optional<SolverState> SolverRules::AdvanceTo(const SolverState& state, int frame) const {
    const int m = timing.margin;
    SolverState next = state;
    int kept = 0;
    for (int i = 0; i < state.grassTimerCount; ++i) {
        const GrassTimer& timer = state.grassTimers[static_cast<size_t>(i)];
        const Cell cell = board.grassCells[timer.grass];
        const int sinks = timer.landed + timing.sinkAfterLanding;
        // The bird must be able to press its way off before the tile goes.
        if (state.pos == cell && frame > sinks - m) return std::nullopt;
        if (sinks < frame) {
            if (EggWaitingAt(state, cell)) return std::nullopt;
            for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
                if (next.boulderCell[b] == cell && !next.boulderSunk[b]) {
                    next.boulderSunk[b] = 1;
                    next.boulderCell[b] = NoCell;  // the tile's sinking has made the cell water already
                }
            }
        }
        if (sinks + m >= frame) next.grassTimers[static_cast<size_t>(kept++)] = timer;
    }
    next.grassTimerCount = static_cast<uint8_t>(kept);
    kept = 0;
    for (int i = 0; i < state.padTimerCount; ++i) {
        const PadTimer& timer = state.padTimers[static_cast<size_t>(i)];
        const Cell cell = board.padCells[timer.pad];
        if (state.pos == cell && frame > timer.landed + timing.padWaterAfterLanding - m) return std::nullopt;
        if (timer.landed + timing.padReadyAfterLanding + m >= frame)
            next.padTimers[static_cast<size_t>(kept++)] = timer;
    }
    next.padTimerCount = static_cast<uint8_t>(kept);
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
        if (next.boulderCell[b] != NoCell && next.boulderSunk[b] && next.boulderWaterAt[b] + m < frame) {
            next.boulderCell[b] = NoCell;
        }
    }
    next.now = static_cast<int16_t>(frame);
    // The board looks for eggs on water after every dash and every sunken tile; an egg left on water
    // is taken as lost.
    for (const Cell cell : next.eggCell) {
        if (cell != NoCell && TagAt(next, cell, frame) == Tag::Water) return std::nullopt;
    }
    return next;
}

std::optional<int> SolverRules::NextChange(const SolverState& state) const {
    const int m = timing.margin;
    std::optional<int> best;
    const auto consider = [&](int frame) {
        if (frame > state.now && (!best || frame < *best)) best = frame;
    };
    for (int i = 0; i < state.grassTimerCount; ++i) {
        consider(state.grassTimers[static_cast<size_t>(i)].landed + timing.sinkAfterLanding + m + 1);
    }
    for (int i = 0; i < state.padTimerCount; ++i) {
        const int landed = state.padTimers[static_cast<size_t>(i)].landed;
        consider(landed + timing.padWaterAfterLanding + m + 1);
        consider(landed + timing.padBackAfterLanding + m + 1);
        consider(landed + timing.padReadyAfterLanding + m - timing.hop);
    }
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
        if (state.boulderCell[b] != NoCell && state.boulderSunk[b]) consider(state.boulderWaterAt[b] + m + 1);
    }
    return best;
}

void SolverRules::Land(PressResult& result, Cell dest, Cell left) const {
    SolverState& s = result.state;
    const int landing = result.landing;
    switch (TagAt(s, dest, landing)) {
        case Tag::Pad: {
            const int pad = board.padIndex[dest];
            // A pad landed on again is done with its last dip.
            if (PadTimer* last = s.FindPadTimer(pad)) {
                last->landed = static_cast<int16_t>(landing);
                break;
            }
            int at = s.padTimerCount;
            while (at > 0 && s.padTimers[static_cast<size_t>(at - 1)].pad > pad) {
                s.padTimers[static_cast<size_t>(at)] = s.padTimers[static_cast<size_t>(at - 1)];
                --at;
            }
            if (s.padTimerCount >= MaxPadTimers) {
                result.outcome = Outcome::Refused;  // more dips at once than the state keeps
                return;
            }
            s.padTimers[static_cast<size_t>(at)] = {static_cast<uint8_t>(pad), static_cast<int16_t>(landing)};
            ++s.padTimerCount;
            break;
        }
        case Tag::Grass: {
            const int grass = board.grassIndex[dest];
            if (!s.Visited(grass)) {
                if (s.grassTimerCount >= MaxGrassTimers) {
                    result.outcome = Outcome::Refused;
                    return;
                }
                s.SetVisited(grass);
                ++s.visitedCount;
                int at = s.grassTimerCount;
                while (at > 0 && s.grassTimers[static_cast<size_t>(at - 1)].grass > grass) {
                    s.grassTimers[static_cast<size_t>(at)] = s.grassTimers[static_cast<size_t>(at - 1)];
                    --at;
                }
                s.grassTimers[static_cast<size_t>(at)] = {static_cast<uint8_t>(grass),
                                                          static_cast<uint8_t>(board.hasSeeds ? 1 : 0),
                                                          static_cast<int16_t>(landing)};
                ++s.grassTimerCount;
            } else {
                GrassTimer* timer = s.FindGrassTimer(grass);
                if (timer != nullptr && s.seeds <= 98 && timer->seed) {
                    timer->seed = 0;
                    s.seeds = AddSeeds(s.seeds, 1);
                }
            }
            break;
        }
        case Tag::Target: {
            if (s.held == NoEgg) break;
            s.delivered = static_cast<uint8_t>(s.delivered | (1u << s.held));
            if (s.collectedInOrder == s.held && s.savedInOrder) {
                ++s.collectedInOrder;
            } else {
                s.savedInOrder = 0;
            }
            s.held = NoEgg;
            if (perfect && !s.savedInOrder) {
                result.outcome = Outcome::Lost;
                return;
            }
            if (s.DeliveredCount() < board.eggsInLevel) break;
            const int grassCount = static_cast<int>(board.grassCells.size());
            // Every egg is in: the level is won when some grass was visited (or there is none).
            if ((grassCount > 0 && s.visitedCount == 0) || landing > Deadline()) {
                result.outcome = Outcome::Lost;
                return;
            }
            const bool flawless = s.collectedInOrder == board.eggsInLevel && s.visitedCount == grassCount;
            result.outcome = flawless ? Outcome::Perfect : (perfect ? Outcome::Lost : Outcome::Won);
            return;
        }
        case Tag::Water:
        case Tag::Unsure:
            result.outcome = Outcome::Lost;
            return;
        default:
            break;
    }
    // Eggs on the cell: picked up, or exchanged for the one carried, which goes down where the bird
    // came from.
    for (size_t slot = 0; slot < s.eggCell.size(); ++slot) {
        if (s.eggCell[slot] != dest) continue;
        s.eggCell[slot] = NoCell;
        if (s.held == NoEgg) {
            s.held = static_cast<uint8_t>(slot);
            continue;
        }
        const uint8_t given = s.held;
        s.held = static_cast<uint8_t>(slot);
        s.eggCell[given] = left;
        // On water it is lost at the next look for eggs; a pad dips under it (the solver keeps
        // eggs off pads altogether).
        if (board.padIndex[left] >= 0 || TagAt(s, left, landing) == Tag::Water) {
            result.outcome = Outcome::Lost;
            return;
        }
        const int grass = board.grassIndex[left];
        if (grass >= 0) {
            if (GrassTimer* timer = s.FindGrassTimer(grass)) timer->seed = 0;
        }
    }
}

PressResult SolverRules::Press(const SolverState& state, int direction) const {
    PressResult result;
    result.state = state;
    SolverState& s = result.state;
    const int frame = state.now;
    result.nextPress = frame + 1;
    const bool alongX = AlongX(direction);
    const Cell from = state.pos;

    // A refused press changes nothing, but still takes an item lying on the bird's own cell.
    const auto refused = [&]() {
        s = state;
        if (TakeItemsAt(s, from)) result.outcome = Outcome::Going;
        return result;
    };

    const Cell ahead = Offset(from, direction);
    if (ahead == NoCell) return refused();
    // On a bridge the bird moves only along it; nothing ahead is touched otherwise.
    const Tag bridge = BridgeAt(state, from);
    if ((bridge == Tag::LogX && !alongX) || (bridge == Tag::LogY && alongX)) return refused();

    // A boulder ahead is pushed before the cell is read.
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
        if (s.boulderCell[b] != ahead || s.boulderSunk[b]) continue;
        const Cell onto = Offset(ahead, direction);
        if (onto == NoCell || s.seeds == 0) return refused();
        const Tag ontoTag = TagAt(s, onto, frame);
        // A pad's dips would undo a boulder sunk in it; the solver keeps boulders off pads.
        if (!PushableOnto(ontoTag) || board.padIndex[onto] >= 0) return refused();
        if (EggWaitingAt(s, onto)) {
            result.outcome = Outcome::Lost;
            return result;
        }
        UseSeed(s);
        s.boulderCell[b] = onto;
        if (ontoTag == Tag::Water) {
            s.boulderSunk[b] = 1;
            s.boulderWaterAt[b] = static_cast<int16_t>(frame + timing.boulderWaterAfterPush);
        }
        break;
    }

    const Tag aheadTag = TagAt(s, ahead, frame);
    Cell dest = ahead;
    bool dash = false;
    switch (aheadTag) {
        case Tag::Unsure:
        case Tag::Block:
            return refused();
        case Tag::Log: {
            // Hit from off a bridge, or from a bridge along it: with a seed it falls ahead of the bird.
            const int log = board.logIndex[ahead];
            if (log < 0 || s.seeds == 0) return refused();
            for (int k = 1; k <= board.logs[static_cast<size_t>(log)].height; ++k) {
                const Cell covered = Offset(ahead, direction, k);
                if (covered == NoCell || board.padIndex[covered] >= 0 || !LogMayCover(TagAt(s, covered, frame))) {
                    return refused();
                }
            }
            for (int k = 1; k <= board.logs[static_cast<size_t>(log)].height; ++k) {
                if (EggWaitingAt(s, Offset(ahead, direction, k))) {
                    result.outcome = Outcome::Lost;
                    return result;
                }
            }
            UseSeed(s);
            s.logsFallen = static_cast<uint16_t>(s.logsFallen | (1u << log));
            s.logFall |= static_cast<uint32_t>(direction) << (2 * log);
            TakeItemsAt(s, from);
            result.outcome = Outcome::Going;
            result.nextPress = frame + timing.logHold;
            return result;
        }
        case Tag::LogX:
            if (!alongX) return refused();
            break;
        case Tag::LogY:
            if (alongX) return refused();
            break;
        case Tag::Water: {
            if (s.seeds == 0) {
                result.outcome = Outcome::Lost;  // a hop into the water
                return result;
            }
            const Cell beyond = Offset(from, direction, 2);
            const Tag beyondTag = beyond == NoCell ? Tag::Water : TagAt(s, beyond, frame);
            if (beyondTag == Tag::Block || beyondTag == Tag::Water || beyondTag == Tag::Log ||
                beyondTag == Tag::Unsure || (beyondTag == Tag::LogX && !alongX) || (beyondTag == Tag::LogY && alongX)) {
                result.outcome = Outcome::Lost;
                return result;
            }
            dest = beyond;
            dash = true;
            break;
        }
        default:
            break;
    }

    const int landing = frame + timing.hop;
    result.landing = landing;
    result.nextPress = landing + 1;
    // The solver lands only where nothing changes from the press to the landing.
    const Tag destTag = TagAt(s, dest, frame);
    for (int f = frame + 1; f <= landing; ++f) {
        if (TagAt(s, dest, f) != destTag) return refused();
    }
    if (destTag == Tag::Pad) {
        const PadTimer* timer = s.FindPadTimer(board.padIndex[dest]);
        if (timer != nullptr && landing < timer->landed + timing.padReadyAfterLanding + timing.margin) return refused();
    }

    if (dash) UseSeed(s);
    s.pos = dest;
    result.outcome = Outcome::Going;
    TakeItemsAt(s, dest);
    if (dash) {
        // The water cell jumped over is checked for eggs as the dash begins.
        for (size_t slot = 0; slot < s.eggCell.size(); ++slot) {
            if (s.eggCell[slot] != ahead) continue;
            if (s.held != NoEgg) {
                result.outcome = Outcome::Lost;
                return result;
            }
            s.eggCell[slot] = NoCell;
            s.held = static_cast<uint8_t>(slot);
        }
    }
    Land(result, dest, dash ? ahead : from);
    return result;
}

bool SolverRules::TakeItemsAt(SolverState& state, Cell cell) const {
    bool taken = false;
    for (size_t i = 0; i < board.items.size(); ++i) {
        const ItemInfo& item = board.items[i];
        if (item.kind == ItemKind::None || item.cell != cell || ((state.itemsFound >> i) & 1u)) continue;
        state.itemsFound = static_cast<uint8_t>(state.itemsFound | (1u << i));
        state.seeds = item.kind == ItemKind::Crown ? UnlimitedSeeds
                                                   : AddSeeds(state.seeds, item.kind == ItemKind::Apple ? 10 : 5);
        taken = true;
    }
    return taken;
}

}  // namespace nb::solver
