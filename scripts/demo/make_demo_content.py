#!/usr/bin/env python3
"""Builds the content of the demo installation and lays it out beside the program.

  make_demo_content.py build  --data DATA --stage STAGE [--dictionary cmudict-en-us.dict]
                              [--tip-words-tool EXE] [--jobs N]
  make_demo_content.py layout --stage STAGE --dest INSTALLATION

"build" fills the staging folder STAGE (inside the build folder) with everything the installation
holds besides the program: the exercise folders, skins and settings files copied from DATA, the
model sounds made with eSpeak NG (letter names, vowels, consonants, and a recording of every word
that an index file, a word list or a lesson tip names), IPA.data and APA.data, and the icons of the
online-resource buttons. A word's transcriptions and its recording come from one pronunciation:
the CMU Pronouncing Dictionary's (dictionary_pronunciation.py), written with arpabet.tsv and spoken
by eSpeak NG as phoneme input; only a word the dictionary lacks is read by eSpeak NG from its
spelling, and the build names those words. Sounds are cached: a recording is made again only when what it is made
from changes, and recordings of words that are no longer named are removed.

"layout" copies STAGE into the installation folder. An installed file is replaced only while it is
still the copy laid out last time: a file the program or the learner changed since (dorvo.data
after a login, a word list exported under the same name, an edited transcription) is kept, never
overwritten. Files laid out before that are no longer part of the content are removed on the same
condition; files the layout never made (users, downloads) are not touched.

Standard library only; eSpeak NG is run as a program.
"""

import argparse
import array
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave

sys.dont_write_bytecode = True   # the build must not write into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dictionary_pronunciation as dp  # noqa: E402  (next to this script)
import icons  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VOICE = "en-us"
WORD_RATE = 175            # eSpeak NG's default speaking rate, words per minute
WORD_AMPLITUDE = 100       # eSpeak NG's default amplitude
TRIM_THRESHOLD = 16        # |sample| above this counts as sound (eSpeak NG's silence is 0)
TRIM_KEEP_BEFORE = 0.010   # seconds of silence kept before the first sound
TRIM_KEEP_AFTER = 0.030    # and after the last, so a final consonant is not clipped
CACHE_FORMAT = 1           # bump when the way recordings are made changes
ESPEAK_CHUNK = 400         # words per espeak-ng process when reading phonemes
DICTIONARY = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"   # pocketsphinx-en-us

MARKS = set("[]()@{}$%#|")   # mark characters of index lines, removed to name a sound file
ROOT_FILES = ("dorvo.data", "DorvoWeb.img", "Dorvoweb.inf")
STAGE_META = ".demo_content"                         # staging bookkeeping, never laid out
LAYOUT_MANIFEST = ".demo_content.json"


class ContentError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading the sources

def read_table(path, columns):
    """Rows of a tab-separated table; "#" starts a comment line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != columns:
                raise ContentError(f"{path}:{number}: expected {columns} tab-separated columns")
            rows.append(cells)
    return rows


def index_lines(data):
    """Lines of an index file as the program reads them: a line ends at a line feed (a last line
    without one is not read), characters with a code of 27 or less and blanks are dropped."""
    parts = data.split(b"\n")[:-1]
    lines = []
    for part in parts:
        text = bytes(c for c in part if c > 27 and c != 0x20).decode("latin-1")
        if text:
            lines.append(text)
    return lines


def remove_marks(text):
    return "".join(c for c in text if c not in MARKS)


def sound_name_of(word_text):
    """The sound file name (without ".wav") of a word or an index line's word part."""
    return remove_marks(word_text.split(".", 1)[0])


def words_of_index_line(line):
    """The sound names an index line needs: its word and its similar words."""
    if line[:1] in ("|", "~"):
        line = line[1:]
    head, _, similar = line.partition("=")
    names = [sound_name_of(head)]
    for token in similar.split(","):
        if token and token != "*":
            names.append(sound_name_of(token))
    return names


def list_file_words(data):
    """Words of a ".lst" word-list file, read as the program reads it: a line feed or a tab ends a
    word, blanks are skipped, letters are made lower case and a word is cut at its first "+"."""
    words, current = [], []
    for byte in data:
        c = chr(byte)
        if c in "\n\t":
            words.append("".join(current))
            current = []
        elif c != " ":
            current.append(c.lower())
    words.append("".join(current))
    return [w.split("+", 1)[0] for w in words if w and w.split("+", 1)[0]]


def exercises(data_dir):
    """Exercise folders of the data: every folder holding a "version" file."""
    found = []
    for name in sorted(os.listdir(data_dir)):
        path = os.path.join(data_dir, name)
        if os.path.isdir(path) and os.path.isfile(os.path.join(path, "version")):
            found.append(name)
    return found


def tip_words(tool):
    if not tool:
        return []
    result = subprocess.run([tool], check=True, stdout=subprocess.PIPE)
    return [line.strip() for line in result.stdout.decode("utf-8", "replace").splitlines()
            if line.strip()]


def check_sound_name(name, origin):
    """A word becomes a file name below Sounds/Samples and a key of IPA.data: refuse anything
    that would leave that folder or break those files."""
    bad = (not name or name in (".", "..") or len(name.encode("utf-8")) > 200
           or any(c in name for c in "/\\~\0\n\r\t") or name.startswith("."))
    if bad:
        raise ContentError(f"{origin}: {name!r} cannot name a sound file")


def collect_words(data_dir, tool):
    """Every word that needs a recording, keyed by its lower-case name (file lookups ignore case,
    so one recording serves every spelling), with where it was first named."""
    words = {}

    def add(name, origin):
        check_sound_name(name, origin)
        words.setdefault(name.lower(), (name, origin))

    for exercise in exercises(data_dir):
        root = os.path.join(data_dir, exercise)
        for folder, _, files in sorted(os.walk(root)):
            for file in sorted(files):
                path = os.path.join(folder, file)
                rel = os.path.relpath(path, data_dir)
                with open(path, "rb") as f:
                    data = f.read()
                if file.lower().endswith(".idx"):
                    for line in index_lines(data):
                        for name in words_of_index_line(line):
                            add(name, rel)
                elif file.lower().endswith(".lst"):
                    for name in list_file_words(data):
                        add(name, rel)
    for name in tip_words(tool):
        add(name, "lesson tips")
    add("ago", "legend window")
    return words


# ---------------------------------------------------------------------------------------------
# Sounds

def espeak_version(espeak):
    out = subprocess.run([espeak, "--version"], check=True, stdout=subprocess.PIPE).stdout
    return out.decode("utf-8", "replace").strip()


def trim_silence(frames, rate, width):
    """Cuts the silence before the first and after the last audible sample."""
    if width != 2:
        raise ContentError("expected 16-bit samples from eSpeak NG")
    samples = array.array("h")
    samples.frombytes(frames)
    if sys.byteorder == "big":
        samples.byteswap()
    start = 0
    while start < len(samples) and abs(samples[start]) <= TRIM_THRESHOLD:
        start += 1
    if start == len(samples):
        return None
    # eSpeak NG pads with exact zeros: skip those in one step, then look sample by sample.
    end = min(len(samples), (len(frames.rstrip(b"\0")) + 1) // 2)
    while end > start and abs(samples[end - 1]) <= TRIM_THRESHOLD:
        end -= 1
    first = max(0, start - int(TRIM_KEEP_BEFORE * rate))
    last = min(len(samples), end + int(TRIM_KEEP_AFTER * rate))
    return frames[first * 2:last * 2]


def synthesize(espeak, text, rate, amplitude, target):
    """Speaks text into target (a .wav file), silence trimmed; the file is replaced whole."""
    folder = os.path.dirname(target)
    fd, raw = tempfile.mkstemp(dir=folder, prefix=".speak", suffix=".wav")
    os.close(fd)
    fd, done = tempfile.mkstemp(dir=folder, prefix=".done", suffix=".wav")
    os.close(fd)
    try:
        subprocess.run([espeak, "-v", VOICE, "-s", str(rate), "-a", str(amplitude), "-w", raw, "--stdin"],
                       input=text.encode("utf-8"), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        with wave.open(raw, "rb") as w:
            params = w.getparams()
            frames = w.readframes(params.nframes)
        trimmed = trim_silence(frames, params.framerate, params.sampwidth)
        if trimmed is None:
            raise ContentError(f"eSpeak NG made only silence for {text!r}")
        with wave.open(done, "wb") as w:
            w.setnchannels(params.nchannels)
            w.setsampwidth(params.sampwidth)
            w.setframerate(params.framerate)
            w.writeframes(trimmed)
        os.replace(done, target)
    finally:
        for leftover in (raw, done):
            try:
                os.remove(leftover)
            except FileNotFoundError:
                pass


def sound_jobs(words, inputs):
    """(path below the stage, eSpeak NG input, rate, amplitude) of every recording; inputs gives
    each word's eSpeak NG input (its dictionary pronunciation as phoneme input)."""
    jobs = []
    for file, text, rate, amplitude, _ in read_table(os.path.join(HERE, "fixed_sounds.tsv"), 5):
        jobs.append(("Sounds/" + file, text, int(rate), int(amplitude)))
    for key in sorted(words):
        name = words[key][0]
        jobs.append(("Sounds/Samples/" + name + ".wav", inputs[name], WORD_RATE, WORD_AMPLITUDE))
    return jobs


def recording_key(version, text, rate, amplitude):
    """What a recording is made from, as the key its cache entry is kept under."""
    return hashlib.sha1(json.dumps([CACHE_FORMAT, version, VOICE, [text, rate, amplitude]]).encode()).hexdigest()


def make_sounds(espeak, stage, jobs, workers):
    """Makes the recordings whose inputs changed; removes the ones no longer wanted."""
    meta = os.path.join(stage, STAGE_META)
    manifest_path = os.path.join(meta, "sounds.json")
    try:
        with open(manifest_path, encoding="utf-8") as f:
            old = json.load(f)
    except (OSError, ValueError):
        old = {}
    version = espeak_version(espeak)
    wanted, todo = {}, []
    for job in jobs:
        rel = job[0]
        key = recording_key(version, *job[1:])
        wanted[rel] = key
        if old.get(rel) != key or not os.path.isfile(os.path.join(stage, rel)):
            todo.append(job)
    for rel in old:
        if rel not in wanted:
            try:
                os.remove(os.path.join(stage, rel))
            except FileNotFoundError:
                pass
    for folder in {os.path.dirname(os.path.join(stage, rel)) for rel in wanted}:
        os.makedirs(folder, exist_ok=True)

    failed = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(synthesize, espeak, text, rate, amplitude, os.path.join(stage, rel)): rel
                   for rel, text, rate, amplitude in todo}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except (subprocess.CalledProcessError, ContentError, OSError, wave.Error) as error:
                failed[futures[future]] = error
    # Only recordings that exist and are up to date go into the manifest, so a failed or
    # interrupted run makes the missing ones next time.
    done = {rel: key for rel, key in wanted.items()
            if rel not in failed and os.path.isfile(os.path.join(stage, rel))}
    write_text_atomically(manifest_path, json.dumps(done, indent=0, sort_keys=True) + "\n")
    if failed:
        raise ContentError("recordings failed:\n  " +
                           "\n  ".join(f"{rel}: {error}" for rel, error in sorted(failed.items())))
    return len(todo)


# ---------------------------------------------------------------------------------------------
# Transcriptions

ESPEAK_SENTINEL = "x"   # a word read between the texts of a batch to prove the lines still align


def _espeak_lines(espeak, options, text):
    out = subprocess.run([espeak, "-q", *options, "-v", VOICE, "--stdin"], input=text.encode("utf-8"),
                         check=True, stdout=subprocess.PIPE).stdout.decode("utf-8")
    return [line.strip() for line in out.splitlines() if line.strip()]


def espeak_read(espeak, texts, options=("-x", "--sep=_")):
    """What eSpeak NG prints for each text with options (its phonemes by default), in order. A
    chunk of texts goes to one espeak-ng process, one text per line ended by a full stop, each
    followed by a sentinel word; espeak-ng then prints one line per text and one per sentinel.
    When a sentinel line is not where it should be (a text read as two clauses, say), the chunk
    is redone one text per process."""
    sentinel = " ".join(_espeak_lines(espeak, options, ESPEAK_SENTINEL + "."))
    result = []
    for start in range(0, len(texts), ESPEAK_CHUNK):
        chunk = texts[start:start + ESPEAK_CHUNK]
        lines = _espeak_lines(espeak, options, "".join(f"{t}.\n{ESPEAK_SENTINEL}.\n" for t in chunk))
        aligned = len(lines) == 2 * len(chunk) and all(line == sentinel for line in lines[1::2])
        if aligned:
            result.extend(lines[0::2])
        else:
            result.extend(" ".join(_espeak_lines(espeak, options, t + ".")) for t in chunk)
    return result


def read_chosen_pronunciations():
    """word -> ARPAbet text chosen in pronunciations.tsv (words with a note, and words whose
    lesson needs another of the dictionary's pronunciations than its first)."""
    return dict(read_table(os.path.join(HERE, "pronunciations.tsv"), 2))


def pronounce(espeak, dictionary, names):
    """name -> (Pronunciation, source, eSpeak NG input) of every word. Source is "dictionary"
    (its first pronunciation there), "chosen" (pronunciations.tsv) or "espeak" (the dictionary
    lacks the word: eSpeak NG's own reading, spoken from the spelling)."""
    chosen = read_chosen_pronunciations()
    table = dp.load_phone_table()
    reverse = dp.load_espeak_phonemes()
    plans, to_read = {}, []
    for name in names:
        base = name.split("+", 1)[0]
        if name in chosen:
            phones, stresses = dp.parse_arpabet(chosen[name])
            plans[name] = ("chosen", phones, stresses)
        elif base.lower() in dictionary:
            plans[name] = ("dictionary", dictionary[base.lower()][0], None)
        else:
            plans[name] = ("espeak", None, None)
        if plans[name][2] is None:
            to_read.append(name)
    readings = dict(zip(to_read, espeak_read(espeak, [n.split("+", 1)[0] for n in to_read])))
    result = {}
    for name in names:
        source, phones, stresses = plans[name]
        try:
            if source == "espeak":
                phones, _ = dp.espeak_as_arpabet(dp.espeak_tokens(readings[name]), reverse)
                said = dp.Pronunciation.from_espeak(phones, readings[name], reverse)
                result[name] = (said, source, name.split("+", 1)[0])
            else:
                said = (dp.Pronunciation(phones, stresses) if stresses is not None
                        else dp.Pronunciation.from_espeak(phones, readings[name], reverse))
                result[name] = (said, source, said.espeak_input(table))
        except dp.PronunciationError as error:
            raise ContentError(f"{name}: {error}")
    return result


def make_transcriptions(stage, pronounced):
    """IPA.data and APA.data, and the record of where each pronunciation came from
    (.demo_content/pronunciations.tsv: word, source, ARPAbet with stress, eSpeak NG input)."""
    table = dp.load_phone_table()
    names = sorted(pronounced, key=lambda n: n.encode("utf-8"))
    ipa_lines, apa_lines, record = [], [], []
    for name in names:
        said, source, spoken = pronounced[name]
        ipa_lines.append(f"{name}~{said.ipa(table)}\n")
        apa_lines.append(f"{name}~{said.apa(table)}\n")
        record.append(f"{name}\t{source}\t{said.arpabet()}\t{spoken}\n")
    write_text_atomically(os.path.join(stage, "IPA.data"), "".join(ipa_lines))
    write_text_atomically(os.path.join(stage, "APA.data"), "".join(apa_lines))
    write_text_atomically(os.path.join(stage, STAGE_META, "pronunciations.tsv"),
                          "# word\tsource\tARPAbet\teSpeak NG input\n" + "".join(record))


# ---------------------------------------------------------------------------------------------
# Files

def write_bytes_atomically(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise
    return True


def write_text_atomically(path, text):
    return write_bytes_atomically(path, text.encode("utf-8"))


def copy_sources(data_dir, stage):
    """Copies the exercise folders, the skins and the root settings files into the stage, and
    removes staged copies of sources that are gone."""
    wanted = set()
    for exercise in exercises(data_dir):
        for folder, _, files in os.walk(os.path.join(data_dir, exercise)):
            for file in files:
                wanted.add(os.path.relpath(os.path.join(folder, file), data_dir))
    skins = os.path.join(data_dir, "Skins")
    for file in os.listdir(skins):
        if file.lower().endswith(".skn"):
            wanted.add(os.path.join("Skins", file))
    for file in ROOT_FILES:
        wanted.add(file)
    for rel in sorted(wanted):
        with open(os.path.join(data_dir, rel), "rb") as f:
            write_bytes_atomically(os.path.join(stage, rel), f.read())

    meta = os.path.join(stage, STAGE_META)
    listed = os.path.join(meta, "sources.json")
    try:
        with open(listed, encoding="utf-8") as f:
            before = set(json.load(f))
    except (OSError, ValueError):
        before = set()
    for rel in before - wanted:
        try:
            os.remove(os.path.join(stage, rel))
        except FileNotFoundError:
            pass
    write_text_atomically(listed, json.dumps(sorted(wanted), indent=0) + "\n")


def build(args):
    started = time.monotonic()
    data_dir, stage = os.path.abspath(args.data), os.path.abspath(args.stage)
    os.makedirs(os.path.join(stage, STAGE_META), exist_ok=True)
    words = collect_words(data_dir, args.tip_words_tool)
    copy_sources(data_dir, stage)
    dictionary = dp.load_dictionary(args.dictionary)
    pronounced = pronounce(args.espeak, dictionary, [entry[0] for entry in words.values()])
    make_transcriptions(stage, pronounced)
    jobs = sound_jobs(words, {name: entry[2] for name, entry in pronounced.items()})
    made = make_sounds(args.espeak, stage, jobs, args.jobs)
    for name, png in icons.all_icons().items():
        write_bytes_atomically(os.path.join(stage, name), png)
    if args.stamp:
        write_text_atomically(args.stamp, f"{len(jobs)} sounds\n")
        os.utime(args.stamp)   # newer than every source even when its text did not change
    guessed = sorted(name for name, entry in pronounced.items() if entry[1] == "espeak")
    print(f"demo content: {len(words)} words, {len(jobs)} sounds ({made} made) "
          f"in {time.monotonic() - started:.1f} s")
    if guessed:
        print(f"demo content: {len(guessed)} words are not in the dictionary; their transcription "
              f"and recording are eSpeak NG's own: {' '.join(guessed)}")


# ---------------------------------------------------------------------------------------------
# Layout

def file_digest(path):
    h = hashlib.sha1()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def stat_key(path):
    st = os.stat(path)
    return [st.st_size, st.st_mtime_ns]


def copy_atomically(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(target), prefix=".tmp")
    os.close(fd)
    try:
        shutil.copyfile(source, tmp)
        os.replace(tmp, target)
    except BaseException:
        os.unlink(tmp)
        raise


def staged_files(stage):
    files = []
    for folder, dirs, names in os.walk(stage):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for name in names:
            if not name.startswith("."):
                files.append(os.path.relpath(os.path.join(folder, name), stage))
    return sorted(files)


def layout(args):
    stage, dest = os.path.abspath(args.stage), os.path.abspath(args.dest)
    manifest_path = os.path.join(dest, LAYOUT_MANIFEST)
    try:
        with open(manifest_path, encoding="utf-8") as f:
            old = json.load(f)
    except (OSError, ValueError):
        old = {}
    new, copied, kept = {}, 0, []
    for rel in staged_files(stage):
        source, target = os.path.join(stage, rel), os.path.join(dest, rel)
        entry = old.get(rel)
        source_key = stat_key(source)
        target_key = stat_key(target) if os.path.isfile(target) else None
        if entry and entry["stage"] == source_key and entry["dest"] == target_key:
            new[rel] = entry          # nothing changed on either side since the last layout
            continue
        digest = file_digest(source)
        if target_key is not None:
            current = file_digest(target)
            if current == digest:
                new[rel] = {"sha": digest, "stage": source_key, "dest": target_key}
                continue
            if not (entry and entry["sha"] == current):
                kept.append(rel)      # changed since it was laid out: leave it, stop tracking it
                continue
        copy_atomically(source, target)
        copied += 1
        new[rel] = {"sha": digest, "stage": source_key, "dest": stat_key(target)}
    removed = 0
    for rel, entry in old.items():
        target = os.path.join(dest, rel)
        if rel not in new and rel not in kept and os.path.isfile(target):
            if file_digest(target) == entry["sha"]:
                os.remove(target)
                removed += 1
    write_text_atomically(manifest_path, json.dumps(new, indent=0, sort_keys=True) + "\n")
    for rel in kept[:10]:
        print(f"demo content: kept {rel} in {dest}: it was changed after it was laid out")
    if len(kept) > 10:
        print(f"demo content: kept {len(kept) - 10} more changed files in {dest}")
    if copied or removed:
        print(f"demo content: {copied} files laid out, {removed} removed in {dest}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("--data", required=True)
    b.add_argument("--stage", required=True)
    b.add_argument("--stamp")
    b.add_argument("--tip-words-tool")
    b.add_argument("--espeak", default="espeak-ng")
    b.add_argument("--dictionary", default=DICTIONARY)
    b.add_argument("--jobs", type=int, default=2)
    lay = sub.add_parser("layout")
    lay.add_argument("--stage", required=True)
    lay.add_argument("--dest", required=True)
    args = parser.parse_args()
    try:
        build(args) if args.command == "build" else layout(args)
    except (ContentError, dp.PronunciationError, subprocess.CalledProcessError, OSError) as error:
        print(f"make_demo_content: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
