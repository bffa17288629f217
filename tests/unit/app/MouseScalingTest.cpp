/*
 * Checks how window pixels become positions on a 1280 by 720 logical screen, first with the scaler
 * alone and then through event dispatch. The second test feeds SDL events to a dispatcher, which
 * passes them on to the state held by the holder. That state writes each call into a log, and the
 * whole log is compared, so order counts as well as values.
 */
#include "app/EventDispatcher.h"
#include "app/MouseScaler.h"
#include "tests/unit/app/RecordingState.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseScaling, WholeWindowMapsToTheLogicalScreen)
{
    struct Case {
        int windowWidth, windowHeight, x, y, logicalX, logicalY;
    };
    const Case cases[] = {
        {1920, 1080, 960, 540, 640, 360},
        {1920, 1080, 0, 0, 0, 0},
        {1920, 1080, 1919, 1079, 1279, 719},
        {1280, 720, 123, 456, 123, 456},
        // Letterbox bars are not taken into account: the window's edges are the screen's.
        {1024, 768, 1023, 767, 1278, 719},
        {1024, 768, 512, 96, 640, 90},
        // Single precision, truncated: 1 / 3 * 1280 = 426.67.
        {3, 3, 1, 1, 426, 240},
        // Beyond the window (a grab can report that) scales on.
        {640, 360, 700, 400, 1400, 800},
        // A zero window size from the settings file must not divide by zero.
        {0, 0, 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Each axis has its own ratio. In a 1024 by 768 window x 1023 gives 1023 * 1280 / 1024 =
        // 1278.75, cut to 1278, while y 96 gives 96 * 720 / 768 = 90.
        const MouseScaler scaler(c.windowWidth, c.windowHeight, 1280, 720);
        EXPECT_EQ(scaler.x(c.x), c.logicalX) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(scaler.y(c.y), c.logicalY) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(MouseScaling, MouseEventsReachTheStateScaled)
{
    // Declared before the holder because the state inside keeps a reference to it; locals are
    // destroyed in reverse order, so the log goes last.
    std::vector<std::string> log;
    InputBindings bindings;
    StateHolder states(StateFactory(), nullptr);
    states.set(std::make_unique<RecordingState>(log));
    bool quitRequested = false;
    EventDispatcher dispatcher(bindings, states, quitRequested);
    dispatcher.setMouseScaler(MouseScaler(1920, 1080, 1280, 720));

    auto button = [](Uint8 type, Uint8 number) {
        SDL_Event event{};
        event.type = type;
        event.button.button = number;
        event.button.x = 960;
        event.button.y = 540;
        return event;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 960;
    motion.motion.y = 540;
    // The relative motion is set but must leave no trace: the expected line carries the scaled
    // position alone.
    motion.motion.xrel = 50;

    for (const SDL_Event& event : {motion, button(SDL_MOUSEBUTTONDOWN, 1),
                                   button(SDL_MOUSEBUTTONUP, 1), button(SDL_MOUSEBUTTONDOWN, 3),
                                   button(SDL_MOUSEBUTTONDOWN, 4), button(SDL_MOUSEBUTTONUP, 4),
                                   button(SDL_MOUSEBUTTONDOWN, 5), button(SDL_MOUSEBUTTONUP, 5)}) {
        dispatcher.dispatch(event);
    }
    // Presses of buttons 4 and 5 arrive as wheel calls without a position, yet their releases
    // still arrive as ordinary mouseUp calls.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "mouseMoved 640 360",
                       "mouseDown 1 640 360",
                       "mouseUp 1 640 360",
                       "mouseDown 3 640 360",
                       "wheel up",
                       "mouseUp 4 640 360",
                       "wheel down",
                       "mouseUp 5 640 360",
                   }));
}

} // namespace
