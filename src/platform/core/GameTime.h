// The clock of the frame loop and the application facts the game reads: game speed, frame times,
// target frame rate, platform identity, screen width, pointer visibility, the wall clock's date and
// the quit request.
#pragma once

#include <cstdint>

namespace nb {

enum class RuntimePlatform : uint8_t { Headless, LinuxPlayer, Android };

struct GameTime {
    float timeScale = 1;          // the game speed
    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // game seconds since start: the sum of the scaled frame times
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
};

struct Application {
    RuntimePlatform platform = RuntimePlatform::Headless;
    int targetFrameRate = -1;  // -1: the platform's default
    int screenWidth = 1280;
    int screenHeight = 720;
    bool cursorVisible = true;
    // The visual quality level the game chose, 0 to 2; the renderer applies a level's settings all
    // at once when it changes.
    int qualityLevel = 1;
    bool quitRequested = false;
    // The wall clock in seconds since 1970 (UTC), as the front end read it before the frame; the
    // headless platform's stays where it was set, so that a test or a picture has a fixed day.
    int64_t utcSeconds = 0;

    void Quit() { quitRequested = true; }
};

}  // namespace nb
