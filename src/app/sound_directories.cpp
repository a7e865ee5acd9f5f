/*
 * Turns the Settings page's directory choices into the ordered list of folders that are searched
 * for sounds. SoundDirectoryRequests marks unticked fields with "-false". ResolveSoundDirectories
 * drops those and any missing folders, may search mounted discs on the first detection, and always
 * closes the list with the installation's folders. BuildSoundDirectories then lists the "*.wav"
 * files of each folder. The disc search walks the mount points from DefaultMountPoints and accepts
 * a folder only when it holds its marker file.
 */
#include "app/sound_directories.h"

#include <algorithm>

#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

bool HasMarker(const std::string& folder, const char* marker) {
  std::string path = FindFileNoCase(folder, marker);
  // The marker must exist as a file inside the folder; the name lookup finding it is not enough.
  return !path.empty() && FileExists(path);
}

std::string DiscFolder(const std::string& mount, const char* folder, const char* marker) {
  std::string path = FindFileNoCase(mount, folder);
  // Empty when the folder is missing or lacks its marker, which FindFileSoundDiscs reads as not
  // found there.
  return !path.empty() && DirectoryExists(path) && HasMarker(path, marker) ? path : std::string();
}

}  // namespace

std::vector<std::string> SoundDirectoryRequests(const std::string& field_1, bool enabled_1,
                                                const std::string& field_2, bool enabled_2,
                                                bool selected_sounds, const std::string& user_sound_folder) {
  std::vector<std::string> requests;
  // An unticked field is still passed on, marked with "-false", so that the resolver can skip it;
  // an empty field is left out altogether.
  if (!field_1.empty()) requests.push_back(enabled_1 ? field_1 : field_1 + "-false");
  if (!field_2.empty()) requests.push_back(enabled_2 ? field_2 : field_2 + "-false");
  if (selected_sounds) requests.push_back(user_sound_folder);
  return requests;
}

std::vector<std::string> DefaultMountPoints() {
  std::vector<std::string> points;
  auto children = [](const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : ListDirectory(folder))
      if (e.is_directory) out.push_back(JoinPath(folder, e.name));
    // Sorting gives the mount points a fixed order, so which disc is found first does not depend
    // on listing order.
    std::sort(out.begin(), out.end());
    return out;
  };
  // Each entry of /media counts both itself and its own subfolders. For /run/media only the
  // grandchildren count, and for /mnt only its entries.
  for (const auto& m : children("/media")) {
    points.push_back(m);
    for (const auto& inner : children(m)) points.push_back(inner);
  }
  for (const auto& user : children("/run/media"))
    for (const auto& m : children(user)) points.push_back(m);
  for (const auto& m : children("/mnt")) points.push_back(m);
  return points;
}

SoundDiscs FindSoundDiscs(const std::vector<std::string>& mount_points) {
  SoundDiscs found;
  for (const auto& mount : mount_points) {
    // Each kind keeps the first mount point that has it, and the loop stops early once both kinds
    // are known.
    if (found.basic.empty()) found.basic = DiscFolder(mount, "BasicWords", "DetectX1.wav");
    if (found.advanced.empty()) found.advanced = DiscFolder(mount, "AdvancedWords", "DetectX2.wav");
    if (!found.basic.empty() && !found.advanced.empty()) break;
  }
  return found;
}

SoundDirectoryList ResolveSoundDirectories(const std::vector<std::string>& requests,
                                           const std::string& exe_dir, bool first_detection,
                                           const std::function<std::vector<std::string>()>& mount_points,
                                           const std::string& data_dir) {
  SoundDirectoryList list;
  for (const auto& request : requests) {
    if (EndsWith(request, "-false") || !DirectoryExists(request)) continue;
    std::string dir = request;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    list.directories.push_back(dir);
  }
  if (list.directories.empty() && first_detection) {
    // The mount points are asked for only here, through the function, so a scan that needs no disc
    // search never walks them.
    list.found = FindSoundDiscs(mount_points());
    if (!list.found.basic.empty()) list.directories.push_back(list.found.basic);
    if (!list.found.advanced.empty()) list.directories.push_back(list.found.advanced);
  }
  // The downloads folder goes ahead of the installation's folders in search order.
  if (!data_dir.empty() && data_dir != exe_dir) {
    std::string downloads = ResolvePathNoCase(data_dir, "Sounds/Samples");
    // When the lookup gives nothing, the joined path is used anyway.
    list.directories.push_back(downloads.empty() ? JoinPath(data_dir, "Sounds/Samples") : downloads);
  }
  std::string sounds = JoinPath(exe_dir, "Sounds");
  std::string samples = FindFileNoCase(sounds, "Samples");
  list.directories.push_back(samples.empty() ? JoinPath(sounds, "Samples") : samples);
  // These last two pushes always happen, which is why the directory list is never empty.
  list.directories.push_back(sounds);
  return list;
}

SoundDirectoryList BuildSoundDirectories(const std::vector<std::string>& requests, const std::string& exe_dir,
                                         bool first_detection, const std::vector<std::string>& mount_points,
                                         const std::string& data_dir) {
  SoundDirectoryList list = ResolveSoundDirectories(
      requests, exe_dir, first_detection, [&mount_points] { return mount_points; }, data_dir);
  for (const auto& dir : list.directories)
    for (auto& name : ListFiles(dir, "*.wav")) list.known_sounds.push_back(std::move(name));
  // Names from all folders are merged and sorted together, so a name found in two folders appears
  // twice.
  std::sort(list.known_sounds.begin(), list.known_sounds.end());
  return list;
}

}  // namespace sonorith
