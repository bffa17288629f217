#pragma once

// The audio engine: five polyphonic instruments, four drums, the step
// sequencer and its 8 x 16 pattern. One engine lock guards it: render() holds
// it for a whole buffer, the main thread's calls take it briefly.
//
// PUBLIC API FIXED FOR THE GAME CODE: instance, render, toggleStep, clearAll,
// restart, setListener, playBom, Callback, cell. The audio owner fills in the
// rest (members, onStep, accessors for tests).
class AudioSingleton {
public:
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void onBar() = 0; // on the audio thread, engine lock held
    };

    static AudioSingleton& instance();

    void render(float* interleavedStereo, unsigned long frames);

    void toggleStep(int row, int step, int value);
    void clearAll();
    void restart();
    void setListener(Callback* listener);
    void playBom();

    int cell(int row, int step) const;
};
