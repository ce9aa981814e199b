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

// Copies the keys into a vector that the track owns, because the array behind an initializer list
// does not outlive the call. Nothing here sorts them, so callers list the keys by rising time.
Track Keys(std::string path, TrackProperty property, std::initializer_list<Keyframe> keys) {
    return Track{std::move(path), property, std::vector<Keyframe>(keys)};
}

// A property held at one value for the whole clip.
Track Hold(std::string path, TrackProperty property, Vec3 value) {
    return Keys(std::move(path), property, {{0, value}});
}

// A keyframe carries a Vec3 whatever the property, so visibility travels in x alone: 1 shows the
// node, 0 hides it, and y and z stay 0.
Track Shown(std::string path, bool shown) {
    return Hold(std::move(path), TrackProperty::Active, {shown ? 1.0f : 0.0f, 0, 0});
}

// Ties a moment of a clip to an operation by name. The name is copied into the event, and the
// event's last two fields are left empty.
AnimationEvent At(float time, std::string_view operation) {
    return AnimationEvent{time, std::string(operation), {}, {}};
}

// Gives the state and its clip the same name. A state that does not loop has no way out of its
// own: without an AtEnd it stays until a flag or a trigger moves it on, which the fallen log and
// the sunk boulder rely on.
AnimatorState State(std::string_view name, float length, bool loop, std::vector<Track> tracks,
                    std::vector<AnimationEvent> events = {}) {
    return AnimatorState{std::string(name),
                         Clip{std::string(name), length, loop, std::move(tracks), std::move(events)}};
}

// Each name used here must also stand in the controller's `triggers`, as the builders below do it.
Condition OnTrigger(std::string_view name) {
    return {ConditionKind::Trigger, std::string(name)};
}
// IsOn and IsOff read a lasting flag, listed in `flags`, so a pair of them moves a piece into a
// pose and back out of it.
Condition IsOn(std::string_view name) {
    return {ConditionKind::BoolTrue, std::string(name)};
}
Condition IsOff(std::string_view name) {
    return {ConditionKind::BoolFalse, std::string(name)};
}

// Leaves the last field false: the conditions alone decide, and the source clip may be cut short.
Transition When(std::string_view from, std::string_view to, std::vector<Condition> conditions) {
    return Transition{std::string(from), std::string(to), std::move(conditions), false};
}
// The opposite of When: no conditions, and the last field set, so the move waits for the end of
// the source clip.
Transition AtEnd(std::string_view from, std::string_view to) {
    return Transition{std::string(from), std::string(to), {}, true};
}

// Moves the finished table into shared, const storage, so that many animators can use one copy and
// none can change it for the others.
std::shared_ptr<const AnimatorController> Finish(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

// The rest position of a "model" node that stands on its cell's centre. Tracks that move such a
// node must repeat CellCentre in x and z, or the piece would slide to the cell's corner.
constexpr Vec3 Centre{CellCentre, 0, CellCentre};
// The neutral scale. An empty {} means zero, which is right for a position or a rotation at rest
// but would shrink a scaled node to nothing.
constexpr Vec3 One{1, 1, 1};

// The pad sinks under the bird, stays under a moment and floats up again.
std::shared_ptr<const AnimatorController> PadController() {
    AnimatorController c;
    c.name = "Pad";
    c.triggers = {std::string(anim::pad::Dip)};
    c.states.push_back(State(anim::pad::Idle, 1, true, {}));
    // The model reaches -4 at the moment TagWater is called and is back at 0 when TagPad is
    // called, so the look and the calls agree. The two equal keys keep it under until 0.2 before
    // TagPadAt; TagWaterAt must therefore stay below TagPadAt - 0.2.
    c.states.push_back(
        State(anim::pad::Dip, pad::DipLength, false,
              {Keys("model", TrackProperty::Position,
                    {{0, {}}, {pad::TagWaterAt, {0, -4, 0}}, {pad::TagPadAt - 0.2f, {0, -4, 0}}, {pad::TagPadAt, {}}})},
              {At(pad::DipSoundAt, anim::pad::DipSound), At(pad::TagWaterAt, anim::pad::TagWater),
               At(pad::PadRippleAt, anim::pad::PadRipple), At(pad::TagPadAt, anim::pad::TagPad)}));
    // The one name Dip serves as trigger, state and clip. Only Idle answers the trigger, so a dip
    // under way is not started afresh.
    c.transitions = {When(anim::pad::Idle, anim::pad::Dip, {OnTrigger(anim::pad::Dip)}),
                     AtEnd(anim::pad::Dip, anim::pad::Idle)};
    return Finish(std::move(c));
}

// A standing log: "bump" shakes it, the flag "timber" fells it along the pivot's +z, and clearing the
// flag stands it up again.
std::shared_ptr<const AnimatorController> LogController() {
    const std::string tilt = "base/basePivot/tilt";
    AnimatorController c;
    c.name = "Log";
    c.triggers = {std::string(anim::logFall::Bump)};
    c.flags = {std::string(anim::logFall::Timber)};
    // Holding the tilt at zero is what stands a felled log up again, since the fall ends at 90
    // degrees.
    c.states.push_back(State(anim::logFall::StandingState, 1, true, {Hold(tilt, TrackProperty::Rotation, {})}));
    // Rocks the log 8 degrees towards the side it falls to, then 4 degrees back, and ends upright,
    // so the return to standing shows no jump.
    c.states.push_back(State(anim::logFall::BumpState, logFall::BumpLength, false,
                             {Keys(tilt, TrackProperty::Rotation,
                                   {{0, {}}, {0.1f, {8, 0, 0}}, {0.2f, {-4, 0, 0}}, {logFall::BumpLength, {}}})}));
    // The log first hits the ground at LogSplatsEggsAt, the same moment its operation is called,
    // then bounces up to 84 degrees and settles at 90. The bounce key at 0.43 has to stay between
    // LogSplatsEggsAt and FallLength.
    c.states.push_back(State(
        anim::logFall::TimberState, logFall::FallLength, false,
        {Keys(
            tilt, TrackProperty::Rotation,
            {{0, {}}, {logFall::LogSplatsEggsAt, {90, 0, 0}}, {0.43f, {84, 0, 0}}, {logFall::FallLength, {90, 0, 0}}})},
        {At(logFall::LogSplatsEggsAt, anim::logFall::LogSplatsEggs),
         At(logFall::AllowPlayerToMoveAt, anim::logFall::AllowPlayerToMove)}));
    // A log can be felled from standing or in the middle of a bump, without waiting for the bump
    // to end. Timber has no AtEnd and no answer to Bump, so a fallen log lies still until the flag
    // is cleared.
    c.transitions = {When(anim::logFall::StandingState, anim::logFall::TimberState, {IsOn(anim::logFall::Timber)}),
                     When(anim::logFall::BumpState, anim::logFall::TimberState, {IsOn(anim::logFall::Timber)}),
                     When(anim::logFall::StandingState, anim::logFall::BumpState, {OnTrigger(anim::logFall::Bump)}),
                     AtEnd(anim::logFall::BumpState, anim::logFall::StandingState),
                     When(anim::logFall::TimberState, anim::logFall::StandingState, {IsOff(anim::logFall::Timber)})};
    return Finish(std::move(c));
}

// The boulder goes under and stays there until the flag is cleared.
std::shared_ptr<const AnimatorController> BoulderController() {
    AnimatorController c;
    c.name = "Boulder";
    c.flags = {std::string(anim::boulder::Sink)};
    // Sets both things that sinking changes, position and visibility, so a boulder that comes back
    // is whole and in its place.
    c.states.push_back(
        State(anim::boulder::Idle, 1, true, {Hold("model", TrackProperty::Position, Centre), Shown("model", true)}));
    // Only y changes, from 0 to -12, and the bottom is reached just as SetTagToWater is called.
    // The model is switched off at the clip's end, and Idle has to show it again.
    c.states.push_back(State(anim::boulder::Sink, boulder::SinkLength, false,
                             {Keys("model", TrackProperty::Position,
                                   {{0, Centre}, {boulder::SetTagToWaterAt, {CellCentre, -12, CellCentre}}}),
                              Keys("model", TrackProperty::Active, {{0, {1, 0, 0}}, {boulder::SinkLength, {0, 0, 0}}})},
                             {At(boulder::BoulderSplashAt, anim::boulder::BoulderSplash),
                              At(boulder::BoulderSplashTwoAt, anim::boulder::BoulderSplashTwo),
                              At(boulder::SetTagToWaterAt, anim::boulder::SetTagToWater)}));
    c.transitions = {When(anim::boulder::Idle, anim::boulder::Sink, {IsOn(anim::boulder::Sink)}),
                     When(anim::boulder::Sink, anim::boulder::Idle, {IsOff(anim::boulder::Sink)})};
    return Finish(std::move(c));
}

// A waiting egg beats every two seconds; a lost egg splashes and goes under.
std::shared_ptr<const AnimatorController> EggController() {
    AnimatorController c;
    c.name = "Egg";
    c.triggers = {std::string(anim::egg::Beat), std::string(anim::egg::Splash)};
    // The clip loops, so the Beater event comes round once in each pass for as long as the egg
    // waits.
    c.states.push_back(State(anim::egg::Idle, egg::IdleLength, true,
                             {Hold("model", TrackProperty::Position, Centre), Hold("model", TrackProperty::Scale, One)},
                             {At(egg::BeaterAt, anim::egg::Beater)}));
    // Swells to 1.25 at 0.1 and returns to 1 at the end, matching the scale that Idle holds.
    c.states.push_back(State(
        anim::egg::Beat, egg::BeatLength, false,
        {Hold("model", TrackProperty::Position, Centre),
         Keys("model", TrackProperty::Scale, {{0, One}, {0.1f, {1.25f, 1.25f, 1.25f}}, {egg::BeatLength, One}})}));
    // Sinks to -6 and shrinks to 0.6 by 0.5; the last keys then stand for whatever is left of the
    // clip.
    c.states.push_back(
        State(anim::egg::Splash, egg::SplashLength, false,
              {Keys("model", TrackProperty::Position, {{0, Centre}, {0.5f, {CellCentre, -6, CellCentre}}}),
               Keys("model", TrackProperty::Scale, {{0, One}, {0.5f, {0.6f, 0.6f, 0.6f}}})},
              {At(egg::SplashRippleAt, anim::egg::SplashRipple)}));
    // A Beat trigger during a beat starts the pulse again instead of waiting for it to end.
    // Nothing leads from Splash back to Idle or Beat, so a lost egg does not come up by itself.
    c.transitions = {When("", anim::egg::Splash, {OnTrigger(anim::egg::Splash)}),
                     When(anim::egg::Idle, anim::egg::Beat, {OnTrigger(anim::egg::Beat)}),
                     When(anim::egg::Beat, anim::egg::Beat, {OnTrigger(anim::egg::Beat)}),
                     AtEnd(anim::egg::Beat, anim::egg::Idle)};
    return Finish(std::move(c));
}

// The seed hides in the grass until it pops up; playing "Seed_idle" takes it away again.
std::shared_ptr<const AnimatorController> GrassController() {
    AnimatorController c;
    c.name = "Grass";
    c.triggers = {std::string(anim::grass::Popup)};
    // The seed is a child of the tile's model, which stands on the cell's centre and sinks.
    const std::string seed = "model/seed";
    c.states.push_back(State(anim::grass::SeedIdle, 1, true, {Shown(seed, false)}));
    // The seed rises to 6 by 0.25, then settles at 4. The first key puts it back at 0, so a later
    // popup starts from the ground though Seed_idle sets no position.
    c.states.push_back(State(
        anim::grass::Popup, grass::PopupLength, false,
        {Shown(seed, true),
         Keys(seed, TrackProperty::Position, {{0, {0, 0, 0}}, {0.25f, {0, 6, 0}}, {grass::PopupLength, {0, 4, 0}}})},
        {At(grass::SeedRipppleAt, anim::grass::SeedRippple)}));
    // The single transition: a second Popup while the seed is up changes nothing.
    c.transitions = {When(anim::grass::SeedIdle, anim::grass::Popup, {OnTrigger(anim::grass::Popup)})};
    return Finish(std::move(c));
}

// The bird: idle with or without an egg, a peck, the toss of an exchanged egg, death and success.
std::shared_ptr<const AnimatorController> BirdController() {
    // These paths follow the nodes that BuildBird makes, so a rename there must be made here too.
    // They lie below "lift", whose position HopArc sets each frame; a peck or a toss adds to the
    // arc and does not overwrite it.
    const std::string body = "model/lift/body";
    const std::string carried = "model/lift/egg";
    const std::string tossed = "model/lift/fakeEgg";
    // Both idles set every node that the other states touch, which undoes the squash of Dead and
    // hides the tossed egg after an exchange. They differ only in whether the carried egg shows.
    auto idle = [&](std::string_view name, bool withEgg) {
        return State(name, 1, true,
                     {Hold(body, TrackProperty::Position, {}), Hold(body, TrackProperty::Scale, One),
                      Shown(carried, withEgg), Shown(tossed, false)});
    };
    AnimatorController c;
    c.name = "Bird";
    c.triggers = {std::string(anim::bird::Peck), std::string(anim::bird::Toss), std::string(anim::bird::Dead),
                  std::string(anim::bird::Done)};
    c.flags = {std::string(anim::bird::HasEgg)};
    c.states.push_back(idle(anim::bird::PlayerIdle, false));
    c.states.push_back(idle(anim::bird::CarryIdle, true));
    // Has no track for either egg; it moves the body alone, down and forward by 2, and back.
    c.states.push_back(
        State(anim::bird::Peck, bird::PeckLength, false,
              {Keys(body, TrackProperty::Position, {{0, {}}, {0.1f, {0, -2, 2}}, {bird::PeckLength, {}}})}));
    // While the egg given up is tossed back, the second egg model stands in the beak with the carried
    // egg's look; the dropped egg grows on its cell as the toss ends.
    c.states.push_back(
        State(anim::bird::Toss, bird::TossLength, false,
              {Shown(carried, false), Shown(tossed, true),
               Keys(body, TrackProperty::Position, {{0, {}}, {0.12f, {0, 0, -2}}, {bird::PlaceDroppedEggAt, {}}})},
              {At(bird::SwitchPlayerEggTexturesAt, anim::bird::SwitchPlayerEggTextures),
               At(bird::PlaceDroppedEggAt, anim::bird::PlaceDroppedEgg)}));
    // Flattens the body to a tenth of its height and widens it to 1.2. The carried egg is hidden,
    // as it would otherwise hang above the flat body.
    c.states.push_back(
        State(anim::bird::Dead, bird::DeadLength, false,
              {Keys(body, TrackProperty::Scale, {{0, One}, {0.3f, {1.2f, 0.1f, 1.2f}}}), Shown(carried, false)},
              {At(bird::DeathSoundAt, anim::bird::DeathSound)}));
    // Two hops, the first to 6 and the second to 4, each landing at 0.
    c.states.push_back(State(
        anim::bird::Done, bird::DoneLength, false,
        {Keys(body, TrackProperty::Position, {{0, {}}, {0.25f, {0, 6, 0}}, {0.5f, {}}, {0.75f, {0, 4, 0}}, {1, {}}})}));
    // Peck ends in PlayerIdle even for a bird with an egg; the HasEgg flag then takes it on to
    // CarryIdle. Toss ends in CarryIdle, since the bird holds the egg it took. Dead and Done have
    // no AtEnd, so their last pose stays.
    c.transitions = {When("", anim::bird::Dead, {OnTrigger(anim::bird::Dead)}),
                     When("", anim::bird::Done, {OnTrigger(anim::bird::Done)}),
                     When("", anim::bird::Toss, {OnTrigger(anim::bird::Toss)}),
                     When(anim::bird::PlayerIdle, anim::bird::CarryIdle, {IsOn(anim::bird::HasEgg)}),
                     When(anim::bird::CarryIdle, anim::bird::PlayerIdle, {IsOff(anim::bird::HasEgg)}),
                     When(anim::bird::PlayerIdle, anim::bird::Peck, {OnTrigger(anim::bird::Peck)}),
                     When(anim::bird::CarryIdle, anim::bird::Peck, {OnTrigger(anim::bird::Peck)}),
                     When(anim::bird::Peck, anim::bird::Peck, {OnTrigger(anim::bird::Peck)}),
                     AtEnd(anim::bird::Peck, anim::bird::PlayerIdle),
                     AtEnd(anim::bird::Toss, anim::bird::CarryIdle)};
    return Finish(std::move(c));
}

// The halo (the bird holds seeds) and the crown (unlimited seeds); the crown wins over the halo.
std::shared_ptr<const AnimatorController> AccessoryController() {
    AnimatorController c;
    c.name = "Accessory";
    c.flags = {std::string(anim::accessory::Halo), std::string(anim::accessory::Crown)};
    // The paths have no "model/lift" prefix because this animator sits on the accessory node
    // itself. Each state sets both nodes, so neither is left over from the state before.
    c.states.push_back(State(anim::accessory::NoneState, 1, true, {Shown("halo", false), Shown("crown", false)}));
    c.states.push_back(State(anim::accessory::HaloState, 1, true, {Shown("halo", true), Shown("crown", false)}));
    c.states.push_back(State(anim::accessory::CrownState, 1, true, {Shown("halo", false), Shown("crown", true)}));
    // With both flags on, None meets two conditions, and the crown's is listed first. If the halo
    // flag goes off under the crown, nothing moves, as both ways out need Crown off; when Crown
    // then clears, None follows. Had Halo stayed on, the halo would show again.
    c.transitions = {When(anim::accessory::NoneState, anim::accessory::CrownState, {IsOn(anim::accessory::Crown)}),
                     When(anim::accessory::NoneState, anim::accessory::HaloState, {IsOn(anim::accessory::Halo)}),
                     When(anim::accessory::HaloState, anim::accessory::CrownState, {IsOn(anim::accessory::Crown)}),
                     When(anim::accessory::HaloState, anim::accessory::NoneState, {IsOff(anim::accessory::Halo)}),
                     When(anim::accessory::CrownState, anim::accessory::HaloState,
                          {IsOff(anim::accessory::Crown), IsOn(anim::accessory::Halo)}),
                     When(anim::accessory::CrownState, anim::accessory::NoneState, {IsOff(anim::accessory::Crown)})};
    return Finish(std::move(c));
}

// The nest glows while the bird carries an egg to it.
std::shared_ptr<const AnimatorController> TargetController() {
    AnimatorController c;
    c.name = "Target";
    c.flags = {std::string(anim::target::Ready)};
    c.states.push_back(State(anim::target::Idle, 1, true, {Shown("glow", false)}));
    // The pulse begins and ends at scale 1, so the loop has no seam, and it widens only in x and
    // z.
    c.states.push_back(State(
        anim::target::Ready, 1, true,
        {Shown("glow", true), Keys("glow", TrackProperty::Scale, {{0, One}, {0.5f, {1.1f, 1, 1.1f}}, {1, One}})}));
    c.transitions = {When(anim::target::Idle, anim::target::Ready, {IsOn(anim::target::Ready)}),
                     When(anim::target::Ready, anim::target::Idle, {IsOff(anim::target::Ready)})};
    return Finish(std::move(c));
}

// A ring that widens about the cell's centre over its lifetime.
std::shared_ptr<const AnimatorController> RippleController() {
    AnimatorController c;
    c.name = "Ripple";
    // Position and scale work together to keep the ring centred: the point 7.5 along the wave
    // stands at 6 + 0.2 * 7.5 = 7.5 at the start and at 0 + 1 * 7.5 = 7.5 at the end. Change one
    // track and the other must follow.
    c.states.push_back(State(anim::ripple::Ripple, RippleLength, false,
                             {Keys("wave", TrackProperty::Scale, {{0, {0.2f, 1, 0.2f}}, {RippleLength, One}}),
                              Keys("wave", TrackProperty::Position, {{0, {6, 0, 6}}, {RippleLength, {}}})}));
    return Finish(std::move(c));
}

// A burst that grows evenly from half size to one and a half. Like the ripple it has one state and
// no transitions, so it plays once.
std::shared_ptr<const AnimatorController> BoomController() {
    AnimatorController c;
    c.name = "Boom";
    c.states.push_back(
        State(anim::boom::Boom, BoomLength, false,
              {Keys("splash", TrackProperty::Scale, {{0, {0.5f, 0.5f, 0.5f}}, {BoomLength, {1.5f, 1.5f, 1.5f}}})}));
    return Finish(std::move(c));
}

}  // namespace

// The values are matched to the fields of SceneControllers by position, and all have the same
// type, so two swapped entries would still compile and give pieces each other's animations.
SceneControllers MakeControllers() {
    return SceneControllers{PadController(),    LogController(),  BoulderController(),   EggController(),
                            GrassController(),  BirdController(), AccessoryController(), TargetController(),
                            RippleController(), BoomController()};
}

}  // namespace nb::scene
