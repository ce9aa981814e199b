// The base of every behaviour on a scene object: the creation, activation, first-frame and per-frame
// steps, the enabled flag, named operations that animation events and delayed calls reach, and the
// timed sequences the component runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Sequence.h"

namespace nb {

class GameObject;
class Scene;
struct GameTime;
struct Platform;

// The argument an animation event or a scripted call passes to a named operation.
struct CallArg {
    bool present = false;
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;

    static CallArg None() { return {}; }
    static CallArg Int(int v) { return {true, v, static_cast<float>(v), {}}; }
    static CallArg Float(float v) { return {true, static_cast<int>(v), v, {}}; }
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Engine steps, in the order the engine calls them.
    virtual void Awake() {}      // created, references taken (once, when first active)
    virtual void OnEnable() {}   // becomes active (each time)
    virtual void Start() {}      // before its first frame (once)
    virtual void Update() {}     // once per frame while active and enabled
    virtual void OnDisable() {}  // becomes inactive (each time), also before destruction
    virtual void OnDestroy() {}

    // Named operations, for animation events, delayed calls and scripted calls. Returns false when the
    // component has no operation of that name.
    virtual bool Call(std::string_view operation, const CallArg& arg);

    GameObject& Object() const { return *owner; }
    Scene& GetScene() const;
    const GameTime& Time() const;
    Platform& GetPlatform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled.
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence owned by this component; its first step runs inside this call. A
    // component whose object is inactive starts nothing and gets an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    // The same when nobody needs to stop it later.
    void RunSequence(Sequence sequence);
    void StopAllSequences();

    // Calls the named operation of this component after `delay` seconds of game time. The name must
    // be one of Call's; a scheduled call is never cancelled unless asked.
    void Invoke(std::string_view operation, float delay);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;

    GameObject* owner = nullptr;
    // Kept by the scheduler, so that a component that owns no sequence and has no call waiting is
    // forgotten without a look through every slot and every wait.
    uint32_t runningSequences = 0;  // sequences this component started that have not ended
    uint32_t waitingCalls = 0;      // delayed calls to this component still to fire
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool enabledState = false;  // OnEnable has run without a matching OnDisable
    bool destroyed = false;
    bool updates = false;  // the class has a per-frame step of its own
};

}  // namespace nb
