// The game's looks and sounds for the front end: every mesh, sprite and clip the scene names, made in
// code, and the places of the on-screen buttons. docs/scene.md lists the names.
#pragma once

#include "platform/core/LookLibrary.h"

namespace nb::look {

// Everything at once (meshes, sprites, sounds, touch buttons, colours). Without sounds it is made in
// a few milliseconds, so a window can show its first frame before the sounds are synthesised
// (sound::AddSounds adds them).
LookLibrary MakeGameLooks(bool withSounds = true);

// The parts, for tests and for a front end that wants only some.
void AddBoardMeshes(LookLibrary& library);   // LookBoard.cpp: floor, water, tiles, logs, decorations
void AddPieceMeshes(LookLibrary& library);   // LookPieces.cpp: eggs, items, boulder, effects
void AddBirdMeshes(LookLibrary& library);    // LookBird.cpp: the bird, its halo and crown
void AddSprites(LookLibrary& library);       // LookSprites.cpp: the HUD's icons and the touch buttons'
void AddTouchButtons(LookLibrary& library);  // LookSprites.cpp
// LookLogo.cpp: the title's logo, a plate the game's name is written on (the sprite "logo").
SpriteData Logo();
// LookMenuIcons.cpp: the bin on the erase button ("eraseIcon"), the crown on the crown button ("crownIcon").
SpriteData EraseIcon();
SpriteData CrownIcon();

// The egg patterns, by slot: spots, bands, stripes and a cap, so that slots differ without colour.
enum class EggPattern : int { Spots, Bands, Stripes, Cap };
EggPattern PatternOfSlot(int slot);
// Whether a point of the egg's surface, by its outward direction, is drawn in the pattern's white.
bool InEggPattern(EggPattern pattern, Vec3 direction);

}  // namespace nb::look
