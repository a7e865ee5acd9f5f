/*
 * Reads and writes the CLASSROOM section of the classroom settings profile. Reading loads the file
 * raw, turns bare line feeds into CR LF, parses the result as a Profile, and takes Port, ClassKey
 * and MaxStudents only when they are present and, for the numbers, valid. Writing builds a fresh
 * one-section Profile and saves it.
 */
#include "classroom/classroom_settings.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/profile.h"

namespace sonorith {
namespace {

constexpr const char* kSection = "CLASSROOM";

// The value when it is a decimal number from low to high.
std::optional<int> NumberIn(const std::string& value, int low, int high) {
  // At most nine digits keeps number * 10 + digit inside int, since 999,999,999 fits. Signs and
  // spaces are refused, and leading zeros are accepted: "080" gives 80.
  if (value.empty() || value.size() > 9) return std::nullopt;
  int number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < low || number > high) return std::nullopt;
  return number;
}

}  // namespace

ReadStatus ReadClassroomSettings(const std::string& path, ClassroomSettings& settings) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return FailedReadStatus(path);
  std::string content;
  char buffer[4096];
  size_t n;
  // A settings file is small; more than this is not one.
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0 && content.size() < 64 * 1024)
    content.append(buffer, n);
  if (std::ferror(file.get())) return ReadStatus::kUnreadable;
  // People edit this file by hand: a line may end in a line feed alone.
  std::string lines;
  for (size_t i = 0; i < content.size(); ++i) {
    // For example, "Port=2000\nMaxStudents=30" becomes "Port=2000\r\nMaxStudents=30", while
    // existing CR LF pairs stay as they are.
    if (content[i] == '\n' && (i == 0 || content[i - 1] != '\r')) lines += '\r';
    lines += content[i];
  }
  Profile profile;
  profile.Parse(lines.data(), lines.size());
  const ReadStatus status = ReadStatus::kRead;
  ProfileSection section;
  // A file without the section still counts as read, and settings keeps all of its values.
  if (profile.GetSection(kSection, section) != 0) return status;
  ProfileItem item;
  if (section.GetItem("Port", item) == 0)
    settings.port = NumberIn(item.GetValue(), 1, 65535).value_or(settings.port);
  if (section.GetItem("ClassKey", item) == 0) settings.class_key = item.GetValue();
  if (section.GetItem("MaxStudents", item) == 0)
    settings.max_students =
        NumberIn(item.GetValue(), 1, ClassroomSettings::kMostStudents).value_or(settings.max_students);
  return status;
}

bool WriteClassroomSettings(const std::string& path, const ClassroomSettings& settings) {
  ProfileSection section(kSection);
  section.SetInt("Port", settings.port);
  section.SetItem("ClassKey", settings.class_key);
  section.SetInt("MaxStudents", settings.max_students);
  Profile profile;
  profile.AddSection(section);
  return profile.CreateForWriting(path) == 0 && profile.Save() == 0;
}

}  // namespace sonorith
