#pragma once
// The offline product site: answers every request below the site root with a page
// generated from the program's content (lessons, daily lessons, dictionaries, the
// built-in voice), a file of the site folder (the style sheet), or the page that says
// what a missing page would hold. Serve is thread-safe and may take a while (a look-up
// in a large dictionary, speech): callers run it off the GUI thread.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace sonorith {

class ContentTables;
class DictionaryCatalog;
class LessonWords;

struct SiteFolders {
  std::string site;      // the installation's "site" folder: style sheet and other files
  std::string exercise;  // an exercise folder (index files of the lesson lists)
  std::string samples;   // where made word sounds are saved (Sounds/Samples)
};

struct SiteReply {
  bool ok = true;  // false: the request failed (the engine shows its error)
  std::string mime = "text/html";
  std::string body;
};

class OfflineSite {
 public:
  // catalog: the dictionaries (shared, it is thread-safe); null for Debian's folders.
  explicit OfflineSite(SiteFolders folders, std::shared_ptr<DictionaryCatalog> catalog = nullptr);
  ~OfflineSite();
  OfflineSite(const OfflineSite&) = delete;
  OfflineSite& operator=(const OfflineSite&) = delete;

  // path: below the site root, without a leading "/" ("Links/start_page.html");
  // query: after "?", percent-encoded as in the address. cancel is set when nobody
  // waits for the answer any more.
  SiteReply Serve(std::string_view path, std::string_view query,
                  const std::atomic<bool>* cancel = nullptr) const;

  const SiteFolders& Folders() const { return folders_; }

 private:
  SiteReply Generated(const std::string& lower_path, std::string_view path, std::string_view query,
                      const std::atomic<bool>* cancel, bool* handled) const;
  SiteReply FileOrMissing(std::string_view path, std::string_view query) const;

  SiteFolders folders_;
  std::shared_ptr<DictionaryCatalog> catalog_;
  std::unique_ptr<ContentTables> tables_;
  std::unique_ptr<LessonWords> words_;
  mutable std::atomic<uint64_t> strip_count_{0};
};

// The exercise folder of an installation: "American_English" when it is there, else
// the first folder holding a "version" file; "" when there is none.
std::string FindExerciseFolder(const std::string& installation);

}  // namespace sonorith
