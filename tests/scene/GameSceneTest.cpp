// The scene as the rules meet it: every reference is wired, and the animation events of the pieces
// and the bird reach the rules at their moments after the trigger or flag that starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BrushTable.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"
#include "scene/SceneData.h"

namespace nb {
namespace {

// One frame of slack: a trigger set at the end of a frame is seen by the controller in the next.
constexpr float Slack = 1.5f / 60.0f;

// Moments are seen by polling once a frame, so a measured time can be about a frame late, and the
// tests compare it within Slack.
class GameSceneTest : public GameFixture {
protected:
    // Game seconds from now until `done` holds, or -1 when it never does within `maxSeconds`.
    float SecondsUntil(const std::function<bool()>& done, float maxSeconds = 5) {
        // The condition is checked before the first frame runs, so one that already holds gives 0,
        // not -1. The limit is turned into frames at 60 a second: the default 5 seconds allow 301
        // of them.
        const double start = scene.Time().time;
        if (!RunUntil(done, static_cast<int>(maxSeconds * 60) + 1)) return -1;
        return static_cast<float>(scene.Time().time - start);
    }
    // Sounds() hands over the clips played since its last call, so every call here uses them up,
    // the ones not asked for included. Asking twice about a single play gives true, then false.
    bool Heard(std::string_view clip) {
        const std::vector<std::string> sounds = Sounds();
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }
    // Steps RIGHT and runs until the bird has landed.
    void HopRight() {
        // Press runs the frame in which the hop starts, so `moving` is already set when the wait
        // begins. The hop then has 30 frames, half a second, to land. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        Press({Action::RIGHT});
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 30));
    }
};

TEST_F(GameSceneTest, EveryReferenceIsWired) {
    // The scene is built inside PlayLevel, so gm(), pc() and refs can be read only after it.
    PlayLevel("board: 2x1\nS.\n");
    const GameManager& g = gm();
    // Collected as plain addresses so that one loop checks them all. A failure names the position
    // in this list, counted from 0: field 24 is pc().gm, the first entry after the manager's own.
    // Inserting an entry shifts the numbers after it.
    const void* const fields[] = {
        g.ripple,
        g.boom,
        g.player,
        g.gridHandle,
        g.camHandle,
        g.gameHandle,
        g.spriteHandle,
        g.floor,
        g.mainCamera,
        g.gameMusic,
        g.boomBox,
        g.seedsTMP,
        g.triesTMP,
        g.percentTMP,
        g.levelTMP,
        g.statusTMP,
        g.uiCrownImage,
        g.timerBestTimeNeedle,
        g.pc,
        g.um,
        g.em,
        g.im,
        g.ed,
        g.bm,
        pc().gm,
        pc().playerModelTrans,
        pc().animator,
        pc().accessAnimator,
        pc().playerEggRenderer,
        pc().playerFakeEggRenderer,
        pc().em,
        pc().im,
        pc().um,
        pc().bm,
        em().gm,
        em().pc,
        em().eggsHandle,
        em().gridHandle,
        em().eggTemplate,
        em().uiEggHandle,
        im().gm,
        im().pc,
        im().ed,
        bm().boulderModel,
        bm().gm,
        bm().pc,
        bm().em,
        refs.ed->gm,
        refs.ed->um,
        refs.ed->eraseButtonTMP,
        refs.ed->eraseCountdownTMP,
        refs.ed->floorRndr,
        refs.um->gm,
        refs.um->ed,
        refs.um->sliderVolume,
        refs.um->sliderSpeed,
        refs.um->musicToggle,
        refs.um->timerImage,
        refs.um->diskImage,
        refs.um->QualityButtonPanel,
        refs.um->touchControls,
        refs.um->xButton,
    };
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_NE(fields[i], nullptr) << "field " << i;

    // Templates and brushes are matched by position, so a new brush needs its template at the same
    // index, with the same tag.
    EXPECT_EQ(refs.ed->tileTemplates.size(), Brushes().size());
    for (size_t i = 0; i < Brushes().size(); ++i) EXPECT_EQ(refs.ed->tileTemplates[i].tag, Brushes()[i].tag) << i;
    ASSERT_EQ(refs.ed->itemTemplates.size(), ItemTemplates().size());
    for (size_t i = 0; i < ItemTemplates().size(); ++i)
        EXPECT_EQ(refs.ed->itemTemplates[i].tag, ItemTemplates()[i].tag);
    // The six panels of the menus and the page of the player's own levels.
    EXPECT_EQ(refs.um->uiMenus.size(), 7u);
    // A lower bound, so the menu may gain children without breaking the test.
    EXPECT_GE(refs.um->uiMenus[3]->ChildCount(), 6);
    EXPECT_GE(refs.um->starredButtonColors.size(), 3u);
    EXPECT_EQ(em().eggMaterials.size(), 4u);
    EXPECT_EQ(em().eggColors.size(), 4u);
    EXPECT_EQ(em().uiEggHandle->ChildCount(), 4);
    // The notes are numbered from 0, so index 7 is the eighth and last of the octave.
    EXPECT_EQ(em().eggOctave[7].name, "eggOctave7");
    EXPECT_EQ(gm().ripplePool.size(), 32u);
    EXPECT_EQ(gm().boomPool.size(), 3u);
}

TEST_F(GameSceneTest, APadIsWaterFromItsDipUntilItComesUp) {
    PlayLevel("board: 3x1\nSo.\n");
    HopRight();
    // The pad's times run from the landing, not from the press or from the moment the bird leaves.
    const double landedAt = scene.Time().time;
    Frames(1);
    EXPECT_TRUE(Heard("dip")) << "DipSound at once";
    HopRight();  // off again before the pad goes under
    ASSERT_TRUE(RunUntil([this] { return Tag(1, 0) == TileTag::Water; }, 120));
    // The second hop lies within this span, so leaving the pad must not restart or delay its dip.
    EXPECT_NEAR(scene.Time().time - landedAt, scene::pad::TagWaterAt, Slack);
    // This wait starts when the pad turns to water, hence the difference of the two event times
    // below.
    const float upAfter = SecondsUntil([this] { return Tag(1, 0) == TileTag::Pad; });
    EXPECT_NEAR(upAfter, scene::pad::TagPadAt - scene::pad::TagWaterAt, Slack);
    // The first Heard emptied the list, so this dip was played after that check and cannot be the
    // one from the landing.
    EXPECT_TRUE(Heard("dip")) << "TagPad plays the dip again";
    EXPECT_FALSE(pc().playerDead);
}

TEST_F(GameSceneTest, AFellingLogLandsOnTheEggAndThenLetsTheBirdGo) {
    PlayLevel("board: 4x1\nS1..\negg 0: x=2 y=0\negg 1: x=3 y=0\n");
    pc().seeds = 3;
    Press({Action::RIGHT});
    ASSERT_TRUE(pc().movingParts);
    // The cell counts as a log from the frame of the press, well before the falling log reaches
    // the egg there.
    EXPECT_EQ(Tag(2, 0), TileTag::LogX);
    const float landed = SecondsUntil([this] { return em().eggBe[0]->isLost; });
    EXPECT_NEAR(landed, scene::logFall::LogSplatsEggsAt, Slack);
    const float released = SecondsUntil([this] { return !pc().movingParts; });
    // The second wait began where the first ended, so only their sum counts from the press: an egg
    // lost after 0.5 s and a release 0.3 s later would give 0.8 s.
    EXPECT_NEAR(landed + released, scene::logFall::AllowPlayerToMoveAt, Slack);
}

TEST_F(GameSceneTest, ALostEggSplashesWithAPlop) {
    PlayLevel("board: 4x1\nS1..\negg 0: x=2 y=0\negg 1: x=3 y=0\n");
    pc().seeds = 3;
    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([this] { return em().eggBe[0]->isLost; }));
    // Drops the sounds of the fall, so that a plop heard below must come after the egg was lost.
    Sounds();
    const float plop = SecondsUntil([this] { return Heard("plop"); });
    EXPECT_NEAR(plop, scene::egg::SplashRippleAt, Slack);
}

TEST_F(GameSceneTest, ABoulderPushedIntoWaterBlocksItsCellUntilItIsUnder) {
    PlayLevel("board: 4x1\nSB~.\n");
    pc().seeds = 1;
    Press({Action::RIGHT});
    // The push puts the boulder over the water at x=2 in the frame of the press. The cell must not
    // read as water while the boulder is still going down.
    EXPECT_EQ(Tag(2, 0), TileTag::Block);
    const float under = SecondsUntil([this] { return Tag(2, 0) == TileTag::Water; });
    EXPECT_NEAR(under, scene::boulder::SetTagToWaterAt, Slack);
    EXPECT_TRUE(bm().boulderBeList.at(0)->sunk);
}

TEST_F(GameSceneTest, VisitedGrassGoesUnderTwoSecondsAfterTheLanding) {
    PlayLevel("board: 3x1\nS.#\n");
    HopRight();
    const double landedAt = scene.Time().time;
    HopRight();
    ASSERT_TRUE(RunUntil([this] { return Tag(1, 0) == TileTag::Water; }, 200));
    // A scale of 1 that loses GrassTileScaleSpeed a second is gone after 1 / GrassTileScaleSpeed
    // seconds; a speed of 0.5 gives the two seconds of the test's name. The count starts at the
    // landing, although the bird has moved on since.
    EXPECT_NEAR(scene.Time().time - landedAt, 1.0f / scene::GrassTileScaleSpeed, Slack);
}

TEST_F(GameSceneTest, AWaitingEggBeatsEveryTwoSeconds) {
    PlayLevel("board: 3x1\nS..\negg 0: x=2 y=0\n");
    Animator& egg = *em().eggBe[0]->animator;
    ASSERT_TRUE(RunUntil([&] { return egg.CurrentState() == "Idle"; }, 60));
    // Idle may already be partly over when this wait starts, so the first beat is only required to
    // come. The second, timed from a fresh Idle, is the one compared.
    const float first = SecondsUntil([&] { return egg.CurrentState() == anim::egg::Beat; });
    ASSERT_GT(first, 0);
    ASSERT_TRUE(RunUntil([&] { return egg.CurrentState() == "Idle"; }, 60));
    // The wait covers Idle alone. Adding the beat's length makes it the full period from one beat
    // to the next.
    const float second = SecondsUntil([&] { return egg.CurrentState() == anim::egg::Beat; }) + scene::egg::BeatLength;
    // Twice the slack, because both ends, the entry into Idle and the entry into the beat, may be
    // seen a frame late.
    EXPECT_NEAR(second, scene::egg::IdleLength + scene::egg::BeatLength, 2 * Slack);
}

TEST_F(GameSceneTest, AnExchangedEggAppearsAsTheTossEnds) {
    PlayLevel("board: 3x1\nS..\negg 0: x=1 y=0\negg 1: x=2 y=0\n");
    // The first hop picks up egg 0 at x=1; the second reaches egg 1 at x=2 with egg 0 in hand,
    // which forces the exchange.
    HopRight();
    ASSERT_TRUE(pc().hasEgg);
    HopRight();
    ASSERT_NE(em().droppedEgg, nullptr);
    // The dropped egg exists as soon as the exchange is made, but at scale zero, so it stays
    // invisible until the toss animation's event.
    EXPECT_EQ(em().droppedEgg->LocalScale(), (Vec3{0, 0, 0}));
    const float grown = SecondsUntil([this] { return em().droppedEgg->LocalScale() == Vec3{1, 1, 1}; });
    EXPECT_NEAR(grown, scene::bird::PlaceDroppedEggAt, Slack);
    EXPECT_EQ(pc().playerFakeEggRenderer->material.name, "egg1") << "the second egg model takes the carried egg's look";
}

TEST_F(GameSceneTest, TheDeathSoundFollowsTheFall) {
    PlayLevel("board: 3x1\nS~.\n");
    // The bird has been given no seeds, so it hops into the water at x=1 instead of dashing
    // across.
    HopRight();
    ASSERT_TRUE(pc().playerDead);
    const float heard = SecondsUntil([this] { return Heard("dead"); });
    EXPECT_NEAR(heard, scene::bird::DeathSoundAt, Slack);
}

TEST_F(GameSceneTest, TheAccessoriesFollowTheirFlags) {
    PlayLevel("board: 2x1\nS.\n");
    Animator& accessory = *pc().accessAnimator;
    GameObject& halo = *pc().playerModelTrans->Find("lift/accessory/halo");
    GameObject& crown = *pc().playerModelTrans->Find("lift/accessory/crown");
    struct Case {
        bool haloFlag, crownFlag, haloShown, crownShown;
    };
    // The animator keeps its state from case to case, so the order matters: each case is also a
    // change from the one before. With both flags set the crown wins, and clearing the halo flag
    // then changes nothing.
    for (const Case c : {Case{true, false, true, false}, Case{true, true, false, true}, Case{false, true, false, true},
                         Case{false, false, false, false}}) {
        accessory.SetBool(anim::accessory::Halo, c.haloFlag);
        accessory.SetBool(anim::accessory::Crown, c.crownFlag);
        // The flags are set between frames; the second frame is slack for the controller to take
        // them up and switch the objects.
        Frames(2);
        EXPECT_EQ(halo.ActiveSelf(), c.haloShown) << c.haloFlag << c.crownFlag;
        EXPECT_EQ(crown.ActiveSelf(), c.crownShown) << c.haloFlag << c.crownFlag;
    }
}

}  // namespace
}  // namespace nb
