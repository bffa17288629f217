/*
 * Ties the player, scenery and star trail together: step moves the player, advance runs the
 * animations, and draw only reads the result.
 */
#include "game/Scene.h"

#include "game/Backdrop.h"

Scene::Scene(const std::string& levelPath, float startX, float startY, bool warpShrinking,
             std::uint32_t skyStill)
    : map(levelPath), player(startX, startY), warp(warpShrinking), skyStill(skyStill)
{
}

void Scene::step(const Player::Keys& keys)
{
    player.step(keys, map);
    // Emitted after the move, so the star takes the player's new position and the inAir state that
    // this step produced.
    if (player.inAir) trail.emit(player);
}

bool Scene::advance()
{
    if (!shown) {
        shown = true;
        return false;
    }
    clouds.advance();
    tiles.advance();
    trail.advance();
    player.advance();
    return true;
}

void Scene::draw(Drawer& drawer, const Sky& sky) const
{
    const float cx = cameraX();
    const float cy = cameraY();
    Backdrop::drawSky(drawer, Backdrop::Still(skyStill), sky.top, sky.bottom);
    clouds.draw(drawer, cx, cy);
    tiles.draw(drawer, map, cx, cy);
    trail.draw(drawer, cx, cy);
    player.draw(drawer);
}
