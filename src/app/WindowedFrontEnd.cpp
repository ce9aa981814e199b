// The game in a window: the front end of platform/sdl with the game's looks and sounds, the scene
// built by the same builder the headless runner uses, and the loop. Also the screenshot mode, which
// plays on the runner's fixed clock and draws the last frames with the real renderer.
#include "app/WindowedFrontEnd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/InputFile.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "app/Script.h"
#include "app/StateRecorder.h"
#include "app/WebPage.h"
#include "app/WindowedGame.h"
#include "app/WindowedLoop.h"
#include "app/WindowedOptions.h"
#include "flow/GameManager.h"
#include "menus/HintCards.h"
#include "menus/UiManager.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"
#include "scene/Sounds.h"

#if defined(NB_HAS_SDL)
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/UiBuilder.h"
#endif
#if defined(__EMSCRIPTEN__)
#include "platform/web/StoredData.h"
#include "platform/web/Vibration.h"
#include "platform/web/WebClipboard.h"
#endif

namespace nb {

// Starts the game in a window, or renders a picture of it. RunWindowed parses the words, settles
// the assets folder and makes the looks, then goes to Play or, when a screenshot path is given, to
// Screenshot. Play hands everything to a WindowedLoop that runs on real time; Screenshot steps a
// scene on the headless platform and uses the real front end for layout and the final drawing.
// Both get their window settings from FrontEndOptionsOf. Built without SDL, RunWindowed prints a
// message and returns 1.
bool WantsHeadless(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--headless") != args.end();
}

#if !defined(NB_HAS_SDL)

int RunWindowed(const std::vector<std::string>&) {
    std::cerr << "nestbound: this program was built without the window front end (install the packages of "
                 "scripts/packages.sh and build again); use --headless (see --headless --help)\n";
    return 1;
}

#else

namespace {

constexpr const char* FontFile = "/fonts/Comfortaa-Bold.ttf";

sdl::FrontEndOptions FrontEndOptionsOf(const WindowedOptions& o, const std::string& assets) {
    sdl::FrontEndOptions f;
    f.window.width = o.width;
    f.window.height = o.height;
    f.window.fullscreen = o.fullscreen;
    f.dataDir = o.dataDir;
    f.assetsDir = assets;
    f.seed = o.seed;
    f.sound = o.sound;
    const sdl::RendererRequest request = sdl::ParseRendererRequest(o.renderer).value_or(sdl::RendererRequest::Auto);
    f.window.renderer = sdl::ChooseRenderer(request, sdl::ProbeRenderer());
    // Set for auto alone, so an explicit gl isn't silently replaced by the processor.
    f.window.cpuWhenNoGl = request == sdl::RendererRequest::Auto;
    // The path is set only when the font opens. Otherwise it keeps its default, and the game goes
    // on without text after the warning in Play.
    if (!assets.empty() && std::ifstream(assets + FontFile).good()) f.fontPath = assets + FontFile;
#if defined(__EMSCRIPTEN__)
    // A page: the canvas fills the page (its size is the page's), the data folder is kept in the
    // browser's store, rumble is the phone's vibration, the clipboard is the browser's, and the scene
    // is drawn with WebGL 2.
    f.window.fullscreen = false;
    // Assigned after the general settings so that it wins over --data-dir, as the line above wins
    // over --fullscreen.
    f.dataDir = web::StoredData::Folder;
    f.afterDataWrite = web::StoredData::Persist;
    f.vibrate = web::Vibrate;
    f.makeClipboard = [] { return std::make_unique<web::WebClipboard>(); };
#endif
    return f;
}

// Plays until the game ends; in a page, hands the loop to the browser's animation frames and returns.
int Play(const WindowedOptions& o, LookLibrary looks, const std::string& assets,
         std::chrono::steady_clock::time_point started) {
#if defined(__EMSCRIPTEN__)
    const QuitMeaning quit = QuitMeaning::BackToTitle;
#else
    const QuitMeaning quit = QuitMeaning::EndProgram;
#endif
    Result<std::unique_ptr<WindowedLoop> > created =
        WindowedLoop::Create(o, std::move(looks), FrontEndOptionsOf(o, assets), quit, started);
    if (!created) {
        std::cerr << "nestbound: " << created.ErrorMessage() << "\n";
        return 1;
    }
    std::unique_ptr<WindowedLoop> loop = std::move(created).Value();
    if (!loop->Front().HasFont())
        std::cerr << "nestbound: no font in " << assets << FontFile << ": the window shows no text\n";
#if defined(__EMSCRIPTEN__)
    // Ownership moves to the page here, so the 0 returned below means the loop was handed over,
    // not that the game has ended.
    WebPage(std::move(loop));
#else
    // The condition does all the work: Frame(true) waits for the next frame's moment itself, and
    // false means the game has ended. The loop's destructor then stops the sound.
    while (loop->Frame(true)) {
    }
#endif
    return 0;
}

Result<std::string> ReadText(const std::string& path) {
    Result<std::string> text = ReadInputFile(path);
    if (!text) return Error{"cannot read script '" + path + "': " + text.ErrorMessage()};
    return text;
}

// Returns 0 once the picture is saved, 2 when the script can't be read or parsed or a hook command
// fails, and 1 when the front end, the scene, a dump or the picture fails.
int Screenshot(const WindowedOptions& o, const LookLibrary& looks, const std::string& assets) {
    // Must outlive the script: parsed hook commands point into it, and those pointers are followed
    // when the commands run.
    const SceneHooks hooks = DefaultSceneHooks();
    Script script;
    // Read and parsed before any window or scene exists, so a bad script ends the run before that
    // work starts. Without a script the command loop below has nothing to do.
    if (!o.scriptPath.empty()) {
        Result<std::string> text = ReadText(o.scriptPath);
        if (!text) {
            std::cerr << "nestbound: " << text.ErrorMessage() << "\n";
            return 2;
        }
        Result<Script> parsed = ParseScript(*text, hooks);
        if (!parsed) {
            std::cerr << "nestbound: " << o.scriptPath << ": " << parsed.ErrorMessage() << "\n";
            return 2;
        }
        script = std::move(parsed).Value();
    }
    WindowedOptions windowOptions = o;
    windowOptions.sound = false;
    sdl::FrontEndOptions frontOptions = FrontEndOptionsOf(windowOptions, assets);
    frontOptions.window.allowOffscreen = true;  // a picture needs no screen
    frontOptions.fullLook = !o.asPlayed;
    Result<std::unique_ptr<sdl::SdlFrontEnd> > created = sdl::SdlFrontEnd::Create(looks, frontOptions);
    if (!created) {
        std::cerr << "nestbound: " << created.ErrorMessage() << "\n";
        return 1;
    }
    sdl::SdlFrontEnd& front = **created;

    RunOptions run;
    run.dataDir = o.dataDir;
    run.assetsDir = assets;
    // Seed 0 becomes 1 for the scene, so --seed 0 and --seed 1 start it alike, while the front
    // end's options keep the 0.
    run.seed = o.seed != 0 ? o.seed : 1;
    if (!o.levelPath.empty()) run.extra["--level"] = o.levelPath;
    // The scene gets this platform and not the front end's, so its input comes from the script and
    // its time from fixed steps, whatever the speed of the machine.
    HeadlessPlatform platform(HeadlessOptions{run.dataDir, run.assetsDir, run.seed});
    Scene scene(platform.Get());
    RunContext context{scene, platform, run};
    if (hooks.buildScene) {
        if (Status built = hooks.buildScene(context); !built) {
            std::cerr << "nestbound: " << built.ErrorMessage() << "\n";
            return 1;
        }
    }
    const WindowedGame game = WindowedGame::Find(scene);
    front.SetFocus(game.focus);
    // Hints are turned on here only by --hints, unlike in WindowedLoop::Create, which enables them
    // whenever the scene has them.
    if (o.hints && game.hints != nullptr) game.hints->enabled = true;
    // The one way a frame is run, for script commands and final frames alike. BeginFrame comes
    // before the step so that the presses and text queued for the next frame are this frame's
    // input when the scene reads it. A null drawer steps the game without drawing.
    auto frame = [&](Drawer* drawer) {
        platform.input.BeginFrame();
        // The option wins, then the player's stored level, then the front end's current one when
        // there is no game manager. Asking each frame lets a change of the stored level take
        // effect in the next.
        front.SetQuality(o.quality ? *o.quality : game.Quality(front.Quality()));
        sdl::UiBuilder::MarkCanvases(scene, front.Layout());
        scene.Step(HeadlessPlatform::FrameSeconds, drawer);
    };
    StateRecorder recorder;
    for (const ScriptCommand& command : script.commands) {
        // A quit skips the remaining commands, dumps included, but the closing frames still run
        // and the picture is still saved.
        if (platform.app.quitRequested) break;
        const std::string where = "line " + std::to_string(command.line) + ": ";
        switch (command.kind) {
            case CommandKind::Wait:
                // The quit is tested between frames too: a wait of 10 with a quit in its third
                // frame runs three.
                for (int i = 0; i < command.count && !platform.app.quitRequested; ++i) frame(nullptr);
                break;
            case CommandKind::Press:
                // All actions are queued before the single frame, so they are down together; two
                // actions cost one frame, not two.
                for (const Action action : command.actions) platform.input.PressNextFrame(action);
                frame(nullptr);
                break;
            case CommandKind::Ui:
                for (const UiCommand ui : command.ui) platform.input.PressUiNextFrame(ui);
                frame(nullptr);
                break;
            case CommandKind::Type:
                platform.input.TypeNextFrame(command.text);
                frame(nullptr);
                break;
            case CommandKind::Gamepads:
                platform.input.SetGamepadCount(command.count);
                break;
            case CommandKind::Dump:
                // One recorder serves all dumps, so each lists the sounds and pulses since the
                // dump before it, not since the start.
                if (Status written = WriteStateFile(command.file, recorder.Capture(context, hooks)); !written) {
                    std::cerr << where << written.ErrorMessage() << "\n";
                    return 1;
                }
                break;
            case CommandKind::Hook:
                if (Status done = command.hook->run(context, command.args); !done) {
                    std::cerr << where << done.ErrorMessage() << "\n";
                    return 2;
                }
                break;
        }
    }
    // Only the last frame is drawn: the ones before it are stepped and their interface laid out,
    // which is all a later frame can depend on, without pixels or a wait for the display.
    for (int i = 0; i < o.frames; ++i) {
        front.PollEvents();
        // With 3 frames, i = 0 and 1 only lay out the interface and i = 2 draws. The cast gives
        // both arms of the choice one pointer type.
        frame(i + 1 == o.frames ? static_cast<Drawer*>(&front) : &front.LayoutOnly());
    }
    if (Status saved = front.SaveScreenshot(o.screenshot); !saved) {
        std::cerr << "nestbound: " << saved.ErrorMessage() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
    // Taken before anything else so that --timing also counts the parsing and the making of the
    // looks.
    const auto started = std::chrono::steady_clock::now();
    Result<WindowedOptions> options = ParseWindowedOptions(args);
    if (!options) {
        std::cerr << "nestbound: " << options.ErrorMessage() << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << WindowedUsage();
        return 0;
    }
    const std::string assets = options->assetsDir.empty() ? BuiltAssetsFolder() : options->assetsDir;
    // A screenshot is silent; a game makes its sounds once its first frame shows.
    LookLibrary looks = look::MakeGameLooks(false);
    // Play takes the looks over because its loop must keep them as long as its front end lives.
    // Screenshot can borrow them, since its front end is gone before this function returns.
    return options->screenshot.empty() ? Play(*options, std::move(looks), assets, started)
                                       : Screenshot(*options, looks, assets);
}

#endif

}  // namespace nb
