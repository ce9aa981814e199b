// The head-up texts: seeds with "+" from 99, percent, the tries label with its stored count and try
// achievements, the status line's slide, and the pops that always end at normal size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pieces/TileBehaviour.h"
#include "scene/GameFixture.h"

namespace nb::flowtest {
namespace {

// Grass beside the start, rock beyond it.
const std::string Meadow = Level({"S.#N"});

class HudTest : public GameFixture {
protected:
    float ScaleOf(const Text& label) const { return label.Object().LocalScale().x; }
};

TEST_F(HudTest, SeedsShowAsANumberBelow99AndAsAPlusFrom99) {
    struct Case {
        int seeds;
        const char* shown;
    };
    const Case cases[] = {{0, "0"}, {1, "1"}, {98, "98"}, {99, "+"}, {100, "+"}, {999, "+"}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        gm().UpdateSeedsText(c.seeds);
        EXPECT_EQ(gm().seedsTMP->text, c.shown) << c.seeds;
    }
}

TEST_F(HudTest, The99thSeedFromGrassShowsAsAPlus) {
    PlayLevel(Meadow);
    pc().seeds = 98;
    Step(Action::RIGHT);  // first visit: the seed gets ready
    Step(Action::RIGHT);  // off the grass: it pops up
    Step(Action::LEFT);   // back on: collected
    EXPECT_EQ(pc().seeds, 99);
    EXPECT_EQ(gm().seedsTMP->text, "+");
}

TEST_F(HudTest, PercentShowsTheWholeNumberWithAPerCentSign) {
    struct Case {
        int percent;
        const char* shown;
    };
    const Case cases[] = {{0, "0%"}, {33, "33%"}, {100, "100%"}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        gm().UpdatePercentText(c.percent);
        EXPECT_EQ(gm().percentTMP->text, c.shown);
    }
    // The one grass cell of the board, visited: 100.
    Step(Action::RIGHT);
    EXPECT_EQ(gm().percentTMP->text, "100%");
}

TEST_F(HudTest, TheTriesLabelStoresItsCountAndReportsTheTryAchievements) {
    struct Case {
        int tries;
        const char* achievement;  // null: none
    };
    const Case cases[] = {{1, nullptr},
                          {2, nullptr},
                          {3, "achievement_third_time_lucky"},
                          {4, nullptr},
                          {10, "achievement_frequent_flyer"},
                          {11, nullptr},
                          {25, "achievement_groundhog_day"},
                          {99, nullptr},
                          {100, "achievement_centenary"},
                          {101, nullptr},
                          // Reported again whenever a level reaches it.
                          {3, "achievement_third_time_lucky"}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tries);
        platform.services.achievements.clear();
        gm().UpdateTriesText(c.tries);
        EXPECT_EQ(Tries().text, std::to_string(c.tries));
        EXPECT_EQ(gm().playerData.levelInfo[0].tries, c.tries);
        if (c.achievement == nullptr) {
            EXPECT_TRUE(platform.services.achievements.empty());
        } else {
            ASSERT_EQ(platform.services.achievements.size(), 1u);
            EXPECT_EQ(platform.services.achievements[0].achievementId, c.achievement);
            EXPECT_EQ(platform.services.achievements[0].progress, 100.0);
        }
    }
}

TEST_F(HudTest, TheThirdTryOfALevelReportsItsAchievementWhenItStarts) {
    PlayerData progress;
    progress.levelInfo[0].tries = 2;
    PlayLevel(Meadow, &progress);
    EXPECT_EQ(Tries().text, "2");
    EXPECT_TRUE(Achievements().empty());
    PastCoolDown();
    Press({Action::A});
    EXPECT_EQ(Tries().text, "3");
    EXPECT_EQ(Achievements(), std::vector<std::string>{"achievement_third_time_lucky"});
}

TEST_F(HudTest, TheStatusSlidesInFromHalfAScreenRightRestsAndSlidesOut) {
    struct Case {
        int screenWidth;
        float statusX;
    };
    // An odd width loses its half pixel.
    const Case cases[] = {{1280, 640}, {1281, 640}, {721, 360}};
    PlayLevel(Meadow);
    GameObject& holder = *Status().Object().Parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        platform.app.screenWidth = c.screenWidth;
        gm().statusCo.Stop();
        gm().statusCo = gm().StartSequence(gm().ShowStatus());
        EXPECT_TRUE(Shown(Status()));
        EXPECT_EQ(holder.LocalPosition().x, c.statusX);
        Seconds(0.25f);  // slid in: within a tenth of statusX of its rest
        EXPECT_LE(std::abs(holder.LocalPosition().x), c.statusX * 0.1f + 1e-3f);
        Seconds(0.8f);  // resting for a second
        EXPECT_LE(std::abs(holder.LocalPosition().x), c.statusX * 0.1f + 1e-3f);
        EXPECT_TRUE(Shown(Status()));
        Seconds(0.3f);  // slid out to the left, and hidden
        EXPECT_LT(holder.LocalPosition().x, -c.statusX * 0.9f);
        EXPECT_FALSE(Shown(Status()));
    }
}

TEST_F(HudTest, ANewStatusStopsTheOldOneAndStartsAgainFromTheRight) {
    PlayLevel(Meadow);
    GameObject& holder = *Status().Object().Parent();
    gm().statusCo = gm().StartSequence(gm().ShowStatus());
    Seconds(0.08f);
    const float midway = holder.LocalPosition().x;
    EXPECT_LT(midway, 640);
    EXPECT_GT(midway, 0);
    gm().statusCo.Stop();
    EXPECT_EQ(holder.LocalPosition().x, midway);  // stopped where it was
    gm().statusCo = gm().StartSequence(gm().ShowStatus());
    EXPECT_EQ(holder.LocalPosition().x, 640);
    // The whole run of the new one: about 1.3 s, and the label is hidden only at its end.
    Seconds(1.2f);
    EXPECT_TRUE(Shown(Status()));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(Status()));
}

TEST_F(HudTest, APopSwellsTheLabelAndEndsAtExactlyNormalSize) {
    PlayLevel(Meadow);
    Text& seeds = *gm().seedsTMP;
    Seconds(0.2f);
    gm().UpdateSeedsText(4);
    EXPECT_GT(ScaleOf(seeds), 1.7f);
    EXPECT_EQ(seeds.Object().LocalScale().z, 1);
    Frames(3);
    EXPECT_GT(ScaleOf(seeds), 1.2f);
    EXPECT_LT(ScaleOf(seeds), 1.7f);
    // A second update before the first pop is over: both run, and the label ends at 1.
    gm().UpdateSeedsText(5);
    EXPECT_GT(ScaleOf(seeds), 1.7f);
    Seconds(0.12f);
    EXPECT_EQ(seeds.Object().LocalScale(), (Vec3{1, 1, 1}));

    // The same on an image.
    Image& clock = Clock();
    gm().RunSequence(gm().PopUiImage(&clock));
    EXPECT_GT(clock.Object().LocalScale().x, 1.7f);
    Seconds(0.12f);
    EXPECT_EQ(clock.Object().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(HudTest, EachStartOfAnAttemptPopsTheLevelNumberAndTheClock) {
    PlayLevel(Meadow);
    PastCoolDown();
    Press({Action::A});
    Seconds(0.2f);  // the start: the level label and the clock swell
    EXPECT_GT(ScaleOf(*gm().levelTMP), 1.2f);
    EXPECT_GT(Clock().Object().LocalScale().x, 1.2f);
    Seconds(0.12f);
    EXPECT_EQ(gm().levelTMP->Object().LocalScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace nb::flowtest
