// Everything the game reaches of the platform, handed to the scene as one bundle.
#pragma once

#include "platform/core/Audio.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Files.h"
#include "platform/core/GameServices.h"
#include "platform/core/GameTime.h"
#include "platform/core/Haptics.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"

namespace nb {

struct Platform {
    Application& app;
    Input& input;
    Audio& audio;
    Haptics& haptics;
    Files& files;
    Assets& assets;
    GameServices& services;
    Random& random;
    Clipboard& clipboard;
};

}  // namespace nb
