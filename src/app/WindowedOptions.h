// The window's command line:
//   nestbound [--fullscreen] [--size WxH] [--quality 0|1|2] [--data-dir DIR] [--assets DIR]
//             [--seed N] [--no-sound] [--timing] [--renderer auto|gl|cpu]
//   nestbound --screenshot FILE.png [--frames N] [--script FILE] [--level FILE] [--size WxH] ...
// A screenshot runs the game on the fixed clock of the headless runner (scripted input, no sound),
// plays the script, then draws N frames with the real renderer and writes the last one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nb {

struct WindowedOptions {
    bool help = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<int> quality;  // none: the player's stored setting
    std::string dataDir;         // "" = the user's data folder (a screenshot: in memory)
    std::string assetsDir;       // "" = the built assets beside the program
    uint64_t seed = 0;           // 0 = from the clock (a screenshot: 1)
    bool sound = true;
    bool timing = false;            // print "first frame" on standard output once the first frame is shown
    std::string renderer = "auto";  // "auto", "gl" or "cpu"
    std::string screenshot;         // "" = play
    // A screenshot drawn as the window would draw it on this machine (the cheap ways of a software
    // rasterizer and of the CPU renderer) instead of the full look.
    bool asPlayed = false;
    // A screenshot with the first-time hints a new player's window shows (off by default, so that a
    // picture of a level shows the level).
    bool hints = false;
    int frames = 60;
    std::string scriptPath;
    std::string levelPath;
};

Result<WindowedOptions> ParseWindowedOptions(const std::vector<std::string>& args);
std::string WindowedUsage();

}  // namespace nb
