#pragma once

#include <string>

// The repository, next to this folder: it holds the levels, patches, pitch
// files and recorded replays the benchmarks read.
inline std::string sourceFolder()
{
    std::string here = __FILE__;
    here = here.substr(0, here.rfind('/'));
    return here.substr(0, here.rfind('/'));
}
