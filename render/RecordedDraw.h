#pragma once

#include <cstdint>

// One drawing call of a frame as the drawer keeps it until the frame is
// resolved: what it is, its arguments, and what the resolving found of it.
struct RecordedDraw {
    enum Kind : std::uint8_t {
        Blend,
        Sprite,
        Rotated,
        SpriteRegion,
        Regions,
        Fill,
        Gradient,
        Text,
        GlyphText,
        Line,
        Still,
        Skipped, // folded into another draw
    };
    // Nothing of it shows, all of it, or only some parts. A draw with passes
    // is drawn as them; one without, whole, as the call reads.
    enum Seen : std::uint8_t { None, Whole, Parts };

    Kind kind = Skipped;
    Seen seen = Whole;
    std::int32_t blend = 0;      // the blend mode it is drawn under
    std::uint32_t texture = 0;   // texture or font handle; the mode for Blend
    std::uint32_t first = 0;     // its regions, or its text
    std::uint32_t count = 0;     // how many regions
    std::uint32_t passFirst = 0; // its passes of quads (FramePlan::Pass)
    std::uint32_t passCount = 0;
    // The call's own numbers in the order of its arguments after the handle
    // (positions, angle, pivot, scales, fractions, line width), then colour.
    float v[10] = {};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint8_t bytes[8] = {}; // the fills' colours
};
