// A platform of do-nothing parts for the engine core's tests: the core needs the bundle to build a
// scene, and these tests look only at objects, components, sequences and animation.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/core/Scene.h"

namespace nb::test {

// Supplies parts whose lookups and reads answer no, empty or an error and whose commands have no
// lasting effect, then binds them into one Platform. FakePlatform owns the parts and passes them
// to its own bundle, and SceneHarness builds a Scene on that bundle. A test creates objects in the
// scene and calls Frames, which moves time on by a fixed amount per step.
class NullInput : public Input {
public:
    bool GetButtonDown(Action) const override { return false; }
    using Input::GetButtonDown;
    int GamepadCount() const override { return 0; }
    bool GetUiDown(UiCommand) const override { return false; }
};

class NullAudio : public Audio {
public:
    void PlayOneShot(const AudioSource&, const AudioClip&, float) override {}
    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
};

class NullHaptics : public Haptics {
protected:
    void Deliver(HapticKind) override {}
};

class NullFiles : public Files {
public:
    std::string PersistentDataPath() const override { return "/nowhere"; }
    bool Exists(const std::string&) const override { return false; }
    // Reads fail even after a write below has reported success, because nothing is kept.
    Result<Bytes> ReadAll(const std::string& path) const override { return Error{"no file " + path}; }
    Status WriteAll(const std::string&, std::span<const uint8_t>) override { return Success(); }
    Status Rename(const std::string&, const std::string&) override { return Success(); }
};

class NullAssets : public Assets {
public:
    void Initialise() override {}
    std::vector<std::string> ListRoot(std::string_view) const override { return {}; }
    Result<Bytes> Open(const std::string& path) const override { return Error{"no asset " + path}; }
};

class NullServices : public GameServices {
public:
    void Initialise() override {}
    void Activate() override {}
    // The callback runs before this returns, so code that waits for an answer gets its refusal at
    // once. The two report calls below do the same.
    void Authenticate(std::function<void(bool)> done) override { done(false); }
    bool IsAuthenticated() const override { return false; }
    void ShowLeaderboards() override {}
    void ShowLeaderboard(const std::string&) override {}
    void ShowAchievements() override {}
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override { done(false); }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override { done(false); }
};

class NullClipboard : public Clipboard {
public:
    bool Copy(std::string_view) override { return false; }
    void RequestPaste() override {}
    std::optional<std::string> TakePasted() override { return std::nullopt; }
};

struct FakePlatform {
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    Application app;
    NullInput input;
    NullAudio audio;
    NullHaptics haptics;
    NullFiles files;
    NullAssets assets;
    NullServices services;
    // A fixed seed, so that the scene's random draws repeat from run to run.
    Random random{1};
    NullClipboard clipboard;
    // Declared last: members are initialised in declaration order, so the parts exist before the
    // bundle receives them.
    Platform platform{app, input, audio, haptics, files, assets, services, random, clipboard};
};

// A scene on the fake platform, stepped at 60 frames a second.
struct SceneHarness {
    FakePlatform fake;
    // Declared after the platform, so it is built later and destroyed first.
    Scene scene{fake.platform};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(FakePlatform::FrameSeconds);
    }
};

}  // namespace nb::test
