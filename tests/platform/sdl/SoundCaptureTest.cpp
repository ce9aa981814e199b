// A scripted minute of play heard through the real mixer: OpenAL Soft writes its output to a wave
// file (its "wave" back end), and the file is measured against what a player should hear: the
// music on the title and under the game, every effect at a level near the others, the time-up
// sound, the menu clicks, and each clip starting soon after the game asked for it.
//
// The game runs on the headless platform's fixed 60 frames a second, paced to the wall clock so
// that the mixer's real-time output lines up with it; the capture is judged by levels over windows
// with wide margins, so a late frame or a busy machine moves nothing that is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "app/Script.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OpenAlAudio.h"
#include "scene/Looks.h"
#include "scene/Sounds.h"

namespace nb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The mixer, with a note of when each one-shot was asked for (seconds after the device opened).
class TimedAudio : public Audio {
public:
    struct Shot {
        std::string clip;
        double at = 0;
        float gain = 0;
    };

    explicit TimedAudio(sdl::OpenAlAudio& out) : mixer(out), opened(Clock::now()) {}
    // Called just before the device opens: the capture's first sample, from which shots are timed
    // (so that a clip's delay is measured whole, never short).
    void DeviceOpens() { opened = Clock::now(); }

    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override {
        shots.push_back({clip.name, Seconds(), source.mute ? 0 : source.volume * volumeScale});
        mixer.PlayOneShot(source, clip, volumeScale);
    }
    void Play(const AudioSource& source) override { mixer.Play(source); }
    void Stop(const AudioSource& source) override { mixer.Stop(source); }

    double Seconds() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }

    std::vector<Shot> shots;

private:
    sdl::OpenAlAudio& mixer;
    Clock::time_point opened;
};

// The capture as mono samples (the channels averaged), from a wave file of 16-bit or float samples.
struct Capture {
    int rate = 0;
    std::vector<float> samples;

    // Root mean square over [from, to) seconds, clamped to the capture.
    double Rms(double from, double to) const {
        const auto first = static_cast<size_t>(std::clamp(from, 0.0, Seconds()) * rate);
        const auto last = static_cast<size_t>(std::clamp(to, 0.0, Seconds()) * rate);
        double sum = 0;
        for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
        return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
    }
    // The loudest RMS of a `window`-long span that starts inside [from, to).
    double LoudestWindow(double from, double to, double window) const {
        double best = 0;
        for (double t = from; t < to; t += window / 4) best = std::max(best, Rms(t, t + window));
        return best;
    }
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

Capture ReadWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture c;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return c;
    int channels = 0, bits = 0;
    bool isFloat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = std::min<size_t>(Le(chunk + 4, 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            uint32_t format = Le(chunk + 8, 2);
            channels = static_cast<int>(Le(chunk + 10, 2));
            c.rate = static_cast<int>(Le(chunk + 12, 4));
            bits = static_cast<int>(Le(chunk + 22, 2));
            // The extensible form names the sample format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26) format = Le(chunk + 32, 2);
            isFloat = format == 3;
        } else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0) {
            const size_t frameBytes = static_cast<size_t>(channels * bits / 8);
            for (size_t f = 0; frameBytes > 0 && (f + 1) * frameBytes <= size; ++f) {
                float sum = 0;
                for (int ch = 0; ch < channels; ++ch) {
                    const unsigned char* s = chunk + 8 + f * frameBytes + static_cast<size_t>(ch * bits / 8);
                    if (isFloat && bits == 32) {
                        float v = 0;
                        const uint32_t raw = Le(s, 4);
                        std::memcpy(&v, &raw, 4);
                        sum += v;
                    } else if (bits == 16) {
                        sum += static_cast<float>(static_cast<int16_t>(Le(s, 2))) / 32768.0f;
                    }
                }
                c.samples.push_back(sum / static_cast<float>(channels));
            }
        }
        at += 8 + size + (size & 1);
    }
    return c;
}

double Db(double rms) {
    return 20 * std::log10(std::max(rms, 1e-9));
}

// The play: the title with a few menu moves, level 1 with two camera turns and a look at the
// options (two moves of the focus), a hop into the water,
// the clock left to run out, then the level played to its end.
constexpr const char* PlayScript = R"(
wait 90
wait 240
ui Down
wait 30
ui Up
wait 60
call StartGame
wait 30
call LoadLevelNumber 0
wait 60
press RB
wait 60
press LB
wait 60
press Start
wait 60
ui Down
wait 60
ui Down
wait 60
press Start
wait 60
press LEFT
wait 150
wait 2000
wait 15
press RIGHT
wait 14
press RIGHT
wait 14
press RIGHT
wait 14
press RIGHT
wait 14
press RIGHT
wait 150
)";

struct Heard {
    Capture capture;
    std::vector<TimedAudio::Shot> shots;
    bool device = false;
    int updateRate = 0;    // the mixer's periods a second
    double titleEnd = 0;   // when the game was started from the title
    double quietFrom = 0;  // a stretch of the level with the bird standing still: music alone
    double quietTo = 0;
};

Heard PlayAndListen() {
    Heard heard;
    const fs::path folder = fs::path(NB_BINARY_DIR) / "test-artefacts" / "sound";
    fs::create_directories(folder);
    const fs::path wave = folder / "minute-of-play.wav";
    const fs::path conf = folder / "alsoft.conf";
    fs::remove(wave);
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nfrequency=44100\n[wave]\nfile=" << wave.string()
                        << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    {
        sdl::OpenAlAudio mixer;
        TimedAudio audio(mixer);
        LookLibrary looks;
        sound::AddSounds(looks);

        HeadlessPlatform platform(HeadlessOptions{"", BuiltAssetsFolder(), 1});
        Platform bundle{platform.app,      platform.input,    audio,           platform.haptics,  platform.files(),
                        platform.assets(), platform.services, platform.random, platform.clipboard};
        Scene scene(bundle);
        const SceneHooks hooks = DefaultSceneHooks();
        const RunOptions options;
        RunContext context{scene, platform, options};
        EXPECT_TRUE(hooks.buildScene(context).Ok());
        Result<Script> script = ParseScript(PlayScript, hooks);
        EXPECT_TRUE(script.Ok()) << script.ErrorMessage();
        if (!script.Ok()) return heard;
        // As in the window, the device opens and the clips load after the first frame, when the
        // music has already been asked to play.
        platform.Step(scene);
        audio.DeviceOpens();
        heard.device = mixer.Open();
        if (!heard.device) return heard;
        heard.updateRate = mixer.UpdateRate();
        mixer.Load(looks);

        const Clock::time_point start = Clock::now();
        long frames = 0;
        auto frame = [&] {
            // The mixer plays in real time: so does the game.
            std::this_thread::sleep_until(start + std::chrono::microseconds(frames * 1000000 / 60));
            platform.Step(scene);
            mixer.Update();
            ++frames;
        };
        for (const ScriptCommand& command : script->commands) {
            switch (command.kind) {
                case CommandKind::Wait:
                    if (command.count == 2000) {
                        // The clock runs out 30 s after this; its countdown starts 3 s before.
                        heard.quietFrom = audio.Seconds() + 0.5;
                        heard.quietTo = heard.quietFrom + 20;
                    }
                    for (int i = 0; i < command.count; ++i) frame();
                    break;
                case CommandKind::Press:
                    for (const Action action : command.actions) platform.input.PressNextFrame(action);
                    frame();
                    break;
                case CommandKind::Ui:
                    for (const UiCommand ui : command.ui) platform.input.PressUiNextFrame(ui);
                    frame();
                    break;
                case CommandKind::Hook:
                    if (command.args.front() == "StartGame") heard.titleEnd = audio.Seconds();
                    EXPECT_TRUE(command.hook->run(context, command.args).Ok());
                    break;
                default:
                    break;
            }
        }
        heard.shots = audio.shots;
        mixer.StopAll();
    }  // the device closes here and the wave file gets its final header
    heard.capture = ReadWave(wave);
    return heard;
}

// When a clip asked for at `from` first shows in the capture: the first 5 ms that reach half the
// clip's loudest 5 ms and stand well above what played just before.
double Onset(const Capture& c, double from, double length) {
    const double loudest = c.LoudestWindow(from, from + length, 0.005);
    const double before = c.Rms(from - 0.25, from - 0.05);
    const double threshold = std::max(loudest / 2, before * 2);
    for (double t = from - 0.05; t < from + length; t += 0.001) {
        if (c.Rms(t, t + 0.005) >= threshold) return t;
    }
    return from + length;
}

bool IsFrequent(const std::string& clip) {
    return clip == "jump" || clip == "seedPop" || clip == "pickup" || clip == "rotate" ||
           clip.rfind("eggOctave", 0) == 0;
}

TEST(SoundCapture, AMinuteOfPlaySoundsAsAPlayerShouldHearIt) {
    const Heard heard = PlayAndListen();
    ASSERT_TRUE(heard.device) << "OpenAL Soft's wave back end did not open";
    const Capture& c = heard.capture;
    ASSERT_GT(c.Seconds(), 40.0) << "the capture is short or unreadable";

    // Each effect of the game (the title's music is too loud to time a click under it) that sounds
    // alone, no other clip within 0.4 s, by its loudest 50 ms.
    struct Level {
        std::string clip;
        double db;
        double latency;
    };
    std::vector<Level> alone;
    std::map<std::string, int> count;
    for (size_t i = 0; i < heard.shots.size(); ++i) {
        const TimedAudio::Shot& shot = heard.shots[i];
        ++count[shot.clip];
        const bool crowded = std::any_of(heard.shots.begin(), heard.shots.end(), [&](const TimedAudio::Shot& other) {
            return &other != &shot && std::fabs(other.at - shot.at) < 0.4;
        });
        if (crowded || shot.at < heard.titleEnd) continue;
        alone.push_back(
            {shot.clip, Db(c.LoudestWindow(shot.at, shot.at + 0.3, 0.05)), Onset(c, shot.at, 0.3) - shot.at});
    }
    for (const char* clip : {"jump", "rotate", "eggOctave0", "timer", "timeUp", "menuClick", "dead"})
        EXPECT_GT(count[clip], 0) << clip << " was never played";

    // The clips heard every few seconds lie within 6 dB of their median.
    std::vector<double> frequent;
    for (const Level& l : alone) {
        if (IsFrequent(l.clip)) frequent.push_back(l.db);
    }
    ASSERT_GE(frequent.size(), 4u);
    std::sort(frequent.begin(), frequent.end());
    const double median = frequent[frequent.size() / 2];
    std::vector<double> delays;
    // Each clip by the median of its plays: on a busy machine the capture's clock and the game's can
    // drift apart for a moment, and one play measured beside its sound says nothing of the clip.
    std::map<std::string, std::vector<double>> byClip;
    for (const Level& l : alone) {
        std::cout << l.clip << " " << l.db << " dBFS, heard " << l.latency * 1000 << " ms after it was asked for\n";
        delays.push_back(l.latency);
        if (IsFrequent(l.clip)) byClip[l.clip].push_back(l.db);
    }
    for (auto& [clip, levels] : byClip) {
        std::sort(levels.begin(), levels.end());
        EXPECT_NEAR(levels[levels.size() / 2], median, 6.0) << clip;
    }

    // The mixer's period is short (OpenAL Soft buffers three of them): no 70 ms wait of its default.
    EXPECT_GE(heard.updateRate, 100);
    std::cout << "mixer: " << heard.updateRate << " updates a second\n";
    // A clip asked for is heard within 50 ms (the median, as a clip starting on a loud moment of the
    // music can hide its first milliseconds).
    std::sort(delays.begin(), delays.end());
    EXPECT_LT(delays[delays.size() / 2], 0.05) << "the clips start late";

    // The music: loud on the title, and under the game no more than 12 dB below the effects.
    const double titleMusic = Db(c.Rms(1.5, heard.titleEnd - 0.2));
    const double gameMusic = Db(c.Rms(heard.quietFrom, heard.quietTo));
    std::cout << "music: title " << titleMusic << " dBFS, in the game " << gameMusic << " dBFS; effects " << median
              << " dBFS\n";
    EXPECT_GT(titleMusic, median) << "the title's music is faint";
    EXPECT_GT(gameMusic, median - 12) << "the music is lost under the game's effects";
    EXPECT_LT(gameMusic, median) << "the music drowns the game's effects";

    // The time-up sound stands with the other effects. The menu's clicks in a game stand out of the
    // music and stay soft beside the effects (on the title the music is louder by the title's factor).
    // Each looked for a little either side of the moment it was asked for (the clocks' drift), the
    // clicks judged by their median.
    std::vector<double> clicksOverMusic, clicks;
    for (const TimedAudio::Shot& shot : heard.shots) {
        if (shot.clip == "timeUp") {
            EXPECT_GT(Db(c.LoudestWindow(shot.at - 0.1, shot.at + 0.5, 0.05)), median - 6);
        }
        if (shot.clip == "menuClick" && shot.at > heard.titleEnd) {
            const double click = Db(c.LoudestWindow(shot.at - 0.05, shot.at + 0.2, 0.05));
            clicks.push_back(click);
            clicksOverMusic.push_back(click - Db(c.Rms(shot.at - 0.6, shot.at - 0.1)));
        }
    }
    ASSERT_FALSE(clicks.empty()) << "no click in a game";
    std::sort(clicks.begin(), clicks.end());
    std::sort(clicksOverMusic.begin(), clicksOverMusic.end());
    EXPECT_GT(clicksOverMusic[clicksOverMusic.size() / 2], 3) << "the clicks are lost in the music";
    EXPECT_LT(clicks[clicks.size() / 2], median + 3) << "the clicks are louder than the game's effects";
}

}  // namespace
}  // namespace nb
