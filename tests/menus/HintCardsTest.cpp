// The first-time hint cards: one card per mechanic the board uses, shown once the attempt is under
// way with the clock held, dismissed by any press (which moves nothing), never shown again, kept in
// hints.txt beside the save, and shown again when the options ask.
#include "menus/HintCards.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

class HintCardsTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(1);
        Start();
        hints = scene.Root().Find("hints")->GetComponent<HintCards>();
        ASSERT_NE(hints, nullptr);
        hints->enabled = true;
    }
    std::string HintsFile() {
        Result<Bytes> bytes = platform.files().ReadAll(platform.files().PersistentDataPath() + "/hints.txt");
        return bytes ? std::string(bytes.Value().begin(), bytes.Value().end()) : std::string("(none)");
    }
    std::string Title() { return hints->title->text; }
    HintCards* hints = nullptr;
};

TEST_F(HintCardsTest, TheGoalComesFirstWithTheClockHeldAndAPressOnlyDismissesIt) {
    StartGame();
    Frames(2);
    ASSERT_TRUE(hints->Showing());
    EXPECT_EQ(Title(), "Bring the eggs home");
    EXPECT_TRUE(gm().menuOpen);
    EXPECT_FALSE(gm().playing);
    const float clock = gm().timerTime;
    const int x = pc().x;
    Seconds(2);
    EXPECT_EQ(gm().timerTime, clock);
    platform.input.PressNextFrame(Action::RIGHT);
    Frames(1);
    EXPECT_TRUE(!hints->Showing() || Title() != "Bring the eggs home");  // the board's next card, or none
    Frames(30);
    EXPECT_EQ(pc().x, x);
    EXPECT_EQ(HintsFile().find("goal\n"), 0u);
}

TEST_F(HintCardsTest, EveryCardOnceThenPlayAndAgainWhenAsked) {
    StartGame();
    const size_t count = HintCards::CardsFor(gm()).size();
    ASSERT_GE(count, 1u);
    for (size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(RunUntil([&] { return hints->Showing(); }, 10)) << "card " << i;
        hints->Dismiss();
    }
    Frames(10);
    EXPECT_FALSE(hints->Showing());
    EXPECT_TRUE(gm().playing);
    EXPECT_FALSE(gm().menuOpen);

    // The options' control: every card comes again, from the next attempt on.
    hints->ShowAgain();
    EXPECT_EQ(HintsFile(), "");
    gm().ResetLevel();
    EXPECT_TRUE(RunUntil([&] { return hints->Showing(); }, 60));
}

TEST_F(HintCardsTest, OffTheCardsNeverShow) {
    hints->enabled = false;
    StartGame();
    Frames(30);
    EXPECT_FALSE(hints->Showing());
    EXPECT_TRUE(gm().playing);
}

}  // namespace
}  // namespace nb::startup
