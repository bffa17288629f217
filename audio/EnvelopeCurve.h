#pragma once

// The rational curve behind every envelope of the voices and drums, on x in
// [0, 1]: curve(0) = 0, curve(1) = 1. slowStart bends it late (slow start,
// steep end), fastStart early (steep start, slow end). F is float or a
// vector of floats (the voices side by side), with the same rounding.
namespace envelope_curve {

constexpr float slowStart = -9.0f;
constexpr float fastStart = -0.3333333730697632f;

template <class F> [[gnu::always_inline]] inline F shape(F x, F m)
{
    return x / ((x - 1.0f) * m + x);
}

} // namespace envelope_curve
