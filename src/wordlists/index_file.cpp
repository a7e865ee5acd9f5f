/*
 * Reads word index files and names where lesson lists keep them. ReadIndexFile resolves the path
 * ignoring case, reads the whole file and passes its bytes to SplitIndexLines. IndexFilePath and
 * LessonIndexRelativePath together build the path a lesson list box reads from.
 */
#include "wordlists/index_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {

std::vector<std::string> SplitIndexLines(const char* data, size_t size, std::string* unterminated) {
  std::vector<std::string> lines;
  std::string line;
  size_t line_start = 0;
  for (size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c == '\n') {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      line_start = i + 1;
    } else if (c > 27 && c != ' ') {
      line += static_cast<char>(c);
    }
  }
  // line_start marks the raw start of the last line, so unterminated gets its bytes unfiltered:
  // "cat\r\ndog " gives lines {"cat"} and unterminated "dog ".
  if (unterminated) unterminated->assign(data + line_start, size - line_start);
  return lines;
}

std::string ResolveIndexFile(const std::string& path) {
  if (path.empty()) return {};
  // The exact path is tried first; only when it is missing are components matched ignoring case.
  if (FileExists(path)) return path;
  std::string resolved =
      path[0] == '/' ? ResolvePathNoCase("/", path.substr(1)) : ResolvePathNoCase("", path);
  return FileExists(resolved) ? resolved : std::string();
}

bool ReadIndexFile(const std::string& path, std::vector<std::string>& lines, std::string* unterminated) {
  lines.clear();
  if (unterminated) unterminated->clear();
  std::string real = ResolveIndexFile(path);
  if (real.empty()) return false;
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is retried; any other error leaves lines and unterminated
      // empty.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (ok) lines = SplitIndexLines(bytes.data(), bytes.size(), unterminated);
  return ok;
}

std::string IndexFilePath(const std::string& exe_directory, const std::string& user_name,
                          const std::string& exercise_name, const std::string& relative_path) {
  if (relative_path.empty()) return {};
  // Example: ("/opt/app", "ann", "Lessons", "Vowels/x.idx") gives
  // "/opt/app/ann/Lessons/Vowels/x.idx".
  return JoinPath(JoinPath(JoinPath(exe_directory, user_name), exercise_name), relative_path);
}

std::string LessonIndexRelativePath(const std::string& list_name, const std::string& chosen) {
  // Only the vowel and consonant lists strip the panel prefix: ("m_lb_cwords_1", "m_pl_b") gives
  // "Consonants/Consonant_b.idx", while the rule lists use chosen as given.
  std::string sound = StartsWith(chosen, "m_pl_") ? chosen.substr(5) : chosen;
  if (list_name == "m_lb_vwords_1" || list_name == "m_lb_vwords_2") return "Vowels/" + sound + ".idx";
  if (list_name == "m_lb_cwords_1" || list_name == "m_lb_cwords_2")
    return "Consonants/Consonant_" + sound + ".idx";
  if (list_name == "m_lb_silent_letter") return "Silents/Silent" + chosen + ".idx";
  if (list_name == "m_lb_double_letter") return "Doubles/Double" + chosen + ".idx";
  if (list_name == "m_lb_two_vowel") return "TwoVowels/" + chosen + "_sound.idx";
  if (list_name == "m_lb_end_D_or_S") return "Ends/End_" + chosen + ".idx";
  return {};
}

}  // namespace sonorith
