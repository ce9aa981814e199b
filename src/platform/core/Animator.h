// Animation controllers: parameters (triggers and boolean flags), states with clips, transitions on
// those parameters or at the end of a clip, keyframed tracks on named child nodes, and animation
// events that call named operations of the components on the controller's object. Controllers
// advance on game time, once per frame after the sequences; their events fire in time order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

enum class TrackProperty : uint8_t { Position, Rotation, Scale, Active };

struct Keyframe {
    float time = 0;
    Vec3 value;  // Active: x != 0 means shown
};

// One property of one node, found by a '/'-separated path of child names from the controller's
// object ("" is the object itself).
struct Track {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // ascending times; values between keys are interpolated linearly
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    CallArg arg;
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // ascending times
};

enum class ConditionKind : uint8_t { Trigger, BoolTrue, BoolFalse };

struct Condition {
    ConditionKind kind = ConditionKind::Trigger;
    std::string parameter;
};

struct Transition {
    std::string from;  // "" means from any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold; none: taken when the clip ends
    bool atClipEnd = false;             // wait for the end of the clip as well
};

struct AnimatorState {
    std::string name;
    Clip clip;
};

// The shared description of a controller; many controllers may use one.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;  // the first is the entry state
    std::vector<Transition> transitions;
    std::vector<std::string> triggers;
    std::vector<std::string> flags;
};

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetBool(std::string_view flag, bool value);
    bool GetBool(std::string_view flag) const;
    // Switches to the named state at once, from its start.
    void Play(std::string_view state);

    std::string_view CurrentState() const;
    float StateTime() const { return stateTime; }
    // The speed multiplier on game time (1 is normal).
    float speed = 1;

    // Called by the scene once per frame with the scaled frame time.
    void Advance(float deltaTime);

    void Awake() override;

private:
    struct Binding;
    void Enter(int stateIndex);
    void ApplyPose();
    bool ConditionsHold(const Transition& t) const;
    void ConsumeTriggers(const Transition& t);
    int FindState(std::string_view name) const;
    int FindParameter(const std::vector<std::string>& names, std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<bool> triggerSet;
    std::vector<bool> flagSet;
    int state = -1;
    float stateTime = 0;
    bool entered = false;  // the state was just entered: events at time 0 fire on the next advance
    std::vector<std::vector<GameObject*>> trackTargets;  // per state, per track
};

}  // namespace nb
