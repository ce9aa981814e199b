// The front end for a player on the desktop (and, built with SDL's Android project, on phones): the
// window, the renderers, SDL input with the on-screen buttons, OpenAL sound and rumble, the real data
// folder and assets, bundled as the Platform a scene is built on. It knows nothing of the game: it
// draws whatever meshes and widgets the scene holds, by the names in the look library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/LookLibrary.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/core/UiFocus.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/FolderAssets.h"
#include "platform/desktop/LocalServices.h"
#include "platform/sdl/CpuSceneRenderer.h"
#include "platform/sdl/CpuUiRenderer.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/FrameLimiter.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UiBuilder.h"
#include "platform/sdl/UiLayout.h"
#include "platform/sdl/UiRenderer.h"

namespace nb::sdl {

struct FrontEndOptions {
    WindowOptions window;
    std::string dataDir;    // "" = the user's data folder
    std::string assetsDir;  // the packaged assets
    std::string fontPath;   // a TrueType font; without one no text is drawn
    uint64_t seed = 0;      // 0 = from the clock
    bool sound = true;      // false: no audio device is opened
    // Sound opens after the first frame (OpenLateSound): a window shows sooner without it.
    bool soundLater = false;
    // Draw every frame with the full look (pictures to be kept), not the cheap ways a software
    // rasterizer or the CPU renderer take in a window.
    bool fullLook = false;
    // The threads the CPU renderer draws with; -1: one per core, up to CpuRenderPool::MostThreads.
    int renderThreads = -1;
    // Called after each write to the data folder (a page copies the folder to its lasting store).
    std::function<void()> afterDataWrite;
    // The device's vibration motor for rumble, where it has one (a phone's, in a page).
    std::function<void(uint32_t)> vibrate;
    // The system's clipboard where SDL's is not it (a page's is the browser's); SDL's when empty.
    std::function<std::unique_ptr<Clipboard>()> makeClipboard;
};

// The front end is the frame limiter's clock: its sleep waits on SDL's events, and a press ends it.
class SdlFrontEnd : public Drawer, private FrameClock {
public:
    static Result<std::unique_ptr<SdlFrontEnd>> Create(const LookLibrary& looks, const FrontEndOptions& options);
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
    ~SdlFrontEnd() override;

    Platform& Get() { return *bundle; }

    // Reads this frame's events: input, pointer, window changes. Returns false once the window was
    // asked to close (each close asks once; the caller decides how to quit).
    bool PollEvents();
    bool CloseRequested() const { return closeRequested; }
    void ClearCloseRequest() { closeRequested = false; }
    // Hidden or minimised: the caller should not step the game; sound is paused meanwhile.
    bool Paused() const { return paused; }

    // Drawer: the scene, then its canvases.
    void Draw(const Scene& scene) override;
    // For a frame that is stepped but never shown (a screenshot's frames before the last): lays the
    // interface out, so the canvases learn the screen's shape and the pointer's rectangles are
    // current as after a drawn frame, and draws no pixel.
    Drawer& LayoutOnly() { return layoutOnly; }
    // Shows the frame and waits for the next one; returns the real seconds of the frame.
    float Present() {
        Show();
        return WaitForNextFrame();
    }
    void Show();
    float WaitForNextFrame();
    // Writes the frame just drawn (before Present) as a PNG.
    Status SaveScreenshot(const std::string& path);

    // The sounds, once the library has them (a front end may open before they are made); with
    // `soundLater` this opens the audio device first.
    void LoadSounds(const LookLibrary& library);

    void SetQuality(int quality);
    int Quality() const;
    RendererKind Renderer() const { return window->Renderer(); }
    // The focus whose selected control is drawn highlighted (the menus' own); may be null.
    void SetFocus(UiFocus* source) { focus = source; }
    const UiLayout& Layout() const { return layout; }
    const UiFrame& LastUi() const { return lastUi; }
    bool HasFont() const { return font != nullptr; }

    Application app;
    SdlInput input;
    OpenAlAudio audio;
    SdlHaptics haptics{input};
    Random random;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<DiskFiles> files;
    std::unique_ptr<FolderAssets> assets;
    // The desktop's own client: a local player, the reports kept in the data folder, and its
    // screens, which the front end draws over the game.
    std::unique_ptr<LocalServices> services;

private:
    explicit SdlFrontEnd(const LookLibrary& library) : looks(library), uiBuilder(library, nullptr) {}
    struct LayoutDrawer : Drawer {
        explicit LayoutDrawer(SdlFrontEnd& owner) : front(owner) {}
        void Draw(const Scene& scene) override { front.BuildUi(scene); }
        SdlFrontEnd& front;
    };
    // This frame's interface into lastUi, for the screen's current layout.
    void BuildUi(const Scene& scene);
    // FrameClock.
    Clock::time_point Now() override;
    void SleepUntil(Clock::time_point when) override;
    // One event into the input, the pointer or the window's state; true for a press (IsPress).
    bool HandleEvent(const SDL_Event& e);
    void Pointer(Vec2 pixels, bool down, bool up, int64_t finger);
    // A press on no control: to the scene's ground touch, if one is on, at the ground under it.
    void TouchGround(Vec2 pixels);
    // While a services screen shows, the presses that close it go to it and not to the game.
    bool ClosesServicesScreen(const SDL_Event& e);
    Vec2 WindowToPixels(float x, float y) const;
    // Where the CPU renderers draw this frame: the window's surface, or the canvas in between.
    SDL_Surface* CpuTarget();

    const LookLibrary& looks;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FontAtlas> font;
    // One pair draws: the GL ES renderers, or the CPU ones with the window's surface (or, when its
    // pixels are not 0x00RRGGBB, a surface of that format blitted onto it).
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::unique_ptr<CpuSceneRenderer> cpuScene;
    std::unique_ptr<CpuUiRenderer> cpuUi;
    SDL_Surface* cpuCanvas = nullptr;
    bool soundWanted = false;
    UiBuilder uiBuilder;
    UiFrame lastUi;
    UiState uiState;  // kept, so that its list of held buttons is not made anew each frame
    LayoutDrawer layoutOnly{*this};
    UiLayout layout;
    // The scene the last interface was built from, for a tap on the ground between frames.
    const Scene* lastScene = nullptr;
    UiFocus* focus = nullptr;
    FrameLimiter limiter{60, *this};
    bool frameBegun = false;  // the next frame's input was begun by the wait, which read events into it
    int displayRate = 60;     // frames a second when the game asks for no rate of its own
    std::unique_ptr<Platform> bundle;
    // The pointer: what it pressed and whether it drags a slider.
    GameObject* pressedObject = nullptr;
    bool dragging = false;
    int64_t pressedBy = -2;  // the finger id, -1 for the mouse
    std::vector<std::pair<int64_t, Action>> heldTouches;
    bool closeRequested = false;
    bool paused = false;
    int drawableWidth = 1280, drawableHeight = 720;
};

}  // namespace nb::sdl
