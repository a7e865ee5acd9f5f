#pragma once
// Atomic replacement of a file: the new content goes to a temporary file in the
// same folder, is flushed to disk and then renamed over the target, so a crash,
// a kill or a full disk leaves either the old file or the complete new one.
#include <string>
#include <string_view>

namespace sonorith {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();  // discards an uncommitted temporary file
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file next to the target. False when the folder is
  // missing or not writable.
  bool Open();
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; false (and the file is spoiled) on any write error.
  bool Write(std::string_view bytes);
  // Flushes, syncs and renames over the target. False leaves the target untouched.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

// Writes the whole content atomically; false leaves any old file untouched.
bool SaveFileAtomically(const std::string& path, std::string_view content);

// Whether a file name (without its folder) is one of the temporary files Open makes:
// the target's name, ".tmp-" and six letters or digits. Only a writer killed in the
// middle of a save leaves one behind.
bool IsAtomicFileTemporaryName(std::string_view name);

}  // namespace sonorith
