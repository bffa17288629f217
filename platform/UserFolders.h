#pragma once

#include <string>

// The per-user folder for application settings: $XDG_CONFIG_HOME when it is an
// absolute path, else
// $HOME/.config. Empty when neither variable is set. Not created here.
std::string applicationDataFolder();

// The user's home folder ($HOME); empty when it is not set.
std::string homeFolder();
