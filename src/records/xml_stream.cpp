/*
 * Writes XML to a stream as controllers and values arrive. state_ records whether a start tag is
 * open, is open with an attribute value, is still taking its name, or is closed. tags_ holds the
 * names of the open elements, innermost last. operator<< acts on controllers, Value writes text as
 * state_ requires, and CloseStartTag and EndTags finish tags. EscapeXmlText, used for character
 * data and attribute values, relies on XmlCharLength to pass only well-formed UTF-8 of characters
 * XML allows.
 */
#include "records/xml_stream.h"

namespace xmlw {
namespace {

const char* const kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at text[i] of a character XML
// allows, or 0.
size_t XmlCharLength(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // ASCII gives 1 for printable bytes and tab, LF or CR, and 0 for the other control bytes.
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  size_t length;
  char32_t code;
  // Lead bytes 0xC0, 0xC1 and 0xF5 and above fall to the last branch, since they could only start
  // overlong or out-of-range sequences.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected before any byte past the end is read.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // lowest is indexed by length: E0 80 80 decodes to 0, which is below 0x800, so it is rejected as
  // overlong.
  const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < lowest[length] || code > 0x10FFFF) return 0;  // overlong or beyond Unicode
  // Surrogates and U+FFFE and U+FFFF are not XML characters.
  if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
  return length;
}

}  // namespace

std::string EscapeXmlText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    switch (text[i]) {
      case '&':
        out += "&amp;";
        ++i;
        continue;
      case '<':
        out += "&lt;";
        ++i;
        continue;
      case '>':
        out += "&gt;";
        ++i;
        continue;
      case '"':
        out += "&quot;";
        ++i;
        continue;
      default:
        break;
    }
    const size_t length = XmlCharLength(text, i);
    if (length == 0) {
      // Only one byte is replaced and the next one is checked on its own. A text "\xE2\x82" gives
      // two U+FFFD: E2 would need 3 bytes but only 2 remain, and 82 is no lead byte.
      out += kReplacement;
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

XmlStream::~XmlStream() { EndTags({}, true); }

XmlStream& XmlStream::operator<<(const Controller& controller) {
  const std::string& name = controller.name();
  switch (controller.kind()) {
    case Controller::Kind::kDeclaration:
      // The declaration is written at most once, and only while no start tag is open.
      if (!declared_ && state_ == State::kNone) {
        out_ << "<?xml version=\"" << 1 << '.' << 0 << "\"?>\n";
        declared_ = true;
      }
      break;
    case Controller::Kind::kStartTag:
      // An open start tag is finished with ">" first; CloseStartTag leaves state_ as it is, so
      // this branch sets it.
      CloseStartTag(false);
      out_ << '<';
      if (!name.empty()) {
        out_ << name;
        tags_.push_back(name);
        state_ = State::kOpenTag;
      } else {
        // With no name given, Value collects the name in pending_name_. It enters tags_ once an
        // attribute, character data or an end tag follows.
        pending_name_.clear();
        state_ = State::kPendingName;
      }
      break;
    case Controller::Kind::kAttribute:
      // Ends the previous attribute's value before the next attribute starts.
      if (state_ == State::kOpenAttribute) out_ << '"';
      if (state_ == State::kPendingName) tags_.push_back(pending_name_);
      // With no start tag open, the attribute is not written.
      if (state_ != State::kNone) {
        out_ << ' ' << name << "=\"";
        state_ = State::kOpenAttribute;
      }
      break;
    case Controller::Kind::kCharData:
      CloseStartTag(false);
      // From here on, values are escaped as text.
      state_ = State::kNone;
      break;
    case Controller::Kind::kEndTag:
      EndTags(name, false);
      break;
  }
  return *this;
}

void XmlStream::CloseStartTag(bool self_closed) {
  if (state_ == State::kPendingName) tags_.push_back(pending_name_);
  if (state_ == State::kOpenAttribute) out_ << '"';
  if (state_ != State::kNone) {
    if (self_closed) out_ << '/';
    out_ << '>';
  }
}

void XmlStream::EndTags(const std::string& name, bool all) {
  // A start tag still taking its name is open even when it is the only one.
  if (state_ == State::kPendingName) {
    tags_.push_back(pending_name_);
    state_ = State::kOpenTag;
  }
  while (!tags_.empty()) {
    // In the first pass an open start tag is closed as "/>", because nothing was written inside
    // it. Later passes write end tags.
    if (state_ != State::kNone) {
      CloseStartTag(true);
      state_ = State::kNone;
    } else {
      out_ << "</" << tags_.back() << '>';
    }
    // Example: tags_ is {plist, dict, key}, nothing is open, and the call is EndTag("dict"). It
    // writes </key>, then </dict>, stops there and leaves plist open. With an empty name it stops
    // after one tag, and with all set it closes every tag.
    const bool last = !all && (name.empty() || name == tags_.back());
    tags_.pop_back();
    if (last) break;
  }
}

XmlStream& XmlStream::Value(const std::string& value) {
  switch (state_) {
    case State::kPendingName:
      // Several values in a row build one name, written unescaped as it grows.
      pending_name_ += value;
      out_ << value;
      break;
    case State::kOpenTag:
      out_ << value;
      break;
    case State::kOpenAttribute:
    case State::kNone:
      // Attribute values and character data are the only escaped output.
      out_ << EscapeXmlText(value);
      break;
  }
  return *this;
}

}  // namespace xmlw
