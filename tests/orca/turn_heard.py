#!/usr/bin/python3
"""One whole turn cycle played by keys with Orca listening, in English and in
German: Ann places the chit that merges two companies, answers the share
option, buys, ends her turn; the computers Bob and Cy play; Ann's next turn
begins. What Orca would say must name the square, the survivor, the shares
bought, each computer's move and the start of Ann's next turn.

Usage: turn_heard.py PROGRAM FIXTURE_WRITER. Exits 77 (skipped) without Orca."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

WORDS = {
    "en": {
        "your_turn": r"Ann, your turn: place a chit",
        "chit": r"^chit \d+, {square}, playable",
        "placed": r"Ann placed {square}",
        "merged": r"merged {defunct} into {survivor}",
        "bought": r"bought \d+ {survivor}",
        "computer": r"{name} (placed|discarded|passed)",
    },
    "de": {
        "your_turn": r"Ann, Sie sind am Zug: legen Sie ein Plättchen",
        "chit": r"^Plättchen \d+, {square}, spielbar",
        "placed": r"Ann legte {square}",
        "merged": r"{defunct} ging in {survivor} auf",
        "bought": r"kaufte \d+ {survivor}",
        "computer": r"{name} (legte|warf|passte)",
    },
}


def main_window(session):
    return "Ardovance" in session.active_window_name()


def answer_dialogs(session, limit):
    """Enter in each dialog that opens until the game's window stays in front."""
    deadline = time.monotonic() + limit
    settled = 0
    while time.monotonic() < deadline and settled < 2:
        time.sleep(0.7)
        if main_window(session):
            settled += 1
        else:
            settled = 0
            session.keys("Return")
    return settled >= 2


def wait_until(condition, limit):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


def tab_until(session, pattern, limit=25):
    """Tab, waiting each time for what the new focus says, until it matches."""
    regex = re.compile(pattern)
    for _ in range(limit):
        session.keys("Tab", pause=0.1)
        said = []
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and not [l for l in said if l.strip() != "tab"]:
            time.sleep(0.15)
            said += session.spoken()
        time.sleep(0.3)
        said += session.spoken()
        if any(regex.search(line) for line in said):
            return True
    return False


def play(program, writer, language):
    words = WORDS[language]
    work = tempfile.mkdtemp(prefix="ardovance-heard-")
    fixture = os.path.join(work, "merger.ard")
    square, survivor, defunct = subprocess.run(
        [writer, fixture], check=True, capture_output=True, text=True, timeout=30).stdout.split()
    fill = {"square": square, "survivor": survivor, "defunct": defunct}
    session = orca_session.Session(language)
    failures = []
    try:
        session.start()
        if not session.launch(program, fixture):
            return ["the window did not open"]
        if not session.wait_for_speech(words["your_turn"], 30):
            return ["the start of Ann's turn was not heard"]
        # To the hand; its first chit is the gap's.
        if not tab_until(session, words["chit"].format(**fill)):
            failures.append("Tab never reached Ann's chit of %s" % square)
        session.keys("Return")
        answer_dialogs(session, 30)
        # To the board, onto the survivor's first square, and buy what the box offers.
        if not tab_until(session, r"^A1, "):
            failures.append("Tab never reached the board")
        # Up and Down speak one square, not the row.
        session.spoken()
        session.keys("Down", pause=1.0)
        squares = [line for line in session.spoken() if re.match(r"^[A-Z]+\d+, ", line)]
        if len(squares) != 1 or not squares[0].startswith("A2, "):
            failures.append("Down on the board said %s" % squares)
        session.keys("Up", pause=0.5)
        row = int(square[1:])
        session.keys("Right")
        if not session.wait_for_speech(r"^B1, ", 10):
            failures.append("Right on the board was not heard")
        for down in range(2, row + 1):
            session.keys("Down")
            session.wait_for_speech(r"^B%d, " % down, 10)
        session.keys("Return")
        if not wait_until(lambda: not main_window(session), 10):
            failures.append("Enter on the survivor's square opened no Buy/Sell dialog")
        session.keys("Return")
        answer_dialogs(session, 15)
        session.keys("alt+e")
        # Bob and Cy play, then Ann's next turn begins.
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            if session.wait_for_speech(words["your_turn"], 2):
                break
            if not main_window(session):
                session.keys("Return")
        session.spoken()
        heard = session.heard
        start = max(i for i, line in enumerate(heard) if re.search(words["your_turn"], line))
        for key in ("placed", "merged", "bought"):
            pattern = words[key].format(**fill)
            if not any(re.search(pattern, line) for line in heard):
                failures.append("never heard /%s/" % pattern)
        for name in ("Bob", "Cy"):
            pattern = words["computer"].format(name=name)
            if not any(re.search(pattern, line) for line in heard):
                failures.append("never heard /%s/" % pattern)
        late = [i for i, line in enumerate(heard) if re.search(words["computer"].format(name="Cy"), line)]
        if not late or start < late[-1]:
            failures.append("Ann's next turn was not heard after the computers' moves")
        if failures:
            failures.append("Orca said:\n  " + "\n  ".join(heard))
        return failures
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    missing = orca_session.missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return 77
    failed = 0
    languages = os.environ.get("ARDOVANCE_ORCA_LANGUAGES", "en de").split()
    for language in languages:
        began = time.monotonic()
        failures = play(sys.argv[1], sys.argv[2], language)
        print("%s: %s (%.0f s)" % (language, "heard whole" if not failures else "FAILED",
                                   time.monotonic() - began))
        for failure in failures:
            print("  " + failure)
        failed += bool(failures)
    print("%d passed, %d failed" % (len(languages) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
