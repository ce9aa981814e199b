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
    // A text argument owned by the event; when set it is passed as the argument's stringValue.
    std::string text;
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

struct CompiledController;

// Where a controller keeps the working form its animators share (names resolved to indices, the
// distinct node paths of its tracks), made by the first animator that plays it. A copy of a
// controller starts without one, so that a copy may be changed before it is played.
class CompiledControllerCache {
public:
    CompiledControllerCache() = default;
    CompiledControllerCache(const CompiledControllerCache&) {}
    CompiledControllerCache& operator=(const CompiledControllerCache&) { return *this; }
    ~CompiledControllerCache() = default;

private:
    friend class Animator;
    mutable std::shared_ptr<const CompiledController> compiled;
};

// The shared description of a controller; many animators may use one. A controller is not changed
// once an animator plays it (the animators share what they worked out from it); make a new one.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;  // the first is the entry state
    std::vector<Transition> transitions;
    std::vector<std::string> triggers;
    std::vector<std::string> flags;
    CompiledControllerCache compiled{};
};

// Plays one controller on its object. Transitions are checked in each advance: those from any state
// first, then those of the current state, each list in its order; the first that holds is taken. A
// transition from any state back to the current state is taken only on a trigger (so that a flag
// does not restart the state every frame). A trigger stays set until a transition consumes it.
// Events fire once per pass through a clip, in time order; for a looping clip every loop.
// When its object is switched off and on again, the controller starts over in its entry state with
// every parameter cleared.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    void SetBool(std::string_view flag, bool value);
    bool GetBool(std::string_view flag) const;
    // Switches to the named state at once, from its start.
    void Play(std::string_view state);
    // A name the controller does not have is the caller's fault: it changes nothing, the scene counts
    // it, and builds with checks (debug, sanitizers) stop there and then with the name.
#if !defined(NDEBUG) || defined(NB_SANITIZE)
    static constexpr bool StopsOnUnknownName = true;
#else
    static constexpr bool StopsOnUnknownName = false;
#endif

    std::string_view CurrentState() const;
    float StateTime() const {
        return stateTime;
    }
    // The speed multiplier on game time (1 is normal).
    float speed = 1;

    // Finds the tracks' nodes again (after children were added under the object).
    void Rebind();

    // Called by the scene once per frame with the scaled frame time.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;

private:
    friend struct CompiledController;

    struct CompiledCondition {
        ConditionKind kind = ConditionKind::Trigger;
        int parameter = -1;
    };
    struct CompiledTransition {
        int from = -1;  // -1: any state
        int to = -1;
        bool atEnd = false;
        bool hasTrigger = false;
        uint32_t firstCondition = 0;
        uint32_t conditionCount = 0;
    };

    // Takes the controller's shared working form (making it when it has none yet) and sizes this
    // animator's parameters and nodes to it.
    void Compile();
    void Enter(int stateIndex);
    void ClearParameters();
    // The transition to take now (at the end of the clip or not), or null.
    const CompiledTransition* FindTransition(bool atClipEnd) const;
    bool ConditionsHold(const CompiledTransition& t) const;
    void ConsumeTriggers(const CompiledTransition& t);
    // Fires the events of the current pass up to `until`; false when an event changed the state or
    // switched the animator off.
    bool FireEvents(const Clip& clip, float until, uint32_t epochSeen);
    void ApplyPose();
    int FindState(std::string_view name) const;
    // A parameter's place in parameterSet, or -1 when the controller has no such parameter.
    int TriggerIndex(std::string_view trigger) const;
    int FlagIndex(std::string_view flag) const;
    static int FindName(const std::vector<std::string_view>& names, std::string_view name);
    // Reports a name of the given kind that the controller lacks (an animator without a controller
    // has nothing to play and reports nothing).
    void UnknownName(std::string_view kind, std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller;
    // The controller's working form, shared with the other animators that play it; null without a
    // controller.
    std::shared_ptr<const CompiledController> compiled;
    std::vector<uint8_t> parameterSet;  // the triggers, then the flags, in the compiled order
    std::vector<GameObject*> nodes;     // per distinct track path; null when the node is missing
    uint64_t boundVersion = 0;          // the scene's hierarchy version when the tracks were bound
    int state = -1;
    float stateTime = 0;
    size_t nextEvent = 0;  // the first event of the current pass that has not fired
    uint32_t epoch = 0;    // changes whenever a state is entered
    bool awake = false;
    bool registered = false;
    bool bound = false;
    bool enabledBefore = false;
};

}  // namespace nb
