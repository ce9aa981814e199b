// The idle scene's components and its hooks for the runner.
#include "app/IdleScene.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/SceneHooks.h"
#include "platform/core/Animator.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Scene.h"

namespace nb {
namespace {

// Builds a small scene whose components all report into one IdleCounts, and wraps it in hooks for
// the runner. The conductor and the birds run endless sequences that wait in game time, while the
// tree is driven from outside by its Animator's event. IdleHooks owns the counts: its builder
// resets them and passes them to the components by reference, and its state writer reads them
// back. BuildIdleScene must finish with AwakePending, since the runner expects the creation step
// to be done when the builder returns.
constexpr int BirdCount = 3;
constexpr float TickSeconds = 1.0f;
constexpr float HopSeconds = 0.5f;
constexpr float HopHeight = 2.0f;
constexpr float SwaySeconds = 2.0f;

// The music source below is given the address of its clip, so the clips live at namespace scope
// and last as long as the program.
const AudioClip IdleTheme{"idleTheme"};
const AudioClip Tick{"tick"};
const AudioClip Chirp{"chirp"};

// Music, the metronome and the answers to the player's presses.
class IdleConductor : public Component {
public:
    explicit IdleConductor(IdleCounts& c) : counts(c) {}

    // Both sources are made here rather than in Start, so the pointers are set before Start plays
    // the music and before the metronome or Update uses `effects`.
    void Awake() override {
        music = &Object().AddComponent<AudioSource>();
        music->role = "music";
        music->clip = &IdleTheme;
        music->loop = true;
        music->volume = 0.5f;
        effects = &Object().AddComponent<AudioSource>();
    }

    void Start() override {
        music->Play();
        RunSequence(Metronome());
    }

    // The three tests are independent, so A, B and Start pressed in one frame all take effect in
    // that frame.
    void Update() override {
        Platform& platform = GetPlatform();
        if (platform.input.GetButtonDown(Action::A)) {
            effects->PlayOneShot(Chirp, 1.0f);
            platform.haptics.Pulse(HapticKind::Medium);
            ++counts.chirps;
        }
        if (platform.input.GetButtonDown(Action::B)) platform.haptics.Pulse(HapticKind::Heavy);
        if (platform.input.GetButtonDown(Action::Start)) platform.app.Quit();
    }

private:
    Sequence Metronome() {
        while (true) {
            // The wait comes before the tick, so the first tick falls one game second after Start;
            // about 2.5 seconds in, `ticks` is 2.
            co_await Wait(TickSeconds);
            effects->PlayOneShot(Tick, 0.25f);
            ++counts.ticks;
        }
    }

    IdleCounts& counts;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

// A bird that hops on the spot, half a game second up, half down.
class IdleBobber : public Component {
public:
    explicit IdleBobber(IdleCounts& c) : counts(c) {}

    void Start() override { RunSequence(Bob()); }

private:
    Sequence Bob() {
        GameObject& bird = Object();
        // Read once, before the first hop. Both moves below are set from this fixed point, so no
        // rounding error builds up however long the bird hops.
        const Vec3 home = bird.LocalPosition();
        while (true) {
            co_await Wait(HopSeconds);
            bird.SetLocalPosition(home + Vec3{0, HopHeight, 0});
            co_await Wait(HopSeconds);
            bird.SetLocalPosition(home);
            // A hop counts when the bird is back down: at 0.7 seconds it is in the air and `hops`
            // is still 0, and just after 1 second it is 1.
            ++counts.hops;
        }
    }

    IdleCounts& counts;
};

// The tree's animation calls Rustle once per sway.
class IdleTree : public Component {
public:
    explicit IdleTree(IdleCounts& c) : counts(c) {}

    bool Call(std::string_view operation, const CallArg&) override {
        // False marks an operation this component does not handle; the name must match the one in
        // SwayController's event exactly.
        if (operation != "Rustle") return false;
        ++counts.rustles;
        return true;
    }

private:
    IdleCounts& counts;
};

std::shared_ptr<const AnimatorController> SwayController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "TreeSway";
    AnimatorState sway;
    sway.name = "Sway";
    sway.clip.name = "Sway";
    sway.clip.length = SwaySeconds;
    sway.clip.loop = true;
    // The first and last keys hold the same angle, so the loop restarts without a jump: -5 at 0 s,
    // 5 at 1 s, -5 again at 2 s. "Crown" is the name of the child that BuildIdleScene puts under
    // the tree.
    sway.clip.tracks.push_back(
        {"Crown", TrackProperty::Rotation, {{0, {0, 0, -5}}, {SwaySeconds / 2, {0, 0, 5}}, {SwaySeconds, {0, 0, -5}}}});
    AnimationEvent rustle;
    // Halfway through the 2 second clip, so the rustles fall at about 1, 3 and 5 seconds, once in
    // each loop.
    rustle.time = SwaySeconds / 2;
    rustle.operation = "Rustle";
    sway.clip.events.push_back(rustle);
    controller->states.push_back(std::move(sway));
    return controller;
}

}  // namespace

void BuildIdleScene(Scene& scene, IdleCounts& counts) {
    GameObject& idle = scene.CreateObject("Idle");
    idle.AddComponent<IdleConductor>(counts);
    for (int i = 0; i < BirdCount; ++i) {
        GameObject& bird = scene.CreateObject("Bird" + std::to_string(i), &idle);
        // Spaces the birds 16 units apart, at x = 0, 16 and 32.
        bird.SetLocalPosition({16.0f * static_cast<float>(i), 0, 0});
        bird.AddComponent<IdleBobber>(counts);
    }
    GameObject& tree = scene.CreateObject("Tree", &idle);
    scene.CreateObject("Crown", &tree);
    tree.AddComponent<IdleTree>(counts);
    tree.AddComponent<Animator>(SwayController());
    scene.AwakePending();
}

SceneHooks IdleHooks() {
    // Shared by both lambdas below, so the counts live as long as any copy of the hooks that still
    // holds one of them. The components only borrow them, so the hooks must outlive the scene.
    const auto counts = std::make_shared<IdleCounts>();
    SceneHooks hooks;
    hooks.sceneName = "idle";
    // Clears the counts before building, so hooks used for a second run start again from zero.
    hooks.buildScene = [counts](RunContext& run) {
        *counts = {};
        BuildIdleScene(run.scene, *counts);
        return Success();
    };
    hooks.stateWriters.push_back([counts](RunContext& run, nlohmann::json& state) {
        state["idle"] = {{"ticks", counts->ticks},
                         {"hops", counts->hops},
                         {"rustles", counts->rustles},
                         {"chirps", counts->chirps},
                         {"objects", run.scene.ObjectCount()}};
    });
    return hooks;
}

}  // namespace nb
