#pragma once
// The classroom settings file, "classroom.data" in the user's folder:
//
//   [CLASSROOM]
//   Port = 1024          TCP port of the teacher's server (students connect to it)
//   ClassKey =           optional shared key; empty: the plain protocol
//   MaxStudents = 50     connections a teacher accepts at once
//
// Missing keys and values out of range keep their defaults.
#include <string>

#include "utils/read_status.h"

namespace sonorith {

inline constexpr const char* kClassroomSettingsFile = "classroom.data";

struct ClassroomSettings {
  static constexpr int kDefaultPort = 1024;
  static constexpr int kDefaultMaxStudents = 50;
  static constexpr int kMostStudents = 1000;

  int port = kDefaultPort;
  std::string class_key;
  int max_students = kDefaultMaxStudents;
};

// Unless kRead, settings stays as it was.
ReadStatus ReadClassroomSettings(const std::string& path, ClassroomSettings& settings);
// Writes the file atomically; false when it cannot be written.
bool WriteClassroomSettings(const std::string& path, const ClassroomSettings& settings);

}  // namespace sonorith
