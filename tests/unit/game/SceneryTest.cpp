/*
 * Checks the moving scenery and the player's picture: clouds, star trail, warp rings and animation
 * frames. The tests set the objects' public fields directly, draw into a RecordingDrawer and
 * compare the recorded arguments with worked-out screen values. Many also pin the split between
 * draw, which must leave the state alone, and advance, which moves it by one frame. A change that
 * lets drawing move something, or that alters the order of the drawing arguments, shows up here.
 */
#include <gtest/gtest.h>

#include "audio/RandomSource.h"
#include "game/CloudLayer.h"
#include "game/Player.h"
#include "game/StarTrail.h"
#include "game/TimeWarp.h"
#include "tests/support/RecordingDrawer.h"

TEST(CloudLayer, DrawsCloudsInTheWindowAndDrifts)
{
    CloudLayer layer;
    for (auto& cloud : layer.clouds)
        cloud = {100.0f, 100.0f, true}; // out of any window
    layer.clouds[0] = {30.0f, 20.0f, true};
    // Clouds 1 and 2 start half a step from the edges at 0 and 64. A drift of 0.001 takes them to
    // -0.0005 and 64.0005, so a single advance must turn both round.
    layer.clouds[1] = {0.0005f, 40.0f, false};
    layer.clouds[2] = {63.9995f, 10.0f, true};
    RecordingDrawer drawer;
    // Camera (600, 400): window from (13.5, 9) on, 48 x 32 cloud units.
    layer.draw(drawer, 600.0f, 400.0f, 1.0f);
    EXPECT_FLOAT_EQ(layer.clouds[0].x, 30.0f); // drawing moves nothing
    layer.advance();
    const auto sprites = drawer.named("drawSprite");
    ASSERT_EQ(sprites.size(), 1u); // the other two lie outside the window
    // One cloud unit is 80 wide and 45 high on the screen: (30 - 13.5) * 80 - 132 gives x 1188,
    // and (20 - 9) * 45 - 68 gives y 427.
    EXPECT_FLOAT_EQ(sprites[0].args[0], (30.0f - 13.5f) * 80.0f - 132.0f);
    EXPECT_FLOAT_EQ(sprites[0].args[1], (20.0f - 9.0f) * 45.0f - 68.0f);
    EXPECT_FLOAT_EQ(layer.clouds[0].x, 30.001f);
    EXPECT_TRUE(layer.clouds[1].movingRight);  // crossed 0, turns
    EXPECT_FALSE(layer.clouds[2].movingRight); // crossed 64, turns
    // Near the origin the window does not go negative.
    drawer.clear();
    // With the window held at 0, the cloud lands at 80 - 132 = -52 and is still drawn although it
    // starts left of the screen.
    layer.clouds[0] = {1.0f, 1.0f, true};
    layer.draw(drawer, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(drawer.named("drawSprite").front().args[0], 1.0f * 80.0f - 132.0f);
}

TEST(CloudLayer, PositionsComeFromTheSharedRandomSource)
{
    // The same counter must give the same clouds. It is set again before the second layer, so the
    // final value reflects that layer alone: 3 * 128 = 384 further than 1234.
    RandomSource::instance().setCounter(1234);
    CloudLayer a;
    RandomSource::instance().setCounter(1234);
    CloudLayer b;
    for (std::size_t i = 0; i < a.clouds.size(); ++i) {
        EXPECT_EQ(a.clouds[i].x, b.clouds[i].x);
        EXPECT_GE(a.clouds[i].x, 0.0f);
        EXPECT_LE(a.clouds[i].x, 64.0f);
        EXPECT_LE(a.clouds[i].y, 64.0f);
    }
    EXPECT_EQ(RandomSource::instance().currentCounter(), 1234u + 3u * 128u);
}

TEST(StarTrail, HalfSizeStarIsThreeQuartersOpaqueThenShrinks)
{
    StarTrail trail;
    // Only slot 5 is filled, and a single sprite is expected, so the untouched slots of a new
    // trail must draw nothing.
    trail.stars[5] = {10.0f, 20.0f, 0.5f, 1.0f, 0.0f, 1.0f, 359.5f, 1.0f};
    RecordingDrawer drawer;
    trail.draw(drawer, 11.0f, 6.0f); // world (10, 20) -> screen (640, 1280)
    const auto stars = drawer.named("drawSpriteRotated");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].args, (std::vector<float>{640 - 0.25f, 1280 - 0.25f, 359.5f, 8, 8, 0.5f,
                                                 0.5f, 1, 0, 1, 0.75f}));
    EXPECT_FLOAT_EQ(trail.stars[5].size, 0.5f); // drawing moves nothing
    trail.advance();
    // A star loses 0.075 of its size per frame, a fixed amount and not a share, so it does reach
    // zero.
    EXPECT_FLOAT_EQ(trail.stars[5].size, 0.425f);
    EXPECT_FLOAT_EQ(trail.stars[5].angle, 0.5f); // wrapped past 360
    EXPECT_FLOAT_EQ(StarTrail::alphaForSize(2.0f), 1.0f);
}

TEST(StarTrail, OneStarPerFrameWhileInTheAir)
{
    StarTrail trail;
    Player player(3.0f, 4.0f);
    RecordingDrawer drawer;
    // Only advance may run the cooldown down. The second emit and the one after draw must
    // therefore leave nextIndex at 1, and the emit after advance takes the next slot.
    trail.emit(player);
    trail.emit(player); // same frame: the cooldown holds it back
    EXPECT_EQ(trail.nextIndex, 1);
    EXPECT_GE(trail.stars[0].size, 1.0f);
    EXPECT_LE(trail.stars[0].size, 4.0f);
    EXPECT_EQ(trail.stars[0].x, 3.0f);
    trail.draw(drawer, 0, 0);
    trail.emit(player);
    EXPECT_EQ(trail.nextIndex, 1); // drawing moves nothing, the cooldown neither
    trail.advance();
    trail.emit(player);
    EXPECT_EQ(trail.nextIndex, 2);
    // The largest star, size 4, needs 4 / 0.075 = 53.3 frames, so 60 leave a few to spare.
    for (int frame = 0; frame < 60; ++frame)
        trail.advance();
    for (const auto& star : trail.stars)
        EXPECT_LE(star.size, 0.0f); // all gone in 54 frames
}

TEST(TimeWarp, RingSizesGrowingAndShrinking)
{
    struct Case {
        bool shrinking;
        float progress;
        float span;
        float nextProgress;
    };
    // All four rings, also those hidden by another: what is hidden is the
    // drawer's to leave out.
    for (const Case c : {Case{false, 0.5f, 800.0f, 0.505f}, Case{true, 2.0f, 3200.0f, 1.95f}}) {
        TimeWarp warp(c.shrinking);
        warp.progressValue = c.progress;
        RecordingDrawer drawer;
        warp.draw(drawer);
        const auto rings = drawer.named("drawSpriteRotated");
        ASSERT_EQ(rings.size(), 4u);
        // For the growing case s is 800 / 8 = 100, which puts the corner at 640 - 400 = 240 and
        // keeps the ring centred on (640, 360).
        const float s = c.span / 8.0f;
        EXPECT_FLOAT_EQ(rings[0].args[0], 640.0f - 4.0f * s);
        EXPECT_FLOAT_EQ(rings[0].args[1], 360.0f - 4.0f * s);
        EXPECT_FLOAT_EQ(rings[0].args[5] * 8.0f, c.span); // the 8-pixel ring scaled
        EXPECT_EQ(std::vector<float>(rings[1].args.begin() + 7, rings[1].args.end()),
                  (std::vector<float>{0, 0.75f, 0, 1}));
        EXPECT_FLOAT_EQ(warp.progress(), c.progress); // drawing moves nothing
        EXPECT_FLOAT_EQ(warp.nextProgress(), c.nextProgress);
        warp.advance();
        EXPECT_FLOAT_EQ(warp.progress(), c.nextProgress);
    }
    // Progress has to stop at exactly 0 and not run below it: at 0.05 a frame, 41 frames cover
    // 2.05, just more than the 2.0 used above.
    TimeWarp shrinking(true);
    for (int frame = 0; frame < 41; ++frame)
        shrinking.advance();
    EXPECT_EQ(shrinking.progress(), 0.0f);
}

TEST(TimeWarp, ColoursMoveOutwardEveryEightFrames)
{
    TimeWarp warp(false);
    RecordingDrawer drawer;
    for (int frame = 0; frame < 8; ++frame)
        warp.advance();
    warp.draw(drawer);
    // Argument 8 is the green part, since the colour starts at argument 7. The 0.75 is what ring 1
    // showed in the test above.
    EXPECT_EQ(drawer.named("drawSpriteRotated")[0].args[8], 0.75f); // colour 1 on ring 0
}

TEST(PlayerDraw, FrameChoiceAndMirroring)
{
    RecordingDrawer drawer;
    struct Case {
        bool inAir;
        float vx;
        bool facingRight;
        int frame;
        float x;
        float scaleX;
    };
    // Being in the air outranks running, as the first case has both. At vx 0 the old facing stays.
    // A negative scaleX extends the picture leftwards from x, so mirrored cases start 64 further
    // right, at 672.
    const Case cases[] = {
        {true, 0.3f, true, 6, 608, 2},     // jumping
        {false, -0.3f, false, 0, 672, -2}, // running left: mirrored
        {false, 0.0f, false, 10, 672, -2}, // standing, still mirrored
        {false, 0.4f, true, 0, 608, 2},    // running right
    };
    for (const Case& c : cases) {
        Player player(5.0f, 5.0f);
        player.inAir = c.inAir;
        player.vx = c.vx;
        player.facingRight = c.facingRight;
        EXPECT_EQ(player.frameIndex(), c.frame);
        drawer.clear();
        player.draw(drawer);
        const auto sprite = drawer.named("drawSprite");
        ASSERT_EQ(sprite.size(), 1u);
        EXPECT_EQ(sprite[0].texture, Player::frameTexture(c.frame));
        EXPECT_EQ(sprite[0].args, (std::vector<float>{c.x, 480, c.scaleX, 2, 1, 1, 1, 1}));
    }
}

TEST(PlayerDraw, AnimationAdvancesEveryFourFrames)
{
    RecordingDrawer drawer;
    Player player(5.0f, 5.0f);
    player.inAir = false;
    player.vx = 0.5f;
    std::vector<int> frames;
    // The frame is read before advance, so entries 0 to 3 show frame 0, and entry 24 is back at 0
    // after six frames of four steps.
    for (int n = 0; n < 26; ++n) {
        frames.push_back(player.frameIndex());
        player.draw(drawer);
        player.advance();
    }
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(frames[n], (n / 4) % 6) << n;
    // The jump animation keeps counting on the ground too: 26 steps make 6 changes, and 6 % 4 is
    // 2.
    EXPECT_EQ(player.jumpFrame, (26 / 4) % 4);
    EXPECT_EQ(Player::frameTexture(9), Player::frameTexture(7));   // jumper 2 twice
    EXPECT_EQ(Player::frameTexture(13), Player::frameTexture(11)); // stander 2 twice
}

TEST(PlayerDraw, SpinsAwayAfterTheWin)
{
    RecordingDrawer drawer;
    Player player(5.0f, 5.0f);
    player.advance(); // no spin before the win
    EXPECT_EQ(player.warpPhase, 1.0f);
    // The first picture after startWarp already uses phase 0.99, and one advance brings 0.98.
    // Phase 1 would give y 480, the height of the ordinary drawing, so the spin starts without a
    // leap.
    player.startWarp();
    player.draw(drawer);
    player.advance(); // the next frame
    player.draw(drawer);
    const auto spin = drawer.named("drawSpriteRotated");
    ASSERT_EQ(spin.size(), 2u);
    EXPECT_EQ(spin[0].texture, Player::frameTexture(6));
    EXPECT_FLOAT_EQ(spin[0].args[0], 608.0f);
    EXPECT_FLOAT_EQ(spin[0].args[1], 0.99f * 180.0f + 300.0f);
    EXPECT_FLOAT_EQ(spin[0].args[2], 0.99f * 720.0f);
    EXPECT_FLOAT_EQ(spin[1].args[1], 0.98f * 180.0f + 300.0f);
    EXPECT_FLOAT_EQ(spin[1].args[2], 0.98f * 720.0f);
    EXPECT_FLOAT_EQ(player.warpPhase, 0.98f); // drawing leaves the phase alone
}
