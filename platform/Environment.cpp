/*
 * Thin wrappers over the C environment calls, taking and returning strings of their own.
 */
#include "platform/Environment.h"

#include <cstdlib>

// An unset variable and an empty one look alike here; environmentHas() tells them apart.
std::string environmentValue(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

bool environmentHas(const std::string& name)
{
    return std::getenv(name.c_str()) != nullptr;
}

void setEnvironment(const std::string& name, const std::string& value)
{
    ::setenv(name.c_str(), value.c_str(), 1);
}

// The final 0 tells setenv to keep an existing value, even an empty one.
void setEnvironmentDefault(const std::string& name, const std::string& value)
{
    ::setenv(name.c_str(), value.c_str(), 0);
}

void unsetEnvironment(const std::string& name)
{
    ::unsetenv(name.c_str());
}
