// The game fixture: the real scene on the headless platform, a level from a few lines of text.
#include "scene/GameFixture.h"

#include <utility>

#include "board/LevelText.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "scene/LevelInProgress.h"

namespace nb {

GameManager& GameFixture::gm() {
    return *refs.gm;
}
PlayerController& GameFixture::pc() {
    return *refs.pc;
}
EggManager& GameFixture::em() {
    return *refs.em;
}
ItemManager& GameFixture::im() {
    return *refs.im;
}
BoulderManager& GameFixture::bm() {
    return *refs.bm;
}

void GameFixture::PlayLevel(std::string_view levelText, const PlayerData* progress) {
    Result<LevelData> level = ReadLevelText(levelText);
    ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
    refs = BuildGameScene(scene);
    LevelInProgress& starter = refs.controller->AddComponent<LevelInProgress>();
    starter.gm = refs.gm;
    starter.ed = refs.ed;
    starter.level = std::move(level).Value();
    if (progress != nullptr) starter.progress = *progress;
    ASSERT_TRUE(RunUntil([this] { return gm().playing && gm().timing; }, 60)) << "the first attempt never started";
}

void GameFixture::Press(std::initializer_list<Action> actions) {
    for (const Action action : actions) platform.input.PressNextFrame(action);
    Frames(1);
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) platform.Step(scene);
}

void GameFixture::Seconds(float gameSeconds) {
    const double until = scene.Time().time + static_cast<double>(gameSeconds) - 1e-6;
    // Game time stands still at speed 0; a bound keeps such a test from hanging.
    for (int guard = 0; scene.Time().time < until && guard < 60 * 600; ++guard) platform.Step(scene);
}

bool GameFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        platform.Step(scene);
    }
    return done();
}

std::string GameFixture::Tag(int x, int y) const {
    return refs.gm->LiveTag(x, y);
}

std::vector<std::string> GameFixture::Sounds() {
    std::vector<std::string> names;
    const std::vector<SoundRecord>& played = platform.audio.played;
    for (size_t i = soundsSeen; i < played.size(); ++i) names.push_back(played[i].clip);
    soundsSeen = played.size();
    return names;
}

}  // namespace nb
