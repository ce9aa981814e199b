// What the game tells the game services: best times to the level's leaderboard and achievements.
// Every report is fire-and-forget; its outcome is ignored.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "flow/GameManager.h"
#include "platform/core/GameServices.h"
#include "platform/core/Platform.h"
#include "services/GPGSIds.h"

namespace nb {

namespace {

// Whole milliseconds, the fraction dropped; a time that is not a finite, non-negative number of
// seconds that fits counts as 0.
int64_t Milliseconds(float seconds) {
    const float ms = seconds * 1000.0f;
    if (!std::isfinite(ms) || ms < 0 || ms >= 9.0e18f) return 0;
    return static_cast<int64_t>(ms);
}

}  // namespace

std::vector<std::string> GameManager::DefaultLeaderboards() {
    std::vector<std::string> boards;
    boards.reserve(GPGSIds::LevelBoards.size() + 1);
    // Entry 0 is read by no operation; the account's further board stands there.
    boards.emplace_back(GPGSIds::leaderboard_all_levels_champions);
    for (const std::string_view board : GPGSIds::LevelBoards) boards.emplace_back(board);
    return boards;
}

std::vector<std::pair<std::string, std::string>> GameManager::DefaultAchievementIds() {
    const std::pair<std::string_view, std::string_view> ids[] = {
        {"achievement_third_time_lucky", GPGSIds::achievement_third_time_lucky},
        {"achievement_frequent_flyer", GPGSIds::achievement_frequent_flyer},
        {"achievement_groundhog_day", GPGSIds::achievement_groundhog_day},
        {"achievement_centenary", GPGSIds::achievement_centenary},
        {"achievement_the_tiny_crown_of_awesomeness", GPGSIds::achievement_the_tiny_crown_of_awesomeness},
        {"achievement_close_call", GPGSIds::achievement_close_call}};
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& [name, id] : ids) table.emplace_back(name, id);
    return table;
}

void GameManager::SubmitTimeToLeaderboard(float time, int levelNumber) {
    const int entry = levelNumber + 1;
    if (levelNumber < 0 || static_cast<size_t>(entry) >= leaderboards.size()) return;
    GetPlatform().services.ReportScore(Milliseconds(time), leaderboards[static_cast<size_t>(entry)], [](bool) {});
}

void GameManager::ReportAchievement(const std::string& achievementId) {
    // A name without a configured identifier is reported as it is.
    const std::string* id = &achievementId;
    for (const auto& [name, configured] : achievementIds) {
        if (name == achievementId) {
            id = &configured;
            break;
        }
    }
    GetPlatform().services.ReportProgress(*id, 100.0, [](bool) {});
}

}  // namespace nb
