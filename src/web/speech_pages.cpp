/*
 * Builds the built-in voice's pages and the sounds they ask for. TextToSpeechPage writes a form
 * and a script; the script asks for speak.wav once per piece of text, and SpeakText answers each
 * request with WAV bytes or a message. SoundDownloadPage checks the word with SoundWordProblem. It
 * then reports an existing file, or makes and saves the sound when make is set, and otherwise
 * offers a link that makes it. SpeechStatusText turns synthesizer statuses into the learner's
 * messages.
 */
#include "web/speech_pages.h"

#include "audio/speech_synthesizer.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/dictionary_html.h"
#include "web/html_escape.h"
#include "web/lookup_addresses.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

// Caps the length of a word's sound made by SoundDownloadPage.
constexpr double kMaxWordSeconds = 10;

// Valid UTF-8 without overlong forms or surrogates.
bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Any other byte, such as a stray continuation byte, gives 0 and fails. For
    // example, 0xC3 >> 5 is 6, so 2.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, and leads above 0xF4 go
    // beyond U+10FFFF.
    if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2) || c > 0xF4) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    if (length == 3) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      // After 0xE0, a second byte below 0xA0 is overlong. After 0xED, a second byte of 0xA0 or
      // more encodes a surrogate.
      if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return false;
    }
    if (length == 4) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      // After 0xF0, a second byte below 0x90 is overlong. After 0xF4, a second byte of 0x90 or
      // more goes beyond U+10FFFF.
      if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return false;
    }
    i += length;
  }
  return true;
}

const char* const kSampleText =
    "Welcome to Sonorith. Type or paste any English text here, choose a voice and a speed, and press Speak. "
    "Listen to a sentence, then say it yourself. The quick brown fox jumps over the lazy dog.";

// The page's script: the text goes to the voice in pieces of a few sentences, each
// played when the one before has ended, the next one loading meanwhile; so a long text
// starts at once and Stop ends it.
const char* const kSpeechScript = R"js(
(function () {
  var text = document.getElementById('text'), voice = document.getElementById('voice');
  var rate = document.getElementById('rate'), shown = document.getElementById('rate-value');
  var state = document.getElementById('state');
  var run = 0, players = [];
  window.sonorithSpeech = { pieces: 0, played: 0, duration: 0, state: 'idle' };
  function tell(what, message) { window.sonorithSpeech.state = what; state.textContent = message; }
  function pieces(all) {
    var out = [], at = 0, size = 400;
    while (at < all.length) {
      var end = Math.min(all.length, at + size);
      if (end < all.length) {
        var part = all.slice(at, end);
        var cut = Math.max(part.lastIndexOf('. '), part.lastIndexOf('! '), part.lastIndexOf('? '),
                           part.lastIndexOf('\n'));
        if (cut < size / 4) cut = part.lastIndexOf(' ');
        if (cut > 0) end = at + cut + 1;
      }
      var piece = all.slice(at, end);
      if (piece.trim().length) out.push(piece);
      at = end;
    }
    return out;
  }
  function player(piece) {
    var audio = new Audio();
    audio.preload = 'auto';
    audio.addEventListener('loadedmetadata', function () { window.sonorithSpeech.duration = audio.duration; });
    audio.src = 'speak.wav?voice=' + encodeURIComponent(voice.value) + '&rate=' + encodeURIComponent(rate.value) +
                '&text=' + encodeURIComponent(piece);
    return audio;
  }
  function stop() {
    run++;
    players.forEach(function (p) { p.pause(); p.removeAttribute('src'); });
    players = [];
  }
  function play(list, i, token, current) {
    if (token !== run) return;
    if (i >= list.length) { tell('done', 'Done.'); return; }
    var next = i + 1 < list.length ? player(list[i + 1]) : null;
    players = next ? [current, next] : [current];
    current.onended = function () { window.sonorithSpeech.played = i + 1; play(list, i + 1, token, next); };
    current.onerror = function () { if (token === run) tell('error', 'The built-in voice could not say this text.'); };
    tell('speaking', 'Speaking ' + (i + 1) + ' of ' + list.length + '\u2026');
    current.play().catch(function () {});
  }
  rate.oninput = function () { shown.textContent = rate.value; };
  document.getElementById('speak').onclick = function () {
    stop();
    var list = pieces(text.value);
    window.sonorithSpeech.pieces = list.length;
    window.sonorithSpeech.played = 0;
    if (!list.length) { tell('empty', 'Type or paste some English text first.'); return; }
    play(list, 0, run, player(list[0]));
  };
  document.getElementById('stop').onclick = function () { stop(); tell('stopped', 'Stopped.'); };
})();
)js";

// kOk gives an empty string. A value outside the listed cases falls through to the general failure
// text.
std::string SpeechStatusText(SpeechStatus status) {
  switch (status) {
    case SpeechStatus::kOk:
      return std::string();
    case SpeechStatus::kNoText:
      return "There is nothing to say.";
    case SpeechStatus::kCancelled:
      return "Stopped.";
    case SpeechStatus::kTooLong:
      return "The text is too long to say at once.";
    case SpeechStatus::kBadVoice:
      return "That voice is not installed.";
    case SpeechStatus::kUnavailable:
      return "The built-in voice is not installed (Debian package espeak-ng-data).";
    case SpeechStatus::kNotSaved:
      return "The sound file could not be saved: check that the folder Sounds/Samples can be written to.";
  }
  return "The built-in voice failed.";
}

// Only the text is sent, so SpeakText uses the default voice and rate. The word is percent-encoded
// for the query, then the whole address is escaped for the attribute.
std::string Preview(std::string_view word) {
  return "<audio controls preload=\"none\" src=\"" +
         HtmlEscape("../TTS/speak.wav?text=" + PercentEncode(word)) + "\"></audio>";
}

}  // namespace

// The script cuts pieces of at most 400 characters at the last ". ", "! ", "? " or line break.
// When that cut lies in the first 100 characters, it cuts at the last blank instead. Each Stop or
// Speak raises a run counter, so callbacks from an earlier run do nothing. window.sonorithSpeech
// exposes the counts and state.
SitePage TextToSpeechPage() {
  SitePage page;
  page.kind = "text-to-speech";
  page.title = "Text to speech";
  std::string voices;
  for (const SpeechVoice& voice : SpeechSynthesizer::Voices())
    voices += "<option value=\"" + HtmlEscape(voice.name) + "\">" + HtmlEscape(voice.caption) + "</option>";
  // The slider and its label start at the default options' rate.
  const SpeechOptions defaults;
  const std::string rate = IntToStr(defaults.words_per_minute);
  page.body =
      "<p>Type or paste English text, choose a voice and a speed, and press <b>Speak</b>. Sonorith's "
      "built-in "
      "voice reads it aloud, a few sentences at a time.</p>\n<form id=\"tts\" onsubmit=\"return false\">\n"
      "<textarea id=\"text\" rows=\"8\" cols=\"70\" spellcheck=\"false\">" +
      HtmlEscape(kSampleText) + "</textarea>\n<p><label>Voice <select id=\"voice\">" + voices +
      "</select></label> &nbsp; <label>Speed <input type=\"range\" id=\"rate\" min=\"" +
      IntToStr(kMinSpeechRate) + "\" max=\"" + IntToStr(kMaxSpeechRate) + "\" value=\"" + rate +
      "\"> <span id=\"rate-value\">" + rate +
      "</span> words a minute</label></p>\n<p><button id=\"speak\" type=\"button\">Speak</button> "
      "<button id=\"stop\" type=\"button\">Stop</button> <span id=\"state\" class=\"state\"></span></p>\n"
      "</form>\n<p class=\"note\">To hear a single word the way the lessons say it, type it in the Word box "
      "above and press Enter.</p>\n<script>" +
      std::string(kSpeechScript) + "</script>\n";
  return page;
}

SpokenSound SpeakText(std::string_view text, std::string_view voice, std::string_view rate,
                      const std::atomic<bool>* cancel) {
  SpokenSound sound;
  // The size check comes before any synthesis. The script's pieces of at most 400 characters stay
  // well below this limit.
  if (text.size() > kMaxSpokenTextBytes) {
    sound.problem = "The text is too long to say at once.";
    return sound;
  }
  SpeechOptions options;
  // Only an exact match with an installed voice name replaces the default voice.
  for (const SpeechVoice& known : SpeechSynthesizer::Voices())
    if (voice == known.name) options.voice = known.name;
  const int words_per_minute = StrToInt(rate);
  // A rate outside the range keeps the default.
  if (words_per_minute >= kMinSpeechRate && words_per_minute <= kMaxSpeechRate)
    options.words_per_minute = words_per_minute;
  std::vector<int16_t> pcm;
  const SpeechStatus status =
      SpeechSynthesizer(options).SynthesizeToPcm(text, &pcm, cancel, kMaxSpokenSeconds);
  if (status != SpeechStatus::kOk) {
    sound.problem = SpeechStatusText(status);
    return sound;
  }
  sound.wav = EncodeWav16(pcm, SpeechSynthesizer::SampleRate());
  // An empty encoding counts as a failure, even though synthesis succeeded.
  sound.ok = !sound.wav.empty();
  if (!sound.ok) sound.problem = "The built-in voice failed.";
  return sound;
}

std::string SoundWordProblem(std::string_view word) {
  // Checks run in order, and only the first problem found is returned.
  if (word.empty()) return "Type a word first.";
  if (word.size() > kMaxSoundWordBytes) return "This is too long for a word.";
  if (word.find_first_of("*?") != std::string_view::npos)
    return "This is a search pattern, not a word: a sound is made for one word at a time.";
  if (!IsValidUtf8(word)) return "This word is not written in letters Sonorith can read.";
  // previous starts as a blank, so a leading blank trips the doubled-blank check: " cat" is
  // refused at its first character. A trailing blank is caught after the loop.
  char previous = ' ';
  for (char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    // Every byte from 0x80 up counts as a letter. With the UTF-8 already checked, this admits any
    // non-ASCII character.
    const bool letter_or_digit =
        c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit && c != '\'' && c != '-' && c != ' ')
      return "A word for a sound file holds only letters, digits, apostrophes, hyphens and blanks.";
    if (c == ' ' && previous == ' ')
      return "A word for a sound file has no blanks at either end or twice in a row.";
    previous = ch;
  }
  if (word.back() == ' ') return "A word for a sound file has no blanks at either end or twice in a row.";
  return std::string();
}

SitePage SoundDownloadPage(std::string_view word, bool make, const std::string& samples_folder,
                           const std::atomic<bool>* cancel) {
  SitePage page;
  page.kind = "sound";
  const std::string w = TrimWord(word);
  // Only the title is shortened; the file name and the synthesis use the full trimmed word.
  const std::string shown = ShortenForDisplay(w, 60);
  page.title = w.empty() ? "The sound of a word" : "The sound of \"" + shown + "\"";
  const std::string problem = SoundWordProblem(w);
  if (!problem.empty()) {
    page.body = "<p class=\"note\">" + HtmlEscape(problem) + "</p>\n";
    return page;
  }
  // SoundWordProblem has ruled out slashes and dots, so the file name cannot leave the samples
  // folder.
  const std::string file = w + ".wav";
  // The existing file is found without regard to case, and this case returns before make is looked
  // at, so a file is never replaced.
  if (!FindFileNoCase(samples_folder, file).empty()) {
    page.body =
        "<p>The sound file <b>" + HtmlEscape(file) +
        "</b> is in the folder Sounds/Samples. Close this window: the word plays from its lists.</p>\n";
    return page;
  }
  std::string& body = page.body;
  if (make) {
    const std::string path = JoinPath(samples_folder, file);
    // Starting from kNotSaved means a folder that cannot be made reports the message about saving.
    SpeechStatus status = SpeechStatus::kNotSaved;
    if (MakeDirectories(samples_folder))
      status = SpeechSynthesizer().SynthesizeToWavFile(w, path, cancel, kMaxWordSeconds);
    if (status == SpeechStatus::kOk) {
      page.kind = "sound-made";
      body = "<p class=\"lead\">Made <b>" + HtmlEscape(file) +
             "</b> with the built-in voice and saved it in Sounds/Samples.</p>\n<p>Close this window: the "
             "word is "
             "listed and plays from now on. " +
             Preview(w) + "</p>\n";
      return page;
    }
    // After a failure, the offer below is still added, so the learner can try again.
    body = "<p class=\"note\">" + HtmlEscape(SpeechStatusText(status)) + "</p>\n";
  }
  // The link asks for this same page with make=1 and the word.
  body += "<p>The recording of this word is not installed.</p>\n<p>" +
          Link(PageHref("DownloadSoundFile.php?make=1&word=", w),
               "Make this word's sound with the built-in voice", "make") +
          " " + Preview(w) + "</p>\n<p>Or save a recording of your own as <b>" + HtmlEscape(file) +
          "</b> in the folder <b>Sounds/Samples</b> of the installation: it plays from then on.</p>\n";
  return page;
}

}  // namespace sonorith
