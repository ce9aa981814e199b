// Timed sequences and delayed calls on a scene: when steps run, in which order the waits resume
// within a frame, game time against real time, handles, and the end of a sequence with its object.
#include "platform/core/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"

namespace nb {
namespace {

using Log = std::vector<std::string>;

// A component whose sequences and calls write to a shared log.
class Runner : public Component {
public:
    explicit Runner(Log& l) : log(l) {}
    Log& log;
    bool logUpdates = false;
    bool pingAgain = false;  // each "Ping" schedules the next one
    int calls = 0;

    std::function<void()> onUpdate;

    void Update() override {
        if (logUpdates) log.push_back("update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    bool Call(std::string_view operation, const CallArg&) override {
        if (operation != "Ping" && operation != "Anim") return false;
        ++calls;
        log.push_back(std::string(operation));
        if (pingAgain && operation == "Ping") Invoke("Ping", 0.1f);
        return true;
    }

    Sequence Steps(std::string name, WaitAwaiter wait, int repeats = 1) {
        log.push_back(name + " begins");
        for (int i = 0; i < repeats; ++i) {
            co_await wait;
            log.push_back(name + " resumes");
        }
    }
    Sequence WaitForever(int& resumes) {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    Sequence Shared(const WaitForSeconds& delay, const WaitForEndOfFrame& endOfFrame) {
        co_await delay;
        log.push_back("delay");
        co_await endOfFrame;
        log.push_back("end of frame");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    Log log;
    GameObject& obj = h.scene.CreateObject("runner");
    Runner& runner = obj.AddComponent<Runner>(log);

    void SetUp() override { h.scene.AwakePending(); }

    // Frames until the log has `entry`; the frame count, or -1 within the limit.
    int FramesUntil(const std::string& entry, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            h.Frames(1);
            if (std::find(log.begin(), log.end(), entry) != log.end()) return frame;
        }
        return -1;
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    SequenceHandle handle = runner.StartSequence(runner.Steps("s", NextFrame()));
    EXPECT_EQ(log, (Log{"s begins"}));
    EXPECT_TRUE(handle.Running());
    h.Frames(1);
    EXPECT_EQ(log, (Log{"s begins", "s resumes"}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(SequenceTest, WaitsResumeInTheFrameOrder) {
    // Within one frame: per-frame steps, then the sequences and due calls in the order in which they
    // began to wait, then animation, then the end-of-frame waits.
    AnimatorController c{"c", {{"s", Clip{"s", 10, false, {}, {{1.0f / 60.0f, "Anim", {}, {}}}}}}, {}, {}, {}};
    obj.AddComponent<Animator>(std::make_shared<const AnimatorController>(c));
    h.scene.AwakePending();
    runner.RunSequence(runner.Steps("end", EndOfFrame()));
    runner.RunSequence(runner.Steps("next", NextFrame()));
    runner.Invoke("Ping", 0);
    runner.RunSequence(runner.Steps("zero", Wait(0)));
    runner.logUpdates = true;
    log.clear();
    h.Frames(1);
    EXPECT_EQ(log, (Log{"update", "next resumes", "Ping", "zero resumes", "Anim", "end resumes"}));
}

TEST_F(SequenceTest, WaitsBegunInAFrameResumeInTheNextButEndOfFrameInTheSame) {
    h.Frames(1);
    runner.onUpdate = [&] {
        runner.RunSequence(runner.Steps("next", NextFrame()));
        runner.RunSequence(runner.Steps("end", EndOfFrame()));
        runner.RunSequence(runner.Steps("zero", Wait(0)));
    };
    h.Frames(1);
    EXPECT_EQ(log, (Log{"next begins", "end begins", "zero begins", "end resumes"}));
    log.clear();
    h.Frames(1);
    EXPECT_EQ(log, (Log{"next resumes", "zero resumes"}));
}

TEST_F(SequenceTest, GameSecondsFollowTheGameSpeedAndRealSecondsDoNot) {
    struct Case {
        float speed;
        bool realTime;
        int frames;  // at 60 frames a second
    };
    const Case cases[] = {{1, false, 240}, {0.5f, false, 480}, {2, false, 120}, {0.5f, true, 240}, {0, true, 240}};
    for (const Case& c : cases) {
        test::SceneHarness local;
        Log l;
        GameObject& o = local.scene.CreateObject("o");
        Runner& r = o.AddComponent<Runner>(l);
        local.scene.AwakePending();
        local.scene.SetTimeScale(c.speed);
        local.Frames(7);  // not at the start of time
        r.RunSequence(r.Steps("w", c.realTime ? WaitRealtime(4) : Wait(4)));
        local.Frames(c.frames - 1);
        EXPECT_EQ(l.size(), 1u) << c.speed << (c.realTime ? " real" : " game");
        local.Frames(1);
        EXPECT_EQ(l.size(), 2u) << c.speed << (c.realTime ? " real" : " game");
    }
}

TEST_F(SequenceTest, AWaitOfAWholeNumberOfFramesResumesInItsLastFrame) {
    // Frame times are floats summed into the game time: a wait that is n frames long can fall a hair
    // short of due after n frames (3 x 0.1f is just under 0.3f), and must still resume then.
    struct Case {
        float frameSeconds;
        float wait;
        int frames;
    };
    const Case cases[] = {{0.1f, 0.3f, 3}, {1.0f / 60.0f, 0.5f, 30}, {1.0f / 30.0f, 0.2f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameSeconds << " s");
        test::SceneHarness local;
        Log l;
        GameObject& o = local.scene.CreateObject("o");
        Runner& r = o.AddComponent<Runner>(l);
        local.scene.AwakePending();
        r.RunSequence(r.Steps("w", Wait(c.wait)));
        for (int frame = 1; frame < c.frames; ++frame) local.scene.Step(c.frameSeconds);
        EXPECT_EQ(l.size(), 1u) << "resumed early";
        local.scene.Step(c.frameSeconds);
        EXPECT_EQ(l.size(), 2u) << "not resumed in its last frame";
    }
}

TEST_F(SequenceTest, SharedWaitObjects) {
    const WaitForSeconds halfSecondDelay{0.5f};
    const WaitForEndOfFrame waitForUpdate;
    runner.RunSequence(runner.Shared(halfSecondDelay, waitForUpdate));
    EXPECT_EQ(FramesUntil("delay", 100), 30);
    EXPECT_EQ(log, (Log{"delay", "end of frame"}));  // the same frame, at its end
}

TEST_F(SequenceTest, StoppingByHandleIsAlwaysSafe) {
    SequenceHandle empty;
    empty.Stop();
    EXPECT_FALSE(empty.Running());

    int resumes = 0;
    SequenceHandle forever = runner.StartSequence(runner.WaitForever(resumes));
    h.Frames(3);
    EXPECT_EQ(resumes, 3);
    forever.Stop();
    EXPECT_FALSE(forever.Running());
    forever.Stop();  // twice
    h.Frames(3);
    EXPECT_EQ(resumes, 3);

    SequenceHandle ended = runner.StartSequence(runner.Steps("short", NextFrame()));
    h.Frames(1);
    EXPECT_FALSE(ended.Running());
    // The ended sequence's slot is reused; stopping the old handle must not touch the new one.
    int otherResumes = 0;
    SequenceHandle other = runner.StartSequence(runner.WaitForever(otherResumes));
    ended.Stop();
    h.Frames(2);
    EXPECT_TRUE(other.Running());
    EXPECT_EQ(otherResumes, 2);
    EXPECT_EQ(h.scene.Sequences().RunningCount(), 1);
}

TEST_F(SequenceTest, ASequenceStoppingItselfEndsAtItsNextWait) {
    SequenceHandle self;
    struct Local {
        static Sequence Run(SequenceHandle& me, Log& l) {
            co_await NextFrame();
            me.Stop();
            l.push_back("after stop");
            co_await NextFrame();
            l.push_back("never");
        }
    };
    self = runner.StartSequence(Local::Run(self, log));
    h.Frames(3);
    EXPECT_EQ(log, (Log{"after stop"}));
    EXPECT_EQ(h.scene.Sequences().RunningCount(), 0);
}

TEST_F(SequenceTest, ASequenceDiesWithItsObjectsActivity) {
    struct Case {
        const char* what;
        bool parentOff;
        bool destroy;
    };
    const Case cases[] = {{"own object off", false, false}, {"parent off", true, false}, {"destroyed", false, true}};
    for (const Case& c : cases) {
        test::SceneHarness local;
        Log l;
        GameObject& parent = local.scene.CreateObject("parent");
        GameObject& o = local.scene.CreateObject("o", &parent);
        Runner& r = o.AddComponent<Runner>(l);
        local.scene.AwakePending();
        int resumes = 0;
        SequenceHandle handle = r.StartSequence(r.WaitForever(resumes));
        local.Frames(2);
        if (c.destroy) {
            o.Destroy();
        } else {
            (c.parentOff ? parent : o).SetActive(false);
        }
        local.Frames(1);  // a destroyed object still runs in the frame it was destroyed in
        const int before = resumes;
        local.Frames(3);
        EXPECT_EQ(resumes, before) << c.what;
        EXPECT_FALSE(handle.Running()) << c.what;
        EXPECT_EQ(local.scene.Sequences().RunningCount(), 0) << c.what;
        if (!c.destroy) {
            (c.parentOff ? parent : o).SetActive(true);
            local.Frames(3);
            EXPECT_EQ(resumes, before) << c.what << ": switching back on does not revive it";
            EXPECT_FALSE(r.StartSequence(r.WaitForever(resumes)).Empty());
        }
    }
}

TEST_F(SequenceTest, ASequenceThatSwitchesItsObjectOffRunsToItsNextWaitOnly) {
    struct Local {
        static Sequence Run(GameObject& o, Log& l) {
            co_await NextFrame();
            o.SetActive(false);
            l.push_back("after switching off");
            co_await NextFrame();
            l.push_back("never");
        }
    };
    runner.RunSequence(Local::Run(obj, log));
    h.Frames(1);
    obj.SetActive(true);
    h.Frames(3);
    EXPECT_EQ(log, (Log{"after switching off"}));
    EXPECT_EQ(h.scene.Sequences().RunningCount(), 0);
}

TEST_F(SequenceTest, SwitchingOffStopsEverySequenceOfItsObjectAndNoOther) {
    // The sequence that switches the object off sits between the object's other two in slot order;
    // a sequence of a component elsewhere sits between them as well.
    Log otherLog;
    GameObject& elsewhere = h.scene.CreateObject("elsewhere");
    Runner& other = elsewhere.AddComponent<Runner>(otherLog);
    h.scene.AwakePending();
    int before = 0;
    int after = 0;
    int otherResumes = 0;
    SequenceHandle first = runner.StartSequence(runner.WaitForever(before));
    SequenceHandle others = other.StartSequence(other.WaitForever(otherResumes));
    struct Local {
        static Sequence SwitchOff(GameObject& o, Log& l) {
            co_await NextFrame();
            o.SetActive(false);
            l.push_back("after switching off");
            co_await NextFrame();
            l.push_back("never");
        }
    };
    SequenceHandle switching = runner.StartSequence(Local::SwitchOff(obj, log));
    SequenceHandle last = runner.StartSequence(runner.WaitForever(after));
    h.Frames(3);
    EXPECT_EQ(log, (Log{"after switching off"}));
    EXPECT_EQ(before, 1);  // it resumed before the switch in the first frame, never after
    EXPECT_EQ(after, 0);   // stopped before its turn in that frame
    EXPECT_FALSE(first.Running());
    EXPECT_FALSE(switching.Running());
    EXPECT_FALSE(last.Running());
    EXPECT_TRUE(others.Running());
    EXPECT_EQ(otherResumes, 3);
    EXPECT_EQ(h.scene.Sequences().RunningCount(), 1);
    // The object's component starts again once switched back on, and stops again with it.
    obj.SetActive(true);
    SequenceHandle again = runner.StartSequence(runner.WaitForever(after));
    h.Frames(2);
    EXPECT_EQ(after, 2);
    obj.Destroy();
    h.Frames(2);
    EXPECT_FALSE(again.Running());
    EXPECT_EQ(after, 3);  // a destroyed object still runs in the frame it was destroyed in
    EXPECT_EQ(otherResumes, 7);
}

TEST_F(SequenceTest, AnInactiveComponentStartsNothing) {
    obj.SetActive(false);
    SequenceHandle handle = runner.StartSequence(runner.Steps("s", NextFrame()));
    EXPECT_TRUE(handle.Empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ADelayedCallFiresOnceAfterItsGameSeconds) {
    h.scene.SetTimeScale(0.5f);
    runner.Invoke("Ping", 1);
    EXPECT_TRUE(runner.IsInvoking("Ping"));
    EXPECT_EQ(FramesUntil("Ping", 1000), 120);
    h.Frames(200);
    EXPECT_EQ(runner.calls, 1);
    EXPECT_FALSE(runner.IsInvoking("Ping"));
}

TEST_F(SequenceTest, DelayedCallsAreCancelledOnlyWhenAsked) {
    runner.Invoke("Ping", 0.5f);
    runner.Invoke("Anim", 0.5f);
    obj.SetActive(false);  // switching off does not cancel a call
    runner.CancelInvoke("Anim");
    h.Frames(40);
    EXPECT_EQ(log, (Log{"Ping"}));
    runner.Invoke("Ping", 0.1f);
    runner.CancelInvoke();
    h.Frames(40);
    EXPECT_EQ(runner.calls, 1);
}

TEST_F(SequenceTest, ACallThatSchedulesItselfStaysInvokingUntilCancelled) {
    runner.pingAgain = true;
    runner.Invoke("Ping", 0.1f);
    runner.Invoke("Anim", 0.5f);
    h.Frames(13);  // two pings, each scheduling the next
    EXPECT_EQ(runner.calls, 2);
    EXPECT_TRUE(runner.IsInvoking("Ping"));
    EXPECT_TRUE(runner.IsInvoking("Anim"));
    runner.CancelInvoke("Ping");
    EXPECT_FALSE(runner.IsInvoking("Ping"));
    EXPECT_TRUE(runner.IsInvoking("Anim"));
    h.Frames(30);
    EXPECT_EQ(log, (Log{"Ping", "Ping", "Anim"}));
    EXPECT_FALSE(runner.IsInvoking("Anim"));
    EXPECT_FALSE(runner.IsInvoking(""));
}

TEST_F(SequenceTest, ACallToADestroyedComponentIsDropped) {
    runner.Invoke("Ping", 0.1f);
    obj.Destroy();
    h.Frames(20);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace nb
