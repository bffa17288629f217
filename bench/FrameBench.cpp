// Frame cost of the real screens through the real drawer, without pacing,
// beside a reference frame drawn in the same window on the same cores.
//
//   frame_bench [--width W] [--height H] [--frames N] [--rounds R] [--overdraw]
//
// Each round draws N reference frames, then N frames of one screen (by
// default 15 rounds of 10), so a change in the machine's load reaches both
// alike; a frame is one step and its picture, as a pass of the game's loop
// runs when the display keeps up. Reported per screen:
// median wall and process-CPU milliseconds per drawn frame, the median ratio
// of the screen's wall time to the reference's, and the process-CPU
// microseconds of a step alone (the state's work without its picture). With --overdraw it instead
// draws one frame of each screen and reports how many times each pixel was
// written. Run it under an X server; tools/frame_bench.sh runs both sizes
// pinned to two cores.

#include "audio/AudioSingleton.h"
#include "bench/OverdrawCount.h"
#include "platform/FilePath.h"
#include "render/GlyphPreload.h"
#include "render/gl/OpenGLDrawer.h"
#include "tests/support/GameScreen.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {
struct Options {
    std::uint16_t width = 1280;
    std::uint16_t height = 720;
    int frames = 10;
    int rounds = 15;
    bool overdraw = false;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--width" && hasValue)
            options.width = std::uint16_t(std::atoi(argv[++i]));
        else if (arg == "--height" && hasValue)
            options.height = std::uint16_t(std::atoi(argv[++i]));
        else if (arg == "--frames" && hasValue)
            options.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--rounds" && hasValue)
            options.rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--overdraw")
            options.overdraw = true;
        else
            std::fprintf(stderr, "frame_bench: unknown argument %s\n", arg.c_str());
    }
    return options;
}

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Cost {
    double wallMs;
    double cpuMs;
};

void drawFrame(OpenGLDrawer& drawer, GameScreen& screen)
{
    SDL_PumpEvents();
    drawer.beginFrame();
    screen.frame(drawer);
    drawer.endFrame();
}

Cost measure(OpenGLDrawer& drawer, GameScreen& screen, int frames)
{
    const double wall0 = seconds(CLOCK_MONOTONIC);
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i)
        drawFrame(drawer, screen);
    glFinish();
    return {(seconds(CLOCK_MONOTONIC) - wall0) * 1000.0 / frames,
            (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000.0 / frames};
}

// Process-CPU microseconds of one step of the screen, from `steps` steps.
double stepCost(GameScreen& screen, int steps)
{
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < steps; ++i)
        screen.step();
    return (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1e6 / steps;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

void reportTimes(OpenGLDrawer& drawer, std::vector<GameScreen>& screens, const Options& options)
{
    GameScreen reference = GameScreen::reference();
    // Textures, fonts, first-frame work and the keeping of stills out of the way.
    drawFrame(drawer, reference);
    for (GameScreen& screen : screens)
        for (int i = 0; i < 3; ++i)
            drawFrame(drawer, screen);

    std::printf("%-12s %9s %9s %9s %9s %11s\n", "screen", "wall_ms", "cpu_ms", "ref_ms", "x_ref",
                "step_cpu_us");
    std::vector<GameScreen*> all{};
    GameScreen clear = GameScreen::clearOnly();
    all.push_back(&clear);
    for (GameScreen& screen : screens)
        all.push_back(&screen);
    for (GameScreen* screen : all) {
        std::vector<double> wall, cpu, ref, ratio, step;
        for (int round = 0; round < options.rounds; ++round) {
            const Cost r = measure(drawer, reference, options.frames);
            const Cost s = measure(drawer, *screen, options.frames);
            wall.push_back(s.wallMs);
            cpu.push_back(s.cpuMs);
            ref.push_back(r.wallMs);
            ratio.push_back(s.wallMs / r.wallMs);
            step.push_back(stepCost(*screen, 20 * options.frames));
        }
        std::printf("%-12s %9.2f %9.2f %9.2f %9.3f %11.1f\n", screen->name.c_str(), median(wall),
                    median(cpu), median(ref), median(ratio), median(step));
        std::fflush(stdout);
    }
}

void reportOverdraw(OpenGLDrawer& drawer, std::vector<GameScreen>& screens, const Options& options)
{
    std::vector<GameScreen> all{GameScreen::reference()};
    for (GameScreen& screen : screens)
        all.push_back(screen);
    std::printf("%-12s %14s %6s\n", "screen", "writes_per_px", "most");
    for (GameScreen& screen : all) {
        // First-frame work and the keeping of stills out of the way.
        for (int i = 0; i < 3; ++i)
            drawFrame(drawer, screen);
        SDL_PumpEvents();
        drawer.beginFrame();
        OverdrawCount::start();
        screen.frame(drawer);
        drawer.resolveFrame();
        const OverdrawCount::Result result = OverdrawCount::finish(options.width, options.height);
        drawer.endFrame();
        std::printf("%-12s %14.2f %6d\n", screen.name.c_str(), result.mean, result.most);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "frame_bench: no window layer: %s\n", SDL_GetError());
        return 1;
    }
    if (options.overdraw) SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    {
        OpenGLDrawer drawer(1280, 720);
        if (!drawer.openWindow(options.width, options.height, false, 0)) {
            std::fprintf(stderr, "frame_bench: no window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        GlyphPreload::run(drawer);
        std::vector<GameScreen> screens;
        AudioSingleton::instance().clearAll();
        for (const std::string& name : GameScreen::names())
            screens.push_back(
                GameScreen::make(name, FilePath::dataDirectory().child("levels").str()));
        std::printf("window %ux%u, %s, %d frames x %d rounds\n", options.width, options.height,
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), options.frames,
                    options.rounds);
        if (options.overdraw)
            reportOverdraw(drawer, screens, options);
        else
            reportTimes(drawer, screens, options);
        screens.clear();
    }
    SDL_Quit();
    return 0;
}
