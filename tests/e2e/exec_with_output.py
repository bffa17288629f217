#!/usr/bin/python3
"""exec_with_output.py MODE PROGRAM ARGS...: runs PROGRAM (in this process)
with its standard output a pipe that is full and never read (MODE full), or
a pipe whose reading end is already closed (MODE gone)."""
import fcntl
import os
import signal
import sys

mode, program = sys.argv[1], sys.argv[2]
read_end, write_end = os.pipe()
if mode == "full":
    # As small as the kernel allows, then filled to the brim; the reading
    # end stays open (in the program, which never reads it).
    fcntl.fcntl(write_end, 1031, 4096)  # F_SETPIPE_SZ
    os.set_blocking(write_end, False)
    try:
        while True:
            os.write(write_end, b"x" * 512)
    except BlockingIOError:
        pass
    os.set_blocking(write_end, True)
    os.set_inheritable(read_end, True)
elif mode == "gone":
    os.close(read_end)
else:
    sys.exit("unknown mode " + mode)
os.dup2(write_end, 1)
os.close(write_end)
# Python ignores SIGPIPE, and an ignored signal stays ignored across exec.
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
os.execv(program, [program] + sys.argv[3:])
