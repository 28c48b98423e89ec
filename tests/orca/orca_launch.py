#!/usr/bin/python3
"""Runs the installed Orca without a speech server, so it needs no audio
device: what it would say still reaches its debug file's "SPEECH OUTPUT"
lines, and the file is written line by line so a reader sees each at once.

Usage: orca_launch.py --debug-file=FILE --user-prefs=DIR [other Orca options]
"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def line_buffered_open(path, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode:
        return builtins.open(path, mode, 1, *args[1:], **kwargs)
    return builtins.open(path, mode, *args, **kwargs)


def main():
    sys.argv = [ORCA, "--debug"] + sys.argv[1:]
    orca_script = runpy.run_path(ORCA, run_name="orca_launcher")
    run_main = orca_script["main"]
    scope = run_main.__globals__
    scope["open"] = line_buffered_open
    # Each check has a session bus of its own, so an Orca of another session
    # is no reason to stop.
    scope["otherOrcas"] = lambda: []

    from orca import speech

    def no_speech_server():
        speech.debug.println(speech.debug.LEVEL_INFO, "SPEECH: no server, logging only", True)

    speech.init = no_speech_server
    return run_main()


if __name__ == "__main__":
    sys.exit(main())
