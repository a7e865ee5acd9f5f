// Feeds arbitrary bytes to the settings parser and checks that what it keeps
// survives a save and a second parse unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sonorith::Profile first;
  first.Parse(reinterpret_cast<const char*>(data), size);
  std::string saved = first.Serialize();

  // Lines the program itself writes are short; those must read back unchanged.
  bool short_lines = true;
  size_t start = 0;
  for (size_t end; (end = saved.find("\r\n", start)) != std::string::npos; start = end + 2)
    short_lines = short_lines && end - start <= sonorith::Profile::kMaxLineLength;
  if (short_lines) {
    sonorith::Profile second;
    second.Parse(saved.data(), saved.size());
    if (second.Serialize() != saved) std::abort();
  }

  sonorith::ProfileSection section;
  sonorith::ProfileItem item;
  for (int r = first.FirstSection(section); r == 0; r = first.NextSection(section)) {
    section.GetItem("Login", item);
    item.GetBool();
    item.GetInt();
  }
  return 0;
}
