// One game in a window: the front end, the scene on it and the body of its frame loop. The desktop
// calls Frame() in a loop of its own; the browser calls it from its animation frames.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "app/WindowedGame.h"
#include "app/WindowedOptions.h"
#include "platform/core/LookLibrary.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scene/GameScene.h"

namespace nb {

// The game's sounds, made once the first frame is up (a sixth of a second of synthesis, which would
// hold the title still) and handed to the mixer when done: on a worker where threads can be
// started, else on the loop's thread at the hand-over.
class SoundMaker {
public:
    void Start();
    // Once a frame: when the sounds are made, into the look library and the mixer.
    void HandOver(LookLibrary& looks, sdl::SdlFrontEnd& front);

private:
    std::future<LookLibrary> making;
};

// What quitting means where the game runs: the program ends, or (in a page, which cannot close
// itself) the game goes back to its title.
enum class QuitMeaning { EndProgram, BackToTitle };

class WindowedLoop {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the window and builds the game on it; `started` is the program's start, for --timing.
    // The loop keeps the looks: the front end draws from them as long as it lives.
    static Result<std::unique_ptr<WindowedLoop>> Create(const WindowedOptions& options, LookLibrary looks,
                                                        sdl::FrontEndOptions frontOptions, QuitMeaning quit,
                                                        Clock::time_point started);
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;
    ~WindowedLoop();

    // One frame: events, the game's step, the drawing, the hand-over of the sounds. `paced` waits for
    // the next frame's moment (the desktop); unpaced, the caller's clock calls at its own rate (the
    // browser's animation frames). Returns false once the game has ended.
    bool Frame(bool paced);

    // The game's state as the headless runner writes it, and the controls drawn last frame with their
    // rectangles in the drawing's pixels (`controls`, `drawable`) and the quits that went back to the
    // title (`backToTitle`), and whether a first-time hint card is up (`hintShowing`): JSON, for a
    // page's tests.
    std::string StateJson() const;
    sdl::SdlFrontEnd& Front() { return *front; }

private:
    WindowedLoop(const WindowedOptions& given, LookLibrary library, QuitMeaning quit, Clock::time_point start)
        : options(given), looks(std::move(library)), quitMeaning(quit), started(start) {}
    long long SinceStart() const;
    void BackToTitle();

    const WindowedOptions options;
    LookLibrary looks;
    const QuitMeaning quitMeaning;
    const Clock::time_point started;
    std::unique_ptr<sdl::SdlFrontEnd> front;
    std::unique_ptr<Scene> scene;
    GameRefs refs;
    WindowedGame game;
    SoundMaker sounds;
    bool quitting = false;
    int backToTitleCount = 0;  // quits that went back to the title
    float frameSeconds = 1.0f / 60.0f;
    Clock::time_point lastFrame{};
    // The start-up's milestones for --timing: the window open, the first frame's step done.
    long long windowAt = 0, steppedAt = 0;
};

}  // namespace nb
