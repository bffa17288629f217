/*
 * Replays a kept run on a second body beside the player's. load accepts a run only after playing
 * it through on the map; then advance moves the body by one recorded step per call, and draw
 * places it between its last two positions.
 */
#include "game/Ghost.h"

#include "game/PartWay.h"
#include "game/PlayRules.h"
#include "game/ReplayCheck.h"
#include "game/ReplayFiles.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

namespace {
constexpr float cellSize = 64.0f;
} // namespace

Ghost::Ghost(std::shared_ptr<const Replay> run)
    : cursor(std::move(run)), ghostBody(PlayRules::startX, PlayRules::startY), lastX(ghostBody.x),
      lastY(ghostBody.y)
{
}

std::optional<Ghost> Ghost::load(const std::string& path, const LevelMap& map,
                                 std::ostream& messages)
{
    if (path.empty()) return std::nullopt;
    const ReplayFiles::Loaded loaded = ReplayFiles::load(path, map);
    if (loaded.missing) return std::nullopt;
    std::string problem = loaded.problem;
    // Replaces the loader's message with the check's, so an unwinnable or mismatched run is
    // refused here too.
    if (loaded.replay)
        problem = ReplayCheck::problem(*loaded.replay, ReplayCheck::play(loaded.replay, map));
    if (!problem.empty()) {
        messages << "No ghost: " << path << ": " << problem << std::endl;
        return std::nullopt;
    }
    return Ghost(loaded.replay);
}

void Ghost::advance(const LevelMap& map)
{
    // Stored before the move, as draw goes from this place to the new one.
    lastX = ghostBody.x;
    lastY = ghostBody.y;
    if (arrived) return;
    StepActions actions;
    if (!cursor.next(actions)) {
        arrived = true;
        return;
    }
    // The same rules as the check in load, so the run comes out alike.
    PlayRules::move(ghostBody, actions, map);
    ghostBody.advance();
}

void Ghost::draw(Drawer& drawer, float cameraX, float cameraY, float between) const
{
    if (!shown || arrived) return;
    // The visible world's top-left corner is (cameraX - 11, cameraY - 6).
    const float left = (partWay(lastX, ghostBody.x, between) - cameraX + 11.0f) * cellSize;
    // With the camera at the body's own y, the top is 6 * 64 = 384.
    const float top = (partWay(lastY, ghostBody.y, between) - cameraY + 6.0f) * cellSize;
    if (left <= -cellSize || left >= LogicalScreen::width || top <= -cellSize ||
        top >= LogicalScreen::height)
        return;
    ghostBody.drawAt(drawer, left, top, colour);
}
