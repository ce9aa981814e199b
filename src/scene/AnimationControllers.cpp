// The animation controllers of the board's pieces, the bird and the effects: their states, the
// parameters that move between them, the poses of their child nodes and the events that call the
// game's operations. Tracks only ever touch child nodes the rules leave alone, so that a pose never
// fights a position or a scale that a rule sets.
#include <initializer_list>
#include <string>
#include <utility>

#include "scene/SceneData.h"

namespace nb::scene {
namespace {

Track Keys(std::string path, TrackProperty property, std::initializer_list<Keyframe> keys) {
    return Track{std::move(path), property, std::vector<Keyframe>(keys)};
}

// A property held at one value for the whole clip.
Track Hold(std::string path, TrackProperty property, Vec3 value) {
    return Keys(std::move(path), property, {{0, value}});
}

Track Shown(std::string path, bool shown) {
    return Hold(std::move(path), TrackProperty::Active, {shown ? 1.0f : 0.0f, 0, 0});
}

AnimationEvent At(float time, std::string operation) {
    return AnimationEvent{time, std::move(operation), {}, {}};
}

AnimatorState State(std::string_view name, float length, bool loop, std::vector<Track> tracks,
                    std::vector<AnimationEvent> events = {}) {
    return AnimatorState{std::string(name),
                         Clip{std::string(name), length, loop, std::move(tracks), std::move(events)}};
}

Condition OnTrigger(std::string_view name) {
    return {ConditionKind::Trigger, std::string(name)};
}
Condition IsOn(std::string_view name) {
    return {ConditionKind::BoolTrue, std::string(name)};
}
Condition IsOff(std::string_view name) {
    return {ConditionKind::BoolFalse, std::string(name)};
}

Transition When(std::string_view from, std::string_view to, std::vector<Condition> conditions) {
    return Transition{std::string(from), std::string(to), std::move(conditions), false};
}
Transition AtEnd(std::string_view from, std::string_view to) {
    return Transition{std::string(from), std::string(to), {}, true};
}

std::shared_ptr<const AnimatorController> Finish(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

constexpr Vec3 Centre{CellCentre, 0, CellCentre};
constexpr Vec3 One{1, 1, 1};

// The pad sinks under the bird, stays under a moment and floats up again.
std::shared_ptr<const AnimatorController> PadController() {
    AnimatorController c;
    c.name = "Pad";
    c.triggers = {std::string(pad::Dip)};
    c.states.push_back(State("Idle", 1, true, {}));
    c.states.push_back(
        State(pad::Dip, pad::DipLength, false,
              {Keys("model", TrackProperty::Position,
                    {{0, {}}, {pad::TagWaterAt, {0, -4, 0}}, {pad::TagPadAt - 0.2f, {0, -4, 0}}, {pad::TagPadAt, {}}})},
              {At(pad::DipSoundAt, "DipSound"), At(pad::TagWaterAt, "TagWater"), At(pad::PadRippleAt, "PadRipple"),
               At(pad::TagPadAt, "TagPad")}));
    c.transitions = {When("Idle", pad::Dip, {OnTrigger(pad::Dip)}), AtEnd(pad::Dip, "Idle")};
    return Finish(std::move(c));
}

// A standing log: "bump" shakes it, the flag "timber" fells it along the pivot's +z, and clearing the
// flag stands it up again.
std::shared_ptr<const AnimatorController> LogController() {
    const std::string tilt = "base/basePivot/tilt";
    AnimatorController c;
    c.name = "Log";
    c.triggers = {std::string(logFall::Bump)};
    c.flags = {std::string(logFall::Timber)};
    c.states.push_back(State("Standing", 1, true, {Hold(tilt, TrackProperty::Rotation, {})}));
    c.states.push_back(State("Bump", logFall::BumpLength, false,
                             {Keys(tilt, TrackProperty::Rotation,
                                   {{0, {}}, {0.1f, {8, 0, 0}}, {0.2f, {-4, 0, 0}}, {logFall::BumpLength, {}}})}));
    c.states.push_back(State(
        "Timber", logFall::FallLength, false,
        {Keys(
            tilt, TrackProperty::Rotation,
            {{0, {}}, {logFall::LogSplatsEggsAt, {90, 0, 0}}, {0.43f, {84, 0, 0}}, {logFall::FallLength, {90, 0, 0}}})},
        {At(logFall::LogSplatsEggsAt, "LogSplatsEggs"), At(logFall::AllowPlayerToMoveAt, "AllowPlayerToMove")}));
    c.transitions = {When("Standing", "Timber", {IsOn(logFall::Timber)}),
                     When("Bump", "Timber", {IsOn(logFall::Timber)}),
                     When("Standing", "Bump", {OnTrigger(logFall::Bump)}), AtEnd("Bump", "Standing"),
                     When("Timber", "Standing", {IsOff(logFall::Timber)})};
    return Finish(std::move(c));
}

// The boulder goes under and stays there until the flag is cleared.
std::shared_ptr<const AnimatorController> BoulderController() {
    AnimatorController c;
    c.name = "Boulder";
    c.flags = {std::string(boulder::Sink)};
    c.states.push_back(State("Idle", 1, true, {Hold("model", TrackProperty::Position, Centre), Shown("model", true)}));
    c.states.push_back(
        State(boulder::Sink, boulder::SinkLength, false,
              {Keys("model", TrackProperty::Position,
                    {{0, Centre}, {boulder::SetTagToWaterAt, {CellCentre, -12, CellCentre}}}),
               Keys("model", TrackProperty::Active, {{0, {1, 0, 0}}, {boulder::SinkLength, {0, 0, 0}}})},
              {At(boulder::BoulderSplashAt, "BoulderSplash"), At(boulder::BoulderSplashTwoAt, "BoulderSplashTwo"),
               At(boulder::SetTagToWaterAt, "SetTagToWater")}));
    c.transitions = {When("Idle", boulder::Sink, {IsOn(boulder::Sink)}),
                     When(boulder::Sink, "Idle", {IsOff(boulder::Sink)})};
    return Finish(std::move(c));
}

// A waiting egg beats every two seconds; a lost egg splashes and goes under.
std::shared_ptr<const AnimatorController> EggController() {
    AnimatorController c;
    c.name = "Egg";
    c.triggers = {std::string(egg::Beat), std::string(egg::Splash)};
    c.states.push_back(State("Idle", egg::IdleLength, true,
                             {Hold("model", TrackProperty::Position, Centre), Hold("model", TrackProperty::Scale, One)},
                             {At(egg::BeaterAt, "Beater")}));
    c.states.push_back(State(
        egg::Beat, egg::BeatLength, false,
        {Hold("model", TrackProperty::Position, Centre),
         Keys("model", TrackProperty::Scale, {{0, One}, {0.1f, {1.25f, 1.25f, 1.25f}}, {egg::BeatLength, One}})}));
    c.states.push_back(
        State(egg::Splash, egg::SplashLength, false,
              {Keys("model", TrackProperty::Position, {{0, Centre}, {0.5f, {CellCentre, -6, CellCentre}}}),
               Keys("model", TrackProperty::Scale, {{0, One}, {0.5f, {0.6f, 0.6f, 0.6f}}})},
              {At(egg::SplashRippleAt, "SplashRipple")}));
    c.transitions = {When("", egg::Splash, {OnTrigger(egg::Splash)}), When("Idle", egg::Beat, {OnTrigger(egg::Beat)}),
                     When(egg::Beat, egg::Beat, {OnTrigger(egg::Beat)}), AtEnd(egg::Beat, "Idle")};
    return Finish(std::move(c));
}

// The seed hides in the grass until it pops up; playing "Seed_idle" takes it away again.
std::shared_ptr<const AnimatorController> GrassController() {
    AnimatorController c;
    c.name = "Grass";
    c.triggers = {std::string(grass::Popup)};
    // The seed is a child of the tile's model, which stands on the cell's centre and sinks.
    const std::string seed = "model/seed";
    c.states.push_back(State(grass::SeedIdle, 1, true, {Shown(seed, false)}));
    c.states.push_back(State(
        grass::Popup, grass::PopupLength, false,
        {Shown(seed, true),
         Keys(seed, TrackProperty::Position, {{0, {0, 0, 0}}, {0.25f, {0, 6, 0}}, {grass::PopupLength, {0, 4, 0}}})},
        {At(grass::SeedRipppleAt, "SeedRippple")}));
    c.transitions = {When(grass::SeedIdle, grass::Popup, {OnTrigger(grass::Popup)})};
    return Finish(std::move(c));
}

// The bird: idle with or without an egg, a peck, the toss of an exchanged egg, death and success.
std::shared_ptr<const AnimatorController> BirdController() {
    const std::string body = "model/lift/body";
    const std::string carried = "model/lift/egg";
    const std::string tossed = "model/lift/fakeEgg";
    auto idle = [&](std::string_view name, bool withEgg) {
        return State(name, 1, true,
                     {Hold(body, TrackProperty::Position, {}), Hold(body, TrackProperty::Scale, One),
                      Shown(carried, withEgg), Shown(tossed, false)});
    };
    AnimatorController c;
    c.name = "Bird";
    c.triggers = {std::string(bird::Peck), std::string(bird::Toss), std::string(bird::Dead), std::string(bird::Done)};
    c.flags = {std::string(bird::HasEgg)};
    c.states.push_back(idle(bird::PlayerIdle, false));
    c.states.push_back(idle(bird::CarryIdle, true));
    c.states.push_back(
        State(bird::Peck, bird::PeckLength, false,
              {Keys(body, TrackProperty::Position, {{0, {}}, {0.1f, {0, -2, 2}}, {bird::PeckLength, {}}})}));
    // While the egg given up is tossed back, the second egg model stands in the beak with the carried
    // egg's look; the dropped egg grows on its cell as the toss ends.
    c.states.push_back(
        State(bird::Toss, bird::TossLength, false,
              {Shown(carried, false), Shown(tossed, true),
               Keys(body, TrackProperty::Position, {{0, {}}, {0.12f, {0, 0, -2}}, {bird::PlaceDroppedEggAt, {}}})},
              {At(bird::SwitchPlayerEggTexturesAt, "SwitchPlayerEggTextures"),
               At(bird::PlaceDroppedEggAt, "PlaceDroppedEgg")}));
    c.states.push_back(
        State(bird::Dead, bird::DeadLength, false,
              {Keys(body, TrackProperty::Scale, {{0, One}, {0.3f, {1.2f, 0.1f, 1.2f}}}), Shown(carried, false)},
              {At(bird::DeathSoundAt, "DeathSound")}));
    c.states.push_back(State(
        bird::Done, bird::DoneLength, false,
        {Keys(body, TrackProperty::Position, {{0, {}}, {0.25f, {0, 6, 0}}, {0.5f, {}}, {0.75f, {0, 4, 0}}, {1, {}}})}));
    c.transitions = {When("", bird::Dead, {OnTrigger(bird::Dead)}),
                     When("", bird::Done, {OnTrigger(bird::Done)}),
                     When("", bird::Toss, {OnTrigger(bird::Toss)}),
                     When(bird::PlayerIdle, bird::CarryIdle, {IsOn(bird::HasEgg)}),
                     When(bird::CarryIdle, bird::PlayerIdle, {IsOff(bird::HasEgg)}),
                     When(bird::PlayerIdle, bird::Peck, {OnTrigger(bird::Peck)}),
                     When(bird::CarryIdle, bird::Peck, {OnTrigger(bird::Peck)}),
                     When(bird::Peck, bird::Peck, {OnTrigger(bird::Peck)}),
                     AtEnd(bird::Peck, bird::PlayerIdle),
                     AtEnd(bird::Toss, bird::CarryIdle)};
    return Finish(std::move(c));
}

// The halo (the bird holds seeds) and the crown (unlimited seeds); the crown wins over the halo.
std::shared_ptr<const AnimatorController> AccessoryController() {
    AnimatorController c;
    c.name = "Accessory";
    c.flags = {std::string(accessory::Halo), std::string(accessory::Crown)};
    c.states.push_back(State("None", 1, true, {Shown("halo", false), Shown("crown", false)}));
    c.states.push_back(State("Halo", 1, true, {Shown("halo", true), Shown("crown", false)}));
    c.states.push_back(State("Crown", 1, true, {Shown("halo", false), Shown("crown", true)}));
    c.transitions = {When("None", "Crown", {IsOn(accessory::Crown)}),
                     When("None", "Halo", {IsOn(accessory::Halo)}),
                     When("Halo", "Crown", {IsOn(accessory::Crown)}),
                     When("Halo", "None", {IsOff(accessory::Halo)}),
                     When("Crown", "Halo", {IsOff(accessory::Crown), IsOn(accessory::Halo)}),
                     When("Crown", "None", {IsOff(accessory::Crown)})};
    return Finish(std::move(c));
}

// The nest glows while the bird carries an egg to it.
std::shared_ptr<const AnimatorController> TargetController() {
    AnimatorController c;
    c.name = "Target";
    c.flags = {std::string(target::Ready)};
    c.states.push_back(State("Idle", 1, true, {Shown("glow", false)}));
    c.states.push_back(State(
        "Ready", 1, true,
        {Shown("glow", true), Keys("glow", TrackProperty::Scale, {{0, One}, {0.5f, {1.1f, 1, 1.1f}}, {1, One}})}));
    c.transitions = {When("Idle", "Ready", {IsOn(target::Ready)}), When("Ready", "Idle", {IsOff(target::Ready)})};
    return Finish(std::move(c));
}

// A ring that widens about the cell's centre over its lifetime.
std::shared_ptr<const AnimatorController> RippleController() {
    AnimatorController c;
    c.name = "Ripple";
    c.states.push_back(State("Ripple", RippleLength, false,
                             {Keys("wave", TrackProperty::Scale, {{0, {0.2f, 1, 0.2f}}, {RippleLength, One}}),
                              Keys("wave", TrackProperty::Position, {{0, {6, 0, 6}}, {RippleLength, {}}})}));
    return Finish(std::move(c));
}

std::shared_ptr<const AnimatorController> BoomController() {
    AnimatorController c;
    c.name = "Boom";
    c.states.push_back(
        State("Boom", BoomLength, false,
              {Keys("splash", TrackProperty::Scale, {{0, {0.5f, 0.5f, 0.5f}}, {BoomLength, {1.5f, 1.5f, 1.5f}}})}));
    return Finish(std::move(c));
}

}  // namespace

SceneControllers MakeControllers() {
    return SceneControllers{PadController(),    LogController(),  BoulderController(),   EggController(),
                            GrassController(),  BirdController(), AccessoryController(), TargetController(),
                            RippleController(), BoomController()};
}

}  // namespace nb::scene
