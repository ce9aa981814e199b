// The headless platform: a fixed clock of 60 frames a second, scripted input, recorders for audio,
// haptics and game services, and the data folder and assets in real folders or in memory. Tests
// and the headless runner build their scene on Get() and advance it with Step().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/FolderAssets.h"
#include "platform/desktop/LocalServices.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/MemoryAssets.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/headless/MemoryFiles.h"

namespace nb {

class Scene;

struct HeadlessOptions {
    std::string dataDir = {};    // "" = an in-memory data folder
    std::string assetsDir = {};  // "" = in-memory assets (empty until a test fills them)
    uint64_t seed = 1;
    // The game talks to the local services client (its store in the data folder) instead of the
    // bare recorder; the recorder still hears every call.
    bool localServices = false;
    // The wall clock the game reads (seconds since 1970, UTC): 2026-12-25 00:00 unless set.
    int64_t utcSeconds = 1'798'156'800;
};

class HeadlessPlatform {
public:
    // One frame is this much real time; game time per frame is this times the game speed.
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    explicit HeadlessPlatform(HeadlessOptions options = {});
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // The bundle for Scene.
    Platform& Get() { return bundle; }

    HeadlessInput input;
    HeadlessAudio audio;
    HeadlessHaptics haptics;
    HeadlessServices services;
    Application app;
    Random random;
    MemoryClipboard clipboard;

    Files& files() { return *fileStore; }
    Assets& assets() { return *assetStore; }
    // The in-memory stores when the options chose them, else null.
    MemoryFiles* memoryFiles() { return memoryFileStore; }
    MemoryAssets* memoryAssets() { return memoryAssetStore; }
    // The local services client when the options chose it, else null.
    LocalServices* localServices() { return localServiceStore.get(); }
    const HeadlessOptions& Options() const { return options; }

    // One frame: the queued presses become this frame's input, then the scene steps 1/60 s.
    void Step(Scene& scene);

private:
    HeadlessOptions options;
    // Before the stores: making a store sets these, so they must be initialised first.
    MemoryFiles* memoryFileStore = nullptr;
    MemoryAssets* memoryAssetStore = nullptr;
    std::unique_ptr<Files> fileStore;
    std::unique_ptr<Assets> assetStore;
    std::unique_ptr<LocalServices> localServiceStore;
    Platform bundle;  // last: it refers to the members above
};

}  // namespace nb
