#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What every harness needs: the input as text, split into pieces, and the
// game's own lines kept off the fuzzer's output.
namespace fuzz_input {

inline std::string text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Pieces between the separator bytes (empty pieces kept).
inline std::vector<std::string> split(const std::string& all, char separator)
{
    std::vector<std::string> pieces(1);
    for (const char c : all) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}

// The code under test prints a line per problem; millions of them would
// drown the fuzzer's own reports.
inline void silenceStandardOutput()
{
    static const bool done = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)done;
}

} // namespace fuzz_input
