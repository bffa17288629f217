#include "platform/UserFolders.h"

#include "platform/Environment.h"

std::string applicationDataFolder()
{
    const std::string config = environmentValue("XDG_CONFIG_HOME");
    // A relative value is invalid for this variable and is ignored.
    if (!config.empty() && config.front() == '/') return config;
    const std::string home = homeFolder();
    if (!home.empty()) return home + "/.config";
    return std::string();
}

std::string homeFolder()
{
    return environmentValue("HOME");
}
