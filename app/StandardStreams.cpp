/*
 * Prepares the process's standard descriptors on construction and drains the output writer on
 * destruction, so the object must outlive everything that prints.
 */
#include "app/StandardStreams.h"

#include "platform/LineWriter.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

StandardStreams::StandardStreams()
{
    openClosedOnes();
    std::signal(SIGPIPE, SIG_IGN);
    LineWriter::installOnStandardOutput();
}

StandardStreams::~StandardStreams()
{
    LineWriter::drainStandardOutput();
}

void StandardStreams::openClosedOnes()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Only EBADF means closed; a descriptor failing otherwise is left alone.
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one, as the lower ones are open.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // If open() returned another number, the file is moved onto this one.
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}
