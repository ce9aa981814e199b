// Chooses the stores from the options and steps the fixed clock.
#include "platform/headless/HeadlessPlatform.h"

#include <utility>

#include "platform/core/Scene.h"

namespace nb {
namespace {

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

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions o)
    : random(o.seed),
      options(std::move(o)),
      fileStore(MakeFiles(options, memoryFileStore)),
      assetStore(MakeAssets(options, memoryAssetStore)),
      bundle{app, input, audio, haptics, *fileStore, *assetStore, services, random} {
    app.platform = RuntimePlatform::Headless;
}

void HeadlessPlatform::Step(Scene& scene) {
    input.BeginFrame();
    scene.Step(FrameSeconds);
}

}  // namespace nb
