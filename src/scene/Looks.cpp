// The whole library of looks and sounds the front end is given at start-up.
#include "scene/Looks.h"

#include "scene/SceneData.h"
#include "scene/Sounds.h"

namespace nb::look {

LookLibrary MakeGameLooks(bool withSounds) {
    LookLibrary library;
    AddBoardMeshes(library);
    AddPieceMeshes(library);
    AddBirdMeshes(library);
    AddSprites(library);
    AddTouchButtons(library);
    if (withSounds) sound::AddSounds(library);
    library.sky = {0.56f, 0.80f, 0.93f, 1};
    library.shadowBox = {scene::ShadowBoxCentre, scene::ShadowBoxHalfSize, scene::ShadowSunDistance,
                         scene::ShadowNearDepth, scene::ShadowFarDepth};
    // Buttons are solid, so that their captions read over any part of the board; a disabled one is
    // greyed rather than see-through.
    library.widgets.face.a = 1;
    library.widgets.disabled = {0.88f, 0.88f, 0.88f, 1};
    // Captions a shade darker than the HUD's ink, so that they read on the palest medal and on a
    // greyed button alike.
    library.widgets.text = {0.10f, 0.12f, 0.18f, 1};
    // The panels that dim the screen behind them while they show.
    library.widgets.dimBehind = {"options", "levelSelect", "endFirst", "endAgain", "card"};
    return library;
}

}  // namespace nb::look
