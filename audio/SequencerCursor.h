#pragma once

// Counts frames into the 16 steps of a one-bar loop (4 steps per beat, at 44100
// frames per second) and reports every step change with the frame, within
// the advanced block, at which it begins.
class SequencerCursor {
  public:
    class Callback {
      public:
        virtual ~Callback() = default;
        virtual void onStep(int step, int sampleOffset) = 0;
    };

    static constexpr int stepCount = 16;

    SequencerCursor();

    void setCallback(Callback* callback);
    void advance(int frames);
    // The next advance() begins step 0 at its first frame.
    void restart();

    float position() const { return stepPosition; }

  private:
    float increment() const;

    float stepPosition;
    float tempo;
    Callback* callback;
};
