#pragma once

#include "game/LevelMap.h"
#include "game/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

// A search for places a player can never leave, over the real movement step:
// many simulated players with their own habits run from the start cell, and
// around every cell they reach an exhaustive search over exact states looks
// for one that no input ever moves, or that no input gets out of a wall.
namespace trap {

// The sanitizer builds run unoptimised and many times slower; they look for
// memory faults, not traps, so they play an eighth of a search.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int sanitizerShare = 8;
#else
constexpr int sanitizerShare = 1;
#endif

inline int shared(int count)
{
    return std::max(1, count / sanitizerShare);
}

// One frame of input: the directions held and whether jump was pressed.
enum Input : std::uint8_t { HoldLeft = 1, HoldRight = 2, PressJump = 4 };
constexpr int inputCount = 8;

// Pressing with no effect for this long is a trap: nobody waits it out.
constexpr int trapFrames = 900;
// A body may cut through the corner of a wall for a frame or two; a second
// inside one is a fault.
constexpr int insideFrames = 60;
// A body still for this long is checked exhaustively for being held.
constexpr int stillFrames = 60;
// The camera shows this many cells around the player's cell; beyond the image
// there is nothing to draw, and the edge of the world shows.
constexpr int viewLeft = 11, viewRight = 11, viewUp = 8, viewDown = 6;

inline void apply(Player& player, std::uint8_t input, const LevelMap& map)
{
    Player::Keys keys{};
    keys[Player::Left] = (input & HoldLeft) != 0;
    keys[Player::Right] = (input & HoldRight) != 0;
    if (input & PressJump) player.requestJump();
    player.step(keys, map);
}

inline bool won(const Player& player)
{
    return player.boostSpeed() >= 1.5f;
}

// The body's cell is a solid one.
inline bool insideSolid(const Player& p, const LevelMap& map)
{
    return LevelMap::isSolid(map.cellOrSolid(static_cast<std::int64_t>(std::floor(p.x)),
                                             static_cast<std::int64_t>(std::floor(p.y))));
}

// Everything the movement step reads of the body, bit for bit.
struct BodyState {
    std::uint32_t bits[4];
    bool wallJumping;

    explicit BodyState(const Player& p) : wallJumping(p.wallJumping)
    {
        std::memcpy(&bits[0], &p.x, 4);
        std::memcpy(&bits[1], &p.y, 4);
        std::memcpy(&bits[2], &p.vx, 4);
        std::memcpy(&bits[3], &p.vy, 4);
    }
    bool operator==(const BodyState& o) const
    {
        return std::memcmp(bits, o.bits, sizeof bits) == 0 && wallJumping == o.wallJumping;
    }
    bool samePlace(const BodyState& o) const
    {
        return bits[0] == o.bits[0] && bits[1] == o.bits[1];
    }
};

struct BodyStateHash {
    std::size_t operator()(const BodyState& s) const
    {
        std::uint64_t h = s.wallJumping ? 0x9e3779b97f4a7c15ull : 0;
        for (std::uint32_t b : s.bits)
            h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

inline Player playerAt(const Player& like)
{
    Player p(like.x, like.y);
    p.vx = like.vx;
    p.vy = like.vy;
    p.wallJumping = like.wallJumping;
    p.inAir = like.inAir;
    return p;
}

inline std::string inputText(std::uint8_t input)
{
    std::string text;
    if (input & HoldLeft) text += "L";
    if (input & HoldRight) text += "R";
    if (input & PressJump) text += "J";
    return text.empty() ? "-" : text;
}

inline std::string describe(const std::vector<std::uint8_t>& inputs)
{
    // Run lengths, e.g. "12 L, 1 LJ, 30 -"; long histories keep their end.
    std::vector<std::pair<int, std::uint8_t>> runs;
    for (std::uint8_t input : inputs) {
        if (!runs.empty() && runs.back().second == input)
            ++runs.back().first;
        else
            runs.push_back({1, input});
    }
    std::ostringstream out;
    out << inputs.size() << " frames: ";
    const std::size_t shown = 80;
    if (runs.size() > shown) out << "(" << runs.size() - shown << " runs before) ... ";
    for (std::size_t i = runs.size() > shown ? runs.size() - shown : 0; i < runs.size(); ++i) {
        const auto [count, input] = runs[i];
        out << count << " " << inputText(input) << (i + 1 < runs.size() ? ", " : "");
    }
    return out.str();
}

inline std::string bodyText(const Player& p)
{
    std::ostringstream out;
    out.precision(9);
    out << "cell (" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ") x " << p.x
        << " y " << p.y << " vx " << p.vx << " vy " << p.vy
        << (p.wallJumping ? " wall-jumping" : "") << (p.inAir ? " in-air" : "");
    return out.str();
}

// True when no sequence of inputs ever moves the body from this state: every
// state it can reach without moving is explored, and none has a way out.
inline bool neverMovesAgain(const Player& from, const LevelMap& map, bool winEnds = true)
{
    const BodyState origin(from);
    std::vector<Player> open{playerAt(from)};
    std::unordered_set<BodyState, BodyStateHash> seen{origin};
    while (!open.empty()) {
        const Player here = open.back();
        open.pop_back();
        for (int input = 0; input < inputCount; ++input) {
            Player next = playerAt(here);
            apply(next, static_cast<std::uint8_t>(input), map);
            const BodyState state(next);
            if (!state.samePlace(origin) || (winEnds && won(next))) return false;
            if (seen.insert(state).second) {
                if (seen.size() > 256) return false; // still changing: not at rest
                open.push_back(next);
            }
        }
    }
    return true;
}

// True when the body is inside a solid cell and no sequence of inputs gets it
// out within a second: every state reachable inside walls is explored (up to a
// bound; a search that outgrows it proves nothing and counts as a way out).
inline bool neverLeavesTheWall(const Player& from, const LevelMap& map, bool winEnds = true)
{
    if (!insideSolid(from, map)) return false;
    std::vector<Player> layer{playerAt(from)};
    std::unordered_set<BodyState, BodyStateHash> seen{BodyState(from)};
    for (int frame = 0; frame < insideFrames && !layer.empty(); ++frame) {
        std::vector<Player> next;
        for (const Player& here : layer) {
            for (int input = 0; input < inputCount; ++input) {
                Player p = playerAt(here);
                apply(p, static_cast<std::uint8_t>(input), map);
                if (!insideSolid(p, map) || (winEnds && won(p))) return false;
                if (seen.insert(BodyState(p)).second) {
                    if (seen.size() > 4096) return false;
                    next.push_back(p);
                }
            }
        }
        layer = std::move(next);
    }
    return true;
}

// The free cells that no path of free cells sharing a side joins to the start:
// pockets a level must not have (a body that skips into one stays there).
inline std::vector<std::pair<std::uint32_t, std::uint32_t>>
walledOffCells(const LevelMap& map, std::uint32_t startX, std::uint32_t startY)
{
    const std::uint32_t w = map.width(), h = map.height();
    std::vector<bool> joined(static_cast<std::size_t>(w) * h, false);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    auto visit = [&](std::int64_t x, std::int64_t y) {
        if (LevelMap::isSolid(map.cellOrSolid(x, y))) return;
        const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
        if (joined[i]) return;
        joined[i] = true;
        open.push_back({static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)});
    };
    visit(startX, startY);
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        visit(std::int64_t{x} - 1, y);
        visit(std::int64_t{x} + 1, y);
        visit(x, std::int64_t{y} - 1);
        visit(x, std::int64_t{y} + 1);
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cut;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            if (map.cell(x, y) == Empty && !joined[static_cast<std::size_t>(y) * w + x])
                cut.push_back({x, y});
    return cut;
}

// A player with habits: jumps on its own rhythm with some wobble, holds a
// direction for a stretch, now and then flickers to another one.
struct Habits {
    int jumpEvery;  // 2..30 frames
    int jumpWobble; // frames either way
    int stretchMin, stretchMax;
    int flickerPerMille;
    int holdBothPercent;
    int holdNonePercent;
    int wallJumpPercent; // chance of a press each frame a wall is beside in the air
};

struct Finding {
    bool trapped = false;
    std::string where;
    std::string how;
};

class TrapSearch {
  public:
    // winEnds: reaching the winning speed ends the play (the level); in the
    // epilogue play goes on.
    TrapSearch(const LevelMap& map, float startX, float startY, bool winEnds = true)
        : map(map), startX(startX), startY(startY), winEnds(winEnds),
          visited(static_cast<std::size_t>(map.width()) * map.height(), false)
    {
    }

    // One simulated player; returns whether it won. Records the first state
    // seen in every cell as a seed for the exhaustive search.
    bool runPlayer(std::uint32_t seed, long frameBudget)
    {
        ++playersRun;
        return run(seed, frameBudget, -1, nullptr);
    }

    // Replays a player up to a frame, for the history of a seed.
    std::vector<std::uint8_t> replay(std::uint32_t seed, long frames)
    {
        std::vector<std::uint8_t> history;
        run(seed, frames, frames, &history);
        return history;
    }

    // Around every seed, every input of every frame for a few frames; each
    // state reached is checked for being one the body can never leave, or
    // one inside a wall that no input gets out of.
    void searchAroundSeeds(int depth, std::size_t statesPerSeed)
    {
        for (const Seed& seed : seeds) {
            if (finding.trapped) return;
            std::vector<Player> frontier{seed.body};
            std::vector<std::vector<std::uint8_t>> paths{{}};
            std::unordered_set<BodyState, BodyStateHash> seen{BodyState(seed.body)};
            for (int d = 0; d < depth && !frontier.empty(); ++d) {
                std::vector<Player> next;
                std::vector<std::vector<std::uint8_t>> nextPaths;
                for (std::size_t i = 0; i < frontier.size(); ++i) {
                    for (int input = 0; input < inputCount; ++input) {
                        Player p = playerAt(frontier[i]);
                        apply(p, static_cast<std::uint8_t>(input), map);
                        if ((winEnds && won(p)) || !seen.insert(BodyState(p)).second) continue;
                        std::vector<std::uint8_t> path = paths[i];
                        path.push_back(static_cast<std::uint8_t>(input));
                        const bool inside = mark(p);
                        const char* fault = !inside ? "left the map"
                                            : neverLeavesTheWall(p, map, winEnds)
                                                ? "the exhaustive search found the body inside "
                                                  "a wall that no input gets out of"
                                            : neverMovesAgain(p, map, winEnds)
                                                ? "the exhaustive search found a state no "
                                                  "input leaves"
                                                : nullptr;
                        if (fault) {
                            std::vector<std::uint8_t> history = replay(seed.player, seed.frame);
                            history.insert(history.end(), path.begin(), path.end());
                            record(fault, p, history);
                            return;
                        }
                        if (seen.size() < statesPerSeed) {
                            next.push_back(p);
                            nextPaths.push_back(std::move(path));
                        }
                    }
                }
                frontier = std::move(next);
                paths = std::move(nextPaths);
            }
            statesSearched += seen.size();
        }
    }

    // The first reached cell whose view would show the edge of the image.
    std::string cellShowingTheEdge() const
    {
        const int w = static_cast<int>(map.width()), h = static_cast<int>(map.height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (visited[static_cast<std::size_t>(y) * w + x] &&
                    (x - viewLeft < 0 || x + viewRight >= w || y - viewUp < 0 ||
                     y + viewDown >= h)) {
                    std::ostringstream out;
                    out << "(" << x << ", " << y << ")";
                    return out.str();
                }
        return "";
    }

    Finding finding;
    std::size_t statesSearched = 0;
    std::size_t cellsReached = 0;
    long framesPlayed = 0;
    int playersRun = 0;

  private:
    bool run(std::uint32_t seed, long frameBudget, long replayTo, std::vector<std::uint8_t>* kept)
    {
        std::mt19937 random(seed);
        auto between = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        Habits habits{};
        habits.jumpEvery = between(2, 30);
        habits.jumpWobble = between(0, habits.jumpEvery / 3);
        habits.stretchMin = between(10, 120);
        habits.stretchMax = habits.stretchMin + between(0, 400);
        habits.flickerPerMille = between(0, 1) ? 0 : between(1, 150);
        habits.holdBothPercent = between(0, 10);
        habits.holdNonePercent = between(0, 30);
        habits.wallJumpPercent = between(0, 2) ? 0 : between(5, 100);

        Player player(startX, startY);
        std::vector<std::uint8_t> ownHistory;
        std::vector<std::uint8_t>& history = kept ? *kept : ownHistory;
        std::uint8_t direction = 0;
        int stretchLeft = 0;
        int jumpIn = between(1, habits.jumpEvery);
        bool wonOnce = false;
        long stillSince = 0;
        long insideFor = 0;
        bool heldChecked = false;
        std::uint8_t triedWhileStill = 0; // left alone, right alone, jump, no jump
        for (long frame = 0; frame < frameBudget; ++frame) {
            if (stretchLeft-- <= 0) {
                stretchLeft = between(habits.stretchMin, habits.stretchMax);
                const int pick = between(0, 99);
                if (pick < habits.holdBothPercent)
                    direction = HoldLeft | HoldRight;
                else if (pick < habits.holdBothPercent + habits.holdNonePercent)
                    direction = 0;
                else
                    direction = between(0, 1) ? HoldLeft : HoldRight;
            }
            std::uint8_t input = direction;
            if (between(0, 999) < habits.flickerPerMille)
                input = static_cast<std::uint8_t>(between(0, 3));
            if (--jumpIn <= 0) {
                input |= PressJump;
                jumpIn = std::clamp(
                    habits.jumpEvery + between(-habits.jumpWobble, habits.jumpWobble), 2, 30);
            }
            if (habits.wallJumpPercent && player.inAir && wallBeside(player) &&
                between(0, 99) < habits.wallJumpPercent)
                input |= PressJump;
            history.push_back(input);
            if (frame + 1 == replayTo) return false;
            const BodyState before(player);
            apply(player, input, map);
            ++framesPlayed;
            if (won(player)) {
                if (winEnds) return true;
                wonOnce = true;
            }
            if (replayTo >= 0) continue;
            if (!note(player, seed, frame + 1)) {
                record("left the map", player, history);
                return false;
            }
            insideFor = insideSolid(player, map) ? insideFor + 1 : 0;
            if (insideFor >= insideFrames) {
                record("a simulated player's body stayed inside a solid cell for 60 frames", player,
                       history);
                return false;
            }
            if (!BodyState(player).samePlace(before)) {
                stillSince = frame;
                triedWhileStill = 0;
                heldChecked = false;
                continue;
            }
            if (!heldChecked && frame - stillSince >= stillFrames) {
                heldChecked = true;
                if (neverMovesAgain(player, map, winEnds)) {
                    record("a simulated player's body is held: no input moves it again", player,
                           history);
                    return false;
                }
            }
            triedWhileStill |= (input & 3) == HoldLeft ? 1 : (input & 3) == HoldRight ? 2 : 0;
            triedWhileStill |= (input & PressJump) ? 4 : 8;
            if (frame - stillSince >= trapFrames && triedWhileStill == 15) {
                record("a simulated player stood still for 900 frames of pressing", player,
                       history);
                return false;
            }
        }
        return wonOnce;
    }

    // The first state of a simulated player in a cell: which player, after
    // how many frames.
    struct Seed {
        Player body;
        std::uint32_t player;
        long frame;
    };

    // Marks the body's cell as reached; false when the body is outside the map.
    bool mark(const Player& p)
    {
        if (!(p.x >= 0.0f && p.y >= 0.0f && p.x < map.width() && p.y < map.height())) return false;
        const std::size_t index =
            static_cast<std::size_t>(p.y) * map.width() + static_cast<std::size_t>(p.x);
        if (visited[index]) return true;
        visited[index] = true;
        ++cellsReached;
        return true;
    }

    // As mark, and a first visit of a cell becomes a seed of the search.
    bool note(const Player& p, std::uint32_t player, long frame)
    {
        const std::size_t before = cellsReached;
        if (!mark(p)) return false;
        if (cellsReached != before && nearSolid(p)) seeds.push_back({playerAt(p), player, frame});
        return true;
    }

    bool wallBeside(const Player& p) const
    {
        const auto x = static_cast<std::int64_t>(p.x), y = static_cast<std::int64_t>(p.y);
        return LevelMap::isSolid(map.cellOrSolid(x - 1, y)) ||
               LevelMap::isSolid(map.cellOrSolid(x + 1, y));
    }

    // In open sky nothing can hold a body; only cells near something solid
    // are worth the exhaustive search.
    bool nearSolid(const Player& p) const
    {
        const auto x = static_cast<std::int64_t>(p.x), y = static_cast<std::int64_t>(p.y);
        for (std::int64_t dy = -2; dy <= 2; ++dy)
            for (std::int64_t dx = -2; dx <= 2; ++dx)
                if (LevelMap::isSolid(map.cellOrSolid(x + dx, y + dy))) return true;
        return false;
    }

    void record(const char* what, const Player& p, const std::vector<std::uint8_t>& history)
    {
        if (finding.trapped) return;
        finding.trapped = true;
        finding.where = std::string(what) + " at " + bodyText(p);
        finding.how = describe(history);
        // The way in: the body over the frames before it stopped, replayed.
        std::vector<Player> path;
        Player replayed(startX, startY);
        std::size_t lastFree = 0;
        for (std::size_t i = 0; i < history.size(); ++i) {
            const BodyState before(replayed);
            apply(replayed, history[i], map);
            if (!BodyState(replayed).samePlace(before) && !insideSolid(replayed, map)) lastFree = i;
            path.push_back(playerAt(replayed));
        }
        std::ostringstream out;
        for (std::size_t i = lastFree > 24 ? lastFree - 24 : 0;
             i < path.size() && i <= lastFree + 2; ++i)
            out << "\n    frame " << i + 1 << " (" << inputText(history[i])
                << "): " << bodyText(path[i]);
        finding.how += out.str();
    }

    const LevelMap& map;
    float startX, startY;
    bool winEnds;
    std::vector<bool> visited;
    std::vector<Seed> seeds;
};

} // namespace trap
