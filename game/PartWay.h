#pragma once

// Where something that moved from `from` to `to` in the last step is drawn
// when the clock is `between` (0..1) past that step. Exactly `to` at 1, so a
// picture of the last step is that step's.
inline float partWay(float from, float to, float between)
{
    return between >= 1.0f ? to : from + (to - from) * between;
}
