#include "audio/SequencerCursor.h"

SequencerCursor::SequencerCursor() : stepPosition(0.0f), tempo(120.0f), callback(nullptr) {}

void SequencerCursor::setCallback(Callback* newCallback)
{
    callback = newCallback;
}

// Steps per frame. The position is a float sum of this float, whose rounding
// puts steps 5511 to 5519 frames apart and makes a bar at 120 beats per
// minute 88273 or 88274 frames (alternately, as the position wraps) rather
// than 88200.
float SequencerCursor::increment() const
{
    const double framesPerBeat = 44100.0 / (static_cast<double>(tempo) / 60.0);
    return static_cast<float>(16.0 / (framesPerBeat * 4.0));
}

void SequencerCursor::advance(int frames)
{
    const float step = increment();
    const float loop = static_cast<float>(stepCount);
    int lastStep = static_cast<int>(stepPosition);
    for (int i = 0; i < frames; ++i) {
        stepPosition = stepPosition + step;
        if (stepPosition >= loop) stepPosition -= loop;
        const int current = static_cast<int>(stepPosition);
        if (current != lastStep && callback) {
            callback->onStep(current, i);
            lastStep = current;
        }
    }
}

void SequencerCursor::restart()
{
    stepPosition = static_cast<float>(stepCount) - increment();
}
