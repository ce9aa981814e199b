// The store of the player's own levels: slots probed by name (the data folder is never listed, so
// nothing but the game's own names is ever opened), levels written whole and safely, progress kept
// per slot with a mark of the level it was earned on.
#include "persistence/MyLevels.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "board/LevelCheck.h"
#include "board/ShareCode.h"
#include "board/ShareCodeText.h"
#include "persistence/ProgressLines.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

// Keeps up to 99 levels, one file per slot, beside an in-memory table of progress by slot that the
// constructor fills from a single text file. Get looks at a slot's file, decodes and checks it,
// and attaches the table's entry only when its mark matches the level just read. Replace, Erase,
// SetProgress and SetPar go through Get first, so a free or out-of-range slot is refused before
// anything is written or the table is indexed. Level files are written before old progress is
// dropped, and each later change to the table rewrites the whole progress file.
constexpr std::string_view ProgressHeader = "nestbound my levels 1";

// Which level a progress entry was earned on: two levels that play alike share it.
uint32_t LevelMark(const LevelData& level) {
    // The checksum covers the share code's text, so anything that code leaves out does not alter
    // the mark.
    const std::string code = WriteShareCode(level);
    return sharecode::Crc32(std::span(reinterpret_cast<const uint8_t*>(code.data()), code.size()));
}

// This also guards the table index: 0, negative numbers and 100 are refused.
bool ValidSlot(const int slot) {
    return slot >= 1 && slot <= MaxMyLevels;
}

}  // namespace

// The table has one entry more than there are slots, so a slot number is its own index. It must
// have its size before ReadProgress stores into it.
MyLevels::MyLevels(Files& store) : files(store), progress(MaxMyLevels + 1) {
    ReadProgress();
}

std::string MyLevels::FileName(const int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "mine%02d", slot);
    return name;
}

std::string MyLevels::PathOf(const int slot) const {
    return files.PersistentDataPath() + "/" + FileName(slot) + ".dat";
}

std::string MyLevels::ProgressPath() const {
    return files.PersistentDataPath() + "/mine-progress.txt";
}

// An error means the slot is free or out of range. A file that is there but cannot be used is a
// success with its damage text set, so callers that need the level itself must test Damaged().
Result<MyLevel> MyLevels::Get(const int slot) const {
    if (!ValidSlot(slot)) return Error{std::string(MyLevelsMessage::NoSuchLevel)};
    const std::string path = PathOf(slot);
    MyLevel entry;
    entry.slot = slot;
    entry.fileName = FileName(slot);
    Result<bool> there = files.Look(path);
    if (there && !there.Value()) return Error{std::string(MyLevelsMessage::NoSuchLevel)};
    if (!there) {
        entry.damage = there.ErrorMessage();
        return entry;
    }
    Result<Bytes> bytes = ReadAllRetrying(files, path);
    if (!bytes) {
        entry.damage = bytes.ErrorMessage();
        return entry;
    }
    // Erase leaves a file of zero bytes, so this counts as a free slot and is settled before any
    // decoding.
    if (bytes->empty()) return Error{std::string(MyLevelsMessage::NoSuchLevel)};
    Result<LevelData> level = ReadLevelData(bytes.Value());
    if (!level) {
        entry.damage = level.ErrorMessage();
        return entry;
    }
    if (const std::vector<std::string> problems = CheckLevelForPlay(level.Value()); !problems.empty()) {
        entry.damage = problems.front();
        return entry;
    }
    entry.level = std::move(level.Value());
    // The slot decides the name, whatever name was stored inside the file.
    entry.level.fileName = entry.fileName;
    const std::optional<ProgressEntry>& kept = progress[static_cast<size_t>(slot)];
    // On a mismatch the entry stays in the table but is not shown: the caller sees fresh progress
    // and a par of 0.
    if (kept && kept->levelMark == LevelMark(entry.level)) {
        entry.progress = kept->info;
        entry.par = kept->par;
    }
    return entry;
}

std::vector<MyLevel> MyLevels::List() const {
    std::vector<MyLevel> levels;
    for (int slot = 1; slot <= MaxMyLevels; ++slot) {
        if (Result<MyLevel> entry = Get(slot)) levels.push_back(std::move(entry.Value()));
    }
    return levels;
}

Status MyLevels::WriteLevel(const int slot, const LevelData& level) {
    LevelData named = level;
    named.fileName = FileName(slot);
    if (Status written = files.WriteAll(PathOf(slot), WriteLevelData(named)); !written) {
        return Error{std::string(MyLevelsMessage::NotSaved)};
    }
    return Success();
}

Result<int> MyLevels::Add(const LevelData& level) {
    for (int slot = 1; slot <= MaxMyLevels; ++slot) {
        // A name that cannot be looked at, or holds a damaged level, is never written over.
        Result<bool> there = files.Look(PathOf(slot));
        if (!there) continue;
        if (there.Value()) {
            Result<Bytes> bytes = ReadAllRetrying(files, PathOf(slot));
            // Only a file that was read and found empty is free to take. With a level in slot 1
            // and an erased slot 2, the new level goes to slot 2.
            if (!bytes || !bytes->empty()) continue;
        }
        if (Status written = WriteLevel(slot, level); !written) return written.GetError();
        // An entry left from an earlier level goes only once the new file is written. The result
        // of saving is ignored because the level itself is stored, and a stale line would still
        // have to match its mark.
        if (progress[static_cast<size_t>(slot)]) {
            progress[static_cast<size_t>(slot)].reset();
            (void)WriteProgress();
        }
        return slot;
    }
    return Error{std::string(MyLevelsMessage::Full)};
}

Status MyLevels::Replace(const int slot, const LevelData& level) {
    // Get succeeds for a damaged level too, so a damaged file can be replaced.
    if (Result<MyLevel> entry = Get(slot); !entry) return entry.GetError();
    if (Status written = WriteLevel(slot, level); !written) return written;
    std::optional<ProgressEntry>& kept = progress[static_cast<size_t>(slot)];
    if (kept && kept->levelMark != LevelMark(level)) {
        kept.reset();
        (void)WriteProgress();
    }
    return Success();
}

Status MyLevels::Erase(const int slot) {
    if (Result<MyLevel> entry = Get(slot); !entry) return entry.GetError();
    // The file is emptied, not deleted; Get and Add both read zero bytes as a free slot.
    if (Status written = files.WriteAll(PathOf(slot), {}); !written) return written;
    if (progress[static_cast<size_t>(slot)]) {
        progress[static_cast<size_t>(slot)].reset();
        // The level is already gone here, so an error returned from this point concerns the
        // progress file alone.
        return WriteProgress();
    }
    return Success();
}

Status MyLevels::SetProgress(const int slot, const LevelInfo& info) {
    Result<MyLevel> entry = Get(slot);
    if (!entry) return entry.GetError();
    if (entry->Damaged()) return Error{std::string(MyLevelsMessage::Damaged)};
    // Taken from Get and not from the table, so a par earned on a different level comes through as
    // 0 and is not carried over.
    const float par = entry->par;
    progress[static_cast<size_t>(slot)] = ProgressEntry{LevelMark(entry->level), info, par};
    return WriteProgress();
}

Status MyLevels::SetPar(const int slot, const float par) {
    Result<MyLevel> entry = Get(slot);
    if (!entry) return entry.GetError();
    if (entry->Damaged()) return Error{std::string(MyLevelsMessage::Damaged)};
    progress[static_cast<size_t>(slot)] = ProgressEntry{LevelMark(entry->level), entry->progress, par};
    return WriteProgress();
}

std::string MyLevels::ProgressText() const {
    std::string text = std::string(ProgressHeader) + "\n";
    for (int slot = 1; slot <= MaxMyLevels; ++slot) {
        const std::optional<ProgressEntry>& entry = progress[static_cast<size_t>(slot)];
        if (!entry) continue;
        char mark[16];
        // Eight hex digits without a prefix, as from_chars expects when reading back: a mark of
        // 255 is written as 000000ff.
        std::snprintf(mark, sizeof mark, "%08x", static_cast<unsigned>(entry->levelMark));
        text += FileName(slot) + " " + mark + " " + progress::InfoWords(entry->info) + " " +
                progress::FloatText(entry->par) + "\n";
    }
    return text;
}

Status MyLevels::WriteProgress() {
    // Set false when the file could not be read at the start; writing then would replace its
    // unread lines with only what the table holds.
    if (!progressWritable) return Error{std::string(MyLevelsMessage::ProgressNotSaved)};
    const std::string text = ProgressText();
    return files.WriteSoon(ProgressPath(), Bytes(text.begin(), text.end()));
}

void MyLevels::ReadProgress() {
    const std::optional<std::vector<std::string>> lines = progress::ReadLines(files, ProgressPath(), ProgressHeader);
    if (!lines) {
        progressWritable = false;
        return;
    }
    for (const std::string& line : *lines) {
        std::istringstream words(line);
        std::string name, mark, done, tries, percent, plus, bestTime, par, extra;
        // Exactly eight words are accepted: a missing one fails the first test, a ninth is caught
        // by the second.
        if (!(words >> name >> mark >> done >> tries >> percent >> plus >> bestTime >> par) || (words >> extra)) {
            continue;
        }
        int slot = 0;
        ProgressEntry entry;
        // The name must come back the same from its number: "mine7" parses as slot 7 but is
        // refused, since FileName gives "mine07".
        if (!name.starts_with("mine") || !progress::ReadNumber(name.substr(4), slot) || !ValidSlot(slot) ||
            name != FileName(slot)) {
            continue;
        }
        const auto [end, ec] = std::from_chars(mark.data(), mark.data() + mark.size(), entry.levelMark, 16);
        // from_chars stops at the first character that is not a hex digit, so the end is compared
        // too; "12g4" would otherwise pass as 12.
        if (ec != std::errc{} || end != mark.data() + mark.size() ||
            !progress::ReadInfoWords(done, tries, percent, plus, bestTime, entry.info) ||
            !progress::ReadNumber(par, entry.par)) {
            continue;
        }
        // Stored only once the whole line has parsed, so a bad line leaves no half-filled entry.
        // If a slot appears twice, the later line wins.
        progress[static_cast<size_t>(slot)] = entry;
    }
}

}  // namespace nb
