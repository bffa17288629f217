#include "game/Player.h"

#include "game/LevelMap.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

#include <array>
#include <cmath>
#include <string>

namespace {
constexpr float gravity = 0.01f;
constexpr float groundJump = 0.5f;
constexpr float wallPushX = 0.5f;
constexpr float wallPushY = 0.25f;
constexpr float steering = 0.01f;
constexpr float counterSteerThreshold = 0.05f;
constexpr float counterSteerFactor = 0.5f;
constexpr float friction = 0.66f;
constexpr float frictionStop = 0.01f;
constexpr float speedLimit = 1.0f;
constexpr float fireBounce = 0.5f;
constexpr float fireThrow = 1.0f;

// The images of the 14 animation frames: running, jumping and standing.
constexpr std::array<const char*, 14> frameImages{
    "runner1.png",  "runner2.png",  "runner3.png",  "runner4.png", "runner5.png",
    "runner6.png",  "jumper1.png",  "jumper2.png",  "jumper3.png", "jumper2.png",
    "stander1.png", "stander2.png", "stander3.png", "stander2.png"};
// The textures of the frames, as the last drawing found them.
std::array<Drawer::TextureHandle, 14> frameTable{};

void findTextures(Drawer& drawer)
{
    // Every image in table order, so the textures are made in that order.
    for (std::size_t i = 0; i < frameImages.size(); ++i)
        frameTable[i] = TextureCache::texture(drawer, frameImages[i], true);
}
} // namespace

Player::Player(float startX, float startY) : x(startX), y(startY) {}

namespace {
// Cells beyond the image count as solid, so a map that is empty or does not
// enclose the player is never read outside its rows.
bool solid(const LevelMap& map, std::int64_t cx, std::int64_t cy)
{
    return LevelMap::isSolid(map.cellOrSolid(cx, cy));
}

bool fire(const LevelMap& map, std::int64_t cx, std::int64_t cy)
{
    return map.cellOrSolid(cx, cy) == Fire;
}

std::int64_t cellOf(float position)
{
    return static_cast<std::int64_t>(std::trunc(position));
}
} // namespace

void Player::step(const Keys& keys, const LevelMap& map)
{
    const bool left = keys[Left];
    const bool right = keys[Right];
    const std::int64_t ix = cellOf(x);
    std::int64_t iy = cellOf(y);

    if (solid(map, ix, iy + 1)) {
        // Standing still under a low ceiling, the rise's flag would never
        // clear: no steering, and the ceiling cancels every jump.
        if (wallJumping && vx == 0.0f && vy == 0.0f && solid(map, ix, iy - 1)) wallJumping = false;
        iy = stepOnGround(ix, iy, left, right, map);
    } else {
        stepInAir(ix, iy, map);
    }
    if (!wallJumping) steer(left, right);
    collide(ix, iy, map);

    if (vx > 0.0f)
        facingRight = true;
    else if (vx < 0.0f)
        facingRight = false;

    const float fromX = x, fromY = y;
    x += vx;
    jumpRequested = false;
    y += vy;
    if (solid(map, cellOf(x), cellOf(y))) keepOutOfWalls(fromX, fromY, map);
}

std::int64_t Player::stepOnGround(std::int64_t ix, std::int64_t iy, bool left, bool right,
                                  const LevelMap& map)
{
    while (vy > 1.0f) {
        vy -= 1.0f;
        y -= 0.5f;
        iy = cellOf(y);
    }
    if (vy > 0.0f) {
        if (fire(map, ix, iy + 1)) {
            vy -= fireBounce;
            wallJumping = false;
            inAir = true;
        } else {
            vy = 0.0f;
            wallJumping = false;
            inAir = false;
        }
        y = static_cast<float>(iy);
    }
    if (jumpRequested) {
        vy -= groundJump;
        inAir = true;
    }
    if (!left && !right) {
        vx *= friction;
        if (std::fabs(vx) < frictionStop) vx = 0.0f;
    }
    return iy;
}

void Player::stepInAir(std::int64_t ix, std::int64_t iy, const LevelMap& map)
{
    const float oldVy = vy;
    vy += gravity;
    if (wallJumping && oldVy < 0.0f && vy >= 0.0f) wallJumping = false;
    if (jumpRequested) {
        // The right wall wins: between two walls the push goes left.
        if (solid(map, ix + 1, iy)) {
            vx -= wallPushX;
            vy -= wallPushY;
            wallJumping = true;
        } else if (solid(map, ix - 1, iy)) {
            vx += wallPushX;
            vy -= wallPushY;
            wallJumping = true;
        }
    }
    inAir = true;
}

// Steering and the speed limit; neither applies while rising from a wall jump.
void Player::steer(bool left, bool right)
{
    if (left && !right) {
        if (vx > counterSteerThreshold)
            vx *= counterSteerFactor;
        else
            vx -= steering;
    } else if (right && !left) {
        if (vx < -counterSteerThreshold)
            vx *= counterSteerFactor;
        else
            vx += steering;
    }
    vx = std::fmin(std::fmax(vx, -speedLimit), speedLimit);
    vy = std::fmin(std::fmax(vy, -speedLimit), speedLimit);
}

// Walls at the sides (fire throws the body back), then the ceiling.
void Player::collide(std::int64_t ix, std::int64_t iy, const LevelMap& map)
{
    if (vx > 0.0f && solid(map, ix + 1, iy)) {
        vx = fire(map, ix + 1, iy) ? -fireThrow : 0.0f;
        x = static_cast<float>(ix);
    } else if (vx < 0.0f && solid(map, ix - 1, iy)) {
        vx = fire(map, ix - 1, iy) ? fireThrow : 0.0f;
        x = static_cast<float>(ix);
    } else if (vx != 0.0f) {
        // Faster than a cell a step, the body would skip the free cell beside
        // it into a wall: it stops against the first solid cell it passes.
        const std::int64_t dir = vx > 0.0f ? 1 : -1;
        const std::int64_t to = cellOf(x + vx);
        for (std::int64_t cx = ix + 2 * dir; (to - cx) * dir >= 0; cx += dir) {
            if (!solid(map, cx, iy)) continue;
            vx = fire(map, cx, iy) ? -static_cast<float>(dir) * fireThrow : 0.0f;
            x = static_cast<float>(cx - dir);
            break;
        }
    }

    if (vy < 0.0f && solid(map, ix, iy - 1)) vy = 0.0f;
}

// A diagonal move can end in the corner cell of a block, or a fast one in a
// wall beyond the neighbour the collisions look at. The body goes back along
// one axis to the cell before the wall: vertically first (onto the block, or
// under it), else horizontally; else it stays where the move began, at rest.
void Player::keepOutOfWalls(float fromX, float fromY, const LevelMap& map)
{
    const std::int64_t cx = cellOf(x), cy = cellOf(y);
    if (vy != 0.0f) {
        const float backY = static_cast<float>(vy > 0.0f ? cy - 1 : cy + 1);
        if (!solid(map, cx, cellOf(backY))) {
            y = backY;
            // What the fast-landing correction would have taken off.
            while (vy > 1.0f)
                vy -= 1.0f;
            return;
        }
    }
    if (vx != 0.0f) {
        const float backX = static_cast<float>(vx > 0.0f ? cx - 1 : cx + 1);
        if (!solid(map, cellOf(backX), cy)) {
            x = backX;
            return;
        }
    }
    x = fromX;
    y = fromY;
    vx = 0.0f;
    vy = 0.0f;
}

float Player::boostSpeed() const
{
    return wallJumping ? speed() : 0.0f;
}

float Player::speed() const
{
    return std::sqrt(vx * vx + vy * vy);
}

int Player::frameIndex() const
{
    if (inAir) return 6 + jumpFrame;
    if (vx == 0.0f) return 10 + idleFrame;
    return runFrame;
}

std::uint32_t Player::frameTexture(int index)
{
    return frameTable[index];
}

void Player::draw(Drawer& drawer) const
{
    findTextures(drawer);
    if (warpPhase >= 1.0f) {
        static constexpr float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        drawAt(drawer, 608.0f, 480.0f, white);
    } else {
        drawer.drawSpriteRotated(frameTable[6 + jumpFrame], 608.0f, warpPhase * 180.0f + 300.0f,
                                 warpPhase * 720.0f, 16.0f, 16.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f,
                                 1.0f);
    }
}

void Player::drawAt(Drawer& drawer, float left, float top, const float (&colour)[4]) const
{
    findTextures(drawer);
    // Mirrored frames are drawn from the right edge so that either way the
    // image covers the body's cell.
    const float x = facingRight ? left : left + 64.0f;
    const float scaleX = facingRight ? 2.0f : -2.0f;
    drawer.drawSprite(frameTable[frameIndex()], x, top, scaleX, 2.0f, colour[0], colour[1],
                      colour[2], colour[3]);
}

void Player::advance()
{
    if (--animationDelay == 0) {
        animationDelay = 4;
        runFrame = (runFrame + 1) % 6;
        jumpFrame = (jumpFrame + 1) % 4;
        idleFrame = (idleFrame + 1) % 4;
    }
    if (warpPhase < 1.0f) warpPhase -= 0.01f;
}
