#pragma once

#include <string>

// The process environment. Only the main thread changes it, and only before
// the start-up's other threads run: a variable added while another thread
// reads the environment can make that thread crash.

// The variable's value; empty when it is not set.
std::string environmentValue(const std::string& name);
bool environmentHas(const std::string& name);
// Sets (or replaces) a variable.
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);
// Sets a variable only when it is not set yet, so the user's own choice wins.
void setEnvironmentDefault(const std::string& name, const std::string& value);
