#include "app/Application.h"

#include "app/CommandLineOptions.h"
#include "app/FatalError.h"
#include "app/VideoDriver.h"
#include "app/WindowRemake.h"
#include "app/WindowedSize.h"
#include "audio/AudioSingleton.h"
#include "platform/DisplayErrors.h"
#include "platform/DisplaySize.h"
#include "platform/Environment.h"
#include "platform/FilePath.h"
#include "platform/OrderedJobs.h"
#include "platform/ServerKeys.h"
#include "platform/Settings.h"
#include "platform/TestLines.h"
#include "platform/WindowOnScreen.h"
#include "render/GlyphPreload.h"
#include "render/LogicalScreen.h"
#include "render/gl/OpenGLDrawer.h"

#include <algorithm>
#include <iostream>
#include <sstream>

Application::Application(std::vector<std::string>& arguments, StateFactory stateFactory,
                         const FirstState& firstState)
    : states(std::move(stateFactory), this)
{
    const Settings settings;
    bindings.installDefaults();

    // Set before any other thread runs: they read the environment.
    VideoDriver::choose(std::cout);
    // The window layer centres a window by this variable. Set now too: a
    // variable added while other threads read the environment (the sound
    // library's and the image decoders' look-ups) can make them crash.
    // A second copy on this display plays in a window: in full screen it
    // would wait, with the screen black, until the first ends.
    const bool firstCopy = displayClaim.claim();
    if (CommandLineOptions::windowed(arguments, settings) || !firstCopy)
        setEnvironment("SDL_VIDEO_CENTERED", "1");
    // Looked for before any other thread can; a missing data folder is told
    // with the sound's lines, as when the engine looked first.
    std::ostringstream dataMessages;
    FilePath::dataDirectory(dataMessages);

    // The first frame's images and font are made beside the window too.
    firstFrame = std::make_unique<FirstFrameLoads>();

    // The sound starts beside the window layer and the window: the engine
    // now, the device once the options are known. Their lines are told when
    // the window is open; a start that fails before drops them.
    OrderedJobs audioStart;
    audioStart.add([](std::ostream& messages) { AudioSingleton::instance(messages); });

    installDisplayErrorHandlers();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        throw FatalError{std::string("Could not initialise SDL: ") + SDL_GetError()};
    }
    SDL_WM_SetCaption("Zarnovel Episode", nullptr);

    LaunchOptions options =
        arguments.empty()
            ? CommandLineOptions::fromSettings(settings, primaryDisplaySize, std::cout)
            : CommandLineOptions::fromArguments(arguments, primaryDisplaySize, std::cout);
    if (!firstCopy && options.fullScreen) {
        std::cout << "Another copy of the game is playing on this display: this one opens a "
                     "window."
                  << std::endl;
        options.fullScreen = false;
    }
    width = options.width;
    height = options.height;
    noSound = options.noSound;
    noMusic = options.noMusic;
    audioApi = options.audioApi;
    startAudio(audioStart);

    auto openGL = std::make_unique<OpenGLDrawer>(LogicalScreen::width, LogicalScreen::height);
    events.setMouseScaler(
        MouseScaler(width, height, openGL->logicalWidth(), openGL->logicalHeight()));
    drawer = std::move(openGL);
    bool opened =
        drawer->openWindow(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                           options.fullScreen, options.antialias);
    // A size from the settings file that the window layer refuses gives way
    // to the display's, as an unusable one does.
    const DisplaySize display = arguments.empty() ? primaryDisplaySize() : DisplaySize{};
    if (!opened && arguments.empty() && (display.width != width || display.height != height)) {
        std::cout << "Could not open the window: " << SDL_GetError() << '\n'
                  << "Using default width = " << display.width << '\n'
                  << "Using default height = " << display.height << std::endl;
        width = display.width;
        height = display.height;
        events.setMouseScaler(
            MouseScaler(width, height, LogicalScreen::width, LogicalScreen::height));
        opened = drawer->openWindow(static_cast<std::uint16_t>(width),
                                    static_cast<std::uint16_t>(height), options.fullScreen,
                                    options.antialias);
    }
    if (!opened) throw FatalError{std::string("Could not open the window: ") + SDL_GetError()};
    fullScreen = options.fullScreen;
    displaySize = primaryDisplaySize();
    layerDisplaySize = displaySize;
    const WindowedSize windowed =
        fullScreen ? WindowedSize::afterFullScreenStart(width, height, displaySize.width,
                                                        displaySize.height)
                   : WindowedSize{width, height};
    windowedWidth = windowed.width;
    windowedHeight = windowed.height;
    events.setControls(this);
    events.setKeysDown(ServerKeys::down);
    events.setOnShown([this] { followDisplay(); });

    windowWatch.start();
    displayModeWatch.start();

    // Before the first state, which may play through the engine.
    std::cout << dataMessages.str();
    audioStart.finish(std::cout);
    musicSilenced = noMusic;
    AudioSingleton::instance().setMusicEnabled(!noMusic);
    // Played only now: a playing stream's callback takes its share of the
    // machine, which the window's creation needs.
    if (!noSound) audioDevice.play();

    states.set(firstState(this, *firstFrame));
    openJoysticks();
    SDL_ShowCursor(SDL_DISABLE);
}

Application::~Application()
{
    displayModeWatch.stop();
    firstFrame.reset();
    if (!noSound) stopAudio();
    for (SDL_Joystick* joystick : joysticks)
        SDL_JoystickClose(joystick);
    joysticks.clear();
    drawer.reset();
    states.clear();
    SDL_Quit();
}

void Application::toggleFullScreen()
{
    switchScreen(!fullScreen);
}

void Application::switchScreen(bool wanted)
{
    displaySize = primaryDisplaySize();
    // After a change of the display the window layer starts afresh, or it
    // would place the new window, and choose a mode, by the display it read.
    const bool displayChanged = displaySize != layerDisplaySize;
    displayModeWatch.windowChanging();
    if (wanted) windowPlace.remember();
    // A full-screen start at another size than the display's goes to a
    // window of that size and comes back at the display's.
    const auto w = static_cast<std::uint16_t>(wanted ? displaySize.width : windowedWidth);
    const auto h = static_cast<std::uint16_t>(wanted ? displaySize.height : windowedHeight);
    bool switched = drawer->switchWindow(w, h, wanted, displayChanged || WindowRemake::forced());
    if (switched && displayChanged) layerDisplaySize = displaySize;
    // The window may have been made again: watch the one there is now.
    windowWatch.start();
    // Without a window manager some window layers leave a window that goes
    // full screen where it was: a new one is made at the corner instead.
    if (switched && wanted && !windowWatch.atScreenOrigin()) {
        switched = drawer->switchWindow(w, h, wanted, true);
        windowWatch.start();
    }
    // Back in a window: where it was before. A manager that takes no move
    // still places a new window where the layer asks, centred as at the start.
    if (switched && !wanted && !windowPlace.restore()) {
        switched = drawer->switchWindow(w, h, wanted, true);
        windowWatch.start();
    }
    displayModeWatch.windowChanged();
    events.windowMadeAgain();
    if (!switched) {
        std::cout << "Could not switch to " << (wanted ? "full screen" : "a window") << ": "
                  << SDL_GetError() << std::endl;
        return;
    }
    fullScreen = wanted;
    width = w;
    height = h;
    events.setMouseScaler(MouseScaler(width, height, LogicalScreen::width, LogicalScreen::height));
    TestLines::tell((fullScreen ? "full screen " : "window ") + std::to_string(width) + "x" +
                    std::to_string(height));
}

void Application::followDisplay()
{
    const DisplaySize display = primaryDisplaySize();
    if (display == displaySize) return;
    displaySize = display;
    if (!fullScreen) {
        WindowOnScreen::keep();
    } else if (display.width != width || display.height != height) {
        switchScreen(true);
    }
}

void Application::toggleSound()
{
    muted = !muted;
    cornerNotice.show(muted ? "Sound off" : "Sound on");
    TestLines::tell(cornerNotice.text());
}

void Application::toggleMusic()
{
    musicSilenced = !musicSilenced;
    AudioSingleton::instance().setMusicEnabled(!musicSilenced);
    cornerNotice.show(musicSilenced ? "Music off" : "Music on");
    TestLines::tell(cornerNotice.text());
}

void Application::openJoysticks()
{
    SDL_JoystickEventState(SDL_ENABLE);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_Joystick* joystick = SDL_JoystickOpen(index)) {
            joysticks.push_back(joystick);
            bindings.installJoystickDefaults(index);
        }
    }
}

// Audio output: the device is configured with this Application as its
// callback and opened after the engine is made, unless sound is off; it
// plays once the window is open.
// The engine must exist before the stream can call back into it. It is made
// even with sound off: the screens still play through it, and its patch and
// pitch files are read at the start, so what is wrong with them is told
// before the first frame instead of at the first chord.
void Application::startAudio(OrderedJobs& jobs)
{
    audioDevice.setCallback(this);
    audioDevice.setChannels(0, 2);
    audioDevice.setSampleRate(44100.0);
    audioDevice.setHostApi(audioApi);
    if (noSound) return;
    jobs.add([this](std::ostream& messages) { audioDevice.open(messages); });
}

// ZARNOVEL_STREAM_REPORT: for the sound checks, one line at the end on what
// the stream's callback met (tools/underrun_check.sh reads it).
void Application::stopAudio()
{
    if (environmentHas("ZARNOVEL_STREAM_REPORT")) audioDevice.report(std::cout);
    audioDevice.stop();
}

void Application::processAudio(const float*, float* output, unsigned long frames)
{
    if (frames == 0) return;
    std::fill(output, output + 2 * frames, 0.0f);
    AudioSingleton::instance().render(output, frames);
    if (muted.load(std::memory_order_relaxed)) std::fill(output, output + 2 * frames, 0.0f);
}

void Application::run()
{
    if (firstFrame)
        GlyphPreload::run(*drawer, firstFrame->glyphs);
    else
        GlyphPreload::run(*drawer);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            events.dispatch(event);
        // A window destroyed from outside ends the game like a close request.
        if (displayWindowLost()) quitRequested = true;
        if (quitRequested) break;
        const int due = steps.takeDueSteps();
        if (due == 0) {
            // Nothing new to show: the events that come meanwhile belong to
            // the next step.
            steps.waitForNextStep();
            continue;
        }
        // A state that quits in a step is still drawn; one that switches
        // leaves the rest of the steps to the next.
        for (int i = 0; i < due && !quitRequested; ++i)
            step();
        // Asked just before drawing: the software renderer takes seconds over
        // a frame into a window that vanished meanwhile.
        if (!windowWatch.windowExists()) {
            quitRequested = true;
            continue;
        }
        drawFrame(steps.between());
        if (firstFrame) {
            leftOver = firstFrame->untaken();
            firstFrame.reset();
        }
    }
    TestLines::tell("drew " + std::to_string(framesDrawn) + " frames in " +
                    std::to_string(stepsRun) + " steps");
}

void Application::step()
{
    ++stepsRun;
    // Read the state at each step: one that replaced itself is the new one.
    if (GameState* state = states.current()) state->step();
    cornerNotice.step();
}

void Application::drawFrame(float between)
{
    ++framesDrawn;
    drawer->beginFrame();
    if (GameState* state = states.current()) state->draw(*drawer, between);
    cornerNotice.draw(*drawer);
    drawer->endFrame();
}
