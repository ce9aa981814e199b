// A game-services client that signs in at once and records what it is asked: scores, achievement
// progress and the screens it was asked to show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameServices.h"

namespace nb {

struct ScoreReport {
    std::string boardId;
    int64_t score = 0;
};

struct ProgressReport {
    std::string achievementId;
    double progress = 0;
};

class HeadlessServices : public GameServices {
public:
    void Initialise() override { ++initialiseCount; }
    void Activate() override { ++activateCount; }
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated; }
    void ShowLeaderboards() override;
    void ShowLeaderboard(const std::string& boardId) override;
    void ShowAchievements() override;
    // Reports are recorded whether signed in or not; the completion says whether it was.
    void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;

    bool signInSucceeds = true;  // a test may make sign-in fail
    bool authenticated = false;
    int initialiseCount = 0;
    int activateCount = 0;
    int authenticateCount = 0;
    std::vector<ScoreReport> scores;
    std::vector<ProgressReport> achievements;
    // "leaderboards", "leaderboard:<id>" or "achievements", in order.
    std::vector<std::string> shown;
};

}  // namespace nb
