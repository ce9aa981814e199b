// Both real renderers inside Xvfb, through the program's --screenshot: GL ES on Mesa and the CPU
// renderer on the window's surface, each drawing the title screen, a board whose pixels change when
// the bird hops, and every quality level. The pictures are kept in the build tree
// (test-artefacts/sdl) to be looked at. And the window itself going fullscreen on an X server without
// a window manager.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LabelBoxes.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;

const std::string Artefacts = NB_ARTEFACTS;
const std::string Level = std::string(NB_SOURCE_DIR) + "/levels/L001.txt";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data == nullptr) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Runs the program with these words, without a shell; returns its exit code.
int RunProgram(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    std::string program = NB_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copy = words;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The game's code is checked for leaks by every other test; here it draws through the
        // display's drivers, whose threads LeakSanitizer's scan at exit can fall over on (a crash of
        // its tracer, not a leak).
        const char* lsan = std::getenv("LSAN_OPTIONS");
        const std::string options = (lsan != nullptr && *lsan != 0 ? std::string(lsan) + ":" : "") + "detect_leaks=0";
        setenv("LSAN_OPTIONS", options.c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each renderer's test writes its own copy: the two run at the same time.
std::string Script(const std::string& renderer, const std::string& name, const std::string& text) {
    fs::create_directories(Artefacts);
    const std::string path = Artefacts + "/" + renderer + "-" + name + ".script";
    std::ofstream(path) << text;
    return path;
}

class Render : public ::testing::TestWithParam<std::string> {
protected:
    // A screenshot by this test's renderer of `frames` drawn frames after the script (if any) on
    // level 1 (if asked).
    Picture Shot(const std::string& name, const std::vector<std::string>& extra, int width = 1280,
                 int height = 720) const;
};

Picture Render::Shot(const std::string& name, const std::vector<std::string>& extra, int width, int height) const {
    fs::create_directories(Artefacts);
    const std::string png = Artefacts + "/" + GetParam() + "-" + name + ".png";
    fs::remove(png);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> words{"--screenshot", png, "--size", size, "--renderer", GetParam()};
    words.insert(words.end(), extra.begin(), extra.end());
    EXPECT_EQ(RunProgram(words), 0) << "nestbound --screenshot " << png;
    Picture p = Load(png);
    EXPECT_EQ(p.width, width) << png;
    EXPECT_EQ(p.height, height) << png;
    return p;
}

struct Spread {
    size_t colours = 0;
    double luminanceDeviation = 0;
};

Spread SpreadOf(const Picture& p) {
    std::set<unsigned> colours;
    double sum = 0, sumSq = 0;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* c = &p.rgb[i * 3];
        colours.insert(static_cast<unsigned>(c[0] >> 3) << 10 | static_cast<unsigned>(c[1] >> 3) << 5 |
                       static_cast<unsigned>(c[2] >> 3));
        const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
        sum += l;
        sumSq += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    return {colours.size(), std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean))};
}

// Pixels that differ by more than a little, within a box (the board, away from the HUD).
int Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++changed;
        }
    }
    return changed;
}

void ExpectLively(const Picture& p, const std::string& what) {
    ASSERT_FALSE(p.rgb.empty()) << what;
    const Spread s = SpreadOf(p);
    EXPECT_GE(s.colours, 40u) << what << ": too few colours, the picture is nearly uniform";
    EXPECT_GT(s.luminanceDeviation, 12.0) << what << ": the picture is nearly uniform";
}

TEST_P(Render, TitleScreenShowsMoreThanOneColour) {
    const Picture title = Shot("title", {"--frames", "60"});
    ExpectLively(title, "the title screen");
}

TEST_P(Render, TitleAsPlayedLooksLikeTheFullLook) {
    // The window's own way on this machine: GL on a software rasterizer draws the scene smaller and
    // without multisampling, the CPU renderer at 0.75 of the size; both stretch it over the window.
    const Picture full = Shot("title-full", {"--frames", "30", "--quality", "1"});
    const Picture played = Shot("title-as-played", {"--frames", "30", "--quality", "1", "--as-played"});
    ExpectLively(played, "the title as played");
    ASSERT_EQ(full.rgb.size(), played.rgb.size());
    // Edges move by a pixel or so; a stretch that misses, shifts or scales the picture moves it all.
    const int changed = Changed(full, played, 0, 0, 1280, 720);
    EXPECT_LT(changed, 1280 * 720 / 50) << "the picture as played is far from the full look";
}

TEST_P(Render, TitleOnAPhoneHeldUprightHasWaterToItsEdges) {
    // The tallest view there is: the lake must reach past every edge of it, whichever way the
    // camera has turned, so no pixel shows the sky behind.
    for (const char* frames : {"30", "75"}) {
        const Picture phone = Shot(std::string("title-phone-") + frames, {"--frames", frames}, 414, 896);
        ASSERT_FALSE(phone.rgb.empty());
        int sky = 0;
        for (int y = 0; y < phone.height; ++y) {
            for (int x = 0; x < phone.width; ++x) {
                const unsigned char* c = phone.At(x, y);
                if (std::abs(c[0] - 143) + std::abs(c[1] - 204) + std::abs(c[2] - 237) < 12) ++sky;
            }
        }
        EXPECT_EQ(sky, 0) << "sky shows at the edges of a phone's title after " << frames << " frames";
    }
}

TEST_P(Render, BoardChangesWhereTheBirdHops) {
    // Both runs take the same number of frames; only the second hops right from the start tile.
    const std::string still = Script(GetParam(), "board-still", "wait 40\nwait 31\n");
    const std::string hop = Script(GetParam(), "board-hop", "wait 40\npress RIGHT\nwait 30\n");
    const Picture a = Shot("board-still", {"--level", Level, "--script", still, "--frames", "3"});
    const Picture again = Shot("board-still-again", {"--level", Level, "--script", still, "--frames", "3"});
    const Picture b = Shot("board-hop", {"--level", Level, "--script", hop, "--frames", "3"});
    ExpectLively(a, "the board");
    ASSERT_FALSE(again.rgb.empty());
    ASSERT_FALSE(b.rgb.empty());
    // The middle of the screen, clear of the HUD's corners and the on-screen buttons.
    EXPECT_EQ(Changed(a, again, 320, 140, 960, 560), 0) << "two runs of the same script drew different boards";
    EXPECT_GT(Changed(a, b, 320, 140, 960, 560), 150) << "the hop changed nothing on the board";
}

TEST_P(Render, QualityLevelsEachDrawAndDiffer) {
    const std::string settle = Script(GetParam(), "quality", "wait 30\n");
    std::vector<Picture> shots;
    for (int q = 0; q <= 2; ++q) {
        shots.push_back(Shot("quality-" + std::to_string(q),
                             {"--level", Level, "--script", settle, "--quality", std::to_string(q), "--frames", "3"}));
        ExpectLively(shots.back(), "quality " + std::to_string(q));
    }
    ASSERT_EQ(shots.size(), 3u);
    // Multisampling (GL) and shining water soften and brighten the board; shadows (GL) and moving water
    // change it again.
    EXPECT_GT(Changed(shots[0], shots[1], 0, 0, 1280, 720), 50) << "quality 1 looks like quality 0";
    EXPECT_GT(Changed(shots[1], shots[2], 0, 0, 1280, 720), 50) << "quality 2 looks like quality 1";
}

nb::Color PixelColour(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return {static_cast<float>(c[0]) / 255, static_cast<float>(c[1]) / 255, static_cast<float>(c[2]) / 255, 1};
}

// Every label of a situation against what lies right round its glyphs in the picture: the button's
// face, the text's plate or the logo, never the board, whatever the board shows at that frame.
// Returns how many labels were looked at.
int ExpectLabelsReadable(const Picture& picture, const std::vector<nb::sdl::LabelBox>& labels,
                         const std::string& what) {
    constexpr double Needed = 4.5;    // WCAG's contrast for text
    constexpr int Near = 1, Far = 3;  // the ring of pixels round the glyphs' quads
    int looked = 0;
    for (const nb::sdl::LabelBox& label : labels) {
        const int x0 = static_cast<int>(std::floor(label.min.x)), y0 = static_cast<int>(std::floor(label.min.y));
        const int x1 = static_cast<int>(std::ceil(label.max.x)), y1 = static_cast<int>(std::ceil(label.max.y));
        if (x1 - x0 < 4 || y1 - y0 < 4 || x0 - Far < 0 || y0 - Far < 0 || x1 + Far >= picture.width ||
            y1 + Far >= picture.height) {
            ADD_FAILURE() << what << ": " << label.name << " \"" << label.text << "\" is not wholly on the screen";
            continue;
        }
        ++looked;
        // The picture must show the label where the layout puts it: some pixel of its own colour.
        double closest = 1e9;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = picture.At(x, y);
                const double d = std::abs(c[0] - label.colour.r * 255) + std::abs(c[1] - label.colour.g * 255) +
                                 std::abs(c[2] - label.colour.b * 255);
                closest = std::min(closest, d);
            }
        }
        EXPECT_LT(closest, 40) << what << ": " << label.name << " \"" << label.text << "\" is not drawn where laid out";
        double worst = 21;
        int worstX = 0, worstY = 0;
        for (int y = y0 - Far; y < y1 + Far; ++y) {
            for (int x = x0 - Far; x < x1 + Far; ++x) {
                const bool inside = x >= x0 - Near && x < x1 + Near && y >= y0 - Near && y < y1 + Near;
                if (inside) continue;
                const double ratio = nb::sdl::ContrastRatio(label.colour, PixelColour(picture, x, y));
                if (ratio < worst) {
                    worst = ratio;
                    worstX = x;
                    worstY = y;
                }
            }
        }
        EXPECT_GE(worst, Needed) << what << ": " << label.name << " \"" << label.text << "\" has a contrast of "
                                 << worst << " against the pixel at " << worstX << "," << worstY;
    }
    return looked;
}

TEST_P(Render, EveryLabelReadsOverEveryFrameOfTheBoard) {
    using nb::sdl::Situation;
    // The same steps as LabelsOf takes: a game of the first level, then the panel over it.
    const std::string pause =
        Script(GetParam(), "labels-pause", "wait 40\ncall StartGame\nwait 40\ncall um ShowMenu 2\nwait 60\n");
    const std::string levels =
        Script(GetParam(), "labels-levels", "wait 40\ncall StartGame\nwait 40\ncall um ShowMenu 3\nwait 60\n");
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::vector<nb::sdl::LabelBox> title = nb::sdl::LabelsOf(Situation::Title, width, height);
        ASSERT_FALSE(title.empty()) << "the build copies Comfortaa into assets/fonts";
        // The board turns under the title: a frame every so often over a whole quarter turn and more.
        for (const int frames : {100, 160, 220, 280, 340}) {
            const std::string name = "labels-title-" + std::to_string(frames) + "-" + size;
            const Picture shot = Shot(name, {"--frames", std::to_string(frames), "--as-played"}, width, height);
            EXPECT_GE(ExpectLabelsReadable(shot, title, name), 8) << "the title's name and its buttons";
        }
        const std::pair<Situation, std::string> overGame[] = {{Situation::PauseOverGame, pause},
                                                              {Situation::LevelsOverGame, levels}};
        for (const auto& [situation, script] : overGame) {
            const std::string name =
                std::string(situation == Situation::PauseOverGame ? "labels-pause-" : "labels-levels-") + size;
            const Picture shot = Shot(name, {"--script", script, "--frames", "1", "--as-played"}, width, height);
            EXPECT_GE(ExpectLabelsReadable(shot, nb::sdl::LabelsOf(situation, width, height), name), 4);
        }
    }
}

// The window's size as the X server has it, by its title (xwininfo, from x11-utils).
std::pair<int, int> ServerSize(const std::string& title) {
    std::pair<int, int> size{-1, -1};
    FILE* out = popen(("xwininfo -name " + title + " 2>/dev/null").c_str(), "r");
    if (out == nullptr) return size;
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::sscanf(line, "  Width: %d", &size.first);
        std::sscanf(line, "  Height: %d", &size.second);
    }
    pclose(out);
    return size;
}

TEST(FrontEndRender, WindowGoesFullscreenForRealWithoutAWindowManager) {
    nb::sdl::WindowOptions options;
    options.title = "nestbound-fullscreen-test";
    options.width = 640;
    options.height = 360;
    options.renderer = nb::sdl::RendererKind::Cpu;
    auto opened = nb::sdl::SdlWindow::Open(options);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    nb::sdl::SdlWindow& window = **opened;
    const auto settle = [] {
        for (int i = 0; i < 30; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Delay(5);
        }
    };
    settle();
    ASSERT_EQ(ServerSize(options.title), (std::pair<int, int>{640, 360})) << "install x11-utils for xwininfo";
    window.ToggleFullscreen();
    settle();
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    // The Xvfb screen of these tests is 1280 x 720, and the size SDL reports is the window's own.
    EXPECT_EQ(ServerSize(options.title), (std::pair<int, int>{1280, 720}));
    EXPECT_EQ(std::make_pair(w, h), (std::pair<int, int>{1280, 720}));
    window.ToggleFullscreen();
    settle();
    EXPECT_EQ(ServerSize(options.title), (std::pair<int, int>{640, 360}));
}

TEST(FrontEndRender, AWindowOpenedFullscreenCoversTheScreenWithoutAWindowManager) {
    nb::sdl::WindowOptions options;
    options.title = "nestbound-fullscreen-start-test";
    options.width = 640;
    options.height = 360;
    options.fullscreen = true;
    options.renderer = nb::sdl::RendererKind::Cpu;
    auto opened = nb::sdl::SdlWindow::Open(options);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    nb::sdl::SdlWindow& window = **opened;
    for (int i = 0; i < 30; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(5);
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    EXPECT_EQ(ServerSize(options.title), (std::pair<int, int>{1280, 720})) << "install x11-utils for xwininfo";
    EXPECT_EQ(std::make_pair(w, h), (std::pair<int, int>{1280, 720}));
    // Out of full screen it has the size it was asked for.
    window.ToggleFullscreen();
    for (int i = 0; i < 30; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(5);
    }
    EXPECT_EQ(ServerSize(options.title), (std::pair<int, int>{640, 360}));
}

INSTANTIATE_TEST_SUITE_P(EachRenderer, Render, ::testing::Values("gl", "cpu"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
