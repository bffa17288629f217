#include "game/Scene.h"

#include "game/AreaCut.h"
#include "game/Backdrop.h"

Scene::Scene(const std::string& levelPath, float startX, float startY, bool warpShrinking,
             std::uint32_t skyStill)
    : map(levelPath), player(startX, startY), warp(warpShrinking), skyStill(skyStill)
{
}

void Scene::step(const Player::Keys& keys)
{
    player.step(keys, map);
    if (player.inAir) trail.emit(player);
}

void Scene::draw(Drawer& drawer, const Sky& sky)
{
    draw(drawer, sky, Drawer::Area{});
}

void Scene::draw(Drawer& drawer, const Sky& sky, const Drawer::Area& hidden)
{
    const float cx = cameraX();
    const float cy = cameraY();
    // The tiles' opaque blocks come later and hide the sky under them.
    tiles.openAreas(map, cx, cy, skyAreas);
    AreaCut::removeHole(skyAreas, hidden, cutAreas);
    Backdrop::drawSky(drawer, Backdrop::Still(skyStill), sky.top, sky.bottom, skyAreas);
    clouds.draw(drawer, cx, cy);
    tiles.draw(drawer, map, cx, cy, hidden);
    trail.draw(drawer, cx, cy);
    player.draw(drawer);
}

void Scene::advanceUnseen()
{
    clouds.advance();
    trail.advance();
    player.advanceAnimation();
}
