/*
 * Moves a Player by one step on a LevelMap, as a reference for comparing the real step. It finds
 * the body's cell, settles ground or air, applies steering, stops the body at walls and only then
 * adds the speed to the position. The neighbour checks use the cell from before the move, so their
 * order matters. The fields keep what the latest call looked at.
 */
#pragma once

#include "game/LevelMap.h"
#include "game/Player.h"

#include <cmath>
#include <cstdint>

// The movement step before the wall mends, the three rules that keep the
// body out of walls; written out once more so that the real step can be
// compared with it.
struct StepBeforeWallMends {
    // Where this step looked: the body's column, its row after any
    // fast-landing correction, and the body's x before the move.
    std::int64_t ix = 0, iy = 0;
    float xBeforeMove = 0.0f;

    void operator()(Player& p, const Player::Keys& keys, const LevelMap& map)
    {
        auto solid = [&](std::int64_t cx, std::int64_t cy) {
            return LevelMap::isSolid(map.cellOrSolid(cx, cy));
        };
        auto fire = [&](std::int64_t cx, std::int64_t cy) {
            return map.cellOrSolid(cx, cy) == Fire;
        };
        // Truncation goes towards zero, so -0.5 falls in cell 0 just as 0.5 does.
        auto cellOf = [](float v) { return static_cast<std::int64_t>(std::trunc(v)); };
        const bool left = keys[Player::Left], right = keys[Player::Right];
        ix = cellOf(p.x);
        iy = cellOf(p.y);
        if (solid(ix, iy + 1)) {
            // A wall jump skips the clamp below, so vy can exceed 1. From y 10.8 and vy 2.5, two
            // passes give y 9.8 and vy 0.5, and the body settles in row 9.
            while (p.vy > 1.0f) {
                p.vy -= 1.0f;
                p.y -= 0.5f;
                iy = cellOf(p.y);
            }
            if (p.vy > 0.0f) {
                if (fire(ix, iy + 1)) {
                    p.vy -= 0.5f;
                    p.wallJumping = false;
                    p.inAir = true;
                } else {
                    p.vy = 0.0f;
                    p.wallJumping = false;
                    p.inAir = false;
                }
                p.y = static_cast<float>(iy);
            }
            if (p.jumpRequested) {
                p.vy -= 0.5f;
                p.inAir = true;
            }
            if (!left && !right) {
                // Friction acts only on the ground with no direction held, or with vx 0.1 it stops
                // after six steps.
                p.vx *= 0.66f;
                if (std::fabs(p.vx) < 0.01f) p.vx = 0.0f;
            }
        } else {
            const float oldVy = p.vy;
            p.vy += 0.01f;
            // A wall jump ends at its top, where vy turns from negative to non-negative. Until
            // then steering and the speed clamp stay off.
            if (p.wallJumping && oldVy < 0.0f && p.vy >= 0.0f) p.wallJumping = false;
            if (p.jumpRequested) {
                if (solid(ix + 1, iy)) {
                    p.vx -= 0.5f;
                    p.vy -= 0.25f;
                    p.wallJumping = true;
                } else if (solid(ix - 1, iy)) {
                    p.vx += 0.5f;
                    p.vy -= 0.25f;
                    p.wallJumping = true;
                }
            }
            p.inAir = true;
        }
        if (!p.wallJumping) {
            if (left && !right)
                p.vx = p.vx > 0.05f ? p.vx * 0.5f : p.vx - 0.01f;
            else if (right && !left)
                p.vx = p.vx < -0.05f ? p.vx * 0.5f : p.vx + 0.01f;
            p.vx = std::fmin(std::fmax(p.vx, -1.0f), 1.0f);
            p.vy = std::fmin(std::fmax(p.vy, -1.0f), 1.0f);
        }
        if (p.vx > 0.0f && solid(ix + 1, iy)) {
            p.vx = fire(ix + 1, iy) ? -1.0f : 0.0f;
            p.x = static_cast<float>(ix);
        } else if (p.vx < 0.0f && solid(ix - 1, iy)) {
            p.vx = fire(ix - 1, iy) ? 1.0f : 0.0f;
            p.x = static_cast<float>(ix);
        }
        if (p.vy < 0.0f && solid(ix, iy - 1)) p.vy = 0.0f;
        // Done after the wall checks, so a rebound from fire turns the body, while a stop at a
        // wall leaves its facing.
        if (p.vx > 0.0f)
            p.facingRight = true;
        else if (p.vx < 0.0f)
            p.facingRight = false;
        xBeforeMove = p.x;
        p.x += p.vx;
        // The request is used up even when no jump came of it.
        p.jumpRequested = false;
        p.y += p.vy;
    }
};
