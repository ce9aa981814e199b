// Typing a level's name in a real window: the X server gets key presses from its test
// extension (XTest, loaded at run time), as from a keyboard, and SDL's own text input
// carries them through the front end into the editor's name. The click on the settings card's
// "Name" control starts SDL's text input and Enter stops it; without it no text arrives at all.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/WindowedGame.h"
#include "menus/EditorPanel.h"
#include "menus/UiManager.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

// The few calls of Xlib and XTest the test needs, looked up in the libraries SDL's X11 driver loads,
// on a connection of the test's own to the window's X server.
struct FakeInput {
    using Display = void;
    using OpenDisplay = Display* (*)(const char*);
    using CloseDisplay = int (*)(Display*);
    using KeysymToKeycode = unsigned char (*)(Display*, unsigned long);
    using KeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
    using MotionEvent = int (*)(Display*, int, int, int, unsigned long);
    using Flush = int (*)(Display*);

    void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    Display* display = nullptr;
    KeysymToKeycode keycode = nullptr;
    KeyEvent key = nullptr;
    MotionEvent motion = nullptr;
    Flush flush = nullptr;

    CloseDisplay close = nullptr;

    FakeInput() = default;
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;
    ~FakeInput() {
        if (display != nullptr) close(display);
    }

    bool Load() {
        if (xlib == nullptr || xtst == nullptr) return false;
        const auto open = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
        if (open == nullptr || close == nullptr) return false;
        display = open(nullptr);
        if (display == nullptr) return false;
        keycode = reinterpret_cast<KeysymToKeycode>(dlsym(xlib, "XKeysymToKeycode"));
        flush = reinterpret_cast<Flush>(dlsym(xlib, "XFlush"));
        key = reinterpret_cast<KeyEvent>(dlsym(xtst, "XTestFakeKeyEvent"));
        motion = reinterpret_cast<MotionEvent>(dlsym(xtst, "XTestFakeMotionEvent"));
        return keycode != nullptr && flush != nullptr && key != nullptr && motion != nullptr;
    }
    void Tap(unsigned long keysym, bool shift = false) {
        constexpr unsigned long ShiftL = 0xffe1;
        if (shift) key(display, keycode(display, ShiftL), 1, 0);
        key(display, keycode(display, keysym), 1, 0);
        key(display, keycode(display, keysym), 0, 0);
        if (shift) key(display, keycode(display, ShiftL), 0, 0);
        flush(display);
    }
    // Plain letters, capitals with Shift, and spaces: their keysyms are their ASCII codes.
    void Type(std::string_view text) {
        for (const char c : text) {
            const bool capital = c >= 'A' && c <= 'Z';
            Tap(static_cast<unsigned long>(capital ? c - 'A' + 'a' : c), capital);
        }
    }
    void Move(Vec2 pixel) {
        motion(display, -1, static_cast<int>(pixel.x), static_cast<int>(pixel.y), 0);
        flush(display);
    }
};

constexpr unsigned long BackSpace = 0xff08;
constexpr unsigned long Return = 0xff0d;

TEST(NameTyping, KeysTypedInTheWindowReachTheLevelsName) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("nb-name-typing-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(data);
    const LookLibrary looks = look::MakeGameLooks(false);
    FrontEndOptions options;
    options.window.title = "nestbound-name-typing-test";
    options.window.width = 1280;
    options.window.height = 720;
    options.window.renderer = RendererKind::Cpu;
    options.dataDir = data.string();
    options.assetsDir = std::string(NB_BINARY_DIR) + "/assets";
    options.sound = false;
    options.seed = 1;
    Result<std::unique_ptr<SdlFrontEnd>> created = SdlFrontEnd::Create(looks, options);
    ASSERT_TRUE(created.Ok()) << created.ErrorMessage();
    SdlFrontEnd& front = **created;
    FakeInput fake;
    ASSERT_TRUE(fake.Load()) << "the X server's test extension (libXtst) is needed";
    {
        Scene scene(front.Get());
        BuildGameScene(scene);
        const WindowedGame game = WindowedGame::Find(scene);
        ASSERT_NE(game.um, nullptr);
        ASSERT_NE(game.um->editor, nullptr);
        EditorPanel& editor = *game.um->editor;
        const auto frame = [&] {
            front.PollEvents();
            scene.Step(1.0f / 60, &front.LayoutOnly());
        };
        // The X server's events come when they come: frames run until they have arrived.
        const auto until = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 1000 && !done(); ++i) {
                frame();
                SDL_Delay(5);
            }
            return done();
        };
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_FALSE(SDL_IsTextInputActive()) << "no text input until the game asks for it";
        editor.OpenEditor();
        editor.ToggleSettings();
        for (int i = 0; i < 3; ++i) frame();
        const EditorCell cursor = editor.cursor;

        // On a loaded machine the window may take the pointer, and get its size from the X server, some
        // frames late: the click waits for the pointer, then aims at the control where it stands now.
        fake.Move({640, 360});
        ASSERT_TRUE(until([] { return SDL_GetMouseFocus() != nullptr; })) << "the window never had the pointer";
        for (int i = 0; i < 10; ++i) frame();
        const UiHit* name = nullptr;
        for (const UiHit& hit : front.LastUi().hits) {
            if (hit.object->name == "name" && hit.control != nullptr) name = &hit;
        }
        ASSERT_NE(name, nullptr) << "the settings card's Name control is on show";
        const Vec2 middle{(name->min.x + name->max.x) / 2, (name->min.y + name->max.y) / 2};
        // The click goes in as SDL's own event (the path of a click is the editor tap test's); the
        // keys below come from the X server, which is what this test is for.
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(middle.x);
            e.button.y = static_cast<int>(middle.y);
            SDL_PushEvent(&e);
        }
        ASSERT_TRUE(until([&] { return editor.Typing(); }))
            << "the click at " << middle.x << ", " << middle.y << " never reached the Name control";
        EXPECT_TRUE(SDL_IsTextInputActive());

        for (int i = 0; i < 9; ++i) fake.Tap(BackSpace);  // "New Level"
        ASSERT_TRUE(until([&] { return editor.TypedName().empty(); })) << editor.TypedName();
        fake.Type("Pond Hod");
        fake.Tap(BackSpace);
        fake.Type("p");
        ASSERT_TRUE(until([&] { return editor.TypedName() == "Pond Hop"; })) << editor.TypedName();
        EXPECT_EQ(editor.cursor, cursor) << "D is no step while typing";
        fake.Tap(Return);
        ASSERT_TRUE(until([&] { return !editor.Typing(); }));
        EXPECT_EQ(editor.editor.Level().levelName, "Pond Hop");
        EXPECT_FALSE(SDL_IsTextInputActive()) << "text input stops with the typing";
        // Keys are keys again: D moves the cursor, and types nothing.
        fake.Type("d");
        ASSERT_TRUE(until([&] { return editor.cursor != cursor; }));
        EXPECT_EQ(editor.editor.Level().levelName, "Pond Hop");
    }
    front.files->Flush();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace nb::sdl
