// Sign-in and the service's screens. Nothing here waits for the service: every completion either
// does nothing or asks for the screen it was signing in for.
#include "services/GPG.h"

#include <functional>
#include <utility>

#include "platform/core/GameServices.h"

namespace nb {
namespace {

// Shows at once when signed in; otherwise signs in and shows when the attempt has ended.
void ShowSignedIn(GameServices& client, std::function<void()> show) {
    if (client.IsAuthenticated()) {
        show();
        return;
    }
    client.Authenticate([show = std::move(show)](bool) { show(); });
}

}  // namespace

void GPG::Setup(GameServices& client) {
    client.Initialise();
    client.Activate();
}

void GPG::Signin(GameServices& client) {
    client.Authenticate([](bool) {});
}

void GPG::ShowLeaderBoards(GameServices& client) {
    ShowSignedIn(client, [&client] { client.ShowLeaderboards(); });
}

void GPG::ShowLeaderBoard(GameServices& client, const std::string& leaderboardID) {
    ShowSignedIn(client, [&client, leaderboardID] { client.ShowLeaderboard(leaderboardID); });
}

void GPG::ShowAchievements(GameServices& client) {
    ShowSignedIn(client, [&client] { client.ShowAchievements(); });
}

}  // namespace nb
