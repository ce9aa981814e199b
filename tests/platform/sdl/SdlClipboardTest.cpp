// The desktop's clipboard is the X server's: a share code the game copies is read by another program
// (xclip), and text another program offers is what the game's paste gives. Run in an Xvfb of its own.
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/SdlWindow.h"

namespace nb::sdl {
namespace {

// A command's standard output, read on a thread while this one serves the X server's requests: the
// clipboard's owner answers another program's read through its own event loop.
std::string OutputWhileServing(const std::string& command) {
    std::string output;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        if (FILE* out = popen(command.c_str(), "r")) {
            char chunk[256];
            size_t n = 0;
            while ((n = std::fread(chunk, 1, sizeof chunk, out)) > 0) output.append(chunk, n);
            pclose(out);
        }
        done = true;
    });
    for (int i = 0; i < 1000 && !done; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(2);
    }
    reader.join();
    return output;
}

class SdlClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.title = "nestbound-clipboard-test";
        options.width = 320;
        options.height = 180;
        options.renderer = RendererKind::Cpu;
        auto opened = SdlWindow::Open(options);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        window = std::move(*opened);
    }

    std::unique_ptr<SdlWindow> window;
    SdlClipboard clipboard;
};

TEST_F(SdlClipboardTest, AnotherProgramReadsWhatTheGameCopies) {
    const std::string code = "A3kQ9xZ7mP2vR8tW4yN6bC1dF5gH";
    ASSERT_TRUE(clipboard.Copy(code));
    EXPECT_EQ(OutputWhileServing("xclip -o -selection clipboard 2>/dev/null"), code)
        << "install xclip with scripts/packages.sh";
}

TEST_F(SdlClipboardTest, APasteGivesWhatAnotherProgramOffersOnceAndOnlyWhenAsked) {
    EXPECT_EQ(clipboard.TakePasted(), std::nullopt);
    // xclip keeps the text on offer in the background until something else takes the clipboard.
    ASSERT_EQ(std::system("printf 'Bq7 Pond hop' | xclip -i -selection clipboard 2>/dev/null"), 0)
        << "install xclip with scripts/packages.sh";
    // xclip's background copy takes the clipboard a moment after its command has returned.
    bool offered = false;
    for (int i = 0; i < 200 && !offered; ++i) {
        offered = OutputWhileServing("xclip -o -selection clipboard 2>/dev/null") == "Bq7 Pond hop";
        if (!offered) SDL_Delay(10);
    }
    ASSERT_TRUE(offered);
    clipboard.RequestPaste();
    EXPECT_EQ(clipboard.TakePasted(), std::optional<std::string>("Bq7 Pond hop"));
    EXPECT_EQ(clipboard.TakePasted(), std::nullopt);
}

}  // namespace
}  // namespace nb::sdl
