/*
 * Turns a typed or selected word into dictionary index keys. NextCodePoint decodes each character
 * from UTF-8. It is then classified and lower-cased (ASCII directly, other characters through a
 * C.UTF-8 locale) and re-encoded by AppendUtf8. MakeKey adds trimming, folding of blank runs and a
 * filter for each kind of key, which DictdKey and WordNetKey supply.
 */
#include "web/dictionary_keys.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

#include "web/lookup_addresses.h"

namespace sonorith {
namespace {

// Character classes from the C library's built-in UTF-8 locale, whatever the
// process locale is; ASCII only when that locale is missing.
locale_t Utf8Locale() {
  // newlocale returns null when C.UTF-8 is unavailable. The null is cached, and Lower and IsAlnum
  // then leave non-ASCII characters unchanged and treat them as not alphanumeric.
  static const locale_t kLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return kLocale;
}

// Decodes one UTF-8 character at text[i]; advances i. Returns -1 for a malformed byte.
int32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The length comes from the lead byte. Continuation bytes, overlong two-byte leads (0xC0, 0xC1),
  // leads above 0xF4 and sequences running past the end are rejected by advancing one byte, so
  // decoding resumes at the next byte.
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + static_cast<size_t>(length) > text.size()) {
    ++i;
    return -1;
  }
  // Keeps the lead's payload bits: 0x7F >> (length + 1) is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  int32_t cp = lead & (0x7F >> (length + 1));
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Rejects overlong forms, values past U+10FFFF and surrogate halves. E.g. E0 80 80 decodes to 0,
  // but a three-byte form needs at least 0x800.
  static const int32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += static_cast<size_t>(length);
  return cp;
}

void AppendUtf8(std::string& out, int32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int32_t Lower(int32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  locale_t loc = Utf8Locale();
  return loc ? static_cast<int32_t>(towlower_l(static_cast<wint_t>(cp), loc)) : cp;
}

bool IsAlnum(int32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  locale_t loc = Utf8Locale();
  return loc && iswalnum_l(static_cast<wint_t>(cp), loc);
}

bool IsSpace(int32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0xA0; }

// Lower-cased characters of the trimmed word; blanks become one separator, characters
// that keep_other rejects are dropped.
template <typename KeepOther>
std::string MakeKey(std::string_view word, char separator, KeepOther keep_other) {
  std::string trimmed = TrimWord(word);
  std::string key;
  key.reserve(trimmed.size());
  bool pending_separator = false;
  for (size_t i = 0; i < trimmed.size();) {
    int32_t cp = NextCodePoint(trimmed, i);
    if (cp < 0) continue;
    if (IsSpace(cp)) {
      // A blank only sets the flag, and a separator is written just before the next kept
      // character. Blanks at the start and runs of blanks therefore give no extra separator:
      // "Domestic  dog" becomes "domestic_dog".
      pending_separator = !key.empty();
      continue;
    }
    if (!IsAlnum(cp) && !keep_other(cp)) continue;
    if (pending_separator) key += separator;
    pending_separator = false;
    AppendUtf8(key, Lower(cp));
  }
  return key;
}

}  // namespace

std::string DictdKey(std::string_view word) {
  // Only letters and digits pass, so "That's" loses its apostrophe.
  return MakeKey(word, ' ', [](int32_t) { return false; });
}

std::string WordNetKey(std::string_view word) {
  // Any non-control character passes, so apostrophes and hyphens stay in the key.
  return MakeKey(word, '_', [](int32_t cp) { return cp >= 0x20 && cp != 0x7F; });
}

std::string LowerUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    int32_t cp = NextCodePoint(text, i);
    if (cp >= 0) AppendUtf8(out, Lower(cp));
  }
  return out;
}

}  // namespace sonorith
