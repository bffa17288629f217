#pragma once

#include "game/Player.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A body's state after each step of a run, as a recorded win's .trace file
// beside its replay keeps it: one line a step, "x y vx vy flags", the floats
// written so they read back to the same bits, the flags "W" (rising from a
// wall jump) and "A" (in the air) or "-".
struct BodyState {
    float x = 0, y = 0, vx = 0, vy = 0;
    bool wallJumping = false, inAir = false;

    static BodyState of(const Player& body)
    {
        return {body.x, body.y, body.vx, body.vy, body.wallJumping, body.inAir};
    }
    bool operator==(const BodyState&) const = default;

    std::string text() const
    {
        char line[160];
        std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %s%s", double(x), double(y),
                      double(vx), double(vy), wallJumping ? "W" : "", inAir ? "A" : "");
        std::string result = line;
        if (!wallJumping && !inAir) result += "-";
        return result;
    }
    static bool read(const std::string& line, BodyState& state)
    {
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::string xs, ys, vxs, vys, flags;
        if (!(in >> xs >> ys >> vxs >> vys >> flags)) return false;
        state.x = std::strtof(xs.c_str(), nullptr);
        state.y = std::strtof(ys.c_str(), nullptr);
        state.vx = std::strtof(vxs.c_str(), nullptr);
        state.vy = std::strtof(vys.c_str(), nullptr);
        state.wallJumping = flags.find('W') != std::string::npos;
        state.inAir = flags.find('A') != std::string::npos;
        return true;
    }
};

inline std::vector<BodyState> readTrace(const std::string& path)
{
    std::vector<BodyState> trace;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        BodyState state;
        if (!line.empty() && line[0] != '#' && BodyState::read(line, state)) trace.push_back(state);
    }
    return trace;
}

inline void writeTrace(const std::string& path, const std::string& replayName,
                       const std::vector<BodyState>& trace)
{
    std::ofstream file(path);
    file << "# The body after each step of " << replayName
         << " as it was recorded: x y vx vy, then W rising from a wall\n"
            "# jump, A in the air (- neither).\n";
    for (const BodyState& state : trace)
        file << state.text() << '\n';
}
