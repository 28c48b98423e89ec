"""A desktop of its own for hearing the window as Orca would speak it: Xvfb,
openbox, a private session bus (with the accessibility bus it starts), Orca
logging its speech, and the program. Every wait has a limit."""
import os
import re
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = ["Xvfb", "openbox", "xdotool", "dbus-daemon", "orca"]
SPEECH = re.compile(r".*?SPEECH OUTPUT: '(.*)' ?(?:\{[^{}]*\})?\s*$")


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class Session:
    def __init__(self, language="en"):
        self.heard = []
        self.work = tempfile.mkdtemp(prefix="ardovance-orca-")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            self.env.pop(name, None)
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update({
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"),
            "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            "HOME": self.work,
            "NO_AT_BRIDGE": "0",
            "GTK_MODULES": "",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "LANGUAGE": language,
            "LANG": "de_DE.UTF-8" if language == "de" else "C.UTF-8",
            "LC_ALL": "",
        })
        self.debug_file = os.path.join(self.work, "orca-debug.txt")
        self.read_from = 0

    # The desktop

    def start(self, timeout=30):
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        display = self._read_line(read_end, timeout)
        os.close(read_end)
        self.env["DISPLAY"] = ":" + display
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stdout=subprocess.PIPE)
        address = self._read_line(bus.stdout.fileno(), timeout)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._spawn(["openbox", "--sm-disable"])
        prefs = os.path.join(self.work, "orca-prefs")
        os.mkdir(prefs)
        self._spawn(["/usr/bin/python3", os.path.join(HERE, "orca_launch.py"),
                     "--debug-file=" + self.debug_file, "--user-prefs=" + prefs])
        if not self.wait_for_log("Startup complete notification made", timeout):
            raise RuntimeError("Orca did not start:\n" + self.log_tail())

    def launch(self, program, *arguments, timeout=30):
        self.program = self._spawn([program, *arguments])
        return self.wait_for_window(timeout)

    def wait_for_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Ardovance"],
                                   env=self.env, capture_output=True, text=True)
            if found.stdout.strip():
                return found.stdout.split()[0]
            time.sleep(0.2)
        return None

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)
        if not os.environ.get("ARDOVANCE_KEEP_ORCA"):
            shutil.rmtree(self.work, ignore_errors=True)

    # Keys, and what Orca says

    def active_window_name(self):
        found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=self.env,
                               capture_output=True, text=True, timeout=10)
        return found.stdout.strip()

    def keys(self, *names, pause=0.35):
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env,
                           timeout=10, check=True)
            time.sleep(pause)

    def spoken(self):
        """Everything said since the last call."""
        with open(self.debug_file, encoding="utf-8", errors="replace") as log:
            log.seek(self.read_from)
            text = log.read()
            self.read_from = log.tell()
        said = [match.group(1) for match in map(SPEECH.match, text.splitlines()) if match]
        self.heard += said
        return said

    def wait_for_speech(self, pattern, timeout):
        """Waits until something said since the last mark matches; returns it."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        said = []
        while time.monotonic() < deadline:
            said += self.spoken()
            for line in said:
                if regex.search(line):
                    self.pending = said
                    return line
            time.sleep(0.2)
        self.pending = said
        return None

    def wait_for_log(self, pattern, timeout):
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.debug_file):
                with open(self.debug_file, encoding="utf-8", errors="replace") as log:
                    if regex.search(log.read()):
                        return True
            time.sleep(0.2)
        return False

    def log_tail(self, lines=40):
        if not os.path.exists(self.debug_file):
            return "(no debug file)"
        with open(self.debug_file, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:])

    # Helpers

    def _spawn(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=self.env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    @staticmethod
    def _read_line(fd, timeout):
        import select
        data = b""
        deadline = time.monotonic() + timeout
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError("no answer from a desktop service in time")
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        return data.decode().strip()
