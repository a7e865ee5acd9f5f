#pragma once
// A private file for harnesses whose parser reads a file: on a memory file system when
// there is one, so each run costs no disk.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace sonorith::fuzz {

inline const std::string& PrivateFolder() {
  static const std::string folder = [] {
    std::string pattern =
        std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/sonorith-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

// Writes the bytes to name in the private folder and returns its path.
inline std::string WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = PrivateFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace sonorith::fuzz
