#pragma once

#include "platform/Environment.h"
#include "tests/support/TemporaryFolder.h"

#include <string>

// A data folder of the test's own for as long as it lives: the runs it keeps
// land there, not in the user's folder nor in another test's.
class ReplayDataHome {
  public:
    ReplayDataHome() : saved(environmentValue("XDG_DATA_HOME"))
    {
        setEnvironment("XDG_DATA_HOME", folder.path());
    }
    ~ReplayDataHome() { setEnvironment("XDG_DATA_HOME", saved); }
    ReplayDataHome(const ReplayDataHome&) = delete;
    ReplayDataHome& operator=(const ReplayDataHome&) = delete;

    std::string path(const std::string& name) const { return folder.path("zarnovel/" + name); }
    void write(const std::string& name, const std::string& bytes) const
    {
        folder.write("zarnovel/" + name, bytes);
    }

  private:
    TemporaryFolder folder;
    std::string saved;
};
