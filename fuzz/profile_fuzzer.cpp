// Two properties of the settings file format.
//  1. Whatever the parser keeps from arbitrary bytes, saved and parsed again, reads
//     back the same (when the format can hold all of it).
//  2. A profile built from arbitrary names and values that Profile::RoundTrips
//     accepts is read back exactly as it was built: Save (which refuses anything
//     else) never writes what the next Load reads differently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/profile.h"

namespace {

// Every section and item with explicit lengths, so different contents never print alike.
std::string Dump(sonorith::Profile& profile) {
  std::string out;
  sonorith::ProfileSection section;
  for (int r = profile.FirstSection(section); r == 0; r = profile.NextSection(section)) {
    out += "S" + std::to_string(section.GetName().size()) + ":" + section.GetName();
    sonorith::ProfileItem item;
    for (int i = section.FirstItem(item); i == 0; i = section.NextItem(item)) {
      out += "N" + std::to_string(item.GetName().size()) + ":" + item.GetName();
      out += "V" + std::to_string(item.GetValue().size()) + ":" + item.GetValue();
    }
  }
  return out;
}

bool AllRoundTrip(sonorith::Profile& profile) {
  sonorith::ProfileSection section;
  for (int r = profile.FirstSection(section); r == 0; r = profile.NextSection(section))
    if (!sonorith::Profile::RoundTrips(section)) return false;
  return true;
}

void ExpectReadBackSame(sonorith::Profile& profile) {
  if (!AllRoundTrip(profile)) return;
  std::string saved = profile.Serialize();
  sonorith::Profile again;
  again.Parse(saved.data(), saved.size());
  if (Dump(again) != Dump(profile)) std::abort();
}

// Fields separated by 0x1E (a new section: its name follows) and 0x1F (the next
// name or value of the current section's items).
void BuildFromFields(const std::string& data, sonorith::Profile& profile) {
  sonorith::ProfileSection section;
  bool open = false;
  std::string field, name;
  bool want_value = false;
  auto end_field = [&](char separator) {
    if (!open) {
      section = sonorith::ProfileSection(field);
      open = true;
    } else if (!want_value) {
      name = field;
      want_value = true;
    } else {
      section.AppendItem(sonorith::ProfileItem(name, field));
      want_value = false;
    }
    if (separator == '\x1e') {
      profile.AddSection(section);
      open = false;
      want_value = false;
    }
    field.clear();
  };
  for (char c : data) {
    if (c == '\x1e' || c == '\x1f')
      end_field(c);
    else
      field.push_back(c);
  }
  end_field('\x1e');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  sonorith::Profile parsed;
  parsed.Parse(bytes.data(), bytes.size());
  ExpectReadBackSame(parsed);

  sonorith::Profile built;
  BuildFromFields(bytes, built);
  ExpectReadBackSame(built);

  sonorith::ProfileSection section;
  sonorith::ProfileItem item;
  for (int r = parsed.FirstSection(section); r == 0; r = parsed.NextSection(section)) {
    section.GetItem("Login", item);
    item.GetBool();
    item.GetInt();
  }
  return 0;
}
