#include "audio/LadderFilter.h"

LadderFilter::LadderFilter()
    : cutoff(440.0), resonance(0.9), sampleRate(44100.0), y1(0), y2(0), y3(0), y4(0), oldX(0),
      oldY1(0), oldY2(0), oldY3(0), x(0), r(0), p(0), k(0)
{
    reset();
}

void LadderFilter::reset()
{
    clear();
    computeCoefficients();
}

void LadderFilter::clear()
{
    y1 = y2 = y3 = y4 = 0.0;
    oldX = oldY1 = oldY2 = oldY3 = 0.0;
}
