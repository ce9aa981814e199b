// The scene's shared assets, kept on the controller object so that they live exactly as long as the
// objects that point at them: the animation controllers, the templates that the managers hold by
// pointer (the boulder, the egg, the ripple and the splash) and the music's clip.
#pragma once

#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "scene/SceneData.h"

namespace nb {

class SceneAssets : public Component {
public:
    scene::SceneControllers controllers;
    Template boulder;
    Template egg;
    Template ripple;
    Template boom;
    AudioClip musicClip{"music"};
    AudioClip menuClick{"menuClick"};
};

}  // namespace nb
