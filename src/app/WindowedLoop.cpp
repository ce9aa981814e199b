// The body of the window's frame loop, shared by the desktop's loop and the browser's animation
// frames: events in, a step of the game, the frame shown, the sounds handed over once made.
#include "app/WindowedLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "flow/GameManager.h"
#include "menus/HintCards.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Threads.h"
#include "platform/sdl/UiBuilder.h"
#include "scene/Sounds.h"

namespace nb {

void SoundMaker::Start() {
    making = std::async(BackgroundLaunch(), [] {
        LookLibrary made;
        sound::AddSounds(made);
        return made;
    });
}

void SoundMaker::HandOver(LookLibrary& looks, sdl::SdlFrontEnd& front) {
    // A deferred job reports `deferred`, never `ready`: it is run here, by get().
    if (!making.valid() || making.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    LookLibrary made = making.get();
    for (auto& [name, clip] : made.sounds) looks.sounds[name] = std::move(clip);
    front.LoadSounds(looks);
}

Result<std::unique_ptr<WindowedLoop>> WindowedLoop::Create(const WindowedOptions& options, LookLibrary looks,
                                                           sdl::FrontEndOptions frontOptions, QuitMeaning quit,
                                                           Clock::time_point started) {
    std::unique_ptr<WindowedLoop> loop(new WindowedLoop(options, std::move(looks), quit, started));
    // The window shows its first frame before the audio device opens (it takes a while to find one).
    frontOptions.soundLater = true;
    Result<std::unique_ptr<sdl::SdlFrontEnd>> created = sdl::SdlFrontEnd::Create(loop->looks, frontOptions);
    loop->windowAt = loop->SinceStart();
    if (!created) return created.GetError();
    loop->front = std::move(created).Value();
    loop->scene = std::make_unique<Scene>(loop->front->Get());
    loop->refs = BuildGameScene(*loop->scene);
    loop->game = WindowedGame::Find(*loop->scene);
    loop->front->SetFocus(loop->game.focus);
    if (loop->game.hints != nullptr) loop->game.hints->enabled = true;
    return loop;
}

WindowedLoop::~WindowedLoop() {
    if (front != nullptr) front->audio.StopAll();
}

long long WindowedLoop::SinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
}

void WindowedLoop::BackToTitle() {
    front->app.quitRequested = false;
    quitting = false;
    ++backToTitleCount;
    if (game.um != nullptr) game.um->CloseMenus(false);
    if (game.gm != nullptr) game.gm->SplashSetup();
}

bool WindowedLoop::Frame(bool paced) {
    if (front->app.quitRequested) {
        if (quitMeaning == QuitMeaning::EndProgram) return false;
        BackToTitle();
    }
    front->PollEvents();
    if (front->CloseRequested()) {
        front->ClearCloseRequest();
        // Closing the window quits the way the quit control does (saving first); a second close
        // while that runs ends at once.
        if (quitting || game.um == nullptr) return false;
        quitting = true;
        game.um->QuitToDesktop();
    }
    if (front->Paused()) {
        // Hidden or minimised: no game time passes and nothing is drawn.
        front->Show();
        if (paced) front->WaitForNextFrame();
        frameSeconds = 1.0f / 60.0f;
        lastFrame = {};
        return true;
    }
    front->SetQuality(options.quality ? *options.quality : game.Quality(front->Quality()));
    sdl::UiBuilder::MarkCanvases(*scene, front->Layout());
    // The one reading of the wall clock: the day's board goes by its date.
    front->app.utcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    scene->Step(std::min(frameSeconds, 0.1f), front.get());
    if (steppedAt == 0) steppedAt = SinceStart();
    front->Show();
    const bool first = scene->Time().frameCount == 1;
    if (first && options.timing) {
        std::cout << "first frame " << SinceStart() << " ms after main, " << sdl::RendererName(front->Renderer())
                  << " renderer (window open at " << windowAt << " ms, first step done at " << steppedAt << " ms)"
                  << std::endl;
    }
    if (paced) {
        frameSeconds = front->WaitForNextFrame();
    } else {
        const Clock::time_point now = Clock::now();
        if (lastFrame != Clock::time_point{}) frameSeconds = std::chrono::duration<float>(now - lastFrame).count();
        lastFrame = now;
    }
    if (first) sounds.Start();  // the first frame is up: now the sounds
    sounds.HandOver(looks, *front);
    return true;
}

std::string WindowedLoop::StateJson() const {
    nlohmann::json state;
    state["frame"] = scene->Time().frameCount;
    state["quitRequested"] = front->app.quitRequested;
    state["backToTitle"] = backToTitleCount;
    state["hintShowing"] = game.hints != nullptr && game.hints->Showing();
    WriteGameState(refs, state);
    WriteMenuState(refs, *scene, state);
    const sdl::UiLayout& layout = front->Layout();
    state["drawable"] = {layout.pixelWidth, layout.pixelHeight};
    nlohmann::json controls = nlohmann::json::array();
    for (const sdl::UiHit& hit : front->LastUi().hits) {
        nlohmann::json control = {{"min", {hit.min.x, hit.min.y}}, {"max", {hit.max.x, hit.max.y}}};
        if (hit.object != nullptr) control["name"] = hit.object->name;
        if (hit.touchAction) control["action"] = std::string(ActionName(*hit.touchAction));
        controls.push_back(std::move(control));
    }
    state["controls"] = std::move(controls);
    return state.dump();
}

}  // namespace nb
