# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A real screen reader on a harness.Session: a private PulseAudio with a null
sink (speech-dispatcher needs a sink to play into), speech-dispatcher
with espeak-ng, and Orca with a debug log, all children of the test with
private home, configuration and runtime folders. What Orca says is read back
from its debug log, where every utterance is a "SPEECH OUTPUT" line."""

import os
import re
import subprocess

import harness

# What a test that uses this module must require_tools() before its first test.
TOOLS = ("orca", "speech-dispatcher", "espeak-ng", "pulseaudio", "pactl",
         *harness.CZECH_LOCALE_TOOLS)

# Orca's launcher as a script, with two changes made from outside: its debug
# log is opened line-buffered (the launcher opens it with Python's default
# buffering, which writes it in blocks of 8 KiB, long after the speech), and
# it does not refuse to start because an Orca of the same user runs elsewhere,
# for example the developer's own one; ours is alone on its private bus.
# Speech on, braille off: there is no braille display, and Orca would try to
# reach one with every utterance.
LAUNCHER = r"""
import builtins, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered_log(file, mode="r", *args, **kwargs):
    if file == log:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_log
path = "/usr/bin/orca"
launcher = {"__name__": "orca_launcher", "__file__": path}
with plain_open(path) as source:
    exec(compile(source.read(), path, "exec"), launcher)
launcher["otherOrcas"] = lambda: []
sys.argv = [path, "--debug-file", log, "--enable", "speech", "--disable", "braille"]
sys.exit(launcher["main"]())
"""

# Orca's speech as it logs it: "<time> - SPEECH OUTPUT: 'text'" and the voice,
# a dictionary or a list of them.
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\[?\{")


class OrcaSession:
    """Orca and its speech on the session. Use as a context manager inside
    the session's; the session ends the processes."""

    def __init__(self, session):
        self.session = session
        # A Czech user's session: Orca, its speech and the program all run
        # under cs_CZ.UTF-8, compiled privately (speech-dispatcher will not
        # start under a locale the C library lacks).
        locales = self._path("locales")
        os.makedirs(locales, exist_ok=True)
        harness.compile_czech_locale(locales)
        self.czech = dict(LOCPATH=locales, LANG="cs_CZ.UTF-8")
        self.env = dict(session.env, **self.czech)
        for folder in ("home", "config", "data", "cache"):
            os.makedirs(os.path.join(session.tmp, folder), exist_ok=True)
        self.env.update(HOME=os.path.join(session.tmp, "home"),
                        XDG_CONFIG_HOME=os.path.join(session.tmp, "config"),
                        XDG_DATA_HOME=os.path.join(session.tmp, "data"),
                        XDG_CACHE_HOME=os.path.join(session.tmp, "cache"),
                        SPEECHD_ADDRESS="unix_socket:" + self._path("speechd.sock"))
        self.log_path = self._path("orca-debug.log")
        self.read_up_to = 0

    def _path(self, name):
        return os.path.join(self.session.tmp, name)

    def __enter__(self):
        self._start_audio()
        self._start_speech()
        self._start_orca()
        return self

    def __exit__(self, *exc):
        return False

    def _start_audio(self):
        sink = self.session._spawn("pulseaudio", [
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
            "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
            "-L", "module-native-protocol-unix",
            "-L", "module-null-sink", "-L", "module-always-sink"], env=self.env)

        def answers():
            if sink.poll() is not None:
                raise AssertionError(f"PulseAudio ended: {self.session.log('pulseaudio')}")
            return subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0

        harness.poll(answers, "the private PulseAudio to answer")

    def _start_speech(self):
        socket = self._path("speechd.sock")
        server = self.session._spawn("speechd", [
            "speech-dispatcher", "--run-single", "--timeout", "0",
            "--communication-method", "unix_socket", "--socket-path", socket,
            "--pid-file", self._path("speechd.pid"), "--log-dir", self.session.tmp],
            env=self.env)

        def listening():
            if server.poll() is not None:
                raise AssertionError(f"speech-dispatcher ended: {self.session.log('speechd')}")
            return os.path.exists(socket)

        harness.poll(listening, "speech-dispatcher's socket")

    def _start_orca(self):
        self.process = self.session._spawn(
            "orca", ["/usr/bin/python3", "-c", LAUNCHER, self.log_path], env=self.env,
            cwd=self.session.tmp)
        self.wait_log(lambda log: "ORCA: Starting ATSPI registry." in log or None, "Orca to be ready")

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def wait_log(self, condition, what, timeout=harness.DEADLINE):
        def check():
            if self.process.poll() is not None:
                raise AssertionError(f"Orca ended while waiting for {what}: "
                                     f"{self.session.log('orca')[-2000:]}")
            return condition(self.log())

        return harness.poll(check, what, timeout=timeout, interval=0.1)

    def spoken(self):
        """Everything Orca has said so far, one string per utterance."""
        return SPOKEN.findall(self.log())

    def mark(self):
        """Remembers how much Orca has said, for wait_spoken(after=...)."""
        return len(self.spoken())

    def wait_spoken(self, text, after=0, timeout=harness.DEADLINE):
        """Waits until Orca says an utterance containing `text` (any, for
        the empty text) after the first `after` ones; returns how many
        utterances there are up to and including that one."""

        def said(log):
            utterances = SPOKEN.findall(log)[after:]
            for index, utterance in enumerate(utterances):
                if text in utterance:
                    return after + index + 1
            return None

        try:
            return self.wait_log(said, f"Orca to say {text!r}", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; it said: {self.spoken()[after:]}") from None
