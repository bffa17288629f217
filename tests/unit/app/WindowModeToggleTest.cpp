/*
 * Drives a WindowModeToggle with a fake drawer and fake surroundings and compares the calls it
 * makes, in order. Both fakes write into one log, so window switches and requests to the display
 * server appear in their true sequence. The tests steer the outcome through the drawer's queued
 * results and the surroundings' answers. An EventDispatcher with a recording state takes part too,
 * which shows whether mouse positions still fit the window after a switch.
 */
#include "app/WindowModeToggle.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/unit/app/RecordingState.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Log = std::vector<std::string>;

// A drawer whose switches are written down and succeed or fail as told.
class SwitchingDrawer : public RecordingDrawer {
  public:
    explicit SwitchingDrawer(Log& log) : log(log) {}
    bool switchWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                      bool makeAgain) override
    {
        log.push_back("switch " + std::to_string(width) + "x" + std::to_string(height) +
                      (fullScreen ? " full" : " window") + (makeAgain ? " new" : ""));
        // Each call takes one result from the front, and with none left it succeeds: {false, true}
        // fails the first switch and lets the second and later ones through.
        if (results.empty()) return true;
        const bool result = results.front();
        results.pop_front();
        return result;
    }
    std::deque<bool> results;

  private:
    Log& log;
};

// The display server as the test sets it.
class FakeSurroundings : public WindowSurroundings {
  public:
    explicit FakeSurroundings(Log& log) : log(log) {}
    DisplaySize displaySize() override { return display; }
    void windowChanging() override { log.push_back("changing"); }
    void windowChanged() override { log.push_back("changed"); }
    void rememberPlace() override { log.push_back("remember"); }
    bool restorePlace() override
    {
        log.push_back("restore");
        return placeRestored;
    }
    void watchWindow() override { log.push_back("watch"); }
    bool atScreenOrigin() override
    {
        log.push_back("origin?");
        return atOrigin;
    }
    void keepOnScreen() override { log.push_back("keep on screen"); }

    DisplaySize display{1920, 1080};
    bool placeRestored = true;
    bool atOrigin = true;

  private:
    Log& log;
};

class WindowModeToggleTest : public testing::Test {
  protected:
    WindowModeToggleTest()
    {
        states.set(std::make_unique<RecordingState>(stateLog));
        // The answer is a list with no keys in it, not a missing answer; the counter shows that
        // the dispatcher asked.
        events.setKeysDown([this] {
            ++keyChecks;
            return std::optional<std::vector<int>>{std::vector<int>{}};
        });
    }
    WindowModeToggle& start(int width, int height, bool fullScreen)
    {
        // emplace destroys the toggle before it, so a reference from an earlier start must not be
        // used again.
        toggle.emplace(drawer, surroundings, events, width, height, fullScreen);
        return *toggle;
    }
    // Where the middle of the window reaches the states.
    std::string middle(const WindowModeToggle& mode)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Uint16>(mode.width() / 2);
        motion.motion.y = static_cast<Uint16>(mode.height() / 2);
        stateLog.clear();
        events.dispatch(motion);
        return stateLog.empty() ? "" : stateLog.back();
    }

    // The order of these members matters: the fakes keep references to the log, and the toggle,
    // which is given the drawer, surroundings and dispatcher, comes last and so is destroyed
    // first.
    Log log;
    Log stateLog;
    int keyChecks = 0;
    SwitchingDrawer drawer{log};
    FakeSurroundings surroundings{log};
    InputBindings bindings;
    StateHolder states{StateFactory(), nullptr};
    bool quitRequested = false;
    EventDispatcher events{bindings, states, quitRequested};
    std::optional<WindowModeToggle> toggle;
};

// Each switch in order: the watches kept quiet around it, the place kept
// over full screen, and a new window where the first change left it wrong.
TEST_F(WindowModeToggleTest, EachSwitchAsksTheServerInOrder)
{
    struct Case {
        const char* what;
        bool startFull;
        bool atOrigin;
        bool placeRestored;
        Log expected;
        int width, height;
    };
    const Case cases[] = {
        {"to full screen",
         false,
         true,
         true,
         {"changing", "remember", "switch 1920x1080 full", "watch", "origin?", "changed"},
         1920,
         1080},
        {"to full screen, left away from the corner",
         false,
         false,
         true,
         {"changing", "remember", "switch 1920x1080 full", "watch", "origin?",
          "switch 1920x1080 full new", "watch", "changed"},
         1920,
         1080},
        {"back to the window of a full-screen start",
         true,
         true,
         true,
         {"changing", "switch 1280x720 window", "watch", "restore", "changed"},
         1280,
         720},
        {"back to a window the manager will not move",
         true,
         true,
         false,
         {"changing", "switch 1280x720 window", "watch", "restore", "switch 1280x720 window new",
          "watch", "changed"},
         1280,
         720},
    };
    for (const Case& c : cases) {
        log.clear();
        surroundings.atOrigin = c.atOrigin;
        surroundings.placeRestored = c.placeRestored;
        // A windowed start is 800x450 and must grow to the display's 1920x1080. A full-screen
        // start already has the display's size, so the window it goes back to is two thirds of
        // that, 1280x720.
        WindowModeToggle& mode =
            start(c.startFull ? 1920 : 800, c.startFull ? 1080 : 450, c.startFull);
        const int checksBefore = keyChecks;
        mode.toggle();
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(mode.inFullScreen(), !c.startFull) << c.what;
        EXPECT_EQ(mode.width(), c.width) << c.what;
        EXPECT_EQ(mode.height(), c.height) << c.what;
        // At 1920x1080 the middle is 960, 540, at 1280x720 it is 640, 360, and both must arrive as
        // 640 360. Scaling by the old width of 800 would turn 960 into 1536.
        EXPECT_EQ(middle(mode), "mouseMoved 640 360") << c.what;
        EXPECT_GT(keyChecks, checksBefore) << c.what << ": keys not checked after the switch";
    }
}

// After a change of the display the next switch makes a new window, since the
// window layer read the display when its video part started; the ones after
// do not.
TEST_F(WindowModeToggleTest, TheFirstSwitchAfterADisplayChangeStartsAfresh)
{
    WindowModeToggle& mode = start(800, 450, false);
    // Goes to full screen at 1920x1080, so the first switch after the change is the one back to
    // the window, and of the three that follow it alone carries "new".
    mode.toggle();
    surroundings.display = {2560, 1440};
    log.clear();
    mode.toggle();
    mode.toggle();
    mode.toggle();
    EXPECT_EQ(log,
              (Log{"changing", "switch 800x450 window new", "watch", "restore", "changed",
                   "changing", "remember", "switch 2560x1440 full", "watch", "origin?", "changed",
                   "changing", "switch 800x450 window", "watch", "restore", "changed"}));
    EXPECT_EQ(mode.width(), 800);
    EXPECT_EQ(mode.height(), 450);
    // A switch that failed leaves the layer's reading as it was.
    surroundings.display = {1920, 1080};
    // The display has changed again, so the next switch asks for a new window; false makes it
    // fail, and true is left for the second toggle.
    drawer.results = {false, true};
    testing::internal::CaptureStdout();
    mode.toggle();
    testing::internal::GetCapturedStdout();
    log.clear();
    mode.toggle();
    // Entry 2 follows "changing" and "remember". It still says "new", as the failed switch did not
    // use up the display change.
    EXPECT_EQ(log[2], "switch 1920x1080 full new");
}

TEST_F(WindowModeToggleTest, ASwitchThatFailsLeavesEverythingAsItWas)
{
    WindowModeToggle& mode = start(800, 450, false);
    drawer.results = {false};
    testing::internal::CaptureStdout();
    mode.toggle();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Could not switch to full screen: ", 0), 0u) << printed;
    // After the failure "watch" and "changed" still come, so that "changing" is closed, but
    // "origin?" does not, as there is no full screen to check.
    EXPECT_EQ(log, (Log{"changing", "remember", "switch 1920x1080 full", "watch", "changed"}));
    EXPECT_FALSE(mode.inFullScreen());
    EXPECT_EQ(mode.width(), 800);
    // The retry failing is a failure too.
    drawer.results = {true, false};
    // The first switch succeeds, but being away from the corner calls for a second one with a new
    // window, and that one takes the false.
    surroundings.atOrigin = false;
    testing::internal::CaptureStdout();
    mode.toggle();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("full screen"), std::string::npos);
    EXPECT_FALSE(mode.inFullScreen());
}

TEST_F(WindowModeToggleTest, FollowingTheDisplay)
{
    struct Case {
        const char* what;
        bool fullScreen;
        DisplaySize display;
        Log expected;
    };
    const Case cases[] = {
        {"nothing changed", true, {1920, 1080}, {}},
        {"a window on a smaller display", false, {1280, 1024}, {"keep on screen"}},
        {"full screen on a smaller display",
         true,
         {1280, 1024},
         {"changing", "remember", "switch 1280x1024 full new", "watch", "origin?", "changed"}},
    };
    for (const Case& c : cases) {
        // The case before may have left a smaller display; it is set back before start so that the
        // change below is what followDisplay meets.
        surroundings.display = {1920, 1080};
        WindowModeToggle& mode =
            start(c.fullScreen ? 1920 : 800, c.fullScreen ? 1080 : 450, c.fullScreen);
        log.clear();
        surroundings.display = c.display;
        mode.followDisplay();
        EXPECT_EQ(log, c.expected) << c.what;
        log.clear();
        mode.followDisplay(); // seen once, not again
        EXPECT_EQ(log, Log{}) << c.what;
    }
}

TEST_F(WindowModeToggleTest, FullScreenAlreadyAtTheNewSizeStays)
{
    // A full-screen start at 1280 x 720 on a display that then takes that size.
    WindowModeToggle& mode = start(1280, 720, true);
    // The display goes from 1920x1080 to the size the full-screen window already has, so no switch
    // is needed and nothing is logged.
    surroundings.display = {1280, 720};
    mode.followDisplay();
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(mode.inFullScreen());
}

} // namespace
