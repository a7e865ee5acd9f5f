#pragma once
// Start-up cleaning of the temporary files that writers killed in the middle of a save
// left behind (see AtomicFile). Only files named exactly as AtomicFile names its
// temporaries are removed, and only in the folders given: nothing else of the
// learner's is touched.
#include <string>

namespace sonorith {

// Removes the regular files of folder whose names are AtomicFile temporaries, and
// those of its subfolders down to depth levels below it (symbolic links are neither
// followed nor removed). In a folder that a save may be writing to right now (one
// shared with another running copy), older_than_seconds spares temporaries modified
// more recently than that. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& folder, int depth = 0, int older_than_seconds = 0);

}  // namespace sonorith
