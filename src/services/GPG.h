// The calls to the game-services client that involve sign-in and the service's own screens. The
// game reaches the client only through the platform's GameServices, so the same calls serve the
// local client on the desktop and a platform's own service elsewhere.
#pragma once

#include <string>

namespace nb {

class GameServices;

class GPG {
public:
    // Once, when the game manager is created: the client with its default configuration, then made
    // the active provider.
    static void Setup(GameServices& client);
    // Signs the local player in; the outcome is ignored.
    static void Signin(GameServices& client);
    // Each shows the service's screen; while signed out it signs in first and shows the screen when
    // the attempt ends, whether or not it succeeded.
    static void ShowLeaderBoards(GameServices& client);
    static void ShowLeaderBoard(GameServices& client, const std::string& leaderboardID);
    static void ShowAchievements(GameServices& client);
};

}  // namespace nb
