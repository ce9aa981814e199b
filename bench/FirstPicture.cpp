// Starts a program and times it to its first picture on the screen: the screen of the X server in
// DISPLAY (a virtual one of its own, as bench/frontend-vs-peers.sh makes) is read before the start,
// then read again and again until its pixels differ. Every program is timed by what reaches the
// screen, whatever it prints or whenever its window maps, so the game and its peers are measured
// alike. Only a few rows across the screen are read, so that the looking costs the program under
// test little.
//
// usage: FirstPicture [--timeout S] [--out FILE] PROGRAM [ARGS...]
//   prints "first picture N.N ms" and ends the program; exit 1 if it ended first or the time ran out
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The rows read: eight across the screen, so that a window smaller than the screen is crossed too.
constexpr int RowsRead = 8;

// The pixels of the rows read, one after another.
std::vector<unsigned char> ReadRows(Display* display, Window root, int width, int height) {
    std::vector<unsigned char> out;
    for (int i = 0; i < RowsRead; ++i) {
        const int y = height * (2 * i + 1) / (2 * RowsRead);
        XImage* image = XGetImage(display, root, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
        out.insert(out.end(), bytes, bytes + static_cast<size_t>(image->bytes_per_line));
        XDestroyImage(image);
    }
    return out;
}

pid_t Start(char** argv, const char* outPath) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
    }
    execvp(argv[0], argv);
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    double timeout = 20;
    std::string outPath = "/dev/null";
    int first = 1;
    for (; first < argc; ++first) {
        const std::string a = argv[first];
        if (a == "--timeout" && first + 1 < argc) {
            timeout = std::clamp(std::atof(argv[++first]), 0.1, 600.0);
        } else if (a == "--out" && first + 1 < argc) {
            outPath = argv[++first];
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: FirstPicture [--timeout S] [--out FILE] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "FirstPicture: no X server in DISPLAY\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    const std::vector<unsigned char> empty = ReadRows(display, root, width, height);

    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(argv + first, outPath.c_str());
    if (pid < 0) {
        std::fprintf(stderr, "FirstPicture: cannot start %s\n", argv[first]);
        return 2;
    }
    const Clock::time_point until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    int result = 1;
    while (Clock::now() < until) {
        if (ReadRows(display, root, width, height) != empty) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("first picture %.1f ms\n", ms);
            result = 0;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "FirstPicture: %s ended before it showed anything\n", argv[first]);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (result != 0) std::fprintf(stderr, "FirstPicture: nothing shown in %.1f s\n", timeout);
    kill(pid, SIGTERM);
    // A program that does not end on the request within a second is ended.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            XCloseDisplay(display);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return result;
}
