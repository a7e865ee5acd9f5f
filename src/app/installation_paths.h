#pragma once
// Where a file of the installation lives. The program reads its data from the
// installation folder and writes the learner's files into the data folder, which
// is laid out as the installation is: <data>/users.data, <data>/dorvo.data,
// <data>/<user>/..., <data>/<user>_mistakes_student.csv, <data>/IPA.data,
// <data>/Sounds/Samples/ (downloads). When the installation can be written, the
// two folders are one and every path below is the installation's own.
#include <string>

namespace sonorith {

class InstallationPaths {
 public:
  InstallationPaths() = default;
  // One folder for reading and writing.
  explicit InstallationPaths(const std::string& folder) : InstallationPaths(folder, folder) {}
  InstallationPaths(std::string folder, std::string data_folder);

  const std::string& Folder() const { return folder_; }           // the installation
  const std::string& DataFolder() const { return data_folder_; }  // the learner's files
  bool Separate() const { return folder_ != data_folder_; }

  // The file to read for a "/"-separated path below the installation: the data
  // folder's when it is there, else the installation's (names ignore case, as
  // every lookup does); the data folder's path when neither exists.
  std::string ReadPath(const std::string& relative) const;
  // The file to write: the data folder's, found ignoring case when it exists.
  std::string WritePath(const std::string& relative) const;
  // The learner's own folder: <data>/<user>.
  std::string UserFolder(const std::string& user) const;
  // Downloaded sounds: the data folder's Sounds/Samples.
  std::string DownloadFolder() const;

 private:
  std::string folder_;
  std::string data_folder_;
};

}  // namespace sonorith
