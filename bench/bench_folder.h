#pragma once
// A temporary folder for one benchmark program, removed with everything in it
// when the program ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sonorith::bench {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sonorith-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

inline BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

}  // namespace sonorith::bench
