// Animation controllers on a scene: events at their times and once per pass, loops, transitions on
// triggers, flags and clip ends, playing a state by name, and the tracks' poses.
#include "platform/core/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "platform/core/GameObject.h"

namespace nb {
namespace {

// Plays small animation controllers on a bare scene and checks what comes out: the events that
// reach a recording component, the current state and the poses of child objects. Most tests build
// a controller from the state and event helpers, put it on one object beside a recorder, then step
// whole frames of 1/60 s, so a time in seconds is a frame number divided by 60. Parameters and
// played states are set between frames, and transitions on them are looked for after the next
// frame. A second fixture, with a component that destroys an object in the middle of a frame,
// covers pieces that are already marked for removal.
struct Fired {
    std::string operation;
    uint64_t frame;
    int intArg;
    std::string text;
    // Compares operation, frame and both arguments, so one comparison of two lists checks the
    // order, the timing and the payload of the events together.
    bool operator==(const Fired&) const = default;
};

// Records the animation events that reach its object.
class Recorder : public Component {
public:
    std::vector<Fired> fired;
    // When false, the component refuses an event and logs nothing, which leaves the event to the
    // next component on the object.
    bool handles = true;
    std::function<void(std::string_view)> onCall;

    // The event is logged before the callback runs, so a callback that switches the state or the
    // object off still leaves its own event in the list. The record holds copies of the strings,
    // not views.
    bool Call(std::string_view operation, const CallArg& arg) override {
        if (!handles) return false;
        fired.push_back({std::string(operation), Time().frameCount, arg.intValue, std::string(arg.stringValue)});
        if (onCall) onCall(operation);
        return true;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Fired& f : fired) names.push_back(f.operation);
        return names;
    }
};

AnimationEvent Event(float time, std::string operation) {
    return {time, std::move(operation), {}, {}};
}

// The name serves both the state and its clip, so it is copied, not moved. The clip takes tracks
// before events, the reverse of the parameters here, where events come first because more tests
// need them.
AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {},
                    std::vector<Track> tracks = {}) {
    return {name, Clip{name, length, loop, std::move(tracks), std::move(events)}};
}

class AnimatorTest : public ::testing::Test {
protected:
    // The order of these members matters: the object is created in the harness's scene and the
    // recorder is added to that object, so each needs the one above it.
    test::SceneHarness h;
    GameObject& obj = h.scene.CreateObject("animated");
    Recorder& recorder = obj.AddComponent<Recorder>();

    // Each call adds one more animator to the same object, so two calls give two animators that
    // share the recorder. Waking it here lets a test play states or set parameters before the
    // first frame. The controller's braces hold its name, states, transitions, triggers and flags,
    // in that order.
    Animator& Make(AnimatorController c) {
        Animator& a = obj.AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
        h.scene.AwakePending();
        return a;
    }
};

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerPlay) {
    // At 60 frames a second, 0 s is the first frame's advance, 0.5 s frame 30, the end (1 s) frame 60.
    Make({"c", {State("once", 1, false, {Event(0, "Start"), Event(0.5f, "Middle"), Event(1, "End")})}, {}, {}, {}});
    // 200 frames run well past the clip's end at frame 60, so a clip that wrongly started again
    // would show up as extra events.
    h.Frames(200);
    const std::vector<Fired> expected = {{"Start", 1, 0, ""}, {"Middle", 30, 0, ""}, {"End", 60, 0, ""}};
    EXPECT_EQ(recorder.fired, expected);
}

// The event's 0.7 s lies beyond the 0.5 s clip, so it is due at the end instead: 0.5 × 60 = frame
// 30, not frame 42.
TEST_F(AnimatorTest, AnEventSetPastTheEndFiresAtTheEnd) {
    Make({"c", {State("once", 0.5f, false, {Event(0.7f, "Late")})}, {}, {}, {}});
    h.Frames(100);
    EXPECT_EQ(recorder.fired, (std::vector<Fired>{{"Late", 30, 0, ""}}));
}

TEST_F(AnimatorTest, LoopingClipFiresEveryLoopInTimeOrder) {
    Make({"c", {State("loop", 1, true, {Event(0, "A"), Event(0.25f, "B"), Event(1, "C")})}, {}, {}, {}});
    // The third loop starts at 2 s and gets as far as 2.5 s, so it adds "A" at 2 s and "B" at 2.25
    // s but not the "C" due at 3 s: eight events in all.
    h.Frames(150);  // 2.5 s: two whole loops and the start of a third
    const std::vector<std::string> expected = {"A", "B", "C", "A", "B", "C", "A", "B"};
    EXPECT_EQ(recorder.Names(), expected);
    // The end of one loop and the start of the next are the same moment.
    EXPECT_EQ(recorder.fired[2].frame, 60u);
    EXPECT_EQ(recorder.fired[3].frame, 60u);
}

TEST_F(AnimatorTest, ALongFramePassesEveryEventInOrder) {
    Animator& a = Make({"c", {State("loop", 0.5f, true, {Event(0.1f, "A"), Event(0.4f, "B")})}, {}, {}, {}});
    // 2.05 s is four loops of 0.5 s and 0.05 s over. The rest falls short of the "A" at 0.1 s, so
    // no fifth pair begins, and the state's time wraps to 0.05.
    h.scene.Step(2.05f);  // four whole loops in one frame
    const std::vector<std::string> expected = {"A", "B", "A", "B", "A", "B", "A", "B"};
    EXPECT_EQ(recorder.Names(), expected);
    EXPECT_NEAR(a.StateTime(), 0.05f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFollowTheGameSpeed) {
    Make({"c", {State("once", 2, false, {Event(1, "Tick")})}, {}, {}, {}});
    h.scene.SetTimeScale(0.5f);
    // At half speed each frame adds 1/120 s of game time, so 119 frames stop just short of the
    // event at 1 s.
    h.Frames(119);
    EXPECT_TRUE(recorder.fired.empty());
    h.Frames(1);  // two seconds of real time make one of game time
    ASSERT_EQ(recorder.fired.size(), 1u);
    EXPECT_EQ(recorder.fired[0].frame, 120u);
}

TEST_F(AnimatorTest, PlayRestartsAStateAndItsEvents) {
    Animator& a = Make(
        {"c", {State("idle", 1, false), State("jump", 1, false, {Event(0, "Up"), Event(0.5f, "Down")})}, {}, {}, {}});
    h.Frames(10);
    // The state changes within the call, with no frame needed. The 40 frames after it pass "Down"
    // at 0.5 s but not the clip's end at 1 s, so the second call restarts a state that is still
    // playing.
    a.Play("jump");
    EXPECT_EQ(a.CurrentState(), "jump");
    h.Frames(40);
    a.Play("jump");
    h.Frames(40);
    const std::vector<std::string> expected = {"Up", "Down", "Up", "Down"};
    EXPECT_EQ(recorder.Names(), expected);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsThePass) {
    // Both events of "first" are due at 0.1 s. The callback plays "second" while the animator is
    // still handing them out, so "Late" must be dropped: its state is no longer the current one.
    Animator& a = Make({"c",
                        {State("first", 1, false, {Event(0.1f, "Switch"), Event(0.1f, "Late")}),
                         State("second", 1, false, {Event(0, "Second")})},
                        {},
                        {},
                        {}});
    recorder.onCall = [&](std::string_view op) {
        if (op == "Switch") a.Play("second");
    };
    h.Frames(30);
    const std::vector<std::string> expected = {"Switch", "Second"};
    EXPECT_EQ(recorder.Names(), expected);
}

TEST_F(AnimatorTest, TransitionsOnTriggersFlagsAndClipEnds) {
    // A transition lists its source, its target, its conditions and whether it must wait for the
    // clip's end. An empty source means any state. One with no conditions, such as "peck" to
    // "idle", is taken when the clip ends even though its last field is false.
    Animator& a = Make({"c",
                        {State("idle", 1, true), State("peck", 0.5f, false, {Event(0, "Peck")}),
                         State("carry", 1, true, {Event(0, "Carry")}), State("dead", 1, false, {Event(0, "Dead")})},
                        {{"idle", "peck", {{ConditionKind::Trigger, "Peck"}}, false},
                         {"peck", "idle", {}, false},
                         {"idle", "carry", {{ConditionKind::BoolTrue, "HasEgg"}}, false},
                         {"carry", "idle", {{ConditionKind::BoolFalse, "HasEgg"}}, false},
                         {"", "dead", {{ConditionKind::Trigger, "Dead"}}, false}},
                        {"Peck", "Dead"},
                        {"HasEgg"}});
    h.Frames(1);
    a.SetTrigger("Peck");
    h.Frames(1);
    EXPECT_EQ(a.CurrentState(), "peck");
    EXPECT_FALSE(a.IsTriggerSet("Peck"));  // consumed by the transition
    h.Frames(30);                          // the clip ends and returns without a condition
    EXPECT_EQ(a.CurrentState(), "idle");

    // Unlike a trigger, a flag is not used up by the transition it allows: "carry" lasts until the
    // flag is cleared.
    a.SetBool("HasEgg", true);
    EXPECT_TRUE(a.GetBool("HasEgg"));
    h.Frames(5);
    EXPECT_EQ(a.CurrentState(), "carry");
    a.SetBool("HasEgg", false);
    h.Frames(1);
    EXPECT_EQ(a.CurrentState(), "idle");

    a.SetTrigger("Dead");
    h.Frames(1);
    EXPECT_EQ(a.CurrentState(), "dead");
    a.SetTrigger("Dead");  // from any state, a trigger restarts even the current state
    // One frame is enough both to take the transition and to fire the event at time 0, which is
    // why the second "Dead" is already in the log.
    h.Frames(1);
    const std::vector<std::string> expected = {"Peck", "Carry", "Dead", "Dead"};
    EXPECT_EQ(recorder.Names(), expected);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
    // "bump" is in neither parameter list of this controller; its use in a transition's condition
    // is enough to make it a known trigger.
    Animator& a = Make({"c",
                        {State("rise", 1, false), State("wait", 1, true), State("bump", 1, false)},
                        {{"rise", "wait", {}, false}, {"wait", "bump", {{ConditionKind::Trigger, "bump"}}, false}},
                        {},
                        {}});
    a.SetTrigger("bump");
    h.Frames(30);  // "rise" has no transition on it
    EXPECT_EQ(a.CurrentState(), "rise");
    EXPECT_TRUE(a.IsTriggerSet("bump"));
    // This brings the total to 61 frames: "rise" ends at frame 60, and the extra frame leaves room
    // for the trigger, still set, to move "wait" on to "bump".
    h.Frames(31);
    EXPECT_EQ(a.CurrentState(), "bump");
    EXPECT_FALSE(a.IsTriggerSet("bump"));
}

TEST_F(AnimatorTest, TransitionAtClipEndWaitsForTheEndAndItsCondition) {
    Animator& a = Make({"c",
                        {State("fall", 1, false), State("down", 1, false)},
                        {{"fall", "down", {{ConditionKind::BoolTrue, "timber"}}, true}},
                        {},
                        {}});
    // The condition holds from the start, so only the transition's last field, which asks for the
    // clip's end, keeps "fall" going through frame 59 (about 0.98 s).
    a.SetBool("timber", true);
    h.Frames(59);
    EXPECT_EQ(a.CurrentState(), "fall");
    h.Frames(1);
    EXPECT_EQ(a.CurrentState(), "down");
}

TEST_F(AnimatorTest, FirstComponentThatHasTheOperationTakesTheEvent) {
    // The first recorder refuses, the second accepts and the third would accept too, so the third
    // staying empty shows that an event stops at its first taker.
    recorder.handles = false;
    Recorder& second = obj.AddComponent<Recorder>();
    Recorder& third = obj.AddComponent<Recorder>();
    AnimationEvent withArgs = Event(0, "Ripple");
    withArgs.arg = CallArg::Int(3);
    withArgs.text = "big";
    Make({"c", {State("s", 1, false, {withArgs})}, {}, {}, {}});
    h.Frames(1);
    ASSERT_EQ(second.fired.size(), 1u);
    EXPECT_EQ(second.fired[0].intArg, 3);
    EXPECT_EQ(second.fired[0].text, "big");
    EXPECT_TRUE(third.fired.empty());
}

TEST_F(AnimatorTest, TracksPoseNamedChildren) {
    GameObject& pivot = h.scene.CreateObject("pivot", &obj);
    GameObject& model = h.scene.CreateObject("model", &pivot);
    // Paths start at the animated object, and an empty path is that object itself. A path that
    // finds no node is passed over without harming the other tracks. An Active track reads x as on
    // or off and steps at its keys instead of blending.
    const std::vector<Track> tracks = {
        {"pivot/model", TrackProperty::Position, {{0, {0, 0, 0}}, {1, {10, 20, 0}}}},
        {"pivot", TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 360, 0}}}},
        {"", TrackProperty::Scale, {{0, {1, 1, 1}}, {1, {3, 3, 3}}}},
        {"pivot/model", TrackProperty::Active, {{0, {1, 0, 0}}, {0.75f, {0, 0, 0}}}},
        {"missing/node", TrackProperty::Position, {{0, {5, 5, 5}}}},
    };
    Make({"c", {State("s", 1, false, {}, tracks)}, {}, {}, {}});
    // Half of the 1 s clip gives half of each blend: position (5, 10, 0), a turn of 180 degrees
    // and a scale of 1 + 0.5 × 2 = 2.
    h.Frames(30);
    EXPECT_NEAR(model.LocalPosition().x, 5, 1e-3);
    EXPECT_NEAR(model.LocalPosition().y, 10, 1e-3);
    EXPECT_NEAR(pivot.LocalEulerAngles().y, 180, 1e-2);
    EXPECT_NEAR(obj.LocalScale().x, 2, 1e-3);
    EXPECT_TRUE(model.ActiveSelf());
    h.Frames(15);  // 0.75 s: the stepped switch goes off
    EXPECT_FALSE(model.ActiveSelf());
    h.Frames(30);  // held at the last key after the end
    // The model has been switched off since 0.75 s, yet its position still reached the last key: a
    // track goes on posing an inactive node.
    EXPECT_NEAR(model.LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(obj.LocalScale().z, 3, 1e-4);
}

TEST_F(AnimatorTest, ADestroyedTrackNodeIsDroppedAndANewOneFound) {
    GameObject* node = &h.scene.CreateObject("node", &obj);
    // Both keys hold the same position, so the pose expected at the end does not depend on how far
    // the loop has run.
    Make({"c",
          {State("s", 1, true, {}, {{"node", TrackProperty::Position, {{0, {1, 2, 3}}, {1, {1, 2, 3}}}}})},
          {},
          {},
          {}});
    h.Frames(2);
    node->Destroy();
    h.Frames(2);  // removed: the animator must not touch it again
    // The new object has the old one's name but is a different node, so the animator has to look
    // the path up again, not keep its first result.
    node = &h.scene.CreateObject("node", &obj);
    h.Frames(2);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(AnimatorTest, SwitchedOffAndOnStartsOverInTheEntryState) {
    Animator& a = Make({"c",
                        {State("idle", 1, true, {Event(0, "Idle")}), State("other", 1, true)},
                        {{"idle", "other", {{ConditionKind::Trigger, "Go"}}, false}},
                        {},
                        {"Flag"}});
    h.Frames(1);
    a.SetTrigger("Go");
    a.SetBool("Flag", true);
    h.Frames(1);
    EXPECT_EQ(a.CurrentState(), "other");
    obj.SetActive(false);
    h.Frames(5);
    obj.SetActive(true);
    // The restart happens as the object is switched on, before any frame runs, and clears the
    // flags as well. The entry state's event at time 0 then fires a second time.
    EXPECT_EQ(a.CurrentState(), "idle");
    EXPECT_FALSE(a.GetBool("Flag"));
    h.Frames(1);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Idle", "Idle"}));
}

TEST_F(AnimatorTest, EventsStopWhenAnEventSwitchesTheObjectOff) {
    Make({"c", {State("s", 1, false, {Event(0.1f, "Hide"), Event(0.1f, "After")})}, {}, {}, {}});
    // "After" is due at the same moment as "Hide", so it would still be handed out if the animator
    // did not check its object again after each event.
    recorder.onCall = [&](std::string_view op) {
        if (op == "Hide") obj.SetActive(false);
    };
    h.Frames(30);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Hide"}));
}

// A destroyed piece waits for the end of the frame to be removed; its animations (and those of its
// parts, even one that wakes after the mark) must not act before then, while others play on. The
// events are logged outside the objects, which are freed at the end of the frame.
class DoomedAnimatorTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    std::vector<std::string> log;
    std::shared_ptr<const AnimatorController> controller = std::make_shared<const AnimatorController>(
        AnimatorController{"c", {State("s", 1, false, {Event(0, "Begin"), Event(0.5f, "Late")})}, {}, {}, {}});

    // The recorder goes on before the animator, and its callback keeps a copy of the object's name
    // to label the log. Nothing is woken here; that is left to the scene once the caller has built
    // its objects.
    Animator& Animated(GameObject& o) {
        o.AddComponent<Recorder>().onCall = [this, name = o.name](std::string_view op) {
            log.push_back(name + " " + std::string(op));
        };
        return o.AddComponent<Animator>(controller);
    }
};

// Destroys its target in the per-frame step of the given frame, before the controllers advance,
// and notes what the target's animators then say; optionally wakes an object under the target.
struct Doom : Component {
    uint64_t frame = 0;
    // Must be set before the chosen frame comes, since it is used without a check; the object to
    // wake may stay null.
    GameObject* target = nullptr;
    GameObject* wake = nullptr;
    std::vector<Animator*> watched;
    std::vector<bool> enabledAfter;
    // The order matters: the target is marked first, so the other object wakes under a parent that
    // is already doomed, and the animators are asked last. Their pointers still hold, because the
    // objects are freed only at the end of the frame.
    void Update() override {
        if (Time().frameCount != frame) return;
        target->Destroy();
        if (wake != nullptr) wake->SetActive(true);
        for (const Animator* a : watched) enabledAfter.push_back(a->IsActiveAndEnabled());
    }
};

TEST_F(DoomedAnimatorTest, ADestroyedObjectsAnimatorsStopAtOnce) {
    GameObject& piece = h.scene.CreateObject("piece");
    Animator& own = Animated(piece);
    Animator& part = Animated(h.scene.CreateObject("part", &piece));
    Animator& other = Animated(h.scene.CreateObject("other"));
    h.scene.AwakePending();
    h.Frames(29);
    // The "Late" events are due in frame 30.
    Doom& doom = h.scene.CreateObject("doom").AddComponent<Doom>();
    doom.frame = 30;
    doom.target = &piece;
    doom.watched = {&own, &part, &other};
    h.Frames(1);
    // The answers follow the order of the watched list: the piece, its part, which is stopped by
    // its parent's mark alone, and the unrelated object, which plays on.
    EXPECT_EQ(doom.enabledAfter, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"piece Begin", "part Begin", "other Begin", "other Late"}));
    EXPECT_EQ(h.scene.Root().Find("piece"), nullptr);
}

TEST_F(DoomedAnimatorTest, AnAnimatorWokenUnderADestroyedObjectStaysStill) {
    GameObject& piece = h.scene.CreateObject("piece");
    GameObject& sleeper = h.scene.CreateObject("sleeper", &piece);
    // Switched off before it gets its components, so its animator first wakes in frame 2, under
    // the mark. If it played at all, "Begin" at time 0 would be logged.
    sleeper.SetActive(false);
    Animated(sleeper);
    h.Frames(1);
    Doom& doom = h.scene.CreateObject("doom").AddComponent<Doom>();
    doom.frame = 2;
    doom.target = &piece;
    doom.wake = &sleeper;
    h.Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, AnimatorsSharingAControllerKeepTheirOwnParametersAndNodes) {
    // Both states move the same node; each animator poses the node under its own object.
    const std::vector<Track> rise = {{"model", TrackProperty::Position, {{0, {0, 0, 0}}, {1, {0, 10, 0}}}}};
    const std::vector<Track> hop = {{"model", TrackProperty::Position, {{0, {0, 0, 0}}, {1, {20, 0, 0}}}},
                                    {"model", TrackProperty::Scale, {{0, {2, 2, 2}}, {1, {2, 2, 2}}}}};
    const auto shared = std::make_shared<const AnimatorController>(
        AnimatorController{"c",
                           {State("rise", 1, true, {}, rise), State("hop", 1, true, {}, hop)},
                           {{"", "hop", {{ConditionKind::Trigger, "Hop"}}, false},
                            {"rise", "hop", {{ConditionKind::BoolTrue, "Far"}}, false}},
                           {"Hop"},
                           {"Far"}});
    GameObject& first = h.scene.CreateObject("first");
    GameObject& second = h.scene.CreateObject("second");
    GameObject& firstModel = h.scene.CreateObject("model", &first);
    GameObject& secondModel = h.scene.CreateObject("model", &second);
    Animator& a = first.AddComponent<Animator>(shared);
    Animator& b = second.AddComponent<Animator>(shared);
    h.scene.AwakePending();
    // The two animators reach "hop" by different routes, one through the any-state trigger and the
    // other through the flag, so a parameter leaking through the shared controller would show.
    a.SetTrigger("Hop");
    b.SetBool("Far", true);
    EXPECT_FALSE(a.GetBool("Far"));
    EXPECT_FALSE(b.IsTriggerSet("Hop"));
    // Both transitions are taken at the start of the first frame, so "hop" gets all 30 frames: 0.5
    // × 20 = 10.
    h.Frames(30);
    EXPECT_EQ(a.CurrentState(), "hop");
    EXPECT_EQ(b.CurrentState(), "hop");
    EXPECT_NEAR(firstModel.LocalPosition().x, 10, 1e-3);
    EXPECT_NEAR(secondModel.LocalPosition().x, 10, 1e-3);
    EXPECT_NEAR(firstModel.LocalScale().y, 2, 1e-4);
    a.Play("rise");
    h.Frames(1);
    EXPECT_NEAR(firstModel.LocalPosition().x, 0, 1e-4);
    // The second animator is undisturbed by the first one's change of state and stands at its 31st
    // frame: 31/60 × 20, about 10.33.
    EXPECT_NEAR(secondModel.LocalPosition().x, 31.0f / 60.0f * 20, 1e-3);
}

TEST_F(AnimatorTest, AChangedCopyOfAPlayedControllerPlaysAsChanged) {
    const AnimatorController original{"c",
                                      {State("idle", 1, true), State("jump", 1, false, {Event(0, "Jump")})},
                                      {{"idle", "jump", {{ConditionKind::Trigger, "Go"}}, false}},
                                      {"Go"},
                                      {}};
    Animator& played = Make(original);
    AnimatorController changed = original;
    changed.states.push_back(State("spin", 1, false, {Event(0, "Spin")}));
    changed.transitions = {{"idle", "spin", {{ConditionKind::BoolTrue, "Dizzy"}}, false}};
    changed.flags = {"Dizzy"};
    // Both animators now sit on one object and share a recorder, so the states are checked, not
    // the log.
    Animator& copy = Make(changed);
    played.SetTrigger("Go");
    // The copy still lists "Go" as a trigger, so the name is known, but none of its transitions
    // uses it any more; only the flag can move it.
    copy.SetTrigger("Go");
    copy.SetBool("Dizzy", true);
    EXPECT_TRUE(played.Controller()->flags.empty());  // the copy's flag is not the played one's
    h.Frames(1);
    EXPECT_EQ(played.CurrentState(), "jump");
    EXPECT_EQ(copy.CurrentState(), "spin");
    // A controller set later is worked out afresh as well.
    played.SetController(std::make_shared<const AnimatorController>(changed));
    // Setting a controller leaves "jump" at once for the new controller's entry state, without
    // waiting for a frame.
    EXPECT_EQ(played.CurrentState(), "idle");
    played.SetBool("Dizzy", true);
    h.Frames(1);
    EXPECT_EQ(played.CurrentState(), "spin");
}

// A misspelt name, or a name of the wrong kind, reaches the animator: it changes nothing, and the
// scene counts it (builds with checks stop on it, naming the controller and the name).
TEST_F(AnimatorTest, AnUnknownNameIsCaught) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> ask;
        const char* message;
    };
    // Some names are misspelt, some exist but as the other kind, and some differ only in a capital
    // letter, so names must match exactly and by kind.
    const Case cases[] = {
        {"a trigger set", [](Animator& a) { a.SetTrigger("Pekc"); }, "has no trigger \"Pekc\""},
        {"a trigger reset", [](Animator& a) { a.ResetTrigger("Pekc"); }, "has no trigger \"Pekc\""},
        {"a trigger read", [](Animator& a) { (void)a.IsTriggerSet("HasEgg"); }, "has no trigger \"HasEgg\""},
        {"a flag set", [](Animator& a) { a.SetBool("Peck", true); }, "has no flag \"Peck\""},
        {"a flag read", [](Animator& a) { (void)a.GetBool("hasEgg"); }, "has no flag \"hasEgg\""},
        {"a state played", [](Animator& a) { a.Play("Idle"); }, "has no state \"Idle\""},
    };
    Animator& a = Make({"bird",
                        {State("idle", 1, true), State("peck", 0.5f, false)},
                        {{"idle", "peck", {{ConditionKind::Trigger, "Peck"}}, false}},
                        {"Peck"},
                        {"HasEgg"}});
    h.Frames(1);
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if constexpr (Animator::StopsOnUnknownName) {
            // The death check runs the call in a child process, so this process's animator and its
            // count stay untouched, and the expected count stays 0.
            EXPECT_DEATH(c.ask(a), std::string("animator \"bird\" ") + c.message);
        } else {
            c.ask(a);
            EXPECT_EQ(h.scene.UnknownAnimatorNames(), ++expected);
            // A frame runs before the checks so that a "Peck" wrongly set by the call would have
            // the chance to move "idle" to "peck".
            h.Frames(1);
            EXPECT_EQ(a.CurrentState(), "idle");
            EXPECT_FALSE(a.GetBool("HasEgg"));
            EXPECT_FALSE(a.IsTriggerSet("Peck"));
        }
    }
    // The names it has are not counted.
    a.SetTrigger("Peck");
    a.SetBool("HasEgg", true);
    a.Play("peck");
    EXPECT_EQ(h.scene.UnknownAnimatorNames(), expected);
}

// With no controller there are no names to check against, so setting, playing and reading are
// quietly accepted: the state reads as empty and a flag as false.
TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    Animator& a = obj.AddComponent<Animator>();
    h.scene.AwakePending();
    a.SetTrigger("x");
    a.Play("y");
    h.Frames(3);
    EXPECT_EQ(a.CurrentState(), "");
    EXPECT_FALSE(a.GetBool("x"));
}

}  // namespace
}  // namespace nb
