// Scripted presses are seen in exactly one frame, by the components of that frame.
#include "platform/headless/HeadlessInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {
namespace {

// Notes the frames in which its Update saw "UP" and the Submit command.
class PressWatcher : public Component {
public:
    void Update() override {
        const uint64_t frame = Time().frameCount;
        if (GetPlatform().input.GetButtonDown("UP")) upFrames.push_back(frame);
        if (GetPlatform().input.GetUiDown(UiCommand::Submit)) submitFrames.push_back(frame);
    }
    std::vector<uint64_t> upFrames;
    std::vector<uint64_t> submitFrames;
};

TEST(HeadlessInputTest, APressIsDownInTheNextFrameOnly) {
    HeadlessInput input;
    input.PressNextFrame(Action::UP);
    input.PressNextFrame(Action::UP);  // twice in one frame is still one press
    EXPECT_FALSE(input.GetButtonDown(Action::UP)) << "queued, not yet this frame's";
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown(Action::UP));
    EXPECT_TRUE(input.GetButtonDown("UP"));
    EXPECT_FALSE(input.GetButtonDown(Action::DOWN));
    EXPECT_FALSE(input.GetButtonDown("up")) << "names are exact";
    input.BeginFrame();
    EXPECT_FALSE(input.GetButtonDown(Action::UP));
}

TEST(HeadlessInputTest, ComponentsSeeThePressInTheFrameAfterTheQueueing) {
    HeadlessPlatform platform;
    Scene scene(platform.Get());
    PressWatcher& watcher = scene.CreateObject("watcher").AddComponent<PressWatcher>();
    scene.AwakePending();
    platform.Step(scene);  // frame 1: the first-frame step
    platform.input.PressNextFrame(Action::UP);
    platform.input.PressUiNextFrame(UiCommand::Submit);
    platform.Step(scene);  // frame 2
    platform.Step(scene);
    platform.input.PressNextFrame(Action::UP);
    platform.Step(scene);  // frame 4
    platform.Step(scene);
    EXPECT_EQ(watcher.upFrames, (std::vector<uint64_t>{2, 4}));
    EXPECT_EQ(watcher.submitFrames, (std::vector<uint64_t>{2}));
}

TEST(HeadlessInputTest, GamepadCountIsNeverNegative) {
    HeadlessInput input;
    EXPECT_EQ(input.GamepadCount(), 0);
    input.SetGamepadCount(2);
    EXPECT_EQ(input.GamepadCount(), 2);
    input.SetGamepadCount(-1);
    EXPECT_EQ(input.GamepadCount(), 0);
}

}  // namespace
}  // namespace nb
