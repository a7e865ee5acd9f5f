/*
 * Resolves "/"-separated names against the installation and the data folder: reads prefer the data
 * folder, and writes always go there.
 */
#include "app/installation_paths.h"

#include <utility>

#include "utils/file_names.h"

namespace sonorith {

InstallationPaths::InstallationPaths(std::string folder, std::string data_folder)
    : folder_(std::move(folder)), data_folder_(std::move(data_folder)) {}

// When the two folders are one, Separate() is false and the second lookup, which would repeat the
// first, is skipped. A missing file yields the data folder's path, so a later write lands where
// the next read looks.
std::string InstallationPaths::ReadPath(const std::string& relative) const {
  std::string own = ResolvePathNoCase(data_folder_, relative);
  if (!own.empty()) return own;
  if (Separate()) {
    std::string shipped = ResolvePathNoCase(folder_, relative);
    if (!shipped.empty()) return shipped;
  }
  return JoinPath(data_folder_, relative);
}

// An existing file is reused under its name as found ignoring case, so a differently cased copy is
// not created beside it.
std::string InstallationPaths::WritePath(const std::string& relative) const {
  std::string own = ResolvePathNoCase(data_folder_, relative);
  return own.empty() ? JoinPath(data_folder_, relative) : own;
}

std::string InstallationPaths::UserFolder(const std::string& user) const {
  return JoinPath(data_folder_, user);
}

std::string InstallationPaths::DownloadFolder() const { return WritePath("Sounds/Samples"); }

}  // namespace sonorith
