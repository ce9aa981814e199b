// The game-services client: sign-in, leaderboards and achievements. The game talks only to this
// interface; each platform puts its own client behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nb {

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void Initialise() = 0;
    virtual void Activate() = 0;
    // The completion is called once, with whether the player is signed in.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& boardId) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
};

}  // namespace nb
