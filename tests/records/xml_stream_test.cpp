// The streaming XML writer, byte by byte: pending names, open attributes, empty
// elements, end tags by name, what destruction closes, escaping.
#include "records/xml_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace xmlw {
namespace {

// What the writer leaves in the stream once it is gone.
std::string Written(const std::function<void(XmlStream&)>& write) {
  std::ostringstream out;
  {
    // The inner scope ends the writer before str() is read, so the result includes whatever its
    // destruction closes; a lone StartTag("a") comes back as "<a/>".
    XmlStream xml(out);
    write(xml);
  }
  return out.str();
}

// Each case writes through a fresh writer and must produce exactly the given text; what names the
// case in any failure.
TEST(XmlStream, WriterRules) {
  struct Case {
    const char* what;
    std::function<void(XmlStream&)> write;
    std::string xml;
  } cases[] = {
      {"declaration once, nothing else", [](XmlStream& x) { x << XmlDeclaration() << XmlDeclaration(); },
       "<?xml version=\"1.0\"?>\n"},
      {"declaration only before any tag", [](XmlStream& x) { x << StartTag("a") << XmlDeclaration(); },
       "<a/>"},
      {"start tag, data, end tag",
       [](XmlStream& x) { x << StartTag("key") << CharData() << "Tracks" << EndTag(); }, "<key>Tracks</key>"},
      {"an end tag right after the start tag closes it empty",
       [](XmlStream& x) { x << StartTag("dict") << EndTag("dict"); }, "<dict/>"},
      {"attributes stay open until something follows",
       [](XmlStream& x) {
         // Trace: "1" becomes the value of the open attribute x, Attribute("y") closes its quote,
         // 2 becomes y's value, StartTag("b") ends a's start tag with ">", EndTag() closes b as
         // empty, and destruction writes "</a>".
         x << StartTag("a") << Attribute("x") << "1" << Attribute("y") << 2 << StartTag("b") << EndTag();
       },
       "<a x=\"1\" y=\"2\"><b/></a>"},
      {"attribute then end tag",
       [](XmlStream& x) { x << StartTag("plist") << Attribute("version") << 1.0 << EndTag(); },
       "<plist version=\"1\"/>"},
      {"an attribute after character data is ignored",
       [](XmlStream& x) { x << StartTag("a") << CharData() << Attribute("x") << "v" << EndTag(); },
       "<a>v</a>"},
      {"a pending name collects values",
       [](XmlStream& x) {
         // "pl" and "ist" join into the pending name, which CharData turns into the start tag
         // "<plist>" before "t" is written.
         x << StartTag() << "pl"
           << "ist" << CharData() << "t" << EndTag();
       },
       "<plist>t</plist>"},
      {"a pending name takes attributes",
       [](XmlStream& x) { x << StartTag() << "a" << 1 << Attribute("k") << "v" << EndTag("a1"); },
       "<a1 k=\"v\"/>"},
      {"a pending name alone closes as an empty element",
       [](XmlStream& x) { x << StartTag() << "a" << EndTag() << StartTag("b"); }, "<a/><b/>"},
      {"an end tag by name closes every tag inside it",
       [](XmlStream& x) {
         // EndTag("b") closes c and then b, leaving a open, so d opens inside a; destruction then
         // closes d as empty and writes "</a>".
         x << StartTag("a") << StartTag("b") << StartTag("c") << CharData() << "t" << EndTag("b")
           << StartTag("d");
       },
       "<a><b><c>t</c></b><d/></a>"},
      {"an end tag naming no open tag closes them all",
       [](XmlStream& x) { x << StartTag("a") << StartTag("b") << EndTag("zzz") << StartTag("c"); },
       "<a><b/></a><c/>"},
      {"an end tag with nothing open does nothing", [](XmlStream& x) { x << EndTag() << EndTag("a"); }, ""},
      {"destruction closes the open start tag and every open tag",
       [](XmlStream& x) {
         // On destruction the open attribute's quote is closed, c becomes an empty element because
         // nothing followed its start tag, and then b and a get end tags.
         x << StartTag("a") << StartTag("b") << CharData() << StartTag("c") << Attribute("n") << "v";
       },
       "<a><b><c n=\"v\"/></b></a>"},
      {"numbers in default formatting",
       [](XmlStream& x) { x << CharData() << 1.0 << " " << 2.5 << " " << -3 << " " << 10u; }, "1 2.5 -3 10"},
      {"character data and attribute values are escaped",
       [](XmlStream& x) {
         // Attribute values and character data both turn the quote, the ampersand and the angle
         // brackets into entities.
         x << StartTag("a") << Attribute("q") << "\"1\" & <2>" << CharData() << "a&b<c>\"d\"" << EndTag();
       },
       "<a q=\"&quot;1&quot; &amp; &lt;2&gt;\">a&amp;b&lt;c&gt;&quot;d&quot;</a>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.xml) << c.what;
}

TEST(XmlStream, TheStreamStaysOpenAfterTheWriter) {
  // The stream outlives the writer, which here is a temporary destroyed at the end of its own
  // statement.
  std::ostringstream out;
  { XmlStream(out) << StartTag("a"); }
  // Writing after the writer is gone shows that it closed its tags but left the stream open and
  // usable.
  out << "!";
  EXPECT_EQ(out.str(), "<a/>!");
}

TEST(XmlStream, TextXmlCannotHoldBecomesTheReplacementCharacter) {
  // r is the replacement character in UTF-8; in these cases each rejected byte becomes one r, so
  // the three-byte surrogate gives three and the four-byte sequence gives four.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string text, escaped;
  } cases[] = {
      {"plain text", "plain text"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"latin1 caf\xE9!", "latin1 caf" + r + "!"},
      {"\x01\x1F", r + r},
      {"\x80", r},                          // a lone continuation byte
      {"\xC3", r},                          // cut off at the end
      {"\xC0\xAF", r + r},                  // overlong "/"
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xEF\xBF\xBE", r + r + r},          // U+FFFE
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {std::string("nul\0", 4), "nul" + r},
  };
  // The input goes into the failure message to name the case.
  for (const auto& c : cases) EXPECT_EQ(EscapeXmlText(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace xmlw
