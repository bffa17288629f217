#pragma once

#include <string>

// PLACEHOLDER: the foundation work replaces this file.
class Application {
public:
    void quit() { quitRequested = true; }
    void setState(const std::string& name) { (void)name; }

private:
    bool quitRequested = false;
};
