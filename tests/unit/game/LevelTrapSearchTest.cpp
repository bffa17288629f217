#include <gtest/gtest.h>

#include "game/LevelMap.h"
#include "game/Player.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

// Searches the shipped levels for places a player can never leave: many
// simulated players with their own habits run the real movement step from the
// start cell, and around every cell they reach an exhaustive search over exact
// states looks for one from which no input ever moves the body.
namespace {
std::string levelPath(const char* name)
{
    return std::string(TEST_SOURCE_DIR) + "/levels/" + name;
}

// One frame of input: the directions held and whether jump was pressed.
enum Input : std::uint8_t { HoldLeft = 1, HoldRight = 2, PressJump = 4 };
constexpr int inputCount = 8;

// Pressing with no effect for this long is a trap: nobody waits it out.
constexpr int trapFrames = 900;
// The camera shows this many cells around the player's cell; beyond the image
// there is nothing to draw, and the edge of the world shows.
constexpr int viewLeft = 11, viewRight = 11, viewUp = 8, viewDown = 6;

void apply(Player& player, std::uint8_t input, const LevelMap& map)
{
    Player::Keys keys{};
    keys[Player::Left] = (input & HoldLeft) != 0;
    keys[Player::Right] = (input & HoldRight) != 0;
    if (input & PressJump) player.requestJump();
    player.step(keys, map);
}

bool won(const Player& player)
{
    return player.boostSpeed() >= 1.5f;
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

Player playerAt(const Player& like)
{
    Player p(like.x, like.y);
    p.vx = like.vx;
    p.vy = like.vy;
    p.wallJumping = like.wallJumping;
    p.inAir = like.inAir;
    return p;
}

std::string describe(const std::vector<std::uint8_t>& inputs)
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
        out << count << " ";
        if (input & HoldLeft) out << "L";
        if (input & HoldRight) out << "R";
        if (input & PressJump) out << "J";
        if (input == 0) out << "-";
        out << (i + 1 < runs.size() ? ", " : "");
    }
    return out.str();
}

std::string cellOf(const Player& p)
{
    std::ostringstream out;
    out << "cell (" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ") x " << p.x
        << " y " << p.y << " vx " << p.vx << " vy " << p.vy
        << (p.wallJumping ? " wall-jumping" : "");
    return out.str();
}

// True when no sequence of inputs ever moves the body from this state: every
// state it can reach without moving is explored, and none has a way out.
bool neverMovesAgain(const Player& from, const LevelMap& map)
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
            if (!state.samePlace(origin) || won(next)) return false;
            if (seen.insert(state).second) {
                if (seen.size() > 256) return false; // still changing: not at rest
                open.push_back(next);
            }
        }
    }
    return true;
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
};

struct Finding {
    bool trapped = false;
    std::string where;
    std::string how;
};

class TrapSearch {
  public:
    TrapSearch(const LevelMap& map, float startX, float startY)
        : map(map), startX(startX), startY(startY),
          visited(static_cast<std::size_t>(map.width()) * map.height(), false)
    {
    }

    // One simulated player; returns whether it won. Records the first state
    // seen in every cell as a seed for the exhaustive search.
    bool runPlayer(std::uint32_t seed, long frameBudget)
    {
        return run(seed, frameBudget, -1, nullptr);
    }

    // Replays a player up to a frame, for the history of a seed.
    std::vector<std::uint8_t> replay(std::uint32_t seed, long frames)
    {
        std::vector<std::uint8_t> history;
        run(seed, frames, frames, &history);
        return history;
    }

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

        Player player(startX, startY);
        std::vector<std::uint8_t> ownHistory;
        std::vector<std::uint8_t>& history = kept ? *kept : ownHistory;
        std::uint8_t direction = 0;
        int stretchLeft = 0;
        int jumpIn = between(1, habits.jumpEvery);
        long stillSince = 0;
        std::uint8_t triedWhileStill = 0; // left alone, right alone, jump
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
            history.push_back(input);
            if (frame + 1 == replayTo) return false;
            const BodyState before(player);
            apply(player, input, map);
            if (won(player)) return true;
            if (replayTo >= 0) continue;
            if (!note(player, seed, frame + 1)) {
                record("left the map", player, history);
                return false;
            }
            if (!BodyState(player).samePlace(before)) {
                stillSince = frame;
                triedWhileStill = 0;
                continue;
            }
            triedWhileStill |= (input & 3) == HoldLeft ? 1 : (input & 3) == HoldRight ? 2 : 0;
            if (input & PressJump) triedWhileStill |= 4;
            if (frame - stillSince >= trapFrames && triedWhileStill == 7) {
                record("a simulated player stood still for 900 frames of pressing", player,
                       history);
                return false;
            }
        }
        return false;
    }

  public:
    // Around every seed, every input of every frame for a few frames; each
    // state reached is checked for being one the body can never leave.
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
                        if (won(p) || !seen.insert(BodyState(p)).second) continue;
                        std::vector<std::uint8_t> path = paths[i];
                        path.push_back(static_cast<std::uint8_t>(input));
                        const bool inside = mark(p);
                        if (!inside || neverMovesAgain(p, map)) {
                            std::vector<std::uint8_t> history = replay(seed.player, seed.frame);
                            history.insert(history.end(), path.begin(), path.end());
                            record(inside ? "the exhaustive search found a state no input leaves"
                                          : "left the map",
                                   p, history);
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

  private:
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
        finding.where = std::string(what) + " at " + cellOf(p);
        finding.how = describe(history);
        // The way in: the body over the frames before it stopped, replayed.
        std::vector<Player> path;
        Player replayed(startX, startY);
        std::size_t lastMove = 0;
        for (std::size_t i = 0; i < history.size(); ++i) {
            const BodyState before(replayed);
            apply(replayed, history[i], map);
            if (!BodyState(replayed).samePlace(before)) lastMove = i;
            path.push_back(playerAt(replayed));
        }
        std::ostringstream out;
        for (std::size_t i = lastMove > 24 ? lastMove - 24 : 0;
             i < path.size() && i <= lastMove + 1; ++i)
            out << "\n    frame " << i + 1 << ": " << cellOf(path[i]);
        finding.how += out.str();
    }

  private:
    const LevelMap& map;
    float startX, startY;
    std::vector<bool> visited;
    std::vector<Seed> seeds;
};

struct LevelCase {
    const char* name;
    const char* file;
    float startX, startY;
    int players;
    long framesEach;
};

void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.file;
}

class LevelTrapSearch : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelTrapSearch, NoPlayerGetsStuckAndNoViewShowsTheEdgeOfTheWorld)
{
    const LevelCase c = GetParam();
    const LevelMap map(levelPath(c.file));
    ASSERT_GT(map.width(), 0u) << c.file;
    TrapSearch search(map, c.startX, c.startY);
    // ZARNOVEL_TRAP_SEARCH_SCALE=20 runs twenty times as many players, by hand.
    const char* scaleText = std::getenv("ZARNOVEL_TRAP_SEARCH_SCALE");
    const int players = c.players * std::max(1, scaleText ? std::atoi(scaleText) : 1);
    int wins = 0;
    int playersRun = 0;
    for (int i = 0; i < players && !search.finding.trapped; ++i, ++playersRun) {
        if (search.runPlayer(static_cast<std::uint32_t>(i) * 7919u + 17u, c.framesEach)) ++wins;
    }
    if (!search.finding.trapped) search.searchAroundSeeds(4, 4096);
    EXPECT_FALSE(search.finding.trapped)
        << c.file << ": " << search.finding.where << "\n  inputs: " << search.finding.how;
    EXPECT_EQ(search.cellShowingTheEdge(), "")
        << c.file << ": the view around this reached cell goes past the image";
    std::printf("%s: %d of %d simulated players won, %zu cells reached, %zu states searched\n",
                c.file, wins, playersRun, search.cellsReached, search.statesSearched);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, LevelTrapSearch,
    testing::Values(LevelCase{"Level", "episode1.png", 60.0f, 984.0f, 2000, 20000},
                    LevelCase{"Epilogue", "episode1Epilogue.png", 60.0f, 944.0f, 500, 6000}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
