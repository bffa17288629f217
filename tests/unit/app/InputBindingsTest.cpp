/*
 * Follows input from SDL events to the action names a state receives. InputCodes turns a key,
 * button or axis into a number, InputBindings maps the number to a name, and EventDispatcher joins
 * the two and calls the current state. The first tests check the tables alone; those on the
 * InputDispatch fixture send hand-made events and compare the lines a recording state writes into
 * a shared log. The dispatcher remembers what is held from one event to the next, so within a test
 * the order of events is part of the case.
 */
#include "app/InputBindings.h"
#include "app/EventDispatcher.h"
#include "app/InputCodes.h"
#include "tests/unit/app/RecordingState.h"

#include <gtest/gtest.h>

namespace {

TEST(InputCodes, KeyTable)
{
    struct Case {
        int key;
        int code;
    };
    // Ranges count up from their first key: SDLK_5 is 27 + 5 = 32 and SDLK_KP4 is 51 + 4 = 55.
    // Left and right Shift, Ctrl and Alt share one code each, and 0 means that the key has none.
    // In the last group 123 is the symbol just after z, and slash and colon lie on either side of
    // the digits, so a range one too long would be caught.
    const Case cases[] = {
        {SDLK_a, 1},
        {SDLK_b, 2},
        {SDLK_y, 25},
        {SDLK_z, 26},
        {SDLK_0, 27},
        {SDLK_5, 32},
        {SDLK_9, 36},
        {SDLK_TAB, 37},
        {SDLK_RSHIFT, 38},
        {SDLK_LSHIFT, 38},
        {SDLK_RCTRL, 39},
        {SDLK_LCTRL, 39},
        {SDLK_RALT, 40},
        {SDLK_LALT, 40},
        {SDLK_SPACE, 41},
        {SDLK_RETURN, 42},
        {SDLK_UP, 43},
        {SDLK_LEFT, 44},
        {SDLK_RIGHT, 45},
        {SDLK_DOWN, 46},
        {SDLK_HOME, 47},
        {SDLK_END, 48},
        {SDLK_PAGEUP, 49},
        {SDLK_PAGEDOWN, 50},
        {SDLK_KP0, 51},
        {SDLK_KP4, 55},
        {SDLK_KP9, 60},
        {SDLK_MINUS, 61},
        {SDLK_EQUALS, 62},
        {SDLK_BACKSPACE, 63},
        {SDLK_DELETE, 64},
        {SDLK_ESCAPE, 65},
        {SDLK_COMMA, 66},
        {SDLK_PERIOD, 67},
        // Not in the table, including the neighbours of its ranges.
        {SDLK_INSERT, 0},
        {SDLK_F1, 0},
        {SDLK_BACKQUOTE, 0},
        {123, 0},
        {SDLK_SLASH, 0},
        {SDLK_COLON, 0},
        {SDLK_KP_PERIOD, 0},
        {SDLK_RMETA, 0},
        {SDLK_UNKNOWN, 0},
        {SDLK_KP_ENTER, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputCodes::forKey(c.key), c.code) << "key " << c.key;
}

// A joystick has 20 codes, four directions and then 16 buttons, so button b of joystick j is 68 +
// 20 * j + 4 + b. The last button of joystick 0 gives 87, right below the 88 where joystick 1
// begins.
TEST(InputCodes, JoystickButtons)
{
    EXPECT_EQ(InputCodes::forJoystickButton(0, 0), 72);
    EXPECT_EQ(InputCodes::forJoystickButton(0, 15), 87);
    EXPECT_EQ(InputCodes::forJoystickButton(1, 0), 92);
    EXPECT_EQ(InputCodes::forJoystickButton(3, 15), 147);
    // Joysticks 4 and above go on where joystick 3 ends.
    EXPECT_EQ(InputCodes::joystickBase(4), 148);
    EXPECT_EQ(InputCodes::joystickBase(5), 168);
    EXPECT_EQ(InputCodes::forJoystickButton(4, 0), 152);
}

// At zero, axes 0 and 2 name both their directions, the negative one first, while axes 1, 3 and 4
// name the positive one alone. There is no dead zone here: -0.00001 already counts as negative.
// Axes 5 and 9 give 0 whatever the value, the same number as the negative side of axis 1.
TEST(InputCodes, AxisDirectionTable)
{
    struct Case {
        int axis;
        std::vector<int> negative, zero, positive;
    };
    const Case cases[] = {
        {0, {3}, {3, 1}, {1}}, {1, {0}, {2}, {2}}, {2, {5}, {5, 4}, {4}}, {3, {9}, {7}, {7}},
        {4, {6}, {8}, {8}},    {5, {0}, {0}, {0}}, {9, {0}, {0}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputCodes::axisDirections(c.axis, -1.0f), c.negative) << "axis " << c.axis;
        EXPECT_EQ(InputCodes::axisDirections(c.axis, -0.00001f), c.negative) << "axis " << c.axis;
        EXPECT_EQ(InputCodes::axisDirections(c.axis, 0.0f), c.zero) << "axis " << c.axis;
        EXPECT_EQ(InputCodes::axisDirections(c.axis, 0.00001f), c.positive) << "axis " << c.axis;
    }
}

TEST(InputBindings, DefaultTable)
{
    InputBindings bindings;
    bindings.installDefaults();
    // Positive keys are codes from InputCodes, such as 16 for P and 7 for G. A key position is
    // stored negated, so that position 52 cannot meet the code 52 of a keypad key.
    const std::map<int, std::string> expected = {
        {26, "Action"},  {41, "Action"},  {43, "P1Up"},   {44, "P1Left"},
        {45, "P1Right"}, {46, "P1Down"},  {65, "Escape"}, {16, "Pause"},
        {7, "Ghost"},    {-52, "Action"}, // the key left of X, by its position
    };
    EXPECT_EQ(bindings.table(), expected);
    // Code 0, which keys outside the table get, must stay unbound, or every unknown key would act.
    // 72 is button 0 of joystick 0, unbound until that joystick's defaults are installed.
    EXPECT_EQ(bindings.action(0), "");
    EXPECT_EQ(bindings.action(72), "");
}

TEST(InputBindings, EveryOpenedJoystickGetsThePadDefaults)
{
    InputBindings bindings;
    bindings.installJoystickDefaults(0);
    bindings.installJoystickDefaults(5);
    // Local codes: 0-3 the directions of the first two axes (and of the
    // first hat), button b at b + 4.
    for (const int base : {68, 168}) {
        EXPECT_EQ(bindings.action(base + 0), "P1Up");
        EXPECT_EQ(bindings.action(base + 1), "P1Right");
        EXPECT_EQ(bindings.action(base + 2), "P1Down");
        EXPECT_EQ(bindings.action(base + 3), "P1Left");
        EXPECT_EQ(bindings.action(base + 4), "Action");
        EXPECT_EQ(bindings.action(base + 5), "Action");
        EXPECT_EQ(bindings.action(base + 6), "");
        EXPECT_EQ(bindings.action(base + 11), "Pause");
        // Back quits, but only from the pause; nothing else changes there.
        EXPECT_EQ(bindings.action(base + 10), "");
        EXPECT_EQ(bindings.action(base + 10, true), "Escape");
        EXPECT_EQ(bindings.action(base + 11, true), "Pause");
        EXPECT_EQ(bindings.action(base + 4, true), "Action");
    }
    // Seven entries for each of the two joysticks: four directions, two Action buttons and Pause.
    // The Escape of base + 10 is not among them, as it is answered only during a pause.
    EXPECT_EQ(bindings.table().size(), 14u);
    EXPECT_EQ(bindings.action(88), ""); // joystick 1 was not opened
}

// Events through the dispatcher into a recording state.
class InputDispatch : public testing::Test {
  protected:
    // Only the keyboard defaults are installed; a test that needs the pad's calls
    // installJoystickDefaults itself.
    InputDispatch()
    {
        bindings.installDefaults();
        states.set(std::make_unique<RecordingState>(log));
    }

    static SDL_Event keyEvent(Uint8 type, SDLKey key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event joyButton(Uint8 type, Uint8 joystick, Uint8 button)
    {
        SDL_Event event{};
        event.type = type;
        event.jbutton.which = joystick;
        event.jbutton.button = button;
        return event;
    }
    static SDL_Event joyAxis(Uint8 joystick, Uint8 axis, Sint16 value)
    {
        SDL_Event event{};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = joystick;
        event.jaxis.axis = axis;
        event.jaxis.value = value;
        return event;
    }

    // The order of these members matters. The log comes first and is destroyed last, so it
    // outlives the state writing into it, and the dispatcher comes last because it is built from
    // the three before it. It sees later changes to them, such as a binding added or a state
    // replaced in the middle of a test.
    std::vector<std::string> log;
    InputBindings bindings;
    StateHolder states{StateFactory(), nullptr};
    bool quitRequested = false;
    EventDispatcher dispatcher{bindings, states, quitRequested};
};

TEST_F(InputDispatch, KeysArriveAsActionNames)
{
    struct Case {
        SDLKey key;
        const char* action;
    };
    // An unbound key is passed on with an empty name, not dropped. SDLK_INSERT has code 0, while x
    // and Shift have codes without a binding; all three look the same to the state.
    const Case cases[] = {
        {SDLK_SPACE, "Action"},  {SDLK_z, "Action"},
        {SDLK_UP, "P1Up"},       {SDLK_LEFT, "P1Left"},
        {SDLK_RIGHT, "P1Right"}, {SDLK_DOWN, "P1Down"},
        {SDLK_ESCAPE, "Escape"}, {SDLK_x, ""},
        {SDLK_INSERT, ""},       {SDLK_LSHIFT, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        dispatcher.dispatch(keyEvent(SDL_KEYDOWN, c.key));
        dispatcher.dispatch(keyEvent(SDL_KEYUP, c.key));
        EXPECT_EQ(log, (std::vector<std::string>{std::string("pressed [") + c.action + "]",
                                                 std::string("released [") + c.action + "]"}))
            << "key " << c.key;
    }
    EXPECT_FALSE(quitRequested);
}

// Jump by the key left of X on every layout as well as by the Z and Space
// symbols: a key is looked up by its symbol and only where that has no
// binding by its position (X keycodes: 52 left of X, 29 the US Y), so no
// press is two actions and no bound symbol changes meaning.
TEST_F(InputDispatch, TheKeyLeftOfXJumpsOnEveryLayout)
{
    const auto key = [](Uint8 type, SDLKey symbol, Uint8 scancode) {
        SDL_Event event = keyEvent(type, symbol);
        event.key.keysym.scancode = scancode;
        return event;
    };
    struct Case {
        const char* what;
        SDLKey symbol;
        Uint8 scancode;
        const char* action;
    };
    // The position counts only when the symbol has no binding: German Y at 52 is code 25, unbound,
    // so -52 gives Action, while an arrow at 52 stays P1Left. The US Y at 29 finds neither and
    // arrives with an empty name.
    const Case cases[] = {
        {"US: Z", SDLK_z, 52, "Action"},
        {"US: Y", SDLK_y, 29, ""},
        {"German: Y, left of X", SDLK_y, 52, "Action"},
        {"German: Z, where US has Y", SDLK_z, 29, "Action"},
        {"French: W, left of X", SDLK_w, 52, "Action"},
        {"a layout with an arrow there", SDLK_LEFT, 52, "P1Left"},
        {"a layout with Escape there", SDLK_ESCAPE, 52, "Escape"},
        {"a key the layer gives no scancode", SDLK_y, 0, ""},
        {"Space", SDLK_SPACE, 65, "Action"},
    };
    for (const Case& c : cases) {
        log.clear();
        dispatcher.dispatch(key(SDL_KEYDOWN, c.symbol, c.scancode));
        dispatcher.dispatch(key(SDL_KEYUP, c.symbol, c.scancode));
        EXPECT_EQ(log, (std::vector<std::string>{std::string("pressed [") + c.action + "]",
                                                 std::string("released [") + c.action + "]"}))
            << c.what;
    }
}

// A screen that says it is paused, as the play state and the epilogue do.
class PausedState : public RecordingState {
  public:
    using RecordingState::RecordingState;
    // The dispatcher goes by this answer when a button arrives, so setting the flag between two
    // events changes what Back means.
    bool isPaused() const override { return paused; }
    bool paused = false;
};

// The pad's Back ends the game from the pause (it arrives as "Escape"), and
// is a button like any other elsewhere, so a press in play ends nothing.
TEST_F(InputDispatch, PadBackQuitsFromThePauseOnly)
{
    bindings.installJoystickDefaults(0);
    auto screen = std::make_unique<PausedState>(log);
    // Kept because the holder takes over the state below; valid while that state stays the current
    // one.
    PausedState* paused = screen.get();
    states.set(std::move(screen));
    // Button 6 has code 68 + 4 + 6 = 78, the base + 10 that means Escape during a pause only.
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 6));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONUP, 0, 6));
    paused->paused = true;
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 6));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 7));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 0));
    dispatcher.dispatch(keyEvent(SDL_KEYDOWN, SDLK_b));
    EXPECT_EQ(log, (std::vector<std::string>{"pressed []", "released []", "pressed [Escape]",
                                             "pressed [Pause]", "pressed [Action]", "pressed []"}));
}

TEST_F(InputDispatch, JoystickButtonsArriveUnbound)
{
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 0));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONUP, 1, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"pressed []", "released []"}));

    // Looked up by code: binding 72 and 92 makes them visible.
    bindings.bind(72, "Action");
    bindings.bind(92, "Escape");
    log.clear();
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 0, 0));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 1, 0));
    dispatcher.dispatch(joyButton(SDL_JOYBUTTONDOWN, 4, 0)); // code 152
    EXPECT_EQ(log,
              (std::vector<std::string>{"pressed [Action]", "pressed [Escape]", "pressed []"}));
}

TEST_F(InputDispatch, AxisValuesAreScaledAndSplitIntoDirections)
{
    // A direction is bound at the joystick's base plus its number: 3 is left and 1 right on axis
    // 0, 2 is down on axis 1.
    bindings.bind(68 + 3, "P1Left");
    bindings.bind(68 + 1, "P1Right");
    bindings.bind(88 + 2, "P1Down");
    dispatcher.dispatch(joyAxis(0, 0, 0));
    dispatcher.dispatch(joyAxis(0, 0, -32768));
    dispatcher.dispatch(joyAxis(0, 0, 16384));
    dispatcher.dispatch(joyAxis(1, 1, 0));
    dispatcher.dispatch(joyAxis(1, 1, 32767));
    // An axis without directions of its own falls to direction 0, here code 68, which is unbound.
    // The notification still comes, with the size of the value, 1 / 32768, and no sign.
    dispatcher.dispatch(joyAxis(0, 7, -1));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "axis [P1Left] 0 joystick 0 dir 3",
                       "axis [P1Right] 0 joystick 0 dir 1",
                       "axis [P1Left] 1 joystick 0 dir 3",
                       "pressed [P1Left]", // leaning past half way holds the direction
                       "axis [P1Right] 0.5 joystick 0 dir 1",
                       "released [P1Left]", // half way right is not yet right
                       "axis [P1Down] 0 joystick 1 dir 2",
                       "axis [P1Down] 0.999969 joystick 1 dir 2",
                       "pressed [P1Down]",
                       "axis [] 3.05176e-05 joystick 0 dir 0",
                   }));
    // Dividing by 32768 makes full left exactly -1, while full right stays just below 1, so
    // nothing may wait for a value of 1 on that side.
    EXPECT_EQ(EventDispatcher::axisValue(-32768), -1.0f);
    EXPECT_EQ(EventDispatcher::axisValue(32767), 32767.0f / 32768.0f);
    EXPECT_EQ(EventDispatcher::axisValue(1), 3.0517578125e-05f);
}

TEST_F(InputDispatch, QuitInTheMiddleOfADrainStillDeliversTheRest)
{
    // Quit only raises the flag. If the events after it were dropped, the state would miss the
    // release of Z and go on seeing the key as held.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event ignored{};
    ignored.type = SDL_ACTIVEEVENT;
    SDL_Event hat{};
    hat.type = SDL_JOYHATMOTION;
    for (const SDL_Event& event :
         {keyEvent(SDL_KEYDOWN, SDLK_z), quit, ignored, hat, keyEvent(SDL_KEYUP, SDLK_z)}) {
        dispatcher.dispatch(event);
    }
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed [Action]", "released [Action]"}));
}

TEST_F(InputDispatch, WithoutAStateNothingHappens)
{
    // With no current state there is no receiver, and each of these events has to pass without a
    // call on one.
    states.clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    for (const SDL_Event& event :
         {keyEvent(SDL_KEYDOWN, SDLK_z), keyEvent(SDL_KEYUP, SDLK_z), motion, button, release,
          joyButton(SDL_JOYBUTTONDOWN, 0, 1), joyButton(SDL_JOYBUTTONUP, 0, 1), joyAxis(0, 0, 0)}) {
        dispatcher.dispatch(event);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(quitRequested);
}

// A pad with the defaults: the first axis and the hat lean into directions
// pressed and released like keys (beside the axis notifications, which stay
// as they were), the buttons press their actions.
TEST_F(InputDispatch, PadDirectionsAndButtonsArriveAsActions)
{
    bindings.installJoystickDefaults(0);
    const auto hat = [](Uint8 joystick, Uint8 hatIndex, Uint8 value) {
        SDL_Event event{};
        event.type = SDL_JOYHATMOTION;
        event.jhat.which = joystick;
        event.jhat.hat = hatIndex;
        event.jhat.value = value;
        return event;
    };
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    // The rows run in order on one dispatcher and build on each other. After hat left, left and up
    // logs only the press of up, since left is still held; the next row changes four directions,
    // reported in the order of their numbers: up, right, down, left. -8000 / 32768 is about 0.24,
    // under one half, so only the axis line appears. The third axis has direction 4, whose code 72
    // is also button 0, so its line carries Action, but nothing is pressed.
    const Case cases[] = {
        {"hat left", hat(0, 0, SDL_HAT_LEFT), {"pressed [P1Left]"}},
        {"hat left and up", hat(0, 0, SDL_HAT_LEFTUP), {"pressed [P1Up]"}},
        {"hat right and down",
         hat(0, 0, SDL_HAT_RIGHTDOWN),
         {"released [P1Up]", "pressed [P1Right]", "pressed [P1Down]", "released [P1Left]"}},
        {"hat centred", hat(0, 0, SDL_HAT_CENTERED), {"released [P1Right]", "released [P1Down]"}},
        {"second hat", hat(0, 1, SDL_HAT_LEFT), {}},
        {"axis a little left", joyAxis(0, 0, -8000), {"axis [P1Left] 0.244141 joystick 0 dir 3"}},
        {"axis far left",
         joyAxis(0, 0, -32768),
         {"axis [P1Left] 1 joystick 0 dir 3", "pressed [P1Left]"}},
        {"axis far right",
         joyAxis(0, 0, 32767),
         {"axis [P1Right] 0.999969 joystick 0 dir 1", "pressed [P1Right]", "released [P1Left]"}},
        {"axis back to rest",
         joyAxis(0, 0, 0),
         {"axis [P1Left] 0 joystick 0 dir 3", "axis [P1Right] 0 joystick 0 dir 1",
          "released [P1Right]"}},
        {"second axis up",
         joyAxis(0, 1, -30000),
         {"axis [P1Up] 0.915527 joystick 0 dir 0", "pressed [P1Up]"}},
        {"third axis leans nowhere",
         joyAxis(0, 2, 32767),
         {"axis [Action] 0.999969 joystick 0 dir 4"}},
        {"button 0", joyButton(SDL_JOYBUTTONDOWN, 0, 0), {"pressed [Action]"}},
        {"button 1", joyButton(SDL_JOYBUTTONUP, 0, 1), {"released [Action]"}},
        {"Start", joyButton(SDL_JOYBUTTONDOWN, 0, 7), {"pressed [Pause]"}},
        {"another button", joyButton(SDL_JOYBUTTONDOWN, 0, 3), {"pressed []"}},
        {"a joystick without the defaults", hat(1, 0, SDL_HAT_LEFT), {"pressed []"}},
    };
    for (const Case& c : cases) {
        // Clears the log only; what the dispatcher holds carries over to the next row.
        log.clear();
        dispatcher.dispatch(c.event);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

// Leaving the window releases everything still held, keys, buttons and pad
// directions alike, so nothing runs on alone; then the state hears of it.
TEST_F(InputDispatch, FocusLossReleasesEverythingHeldThenTellsTheState)
{
    bindings.installJoystickDefaults(0);
    SDL_Event lost{};
    lost.type = SDL_ACTIVEEVENT;
    lost.active.state = SDL_APPINPUTFOCUS;
    lost.active.gain = 0;
    SDL_Event gained = lost;
    gained.active.gain = 1;
    // An SDL_ACTIVEEVENT names the kind of focus in its state field; losing the mouse's alone must
    // release nothing.
    SDL_Event mouseLeft = lost;
    mouseLeft.active.state = SDL_APPMOUSEFOCUS;
    SDL_Event hatRight{};
    hatRight.type = SDL_JOYHATMOTION;
    hatRight.jhat.value = SDL_HAT_RIGHT;
    for (const SDL_Event& event :
         {keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYDOWN, SDLK_z),
          keyEvent(SDL_KEYUP, SDLK_z), joyButton(SDL_JOYBUTTONDOWN, 0, 1), hatRight, mouseLeft})
        dispatcher.dispatch(event);
    // Whether the mouse leaving released anything is seen from what the real loss still finds
    // held.
    log.clear();
    dispatcher.dispatch(lost);
    // Z was let go before and is absent. P1Right appears twice because the key and the hat hold it
    // separately, so each gets its own release.
    EXPECT_EQ(log, (std::vector<std::string>{"released [P1Right]", "released [Action]",
                                             "released [P1Right]", "focus lost"}));
    log.clear();
    dispatcher.dispatch(gained);
    dispatcher.dispatch(lost); // nothing is held any more
    EXPECT_EQ(log, (std::vector<std::string>{"focus lost"}));
    // The hat, released at the state, presses again when it moves again.
    log.clear();
    // The hat's value is the same as before the loss. Had the loss not cleared what the dispatcher
    // remembers, this event would count as no change and the press would be missing.
    dispatcher.dispatch(hatRight);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed [P1Right]"}));
}

// The keys the game as a whole answers: kept from the states, handed to the
// controls; everything else still reaches the state, Alt included.
class RecordingControls : public PlayerControls {
  public:
    // Writes into the same log as the state, so one list shows the order of both and any event
    // that reaches both.
    explicit RecordingControls(std::vector<std::string>& log) : log(log) {}
    void toggleFullScreen() override { log.push_back("toggle full screen"); }
    void toggleSound() override { log.push_back("toggle sound"); }
    void toggleMusic() override { log.push_back("toggle music"); }

  private:
    std::vector<std::string>& log;
};

TEST_F(InputDispatch, GameWideKeysGoToTheControls)
{
    RecordingControls controls(log);
    dispatcher.setControls(&controls);
    const auto down = [](SDLKey key, SDLMod mod = KMOD_NONE) {
        SDL_Event event = keyEvent(SDL_KEYDOWN, key);
        event.key.keysym.mod = mod;
        return event;
    };
    const auto up = [](SDLKey key, SDLMod mod = KMOD_NONE) {
        SDL_Event event = keyEvent(SDL_KEYUP, key);
        event.key.keysym.mod = mod;
        return event;
    };
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // An Alt press is held back until it is known what follows. With Enter it is dropped and so is
    // its own release: the one released line of the second row is Enter's, as the third row, which
    // ends with Alt let go, shows. With another key, or at its release, the held press is
    // delivered first. F11, Enter with Alt, M and N keep back their press alone, so a state must
    // accept a release without a press.
    const Case cases[] = {
        {"F11", {down(SDLK_F11), up(SDLK_F11)}, {"toggle full screen", "released []"}},
        {"Alt+Enter, the Alt press held back",
         {down(SDLK_LALT), down(SDLK_RETURN, KMOD_LALT), up(SDLK_RETURN, KMOD_LALT), up(SDLK_LALT)},
         {"toggle full screen", "released []"}},
        {"Alt+Enter twice with Alt held",
         {down(SDLK_RALT), down(SDLK_RETURN, KMOD_RALT), up(SDLK_RETURN, KMOD_RALT),
          down(SDLK_RETURN, KMOD_RALT), up(SDLK_RALT)},
         {"toggle full screen", "released []", "toggle full screen"}},
        {"Alt alone arrives at its release",
         {down(SDLK_LALT), up(SDLK_LALT)},
         {"pressed []", "released []"}},
        {"Alt with another key arrives before it",
         {down(SDLK_LALT), down(SDLK_z, KMOD_LALT)},
         {"pressed []", "pressed [Action]"}},
        {"M and N",
         {down(SDLK_m), up(SDLK_m), down(SDLK_n)},
         {"toggle sound", "released []", "toggle music"}},
        {"Enter alone is a key like any other",
         {down(SDLK_RETURN), up(SDLK_RETURN)},
         {"pressed []", "released []"}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const SDL_Event& event : c.events)
            dispatcher.dispatch(event);
        EXPECT_EQ(log, c.expected) << c.what;
        // Leaves no Alt behind for the next case.
        dispatcher.dispatch(up(SDLK_LALT));
        dispatcher.dispatch(up(SDLK_RALT));
    }
}

} // namespace
