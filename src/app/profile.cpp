/*
 * Reads and writes the sectioned "name = value" settings format. LineReader turns bytes into lines
 * and lines into sections, and hands each finished section to Profile::AddSection when the next
 * header or the end arrives; Load feeds it the open file, and Parse feeds it a buffer. Sections
 * and items live in singly owned chains with raw tail and cursor pointers, so Clear and the
 * destructors reset those pointers along with the chain. Save checks every section with
 * RoundTrips, then writes Serialize's text through SaveFileAtomically and drops its handle, so a
 * later Load reopens the saved path.
 */
#include "app/profile.h"

#include "utils/atomic_file.h"
#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// Unlinks a singly owned chain without recursion, so very long lists cannot
// exhaust the stack.
template <typename Node>
void DestroyChain(std::unique_ptr<Node>& head) {
  while (head) head = std::move(head->next);
}

// Splits the byte stream into the lines of the format: codes 0 to 27 dropped, a tab
// counts as a space, leading spaces dropped, a line ends after a carriage return or
// at 239 characters.
class LineReader {
 public:
  explicit LineReader(Profile& profile) : profile_(profile) {}

  void Feed(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      auto c = static_cast<unsigned char>(data[i]);
      if (c == '\t') c = ' ';
      // Codes up to 27 are dropped here, but a carriage return (13) still ends the line in the
      // next test. A blank is kept only once the line already holds a character.
      if (c > 27 && !(c == ' ' && line_.empty())) line_.push_back(static_cast<char>(c));
      // A line reaching kMaxLineLength (239) kept characters ends as if a carriage return came, so
      // the 240th character starts a new line. A lone line feed is dropped and does not end a
      // line.
      if (c == '\r' || line_.size() >= Profile::kMaxLineLength) EndLine();
    }
  }

  void Finish() {
    // Flushes a last line that has no carriage return, then hands over the section still being
    // built; without this the file's final section would be lost.
    EndLine();
    if (open_) profile_.AddSection(section_);
    open_ = false;
  }

 private:
  void EndLine() {
    std::string line = TrimRight(line_);
    line_.clear();
    if (line.empty() || line[0] == ';') return;
    // A header needs at least one character between the brackets. "[]" is only 2 long, falls
    // through, and is then ignored because it has no "=".
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      // The finished section is copied into the profile before section_ is replaced by the new
      // one.
      if (open_) profile_.AddSection(section_);
      section_ = ProfileSection(line.substr(1, line.size() - 2));
      open_ = true;
      return;
    }
    auto eq = line.find('=');
    // Items before the first header, and lines without "=", are dropped. Only the first "=" splits
    // the line, so "a=b=c" gives the name "a" and the value "b=c".
    if (!open_ || eq == std::string::npos) return;
    section_.AppendItem(ProfileItem(TrimRight(line.substr(0, eq)), TrimLeft(line.substr(eq + 1))));
  }

  Profile& profile_;
  std::string line_;
  ProfileSection section_;
  bool open_ = false;
};

// True when the reader keeps every character of s as it is: it drops codes 0 to 27
// and turns a tab (code 9) into a blank.
bool KeptAsIs(const std::string& s) {
  // A tab (9) fails this test even though the reader keeps it as a blank, because it would come
  // back as a space and not as a tab.
  for (unsigned char c : s)
    if (c <= 27) return false;
  return true;
}

// True when s starts or ends with a blank, which the reader trims.
bool BlankAtAnEnd(const std::string& s) { return !s.empty() && (s.front() == ' ' || s.back() == ' '); }

}  // namespace

// ---- ProfileItem -------------------------------------------------------------

ProfileItem::ProfileItem(const char* name, const char* value) {
  // Goes through the pointer setters so that a null pointer becomes an absent name or value.
  SetName(name);
  SetValue(value);
}

ProfileItem::ProfileItem(const std::string& name, const std::string& value) : name_(name), value_(value) {}

void ProfileItem::SetName(const char* name) {
  name_ = name ? std::optional<std::string>(name) : std::nullopt;
}

void ProfileItem::SetValue(const char* value) {
  value_ = value ? std::optional<std::string>(value) : std::nullopt;
}

void ProfileItem::SetBool(bool value) { value_ = value ? "true" : "false"; }

bool ProfileItem::GetBool() const {
  if (!value_ || value_->empty()) return false;
  char c = (*value_)[0];
  // "yes" or "7" gives true; "0", "false" and "no" give false.
  return c == 'T' || c == 't' || c == 'Y' || c == 'y' || (c >= '1' && c <= '9');
}

void ProfileItem::SetInt(int value) { value_ = std::to_string(value); }

int ProfileItem::GetInt() const { return value_ ? StrToInt(*value_) : 0; }

// ---- ProfileSection ----------------------------------------------------------

ProfileSection::ProfileSection(const ProfileSection& other) { *this = other; }

ProfileSection& ProfileSection::operator=(const ProfileSection& other) {
  // Without this early return, Clear would destroy the very chain that the loop then walks.
  if (this == &other) return *this;
  Clear();
  name_ = other.name_;
  // Builds a fresh chain item by item, so the copy owns its own nodes; Clear has already reset its
  // cursor.
  for (auto* n = other.head_.get(); n; n = n->next.get()) AppendItem(n->item);
  return *this;
}

ProfileSection::~ProfileSection() { DestroyChain(head_); }

void ProfileSection::SetName(const std::string& name) { name_ = name.substr(0, kMaxNameLength); }

void ProfileSection::Clear() {
  DestroyChain(head_);
  tail_ = nullptr;
  cursor_ = nullptr;
  name_.clear();
}

void ProfileSection::AppendItem(const ProfileItem& item) {
  auto node = std::make_unique<ProfileItemNode>();
  node->item = item;
  // prev is a non-owning back link, and ownership runs only forward through next. That is why raw
  // is taken before node is moved away.
  node->prev = tail_;
  ProfileItemNode* raw = node.get();
  if (tail_)
    tail_->next = std::move(node);
  else
    head_ = std::move(node);
  tail_ = raw;
}

void ProfileSection::SetItem(const ProfileItem& item) {
  const std::string name = item.GetName();
  for (auto* n = head_.get(); n; n = n->next.get()) {
    // Only the first match changes, and later duplicates keep their values. The stored name keeps
    // its own case, because only the value is written.
    if (EqualsNoCase(n->item.GetName(), name)) {
      // An absent value in item stays absent rather than becoming an empty string.
      n->item.SetValue(item.HasValue() ? item.GetValue().c_str() : nullptr);
      return;
    }
  }
  AppendItem(item);
}

void ProfileSection::SetBool(const std::string& name, bool value) {
  // Starts with no value, which SetBool then fills; SetItem matches the name without regard to
  // case.
  ProfileItem item(name.c_str(), nullptr);
  item.SetBool(value);
  SetItem(item);
}

void ProfileSection::SetInt(const std::string& name, int value) {
  ProfileItem item(name.c_str(), nullptr);
  item.SetInt(value);
  SetItem(item);
}

int ProfileSection::GetItem(const std::string& name, ProfileItem& out) const {
  for (auto* n = head_.get(); n; n = n->next.get()) {
    if (EqualsNoCase(n->item.GetName(), name)) {
      // Copies the first match into out and returns 0; on -1, out is left untouched.
      out = n->item;
      return 0;
    }
  }
  return -1;
}

int ProfileSection::FirstItem(ProfileItem& out) {
  // Restarts the walk; NextItem returns -1 once cursor_ has passed the tail.
  cursor_ = head_.get();
  return NextItem(out);
}

int ProfileSection::NextItem(ProfileItem& out) {
  if (!cursor_) return -1;
  out = cursor_->item;
  cursor_ = cursor_->next.get();
  return 0;
}

// ---- Profile -----------------------------------------------------------------

Profile::~Profile() {
  // Close runs first, so the file handle is released before the chain is destroyed.
  Close();
  DestroyChain(head_);
}

int Profile::OpenForReading(const std::string& path) {
  Close();
  if (path.empty()) return -1;
  // Read-write as the format expects; a read-only file can still be loaded.
  file_ = std::fopen(path.c_str(), "r+b");
  if (!file_) file_ = std::fopen(path.c_str(), "rb");
  // A path that opens but is a directory is refused, and Close releases the handle the open may
  // have returned.
  if (!file_ || DirectoryExists(path)) {
    Close();
    return -1;
  }
  mode_ = Mode::kRead;
  path_ = path;
  // An opened file already holds content, so Load reads it.
  has_content_ = true;
  return 0;
}

int Profile::CreateForWriting(const std::string& path) {
  Close();
  if (path.empty() || DirectoryExists(path)) return -1;
  AtomicFile probe(path);  // proves the folder takes a new file; nothing is replaced yet
  if (!probe.Open()) return -1;
  probe.Discard();
  mode_ = Mode::kWrite;
  path_ = path;
  has_content_ = false;  // created: empty until saved
  return 0;
}

void Profile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  mode_ = Mode::kNone;
  path_.clear();
  has_content_ = false;
}

void Profile::Parse(const char* data, size_t size) {
  // Starts from an empty profile, so repeated calls do not stack sections.
  Clear();
  LineReader reader(*this);
  reader.Feed(data, size);
  reader.Finish();
}

int Profile::Load() {
  if (mode_ == Mode::kNone) return -1;
  Clear();
  if (!file_) {
    if (!has_content_) return 0;  // a file being created has no content yet
    // Saved since it was opened: read the new file, not the replaced one.
    file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) return -1;
  }
  // Rewinding lets Load run again on the same handle and read from the start.
  std::rewind(file_);
  LineReader reader(*this);
  // The reader keeps its partial line between calls to Feed, so a line split across two 64 KiB
  // reads is joined.
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) reader.Feed(buffer, n);
  // A read error leaves no half-parsed profile: the sections already handed over are cleared, and
  // Finish is skipped, so the section being built is dropped too.
  if (std::ferror(file_)) {
    Clear();
    return -1;
  }
  reader.Finish();
  return 0;
}

bool Profile::RoundTrips(const ProfileItem& item) {
  const std::string name = item.GetName();
  const std::string value = item.GetValue();
  if (!KeptAsIs(name) || !KeptAsIs(value) || BlankAtAnEnd(name) || BlankAtAnEnd(value)) return false;
  if (name.find('=') != std::string::npos) return false;   // the first "=" ends the name
  if (!name.empty() && name.front() == ';') return false;  // a comment
  // A name "[a" with the value "b]" would be written as "[a = b]", which reads back as a section
  // header.
  if (!name.empty() && name.front() == '[' && !value.empty() && value.back() == ']')
    return false;                                           // a section header
  // The 3 counts the " = " between the name and the value. A 100-character name with a
  // 136-character value totals 239 and fits; one more character would make the reader split the
  // line.
  return name.size() + 3 + value.size() <= kMaxLineLength;  // "name = value"
}

bool Profile::RoundTrips(const ProfileSection& section) {
  const std::string& name = section.GetName();
  // The 2 counts the brackets, so a name could be up to 237 characters long, although SetName
  // already cuts names to 80.
  if (name.empty() || !KeptAsIs(name) || name.size() + 2 > kMaxLineLength) return false;
  for (auto* n = section.FirstNode(); n; n = n->next.get())
    if (!RoundTrips(n->item)) return false;
  return true;
}

std::string Profile::Serialize() const {
  std::string out;
  for (auto* s = head_.get(); s; s = s->next.get()) {
    out += "[" + s->section.GetName() + "]\r\n";
    for (auto* n = s->section.FirstNode(); n; n = n->next.get())
      out += n->item.GetName() + " = " + n->item.GetValue() + "\r\n";
    // The blank line after each section reads back as an empty line, which the reader skips.
    out += "\r\n";
  }
  return out;
}

int Profile::Save() {
  if (mode_ == Mode::kNone) return -1;
  // Every section is checked before the file is touched, so a refused save writes nothing and
  // keeps the handle open.
  for (auto* s = head_.get(); s; s = s->next.get())
    if (!RoundTrips(s->section)) return -1;
  if (file_) {  // the new file replaces this one; release the handle on the old content
    std::fclose(file_);
    file_ = nullptr;
    // mode_ stays something other than kNone, so a later Save or Load still works; with file_
    // null, Load reopens path_.
    mode_ = Mode::kWrite;
  }
  if (!SaveFileAtomically(path_, Serialize())) return -1;
  // Marks path_ as holding content, so the next Load reads the saved file and does not return an
  // empty profile.
  has_content_ = true;
  return 0;
}

void Profile::AddSection(const ProfileSection& section) {
  auto node = std::make_unique<ProfileSectionNode>();
  node->section = section;
  node->prev = tail_;
  ProfileSectionNode* raw = node.get();
  if (tail_)
    tail_->next = std::move(node);
  else
    head_ = std::move(node);
  tail_ = raw;
}

int Profile::GetSection(const std::string& name, ProfileSection& out) const {
  for (auto* s = head_.get(); s; s = s->next.get()) {
    if (EqualsNoCase(s->section.GetName(), name)) {
      out = s->section;
      return 0;
    }
  }
  return -1;
}

int Profile::FirstSection(ProfileSection& out) {
  cursor_ = head_.get();
  return NextSection(out);
}

int Profile::NextSection(ProfileSection& out) {
  if (!cursor_) return -1;
  out = cursor_->section;
  cursor_ = cursor_->next.get();
  return 0;
}

void Profile::Clear() {
  // Only the sections go. The file, path and mode stay, so Load can refill the same profile.
  DestroyChain(head_);
  tail_ = nullptr;
  cursor_ = nullptr;
}

ReadStatus LoadProfileFile(const std::string& path, Profile& profile) {
  // Cleared first, so a failed open still leaves an empty profile.
  profile.Clear();
  if (profile.OpenForReading(path) != 0) return FailedReadStatus(path);
  int loaded = profile.Load();
  // Closed whatever Load returned, so the handle never outlives this call.
  profile.Close();
  return loaded == 0 ? ReadStatus::kRead : ReadStatus::kUnreadable;
}

}  // namespace sonorith
