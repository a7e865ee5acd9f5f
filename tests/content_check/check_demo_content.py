#!/usr/bin/env python3
"""Checks the demo installation folder: lesson data, model sounds, transcriptions, start files.

  check_demo_content.py --install INSTALLATION --tables scripts/demo --stage STAGE
                        --dictionary cmudict-en-us.dict --american-words american-english
                        [--exceptions content_exceptions.txt] [--tip-words-tool EXE]
                        [--espeak espeak-ng]

Every problem found is printed; the exit status is 1 when there was any. What is checked:

- every index file the lesson pages can ask for exists; each ends with a line feed (the program
  does not read a last line without one), holds no blank or control character, and every line is
  a well-formed word line whose marks open and close in pairs;
- every word, similar word, word-list word, lesson-tip word and fixed lesson sound has a
  recording that is a readable, non-empty, audible WAV file;
- every word of a lesson list is a word of the CMU Pronouncing Dictionary in American spelling;
  the pronunciation the installation uses (one of the dictionary's) holds the sound of its vowel
  or consonant list, leaves the letters of its silent-letter list unsaid and ends as its endings
  list teaches (exceptions are listed, with a reason, in the exceptions file);
- IPA.data writes each word's pronunciation, and eSpeak NG says the input of its recording as
  that pronunciation (pronunciation_check.py); a fixed random sample of 100 transcriptions is
  printed beside the dictionary's entries;
- the fixed sounds are made from inputs eSpeak NG still reads as the expected IPA;
- IPA.data and APA.data hold one well-formed line per word; dorvo.data, DorvoWeb.img and
  Dorvoweb.inf are what the program reads at start-up.
"""

import argparse
import array
import json
import os
import re
import subprocess
import sys
import wave

import pronunciation_check as pc

VOWELS = ["long_a", "short_a", "ar", "long_e", "short_e", "er", "long_i", "short_i", "ir", "long_o",
          "short_o", "or", "long_u", "short_u", "ur", "long_oo", "short_oo", "oor", "ow", "oy", "schwa"]
CONSONANTS = ["b", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y",
              "z", "ch", "th", "dh", "ng", "sh", "zh"]
SILENTS = ["B", "C", "D", "E", "K", "G", "GH", "H", "L", "P", "N", "S", "T", "U", "UE", "W"]
DOUBLES = ["B", "C", "D", "F", "G", "L", "M", "N", "P", "S", "R", "T", "V", "Z"]
TWO_VOWELS = ["AI", "AU", "EA", "EE", "EI", "EO", "EU", "IA", "IE", "OA", "OE", "OI", "OO", "OU",
              "UA", "UE", "UI", "UO"]
# The endings list items give the first character, or the first two of a longer item.
ENDINGS = ["T", "D", "ID", "En", "S", "Z"]

OPEN_CLOSE = {"[": "]", "(": ")", "{": "}", "$": "%", "#": "%"}
CLOSERS = set("])}%")
MARKS = set("[]()@{}$%#|")
WORD_CHARS = re.compile(r"^[a-z]+$")
MIN_WORDS = {"Vowels": 20, "Consonants": 20}
MIN_RULE_WORDS = 10
# English has only a handful of everyday words with "vv" (savvy, revved, divvy ...).
MIN_WORDS_OF_FILE = {"Doubles/DoubleV.idx": 8}


class Report:
    def __init__(self):
        self.problems = []

    def __call__(self, where, text):
        self.problems.append(f"{where}: {text}")


# ---------------------------------------------------------------------------------------------

def required_index_files():
    files = {f"Vowels/{v}_sound.idx": ("vowel", v) for v in VOWELS}
    files.update({f"Consonants/Consonant_{c}_sound.idx": ("consonant", c) for c in CONSONANTS})
    files.update({f"Silents/Silent{x}.idx": ("silent", x) for x in SILENTS})
    files.update({f"Doubles/Double{x}.idx": ("rule", x) for x in DOUBLES})
    files.update({f"TwoVowels/{x}_sound.idx": ("rule", x) for x in TWO_VOWELS})
    files.update({f"Ends/End_{x}.idx": ("ending", x) for x in ENDINGS})
    return files


class Folder:
    """Case-insensitive view of the files of one folder, as the program looks files up."""

    def __init__(self, path, report):
        self.path = path
        self.names = {}
        if os.path.isdir(path):
            for name in os.listdir(path):
                key = name.lower()
                if key in self.names:
                    report(path, f"{self.names[key]} and {name} differ only in case")
                self.names.setdefault(key, name)

    def find(self, name):
        actual = self.names.get(name.lower())
        return os.path.join(self.path, actual) if actual else None


def check_marks(word):
    """Problems with the marks of a word: each opening mark is closed by its own closing mark
    before the next one opens ("#" schwa letters close with "%"), "{@" opens a hidden group, "@"
    stands nowhere else, and only lower-case letters are marked."""
    problems, open_mark, letters = [], None, 0
    i = 0
    while i < len(word):
        c = word[i]
        if c in OPEN_CLOSE:
            if open_mark:
                problems.append(f"{c!r} opens inside {open_mark!r}")
            open_mark, letters = c, 0
            if c == "{" and word[i + 1:i + 2] == "@":
                i += 1
        elif c in CLOSERS:
            if not open_mark or OPEN_CLOSE[open_mark] != c:
                problems.append(f"{c!r} closes {open_mark!r}" if open_mark else f"{c!r} closes nothing")
            elif letters == 0:
                problems.append(f"empty {open_mark}{c} group")
            open_mark = None
        elif c in "@|":
            problems.append(f"{c!r} out of place")
        elif not ("a" <= c <= "z"):
            problems.append(f"{c!r} is not a lower-case letter")
        else:
            letters += 1
        i += 1
    if open_mark:
        problems.append(f"{open_mark!r} is never closed")
    opened = sum(word.count(c) for c in "[({$#")
    closed = sum(word.count(c) for c in "])}%")
    if opened != closed:
        problems.append(f"{opened} opening marks but {closed} closing marks")
    return problems


def parse_line(line):
    """(hidden, word with marks, note, similar words) of a word line, or a problem text."""
    hidden = line.startswith("|")
    body = line[1:] if hidden else line
    head, eq, similar = body.partition("=")
    if not head.endswith(".wav") or head.count(".") != 1:
        return f"{line!r} does not end its word with .wav"
    word = head[:-4]
    word, plus, note = word.partition("+")
    if plus and not WORD_CHARS.match(note):
        return f"{line!r} has a malformed note"
    similars = similar.split(",") if eq else []
    for s in similars:
        if s != "*" and not re.match(r"^[a-z]+(\+[a-z]+)?$", s):
            return f"{line!r} has a malformed similar word {s!r}"
    return hidden, word, note, similars


def sound_name(word, note):
    return "".join(c for c in word if c not in MARKS) + (f"+{note}" if note else "")


# ---------------------------------------------------------------------------------------------

class Sounds:
    """Audibility checks of recordings, done once per file."""

    def __init__(self, report):
        self.report = report
        self.seen = {}

    def check(self, path, who):
        if path in self.seen:
            return self.seen[path]
        ok = True
        try:
            with wave.open(path, "rb") as w:
                params = w.getparams()
                frames = w.readframes(params.nframes)
            if params.sampwidth != 2 or params.nchannels != 1:
                self.report(who, f"{path} is not 16-bit mono")
                ok = False
            else:
                samples = array.array("h")
                samples.frombytes(frames)
                if sys.byteorder == "big":
                    samples.byteswap()
                seconds = len(samples) / params.framerate
                peak = max((abs(s) for s in samples), default=0)
                if seconds < 0.05:
                    self.report(who, f"{path} lasts only {seconds:.3f} s")
                    ok = False
                elif peak < 1000:
                    self.report(who, f"{path} is silent (peak {peak})")
                    ok = False
        except (OSError, EOFError, wave.Error) as error:
            self.report(who, f"{path} is not a readable WAV file: {error}")
            ok = False
        self.seen[path] = ok
        return ok


def strip_stress(ipa):
    return ipa.replace("ˈ", "").replace("ˌ", "")


def espeak_ipa(espeak, text):
    out = subprocess.run([espeak, "-q", "--ipa", "-v", "en-us", "--stdin"], input=text.encode("utf-8"),
                         check=True, stdout=subprocess.PIPE).stdout.decode("utf-8")
    return " ".join(out.split())


def read_table(path, columns):
    rows = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.strip() and not line.lstrip().startswith("#"):
                cells = line.split("\t")
                if len(cells) == columns:
                    rows.append(cells)
    return rows


def read_map(path, report):
    entries = {}
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        report(path, "missing")
        return entries
    if data and not data.endswith(b"\n"):
        report(path, "the last line has no line feed")
    for number, raw in enumerate(data.split(b"\n")[:-1], 1):
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError:
            report(f"{path}:{number}", "not UTF-8")
            continue
        word, tilde, text = line.partition("~")
        if not tilde or not word or not text or "\r" in line:
            report(f"{path}:{number}", f"{line!r} is not word~transcription")
        elif word in entries:
            report(f"{path}:{number}", f"{word!r} appears twice")
        else:
            entries[word] = text
    return entries


# ---------------------------------------------------------------------------------------------

def check_exercise(install, name, samples, sounds, reference, report):
    root = os.path.join(install, name)
    version = os.path.join(root, "version")
    if not os.path.isfile(version) or not open(version, "rb").read().strip():
        report(root, "has no version file")
    lesson_words = set()
    for rel, (kind, member) in sorted(required_index_files().items()):
        folder, file = rel.split("/")
        found = Folder(os.path.join(root, folder), report).find(file)
        if not found:
            report(root, f"{rel} is missing")
            continue
        with open(found, "rb") as f:
            data = f.read()
        if not data.endswith(b"\n"):
            report(rel, "the last line has no line feed, so the program never reads it")
        if b"\r" in data:
            report(rel, "has carriage returns")
        lines = data.split(b"\n")[:-1]
        seen, count, hidden_count = set(), 0, 0
        for number, raw in enumerate(lines, 1):
            where = f"{rel}:{number}"
            if not raw:
                report(where, "blank line")
                continue
            if any(c <= 0x20 or c > 0x7E for c in raw):
                report(where, "holds a blank, a control character or a non-ASCII byte")
                continue
            line = raw.decode("ascii")
            if line in seen:
                report(where, f"{line!r} repeats an earlier line")
            seen.add(line)
            parsed = parse_line(line)
            if isinstance(parsed, str):
                report(where, parsed)
                continue
            hidden, word, note, similars = parsed
            for problem in check_marks(word):
                report(where, f"{line!r}: {problem}")
            count += 1
            hidden_count += hidden
            name_ = sound_name(word, note)
            lesson_words.add(name_.split("+", 1)[0])
            needed = [name_] + [s for s in similars if s != "*"]
            for n in needed:
                path = samples.find(n + ".wav")
                if not path:
                    report(where, f"no recording Sounds/Samples/{n}.wav")
                elif os.path.basename(path) != n + ".wav":
                    # The list's own presence test compares names exactly.
                    report(where, f"the recording of {n!r} is named {os.path.basename(path)}")
                else:
                    sounds.check(path, where)
            reference.check_word(rel, kind, member, name_, word, where, report)
        minimum = MIN_WORDS_OF_FILE.get(rel, MIN_WORDS.get(folder, MIN_RULE_WORDS))
        if count < minimum:
            report(rel, f"{count} words, fewer than {minimum}")
        if kind in ("vowel", "consonant") and hidden_count == 0:
            report(rel, "has no hidden word")
    lists = [f for f in os.listdir(root) if f.lower().endswith(".lst")]
    if len(lists) < 2:
        report(root, "holds fewer than two word lists")
    for file in sorted(lists):
        with open(os.path.join(root, file), "rb") as f:
            data = f.read()
        words = [w.strip().lower() for w in data.decode("latin-1").split("\n") if w.strip()]
        if not words:
            report(file, "is empty")
        for w in words:
            if w not in lesson_words:
                report(file, f"{w!r} is in no index file")
            reference.check_list_word(file, w, report)
            path = samples.find(w + ".wav")
            if not path:
                report(file, f"no recording Sounds/Samples/{w}.wav")
            else:
                sounds.check(path, file)


def check_start_files(install, exercises, report):
    path = os.path.join(install, "dorvo.data")
    try:
        data = open(path, "rb").read()
    except OSError:
        report(path, "missing")
        data = b""
    if data:
        # The settings reader ends a line only at a carriage return.
        if b"\n" in data.replace(b"\r\n", b""):
            report(path, "has a line feed without a carriage return before it")
        lines = [line.strip() for line in data.decode("latin-1").split("\r\n")]
        if "[UserInfo]" not in lines:
            report(path, "has no [UserInfo] section")
        items = dict(line.split("=", 1) for line in lines if "=" in line)
        items = {k.strip().lower(): v.strip() for k, v in items.items()}
        kinds = items.get("type", "")
        if not kinds.endswith(","):
            report(path, "Type does not end with ','")
        for name in kinds.split(",")[:-1]:
            if name not in exercises:
                report(path, f"Type names {name!r}, which is not installed")
        skin = items.get("skin", "")
        if skin and not Folder(os.path.join(install, "Skins"), report).find(os.path.basename(skin)):
            report(path, f"Skin names {skin!r}, which is not installed")
    if not Folder(os.path.join(install, "Skins"), report).find("default.skn"):
        report(install, "Skins/default.skn is missing")

    resources = {}
    path = os.path.join(install, "Dorvoweb.inf")
    try:
        for number, line in enumerate(open(path, encoding="latin-1").read().split("\n"), 1):
            if not line:
                continue
            name, eq, template = line.partition("=")
            if not eq or not name or not template or len(line) > 255:
                report(f"{path}:{number}", f"{line!r} is not name=template within 255 characters")
            elif "%word%" not in template:
                report(f"{path}:{number}", "the template does not use %word%")
            else:
                resources[name] = template
    except OSError:
        report(path, "missing")
    if not any(name.startswith("*") for name in resources):
        report(path, "has no hidden resource")

    path = os.path.join(install, "DorvoWeb.img")
    try:
        lines = [line for line in open(path, encoding="latin-1").read().split("\n") if line]
        if len(lines) > 30:
            report(path, "more lines than the 30 resource buttons")
        for line in lines:
            icon, _, caption = line.partition("=")
            found = Folder(install, report).find(icon)
            if not found:
                report(path, f"icon {icon} is missing")
            elif open(found, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
                report(path, f"icon {icon} is not a PNG file")
            if caption not in resources:
                report(path, f"{caption!r} is not a resource of Dorvoweb.inf")
    except OSError:
        report(path, "missing")


def read_records(path, report):
    """name -> (source, ARPAbet with stress, eSpeak NG input) the generator recorded."""
    records = {}
    try:
        for name, source, arpabet, spoken in read_table(path, 4):
            records[name] = (source, arpabet, spoken)
    except OSError:
        report(path, "missing: the check needs the staging folder of the demo content")
    return records


def read_words(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return {line.strip().lower() for line in f if line.strip() and not line.startswith("#")}


def check_recording_inputs(stage, records, espeak, report):
    """Each word's recording in the stage was made from the input recorded for it."""
    import make_demo_content as gen
    try:
        with open(os.path.join(stage, gen.STAGE_META, "sounds.json"), encoding="utf-8") as f:
            made = json.load(f)
    except (OSError, ValueError):
        report(stage, "has no readable list of the recordings made")
        return
    version = gen.espeak_version(espeak)
    for name, (_, _, spoken) in sorted(records.items()):
        rel = f"Sounds/Samples/{name}.wav"
        if made.get(rel) != gen.recording_key(version, spoken, gen.WORD_RATE, gen.WORD_AMPLITUDE):
            report("recordings", f"{rel} was not made from {spoken}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--install", required=True)
    parser.add_argument("--tables", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--dictionary", required=True)
    parser.add_argument("--american-words", required=True)
    parser.add_argument("--british-spellings")
    parser.add_argument("--exceptions")
    parser.add_argument("--tip-words-tool")
    parser.add_argument("--espeak", default="espeak-ng")
    args = parser.parse_args()
    sys.path.insert(0, os.path.abspath(args.tables))
    import dictionary_pronunciation as dp
    import make_demo_content as gen

    report = Report()
    install = os.path.abspath(args.install)
    sounds = Sounds(report)
    sounds_dir = Folder(os.path.join(install, "Sounds"), report)
    samples = Folder(os.path.join(install, "Sounds", "Samples"), report)

    exceptions = {}
    if args.exceptions:
        for rel, word, reason in read_table(args.exceptions, 3):
            if not reason.strip():
                report(args.exceptions, f"{word!r} has no reason")
            exceptions[(rel, word)] = reason

    ipa = read_map(os.path.join(install, "IPA.data"), report)
    apa = read_map(os.path.join(install, "APA.data"), report)
    if set(ipa) != set(apa):
        report("APA.data", f"words differ from IPA.data: {sorted(set(ipa) ^ set(apa))[:10]}")
    ipa_symbols = set("ɪɛæɑɔʊʌɐɚɝɜɹɾʔŋθðʃʒɡᵻː")
    for word, text in apa.items():
        if set(text) & ipa_symbols:
            report("APA.data", f"{word}~{text} still holds IPA symbols")

    dictionary = dp.load_dictionary(args.dictionary)
    records = read_records(os.path.join(args.stage, gen.STAGE_META, "pronunciations.tsv"), report)
    british = read_words(args.british_spellings) if args.british_spellings else set()
    reference = pc.Reference(dictionary, records, read_words(args.american_words), british, exceptions)
    exercises = sorted(d for d in os.listdir(install)
                       if os.path.isfile(os.path.join(install, d, "version")))
    if not exercises:
        report(install, "holds no exercise folder")
    for name in exercises:
        check_exercise(install, name, samples, sounds, reference, report)
    for key in reference.stale_exceptions():
        report("exceptions", f"{key[1]!r} in {key[0]} is listed but not in that file")
    check_start_files(install, exercises, report)

    # What is written and what is said is the dictionary's pronunciation.
    inputs = sorted({spoken for source, _, spoken in records.values() if source != "espeak"})
    said = dict(zip(inputs, gen.espeak_read(args.espeak, inputs)))
    pc.check_pronunciations(records, dictionary, ipa, dp.load_phone_table(), dp.load_espeak_phonemes(),
                            said, report)
    check_recording_inputs(os.path.abspath(args.stage), records, args.espeak, report)

    # Fixed sounds of the lesson pages and the legend window.
    fixed = read_table(os.path.join(args.tables, "fixed_sounds.tsv"), 5)
    if len(fixed) != 26 + len(VOWELS) + len(CONSONANTS):
        report("fixed_sounds.tsv", f"{len(fixed)} sounds instead of 71")
    for file, text, _, _, expected in fixed:
        path = sounds_dir.find(file)
        if not path:
            report("Sounds", f"{file} is missing")
            continue
        sounds.check(path, "Sounds")
        said = strip_stress(espeak_ipa(args.espeak, text))
        if said != expected:
            report("fixed_sounds.tsv", f"{file}: eSpeak NG reads {text!r} as /{said}/, not /{expected}/")
    for name in ["Schwa_Sound.wav"] + [f"Alpha_{chr(c)}_Sound.wav" for c in range(65, 91)]:
        path = sounds_dir.find(name)
        if not path:
            report("Sounds", f"{name} is missing")
    if not samples.find("ago.wav"):
        report("Sounds/Samples", "ago.wav is missing")

    if args.tip_words_tool:
        out = subprocess.run([args.tip_words_tool], check=True, stdout=subprocess.PIPE).stdout
        for word in {w.strip() for w in out.decode("utf-8", "replace").splitlines() if w.strip()}:
            path = samples.find(word + ".wav")
            if not path:
                report("lesson tips", f"no recording Sounds/Samples/{word}.wav")
            else:
                sounds.check(path, "lesson tips")
            if word not in ipa and word.lower() not in {k.lower() for k in ipa}:
                report("lesson tips", f"{word!r} has no line in IPA.data")

    pc.print_sample(ipa, apa, dictionary, sys.stdout)
    for problem in report.problems:
        print(problem)
    checked = sum(1 for ok in sounds.seen.values() if ok)
    guessed = sorted(name for name, record in records.items() if record[0] == "espeak")
    print(f"{len(reference.lesson_words)} lesson words checked against the dictionary, "
          f"{len(reference.used_exceptions)} accepted exceptions, "
          f"{len(reference.missing)} lesson words missing from the dictionary")
    print(f"{len(guessed)} of {len(ipa)} transcriptions are eSpeak NG's own (not in the dictionary)"
          + (f": {' '.join(guessed)}" if guessed else ""))
    print(f"{len(report.problems)} problems; {checked} recordings checked, {len(ipa)} transcriptions")
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())
