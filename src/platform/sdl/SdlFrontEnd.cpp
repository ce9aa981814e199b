// The front end's frame: events in, the scene and its canvases drawn, the frame shown at its pace.
#include "platform/sdl/SdlFrontEnd.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Threads.h"
#include "platform/core/Ui.h"
#include "platform/sdl/FontAtlasFile.h"
#include "platform/sdl/GroundPick.h"
#include "platform/sdl/SceneView.h"

namespace nb::sdl {

namespace {

// The font and its atlas.
Result<Bytes> ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot open the font '" + path + "'"};
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > (size_t{32} << 20)) return Error{"the font '" + path + "' is larger than 32 MiB"};
    return bytes;
}

// A press of a key, button or finger, or a request to close: the loop's wait ends for it, so that
// the frame that shows it starts at once.
bool IsPress(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            return e.key.repeat == 0;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_CLOSE;
        default:
            return false;
    }
}

// The refresh rate of the display the window is on; 60 where SDL does not know it.
int DisplayRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

}  // namespace

Result<std::unique_ptr<SdlFrontEnd>> SdlFrontEnd::Create(const LookLibrary& looks, const FrontEndOptions& options) {
    std::unique_ptr<SdlFrontEnd> f(new SdlFrontEnd(looks));
    // SDL's video starts before any other thread of ours: its start can fork (libdbus launching a
    // session bus), and a child forked while another thread holds a lock (the allocator's, under the
    // sanitizers) can be stuck for good, with SDL waiting on it.
    if (Status video = SdlWindow::StartVideo(options.window); !video) return video.GetError();
    // The font is baked while the window and its context open (both take a while and neither
    // needs the other); the atlas is needed only once the interface's renderer is made.
    std::future<Result<FontAtlas>> baking;
    if (!options.fontPath.empty()) {
        // Run on the caller's thread at get() when no thread can be started.
        baking = std::async(BackgroundLaunch(), [path = options.fontPath]() -> Result<FontAtlas> {
            Result<Bytes> ttf = ReadFontFile(path);
            if (!ttf) return ttf.GetError();
            // The build bakes the atlas beside the font; one that is missing or of another font is
            // baked here.
            if (Result<Bytes> file = ReadFontFile(FontAtlasFile::PathFor(path)); file) {
                if (Result<FontAtlas> read = FontAtlasFile::Load(*file, *ttf); read) return read;
            }
            Result<FontAtlas> atlas = FontAtlas::Bake(std::move(ttf).Value());
            if (!atlas) return Error{path + ": " + atlas.ErrorMessage()};
            return atlas;
        });
    }
    Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open(options.window);
    if (!window) return window.GetError();  // the future's destructor waits for the bake
    f->window = std::move(window).Value();
    f->window->DrawableSize(f->drawableWidth, f->drawableHeight);
    f->displayRate = DisplayRate(f->window->Handle());
    f->layout = UiLayout::ForScreen(f->drawableWidth, f->drawableHeight);

    if (baking.valid()) {
        Result<FontAtlas> atlas = baking.get();
        if (!atlas) return atlas.GetError();
        f->font = std::make_unique<FontAtlas>(std::move(atlas).Value());
    }
    f->uiBuilder = UiBuilder(looks, f->font.get());
    if (f->window->Renderer() == RendererKind::Gl) {
        // A window on a software rasterizer draws the scene the cheap way; a picture to be kept has
        // the full look of a GPU.
        Result<std::unique_ptr<SceneRenderer>> scene = SceneRenderer::Create(looks, !options.fullLook);
        if (!scene) return scene.GetError();
        f->sceneRenderer = std::move(scene).Value();
        Result<std::unique_ptr<UiRenderer>> ui = UiRenderer::Create(f->font.get());
        if (!ui) return ui.GetError();
        f->uiRenderer = std::move(ui).Value();
    } else {
        f->cpuScene = std::make_unique<CpuSceneRenderer>(looks, options.renderThreads);
        if (options.fullLook) f->cpuScene->SetRenderScale(1);
        f->cpuUi = std::make_unique<CpuUiRenderer>(f->font.get());
    }

    // The device is tried once: now, or with the sounds after the first frame.
    f->soundWanted = options.sound && options.soundLater;
    if (options.sound && !options.soundLater && f->audio.Open()) f->audio.Load(looks);
    f->input.OpenControllers();
    // SDL starts its text input with the video on the desktop; the game asks for it while it types.
    f->input.SetTyping(false);
    f->files = std::make_unique<DiskFiles>(options.dataDir);
    f->files->SetWrittenHook(options.afterDataWrite);
    f->haptics.vibrate = options.vibrate;
    f->clipboard = options.makeClipboard ? options.makeClipboard() : std::make_unique<SdlClipboard>();
    f->assets = std::make_unique<FolderAssets>(options.assetsDir);
    f->services = std::make_unique<LocalServices>(*f->files);
    // Users add their own controller mappings the SDL way: SDL_GAMECONTROLLERCONFIG, or this file.
    const std::string mappings = f->files->PersistentDataPath() + "/gamecontrollerdb.txt";
    if (std::ifstream(mappings).good()) SDL_GameControllerAddMappingsFromFile(mappings.c_str());
    f->random.Seed(options.seed != 0
                       ? options.seed
                       : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    f->app.platform = RuntimePlatform::LinuxPlayer;
    f->app.screenWidth = static_cast<int>(f->layout.canvasWidth);
    f->app.screenHeight = static_cast<int>(f->layout.canvasHeight);
    f->bundle = std::make_unique<Platform>(Platform{f->app, f->input, f->audio, f->haptics, *f->files, *f->assets,
                                                    *f->services, f->random, *f->clipboard});
    return f;
}

SdlFrontEnd::~SdlFrontEnd() {
    audio.StopAll();
    if (cpuCanvas != nullptr) SDL_FreeSurface(cpuCanvas);
    // GL objects go before the context, which the window holds.
    uiRenderer.reset();
    sceneRenderer.reset();
    window.reset();
}

Vec2 SdlFrontEnd::WindowToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    window->WindowSize(ww, wh);
    return {x * static_cast<float>(drawableWidth) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(drawableHeight) / static_cast<float>(std::max(wh, 1))};
}

void SdlFrontEnd::Pointer(Vec2 p, bool down, bool up, int64_t finger) {
    if (down) {
        const UiHit* hit = lastUi.HitAt(p);
        if (hit == nullptr) {
            TouchGround(p);
            return;
        }
        if (hit->touchAction) {
            input.Press(*hit->touchAction);
            heldTouches.emplace_back(finger, *hit->touchAction);
            return;
        }
        pressedObject = hit->object;
        pressedBy = finger;
        dragging = dynamic_cast<Slider*>(hit->control) != nullptr;
    }
    if (pressedObject == nullptr || finger != pressedBy) {
        if (up) std::erase_if(heldTouches, [finger](const auto& held) { return held.first == finger; });
        return;
    }
    // The pressed control may have gone with its panel.
    const UiHit* mine = nullptr;
    for (const UiHit& h : lastUi.hits) {
        if (h.object == pressedObject) mine = &h;
    }
    if (mine == nullptr) {
        pressedObject = nullptr;
        return;
    }
    if (dragging) {
        auto* slider = static_cast<Slider*>(mine->control);
        const float span = std::max(mine->trackMax - mine->trackMin, 1.0f);
        const float f = Clamp01((p.x - mine->trackMin) / span);
        slider->SetValue(slider->minValue + f * (slider->maxValue - slider->minValue));
    }
    if (up) {
        const bool inside = p.x >= mine->min.x && p.x <= mine->max.x && p.y >= mine->min.y && p.y <= mine->max.y;
        if (inside && !dragging) {
            const bool pressable =
                dynamic_cast<Button*>(mine->control) != nullptr || dynamic_cast<Toggle*>(mine->control) != nullptr;
            if (pressable && focus != nullptr) focus->NotePress();
            if (auto* button = dynamic_cast<Button*>(mine->control))
                button->Press();
            else if (auto* toggle = dynamic_cast<Toggle*>(mine->control))
                toggle->Press();
        }
        pressedObject = nullptr;
        dragging = false;
    }
}

namespace {

// The first ground touch that is on, under `obj` or below it.
GroundTouch* FindGroundTouch(const GameObject& obj) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return nullptr;
    if (GroundTouch* touch = obj.GetComponent<GroundTouch>(); touch != nullptr && touch->Enabled()) return touch;
    for (int i = 0; i < obj.ChildCount(); ++i) {
        if (GroundTouch* found = FindGroundTouch(obj.Child(i))) return found;
    }
    return nullptr;
}

}  // namespace

void SdlFrontEnd::TouchGround(Vec2 p) {
    if (lastScene == nullptr) return;
    GroundTouch* touch = FindGroundTouch(lastScene->Root());
    if (touch == nullptr || !touch->onTouch) return;
    // Rare enough to walk the scene afresh: the view is the one the last frame was drawn with.
    SceneView view(looks);
    view.Update(*lastScene, drawableWidth, drawableHeight);
    if (const std::optional<Vec3> ground =
            GroundPoint(view.ViewProjection(), p, drawableWidth, drawableHeight, touch->height)) {
        touch->onTouch(*ground);
    }
}

bool SdlFrontEnd::ClosesServicesScreen(const SDL_Event& e) {
    if (services == nullptr || !services->Screen()) return false;
    bool close = false;
    switch (e.type) {
        case SDL_KEYDOWN:
            close = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_TAB || e.key.keysym.sym == SDLK_RETURN;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            close = e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                    e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
            break;
        case SDL_MOUSEBUTTONDOWN:
            close = e.button.which != SDL_TOUCH_MOUSEID;
            break;
        case SDL_FINGERDOWN:
            close = true;
            break;
        default:
            break;
    }
    if (close) services->CloseScreen();
    return close;
}

bool SdlFrontEnd::HandleEvent(const SDL_Event& e) {
    if (ClosesServicesScreen(e)) return true;
    switch (e.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    paused = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    paused = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested = true;
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    displayRate = DisplayRate(window->Handle());
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            paused = true;
            // A suspended app may be ended without another word: what is saved goes to the disk now.
            files->Flush();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            paused = false;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 ||
                                      ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT) != 0))) {
                window->ToggleFullscreen();
                break;  // Alt+Enter is no submit
            }
            input.Handle(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    e.type == SDL_MOUSEBUTTONDOWN, e.type == SDL_MOUSEBUTTONUP, -1);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK) == 0) break;
            Pointer(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), false, false, -1);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Pointer({e.tfinger.x * static_cast<float>(drawableWidth), e.tfinger.y * static_cast<float>(drawableHeight)},
                    e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP, static_cast<int64_t>(e.tfinger.fingerId));
            break;
        default:
            input.Handle(e);
            break;
    }
    return IsPress(e);
}

bool SdlFrontEnd::PollEvents() {
    // The wait after the last frame may have read some of this frame's events already.
    if (!frameBegun) input.BeginFrame();
    frameBegun = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    audio.SetPaused(paused);
    haptics.Update(SDL_GetTicks());
    audio.Update();
    SDL_ShowCursor(app.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    limiter.SetRate(app.targetFrameRate > 0 ? app.targetFrameRate : displayRate);
    window->DrawableSize(drawableWidth, drawableHeight);
    layout = UiLayout::ForScreen(drawableWidth, drawableHeight);
    app.screenWidth = static_cast<int>(layout.canvasWidth);
    app.screenHeight = static_cast<int>(layout.canvasHeight);
    return !closeRequested;
}

void SdlFrontEnd::LoadSounds(const LookLibrary& library) {
    if (!audio.HasDevice()) {
        if (!soundWanted) return;
        soundWanted = false;
        if (!audio.Open()) return;
    }
    audio.Load(library);
}

void SdlFrontEnd::SetQuality(int quality) {
    if (sceneRenderer != nullptr) sceneRenderer->SetQuality(quality);
    if (cpuScene != nullptr) cpuScene->SetQuality(quality);
}

int SdlFrontEnd::Quality() const {
    return sceneRenderer != nullptr ? sceneRenderer->Quality() : cpuScene->Quality();
}

SDL_Surface* SdlFrontEnd::CpuTarget() {
    SDL_Surface* screen = window->Surface();
    if (screen == nullptr) return nullptr;
    if (screen->format->format == SDL_PIXELFORMAT_RGB888 || screen->format->format == SDL_PIXELFORMAT_ARGB8888) {
        if (cpuCanvas != nullptr) SDL_FreeSurface(cpuCanvas);
        cpuCanvas = nullptr;
        return screen;
    }
    if (cpuCanvas == nullptr || cpuCanvas->w != screen->w || cpuCanvas->h != screen->h) {
        if (cpuCanvas != nullptr) SDL_FreeSurface(cpuCanvas);
        cpuCanvas = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return cpuCanvas;
}

void SdlFrontEnd::Draw(const Scene& scene) {
    window->DrawableSize(drawableWidth, drawableHeight);
    const float seconds = static_cast<float>(scene.Time().realtimeSinceStartup);
    SDL_Surface* target = nullptr;
    if (cpuScene != nullptr) {
        target = CpuTarget();
        if (target == nullptr) return;  // SDL has no pixels for the window this frame
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        drawableWidth = target->w;
        drawableHeight = target->h;
    }
    layout = UiLayout::ForScreen(drawableWidth, drawableHeight);
    auto* pixels = target != nullptr ? static_cast<uint32_t*>(target->pixels) : nullptr;
    const int pitch = target != nullptr ? target->pitch / 4 : 0;
    // The interface is built first, so that the CPU renderer can draw it over each band of the
    // picture as soon as the band is stretched.
    BuildUi(scene);
    if (target == nullptr) {
        sceneRenderer->Render(scene, drawableWidth, drawableHeight, seconds);
        uiRenderer->Draw(lastUi, drawableWidth, drawableHeight);
        return;
    }
    auto drawUi = [](void* self, uint32_t* rows, int width, int height, int rowPitch, int rowBegin, int rowEnd) {
        const auto* front = static_cast<const SdlFrontEnd*>(self);
        front->cpuUi->DrawRows(front->lastUi, rows, width, height, rowPitch, rowBegin, rowEnd);
    };
    cpuScene->Render(scene, pixels, drawableWidth, drawableHeight, pitch, seconds, CpuOverlay{drawUi, this});
    if (target->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // A window whose pixels carry alpha would be see-through where the renderers leave it 0.
        for (int y = 0; y < drawableHeight; ++y) {
            uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < drawableWidth; ++x) row[x] |= 0xFF000000u;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target == cpuCanvas) SDL_BlitSurface(cpuCanvas, nullptr, window->Surface(), nullptr);
}

void SdlFrontEnd::BuildUi(const Scene& scene) {
    lastScene = &scene;
    layout = UiLayout::ForScreen(drawableWidth, drawableHeight);
    uiState.focused = focus != nullptr ? focus->SelectedObject() : nullptr;
    uiState.pressed = pressedObject;
    uiState.heldTouchActions.clear();
    for (const auto& held : heldTouches) uiState.heldTouchActions.push_back(held.second);
    // The walk only reads the scene, but it sets each canvas's layout flag for the game to read.
    uiBuilder.Build(const_cast<Scene&>(scene), layout, uiState, lastUi);
    if (services != nullptr && services->Screen())
        uiBuilder.AddScreen(lastUi, layout, services->Screen()->title, services->Screen()->rows);
}

void SdlFrontEnd::Show() {
    window->Swap();
}

float SdlFrontEnd::WaitForNextFrame() {
    return limiter.Wait();
}

FrameClock::Clock::time_point SdlFrontEnd::Now() {
    return Clock::now();
}

void SdlFrontEnd::SleepUntil(Clock::time_point when) {
    // The wait reads the events that come meanwhile into the next frame; a press ends it, so that the
    // press shows after one frame's work instead of after the rest of the period and the work.
    if (!frameBegun) {
        input.BeginFrame();
        frameBegun = true;
    }
    while (true) {
        const Clock::time_point now = Clock::now();
        if (now >= when) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
        if (ms < 1) {
            std::this_thread::sleep_until(when);
            return;
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(ms)) != 0 && HandleEvent(e)) return;
    }
}

Status SdlFrontEnd::SaveScreenshot(const std::string& path) {
    const int w = drawableWidth, h = drawableHeight;
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> rgba(row * static_cast<size_t>(h));
    if (cpuScene != nullptr) {
        SDL_Surface* target = CpuTarget();
        if (target == nullptr || target->w < w || target->h < h) return Error{"no picture was drawn to save"};
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(target->pixels) +
                                                                static_cast<ptrdiff_t>(y) * target->pitch);
            unsigned char* dst = rgba.data() + static_cast<size_t>(y) * row;
            for (int x = 0; x < w; ++x) {
                dst[x * 4 + 0] = static_cast<unsigned char>(src[x] >> 16);
                dst[x * 4 + 1] = static_cast<unsigned char>(src[x] >> 8);
                dst[x * 4 + 2] = static_cast<unsigned char>(src[x]);
                dst[x * 4 + 3] = 255;
            }
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    } else {
        std::vector<unsigned char> pixels(rgba.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL's rows run from the bottom; PNG's from the top.
        for (int y = 0; y < h; ++y) {
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
                        rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
        }
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), static_cast<int>(row))) {
        return Error{"cannot write the screenshot '" + path + "'"};
    }
    return Success();
}

}  // namespace nb::sdl
