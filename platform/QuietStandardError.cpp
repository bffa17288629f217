/*
 * Points descriptor 2 at /dev/null and later restores it from a duplicate; a saved descriptor of
 * -1 means there is nothing to restore.
 */
#include "platform/QuietStandardError.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

QuietStandardError::QuietStandardError() : savedDescriptor(-1)
{
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    savedDescriptor = dup(STDERR_FILENO);
    if (savedDescriptor >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

QuietStandardError::~QuietStandardError()
{
    if (savedDescriptor < 0) return;
    // Flushed before the switch, so text still buffered goes to /dev/null.
    std::fflush(stderr);
    dup2(savedDescriptor, STDERR_FILENO);
    close(savedDescriptor);
}
