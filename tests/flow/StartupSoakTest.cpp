// The soak: the whole game from its start-up, played by a seeded random player (moves, menu
// controls, settings, level loads, now and then an erase) over every shipped level. Nothing may
// crash, and what must always hold holds in every frame: tags only from the vocabulary, seeds
// never negative, pools never grow, the scene's objects and running sequences stay bounded.
// NB_SOAK_FRAMES sets a longer run (NB_SOAK_SEED another player).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/BrushTable.h"
#include "pieces/EggManager.h"
#include "platform/core/Audio.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

constexpr long DefaultFrames = 200'000;

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && value > 0 ? value : fallback;
}

const std::set<std::string, std::less<>>& Vocabulary() {
    static const std::set<std::string, std::less<>> tags{
        "",  // a cell whose tile has gone under, or a board still to be built
        std::string(TileTag::Water),
        std::string(TileTag::Grass),
        std::string(TileTag::Rock),
        std::string(TileTag::Start),
        std::string(TileTag::Target),
        std::string(TileTag::Pad),
        std::string(TileTag::Log),
        std::string(TileTag::LogX),
        std::string(TileTag::LogY),
        std::string(TileTag::Block),
        std::string(TileTag::Boulder)};
    return tags;
}

class Player {
public:
    explicit Player(uint64_t seed) : random(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

private:
    std::mt19937_64 random;
};

TEST(SoakTest, ARandomPlayerOverEveryShippedLevelBreaksNothing) {
    const long frames = FromEnvironment("NB_SOAK_FRAMES", DefaultFrames);
    const auto seed = static_cast<uint64_t>(FromEnvironment("NB_SOAK_SEED", 7));
    StartupFixture game(HeadlessOptions{{}, std::string(NB_BINARY_DIR) + "/assets", seed});
    game.Start();
    GameManager& gm = game.gm();
    const int levels = static_cast<int>(gm.levelFileNames.size());
    ASSERT_GT(levels, 0) << "no shipped levels in " << NB_BINARY_DIR << "/assets";

    const size_t ripples = gm.ripplePool.size();
    const size_t booms = gm.boomPool.size();
    const size_t eggs = game.refs.em->eggs.size();
    std::vector<bool> played(static_cast<size_t>(levels), false);
    // The scene's objects just after each level's load: the same every time that level comes round.
    std::vector<int> objectsAfterLoad(static_cast<size_t>(levels), -1);
    int objectLimit = 0;
    int sequenceLimit = 0;
    int mostObjects = 0;
    int mostSequences = 0;
    Player player(seed);
    // Every level comes round in turn, whatever the player does in between.
    const long framesPerLevel = std::max<long>(600, frames / (2L * levels));
    int nextLevel = 0;
    int loaded = 0;

    for (long frame = 0; frame < frames; ++frame) {
        if (frame % framesPerLevel == 0) {
            game.ed().LoadLevelNumber(nextLevel);
            loaded = nextLevel;
            nextLevel = (nextLevel + 1) % levels;
        }
        // The player: mostly moves, now and then a menu control.
        if (player.Chance(0.25)) {
            static constexpr Action Moves[] = {Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT,
                                               Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT,
                                               Action::A,  Action::B,    Action::RB,   Action::LB};
            game.platform.input.PressNextFrame(Moves[player.Below(12)]);
        }
        if (player.Chance(0.002)) game.platform.input.PressNextFrame(player.Chance(0.5) ? Action::Start : Action::Back);
        if (player.Chance(0.01))
            game.platform.input.PressUiNextFrame(static_cast<UiCommand>(player.Below(UiCommandCount)));
        if (player.Chance(0.003)) {
            UiManager& um = game.um();
            switch (player.Below(12)) {
                case 0:
                    gm.StartGame();
                    break;
                case 1:
                    um.ShowMenu(player.Below(7) - 1);
                    break;
                case 2:
                    um.CloseMenus(player.Chance(0.5));
                    break;
                case 3:
                    um.LoadLevelNumber(player.Below(levels + 2) - 1);
                    break;
                case 4:
                    um.SetQuality(player.Below(5) - 1);
                    break;
                case 5:
                    um.VolumeLevel(player.Below(3) - 1);
                    break;
                case 6:
                    um.sliderSpeed->SetValue(static_cast<float>(3 + player.Below(8)));
                    break;
                case 7:
                    um.sliderVolume->SetValue(static_cast<float>(player.Below(11)));
                    break;
                case 8:
                    um.musicToggle->SetIsOn(player.Chance(0.5));
                    break;
                case 9:
                    player.Chance(0.5) ? gm.Leaderboards() : gm.Achievements();
                    break;
                case 10:
                    if (player.Chance(0.1)) game.ed().StartEraseTimer();
                    break;
                default:
                    gm.Signin();
                    break;
            }
        }
        game.Frames(1);
        // The quit control ends a player's game; the soak goes on with the same one.
        game.platform.app.quitRequested = false;

        if (GameManager::curLevelNum >= 0 && GameManager::curLevelNum < levels &&
            GameManager::levelData.fileName == gm.levelFileNames[static_cast<size_t>(GameManager::curLevelNum)]) {
            played[static_cast<size_t>(GameManager::curLevelNum)] = true;
        }
        ASSERT_GE(game.pc().seeds, 0) << "frame " << frame;
        ASSERT_EQ(gm.ripplePool.size(), ripples) << "frame " << frame;
        ASSERT_EQ(gm.boomPool.size(), booms) << "frame " << frame;
        ASSERT_EQ(game.refs.em->eggs.size(), eggs) << "frame " << frame;
        ASSERT_LE(gm.sinkers.size(), static_cast<size_t>(BoardCells * BoardCells)) << "frame " << frame;
        if (frame % 8 == 0) {
            for (int x = 0; x < BoardCells; ++x) {
                for (int y = 0; y < BoardCells; ++y) {
                    ASSERT_TRUE(Vocabulary().count(gm.LiveTag(x, y)))
                        << "frame " << frame << ": cell (" << x << ", " << y << ") tagged '" << gm.LiveTag(x, y) << "'";
                    ASSERT_TRUE(Vocabulary().count(TagOfKind(gm.board.tagMap.At(x, y))));
                }
            }
        }
        if (frame % framesPerLevel == 0) {
            // The frame of the load has ended: the old board is gone.
            int& first = objectsAfterLoad[static_cast<size_t>(loaded)];
            if (first < 0) first = game.scene.ObjectCount();
            ASSERT_LE(game.scene.ObjectCount(), first)
                << "frame " << frame << ": objects left over on level " << loaded;
            if (!gm.inGame) gm.StartGame();
        }
        // Bounds taken once every level has come round, with room for the busiest moments.
        mostObjects = std::max(mostObjects, game.scene.ObjectCount());
        mostSequences = std::max(mostSequences, game.scene.Sequences().RunningCount());
        if (frame == framesPerLevel * levels) {
            objectLimit = mostObjects + mostObjects / 4;
            sequenceLimit = std::max(64, mostSequences * 2);
        }
        if (objectLimit > 0) {
            ASSERT_LE(game.scene.ObjectCount(), objectLimit) << "frame " << frame;
            ASSERT_LE(game.scene.Sequences().RunningCount(), sequenceLimit) << "frame " << frame;
        }
    }
    for (int k = 0; k < levels; ++k)
        EXPECT_TRUE(played[static_cast<size_t>(k)]) << gm.levelFileNames[static_cast<size_t>(k)];
}

}  // namespace
}  // namespace nb::startup
