#include "app/Application.h"

#include "app/CommandLineOptions.h"
#include "app/FatalError.h"
#include "app/FirstWindow.h"
#include "app/VideoDriver.h"
#include "audio/AudioSingleton.h"
#include "platform/DisplayErrors.h"
#include "platform/Environment.h"
#include "platform/FilePath.h"
#include "platform/OrderedJobs.h"
#include "platform/ServerKeys.h"
#include "platform/Settings.h"
#include "platform/TestLines.h"
#include "render/GlyphPreload.h"

#include <algorithm>
#include <iostream>
#include <sstream>

// Each step in the order it must run: the environment is set before any
// other thread starts, the sound starts beside the window layer and the
// window, and plays only once the window is open.
Application::Application(std::vector<std::string>& arguments, StateFactory stateFactory,
                         const FirstState& firstState)
    : states(std::move(stateFactory), this)
{
    const Settings settings;
    bindings.installDefaults();
    const bool firstCopy = prepareEnvironment(arguments, settings);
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
    startWindowLayer();
    options =
        CommandLineOptions::forStart(arguments, settings, firstCopy, primaryDisplaySize, std::cout);
    startAudio(audioStart);
    FirstWindow::open(drawer, options, arguments.empty(), events);
    windowMode.emplace(*drawer, desktop, events, options.width, options.height, options.fullScreen);
    listenToThePlayer();
    desktop.start();
    playAudio(dataMessages.str(), audioStart);
    states.set(firstState(this, *firstFrame));
    joysticks.openAll(bindings);
    SDL_ShowCursor(SDL_DISABLE);
}

Application::~Application()
{
    desktop.stop();
    firstFrame.reset();
    if (!options.noSound) stopAudio();
    joysticks.closeAll();
    drawer.reset();
    states.clear();
    SDL_Quit();
}

// Set before any other thread runs: they read the environment. The window
// layer centres a window by a variable, set now too: a variable added while
// other threads read the environment (the sound library's and the image
// decoders' look-ups) can make them crash. A second copy on this display
// plays in a window: in full screen it would wait, with the screen black,
// until the first ends.
bool Application::prepareEnvironment(const std::vector<std::string>& arguments,
                                     const Settings& settings)
{
    VideoDriver::choose(std::cout);
    const bool firstCopy = displayClaim.claim();
    if (CommandLineOptions::windowed(arguments, settings) || !firstCopy)
        setEnvironment("SDL_VIDEO_CENTERED", "1");
    return firstCopy;
}

void Application::startWindowLayer()
{
    installDisplayErrorHandlers();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        throw FatalError{std::string("Could not initialise SDL: ") + SDL_GetError()};
    }
    SDL_WM_SetCaption("Zarnovel Episode", nullptr);
}

void Application::listenToThePlayer()
{
    events.setControls(this);
    events.setKeysDown(ServerKeys::down);
    events.setOnShown([this] { windowMode->followDisplay(); });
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
    audioDevice.setHostApi(options.audioApi);
    if (options.noSound) return;
    jobs.add([this](std::ostream& messages) { audioDevice.open(messages); });
}

// Before the first state, which may play through the engine.
void Application::playAudio(const std::string& dataMessages, OrderedJobs& audioStart)
{
    std::cout << dataMessages;
    audioStart.finish(std::cout);
    sound.startMusic(options.noMusic);
    // Played only now: a playing stream's callback takes its share of the
    // machine, which the window's creation needs.
    if (!options.noSound) audioDevice.play();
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
    if (sound.muted()) std::fill(output, output + 2 * frames, 0.0f);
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
        if (!desktop.windowExists()) {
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
