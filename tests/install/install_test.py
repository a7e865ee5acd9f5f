#!/usr/bin/env python3
"""Installs Sonorith from a build folder into a temporary prefix, makes the prefix
read-only, checks the launcher and the metainfo with Debian's validators, and runs the
installed program on this X server with a fresh HOME: a new learner logs in, says a
word and adds it to the learning list, then closes the window. The learner's files must
be in the per-user data folder ($HOME/.local/share/Sonorith) and nothing may have been
written below the prefix.

  install_test.py --build BUILD_DIR [--keep]

Run it on an X server of its own (tests/support/with_private_display.sh)."""
import argparse
import filecmp
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver  # noqa: E402

APP_ID = "org.sonorith.Sonorith"
MAIN_TITLE = "Sonorith Professional Version 4.2 - Ann"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def snapshot(root):
    """Every path below root with its type, mode, size and modification time."""
    entries = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            entries[os.path.relpath(path, root)] = (stat.S_IFMT(st.st_mode), st.st_mode, st.st_size,
                                                    st.st_mtime_ns)
    return entries


def make_read_only(root):
    for folder, dirs, files in os.walk(root):
        for name in dirs + files + [""]:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                os.chmod(path, os.stat(path).st_mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))


def make_writable(root):
    for folder, dirs, files in os.walk(root):
        os.chmod(folder, os.stat(folder).st_mode | stat.S_IWUSR)


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **kwargs)


def install(build, prefix):
    result = run(["cmake", "--install", build, "--prefix", prefix])
    if result.returncode != 0:
        fail("cmake --install failed:\n" + result.stdout + result.stderr)
    expected = ["bin/sonorith", f"share/applications/{APP_ID}.desktop",
                f"share/metainfo/{APP_ID}.metainfo.xml", "share/icons/hicolor/scalable/apps/sonorith.svg",
                "share/sonorith/dorvo.data", "share/sonorith/IPA.data", "share/sonorith/APA.data",
                "share/sonorith/Skins/default.skn", "share/sonorith/American_English/version",
                "share/sonorith/Sounds/Samples/cake.wav", "share/sonorith/site/style.css"]
    expected += [f"share/icons/hicolor/{s}x{s}/apps/sonorith.png" for s in (16, 24, 32, 48, 64, 128, 256)]
    missing = [p for p in expected if not os.path.exists(os.path.join(prefix, p))]
    check(not missing, f"the installation holds the program, its data, launcher and icons {missing or ''}")
    shipped = os.listdir(os.path.join(prefix, "share/sonorith"))
    stray = [n for n in shipped if n.startswith(".") or n == "users.data" or n.endswith(".csv")]
    check(not stray, f"no learner's files or build bookkeeping are installed {stray or ''}")


def validate(prefix):
    desktop = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
    result = run(["desktop-file-validate", desktop])
    check(result.returncode == 0 and not result.stdout.strip(),
          "desktop-file-validate accepts the launcher " + result.stdout + result.stderr)
    metainfo = os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")
    result = run(["appstreamcli", "validate", "--no-net", metainfo])
    check(result.returncode == 0, "appstreamcli validate accepts the metainfo " + result.stdout + result.stderr)


def program_environment(home):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("SONORITH_HOME", "PULSE_SERVER")}
    env["HOME"] = home
    runtime = os.path.join(home, "..", "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = os.path.abspath(runtime)
    # No sound server: the audio tests listen to the shared one, and playing needs none.
    env["PULSE_SERVER"] = "unix:/nonexistent/sonorith-no-sound-server"
    env["QTWEBENGINE_CHROMIUM_FLAGS"] = "--disable-gpu"
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    return env


def command_line(program, env):
    result = run([program, "--version"], env=env)
    check(result.returncode == 0 and result.stdout == "Sonorith 4.2\n", "--version prints the version")
    result = run([program, "--help"], env=env)
    check(result.returncode == 0 and result.stdout.startswith("Usage: sonorith"), "--help prints the usage")
    no_display = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = run([program], env=no_display)
    lines = result.stderr.strip().splitlines()
    check(result.returncode == 1 and len(lines) == 1 and lines[0].startswith("sonorith: no graphical display"),
          "without a display: one line on standard error and a failure code " + repr(result.stderr))


def no_data_folder(program, env, top):
    """A data folder that cannot be made: a dialog, one line on standard error, failure."""
    blocked = os.path.join(top, "not-a-folder")
    with open(blocked, "w"):
        pass
    process = subprocess.Popen([program], env=dict(env, XDG_DATA_HOME=os.path.join(blocked, "data")),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        x = x11_driver.Display()
        dialog = x.wait_for_window("Error")
        x.focus(dialog)
        x.key("Return")
        _, errors = process.communicate(timeout=60)
    except BaseException:
        process.kill()
        process.wait()
        raise
    lines = [line for line in errors.splitlines() if line.startswith("sonorith: ")]
    check(process.returncode == 1 and len(lines) == 1 and "cannot be created or written" in lines[0],
          "without a data folder: a dialog, one line on standard error and a failure code " + repr(lines))


def session(program, env, home):
    """A learner's first session, typed at the keyboard. Returns the program's output."""
    log = open(os.path.join(home, "..", "sonorith.log"), "w+")
    process = subprocess.Popen([program], env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
    try:
        x = x11_driver.Display()
        login = x.wait_for_window("Login")
        x.focus(login)
        x.type("Ann")
        x.key("Return")
        tips = x.wait_for_window("Tip of the Day")
        x.focus(tips)
        x.key("Return")
        main = x.wait_for_window(MAIN_TITLE)
        x.focus(main)
        x.key("alt+w")       # the word box
        x.type("cake")       # a word of the installed samples: it becomes the current word
        x.key("Return")      # says it
        x.key("ctrl+Right")  # adds the current word to the learning list
        added = os.path.join(home, ".local/share/Sonorith/Ann/Sounds/cake.wav")
        end = time.monotonic() + 30
        while not os.path.exists(added) and time.monotonic() < end:
            time.sleep(0.1)
        x.close(main)
        farewell = x.wait_for_window("Thank you")
        x.focus(farewell)
        x.key("Escape")
        process.wait(timeout=60)
    except BaseException:
        process.kill()
        process.wait()
        log.seek(0)
        print(log.read(), file=sys.stderr)
        raise
    log.seek(0)
    return process.returncode, log.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()

    top = tempfile.mkdtemp(prefix="sonorith-install-")
    prefix, home = os.path.join(top, "prefix"), os.path.join(top, "home")
    os.makedirs(home)
    try:
        install(args.build, prefix)
        validate(prefix)
        make_read_only(prefix)
        before = snapshot(prefix)
        program = os.path.join(prefix, "bin/sonorith")
        env = program_environment(home)
        command_line(program, env)
        no_data_folder(program, env, top)

        status, output = session(program, env, home)
        check(status == 0, f"the program ends well after the session (status {status})")
        if "sonorith:" in output:
            fail("the program reported a start-up failure:\n" + output[-2000:])

        data = os.path.join(home, ".local/share/Sonorith")
        with open(os.path.join(data, "users.data")) as f:
            check(f.read() == "Ann\n", "the users file is in the data folder")
        for relative in ("dorvo.data", "Ann/dorvo.data", "Ann/American_English/version",
                         "Ann/American_English/Vowels/long_a_sound.idx"):
            check(os.path.isfile(os.path.join(data, relative)), f"{relative} is in the data folder")
        learned = os.path.join(data, "Ann/Sounds/cake.wav")
        shipped = os.path.join(prefix, "share/sonorith/Sounds/Samples/cake.wav")
        check(os.path.isfile(learned) and filecmp.cmp(learned, shipped, shallow=False),
              "the word said was found in the installation and copied into the learning list")
        check(os.path.isfile(os.path.join(home, ".config/Sonorith/registry.data")),
              "the login name is kept in ~/.config/Sonorith")
        after = snapshot(prefix)
        changed = sorted(set(before.items()) ^ set(after.items()))
        check(not changed, f"nothing was written below the prefix {changed[:5] or ''}")
    finally:
        if os.path.isdir(prefix):
            make_writable(prefix)
        if args.keep:
            print("kept " + top)
        else:
            shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
