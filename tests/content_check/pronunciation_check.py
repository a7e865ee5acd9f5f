"""Checks of the demo words against the CMU Pronouncing Dictionary, an independent reference.

- every word of a lesson list is a dictionary word, spelt the American way;
- every word of a vowel or consonant list holds its lesson's sound, every word of a silent-letter
  list leaves the silent letter unsaid, every word of an endings list ends as its list teaches,
  all in the pronunciation the installation uses (accepted exceptions are listed with a reason);
- that pronunciation is one of the dictionary's for the word (only words the dictionary lacks are
  eSpeak NG's own), IPA.data writes exactly its phones, and eSpeak NG, reading the input its
  recording was made from, says exactly those phones.
"""

import random
import re

# Lesson sounds a pronunciation holds: every vowel by its lesson name, with the r-coloured ones
# (ar, er, ir, or, oor) for a vowel before R, and every consonant by its lesson name.
VOWEL_SOUNDS = {
    # phone: (sound, sound before R, sound stressed when it differs)
    "AA": ("short_o", "ar"), "AE": ("short_a", None), "AH": ("schwa", None, "short_u"),
    "AO": ("aw", "or"), "AW": ("ow", None), "AY": ("long_i", None), "EH": ("short_e", "er"),
    "ER": ("schwa_r", None, "ur"), "EY": ("long_a", "er"), "IH": ("short_i", "ir"),
    "IY": ("long_e", "ir"), "OW": ("long_o", "or"), "OY": ("oy", None), "UH": ("short_oo", "oor"),
    "UW": ("long_oo", "oor"),
}
CONSONANT_SOUNDS = {
    "B": "b", "D": "d", "F": "f", "G": "g", "HH": "h", "JH": "j", "K": "k", "L": "l", "M": "m",
    "N": "n", "P": "p", "R": "r", "S": "s", "T": "t", "V": "v", "W": "w", "Y": "y", "Z": "z",
    "CH": "ch", "TH": "th", "DH": "dh", "NG": "ng", "SH": "sh", "ZH": "zh",
}

# Sounds a silent letter would make if it were said, by silent-letter list; the vowel letters
# are checked by syllables instead.
SILENT_SOUNDS = {
    "B": {"B"}, "C": {"K", "S", "CH"}, "D": {"D"}, "G": {"G", "JH"}, "GH": {"G", "F"},
    "H": {"HH"}, "K": {"K"}, "L": {"L"}, "N": {"N"}, "P": {"P"}, "S": {"S", "Z"}, "T": {"T"},
    "U": {"W"}, "W": {"W"},
}
SILENT_VOWEL_LETTERS = {"E", "U", "UE"}
# Spellings that can make each sound; a spelling of two letters counts once.
SPELLERS = {
    "B": {"b", "bb"}, "CH": {"ch", "tch", "c", "t"}, "D": {"d", "dd"}, "F": {"f", "ff", "ph", "gh"},
    "G": {"g", "gg", "gh", "x"}, "HH": {"h", "wh"}, "JH": {"j", "g", "gg", "d", "dg"},
    "K": {"c", "cc", "k", "ck", "ch", "q", "qu", "x"}, "L": {"l", "ll"}, "N": {"n", "nn"},
    "P": {"p", "pp"}, "S": {"s", "ss", "c", "cc", "sc", "x", "z"}, "T": {"t", "tt", "d", "th"},
    "W": {"w", "wh", "u", "qu", "o"}, "Z": {"z", "zz", "s", "ss", "x"},
}
# Vowel letters side by side that are two syllables ("dialogue", "video", "duo").
HIATUS = r"(?=(ia|io|iu|eo|ua|uo))"
DIGRAPHS = ("tch", "ck", "ch", "gh", "ph", "sh", "th", "wh", "qu", "dg", "sc")

ENDINGS = {"T": [("T",)], "D": [("D",)], "ID": [("AH", "D"), ("IH", "D")],
           "En": [("S",), ("Z",)], "S": [("S",)], "Z": [("Z",)]}

SAMPLE_SIZE = 100
SAMPLE_SEED = 2022   # fixed, so every run prints the same sample


def parse_stressed(arpabet):
    """[(phone, stress or None)] of "B ER1 D"."""
    out = []
    for token in arpabet.split():
        match = re.fullmatch(r"([A-Z]+)([012]?)", token)
        out.append((match.group(1), int(match.group(2)) if match.group(2) else None))
    return out


def lesson_sounds(arpabet):
    phones = parse_stressed(arpabet)
    found = set()
    for i, (phone, stress) in enumerate(phones):
        if phone in VOWEL_SOUNDS:
            names = VOWEL_SOUNDS[phone]
            before_r = i + 1 < len(phones) and phones[i + 1][0] == "R"
            closes = before_r and (i + 2 == len(phones) or phones[i + 2][1] is None)
            if before_r and names[1]:
                found.add(names[1])
            if not (closes and names[1]):
                found.add(names[2] if stress and len(names) > 2 else names[0])
            if phone == "UW" and i > 0 and phones[i - 1][0] == "Y" and not closes:
                found.add("long_u")
            if phone == "ER":
                found.add("r")
                if not stress:
                    found.add("schwa")   # ɚ is the schwa coloured by r
        else:
            found.add(CONSONANT_SOUNDS[phone])
    return found


def spelling_units(letters):
    """The word's letters in spelling units: a digraph or a doubled letter is one unit."""
    units, i = [], 0
    while i < len(letters):
        for d in DIGRAPHS:
            if letters.startswith(d, i):
                units.append(d)
                i += len(d)
                break
        else:
            if i + 1 < len(letters) and letters[i + 1] == letters[i]:
                units.append(letters[i:i + 2])
                i += 2
            else:
                units.append(letters[i])
                i += 1
    return units


def silent_problem(member, marked, arpabet):
    """Why the pronunciation sounds the silent letters of marked ("{k}nock"), or None."""
    silent = "".join(re.findall(r"\{@?([a-z]+)\}", marked))
    rest = re.sub(r"\{@?[a-z]+\}", "", marked)
    rest = re.sub(r"[^a-z]", "", rest)
    phones = [p for p, _ in parse_stressed(arpabet)]
    if member in SILENT_VOWEL_LETTERS:
        syllables = sum(s is not None for _, s in parse_stressed(arpabet))
        groups = sum(1 + len(re.findall(HIATUS, g)) for g in re.findall(r"[aeiouy]+", rest))
        if syllables > groups:
            return f"{syllables} syllables, but only {groups} vowel letters besides the silent {silent!r}"
    sounds = SILENT_SOUNDS.get(member, set())
    if sounds:
        said = sum(p in sounds for p in phones)
        spellers = set().union(*(SPELLERS.get(s, set()) for s in sounds))
        others = sum(u in spellers for u in spelling_units(rest))
        if said > others:
            return (f"says {'/'.join(sorted(sounds))} {said} times, but only {others} letters besides "
                    f"the silent {silent!r} spell it")
    return None


def ending_ok(member, arpabet):
    phones = tuple(p for p, _ in parse_stressed(arpabet))
    return any(phones[-len(end):] == end for end in ENDINGS[member])


class Reference:
    """The dictionary, the installation's pronunciations and the spelling word lists."""

    def __init__(self, dictionary, records, american, british, exceptions):
        self.dictionary = dictionary      # word -> [tuple of phones]
        self.records = records            # name -> (source, ARPAbet with stress, eSpeak NG input)
        self.american = american          # set of lower-case words spelt the American way
        self.british = british            # British spellings the American list still holds
        self.exceptions = exceptions      # (index file, word) -> reason
        self.used_exceptions = set()
        self.lesson_words = set()
        self.missing = set()

    def check_word(self, rel, kind, member, name, marked, where, report):
        """Checks one word of a lesson list; returns nothing, reports problems."""
        word = name.split("+", 1)[0]
        self.lesson_words.add(word)
        if word not in self.american or word in self.british:
            report(where, f"{word!r} is not an American spelling")
        record = self.records.get(name)
        if record is None:
            report(where, f"{name!r} has no pronunciation")
            return
        arpabet = record[1]
        problem = None
        if word not in self.dictionary:
            self.missing.add(word)
            problem = f"{word!r} is not in the pronouncing dictionary"
        elif kind in ("vowel", "consonant"):
            if member not in lesson_sounds(arpabet):
                problem = f"/{arpabet}/ of {name!r} lacks the {member} sound"
        elif kind == "silent":
            why = silent_problem(member, marked, arpabet)
            if why:
                problem = f"/{arpabet}/ of {name!r} {why}"
        elif kind == "ending" and not ending_ok(member, arpabet):
            problem = f"/{arpabet}/ of {name!r} does not end as {rel} teaches"
        key = (rel, name)
        if key in self.exceptions:
            self.used_exceptions.add(key)
            if not problem:
                report(where, f"{name!r} is listed as an exception but /{arpabet}/ is right: "
                              "remove the exception")
        elif problem:
            report(where, problem)

    def stale_exceptions(self):
        """Exceptions of the vowel, consonant, silent-letter and endings lists that name no word
        of their file."""
        return sorted(key for key in set(self.exceptions) - self.used_exceptions)

    def check_list_word(self, file, word, report):
        self.lesson_words.add(word)
        if word not in self.dictionary:
            self.missing.add(word)
            report(file, f"{word!r} is not in the pronouncing dictionary")
        if word not in self.american or word in self.british:
            report(file, f"{word!r} is not an American spelling")


# ---------------------------------------------------------------------------------------------
# The pronunciations themselves

R_PAIRS = {("EY", "R"): ("EH", "R"), ("IY", "R"): ("IH", "R"), ("OW", "R"): ("AO", "R"),
           ("UW", "R"): ("UH", "R")}


def normalized(phones):
    """Phones with what a transcription or eSpeak NG writes alike made one: EY R as EH R, an r
    after ER (eSpeak NG links "hurry" as 3: + r) as no second r, n before k or g as ng (eSpeak
    NG's n of "conclusion")."""
    out = list(phones)
    for i in range(len(out) - 1):
        pair = R_PAIRS.get((out[i], out[i + 1]))
        if pair:
            out[i] = pair[0]
        if out[i] == "NG" and out[i + 1] in ("K", "G"):
            out[i] = "N"
    return tuple(p for i, p in enumerate(out) if not (p == "R" and i > 0 and out[i - 1] == "ER"))


def ipa_phones(ipa, table):
    """The phones an IPA.data transcription writes, read with arpabet.tsv (stress marks left
    out), or None when a symbol is not the table's."""
    symbols = {}
    for phones, row in table.items():
        for column in ("ipa", "ipa_unstressed"):
            symbols.setdefault(row[column], phones)
    longest = sorted(symbols, key=len, reverse=True)
    out, i = [], 0
    text = ipa.replace("ˈ", "").replace("ˌ", "")
    while i < len(text):
        for symbol in longest:
            if symbol and text.startswith(symbol, i):
                out.extend(symbols[symbol])
                i += len(symbol)
                break
        else:
            return None
    return tuple(out)


def check_pronunciations(records, dictionary, ipa, table, reverse, espeak_said, report):
    """Every transcription is its word's dictionary pronunciation, written and spoken as such.
    espeak_said maps each recording input to eSpeak NG's phoneme line for it."""
    from dictionary_pronunciation import espeak_as_arpabet, espeak_tokens, PronunciationError
    for name, text in sorted(ipa.items()):
        record = records.get(name)
        if record is None:
            report("IPA.data", f"{name!r} has no recorded pronunciation")
            continue
        source, arpabet, spoken = record
        phones = tuple(p for p, _ in parse_stressed(arpabet))
        word = name.split("+", 1)[0].lower()
        if source == "espeak":
            if word in dictionary:
                report("pronunciations", f"{name!r} is in the dictionary but was read by eSpeak NG")
        elif phones not in dictionary.get(word, []):
            report("pronunciations", f"/{arpabet}/ of {name!r} is not a dictionary pronunciation of {word!r}")
        written = ipa_phones(text, table)
        if written is None or normalized(written) != normalized(phones):
            report("IPA.data", f"{name}~{text} does not write /{arpabet}/")
        vowels = sum(s is not None for _, s in parse_stressed(arpabet))
        primary = text.count("ˈ")
        if (vowels > 1 and primary != 1) or (vowels <= 1 and (primary or "ˌ" in text)):
            report("IPA.data", f"{name}~{text}: {vowels} syllables but {primary} primary stress marks")
        if source != "espeak":
            try:
                said, _ = espeak_as_arpabet(espeak_tokens(espeak_said.get(spoken, "")), reverse)
            except PronunciationError as error:
                report("recordings", f"{name}: {error}")
                continue
            if normalized(said) != normalized(phones):
                report("recordings", f"{name}.wav: eSpeak NG says {spoken} as /{' '.join(said)}/, "
                                     f"not the dictionary's /{' '.join(phones)}/")


def print_sample(ipa, apa, dictionary, out):
    """A fixed random sample of transcriptions beside the dictionary's entries for the word."""
    names = sorted(ipa)
    chosen = random.Random(SAMPLE_SEED).sample(names, min(SAMPLE_SIZE, len(names)))
    print(f"Sample of {len(chosen)} transcriptions (seed {SAMPLE_SEED}): word, IPA, APA, dictionary",
          file=out)
    for name in sorted(chosen):
        entries = dictionary.get(name.split("+", 1)[0].lower())
        shown = " | ".join(" ".join(e) for e in entries) if entries else "(not in the dictionary)"
        print(f"  {name:<16} /{ipa[name]}/  {apa.get(name, '?')}  [{shown}]", file=out)
