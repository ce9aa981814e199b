// A game-services client of our own for machines without an online service: one local player who
// signs in at once, the best reported scores of each board and every unlocked achievement with the
// time it was unlocked, in a store file of its own in the data folder, and its own screens (all
// boards, one board, the achievements) as a model the front end draws over the game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/GameServices.h"

namespace nb {

// One screen of the client: a title and its lines, best first.
struct ServicesScreen {
    std::string kind;     // "leaderboards", "leaderboard" or "achievements"
    std::string boardId;  // the board of a "leaderboard" screen
    std::string title;
    std::vector<std::string> rows;
};

// What the store file holds.
struct ServicesStore {
    // By board, in the order reported: the best LocalServices::BoardRows of each.
    std::map<std::string, std::vector<int64_t>> scores;
    std::map<std::string, int64_t> unlocked;  // achievement -> seconds since 1970 (UTC)
    bool operator==(const ServicesStore&) const = default;
};

// The store file's text form: a header line, then "score BOARD N" and "achievement ID T" lines;
// identifiers are written with every byte outside [A-Za-z0-9_.:-] as %XX. Reading checks every
// line and refuses anything else with the line number and what was found.
std::string WriteServicesStore(const ServicesStore& store);
Result<ServicesStore> ReadServicesStore(std::string_view text);

class LocalServices : public GameServices {
public:
    static constexpr const char* StoreFileName = "services.dat";
    static constexpr const char* PlayerName = "Local player";

    // The store lives in the files' data folder. `clock` gives the time of an unlock in seconds
    // since 1970 (UTC); the default reads the system clock.
    explicit LocalServices(Files& files, std::function<int64_t()> clock = {});

    // Reads the store. One read whole that does not decode is moved aside (services.dat.unreadable,
    // numbered so that no earlier one is replaced) with a line on standard error, and the client
    // starts empty. One that cannot be looked at or read now is left as it is, never written over
    // this run.
    void Initialise() override;
    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated; }
    void ShowLeaderboards() override;
    void ShowLeaderboard(const std::string& boardId) override;
    void ShowAchievements() override;
    // Kept whether signed in or not (there is one local player) when it is among the board's best;
    // the store file is handed over to be rewritten at once. The completion says whether the report
    // was kept (where the platform writes off the frame, a later failure is told by the files);
    // a report without an identifier, or one that would make the store larger than its reader
    // takes, is not kept.
    void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
    // Progress of 100 unlocks; an achievement already unlocked keeps its first time.
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;

    // The screen on show, if any; the front end closes it (Back, Escape or a touch outside it).
    const std::optional<ServicesScreen>& Screen() const { return screen; }
    void CloseScreen() { screen.reset(); }

    const ServicesStore& Store() const { return store; }
    std::string StorePath() const;
    bool Active() const { return active; }

    // Every call is passed on to this one too once the client has handled it, without a completion:
    // the headless platform's recorder, so that tests and the runner see the same record whichever
    // client serves the game.
    GameServices* recorder = nullptr;
    // The screens shown this session, in order.
    std::vector<ServicesScreen> screensShown;

    // Lines shown per board screen.
    static constexpr size_t BoardRows = 10;

private:
    bool Save();
    // Whether the store as it stands is one its reader takes back; says so on standard error if not.
    bool Fits() const;

    Files& files;
    std::function<int64_t()> clock;
    ServicesStore store;
    std::optional<ServicesScreen> screen;
    bool initialised = false;
    bool writable = true;
    bool active = false;
    bool authenticated = false;
};

// A best time in milliseconds as the screens show it: "12.345 s".
std::string FormatMilliseconds(int64_t ms);
// A board's or an achievement's name as a player reads it ("Level 12", "Daily board 2026-12-25",
// "Close call"); any other identifier as it is.
std::string ReadableName(const std::string& id);

}  // namespace nb
