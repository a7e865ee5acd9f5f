"""American pronunciations of the demo words from the CMU Pronouncing Dictionary.

The dictionary (Debian's pocketsphinx-en-us, cmudict-en-us.dict) gives each word's phones in
ARPAbet, General American, but without stress. Each vowel takes the stress that eSpeak NG gives
the matching vowel when it reads the word (its phoneme output, `espeak-ng -x`), which also decides
between ʌ and ə for AH and between ɝ and ɚ for ER. The syllables are split by the maximal-onset
rule, so a stress mark stands before its whole syllable (əˈbaʊt, ˈfoʊtəˌɡræf). arpabet.tsv then
writes the phones as IPA, as APA and as eSpeak NG phoneme input; espeak_phonemes.tsv reads
eSpeak NG's own phonemes back as ARPAbet.

Standard library only.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

VOWELS = frozenset("AA AE AH AO AW AY EH ER EY IH IY OW OY UH UW".split())
CONSONANTS = frozenset("B CH D DH F G HH JH K L M N NG P R S SH T TH V W Y Z ZH".split())

# Consonant groups that can begin an English syllable; a syllable takes the longest of them from
# the consonants before its vowel (maximal onset), the rest close the syllable before.
LEGAL_ONSETS = frozenset(
    [(c,) for c in CONSONANTS - {"NG"}]
    + [tuple(o.split()) for o in (
        "P R", "P L", "P Y", "B R", "B L", "B Y", "T R", "T W", "D R", "D W", "K R", "K L", "K W",
        "K Y", "G R", "G L", "G W", "F R", "F L", "F Y", "V Y", "M Y", "HH Y", "TH R", "TH W",
        "SH R", "S P", "S T", "S K", "S M", "S N", "S L", "S W", "S F", "S P R", "S P L", "S P Y",
        "S T R", "S K R", "S K W", "S K L", "S K Y")])

PRIMARY, SECONDARY, UNSTRESSED = 1, 2, 0
STRESS_MARK = {PRIMARY: "ˈ", SECONDARY: "ˌ"}
ESPEAK_STRESS = {PRIMARY: "'", SECONDARY: ","}
# eSpeak NG vowels that are reduced even when it marks them stressed ("the" reads D'@2).
ESPEAK_REDUCED = frozenset("@ @2 @5 a# @L @- n- m- l- 3 I# I2".split())
COLUMNS = ("ipa", "ipa_unstressed", "apa", "apa_unstressed", "espeak", "espeak_unstressed")


class PronunciationError(Exception):
    pass


def _rows(path, columns):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != columns:
                raise PronunciationError(f"{path}:{number}: expected {columns} tab-separated columns")
            rows.append(cells)
    return rows


def load_dictionary(path):
    """word -> list of pronunciations (tuples of ARPAbet phones), in the dictionary's order."""
    entries = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2:
                continue
            word = re.sub(r"\(\d+\)$", "", fields[0])
            entries.setdefault(word, []).append(tuple(fields[1:]))
    return entries


def load_phone_table(path=os.path.join(HERE, "arpabet.tsv")):
    """tuple of phones -> {column: text}."""
    table = {}
    for cells in _rows(path, 1 + len(COLUMNS)):
        key = tuple(cells[0].split())
        if not key or any(p not in VOWELS | CONSONANTS for p in key):
            raise PronunciationError(f"{path}: {cells[0]!r} is not a row of ARPAbet phones")
        table[key] = dict(zip(COLUMNS, cells[1:]))
    missing = (VOWELS | CONSONANTS) - {k[0] for k in table if len(k) == 1}
    if missing:
        raise PronunciationError(f"{path}: no row for {' '.join(sorted(missing))}")
    return table


def load_espeak_phonemes(path=os.path.join(HERE, "espeak_phonemes.tsv")):
    """eSpeak NG phoneme mnemonic -> tuple of ARPAbet phones."""
    return {cells[0]: tuple(cells[1].split()) for cells in _rows(path, 2)}


def parse_arpabet(text):
    """Phones and, when every vowel carries a stress digit (R EH1 D), the stresses of the vowels."""
    phones, stresses = [], []
    for token in text.split():
        match = re.fullmatch(r"([A-Z]+)([012]?)", token)
        if not match or match.group(1) not in VOWELS | CONSONANTS:
            raise PronunciationError(f"{token!r} in {text!r} is not an ARPAbet phone")
        phone, digit = match.groups()
        if digit and phone not in VOWELS:
            raise PronunciationError(f"{token!r} in {text!r}: only vowels carry stress")
        phones.append(phone)
        if phone in VOWELS and digit:
            stresses.append({"1": PRIMARY, "2": SECONDARY, "0": UNSTRESSED}[digit])
    vowels = sum(p in VOWELS for p in phones)
    if stresses and len(stresses) != vowels:
        raise PronunciationError(f"{text!r}: give a stress digit to every vowel or to none")
    return tuple(phones), (stresses or None)


# ---------------------------------------------------------------------------------------------
# eSpeak NG's reading of a word

def espeak_tokens(line):
    """(phoneme, stress) of each phoneme of one `espeak-ng -x --sep=_` line."""
    tokens = []
    for raw in re.split(r"[_\s]+", line.strip()):
        stress = UNSTRESSED
        while raw[:1] in ("'", ","):
            stress = PRIMARY if raw[0] == "'" else SECONDARY
            raw = raw[1:]
        if raw:
            tokens.append((raw, stress))
    return tokens


def espeak_as_arpabet(tokens, reverse):
    """The ARPAbet phones eSpeak NG's phonemes stand for, with (stress, reduced) for each vowel.
    Raises PronunciationError for a phoneme the reverse table does not know."""
    phones, vowels = [], []
    for phoneme, stress in tokens:
        if phoneme not in reverse:
            raise PronunciationError(f"eSpeak NG phoneme {phoneme!r} is not in espeak_phonemes.tsv")
        first = True
        for phone in reverse[phoneme]:
            phones.append(phone)
            if phone in VOWELS:
                vowels.append((phone, stress if first else UNSTRESSED, phoneme in ESPEAK_REDUCED))
                first = False
    return tuple(phones), vowels


def _align(ours, theirs):
    """Pairs (i, j) matching our vowels to eSpeak NG's, in order: one to one when the counts
    agree, else the alignment with the fewest unmatched or unlike vowels."""
    if len(ours) == len(theirs):
        return list(zip(range(len(ours)), range(len(theirs))))
    n, m = len(ours), len(theirs)
    cost = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n + 1):
        for j in range(m + 1):
            if i == 0 or j == 0:
                cost[i][j] = i + j
            else:
                like = 0 if ours[i - 1] == theirs[j - 1][0] else 1
                cost[i][j] = min(cost[i - 1][j - 1] + like, cost[i - 1][j] + 1, cost[i][j - 1] + 1)
    # Walking back from the end, an unmatched vowel is taken from the end of the word before an
    # unlike pair is matched, so a lone stressed vowel of eSpeak NG's lands on an early vowel
    # ("buoy" read as one vowel stresses the first of B UW IY).
    pairs, i, j = [], n, m
    while i > 0 and j > 0:
        like = 0 if ours[i - 1] == theirs[j - 1][0] else 1
        if like == 0 and cost[i][j] == cost[i - 1][j - 1]:
            pairs.append((i - 1, j - 1))
            i, j = i - 1, j - 1
        elif cost[i][j] == cost[i - 1][j] + 1:
            i -= 1
        elif cost[i][j] == cost[i][j - 1] + 1:
            j -= 1
        else:
            pairs.append((i - 1, j - 1))
            i, j = i - 1, j - 1
    return pairs[::-1]


def _normalize(stresses):
    """Exactly one primary stress: later primaries become secondary; without one, the first
    secondary (or else the first vowel) becomes primary."""
    out, seen = [], False
    for s in stresses:
        if s == PRIMARY:
            out.append(SECONDARY if seen else PRIMARY)
            seen = True
        else:
            out.append(s)
    if out and not seen:
        out[out.index(SECONDARY) if SECONDARY in out else 0] = PRIMARY
    return out


class Pronunciation:
    """A word's phones with the stress of each vowel, written as IPA, APA or eSpeak NG input."""

    def __init__(self, phones, stresses, reduced=None):
        self.phones = tuple(phones)
        vowels = sum(p in VOWELS for p in self.phones)
        if not self.phones or any(p not in VOWELS | CONSONANTS for p in self.phones):
            raise PronunciationError(f"{' '.join(self.phones)!r} is not a pronunciation")
        if len(stresses) != vowels:
            raise PronunciationError(f"{len(stresses)} stresses for {vowels} vowels")
        self.stresses = list(stresses)
        # A vowel eSpeak NG says reduced stays ə or ɚ even when stressed (only "the", "a" ...).
        self.reduced = list(reduced) if reduced else [False] * vowels

    @classmethod
    def from_espeak(cls, phones, espeak_line, reverse):
        """The dictionary's phones with the stress eSpeak NG gives its reading of the word."""
        ours = [p for p in phones if p in VOWELS]
        _, theirs = espeak_as_arpabet(espeak_tokens(espeak_line), reverse)
        stresses, reduced = [UNSTRESSED] * len(ours), [False] * len(ours)
        for i, j in _align(ours, theirs):
            stresses[i], reduced[i] = theirs[j][1], theirs[j][2]
        return cls(phones, _normalize(stresses), reduced)

    def arpabet(self):
        """The phones with stress digits, as the full CMU dictionary writes them (B ER1 D)."""
        out, v = [], 0
        for p in self.phones:
            if p in VOWELS:
                out.append(p + str(self.stresses[v]))
                v += 1
            else:
                out.append(p)
        return " ".join(out)

    def _units(self, table):
        """(phones, stress or None) of each written unit: a vowel with the R that closes its
        syllable when the table has a row for the pair, else single phones."""
        units, i, v = [], 0, 0
        phones = self.phones
        while i < len(phones):
            p = phones[i]
            if p in VOWELS:
                stress = UNSTRESSED if self.reduced[v] else self.stresses[v]
                v += 1
                closes = i + 1 < len(phones) and phones[i + 1] == "R" and (
                    i + 2 == len(phones) or phones[i + 2] not in VOWELS)
                if closes and (p, "R") in table:
                    units.append(((p, "R"), stress))
                    i += 2
                    continue
                units.append(((p,), stress))
            else:
                units.append(((p,), None))
            i += 1
        return units

    def _syllable_starts(self, units):
        """Unit index where each syllable begins, by the maximal-onset rule."""
        nuclei = [k for k, (_, stress) in enumerate(units) if stress is not None]
        starts = []
        for n, k in enumerate(nuclei):
            if n == 0:
                starts.append(0)
                continue
            previous = nuclei[n - 1]
            cluster = [units[c][0][0] for c in range(previous + 1, k)]
            begin = k
            for size in range(len(cluster), 0, -1):
                if tuple(cluster[-size:]) in LEGAL_ONSETS:
                    begin = k - size
                    break
            starts.append(begin)
        return starts

    def _write(self, table, column, marks):
        units = self._units(table)
        marked = {}
        if len(self.stresses) > 1:   # one syllable needs no stress mark
            marked = dict(zip(self._syllable_starts(units), self.stresses))
        out = []
        for k, (phones, stress) in enumerate(units):
            if k in marked:
                out.append(marks.get(marked[k], ""))
            row = table[phones]
            out.append(row[column + "_unstressed"] if stress == UNSTRESSED else row[column])
        return "".join(out)

    def ipa(self, table):
        return self._write(table, "ipa", STRESS_MARK)

    def apa(self, table):
        return self._write(table, "apa", STRESS_MARK)

    def espeak_input(self, table):
        """eSpeak NG phoneme input: every phoneme apart ("|" keeps t|S from reading as tS), the
        stress mark right before the stressed vowel, as eSpeak NG writes it."""
        parts, v = [], 0
        for phones, stress in self._units(table):
            row = table[phones]
            if stress is None:
                parts.append(row["espeak"])
                continue
            mark = ESPEAK_STRESS.get(self.stresses[v], "")
            v += 1
            parts.append(mark + (row["espeak_unstressed"] if stress == UNSTRESSED else row["espeak"]))
        return "[[" + "|".join(parts) + "]]"
