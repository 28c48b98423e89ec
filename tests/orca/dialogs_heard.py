#!/usr/bin/python3
"""The dialogs asked without waiting, with Orca listening: each opens over the
game's window, Orca says its title and the control with the focus, Enter
answers it, and the program hears each answer once, in order.

Usage: dialogs_heard.py FIXTURE. Exits 77 (skipped) without Orca."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

# Each dialog: the answer Enter gives, and what Orca says as it opens: its
# title and role, an alert's text, then the control with the focus. (The
# Shares box is heard by its name, or by the count it holds selected, as
# Orca's events come.)
DIALOGS = [
    ("company 3", [r"^Choose Company dialog", r"^List with 6 items"]),
    ("option 0", [r"^Merger: Share Options dialog", r"^Sell your shares for current price",
                  r"radio button"]),
    ("trade 10 of 5", [r"^Buy and Sell Shares dialog", r"^(Shares: text|10$)"]),
    ("chit 0", [r"^Discard Piece dialog", r"^Cancel push button"]),
    ("box yes", [r"^alert Autosave", r"^Continue the game\?", r"^Yes push button"]),
    ("hint closed", [r"^alert Hint", r"^Place C7", r"^OK push button"]),
]


def heard_all(session, patterns, timeout):
    """Waits until each pattern matches something said since the last call."""
    regexes = [re.compile(p) for p in patterns]
    said = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        said += session.spoken()
        if all(any(r.search(line) for line in said) for r in regexes):
            return said, True
        time.sleep(0.2)
    return said, False


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = orca_session.missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return 77
    session = orca_session.Session("en")
    failures = []
    try:
        session.start()
        out = os.path.join(session.work, "replies.txt")
        with open(out, "w") as replies:
            session.program = session._spawn([sys.argv[1]], stdout=replies)
            if not session.wait_for_window(30):
                print("the window did not open")
                return 1
            for answer, spoken in DIALOGS:
                said, ok = heard_all(session, spoken, 20)
                if not ok:
                    failures.append("for %s Orca said %s" % (spoken[0], said))
                session.keys("Return", pause=0.5)
            try:
                session.program.wait(timeout=20)
            except Exception:
                failures.append("the program did not end after the last answer")
        with open(out) as replies:
            got = [line.strip() for line in replies if line.strip()]
        expected = [answer for answer, _ in DIALOGS]
        if got != expected:
            failures.append("the program heard %s, not %s" % (got, expected))
    finally:
        session.stop()
    if failures or os.environ.get("ARDOVANCE_ORCA_VERBOSE"):
        print("Orca said:\n    " + "\n    ".join(session.heard))
    for failure in failures:
        print("  " + failure)
    print("heard whole" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
