"""Rules of the demo-content generator and of the content check, on small fixtures.

Run with: python3 -m unittest discover -s tests/content_check -p "*_test.py"
"""

import array
import io
import os
import stat
import sys
import tempfile
import unittest
import wave
from contextlib import redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("SONORITH_SOURCE_DIR", os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(SOURCE, "scripts", "demo"))
sys.path.insert(0, HERE)

import check_demo_content as check  # noqa: E402
import dictionary_pronunciation as dp  # noqa: E402
import make_demo_content as gen  # noqa: E402
import pronunciation_check as pc  # noqa: E402


def write_wav(path, samples, rate=22050):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(array.array("h", samples).tobytes())


def tone(seconds=0.2, peak=8000):
    n = int(22050 * seconds)
    return [peak if (i // 20) % 2 else -peak for i in range(n)]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


class MarksTest(unittest.TestCase):
    def test_word_marks(self):
        cases = [
            ("c[a]k{e}", True), ("{@k}n[ow]", True), ("p[a]p#e%r", True), ("r$e%[c]", True),
            ("(ei){gh}t", True), ("cake", True),
            ("c[a]ke]", False),    # closes nothing
            ("c[a)ke", False),     # closed by the wrong mark
            ("c[ake", False),      # never closed
            ("[a(b)]", False),     # nested
            ("c[]ke", False),      # empty group
            ("p#e]r", False),      # schwa letters close with %
            ("n@ow", False),       # @ only after {
            ("c[A]ke", False),     # capitals would name another sound file
            ("ca ke", False),
        ]
        for word, good in cases:
            with self.subTest(word=word):
                self.assertEqual(check.check_marks(word) == [], good, check.check_marks(word))

    def test_word_lines(self):
        self.assertEqual(check.parse_line("|b[a]t.wav=bet,bit"), (True, "b[a]t", "", ["bet", "bit"]))
        self.assertEqual(check.parse_line("r(ea)d+past.wav=read,*"), (False, "r(ea)d", "past", ["read", "*"]))
        for bad in ["cake", "c.a.wav", "cake.wav=Bet", "cake.wav=be t", "read+Past.wav", "cake.wave"]:
            with self.subTest(line=bad):
                self.assertIsInstance(check.parse_line(bad), str)

    def test_words_an_index_line_needs(self):
        self.assertEqual(gen.words_of_index_line("|c[a]k{e}.wav=cat,*"), ["cake", "cat"])
        self.assertEqual(gen.words_of_index_line("r(ea)d+past.wav=r[e]d"), ["read+past", "red"])
        self.assertEqual(gen.words_of_index_line("{@k}n[ow].wav"), ["know"])

    def test_index_lines_are_read_as_the_program_reads_them(self):
        data = b"c [a] ke.wav\r\n\x01m[ai]l.wav\n\nlast.wav"
        self.assertEqual(gen.index_lines(data), ["c[a]ke.wav", "m[ai]l.wav"])

    def test_list_file_words(self):
        self.assertEqual(gen.list_file_words(b"Cake+1\n pie\tTea"), ["cake", "pie", "tea"])
        self.assertEqual(gen.list_file_words(b"\n\n+x\n"), [])

    def test_sound_names_stay_inside_the_samples_folder(self):
        for bad in ["", ".", "..", "../x", "a/b", "a\\b", "x~y", ".hidden", "a\nb"]:
            with self.subTest(name=bad):
                with self.assertRaises(gen.ContentError):
                    gen.check_sound_name(bad, "test")
        gen.check_sound_name("read+past", "test")
        gen.check_sound_name("don't", "test")


class PronunciationTest(unittest.TestCase):
    """Dictionary phones with eSpeak NG's stress, written as IPA, APA and eSpeak NG input."""

    table = dp.load_phone_table()
    reverse = dp.load_espeak_phonemes()

    def test_written_forms(self):
        cases = [
            # phones, eSpeak NG's reading, IPA, APA, eSpeak NG input
            ("B ER D", "b_'3:_d", "bɝd", "bûrd", "[[b|'3:|d]]"),
            ("HH ER", "h_'3:", "hɝ", "hûr", "[[h|'3:]]"),
            ("DH AH", "D_'@2", "ðə", "dhə", "[[D|'@]]"),            # reduced although stressed
            ("AH B AW T", "a#_b_'aU_t", "əˈbaʊt", "əˈbowt", "[[@|b|'aU|t]]"),
            ("AH N D ER S T AE N D", ",V_n_d_3_s_t_'a_n_d", "ˌʌndɚˈstænd", "ˌŭndərˈstănd",
             "[[,V|n|d|3|s|t|'a|n|d]]"),
            ("F OW T AH G R AE F", "f_'oU_t#_@_g_r_,aa_f", "ˈfoʊtəˌɡræf", "ˈfōtəˌgrăf",
             "[[f|'oU|t|@|g|r|,a|f]]"),
            ("K AH M P Y UW T ER", "k_@_m_p_j_'u:_t#_3", "kəmˈpjutɚ", "kəmˈpyo͞otər",
             "[[k|@|m|p|j|'u:|t|3]]"),
            ("EH K S T R AH", "'E_k_s_t_r_@", "ˈɛkstrə", "ˈĕkstrə", "[['E|k|s|t|r|@]]"),
            ("K AA R", "k_'A@", "kɑr", "kär", "[[k|'A@]]"),           # r closing its syllable
            ("V EH R IY", "v_'E_r_i", "ˈvɛri", "ˈvĕrē", "[[v|'E|r|i]]"),  # r opening the next
            ("K AO R T SH IH P", "k_'O@_t_S_I_p", "ˈkɔrtʃɪp", "ˈkôrtshĭp", "[[k|'O@|t|S|I|p]]"),
            ("AY L", "'aI@_l", "aɪl", "īl", "[['aI|l]]"),              # eSpeak NG hears two vowels
            ("B UW IY", "b_'OI", "ˈbui", "ˈbo͞oē", "[[b|'u:|i]]"),      # and one
        ]
        for phones, reading, ipa, apa, spoken in cases:
            with self.subTest(phones=phones):
                said = dp.Pronunciation.from_espeak(phones.split(), reading, self.reverse)
                self.assertEqual(said.ipa(self.table), ipa)
                self.assertEqual(said.apa(self.table), apa)
                self.assertEqual(said.espeak_input(self.table), spoken)

    def test_one_primary_stress(self):
        cases = [("'a_t_'a_k", [1, 2]), (",a_t_,a_k", [1, 2]), ("a_t_a_k", [1, 0])]
        for reading, stresses in cases:
            with self.subTest(reading=reading):
                said = dp.Pronunciation.from_espeak(["AE", "T", "AE", "K"], reading, self.reverse)
                self.assertEqual(said.stresses, stresses)

    def test_chosen_pronunciations(self):
        self.assertEqual(dp.parse_arpabet("R EH1 D"), (("R", "EH", "D"), [1]))
        self.assertEqual(dp.parse_arpabet("R EH D"), (("R", "EH", "D"), None))
        for bad in ["R EH9 D", "R1 EH D", "AA1 B AA", "QQ", "r eh d"]:
            with self.subTest(text=bad):
                with self.assertRaises(dp.PronunciationError):
                    dp.parse_arpabet(bad)
        said = dp.Pronunciation(*dp.parse_arpabet("T IH1 R"))
        self.assertEqual((said.ipa(self.table), said.espeak_input(self.table)), ("tɪr", "[[t|'i@3]]"))

    def test_dictionary_entries(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "dict")
            write(path, "read R EH D\nread(2) R IY D\n'bout B AW T\n\n")
            self.assertEqual(dp.load_dictionary(path),
                             {"read": [("R", "EH", "D"), ("R", "IY", "D")], "'bout": [("B", "AW", "T")]})

    def test_unknown_espeak_phoneme(self):
        with self.assertRaises(dp.PronunciationError):
            dp.Pronunciation.from_espeak(["K", "AE", "T"], "k_'Q_t", self.reverse)


class LessonCheckTest(unittest.TestCase):
    """The content check's reading of dictionary pronunciations."""

    def test_lesson_sounds(self):
        cases = [
            ("B ER1 D", {"ur", "r"}, {"schwa"}), ("P EY1 P ER0", {"long_a", "schwa", "r"}, {"ur"}),
            ("K AA1 R", {"ar", "r"}, {"short_o"}), ("S AA1 R IY0", {"ar", "short_o"}, set()),
            ("K Y UW1 T", {"long_u", "y"}, set()), ("M UW1 N", {"long_oo"}, {"long_u"}),
            ("K AH1 T", {"short_u"}, {"schwa"}), ("AH0 B AW1 T", {"schwa", "ow"}, {"short_u"}),
            ("HH IY1 R", {"ir", "h"}, {"long_e"}), ("K EH1 R IH0 NG", {"er", "short_e", "ng"}, set()),
            ("D AO1 G", {"g"}, {"short_o"}), ("T UH1 R", {"oor"}, {"short_oo"}),
        ]
        for arpabet, present, absent in cases:
            with self.subTest(arpabet=arpabet):
                found = pc.lesson_sounds(arpabet)
                self.assertTrue(present <= found, found)
                self.assertFalse(absent & found, found)

    def test_silent_letters(self):
        cases = [
            ("K", "{k}nock", "N AA1 K", True), ("K", "{k}nock", "K N AA1 K", False),
            ("P", "cou{p}", "K UW1", True), ("P", "cou{p}", "K UW1 P", False),
            ("D", "han{d}some", "HH AE1 N S AH0 M", True), ("D", "han{d}some", "HH AE1 N D S AH0 M", False),
            ("L", "a{l}mond", "AA1 M AH0 N D", True), ("L", "a{l}mond", "AA1 L M AH0 N D", False),
            ("C", "s{c}ience", "S AY1 AH0 N S", True), ("C", "s{c}ience", "S K AY1 AH0 N S", False),
            ("GH", "li{gh}t", "L AY1 T", True), ("GH", "li{gh}t", "L AY1 F T", False),
            ("E", "mak{e}", "M EY1 K", True), ("E", "mak{e}", "M EY1 K IY0", False),
            ("U", "g{u}ess", "G EH1 S", True), ("U", "g{u}ess", "G W EH1 S", False),
            ("U", "b{u}oy", "B UW1 IY0", False), ("UE", "tong{ue}", "T AH1 NG", True),
            ("UE", "dialog{ue}", "D AY1 AH0 L AO0 G", True), ("UE", "dialog{ue}", "D AY1 AH0 L AO0 G Y UW0", False),
            ("H", "{h}our", "AW1 ER0", True), ("H", "{h}our", "HH AW1 ER0", False),
        ]
        for member, marked, arpabet, silent in cases:
            with self.subTest(marked=marked, arpabet=arpabet):
                self.assertEqual(pc.silent_problem(member, marked, arpabet) is None, silent)

    def test_endings(self):
        cases = [("T", "W AO1 K T", True), ("D", "P L EY1 D", True), ("ID", "W AO1 N T IH0 D", True),
                 ("ID", "W AO1 K T", False), ("Z", "D AO1 G Z", True), ("S", "D AO1 G Z", False),
                 ("En", "K AE1 T S", True)]
        for member, arpabet, ok in cases:
            with self.subTest(member=member, arpabet=arpabet):
                self.assertEqual(pc.ending_ok(member, arpabet), ok)

    def test_pronunciations_are_the_dictionary_s_written_and_said(self):
        table, reverse = dp.load_phone_table(), dp.load_espeak_phonemes()
        dictionary = {"bird": [("B", "ER", "D")], "read": [("R", "EH", "D"), ("R", "IY", "D")],
                      "hurry": [("HH", "ER", "IY")], "think": [("TH", "IH", "NG", "K")]}
        good = {"bird": ("dictionary", "B ER1 D", "[[b|'3:|d]]"),
                "hurry": ("dictionary", "HH ER1 IY0", "[[h|'3:|i]]"),            # linking r
                "think": ("dictionary", "TH IH1 NG K", "[[T|'I|N|k]]"),
                "read+past": ("chosen", "R EH1 D", "[[r|'E|d]]"),
                "oerst": ("espeak", "OW1 ER0 S T", "oerst")}
        ipa = {"bird": "bɝd", "read+past": "rɛd", "oerst": "ˈoʊɚst", "hurry": "ˈhɝi", "think": "θɪŋk"}
        said = {"[[b|'3:|d]]": "b_'3:_d", "[[r|'E|d]]": "r_'E_d", "[[h|'3:|i]]": "h_'3:_r-_i",
                "[[T|'I|N|k]]": "T_'I_n_k"}

        def problems(records, ipa, said):
            report = check.Report()
            pc.check_pronunciations(records, dictionary, ipa, table, reverse, said, report)
            return report.problems

        self.assertEqual(problems(good, ipa, said), [])
        cases = [
            (dict(good, bird=("dictionary", "B ER1 D Z", "[[b|'3:|d]]")), ipa, said,
             "not a dictionary pronunciation"),
            (good, dict(ipa, bird="bˈɜːd"), said, "does not write"),
            (good, dict(ipa, bird="ˈbɝd"), said, "primary stress marks"),
            (good, ipa, dict(said, **{"[[b|'3:|d]]": "b_'3:_d_z"}), "eSpeak NG says"),
            (dict(good, bird=("espeak", "B ER1 D", "bird")), ipa, said, "read by eSpeak NG"),
        ]
        for records, transcriptions, spoken, expected in cases:
            with self.subTest(expected=expected):
                found = problems(records, transcriptions, spoken)
                self.assertTrue(any(expected in p for p in found), found)

    def test_the_sample_is_the_same_every_run(self):
        ipa = {f"w{i:04d}": "x" for i in range(500)}
        outs = []
        for _ in range(2):
            out = io.StringIO()
            pc.print_sample(ipa, ipa, {}, out)
            outs.append(out.getvalue())
        self.assertEqual(outs[0], outs[1])
        self.assertEqual(len(outs[0].splitlines()), 1 + pc.SAMPLE_SIZE)


class TrimTest(unittest.TestCase):
    def test_silence_is_cut_with_small_margins(self):
        rate = 22050
        sound = [0] * 2000 + tone(0.1) + [0] * 9000
        out = gen.trim_silence(array.array("h", sound).tobytes(), rate, 2)
        kept = len(out) // 2
        expected = len(tone(0.1)) + int(gen.TRIM_KEEP_BEFORE * rate) + int(gen.TRIM_KEEP_AFTER * rate)
        self.assertEqual(kept, expected)

    def test_sound_at_the_very_edges_is_kept_whole(self):
        sound = tone(0.05)
        out = gen.trim_silence(array.array("h", sound).tobytes(), 22050, 2)
        self.assertEqual(len(out) // 2, len(sound))

    def test_all_silence_gives_nothing(self):
        self.assertIsNone(gen.trim_silence(array.array("h", [0, 5, -3] * 1000).tobytes(), 22050, 2))


FAKE_ESPEAK = """#!{python}
import array, sys, wave
args = sys.argv[1:]
if "--version" in args:
    print("fake espeak 1.0")
    sys.exit(0)
text = sys.stdin.read()
with open({log!r}, "a") as log:
    log.write(text + "\\n")
if "--ipa" in args or "-x" in args:
    for line in text.splitlines():
        for clause in line.split(". "):
            print(clause.rstrip("."))
    sys.exit(0)
out = args[args.index("-w") + 1]
silent = "silence" in text
samples = [0] * 500 + [0 if silent else (4000 if i % 40 < 20 else -4000) for i in range(3000)] + [0] * 500
with wave.open(out, "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(array.array("h", samples).tobytes())
"""


class GeneratorCacheTest(unittest.TestCase):
    """Recordings are made again only when their input changes; stale ones go away."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.stage = os.path.join(self.tmp.name, "stage")
        self.log = os.path.join(self.tmp.name, "spoken.log")
        self.espeak = os.path.join(self.tmp.name, "espeak")
        write(self.espeak, FAKE_ESPEAK.format(python=sys.executable, log=self.log))
        os.chmod(self.espeak, os.stat(self.espeak).st_mode | stat.S_IXUSR)

    def tearDown(self):
        self.tmp.cleanup()

    def spoken(self):
        """What the fake eSpeak NG was asked to say since the last call."""
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            texts = [line for line in f.read().split("\n") if line]
        os.remove(self.log)
        return sorted(texts)

    def make(self, jobs):
        return gen.make_sounds(self.espeak, self.stage, jobs, 2)

    def test_only_changed_inputs_are_spoken_again(self):
        jobs = [("Sounds/Samples/cake.wav", "cake", 175, 100),
                ("Sounds/Samples/read+past.wav", "[[r'Ed]]", 175, 100)]
        self.assertEqual(self.make(jobs), 2)
        self.assertEqual(self.spoken(), ["[[r'Ed]]", "cake"])
        self.assertEqual(self.make(jobs), 0)
        self.assertEqual(self.spoken(), [])
        jobs[1] = ("Sounds/Samples/read+past.wav", "[[r'Ed]]", 150, 100)   # another rate
        self.assertEqual(self.make(jobs), 1)
        self.assertEqual(self.spoken(), ["[[r'Ed]]"])
        os.remove(os.path.join(self.stage, "Sounds/Samples/cake.wav"))     # lost from the cache
        self.assertEqual(self.make(jobs), 1)
        self.assertEqual(self.spoken(), ["cake"])

    def test_recordings_no_longer_wanted_are_removed(self):
        self.make([("Sounds/Samples/cake.wav", "cake", 175, 100),
                   ("Sounds/Samples/bake.wav", "bake", 175, 100)])
        self.make([("Sounds/Samples/cake.wav", "cake", 175, 100)])
        self.assertFalse(os.path.exists(os.path.join(self.stage, "Sounds/Samples/bake.wav")))
        self.assertTrue(os.path.exists(os.path.join(self.stage, "Sounds/Samples/cake.wav")))

    def test_a_silent_recording_fails_and_is_made_again_next_time(self):
        jobs = [("Sounds/Samples/silence.wav", "silence", 175, 100)]
        with self.assertRaises(gen.ContentError):
            self.make(jobs)
        self.spoken()
        with self.assertRaises(gen.ContentError):
            self.make(jobs)
        self.assertEqual(self.spoken(), ["silence"])

    def test_recordings_are_trimmed(self):
        self.make([("Sounds/Samples/cake.wav", "cake", 175, 100)])
        with wave.open(os.path.join(self.stage, "Sounds/Samples/cake.wav")) as w:
            frames = w.getnframes()
        self.assertLess(frames, 3000 + 500 + 500)
        self.assertGreaterEqual(frames, 3000)

    def test_readings_stay_aligned_with_their_words(self):
        texts = [f"word{i}" for i in range(gen.ESPEAK_CHUNK + 7)]
        self.assertEqual(gen.espeak_read(self.espeak, texts), texts)
        # A text the fake speaks as two clauses shifts the lines of its batch: the batch is redone
        # one text at a time and every text keeps its own transcription.
        texts = ["cake", "two. clauses", "mail"]
        self.assertEqual(gen.espeak_read(self.espeak, texts), ["cake", "two clauses", "mail"])


class LayoutTest(unittest.TestCase):
    """The installation gets the new content without losing what the learner changed."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.stage = os.path.join(self.tmp.name, "stage")
        self.dest = os.path.join(self.tmp.name, "Sonorith")

    def tearDown(self):
        self.tmp.cleanup()

    def layout(self):
        class Args:
            stage, dest = self.stage, self.dest
        with redirect_stdout(io.StringIO()) as out:
            gen.layout(Args)
        return out.getvalue()

    def read(self, rel):
        with open(os.path.join(self.dest, rel), encoding="utf-8", newline="") as f:
            return f.read()

    def test_layout(self):
        write(os.path.join(self.stage, "dorvo.data"), "[UserInfo]\r\nType = A,\r\n")
        write(os.path.join(self.stage, "IPA.data"), "cake~keɪk\n")
        write(os.path.join(self.stage, "A/Vowels/x.idx"), "c[a]ke.wav\n")
        write(os.path.join(self.stage, "Sounds/Samples/cake.wav"), "v1")
        write(os.path.join(self.stage, "Sounds/Samples/old.wav"), "old")
        write(os.path.join(self.stage, ".demo_content/sounds.json"), "{}")
        self.layout()
        self.assertEqual(self.read("A/Vowels/x.idx"), "c[a]ke.wav\n")
        self.assertFalse(os.path.exists(os.path.join(self.dest, ".demo_content")))

        # The learner's program rewrites dorvo.data; a download lands among the samples.
        write(os.path.join(self.dest, "dorvo.data"), "[UserInfo]\r\nLogin = ann\r\n")
        write(os.path.join(self.dest, "Sounds/Samples/downloaded.wav"), "mine")
        # New content: every file changes, one recording is gone.
        write(os.path.join(self.stage, "dorvo.data"), "[UserInfo]\r\nType = A,B,\r\n")
        write(os.path.join(self.stage, "IPA.data"), "cake~kˈeɪk\n")
        write(os.path.join(self.stage, "Sounds/Samples/cake.wav"), "v2")
        os.remove(os.path.join(self.stage, "Sounds/Samples/old.wav"))
        report = self.layout()

        self.assertEqual(self.read("dorvo.data"), "[UserInfo]\r\nLogin = ann\r\n")   # kept
        self.assertIn("kept dorvo.data", report)
        self.assertEqual(self.read("IPA.data"), "cake~kˈeɪk\n")   # unchanged by the learner: updated
        self.assertEqual(self.read("Sounds/Samples/cake.wav"), "v2")
        self.assertFalse(os.path.exists(os.path.join(self.dest, "Sounds/Samples/old.wav")))
        self.assertEqual(self.read("Sounds/Samples/downloaded.wav"), "mine")

        # The learner's file stays theirs on later layouts too.
        write(os.path.join(self.stage, "dorvo.data"), "[UserInfo]\r\nType = C,\r\n")
        self.layout()
        self.assertEqual(self.read("dorvo.data"), "[UserInfo]\r\nLogin = ann\r\n")

    def test_a_word_list_the_learner_saved_over_is_kept(self):
        write(os.path.join(self.stage, "A/Beginner.lst"), "cat\n")
        self.layout()
        write(os.path.join(self.dest, "A/Beginner.lst"), "cat\nsheep\n")
        write(os.path.join(self.stage, "A/Beginner.lst"), "cat\ndog\n")
        self.layout()
        self.assertEqual(self.read("A/Beginner.lst"), "cat\nsheep\n")

    def test_files_found_before_the_first_layout_are_kept(self):
        write(os.path.join(self.dest, "dorvo.data"), "[UserInfo]\r\nLogin = bob\r\n")
        write(os.path.join(self.stage, "dorvo.data"), "[UserInfo]\r\nType = A,\r\n")
        write(os.path.join(self.stage, "IPA.data"), "cake~keɪk\n")
        self.layout()
        self.assertEqual(self.read("dorvo.data"), "[UserInfo]\r\nLogin = bob\r\n")
        self.assertEqual(self.read("IPA.data"), "cake~keɪk\n")

    def test_a_removed_file_the_learner_changed_is_left(self):
        write(os.path.join(self.stage, "A/Beginner.lst"), "cat\n")
        self.layout()
        write(os.path.join(self.dest, "A/Beginner.lst"), "cat\ndog\n")
        os.remove(os.path.join(self.stage, "A/Beginner.lst"))
        self.layout()
        self.assertEqual(self.read("A/Beginner.lst"), "cat\ndog\n")

    def test_a_missing_file_is_laid_out_again(self):
        write(os.path.join(self.stage, "Skins/default.skn"), "QWidget {}")
        self.layout()
        os.remove(os.path.join(self.dest, "Skins/default.skn"))
        self.layout()
        self.assertEqual(self.read("Skins/default.skn"), "QWidget {}")


class ExerciseCheckTest(unittest.TestCase):
    """The content check reports the faults it is there to find."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.install = os.path.join(self.tmp.name, "Sonorith")
        write(os.path.join(self.install, "A", "version"), "1.0\n")
        for word, peak in [("cake", 8000), ("mail", 8000), ("hat", 8000), ("Bake", 8000), ("hush", 100)]:
            write_wav(os.path.join(self.install, "Sounds", "Samples", word + ".wav"), tone(peak=peak))
        self.records = {w: ("dictionary", a, "") for w, a in [
            ("cake", "K EY1 K"), ("mail", "M EY1 L"), ("hat", "HH AE1 T"), ("pie", "P AY1"),
            ("hush", "HH AH1 SH"), ("bake", "B EY1 K"), ("colour", "K AH1 L ER0"), ("steak", "S T EY1 K")]}
        self.dictionary = {w: [tuple(p for p in a.split())] for w, (_, a, _) in self.records.items()}
        self.american = {"cake", "mail", "hat", "pie", "hush", "bake", "colour"}

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self, text, exceptions=None):
        write(os.path.join(self.install, "A", "Vowels", "long_a_sound.idx"), text)
        report = check.Report()
        samples = check.Folder(os.path.join(self.install, "Sounds", "Samples"), report)
        dictionary = {w: [tuple(p.rstrip("012") for p in a.split())]
                      for w, (_, a, _) in self.records.items() if w != "steak"}
        reference = pc.Reference(dictionary, self.records, self.american, {"colour"}, exceptions or {})
        check.check_exercise(self.install, "A", samples, check.Sounds(report), reference, report)
        for key in reference.stale_exceptions():
            report("exceptions", f"{key[1]!r} in {key[0]} is listed but not in that file")
        return [p for p in report.problems
                if ("long_a_sound.idx" in p or "exceptions" in p) and "fewer than" not in p]

    def test_good_lines_pass(self):
        self.assertEqual(self.problems("c[a]k{e}.wav=hat\n|m[ai]l.wav\n"), [])

    def test_faults_are_reported(self):
        cases = [
            ("c[a]k{e}.wav\nm[ai]l.wav", "the last line has no line feed"),
            ("st[ea]k.wav\n", "no recording Sounds/Samples/steak.wav"),
            ("b[a]k{e}.wav\n", "the recording of 'bake' is named Bake.wav"),
            ("c[a]k{e}.wav=pie\n", "no recording Sounds/Samples/pie.wav"),
            ("h[u]sh.wav\n", "is silent"),
            ("h[a]t.wav\n", "lacks the long_a sound"),
            ("c[a]k{e}}.wav\n", "closes nothing"),
            ("c[a]ke.wav\nc[a]ke.wav\n", "repeats an earlier line"),
            ("c [a]ke.wav\n", "blank"),
            ("m[ai]l.wav\r\n", "carriage return"),
            ("c[a]k{e}.wav\n", "has no hidden word"),
            ("st[ea]k.wav\n", "'steak' is not in the pronouncing dictionary"),
            ("st[ea]k.wav\n", "'steak' is not an American spelling"),
            ("c(o)l(ou)r.wav\n", "'colour' is not an American spelling"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                found = self.problems(text)
                self.assertTrue(any(expected in p for p in found), found)

    def test_exceptions_must_stay_true(self):
        key = ("Vowels/long_a_sound.idx", "hat")
        self.assertEqual(self.problems("h[a]t.wav\n|c[a]k{e}.wav\n", {key: "reason"}), [])
        stale = {("Vowels/long_a_sound.idx", "cake"): "reason"}
        found = self.problems("|c[a]k{e}.wav\n", stale)
        self.assertTrue(any("remove the exception" in p for p in found), found)
        missing = {("Vowels/long_a_sound.idx", "steak"): "reason"}
        self.assertEqual([p for p in self.problems("st[ea]k.wav\n|c[a]k{e}.wav\n", missing)
                          if "dictionary" in p or "exception" in p], [])
        gone = {("Vowels/long_a_sound.idx", "steak"): "reason"}
        found = self.problems("|c[a]k{e}.wav\n", gone)
        self.assertTrue(any("not in that file" in p for p in found), found)


if __name__ == "__main__":
    unittest.main()
