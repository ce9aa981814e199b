// Chooses the stores from the options and steps the fixed clock.
#include "platform/headless/HeadlessPlatform.h"

#include <utility>

#include "platform/core/Scene.h"

namespace nb {
namespace {

// Builds a platform from the options: each store is a real folder when its path is given and lives
// in memory otherwise, and game services are either the bare recorder or the local client passing
// calls to it. The bundle ties these parts together for the scene, and Step then drives it frame
// by frame.
std::unique_ptr<Files> MakeFiles(const HeadlessOptions& options, MemoryFiles*& memory) {
    if (!options.dataDir.empty()) return std::make_unique<DiskFiles>(options.dataDir);
    auto files = std::make_unique<MemoryFiles>();
    memory = files.get();
    return files;
}

std::unique_ptr<Assets> MakeAssets(const HeadlessOptions& options, MemoryAssets*& memory) {
    if (!options.assetsDir.empty()) return std::make_unique<FolderAssets>(options.assetsDir);
    auto assets = std::make_unique<MemoryAssets>();
    memory = assets.get();
    return assets;
}

std::unique_ptr<LocalServices> MakeLocalServices(const HeadlessOptions& options, Files& files,
                                                 HeadlessServices& recorder) {
    if (!options.localServices) return nullptr;
    auto local = std::make_unique<LocalServices>(files);
    local->recorder = &recorder;
    return local;
}

}  // namespace

// Members are initialised in the order the class declares them, so the seed is read before the
// options are moved from.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions o)
    : random(o.seed),
      options(std::move(o)),
      fileStore(MakeFiles(options, memoryFileStore)),
      assetStore(MakeAssets(options, memoryAssetStore)),
      localServiceStore(MakeLocalServices(options, *fileStore, services)),
      bundle{app,
             input,
             audio,
             haptics,
             *fileStore,
             *assetStore,
             localServiceStore ? static_cast<GameServices&>(*localServiceStore) : static_cast<GameServices&>(services),
             random,
             clipboard} {
    app.platform = RuntimePlatform::Headless;
    app.utcSeconds = options.utcSeconds;
}

void HeadlessPlatform::Step(Scene& scene) {
    // Must come before the scene steps, or queued presses would arrive a frame late.
    input.BeginFrame();
    scene.Step(FrameSeconds);
}

}  // namespace nb
