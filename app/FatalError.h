#pragma once

#include <string>

// Thrown only during start-up; the entry function prints the message.
struct FatalError {
    std::string message;
};
