// Sign-in completes inside the call; every request is recorded in order.
#include "platform/headless/HeadlessServices.h"

#include <utility>

namespace nb {

// Sign-in takes its outcome from signInSucceeds, and the flag it sets is what both report calls
// later pass to their callbacks. A callback runs before the call returns, once the state is
// updated, and an empty one is skipped.
void HeadlessServices::Authenticate(std::function<void(bool)> done) {
    ++authenticateCount;
    authenticated = signInSucceeds;
    if (done) done(authenticated);
}

void HeadlessServices::ShowLeaderboards() {
    shown.emplace_back("leaderboards");
}

void HeadlessServices::ShowLeaderboard(const std::string& boardId) {
    shown.push_back("leaderboard:" + boardId);
}

void HeadlessServices::ShowAchievements() {
    shown.emplace_back("achievements");
}

void HeadlessServices::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
    // Recorded before the callback runs, so a callback that looks at scores already finds this
    // report.
    scores.push_back({boardId, score});
    if (done) done(authenticated);
}

void HeadlessServices::ReportProgress(const std::string& achievementId, double progress,
                                      std::function<void(bool)> done) {
    achievements.push_back({achievementId, progress});
    if (done) done(authenticated);
}

}  // namespace nb
