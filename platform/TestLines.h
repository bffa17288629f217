#pragma once

#include <string>

// Lines on standard output that only the end-to-end tests ask for (with
// ZARNOVEL_TEST_LINES=1), telling what the screen shows in a form a script
// can read. A player never sees them.
class TestLines {
  public:
    static bool wanted();
    // "test: " and the line, when wanted.
    static void tell(const std::string& line);
};
