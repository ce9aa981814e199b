// The names the rules and the scene's animation controllers share: triggers, flags, states (each
// state's clip carries its state's name) and the operations the clips' events call. Both sides spell
// a name only through these constants, so that a name the controller does not have cannot be written
// by accident; the Animator reports one that still reaches it.
#pragma once

#include <string_view>

namespace nb::anim {

namespace pad {
inline constexpr std::string_view Idle = "Idle";  // the entry state
inline constexpr std::string_view Dip = "Dip";    // trigger and state
// The dip's events, on PadBehaviour.
inline constexpr std::string_view DipSound = "DipSound";
inline constexpr std::string_view TagWater = "TagWater";
inline constexpr std::string_view PadRipple = "PadRipple";
inline constexpr std::string_view TagPad = "TagPad";
}  // namespace pad

namespace logFall {
inline constexpr std::string_view Bump = "bump";      // trigger
inline constexpr std::string_view Timber = "timber";  // flag
// States: standing, shaken and felled.
inline constexpr std::string_view StandingState = "Standing";
inline constexpr std::string_view BumpState = "Bump";
inline constexpr std::string_view TimberState = "Timber";
// The fall's events, on LogBehaviour.
inline constexpr std::string_view LogSplatsEggs = "LogSplatsEggs";
inline constexpr std::string_view AllowPlayerToMove = "AllowPlayerToMove";
}  // namespace logFall

namespace boulder {
inline constexpr std::string_view Idle = "Idle";  // the entry state
inline constexpr std::string_view Sink = "Sink";  // flag and state
// The sinking's events, on BoulderBehaviour.
inline constexpr std::string_view BoulderSplash = "BoulderSplash";
inline constexpr std::string_view BoulderSplashTwo = "BoulderSplashTwo";
inline constexpr std::string_view SetTagToWater = "SetTagToWater";
}  // namespace boulder

namespace egg {
inline constexpr std::string_view Idle = "Idle";      // the entry state
inline constexpr std::string_view Beat = "Beat";      // trigger and state
inline constexpr std::string_view Splash = "Splash";  // trigger and state
// Events, on EggBehaviour.
inline constexpr std::string_view Beater = "Beater";
inline constexpr std::string_view SplashRipple = "SplashRipple";
}  // namespace egg

namespace grass {
inline constexpr std::string_view Popup = "Popup";         // trigger and state
inline constexpr std::string_view SeedIdle = "Seed_idle";  // the entry state: no seed showing
// The pop-up's event, on TileBehaviour.
inline constexpr std::string_view SeedRippple = "SeedRippple";
}  // namespace grass

namespace bird {
inline constexpr std::string_view PlayerIdle = "Player_idle";  // the entry state
inline constexpr std::string_view CarryIdle = "Carry_idle";
inline constexpr std::string_view HasEgg = "HasEgg";  // flag
inline constexpr std::string_view Peck = "Peck";      // triggers and states
inline constexpr std::string_view Toss = "Toss";
inline constexpr std::string_view Dead = "Dead";
inline constexpr std::string_view Done = "Done";
// Events, on PlayerController.
inline constexpr std::string_view SwitchPlayerEggTextures = "SwitchPlayerEggTextures";
inline constexpr std::string_view PlaceDroppedEgg = "PlaceDroppedEgg";
inline constexpr std::string_view DeathSound = "DeathSound";
}  // namespace bird

namespace accessory {
inline constexpr std::string_view Halo = "halo";  // flags
inline constexpr std::string_view Crown = "crown";
// States.
inline constexpr std::string_view NoneState = "None";
inline constexpr std::string_view HaloState = "Halo";
inline constexpr std::string_view CrownState = "Crown";
}  // namespace accessory

namespace target {
inline constexpr std::string_view Idle = "Idle";    // the entry state
inline constexpr std::string_view Ready = "Ready";  // flag and state
}  // namespace target

namespace ripple {
inline constexpr std::string_view Ripple = "Ripple";  // the only state
}  // namespace ripple

namespace boom {
inline constexpr std::string_view Boom = "Boom";  // the only state
}  // namespace boom

// The idle characters' cycles: the trigger each fires, and the operation its clip's event calls to
// start the next wait.
namespace blink {
inline constexpr std::string_view Blink = "Blink";
inline constexpr std::string_view Blinker = "Blinker";
}  // namespace blink

namespace chirp {
inline constexpr std::string_view Chirp = "Chirp";
inline constexpr std::string_view Chirper = "Chirper";
}  // namespace chirp

}  // namespace nb::anim
