#include "app/Joysticks.h"
#include "app/InputCodes.h"

#include <gtest/gtest.h>

namespace {

// The window layer's joystick calls as a log; joystick 1 does not open and
// a fourth is plugged in while the second is asked for.
TEST(Joysticks, OpensEveryOneBindsItsPadAndClosesThemInOrder)
{
    std::vector<std::string> log;
    int present = 3;
    SDL_Joystick* const handles[] = {
        reinterpret_cast<SDL_Joystick*>(0x10), reinterpret_cast<SDL_Joystick*>(0x20),
        reinterpret_cast<SDL_Joystick*>(0x30), reinterpret_cast<SDL_Joystick*>(0x40)};
    Joysticks::Layer layer{
        [&] { log.push_back("events on"); },
        [&] {
            log.push_back("count");
            return present;
        },
        [&](int index) -> SDL_Joystick* {
            log.push_back("open " + std::to_string(index));
            if (index == 1) present = 4;
            return index == 1 ? nullptr : handles[index];
        },
        [&](SDL_Joystick* joystick) {
            for (int index = 0; index < 4; ++index)
                if (handles[index] == joystick) log.push_back("close " + std::to_string(index));
        },
    };
    Joysticks joysticks(layer);
    InputBindings bindings;
    joysticks.openAll(bindings);
    EXPECT_EQ(log, (std::vector<std::string>{"events on", "count", "open 0", "count", "open 1",
                                             "count", "open 2", "count", "open 3", "count"}));
    EXPECT_EQ(joysticks.opened(), 3u);
    // Each opened one by its own index; the one that did not open has none.
    for (const int joystick : {0, 2, 3})
        EXPECT_EQ(bindings.action(InputCodes::forJoystickButton(joystick, 0)), "Action")
            << joystick;
    EXPECT_EQ(bindings.action(InputCodes::forJoystickButton(1, 0)), "");

    log.clear();
    joysticks.closeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"close 0", "close 2", "close 3"}));
    log.clear();
    joysticks.closeAll(); // closed once only
    EXPECT_TRUE(log.empty());
}

} // namespace
