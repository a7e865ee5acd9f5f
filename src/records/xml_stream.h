#pragma once
// A small streaming XML writer. Controllers (declaration, start and end tags,
// attributes, character data) and values are inserted in document order:
//
//   xmlw::XmlStream xml(out);
//   xml << xmlw::XmlDeclaration() << xmlw::StartTag("plist") << xmlw::Attribute("version") << 1.0
//       << xmlw::StartTag("key") << xmlw::CharData() << "Tracks" << xmlw::EndTag();
//
// writes <?xml version="1.0"?> and a line feed, then <plist version="1"><key>Tracks</key>,
// and destroying the writer closes what is still open (</plist>). Nothing is
// indented. A start tag stays open for attributes until something follows; an
// end tag right after it closes it as an empty element ("<dict/>"). A start tag
// without a name takes its name from the values inserted next.
//
// Character data and attribute values are escaped ("&", "<", ">" and the double
// quote become entities), and what XML 1.0 cannot hold (bytes that are no UTF-8,
// control characters other than tab, line feed and carriage return) becomes
// U+FFFD, so any text gives a well-formed document. Names are written as given.
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace xmlw {

class XmlStream {
 public:
  class Controller {
   public:
    enum class Kind { kDeclaration, kStartTag, kEndTag, kAttribute, kCharData };
    Controller(Kind kind, std::string name = {}) : kind_(kind), name_(std::move(name)) {}
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

   private:
    Kind kind_;
    std::string name_;
  };

  // The stream is not owned and must outlive the writer.
  explicit XmlStream(std::ostream& out) : out_(out) {}
  // Closes an open start tag as "/>" and every tag still open; the stream stays open.
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  XmlStream& operator<<(const Controller& controller);
  XmlStream& operator<<(const std::string& value) { return Value(value); }
  XmlStream& operator<<(const char* value) { return Value(value ? value : ""); }
  // Numbers in the stream's default formatting (1.0 is written "1").
  template <typename Number, std::enable_if_t<std::is_arithmetic_v<Number>, int> = 0>
  XmlStream& operator<<(Number value) {
    std::ostringstream text;
    text << value;
    return Value(text.str());
  }

 private:
  enum class State { kNone, kOpenTag, kOpenAttribute, kPendingName };

  void CloseStartTag(bool self_closed);
  void EndTags(const std::string& name, bool all);
  XmlStream& Value(const std::string& value);

  std::ostream& out_;
  std::vector<std::string> tags_;
  State state_ = State::kNone;
  std::string pending_name_;
  bool declared_ = false;
};

inline XmlStream::Controller XmlDeclaration() { return {XmlStream::Controller::Kind::kDeclaration}; }
// An empty name: the name follows as the next value(s).
inline XmlStream::Controller StartTag(std::string name = {}) {
  return {XmlStream::Controller::Kind::kStartTag, std::move(name)};
}
// An empty name closes the innermost tag; a name closes every tag up to and including it.
inline XmlStream::Controller EndTag(std::string name = {}) {
  return {XmlStream::Controller::Kind::kEndTag, std::move(name)};
}
inline XmlStream::Controller Attribute(std::string name) {
  return {XmlStream::Controller::Kind::kAttribute, std::move(name)};
}
inline XmlStream::Controller CharData() { return {XmlStream::Controller::Kind::kCharData}; }

// Text as XML character data or attribute value (see above).
std::string EscapeXmlText(const std::string& text);

}  // namespace xmlw
