// Animation controllers: the state machine, the passes through clips with their events, and the
// pose of the tracks' nodes. Everything that needs strings or lists is worked out once per
// controller and shared by the animators that play it, so steady playing allocates nothing.
#include "platform/core/Animator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nb {

namespace {
// Clip times add up frame by frame in floating point; a moment reached to within this margin counts
// as reached, so that 30 frames of 1/60 s reach an event at 0.5 s.
constexpr float TimeMargin = 1e-5f;
// A bound on the state changes and loops of one advance, against clips of no length.
constexpr int MaxStepsPerAdvance = 256;

// The value of a track at time t, held at the first key before it and at the last key after it.
// Keys at 0 (value 0) and 2 (value 10) give 2.5 at t = 0.5; stepped gives 0 there, the value of
// the key last passed. Keys must be in ascending time for the search to work.
Vec3 Sample(const std::vector<Keyframe>& keys, float t, bool stepped) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last times, so a key later than
    // t exists and has a key before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (stepped) return a.value;  // the caller has added the margin
    const float span = b.time - a.time;
    return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}
}  // namespace

// The working form of a controller that all its animators share.
struct CompiledController {
    // The controller's shape when this was made: a form that no longer fits is made again.
    size_t stateCount = 0;
    size_t transitionCount = 0;
    size_t triggerCount = 0;
    size_t flagCount = 0;
    size_t trackCount = 0;
    std::vector<std::string_view> triggerNames;  // views into the controller's strings
    std::vector<std::string_view> flagNames;
    std::vector<Animator::CompiledTransition> transitions;
    std::vector<Animator::CompiledCondition> conditions;
    // States with 2, 0 and 3 tracks give 0, 2, 2, 5: a state owns the entries from its start up to
    // the next start, and the closing entry spares the last state a special case.
    std::vector<uint32_t> stateTrackStart;    // per state, its first entry in trackNode; then the end
    std::vector<uint32_t> trackNode;          // per state, per track: its path's index in nodePaths
    std::vector<std::string_view> nodePaths;  // the distinct paths the tracks name

    static size_t TrackCount(const AnimatorController& c) {
        size_t count = 0;
        for (const AnimatorState& s : c.states) count += s.clip.tracks.size();
        return count;
    }

    // Compares counts alone, so an edit that swaps one name for another goes unseen; a controller
    // must therefore stay unchanged once it is played.
    bool Fits(const AnimatorController& c) const {
        return stateCount == c.states.size() && transitionCount == c.transitions.size() &&
               triggerCount == c.triggers.size() && flagCount == c.flags.size() && trackCount == TrackCount(c);
    }

    static int StateIndex(const AnimatorController& c, std::string_view name) {
        for (size_t i = 0; i < c.states.size(); ++i) {
            if (c.states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Names are collected before transitions are compiled, so that the lookup of a condition's
    // parameter finds its index. Duplicates collapse into one entry, and a name used both as
    // trigger and as flag gets a separate place in each list.
    static std::shared_ptr<const CompiledController> Make(const AnimatorController& c) {
        auto cc = std::make_shared<CompiledController>();
        cc->stateCount = c.states.size();
        cc->transitionCount = c.transitions.size();
        cc->triggerCount = c.triggers.size();
        cc->flagCount = c.flags.size();
        cc->trackCount = TrackCount(c);

        auto addName = [](std::vector<std::string_view>& names, std::string_view name) {
            if (Animator::FindName(names, name) < 0) names.push_back(name);
        };
        for (const std::string& t : c.triggers) addName(cc->triggerNames, t);
        for (const std::string& f : c.flags) addName(cc->flagNames, f);
        // Parameters that only the conditions name are parameters all the same.
        for (const Transition& t : c.transitions) {
            for (const Condition& cond : t.conditions) {
                addName(cond.kind == ConditionKind::Trigger ? cc->triggerNames : cc->flagNames, cond.parameter);
            }
        }

        for (const Transition& t : c.transitions) {
            Animator::CompiledTransition ct;
            // An unknown source state yields -1 too, the mark for any state, so the check below
            // looks at the text of t.from to tell the two apart.
            ct.from = t.from.empty() ? -1 : StateIndex(c, t.from);
            ct.to = StateIndex(c, t.to);
            // A transition between states the controller does not have can never be taken.
            if (ct.to < 0 || (!t.from.empty() && ct.from < 0)) continue;
            // With no conditions a transition would hold at the first check and leave its state
            // immediately, so it is made to wait for the clip's end.
            ct.atEnd = t.atClipEnd || t.conditions.empty();
            // The conditions of all transitions share one list: after a first transition with two
            // of them, the next one's slice starts at 2. Dropped transitions add nothing to it.
            ct.firstCondition = static_cast<uint32_t>(cc->conditions.size());
            ct.conditionCount = static_cast<uint32_t>(t.conditions.size());
            for (const Condition& cond : t.conditions) {
                const bool isTrigger = cond.kind == ConditionKind::Trigger;
                ct.hasTrigger = ct.hasTrigger || isTrigger;
                cc->conditions.push_back(
                    {cond.kind, Animator::FindName(isTrigger ? cc->triggerNames : cc->flagNames, cond.parameter)});
            }
            cc->transitions.push_back(ct);
        }

        // Tracks of many states often move the same node: each path is looked up once per bind.
        for (const AnimatorState& s : c.states) {
            cc->stateTrackStart.push_back(static_cast<uint32_t>(cc->trackNode.size()));
            for (const Track& track : s.clip.tracks) {
                int node = Animator::FindName(cc->nodePaths, track.path);
                if (node < 0) {
                    node = static_cast<int>(cc->nodePaths.size());
                    cc->nodePaths.push_back(track.path);
                }
                cc->trackNode.push_back(static_cast<uint32_t>(node));
            }
        }
        cc->stateTrackStart.push_back(static_cast<uint32_t>(cc->trackNode.size()));
        return cc;
    }
};

// Compiling here already gives the parameters their slots, so triggers and flags can be set before
// Awake.
Animator::Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {
    Compile();
}

// Drops all parameter values with the old controller. Before Awake the state is left at -1 for
// Awake to start; afterwards the entry state begins right here, and the raised epoch stops an
// advance that is in the middle of firing events.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    Compile();
    bound = false;
    state = -1;
    if (awake) {
        Rebind();
        Enter(0);
    }
}

// The cache is written without a lock, so animators sharing a controller have to be compiled on
// one thread. An animator that took an earlier form keeps it alive through its own pointer.
void Animator::Compile() {
    compiled = nullptr;
    if (controller) {
        const CompiledControllerCache& cache = controller->compiled;
        if (!cache.compiled || !cache.compiled->Fits(*controller)) {
            cache.compiled = CompiledController::Make(*controller);
        }
        compiled = cache.compiled;
    }
    parameterSet.assign(compiled ? compiled->triggerNames.size() + compiled->flagNames.size() : 0, 0);
    nodes.assign(compiled ? compiled->nodePaths.size() : 0, nullptr);
}

void Animator::Awake() {
    awake = true;
    if (!registered) {
        registered = true;
        GetScene().RegisterAnimator(*this);
    }
    Rebind();
    // A state chosen by Play before Awake is kept.
    if (state < 0) Enter(0);
}

void Animator::OnEnable() {
    // Switched on again: the controller starts over, as a fresh copy would.
    if (enabledBefore && controller) {
        ClearParameters();
        Enter(0);
    }
    enabledBefore = true;
}

// The node pointers are raw, so the hierarchy version is stored with them and Advance binds again
// when it has moved on.
void Animator::Rebind() {
    if (!controller) return;
    const GameObject& obj = Object();
    for (size_t p = 0; p < nodes.size(); ++p) nodes[p] = obj.Find(compiled->nodePaths[p]);
    boundVersion = GetScene().HierarchyVersion();
    bound = true;
}

void Animator::ClearParameters() {
    std::fill(parameterSet.begin(), parameterSet.end(), uint8_t{0});
}

int Animator::FindName(const std::vector<std::string_view>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::FindState(std::string_view name) const {
    if (!controller) return -1;
    const auto& states = controller->states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::TriggerIndex(std::string_view trigger) const {
    return compiled ? FindName(compiled->triggerNames, trigger) : -1;
}

// Flags sit behind the triggers: with two triggers, the second flag has index 1 in its own list
// and slot 3 in parameterSet.
int Animator::FlagIndex(std::string_view flag) const {
    if (!compiled) return -1;
    const int i = FindName(compiled->flagNames, flag);
    return i < 0 ? -1 : static_cast<int>(compiled->triggerNames.size()) + i;
}

void Animator::UnknownName(std::string_view kind, std::string_view name) const {
    if (!controller) return;
    ++GetScene().unknownAnimatorNames;
    if constexpr (StopsOnUnknownName) {
        std::fprintf(stderr, "animator \"%.*s\" has no %.*s \"%.*s\"\n", static_cast<int>(controller->name.size()),
                     controller->name.data(), static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
}

void Animator::SetTrigger(std::string_view trigger) {
    const int i = TriggerIndex(trigger);
    if (i >= 0) {
        parameterSet[static_cast<size_t>(i)] = 1;
    } else {
        UnknownName("trigger", trigger);
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    const int i = TriggerIndex(trigger);
    if (i >= 0) {
        parameterSet[static_cast<size_t>(i)] = 0;
    } else {
        UnknownName("trigger", trigger);
    }
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    const int i = TriggerIndex(trigger);
    if (i < 0) UnknownName("trigger", trigger);
    return i >= 0 && parameterSet[static_cast<size_t>(i)] != 0;
}

void Animator::SetBool(std::string_view flag, bool value) {
    const int i = FlagIndex(flag);
    if (i >= 0) {
        parameterSet[static_cast<size_t>(i)] = value ? 1 : 0;
    } else {
        UnknownName("flag", flag);
    }
}

bool Animator::GetBool(std::string_view flag) const {
    const int i = FlagIndex(flag);
    if (i < 0) UnknownName("flag", flag);
    return i >= 0 && parameterSet[static_cast<size_t>(i)] != 0;
}

// Bypasses the transitions and leaves the parameters as they are, so a trigger still set can move
// the animator on in the next advance. The nodes keep their old pose until then.
void Animator::Play(std::string_view stateName) {
    const int i = FindState(stateName);
    if (i >= 0) {
        Enter(i);
    } else {
        UnknownName("state", stateName);
    }
}

std::string_view Animator::CurrentState() const {
    if (!controller || state < 0) return {};
    return controller->states[static_cast<size_t>(state)].name;
}

// The epoch rises even when the same state is entered again or the index is out of range, so a
// caller can notice a change that the state number would hide. An empty controller ends up at -1,
// where Advance does nothing.
void Animator::Enter(int stateIndex) {
    ++epoch;
    if (!controller || stateIndex < 0 || static_cast<size_t>(stateIndex) >= controller->states.size()) {
        state = -1;
        return;
    }
    state = stateIndex;
    stateTime = 0;
    nextEvent = 0;
}

// A condition's parameter counts within its own list, so flags need the number of triggers added
// here. Nothing is consumed, so a candidate that fails costs no trigger.
bool Animator::ConditionsHold(const CompiledTransition& t) const {
    const size_t flagsStart = compiled->triggerNames.size();
    for (uint32_t i = 0; i < t.conditionCount; ++i) {
        const CompiledCondition& c = compiled->conditions[t.firstCondition + i];
        if (c.parameter < 0) return false;
        const auto p = static_cast<size_t>(c.parameter);
        switch (c.kind) {
            case ConditionKind::Trigger:
                if (parameterSet[p] == 0) return false;
                break;
            case ConditionKind::BoolTrue:
                if (parameterSet[flagsStart + p] == 0) return false;
                break;
            case ConditionKind::BoolFalse:
                if (parameterSet[flagsStart + p] != 0) return false;
                break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const CompiledTransition& t) {
    for (uint32_t i = 0; i < t.conditionCount; ++i) {
        const CompiledCondition& c = compiled->conditions[t.firstCondition + i];
        if (c.kind == ConditionKind::Trigger && c.parameter >= 0) parameterSet[static_cast<size_t>(c.parameter)] = 0;
    }
}

// Order decides, as the first match wins. At the clip's end the waiting transitions join the
// candidates without excluding the rest.
const Animator::CompiledTransition* Animator::FindTransition(bool atClipEnd) const {
    // Two rounds: from any state, then from the current one.
    for (int round = 0; round < 2; ++round) {
        for (const CompiledTransition& t : compiled->transitions) {
            if (round == 0 ? t.from != -1 : t.from != state) continue;
            if (t.atEnd && !atClipEnd) continue;
            if (round == 0 && t.to == state && !t.hasTrigger) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

bool Animator::FireEvents(const Clip& clip, float until, uint32_t epochSeen) {
    const GameObject& obj = Object();
    while (nextEvent < clip.events.size() && clip.events[nextEvent].time <= until + TimeMargin) {
        const AnimationEvent& e = clip.events[nextEvent];
        // Moved on before the call: an operation may enter a state and reset nextEvent to 0, which
        // a later increment would spoil.
        ++nextEvent;
        CallArg arg = e.arg;
        if (!e.text.empty()) {
            arg.present = true;
            arg.stringValue = e.text;
        }
        // By index: an operation may add components to the object.
        for (int i = 0; i < obj.ComponentCount(); ++i) {
            // The first component that accepts the operation ends the search, so one further down
            // with the same operation is not reached; if none accepts, the event passes silently.
            if (obj.ComponentAt(i).Call(e.operation, arg)) break;
        }
        if (epoch != epochSeen || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!controller || state < 0) return;
    // Keeps the clips alive should an event replace the controller.
    const std::shared_ptr<const AnimatorController> keep = controller;
    if (!bound || boundVersion != GetScene().HierarchyVersion()) Rebind();

    // A negative time or speed counts as standing still; clips do not run backwards.
    float remaining = std::max(deltaTime * speed, 0.0f);
    // Checked before time moves, so the new state receives the whole frame. A condition that an
    // event fulfils later in this advance waits for the end of the clip or the next advance.
    if (const CompiledTransition* t = FindTransition(false)) {
        ConsumeTriggers(*t);
        Enter(t->to);
    }

    for (int step = 0; step < MaxStepsPerAdvance; ++step) {
        const Clip& clip = keep->states[static_cast<size_t>(state)].clip;
        const float length = std::max(clip.length, 0.0f);
        // With length 1, stateTime 0.9 and 0.3 remaining, target is 1.2: the pass ends and 0.2
        // carries over into the next state or loop.
        const float target = stateTime + remaining;
        const uint32_t epochSeen = epoch;
        if (target + TimeMargin < length) {
            // False means an event changed the state or switched the animator off: the rest of the
            // frame's time is dropped and no pose is written.
            if (!FireEvents(clip, target, epochSeen)) return;
            stateTime = target;
            break;
        }
        // This pass reaches the end of the clip: every event left fires, even one set past the end.
        if (!FireEvents(clip, std::numeric_limits<float>::infinity(), epochSeen)) return;
        remaining = std::max(target - length, 0.0f);
        stateTime = length;
        // A finished clip that does not loop comes here again in later advances, its events spent,
        // so a condition met afterwards can still take it out of the state.
        if (const CompiledTransition* t = FindTransition(true)) {
            ConsumeTriggers(*t);
            Enter(t->to);
            continue;
        }
        // Without a loop the state rests at the clip's last moment. A looping clip of no length
        // rests too, as its turns would use up no time.
        if (!clip.loop || length <= TimeMargin) break;
        // The next loop: its events fire again, from time 0.
        stateTime = 0;
        nextEvent = 0;
        // Landing exactly on the boundary: the events at time 0 fire in this frame, matching the
        // pose at time 0 that is applied next.
        if (remaining <= 0) {
            if (!FireEvents(clip, 0, epochSeen)) return;
            break;
        }
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    const auto s = static_cast<size_t>(state);
    const std::vector<Track>& tracks = controller->states[s].clip.tracks;
    const uint32_t first = compiled->stateTrackStart[s];
    const size_t count = std::min<size_t>(tracks.size(), compiled->stateTrackStart[s + 1] - first);
    for (size_t k = 0; k < count; ++k) {
        GameObject* target = nodes[compiled->trackNode[first + k]];
        const Track& track = tracks[k];
        if (target == nullptr || track.keys.empty()) continue;
        switch (track.property) {
            case TrackProperty::Position:
                target->SetLocalPosition(Sample(track.keys, stateTime, false));
                break;
            case TrackProperty::Rotation:
                target->SetLocalEulerAngles(Sample(track.keys, stateTime, false));
                break;
            case TrackProperty::Scale:
                target->SetLocalScale(Sample(track.keys, stateTime, false));
                break;
            case TrackProperty::Active:
                // The margin makes a switch at 0.5 show in the frame that reaches 0.499995, the
                // same frame in which an event at 0.5 fires.
                target->SetActive(Sample(track.keys, stateTime + TimeMargin, true).x != 0);
                break;
        }
    }
}

}  // namespace nb
