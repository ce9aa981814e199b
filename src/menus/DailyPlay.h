// The daily board from the My levels page: "Daily" makes today's board (the UTC date of the
// platform's clock) on a worker thread while the page says "Making today's board..." and the frames
// go on, then plays it aside from the level list. Its tries, medal and best time are kept per day
// (DailyProgress), its best time goes to that day's own leaderboard, and a win comes back to the
// page. The board made is kept for its day, so playing again the same day plays the same board.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string_view>

#include "flow/AsideLevel.h"
#include "persistence/DailyProgress.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/Component.h"
#include "solver/DailyBoard.h"

namespace nb {

class GameManager;
class Text;
class UiManager;

class DailyPlay : public Component, public AsideLevel {
public:
    static constexpr std::string_view MakingWords = "Making today's board...";
    static constexpr std::string_view NotMadeWords = "Today's board could not be made.";

    // How a day's board is made; a test may put a slower one in its place.
    using Maker = std::function<DailyBoard(const UtcDate&, const std::atomic<bool>*)>;

    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    Text* messageLabel = nullptr;  // the page's line
    Maker maker = [](const UtcDate& date, const std::atomic<bool>* stop) { return MakeDailyBoard(date, stop); };

    // Stops a board still being made and waits for its thread.
    ~DailyPlay() override;

    void Update() override;
    // The page closed: a board still being made is kept for the next press, not played.
    void OnDisable() override;

    // The entry's press: today's board played, once made.
    void Play();
    bool Making() const { return making.valid(); }
    // The day of the platform's clock.
    UtcDate Today() const;
    // The last board made, for its day.
    const std::optional<DailyBoard>& Board() const { return board; }
    // "Daily 2026-12-25: Gold, bonus mark, 2 tries, best 12.3 s".
    std::string Line() const;

    LevelInfo* Progress() override;
    void ProgressChanged() override;
    void NewBestTime(float seconds) override;
    void Won() override;
    void Left() override;

private:
    void StartPlaying();
    void BackToTheList();
    void Say(std::string_view words);
    DailyProgress& Store();

    std::atomic<bool> cancel{false};
    // Declared after `cancel`, which the worker reads, so that it is waited for first.
    std::future<DailyBoard> making;
    uint64_t madeFromFrame = 0;
    bool wanted = false;  // the board is played as soon as it is made
    std::optional<DailyBoard> board;
    std::optional<DailyProgress> store;
    bool playing = false;
    LevelInfo progress;
    int levelBeforePlaying = 0;
};

}  // namespace nb
