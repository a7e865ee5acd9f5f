// Words carried in addresses and placed in pages: percent-encoding round trips any
// word, query values read back, and HTML escaping leaves no markup.
#include <gtest/gtest.h>

#include "web/html_escape.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

TEST(PercentEncoding, EncodesEverythingButUnreservedCharacters) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // In "café" the é becomes its two UTF-8 bytes %C3%A9, so encoding works on bytes rather than
  // characters, and the empty string stays empty.
  for (const Case& c : {Case{"dog", "dog"}, Case{"A-Z_a.z~09", "A-Z_a.z~09"}, Case{"a few", "a%20few"},
                        Case{"that's", "that%27s"}, Case{"\"<b>\"", "%22%3Cb%3E%22"},
                        Case{"a&b=c#d?e/f+g%h", "a%26b%3Dc%23d%3Fe%2Ff%2Bg%25h"}, Case{"café", "caf%C3%A9"},
                        Case{"犬", "%E7%8A%AC"}, Case{"\n\t", "%0A%09"}, Case{"", ""}}) {
    EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(PercentDecode(c.encoded), c.text) << c.encoded;
  }
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  // All 256 byte values, including NUL and bytes that are no valid UTF-8, must survive an encode
  // followed by a decode.
  EXPECT_EQ(PercentDecode(PercentEncode(every_byte)), every_byte);
}

TEST(PercentEncoding, DecodesLeniently) {
  struct Case {
    const char* text;
    bool plus_is_space;
    // A std::string rather than a const char*, so the "%00x" case can hold its NUL byte:
    // std::string("\0x", 2) keeps both characters, where a C string would end at the NUL.
    std::string decoded;
  };
  // Broken escapes such as "%4", a lone "%" or "%zz%" stay as literal text. A plus becomes a space
  // only when plus_is_space is true.
  for (const Case& c : std::vector<Case>{{"a+b", true, "a b"},
                                         {"a+b", false, "a+b"},
                                         {"%41%62", true, "Ab"},
                                         {"%4", true, "%4"},
                                         {"%", true, "%"},
                                         {"%zz%", true, "%zz%"},
                                         {"100%25", true, "100%"},
                                         {"%00x", true, std::string("\0x", 2)}}) {
    EXPECT_EQ(PercentDecode(c.text, c.plus_is_space), c.decoded) << c.text;
  }
}

TEST(PercentEncoding, ReadsQueryValues) {
  struct Case {
    const char* address;
    const char* name;
    const char* value;
  };
  // The first matching name wins ("a%20few", not "2"), and the "#top" fragment is not part of the
  // value. The name must match whole, so "sword" and "words" give "". A missing name or value also
  // gives "".
  for (const Case& c :
       {Case{"English_2_Spanish_demo.php?word=dog", "word", "dog"},
        Case{"sonorith://site/Links/x.php?a=1&word=a%20few&word=2", "word", "a few"},
        Case{"x.php?word=a+b#top", "word", "a b"}, Case{"x.php?words=1&word", "word", ""},
        Case{"x.php?word=", "word", ""}, Case{"x.php", "word", ""}, Case{"x.php?sword=1", "word", ""},
        Case{"x.php?word=%3Cscript%3E", "word", "<script>"}}) {
    EXPECT_EQ(QueryValue(c.address, c.name), c.value) << c.address;
  }
}

TEST(HtmlEscape, LeavesNoMarkup) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Non-ASCII text, tabs and newlines pass through unchanged, while control bytes 0x01 and 0x7f
  // become &#xFFFD;. Text that is already escaped is escaped again, so "&amp;" turns into
  // "&amp;amp;".
  for (const Case& c :
       {Case{"dog", "dog"}, Case{"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        Case{"\"a\" & 'b'", "&quot;a&quot; &amp; &#39;b&#39;"}, Case{"café 犬", "café 犬"},
        Case{"a\tb\nc", "a\tb\nc"}, Case{"a\x01\x7f", "a&#xFFFD;&#xFFFD;"}, Case{"&amp;", "&amp;amp;"}}) {
    EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
  }
}

}  // namespace
}  // namespace sonorith
