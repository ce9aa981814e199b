// GameManager's entry points for the menu controls that reach the game services: sign-in, the
// boards of every level, the current level's board and the achievements.
#include <cstddef>

#include "flow/GameManager.h"
#include "platform/core/Platform.h"
#include "services/GPG.h"

namespace nb {

void GameManager::Signin() {
    GPG::Signin(GetPlatform().services);
}

void GameManager::Leaderboards() {
    GPG::ShowLeaderBoards(GetPlatform().services);
}

void GameManager::Leaderboard() {
    // Entry k + 1 is the board of level index k.
    const int entry = curLevelNum + 1;
    if (curLevelNum < 0 || static_cast<size_t>(entry) >= leaderboards.size()) return;
    GPG::ShowLeaderBoard(GetPlatform().services, leaderboards[static_cast<size_t>(entry)]);
}

void GameManager::Achievements() {
    GPG::ShowAchievements(GetPlatform().services);
}

}  // namespace nb
