#!/usr/bin/env python3
"""Builds the .deb from a build folder with CPack (it installs the built files; nothing
is compiled) and inspects it with dpkg-deb: its fields, its dependencies (each a
Debian package, installed on this machine, which builds and runs Sonorith), and its
files, all below /usr; the program it holds prints its version.

  deb_test.py --build BUILD_DIR [--keep]"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600, **kwargs)
    if result.returncode != 0:
        fail(" ".join(command) + " failed:\n" + result.stdout + result.stderr)
    return result.stdout


def dependency_names(field):
    """Package names of a Depends field; of alternatives ("a | b") the first."""
    names = []
    for clause in filter(None, (c.strip() for c in field.split(","))):
        names.append(re.split(r"[\s(:]", clause.split("|")[0].strip())[0])
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    top = tempfile.mkdtemp(prefix="sonorith-deb-")
    try:
        run(["cpack", "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", top])
        debs = [n for n in os.listdir(top) if n.endswith(".deb")]
        check(len(debs) == 1 and re.fullmatch(r"sonorith_4\.2_[a-z0-9]+\.deb", debs[0]),
              f"CPack made one package named sonorith_<version>_<arch>.deb {debs}")
        deb = os.path.join(top, debs[0])

        def field(name):
            return run(["dpkg-deb", "-f", deb, name]).strip()

        check(field("Package") == "sonorith" and field("Version") == "4.2", "package name and version")
        check(field("Section") == "education", "section education")
        check(field("Architecture") == run(["dpkg", "--print-architecture"]).strip(), "this machine's architecture")
        depends = dependency_names(field("Depends"))
        for needed in ("libqt6widgets6", "libqt6multimedia6", "libqt6webenginewidgets6", "libsndfile1",
                       "libqt6webenginecore6-bin", "gstreamer1.0-plugins-good"):
            check(needed in depends, f"depends on {needed}")
        installed = run(["dpkg-query", "-W", "-f", "${Package} ${db:Status-Status}\n"])
        present = {line.split()[0] for line in installed.splitlines() if line.endswith(" installed")}
        unknown = [d for d in depends if d not in present]
        check(not unknown, f"every dependency is a Debian package installed here {unknown or ''}")

        listing = run(["dpkg-deb", "-c", deb])
        files = [line.split()[-1] for line in listing.splitlines() if line.startswith("-")]
        check(files and all(f.startswith("./usr/") for f in files), "every file lies below /usr")
        for expected in ("./usr/bin/sonorith", "./usr/share/applications/org.sonorith.Sonorith.desktop",
                         "./usr/share/metainfo/org.sonorith.Sonorith.metainfo.xml",
                         "./usr/share/icons/hicolor/48x48/apps/sonorith.png",
                         "./usr/share/icons/hicolor/scalable/apps/sonorith.svg",
                         "./usr/share/sonorith/Sounds/Samples/cake.wav",
                         "./usr/share/sonorith/American_English/version",
                         "./usr/share/sonorith/site/Feedback_V4.html"):
            check(expected in files, f"holds {expected}")
        stray = [f for f in files if "/." in f or f.endswith("users.data")]
        check(not stray, f"holds no build bookkeeping or learner's files {stray[:3] or ''}")

        unpacked = os.path.join(top, "unpacked")
        run(["dpkg-deb", "-x", deb, unpacked])
        program = os.path.join(unpacked, "usr/bin/sonorith")
        check(run([program, "--version"]) == "Sonorith 4.2\n", "the packaged program prints its version")
        if shutil.which("file"):
            check("not stripped" not in run(["file", "-b", program]), "the packaged program is stripped")
    finally:
        if args.keep:
            print("kept " + top)
        else:
            shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
