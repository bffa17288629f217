/*
 * Records draws into a frame plan, resolves them and compares what becomes of each one with
 * expected text, so hiding, cutting and merging are tested as data and nothing is drawn. A fixture
 * registers a set of small images and tells the plan which of their texels show or are opaque. Its
 * helpers then append records in drawing order, later ones lying over earlier ones. Resolving
 * turns the records into draws that point at runs of passes, which in turn point at runs of quads,
 * and the fixture prints these as one line per record. Images must be learned before the resolve,
 * and a second frame needs the plan cleared and its draws recorded again.
 */
#include <gtest/gtest.h>

#include "render/FramePlan.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
using Handle = FramePlan::TextureHandle;
using Region = Drawer::Region;

// A frame plan over the 1280 x 720 screen, and the images the frames draw,
// white where they are not clear.
struct Planner {
    // The order of the members matters, as they are initialised from top to bottom: the plan is
    // built on the registry, and the images further down call plan.learn() while the fixture is
    // still being constructed.
    TextureRegistry registry;
    std::vector<std::vector<unsigned char>> pictures; // the stack pictures made
    // The callback captures this, so a Planner must stay where it was built; a copy would go on
    // filling the pictures of the first one.
    FramePlan plan{registry, 1280, 720,
                   [this](unsigned char* rgba, std::uint32_t w, std::uint32_t h) {
                       // The callback owns the buffer it is handed, which it frees with delete[].
                       // The texels are copied first so that a test can still read them.
                       pictures.emplace_back(rgba, rgba + std::size_t(w) * h * 4);
                       delete[] rgba;
                       return image(w, h, 1.0f);
                   }};

    using Alpha = std::function<unsigned char(std::uint32_t x, std::uint32_t y)>;
    Handle image(std::uint32_t w, std::uint32_t h, float maxST)
    {
        // The size is read before the entry is added, so the first image gets number 1 and no two
        // images of a registry share one. The tests rely on the newest handle being equal to
        // registry.size().
        return registry.add(
            {std::uint32_t(registry.size() + 1), std::uint16_t(w), std::uint16_t(h), maxST, maxST});
    }
    // An image of w x h texels of the given alpha, its texture maxST of the
    // widened texture.
    Handle texture(std::uint32_t w, std::uint32_t h, const Alpha& alpha, bool linear = false,
                   float maxST = 1.0f)
    {
        // Colour is 255 in clear texels as well; the images differ in alpha alone.
        std::vector<unsigned char> rgba;
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x)
                rgba.insert(rgba.end(), {255, 255, 255, alpha(x, y)});
        const Handle handle = image(w, h, maxST);
        // The buffer dies when this function returns, while the plan goes on using what it
        // learned, so neither the box nor the map may point into it.
        plan.learn(handle, ContentBox::of(rgba.data(), w, h, linear),
                   TexelMap(rgba.data(), w, h, linear));
        return handle;
    }

    const Handle opaque = texture(64, 64, [](auto, auto) { return 255; });
    // Opaque in the middle 32 x 32, clear round it.
    const Handle framed = texture(64, 64, [](std::uint32_t x, std::uint32_t y) {
        // Texels 16 to 47 are opaque, which is 0.25 to 0.75 in texture coordinates. The expected
        // strings below are built on these two edges.
        return x >= 16 && x < 48 && y >= 16 && y < 48 ? 255 : 0;
    });
    // The same texels as the framed image, but learned as linearly filtered: what shows grows by
    // one texel on each side, from 16-48 to 15-49.
    const Handle smoothFramed = texture(
        64, 64,
        [](std::uint32_t x, std::uint32_t y) {
            return x >= 16 && x < 48 && y >= 16 && y < 48 ? 255 : 0;
        },
        true);
    const Handle clear = texture(16, 16, [](auto, auto) { return 0; });
    // Shows everywhere yet is opaque nowhere, so it can be hidden but cannot hide.
    const Handle halfAlpha = texture(64, 64, [](auto, auto) { return 128; });
    // 48 x 48 opaque texels in a texture of 64.
    const Handle widened = texture(
        48, 48, [](auto, auto) { return 255; }, false, 0.75f);
    // Tiles: opaque in columns 0-23, clear in 24-47, half alpha in 48-63.
    const Handle tiles = texture(
        64, 16, [](std::uint32_t x, std::uint32_t) { return x < 24 ? 255 : (x < 48 ? 0 : 128); });
    // Pixel art: the left half, the top half.
    const Handle leftArt =
        texture(8, 8, [](std::uint32_t x, std::uint32_t) { return x < 4 ? 255 : 0; });
    // Laid over the left half, this gives four different quarters: both images at the top left,
    // this one alone at the top right, the other alone at the bottom left, and nothing at the
    // bottom right.
    const Handle topArt =
        texture(8, 8, [](std::uint32_t, std::uint32_t y) { return y < 4 ? 255 : 0; });
    const Handle big = texture(256, 256, [](auto, auto) { return 255; });

    // Copies the values in the order given, with no check on their number, so a list must not be
    // longer than the record's v. The record is returned for the caller to set its colour.
    RecordedDraw& keep(RecordedDraw::Kind kind, Handle texture, std::vector<float> v)
    {
        RecordedDraw& d = plan.keep(kind, texture);
        std::copy(v.begin(), v.end(), d.v);
        return d;
    }
    void sprite(Handle t, float x, float y, float sx = 1.0f, float sy = 1.0f, float a = 1.0f)
    {
        keep(RecordedDraw::Sprite, t, {x, y, sx, sy}).colour[3] = a;
    }
    // The start and size are fractions of the image, drawn at scale 1: on a 64-texel image a du of
    // 0.375 comes out 24 pixels wide.
    void region(Handle t, float x, float y, float u, float v, float du, float dv)
    {
        keep(RecordedDraw::SpriteRegion, t, {x, y, u, v, du, dv, 1.0f, 1.0f});
    }
    // One pivot and one scale serve both axes, and the angle is in degrees. Tests recolour the
    // draw through the returned reference.
    RecordedDraw& rotated(Handle t, float x, float y, float angle, float pivot, float scale)
    {
        return keep(RecordedDraw::Rotated, t, {x, y, angle, pivot, pivot, scale, scale});
    }
    void regions(Handle t, const std::vector<Region>& list, float a = 1.0f)
    {
        // The record has to exist first, as keepRegions() attaches the list to it; v stays unused
        // for this kind.
        RecordedDraw& d = keep(RecordedDraw::Regions, t, {});
        plan.keepRegions(d, list);
        d.colour[3] = a;
    }
    void fill(float x, float y, float w, float h, std::uint8_t a)
    {
        keep(RecordedDraw::Fill, 0, {x, y, w, h}).bytes[3] = a;
    }
    // The bytes hold two colours of four bytes each, top then bottom, so the alphas are at 3 and
    // 7. Both must be 255 for the gradient to hide anything.
    void gradient(float x, float y, float w, float h, std::uint8_t topA, std::uint8_t bottomA)
    {
        RecordedDraw& d = keep(RecordedDraw::Gradient, 0, {x, y, w, h});
        d.bytes[3] = topA, d.bytes[7] = bottomA;
    }
    // The mode travels in the texture field. A blend record is resolved like a draw and adds its
    // own "whole" to the lines found, so expected lists must count it.
    void blend(std::int32_t mode) { keep(RecordedDraw::Blend, Handle(mode), {}); }
    // Takes no coordinates: the still fills the screen. Its t runs from 1 at the top to 0 at the
    // bottom, the other way up from the images.
    void still() { keep(RecordedDraw::Still, 0, {}); }

    // What was found of each draw: "none", "whole" or "parts", then each
    // pass, blended or replacing, with its quads and their coordinates.
    std::vector<std::string> found() const
    {
        // Indexed by the value of seen, so the names must keep the order none, whole, parts.
        static const char* const seen[] = {"none", "whole", "parts"};
        std::vector<std::string> lines;
        for (const RecordedDraw& d : plan.resolved()) {
            std::string line = seen[d.seen];
            // A draw without passes leaves only the word: it is either left out or drawn as its
            // call reads.
            for (std::uint32_t p = d.passFirst; p < d.passFirst + d.passCount; ++p) {
                const FramePlan::Pass& pass = plan.passes()[p];
                line += pass.replaces ? " | replaces" : " | blended";
                for (std::uint32_t i = pass.first; i < pass.first + pass.count; ++i) {
                    const FramePlan::Quad& q = plan.quads()[i];
                    char text[160];
                    // %g prints six significant digits, just enough for values such as 0.234375. A
                    // coordinate needing more would be compared rounded.
                    std::snprintf(text, sizeof text, " (%g,%g)-(%g,%g) st (%g,%g)-(%g,%g)", q.x0,
                                  q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1);
                    line += text;
                }
            }
            lines.push_back(line);
        }
        return lines;
    }
};

// Spans the full height of the tile image. Its 64 columns make u = 0 opaque, u = 0.5 (column 32)
// clear and u = 0.75 (column 48) half alpha.
Region tile(float x, float y, float size, float u, float du)
{
    return {x, y, size, size, u, 0.0f, du, 1.0f};
}
} // namespace

// Frames of draws and what each draw must come to: left out, drawn whole as
// the call reads, or drawn as the pieces of it that show.
TEST(FramePlan, WhatOfEachDrawShows)
{
    struct Case {
        const char* what;
        std::function<void(Planner&)> frame;
        std::vector<std::string> found; // one per draw
    };
    const Case cases[] = {
        {"a draw nothing covers shows whole",
         [](Planner& f) { f.sprite(f.opaque, 100, 100); },
         {"whole"}},
        {"an opaque image hides one under it",
         [](Planner& f) { f.sprite(f.opaque, 0, 0), f.sprite(f.opaque, 0, 0); },
         {"none", "whole"}},
        {"half covered: the open half shows, cut along the cover's edge",
         [](Planner& f) { f.sprite(f.opaque, 0, 0), f.sprite(f.opaque, 32, 0); },
         {"parts | blended (0,0)-(32,64) st (0,0)-(0.5,1)", "whole"}},
        {"a widened image's coordinates end where the image does",
         [](Planner& f) { f.sprite(f.widened, 0, 0), f.fill(24, 0, 24, 48, 255); },
         {"parts | blended (0,0)-(24,48) st (0,0)-(0.375,0.75)", "whole"}},
        {"a mirrored image lands left of its position, its coordinates mirrored",
         [](Planner& f) { f.sprite(f.opaque, 64, 0, -1.0f), f.fill(32, 0, 32, 64, 255); },
         {"parts | blended (0,0)-(32,64) st (1,0)-(0.5,1)", "whole"}},
        {"a part of an image that is opaque hides: a frame round it shows",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0);
             // 0.3125 of 64 is texel 20 and 0.375 is 24 texels, so texels 20 to 43 are drawn, well
             // inside the opaque 16 to 47. They hide (20,20)-(44,44), which leaves a band above,
             // two sides and a band below.
             f.region(f.framed, 20, 20, 0.3125f, 0.3125f, 0.375f, 0.375f);
         },
         {"parts | blended (0,0)-(64,20) st (0,0)-(1,0.3125) (0,20)-(20,44) st "
          "(0,0.3125)-(0.3125,0.6875) (44,20)-(64,44) st (0.6875,0.3125)-(1,0.6875) (0,44)-(64,64) "
          "st (0,0.6875)-(1,1)",
          "whole"}},
        {"clear margins are left out: under them a draw shows whole, over them one is hidden",
         [](Planner& f) {
             // At a quarter of its size the opaque image is 16 x 16 and fits exactly into the
             // clear margin of the one over it.
             f.sprite(f.opaque, 0, 0, 0.25f, 0.25f), f.sprite(f.framed, 0, 0);
             // The opaque middle lands on 116 to 148, just what the fill covers, so the draw is
             // gone although its 64 x 64 rectangle sticks out.
             f.sprite(f.framed, 100, 0), f.fill(116, 16, 32, 32, 255);
         },
         {"whole", "whole", "none", "whole"}},
        {"an image's texels at its edges hide nothing: the next texel may be sampled",
         [](Planner& f) { f.sprite(f.opaque, 0, 0), f.sprite(f.framed, 0, 0); },
         {"whole", "whole"}},
        {"smoothly filtered, an image shows a texel further into its margins",
         [](Planner& f) { f.sprite(f.smoothFramed, 0, 0), f.fill(16, 16, 32, 32, 255); },
         {"parts | blended (15,15)-(49,16) st (0.234375,0.234375)-(0.765625,0.25) (15,16)-(16,48) "
          "st (0.234375,0.25)-(0.25,0.75) (48,16)-(49,48) st (0.75,0.25)-(0.765625,0.75) "
          "(15,48)-(49,49) st (0.234375,0.75)-(0.765625,0.765625)",
          "whole"}},
        {"a part that starts where clear texels end hides, unless smoothly filtered",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0);
             // The part starts at texel 16, right beside clear texel 15. Linear filtering can mix
             // the two, so its edge is not surely opaque and nothing is hidden.
             f.region(f.smoothFramed, 0, 0, 0.25f, 0.25f, 0.4375f, 0.4375f);
             f.sprite(f.opaque, 100, 0);
             // Without filtering the same 28 x 28 part does hide, leaving an L: a piece to its
             // right and a band below.
             f.region(f.framed, 100, 0, 0.25f, 0.25f, 0.4375f, 0.4375f);
         },
         {"whole", "whole",
          "parts | blended (128,0)-(164,28) st (0.4375,0)-(1,0.4375) (100,28)-(164,64) st "
          "(0,0.4375)-(1,1)",
          "whole"}},
        {"an image of clear texels alone is not drawn",
         [](Planner& f) { f.sprite(f.clear, 0, 0); },
         {"none"}},
        {"a see-through colour, half-alpha texels or additive blending hide nothing",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0), f.sprite(f.opaque, 0, 0, 1.0f, 1.0f, 0.5f);
             // The blend record accounts for the fifth "whole" expected here.
             f.sprite(f.halfAlpha, 0, 0), f.blend(Drawer::Additive), f.sprite(f.opaque, 0, 0);
         },
         {"whole", "whole", "whole", "whole", "whole"}},
        {"opaque fills and gradients hide, in whichever direction they are drawn",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0), f.gradient(0, 0, 64, 64, 255, 255);
             // Negative sizes run back from (164,64) to (100,0), exactly over the image.
             f.sprite(f.opaque, 100, 0), f.fill(164, 64, -64, -64, 255);
         },
         {"none", "whole", "none", "whole"}},
        {"see-through fills and gradients hide nothing",
         [](Planner& f) {
             // An alpha of 254 is already see-through, and so is a gradient with only one opaque
             // end.
             f.sprite(f.opaque, 0, 0), f.fill(0, 0, 64, 64, 254), f.gradient(0, 0, 64, 64, 255, 0);
         },
         {"whole", "whole", "whole"}},
        {"opaque tiles hide and go first, unblended; clear tiles are left out",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0);
             f.regions(f.tiles, {tile(0, 0, 64, 0.0f, 0.25f), tile(64, 0, 64, 0.5f, 0.125f),
                                 tile(128, 0, 64, 0.75f, 0.25f)});
         },
         {"none", "parts | replaces (0,0)-(64,64) st (0,0)-(0.25,1) | blended (128,0)-(192,64) st "
                  "(0.75,0)-(1,1)"}},
        {"an opaque tile over a blended one before it keeps its turn, and hides part of it",
         [](Planner& f) {
             // Drawn first, the opaque tile would end up under the half-alpha one where they
             // overlap, from 16 to 32. The blended tile is cut there instead: half its width is
             // left, so s ends at 0.75 + 0.125 = 0.875.
             f.regions(f.tiles, {tile(0, 0, 32, 0.75f, 0.25f), tile(16, 0, 32, 0.0f, 0.25f)});
         },
         {"parts | blended (0,0)-(16,32) st (0.75,0)-(0.875,1) | replaces (16,0)-(48,32) st "
          "(0,0)-(0.25,1)"}},
        {"tiles in a see-through colour are all blended and hide nothing",
         [](Planner& f) {
             f.sprite(f.opaque, 0, 0), f.regions(f.tiles, {tile(0, 0, 64, 0.0f, 0.25f)}, 0.5f);
         },
         {"whole", "whole | blended (0,0)-(64,64) st (0,0)-(0.25,1)"}},
        {"a turned image is left out only when all of it lies under the cover",
         [](Planner& f) {
             f.rotated(f.leftArt, 10, 10, 30, 4, 4), f.fill(-20, -20, 100, 100, 255);
             // This fill covers only part of the turned image, which then stays whole: turned
             // images are not cut into pieces.
             f.rotated(f.leftArt, 10, 10, 30, 4, 4), f.fill(0, 0, 13, 40, 255);
         },
         {"none", "whole", "whole", "whole"}},
        {"a large turned opaque image hides what lies well inside it",
         [](Planner& f) {
             f.sprite(f.opaque, 608, 328), f.sprite(f.opaque, 100, 100);
             // The pivot puts the centre at 512 + 128 = 640 and 232 + 128 = 360, the same as the
             // small image's. Turned by 45 degrees, a 256 square still holds an upright one
             // reaching about 90 pixels from the centre, and the small image reaches 32.
             f.rotated(f.big, 512, 232, 45, 128, 1);
         },
         {"none", "whole", "whole"}},
        {"the still alone: all of it, from its own picture, unblended",
         [](Planner& f) { f.still(); },
         {"whole | replaces (0,0)-(1280,720) st (0,1)-(1,0)"}},
        {"the still shows where later draws leave it open",
         [](Planner& f) { f.still(), f.fill(0, 0, 640, 720, 255); },
         {"parts | replaces (640,0)-(1280,720) st (0.5,1)-(1,0)", "whole"}},
    };
    for (const Case& c : cases) {
        // A new planner for each case, so handles, learned images and covers do not carry over.
        Planner planner;
        c.frame(planner);
        planner.plan.resolve(Drawer::Alpha, true);
        EXPECT_EQ(planner.found(), c.found) << c.what;
    }
}

// With the flag off nothing is hidden, merged or reordered: even the clear tile keeps its quad,
// and opaque tiles are blended like the rest.
TEST(FramePlan, WithoutShortcutsEveryDrawShowsWholeAsItReads)
{
    Planner f;
    f.fill(0, 0, 1280, 720, 255);
    f.sprite(f.opaque, 0, 0);
    f.sprite(f.opaque, 0, 0);
    f.regions(f.tiles, {tile(0, 0, 64, 0.0f, 0.25f), tile(64, 0, 64, 0.5f, 0.125f)});
    f.plan.resolve(Drawer::Alpha, false);
    const std::vector<std::string> found = {
        "whole", "whole", "whole",
        "whole | blended (0,0)-(64,64) st (0,0)-(0.25,1) (64,0)-(128,64) st (0.5,0)-(0.625,1)"};
    EXPECT_EQ(f.found(), found);
    EXPECT_FALSE(f.plan.hidesScreen()); // the clear is kept
}

TEST(FramePlan, EachDrawTakesTheBlendModeSetBeforeIt)
{
    Planner f;
    f.sprite(f.opaque, 0, 0);
    f.blend(Drawer::Subtractive);
    f.sprite(f.opaque, 0, 0);
    f.blend(-1); // no mode: the last one holds
    f.sprite(f.opaque, 0, 0);
    // The mode passed in holds until the first blend record, so the first sprite is additive.
    f.plan.resolve(Drawer::Additive, true);
    std::vector<std::int32_t> blends;
    for (const RecordedDraw& d : f.plan.resolved())
        blends.push_back(d.blend);
    // Five entries for three sprites: each blend record is listed too, with the mode in force
    // after it.
    const std::vector<std::int32_t> expected = {Drawer::Additive, Drawer::Subtractive,
                                                Drawer::Subtractive, Drawer::Subtractive,
                                                Drawer::Subtractive};
    EXPECT_EQ(blends, expected);
    // Nothing hides under those modes.
    EXPECT_EQ(f.found(), std::vector<std::string>(5, "whole"));
    // And only the content box matters where clear texels change nothing.
    EXPECT_NE(f.plan.contentBox(f.framed, Drawer::Alpha), nullptr);
    EXPECT_NE(f.plan.contentBox(f.framed, Drawer::Additive), nullptr);
    // Null means the box cannot be used to trim the draw: here because clear texels may matter in
    // this mode, on the next line because there is no margin to trim.
    EXPECT_EQ(f.plan.contentBox(f.framed, Drawer::Subtractive), nullptr);
    EXPECT_EQ(f.plan.contentBox(f.opaque, Drawer::Alpha), nullptr); // all of it shows
}

TEST(FramePlan, TheClearIsLeftOutOnlyUnderAnOpaqueScreen)
{
    // Half a pixel short at the right edge is enough to need the clear.
    for (const float width : {1280.0f, 1279.5f}) {
        Planner f;
        f.fill(0, 0, width, 720, 255);
        f.plan.resolve(Drawer::Alpha, true);
        EXPECT_EQ(f.plan.hidesScreen(), width == 1280.0f) << width;
    }
    Planner f;
    f.still();
    f.plan.resolve(Drawer::Alpha, true);
    EXPECT_TRUE(f.plan.hidesScreen());
}

// Pixel art in opaque colours stacked in one place: one draw of one picture,
// in white, whose texels have the colour of the top image opaque there.
TEST(FramePlan, StackedPixelArtIsDrawnOnceAsOnePicture)
{
    Planner f;
    std::fill_n(f.rotated(f.leftArt, 10, 10, 30, 4, 4).colour, 3, 0.0f); // black
    f.rotated(f.topArt, 10, 10, 30, 4, 4).colour[1] = 0.0f;              // magenta
    f.rotated(f.topArt, 20, 10, 30, 4, 4);                               // moved: apart
    // These two share a place as well, but stay separate draws because one is see-through.
    f.rotated(f.leftArt, 20, 10, 30, 4, 4).colour[3] = 0.5f;             // see-through
    // The second round records the same stack again and must find the picture made in the first,
    // so the count of pictures stays at 1.
    for (int frame = 0; frame < 2; ++frame) {
        f.plan.resolve(Drawer::Alpha, true);
        EXPECT_EQ(f.found(), (std::vector<std::string>{"whole", "none", "whole", "whole"}));
        ASSERT_EQ(f.pictures.size(), 1u) << "made once, then kept";
        // The picture takes the place of the lowest draw of the stack, and the one above it
        // becomes "none".
        const RecordedDraw& top = f.plan.resolved()[0];
        EXPECT_EQ(top.texture, f.registry.size());
        // The draw is white because the colours of the stacked images are already in the picture's
        // texels; tinting it again would apply them twice.
        EXPECT_EQ(top.colour[0], 1.0f);
        EXPECT_EQ(top.colour[1], 1.0f);
        auto texel = [&](std::uint32_t x, std::uint32_t y) {
            const unsigned char* p = &f.pictures[0][(y * 8 + x) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(texel(0, 0), (std::vector<int>{255, 0, 255, 255})); // both: the top one
        EXPECT_EQ(texel(6, 1), (std::vector<int>{255, 0, 255, 255}));
        EXPECT_EQ(texel(1, 6), (std::vector<int>{0, 0, 0, 255}));
        EXPECT_EQ(texel(6, 6), (std::vector<int>{0, 0, 0, 0}));
        // Drops the recorded draws but keeps the learned images and the picture, which the next
        // round depends on.
        f.plan.clear();
        std::fill_n(f.rotated(f.leftArt, 10, 10, 30, 4, 4).colour, 3, 0.0f);
        f.rotated(f.topArt, 10, 10, 30, 4, 4).colour[1] = 0.0f;
        f.rotated(f.topArt, 20, 10, 30, 4, 4);
        f.rotated(f.leftArt, 20, 10, 30, 4, 4).colour[3] = 0.5f;
    }
    // The picture goes with either of its images, and is forgotten then.
    const Handle picture = Handle(f.registry.size());
    // Forgetting one image returns the pictures made from it, here the last handle registered. The
    // other image then has none left to give back.
    EXPECT_EQ(f.plan.forget(f.topArt), std::vector<Handle>{picture});
    EXPECT_TRUE(f.plan.forget(f.leftArt).empty());
}
