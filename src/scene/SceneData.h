// The game's scene data: the templates of the board and its pieces, the animation controllers and the
// moments of their events, the sound clips of the egg scale and the colours. The rules read these
// values from the fields the scene fills; the animation names both sides spell are in
// effects/AnimatorNames.h. docs/scene.md lists every value.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "effects/AnimatorNames.h"
#include "platform/core/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Renderer.h"
#include "platform/core/Template.h"

namespace nb {

class BoulderManager;
class EggManager;
class GameManager;
class PlayerController;

namespace scene {

// ---- Layout
// A tile's model stands with its origin on the cell's corner and covers 15 units in +x and +z, a
// unit short of the 16-unit spacing so that a seam of water shows between tiles.
inline constexpr float TileFootprint = 15;
inline constexpr float CellCentre = TileFootprint / 2;
// The height of the board's parent node; pieces stand at height 0 under their own nodes.
inline constexpr float BoardHeight = 0;
// The camera holder's home and the camera's distance from it along the holder's -z.
inline constexpr Vec3 CameraHome{80, 0, 80};
inline constexpr Vec3 CameraHomeEuler{-45, 315, 0};
inline constexpr float CameraDistance = 300;
// The box the sun's shadows fall in: over the board's middle, 150 units either side across the
// light, which holds the whole 10 x 10 board, the bird's hops and the pieces standing on it.
inline constexpr Vec3 ShadowBoxCentre{72, 0, 72};
inline constexpr float ShadowBoxHalfSize = 150;
inline constexpr float ShadowSunDistance = 400;
inline constexpr float ShadowNearDepth = 1;
inline constexpr float ShadowFarDepth = 900;

// ---- Tuning values the templates set
inline constexpr float GrassTileScaleSpeed = 0.5f;  // a visited tile is gone 2 s of game time later

// ---- Animation controllers: the moments of events (game seconds after the trigger or flag that
// starts the state). Their names are shared with the rules in effects/AnimatorNames.h.
namespace pad {
inline constexpr float DipSoundAt = 0;
inline constexpr float TagWaterAt = 0.6f;
inline constexpr float PadRippleAt = 0.6f;
inline constexpr float TagPadAt = 1.4f;
inline constexpr float DipLength = 1.6f;
}  // namespace pad

namespace logFall {
inline constexpr float FallLength = 0.5f;
inline constexpr float LogSplatsEggsAt = 0.35f;  // the trunk lands
inline constexpr float AllowPlayerToMoveAt = 0.5f;
inline constexpr float BumpLength = 0.3f;
}  // namespace logFall

namespace boulder {
inline constexpr float SinkLength = 0.8f;
inline constexpr float BoulderSplashAt = 0.1f;
inline constexpr float BoulderSplashTwoAt = 0.4f;
inline constexpr float SetTagToWaterAt = 0.6f;
}  // namespace boulder

namespace egg {
inline constexpr float IdleLength = 2.0f;  // Beater at the end of every idle loop
inline constexpr float BeaterAt = 2.0f;
inline constexpr float BeatLength = 0.3f;
inline constexpr float SplashLength = 0.8f;
inline constexpr float SplashRippleAt = 0.2f;
}  // namespace egg

namespace grass {
inline constexpr float PopupLength = 0.4f;
inline constexpr float SeedRipppleAt = 0.1f;
}  // namespace grass

namespace bird {
inline constexpr float PeckLength = 0.3f;
inline constexpr float TossLength = 0.4f;
inline constexpr float SwitchPlayerEggTexturesAt = 0;
inline constexpr float PlaceDroppedEggAt = 0.25f;
inline constexpr float DeadLength = 1.0f;
inline constexpr float DeathSoundAt = 0.1f;
inline constexpr float DoneLength = 1.0f;
// The top of the arc the bird's model rises on while it slides to the next cell, and over the water
// of a dash (two cells).
inline constexpr float HopHeight = 4.0f;
inline constexpr float DashHeight = 7.0f;
}  // namespace bird

inline constexpr float RippleLength = 1.4f;  // matches RippleBehaviour's lifetime
inline constexpr float BoomLength = 0.5f;

// ---- Sounds: the eight notes of the egg scale, lowest first (the other clips are named on
// GameManager's fields).
inline constexpr std::array<std::string_view, 8> EggOctaveClips{"eggOctave0", "eggOctave1", "eggOctave2", "eggOctave3",
                                                                "eggOctave4", "eggOctave5", "eggOctave6", "eggOctave7"};

// ---- Colours
// The clock's colour at the start of a try and at time up.
inline constexpr std::array<Color, 2> TimerLerpColors{{{0.30f, 0.78f, 0.42f, 1}, {0.89f, 0.22f, 0.18f, 1}}};
// The four eggs, by slot: orange, sky blue, bluish green, reddish purple (the Okabe-Ito set, told
// apart with every common colour-vision deficiency and also by lightness).
inline constexpr std::array<Color, 4> EggColors{
    {{0.902f, 0.624f, 0.0f, 1}, {0.337f, 0.706f, 0.914f, 1}, {0.0f, 0.620f, 0.451f, 1}, {0.800f, 0.475f, 0.655f, 1}}};
// A won level's button by medal: bronze, silver, gold.
inline constexpr std::array<Color, 3> StarredButtonColors{
    {{0.80f, 0.50f, 0.20f, 1}, {0.75f, 0.75f, 0.78f, 1}, {1.0f, 0.80f, 0.10f, 1}}};
// The quality buttons: the others, and the chosen one.
inline constexpr std::array<Color, 2> ButtonColorsForGfx{{{1, 1, 1, 1}, {1.0f, 0.80f, 0.10f, 1}}};
inline constexpr Color LevelButtonColor{0.55f, 0.80f, 0.95f, 1};
inline constexpr Color LabelColor{1, 1, 1, 1};

// The floor under the board, chosen by a level's floorMatID.
std::vector<Material> FloorMaterials();
// The egg of slot i looks like this.
std::vector<Material> EggMaterials();

// ---- The references every copy of a template takes when it is made.
struct SceneLinks {
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    EggManager* em = nullptr;
    BoulderManager* bm = nullptr;
};

// The animation controllers, made once per scene and shared by every copy.
struct SceneControllers {
    std::shared_ptr<const AnimatorController> pad, log, boulder, egg, grass, bird, accessory, target, ripple, boom;
};
SceneControllers MakeControllers();

// The tile templates in brush order (board/BrushTable.h), and the item templates in itemID order.
std::vector<Template> MakeTileTemplates(const SceneLinks& links, const SceneControllers& controllers);
std::vector<Template> MakeItemTemplates();
// The pieces.
Template MakeBoulderTemplate(const SceneLinks& links, const SceneControllers& controllers);
Template MakeEggTemplate(const SceneLinks& links, const SceneControllers& controllers);
Template MakeRippleTemplate(const SceneControllers& controllers);
Template MakeBoomTemplate(const SceneControllers& controllers);

}  // namespace scene
}  // namespace nb
