// The local game-services client and its store file.
#include "platform/desktop/LocalServices.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/desktop/FolderPaths.h"

namespace nb {
namespace {

// Keeps one in-memory store of board times and unlock times, and turns it into line-based text and
// back. The screen calls and the reports first run Initialise, which loads the file once and
// decides whether this run may write. A report changes the store, trims the board, checks through
// Fits that the reader would accept the result, and then rewrites the whole file through Save. The
// screen calls build their rows from the same store and leave it unchanged. Calls are also
// forwarded to the recorder when one is set, with a null completion where they take one, so the
// caller's completion runs once.
constexpr std::string_view StoreHeader = "nestbound services 1";
// A store with more lines than this is not one of ours.
constexpr size_t MaxStoreLines = 1'000'000;

// Keeps the best (lowest) `BoardRows` times of a board, in the order they were reported.
void KeepTheBest(std::vector<int64_t>& values) {
    // This return also guarantees that the iterator arithmetic below stays inside the vector.
    if (values.size() <= LocalServices::BoardRows) return;
    // Selection happens on a copy because nth_element reorders its input, and the order of
    // reporting has to survive.
    std::vector<int64_t> sorted = values;
    // Afterwards the element at index BoardRows - 1 is the one a full sort would put there, which
    // is the slowest time that still fits.
    std::nth_element(sorted.begin(), sorted.begin() + LocalServices::BoardRows - 1, sorted.end());
    const int64_t worstKept = sorted[LocalServices::BoardRows - 1];
    // Times better than the worst kept all stay; of those equal to it, the earliest do.
    size_t better = 0;
    for (const int64_t v : values) better += v < worstKept ? 1 : 0;
    // Ties at the cut-off share the places left over. With ten times of 50 followed by a 40,
    // worstKept is 50, better is 1 and equalLeft is 9, so the first nine 50s and the 40 stay and
    // the tenth 50 goes.
    size_t equalLeft = LocalServices::BoardRows - better;
    std::vector<int64_t> kept;
    kept.reserve(LocalServices::BoardRows);
    for (const int64_t v : values) {
        if (v < worstKept || (v == worstKept && equalLeft > 0)) {
            if (v == worstKept) --equalLeft;
            kept.push_back(v);
        }
    }
    values = std::move(kept);
}

// Whether the reader takes the text back: its line count and its size.
bool Readable(const std::string& text) {
    // Both limits are inclusive. They must match the reading side: the file size limit of
    // FolderPaths.h and the line check in ReadServicesStore.
    if (text.size() > MaxFileBytes) return false;
    // Counting newlines gives the reader's line count, because the writer ends each line with one.
    // The header counts too, which leaves room for 999,999 entries.
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) <= MaxStoreLines;
}

// Escape and Unescape share this set, so what one writes bare the other accepts bare. Space,
// newline and '%' must stay outside it, since they separate words, end lines and start an escape.
bool PlainByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == ':' || c == '-';
}

// The result has no spaces or newlines, so an identifier stays one word of its line: "a b" becomes
// "a%20b". An empty identifier gives an empty word, which the reader cannot take back; the report
// methods refuse it beforehand.
std::string Escape(std::string_view id) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(id.size());
    for (const char c : id) {
        if (PlainByte(c)) {
            out += c;
        } else {
            // A plain char may be signed, and a byte above 127 would then give a negative index
            // into Hex.
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        }
    }
    return out;
}

// Returns -1 for anything but a hex digit, which Unescape relies on to refuse a bad escape.
// Lower-case digits are accepted although Escape writes upper-case ones.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escape strictly: a byte that is neither plain nor part of a complete %XX group fails
// the whole word instead of being copied through.
Result<std::string> Unescape(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (PlainByte(c)) {
            out += c;
            continue;
        }
        // The length test comes before the digit tests so that neither index runs past the end.
        // For "%4", i + 2 is 2 and the size is 2, so the word is refused unread.
        if (c != '%' || i + 2 >= word.size() || HexValue(word[i + 1]) < 0 || HexValue(word[i + 2]) < 0) {
            return Error{"expected an identifier, found '" + std::string(word) + "'"};
        }
        // "%20" gives 2 * 16 + 0 = 32, a space.
        out += static_cast<char>(HexValue(word[i + 1]) * 16 + HexValue(word[i + 2]));
        // Skips the two digits; the loop's own increment passes the '%'.
        i += 2;
    }
    // Reached only for an empty word, since each pass of the loop either appends a byte or returns
    // an error.
    if (out.empty()) return Error{"expected an identifier, found nothing"};
    return out;
}

// Accepts a decimal number with an optional minus sign that fills the whole word.
Result<int64_t> WholeNumber(std::string_view word) {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data(), end, value);
    // from_chars reports overflow through ec, while trailing text as in "12x" shows only as a stop
    // before the end, so both are checked.
    if (ec != std::errc() || at != end || word.empty()) {
        return Error{"expected a whole number, found '" + std::string(word) + "'"};
    }
    return value;
}

// Splits on runs of spaces and never yields an empty word. The views point into the line's text,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// "leaderboard_level_10" after "leaderboard_level_9": runs of digits compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        // Digit runs are compared as text with leading zeros removed, so a run of any length works
        // without overflowing an integer.
        if (da && db) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9') ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9') ++ej;
            std::string_view na(a.data() + i, ei - i);
            std::string_view nb(b.data() + j, ej - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            // Without leading zeros, the longer run is the larger number: "9" comes before "10"
            // because 1 < 2. Only runs of equal length need the digit comparison that follows.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            // Equal runs are skipped whole, each by its own length, because "007" and "7" match in
            // value but not in size.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out here, so the one with nothing left comes first. Names that differ only
    // in leading zeros have nothing left on either side, and neither is less.
    return a.size() - i < b.size() - j;
}

// Gives "1970-01-01 00:00 UTC" for 0, and "?" when the time cannot be converted or its text does
// not fit the buffer, so a strange stored number still yields a row.
std::string FormatUtc(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (gmtime_r(&t, &parts) == nullptr) return "?";
    char text[32];
    if (std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M UTC", &parts) == 0) return "?";
    return text;
}

int64_t SystemSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

std::string ReadableName(const std::string& id) {
    // "leaderboard_level_12_champions" is the board of level 12.
    static constexpr std::string_view BoardHead = "leaderboard_level_", BoardTail = "_champions";
    // The size test keeps the number from being empty and stops head and tail from sharing an
    // underscore. "leaderboard_level_champions" has 27 characters against 18 + 10, and the length
    // below would wrap around.
    if (id.size() > BoardHead.size() + BoardTail.size() && id.starts_with(BoardHead) && id.ends_with(BoardTail)) {
        const std::string number = id.substr(BoardHead.size(), id.size() - BoardHead.size() - BoardTail.size());
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "Level " + number;
    }
    // "leaderboard_daily_2026-12-25" is the daily board of that day.
    static constexpr std::string_view DailyHead = "leaderboard_daily_";
    if (id.size() > DailyHead.size() && id.starts_with(DailyHead)) return "Daily board " + id.substr(DailyHead.size());
    // "achievement_close_call" reads "Close call".
    static constexpr std::string_view AchievementHead = "achievement_";
    // Requiring more than the prefix guarantees that words[0] exists below.
    if (id.size() > AchievementHead.size() && id.starts_with(AchievementHead)) {
        std::string words = id.substr(AchievementHead.size());
        std::replace(words.begin(), words.end(), '_', ' ');
        if (words[0] >= 'a' && words[0] <= 'z') words[0] = static_cast<char>(words[0] - 'a' + 'A');
        return words;
    }
    return id;
}

// Splits the value into seconds and a three-digit remainder, so 5 reads "0.005 s". The sign is
// printed separately, because a whole part of zero could not carry it.
std::string FormatMilliseconds(int64_t ms) {
    const bool negative = ms < 0;
    // Negating as unsigned is defined even for the smallest int64_t, whose positive value does not
    // fit the signed type.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
    char text[48];
    std::snprintf(text, sizeof(text), "%s%llu.%03llu s", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 1000), static_cast<unsigned long long>(magnitude % 1000));
    return text;
}

// Maps are walked in key order and each board's times in reported order, so equal stores give
// identical text. That time order matters on reading, where KeepTheBest settles ties by it.
std::string WriteServicesStore(const ServicesStore& store) {
    std::string text(StoreHeader);
    text += '\n';
    for (const auto& [board, values] : store.scores) {
        for (const int64_t value : values) text += "score " + Escape(board) + " " + std::to_string(value) + "\n";
    }
    for (const auto& [id, when] : store.unlocked)
        text += "achievement " + Escape(id) + " " + std::to_string(when) + "\n";
    return text;
}

// Stops at the first bad line and returns only the error, so a caller never receives a partly
// filled store.
Result<ServicesStore> ReadServicesStore(std::string_view text) {
    ServicesStore store;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Each line must end in a newline, the last one included. A file cut off in the middle of
        // a number is thereby refused instead of yielding a shorter number.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            return Error{"line " + std::to_string(lineNumber + 1) + ": the file is cut short"};
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber > MaxStoreLines) return Error{where + "more lines than a store holds"};
        if (lineNumber == 1) {
            if (line != StoreHeader) {
                return Error{where + "expected '" + std::string(StoreHeader) + "', found '" +
                             std::string(line.substr(0, 40)) + "'"};
            }
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.size() != 3 || (words[0] != "score" && words[0] != "achievement")) {
            return Error{where + "expected 'score BOARD N' or 'achievement ID T', found '" +
                         std::string(line.substr(0, 60)) + "'"};
        }
        Result<std::string> id = Unescape(words[1]);
        if (!id) return Error{where + id.ErrorMessage()};
        Result<int64_t> number = WholeNumber(words[2]);
        if (!number) return Error{where + number.ErrorMessage()};
        if (words[0] == "score") {
            store.scores[*id].push_back(*number);
        } else if (!store.unlocked.emplace(*id, *number).second) {
            return Error{where + "the achievement '" + *id + "' is listed twice"};
        }
    }
    // Only an empty text gets here with no lines counted.
    if (lineNumber == 0) return Error{"line 1: expected '" + std::string(StoreHeader) + "', found an empty file"};
    // A store written before boards were bounded comes back with what the screens show.
    for (auto& [board, values] : store.scores) KeepTheBest(values);
    return store;
}

// The client keeps a reference to the files, so they must outlive it. An empty clock function is
// replaced here, which lets ReportProgress call the clock without a check.
LocalServices::LocalServices(Files& f, std::function<int64_t()> c)
    : files(f), clock(c ? std::move(c) : std::function<int64_t()>(SystemSeconds)) {}

std::string LocalServices::StorePath() const {
    return files.PersistentDataPath() + "/" + StoreFileName;
}

void LocalServices::Initialise() {
    if (initialised) return;
    // Set before any work, so a failed load is not tried again in this run and later calls keep
    // its outcome.
    initialised = true;
    if (recorder != nullptr) recorder->Initialise();
    const std::string path = StorePath();
    // Only "nothing there" is an empty store; a store that cannot be looked at or read now is left
    // as it is, and nothing is written over it this run.
    const Result<bool> there = files.Look(path);
    // The file is read only when the look succeeded and found something; otherwise an empty
    // placeholder stands in and the next two tests decide by the look itself.
    Result<Bytes> bytes = there && *there ? ReadAllRetrying(files, path) : Result<Bytes>(Bytes{});
    if (there && !*there) return;
    if (!there || !bytes) {
        // Save checks this flag. Reports still change the store in memory and show on the screens,
        // but the file stays untouched.
        writable = false;
        std::cerr << path << " cannot be used now (" << (there ? bytes.ErrorMessage() : there.ErrorMessage())
                  << "); it is left as it is, and no scores are kept this run\n";
        return;
    }
    Result<ServicesStore> read =
        ReadServicesStore(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (read) {
        store = std::move(read).Value();
        return;
    }
    // A successful move frees the name, so writing stays allowed and the next save creates a fresh
    // store there.
    Result<std::string> aside = MoveAside(files, path);
    if (aside) {
        std::cerr << path << ": " << read.ErrorMessage() << "; kept as " << *aside << ", starting with no scores\n";
    } else {
        // What cannot be moved aside is never written over either.
        writable = false;
        std::cerr << path << ": " << read.ErrorMessage() << "; " << aside.ErrorMessage()
                  << "; starting with no scores, which are not kept\n";
    }
}

void LocalServices::Activate() {
    active = true;
    if (recorder != nullptr) recorder->Activate();
}

void LocalServices::Authenticate(std::function<void(bool)> done) {
    // The local player is always there to sign in; the answer shows until a screen of the services
    // (which a sign-in often comes before) or the player closes it.
    const bool already = authenticated;
    authenticated = true;
    // The recorder gets no completion, since this client answers the caller itself below.
    if (recorder != nullptr) recorder->Authenticate(nullptr);
    screen = ServicesScreen{
        "signIn", {}, "Sign in", {std::string(already ? "Already signed in as " : "Signed in as ") + PlayerName}};
    // Runs before this method returns, with the sign-in state and the screen already set, so the
    // callback sees both.
    if (done) done(true);
}

void LocalServices::ShowLeaderboards() {
    Initialise();
    if (recorder != nullptr) recorder->ShowLeaderboards();
    ServicesScreen s{"leaderboards", {}, "Leaderboards", {}};
    std::vector<std::string> boards;
    for (const auto& [board, values] : store.scores) {
        // An empty board has no best time, and the min_element result below could not be
        // dereferenced.
        if (!values.empty()) boards.push_back(board);
    }
    // The map's plain text order would put level 10 before level 9.
    std::sort(boards.begin(), boards.end(), NaturalLess);
    for (const std::string& board : boards) {
        const std::vector<int64_t>& values = store.scores.at(board);
        s.rows.push_back(ReadableName(board) + "  " +
                         FormatMilliseconds(*std::min_element(values.begin(), values.end())));
    }
    if (s.rows.empty()) s.rows.emplace_back("No scores yet");
    // The history takes a copy first, because the next line moves the screen's contents away.
    screensShown.push_back(s);
    screen = std::move(s);
}

void LocalServices::ShowLeaderboard(const std::string& boardId) {
    Initialise();
    if (recorder != nullptr) recorder->ShowLeaderboard(boardId);
    ServicesScreen s{"leaderboard", boardId, ReadableName(boardId), {}};
    std::vector<int64_t> values;
    // Uses find because indexing the map would add an empty entry for an unknown board. The times
    // are copied, so sorting them leaves the stored report order alone.
    if (const auto found = store.scores.find(boardId); found != store.scores.end()) values = found->second;
    // Best times first: a lower time is a better one.
    std::sort(values.begin(), values.end());
    for (size_t i = 0; i < values.size() && i < BoardRows; ++i) {
        s.rows.push_back(std::to_string(i + 1) + ". " + PlayerName + "  " + FormatMilliseconds(values[i]));
    }
    if (s.rows.empty()) s.rows.emplace_back("No scores yet");
    screensShown.push_back(s);
    screen = std::move(s);
}

void LocalServices::ShowAchievements() {
    Initialise();
    if (recorder != nullptr) recorder->ShowAchievements();
    ServicesScreen s{"achievements", {}, "Achievements", {}};
    std::vector<std::pair<int64_t, std::string>> byTime;
    for (const auto& [id, when] : store.unlocked) byTime.emplace_back(when, id);
    // Pairs compare by time first and then by identifier, so the oldest unlock leads and equal
    // times have a fixed order.
    std::sort(byTime.begin(), byTime.end());
    for (const auto& [when, id] : byTime) s.rows.push_back(ReadableName(id) + "  " + FormatUtc(when));
    if (s.rows.empty()) s.rows.emplace_back("No achievements yet");
    screensShown.push_back(s);
    screen = std::move(s);
}

void LocalServices::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
    // A report before the set-up must not replace a store that was never read.
    Initialise();
    if (recorder != nullptr) recorder->ReportScore(score, boardId, nullptr);
    // A board without a name (an identifier missing from the configuration) is not kept: the store
    // could not read such a line back, and every score in it would be set aside on the next run.
    if (boardId.empty()) {
        if (done) done(false);
        return;
    }
    // A whole copy is kept because a report can both add a board and push out an older time;
    // restoring it undoes the two together.
    const ServicesStore before = store;
    std::vector<int64_t>& values = store.scores[boardId];
    values.push_back(score);
    KeepTheBest(values);
    if (!Fits()) {
        store = before;
        if (done) done(false);
        return;
    }
    // If saving fails, the score still stays in memory and on this run's screens; only the
    // completion tells the caller.
    const bool saved = Save();
    if (done) done(saved);
}

void LocalServices::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    Initialise();
    if (recorder != nullptr) recorder->ReportProgress(achievementId, progress, nullptr);
    if (achievementId.empty()) {
        if (done) done(false);
        return;
    }
    bool saved = true;
    // The emplace inserts only when the identifier is new, so a repeated report neither changes
    // the first unlock time nor writes the file. Progress below 100 stores nothing and completes
    // with true.
    if (progress >= 100.0 && store.unlocked.emplace(achievementId, clock()).second) {
        if (Fits()) {
            saved = Save();
        } else {
            // Removing the entry is enough to undo the report, because it was newly inserted just
            // above.
            store.unlocked.erase(achievementId);
            saved = false;
        }
    }
    if (done) done(saved);
}

bool LocalServices::Fits() const {
    // Never a store the reader would set aside on the next start.
    if (Readable(WriteServicesStore(store))) return true;
    std::cerr << StorePath() << ": the store is full (at most " << MaxStoreLines << " lines and " << MaxFileBytes
              << " bytes); the report is not kept\n";
    return false;
}

// Each save hands over the complete text, not an addition. The result says whether the file layer
// accepted it, and is false at once when Initialise has ruled out writing.
bool LocalServices::Save() {
    if (!writable) return false;
    const std::string text = WriteServicesStore(store);
    // Handed to the file layer, which writes it off the game's frame where it can.
    const Status written = files.WriteSoon(StorePath(), Bytes(text.begin(), text.end()));
    if (!written) std::cerr << written.ErrorMessage() << "\n";
    return written.Ok();
}

}  // namespace nb
