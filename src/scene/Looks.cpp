// The whole library of looks and sounds the front end is given at start-up.
#include "scene/Looks.h"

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
    return library;
}

}  // namespace nb::look
