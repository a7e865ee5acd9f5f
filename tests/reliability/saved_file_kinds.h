#pragma once
// Every kind of file the program rewrites, each with a writer that saves a numbered
// version of it through the program's own save code. Version v is always the same
// bytes, and versions differ in length (up to tens of kilobytes), so a file can be
// told to be one whole version or none. The reliability tests (kills, full disks,
// read-only folders) run over this table; a new kind of file is one more line.
#include <ostream>
#include <string>
#include <vector>

namespace sonorith::reliability {

struct SavedFileKind {
  const char* name;       // test name part: letters, digits and "_" only
  const char* file_name;  // the file's name in its folder
  // Saves version (>= 0) to path through the program's save code; false when the save failed.
  bool (*save)(const std::string& path, int version);
  // When set, makes what the save of that version reads (not a saved file itself);
  // run before each save, and before a disk is filled for one.
  void (*prepare)(const std::string& path, int version) = nullptr;
};

const std::vector<SavedFileKind>& SavedFileKinds();

// Test output names the kind.
inline void PrintTo(const SavedFileKind& kind, std::ostream* out) { *out << kind.name; }

// The largest version the writers make (every version v is saved like v % (kLargest + 1)
// in size); version 0 is the smallest.
constexpr int kLargestVersion = 40;

}  // namespace sonorith::reliability
