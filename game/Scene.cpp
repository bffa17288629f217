/*
 * Joins the map, the player, the scenery and an optional ghost into one world. step() moves the
 * player, advance() records the camera and moves the scenery on, and draw() changes none of it,
 * blending the recorded camera with the present one. advance() records the camera as it finds it,
 * so it has to run before the step() whose movement is to be smoothed.
 */
#include "game/Scene.h"

#include "game/Backdrop.h"
#include "game/PartWay.h"
#include "game/PlayRules.h"

// The last camera position is computed from player, which works because player is declared, and so
// built, before those members.
Scene::Scene(const std::string& levelPath, float startX, float startY, bool warpShrinking,
             std::uint32_t skyStill)
    : map(levelPath), player(startX, startY), warp(warpShrinking), skyStill(skyStill),
      lastCameraX(cameraX()), lastCameraY(cameraY())
{
}

void Scene::step(const StepActions& actions)
{
    PlayRules::move(player, actions, map);
    if (player.inAir) trail.emit(player);
}

bool Scene::advance()
{
    lastCameraX = cameraX();
    lastCameraY = cameraY();
    if (ghost) ghost->advance(map);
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

float Scene::shownCameraX(float between) const
{
    return partWay(lastCameraX, cameraX(), between);
}

float Scene::shownCameraY(float between) const
{
    return partWay(lastCameraY, cameraY(), between);
}

void Scene::draw(Drawer& drawer, const Sky& sky, float between) const
{
    const float cx = shownCameraX(between);
    const float cy = shownCameraY(between);
    Backdrop::drawSky(drawer, Backdrop::Still(skyStill), sky.top, sky.bottom);
    clouds.draw(drawer, cx, cy, between);
    tiles.draw(drawer, map, cx, cy);
    trail.draw(drawer, cx, cy);
    if (ghost) ghost->draw(drawer, cx, cy, between);
    player.draw(drawer);
}
