#include "audio/AudioSingleton.h"
#include "audio/RandomSource.h"
#include "game/LevelMap.h"
#include "game/PlayRules.h"
#include "game/Player.h"
#include "game/ReplayCursor.h"
#include "game/ReplayFiles.h"
#include "tests/support/GameScreen.h"
#include "tests/system/RenderTestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Window = RenderTestWindow;

// The drawer's shortcuts on or off, for one picture.
struct Drawing {
    Drawing(OpenGLDrawer& drawer, bool plain) : drawer(drawer) { drawer.setShortcuts(!plain); }
    ~Drawing() { drawer.setShortcuts(true); }
    OpenGLDrawer& drawer;
};

// The last of `frames` frames of a fresh screen, the random source started
// at the same place every time.
std::vector<unsigned char> picture(OpenGLDrawer& drawer, const std::string& name, int frames,
                                   bool plain)
{
    const Drawing drawing(drawer, plain);
    AudioSingleton::instance().clearAll();
    RandomSource::instance().setCounter(4242);
    GameScreen screen = GameScreen::make(name, std::string(TEST_SOURCE_DIR) + "/levels");
    for (int i = 0; i < frames; ++i) {
        drawer.beginFrame();
        screen.frame(drawer);
        if (i + 1 < frames) drawer.endFrame();
    }
    return Window::capture();
}

struct Difference {
    std::size_t pixels = 0; // pixels with any channel off
    int most = 0;           // the largest channel difference
};

Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    Difference d;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        if (worst > 0) ++d.pixels;
        d.most = std::max(d.most, worst);
    }
    return d;
}
} // namespace

// What the drawer leaves out must change no pixel: every
// screen is drawn the plain way and the short way from the same start and
// compared. Allowed: a pixel in 5000 off where a texture's edge falls exactly
// on a pixel centre and the renderer interpolates a cut quad's coordinates a
// rounding step apart.
TEST(ScreenPictures, TheShortWayDrawsTheSamePicture)
{
    struct Case {
        const char* screen;
        int frames;
    };
    const Case cases[] = {{"title", 3},           {"play-yard", 3},  {"play-tower", 20},
                          {"warp", 60},           {"warp", 185},     {"epilogue-rings", 1},
                          {"epilogue-rings", 12}, {"play-ghost", 60}};
    for (const auto& size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{1920, 1080}}) {
        OpenGLDrawer& drawer =
            Window::freshDrawer(std::uint16_t(size.first), std::uint16_t(size.second));
        const std::size_t pixels = std::size_t(size.first) * size.second;
        for (const Case& c : cases) {
            const auto plain = picture(drawer, c.screen, c.frames, true);
            const auto shortWay = picture(drawer, c.screen, c.frames, false);
            ASSERT_EQ(plain.size(), pixels * 3);
            ASSERT_EQ(shortWay.size(), plain.size());
            const Difference d = compare(plain, shortWay);
            std::printf("%s at %dx%d: %zu pixels differ, by at most %d\n", c.screen, size.first,
                        size.second, d.pixels, d.most);
            EXPECT_LE(d.pixels, pixels / 5000) << c.screen << " at " << size.first;
        }
    }
}

// The same frame by frame, the two ways side by side from one start: every
// frame of the warp, from the winning jump to the hand-over, and the
// epilogue's first 60 frames, through the collapsing rings and after them.
// What the short way leaves undrawn must still move on as drawing it would.
TEST(ScreenPictures, EveryFrameOfTheWarpAndTheEpilogueStartMatches)
{
    struct Case {
        const char* screen;
        int frames;
    };
    const Case cases[] = {{"warp", 201}, {"epilogue-start", 60}};
    for (const auto& size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{1920, 1080}}) {
        OpenGLDrawer& drawer =
            Window::freshDrawer(std::uint16_t(size.first), std::uint16_t(size.second));
        const std::size_t pixels = std::size_t(size.first) * size.second;
        for (const Case& c : cases) {
            const std::string levels = std::string(TEST_SOURCE_DIR) + "/levels";
            AudioSingleton::instance().clearAll();
            // Each way draws from the random source where it left it.
            std::uint32_t counters[2] = {4242, 4242};
            RandomSource& random = RandomSource::instance();
            random.setCounter(counters[0]);
            GameScreen plainScreen = GameScreen::make(c.screen, levels);
            random.setCounter(counters[1]);
            GameScreen shortScreen = GameScreen::make(c.screen, levels);
            GameScreen* screens[2] = {&plainScreen, &shortScreen};
            std::vector<unsigned char> shots[2];
            std::size_t worstPixels = 0;
            int worstFrame = 0, framesOff = 0;
            for (int frame = 1; frame <= c.frames; ++frame) {
                for (int way = 0; way < 2; ++way) {
                    const Drawing drawing(drawer, way == 0);
                    random.setCounter(counters[way]);
                    drawer.beginFrame();
                    screens[way]->frame(drawer);
                    shots[way] = Window::capture();
                    counters[way] = random.currentCounter();
                }
                ASSERT_EQ(shots[0].size(), pixels * 3);
                ASSERT_EQ(shots[1].size(), shots[0].size());
                const Difference d = compare(shots[0], shots[1]);
                if (d.pixels > pixels / 5000) ++framesOff;
                if (d.pixels > worstPixels) worstPixels = d.pixels, worstFrame = frame;
            }
            std::printf("%s at %dx%d, %d frames: %d frames off, the worst frame %d with %zu "
                        "pixels\n",
                        c.screen, size.first, size.second, c.frames, framesOff, worstFrame,
                        worstPixels);
            EXPECT_EQ(framesOff, 0) << c.screen << " at " << size.first << ", worst frame "
                                    << worstFrame << " with " << worstPixels << " pixels";
        }
    }
}

// The ghost on a known step of a known replay: the 200th of the recorded slow
// run, which stands then a few cells right of the start, where the player
// stays. Shown, the picture differs from the one with the ghost hidden only
// inside that cell, where the figure shows faint: darker than the world
// behind it, nowhere as dark as the player's own black.
TEST(ScreenPictures, TheGhostShowsFaintWhereItsRunIsOnItsStep)
{
    const std::string levels = std::string(TEST_SOURCE_DIR) + "/levels";
    const LevelMap map(levels + "/episode1.png");
    const ReplayFiles::Loaded run = ReplayFiles::load(GameScreen::ghostRun(levels), map);
    ASSERT_TRUE(run.replay) << run.problem;
    Player body(PlayRules::startX, PlayRules::startY);
    ReplayCursor cursor(run.replay);
    StepActions actions;
    for (int step = 0; step < 200 && cursor.next(actions); ++step)
        PlayRules::move(body, actions, map);
    ASSERT_FALSE(body.inAir);
    // The player is drawn at (608, 480) with the camera on it.
    const int left = int(std::lround((body.x - PlayRules::startX) * 64.0f + 608.0f));
    const int top = int(std::lround((body.y - PlayRules::startY) * 64.0f + 480.0f));
    ASSERT_GT(left, 608 + 64);
    ASSERT_LT(left + 64, 1280);

    OpenGLDrawer& drawer = Window::freshDrawer(1280, 720);
    const auto shown = picture(drawer, "play-ghost", 200, false);
    const auto hidden = picture(drawer, "play-ghost-hidden", 200, false);
    ASSERT_EQ(shown.size(), hidden.size());
    int inside = 0, outside = 0, lighter = 0, darkest = 3 * 255;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const Window::Rgb a = Window::pixel(shown, x, y);
            const Window::Rgb b = Window::pixel(hidden, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            const bool inCell = x >= left && x < left + 64 && y >= top && y < top + 64;
            ++(inCell ? inside : outside);
            if (a.r + a.g + a.b > b.r + b.g + b.b) ++lighter;
            darkest = std::min(darkest, a.r + a.g + a.b);
        }
    }
    std::printf("ghost at (%d, %d): %d pixels of it, %d elsewhere, the darkest %d\n", left, top,
                inside, outside, darkest);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(lighter, 0);
    EXPECT_GT(darkest, 3 * 60);
}
