/*
 * Serves each request of the offline site in two steps: Serve drops leading slashes and asks
 * Generated, which compares the lower-cased path with the pages it can build from the lesson
 * tables, lesson words, dictionary catalog and speech. When no page matches, FileOrMissing reads
 * the file from the site folder or renders the missing-page text. Generated reports a match
 * through its handled flag, because its empty default reply is also a valid reply. The object's
 * only mutable member is the atomic strip counter, which lets concurrent const calls show the tips
 * of the narrow strip in turn.
 */
#include "web/offline_site.h"

#include <fstream>
#include <iterator>

#include "content/content_tables.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/daily_lessons.h"
#include "web/dictionary_catalog.h"
#include "web/lesson_words.h"
#include "web/lookup_pages.h"
#include "web/missing_page.h"
#include "web/percent_encoding.h"
#include "web/site_pages.h"
#include "web/speech_pages.h"
#include "web/tutorial_pages.h"

namespace sonorith {
namespace {

// Files above 64 MiB (64 << 20 bytes) are not read; FileOrMissing answers them with the missing
// page instead.
constexpr std::streamoff kMaxSiteFileBytes = 64 << 20;

// The caller must pass the path already in lower case, because the endings are compared exactly;
// "Links/Style.CSS" lowered to "links/style.css" gives text/css.
std::string MimeOfFile(const std::string& lower_path) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html"},     {".htm", "text/html"},     {".php", "text/html"},  {".css", "text/css"},
      {".js", "text/javascript"}, {".png", "image/png"},     {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},      {".svg", "image/svg+xml"}, {".wav", "audio/wav"},  {".txt", "text/plain"},
  };
  // The first ending that matches wins; a path with an unknown ending, or with none, falls through
  // to application/octet-stream.
  for (const auto& [ending, mime] : kTypes)
    if (EndsWith(lower_path, ending)) return mime;
  return "application/octet-stream";
}

// A query value without turning "+" into a blank (words, not form fields).
std::string WordValue(std::string_view query, std::string_view name) {
  // Walks the raw query one "&"-separated pair at a time and returns the first pair whose decoded
  // name matches. A name without "=" yields "", as does a missing name. With "word=a+b&make=1" and
  // name "word" the result is "a+b", where QueryValue would give "a b".
  std::string_view rest = query;
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const size_t eq = pair.find('=');
    // Names are decoded before comparing, so "%77ord=x" also matches "word".
    if (PercentDecode(pair.substr(0, eq), false) == name)
      return eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1), false);
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return std::string();
}

}  // namespace

// The "American_English" entry is looked up without regard to case and must be a directory.
// Otherwise the first directory in ListDirectory's order that holds a "version" file wins.
std::string FindExerciseFolder(const std::string& installation) {
  const std::string american = FindFileNoCase(installation, "American_English");
  if (!american.empty() && DirectoryExists(american)) return american;
  for (const DirEntry& entry : ListDirectory(installation)) {
    const std::string folder = JoinPath(installation, entry.name);
    if (DirectoryExists(folder) && !FindFileNoCase(folder, "version").empty()) return folder;
  }
  return std::string();
}

// A null catalog is replaced by an empty DictionaryCatalog, so Generated can always dereference
// catalog_. words_ may read folders_.exercise because folders_ is declared first and is therefore
// initialised first.
OfflineSite::OfflineSite(SiteFolders folders, std::shared_ptr<DictionaryCatalog> catalog)
    : folders_(std::move(folders)),
      catalog_(catalog ? std::move(catalog) : std::make_shared<DictionaryCatalog>()),
      tables_(std::make_unique<ContentTables>()),
      words_(std::make_unique<LessonWords>(folders_.exercise)) {}

// Defined here, where ContentTables and LessonWords are complete types, so the unique_ptr members
// can delete them.
OfflineSite::~OfflineSite() = default;

SiteReply OfflineSite::Serve(std::string_view path, std::string_view query,
                             const std::atomic<bool>* cancel) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Only Generated sets handled; the reply alone cannot signal a miss, since its defaults (ok,
  // text/html, empty body) are a legitimate answer.
  bool handled = false;
  SiteReply reply = Generated(ToLower(path), path, query, cancel, &handled);
  // The fallback gets the path in its original case; ResolvePathNoCase matches it against the
  // folder.
  return handled ? reply : FileOrMissing(path, query);
}

SiteReply OfflineSite::Generated(const std::string& lower, std::string_view path, std::string_view query,
                                 const std::atomic<bool>* cancel, bool* handled) const {
  // QueryValue expects a whole address, so the query gets a leading "?"; it also turns "+" into a
  // blank, unlike WordValue, which is used for words.
  const std::string address = "?" + std::string(query);
  auto value = [&](const char* name) { return QueryValue(address, name); };
  // One "../" per folder of the request: "Links/Profession/demo4.php" gives "../../" for the style
  // sheet and the navigation links.
  const std::string root = RootOfPath(path);
  const SiteContent content{*tables_, *words_};
  SiteReply reply;
  // Every generated page leaves reply.ok and reply.mime at their defaults, so its answer is a
  // successful HTML reply.
  auto page = [&](const SitePage& p) {
    *handled = true;
    reply.body = RenderSitePage(p, root);
    return reply;
  };

  if (lower == "links/start_page.html") return page(StartPage());
  if (lower == "links/how_to_study_online.html") return page(HowToStudyOnlinePage());
  if (lower == "links/resources.php") return page(ResourcesPage());
  if (lower == "links/server.php") return page(ServerPage());
  if (lower == "links/online_teachers.php") return page(OnlineTeachersPage());
  if (lower == "links/dailylesson.php") return page(DailyLessonPage(value("day"), content));
  if (lower == "links/profession/demo4.php" || lower == "links/profession/index.php")
    return page(TutorialPage(WordValue(query, "word"), content));
  // sizeof counts the terminating zero, hence the "- 1": the 17 characters of the prefix are cut
  // off. If MainPageTutorial finds nothing, the checks below still run.
  if (StartsWith(lower, "links/profession/")) {
    if (auto tutorial = MainPageTutorial(lower.substr(sizeof "links/profession/" - 1), content))
      return page(*tutorial);
  }
  // "Links/English_2_Spanish_demo.php" gives the language "Spanish", cut from the original-case
  // path. The size check rejects "links/english_2__demo.php", whose language would be empty,
  // because lower must be longer than 16 + 9 bytes.
  const std::string_view dictionary_prefix = "links/english_2_", dictionary_suffix = "_demo.php";
  if (StartsWith(lower, dictionary_prefix) && EndsWith(lower, dictionary_suffix) &&
      lower.size() > dictionary_prefix.size() + dictionary_suffix.size()) {
    const std::string_view language = path.substr(
        dictionary_prefix.size(), path.size() - dictionary_prefix.size() - dictionary_suffix.size());
    return page(DictionaryLookupPage(language, value("word"), *catalog_));
  }
  if (lower == "links/google_search.php") return page(WebSearchPage(value("word")));
  if (lower == "links/web_translate.php") {
    // The address to translate is the rest of the query: it may hold "&" and a
    // translation address of its own.
    const size_t url = query.find("url=");
    const std::string address =
        url == std::string_view::npos ? std::string() : PercentDecode(query.substr(url + 4), false);
    return page(PageTranslationPage(value("language"), address));
  }
  if (lower == "links/downloadsoundfile.php")
    return page(SoundDownloadPage(WordValue(query, "word"), WordValue(query, "make") == "1", folders_.samples,
                                  cancel));
  // Accepts pages one level below links/: no "/" may follow the 6-byte prefix.
  // "links/thesaurus.php" gives the resource "thesaurus", served only if IsResourcePage accepts
  // it. Pages named earlier, such as resources.php and dailylesson.php, have already returned.
  if (StartsWith(lower, "links/") && EndsWith(lower, ".php") && lower.find('/', 6) == std::string::npos) {
    const std::string resource = lower.substr(6, lower.size() - 6 - 4);
    if (IsResourcePage(resource))
      return page(ResourcePage(resource, WordValue(query, "word"), content, *catalog_));
  }
  if (lower == "tts/tts_pro_4_demo.php") return page(TextToSpeechPage());
  // The sound bypasses RenderSitePage, so handled, ok and the MIME type are set here; a failed
  // synthesis yields ok false.
  if (lower == "tts/speak.wav") {
    *handled = true;
    SpokenSound sound = SpeakText(value("text"), value("voice"), value("rate"), cancel);
    reply.ok = sound.ok;
    reply.mime = "audio/wav";
    reply.body = std::move(sound.wav);
    return reply;
  }
  // The post-increment on the atomic is a single fetch-add, so concurrent Serve calls get distinct
  // tip numbers even though Serve is const.
  if (lower == "web/ads_horizontal.php") return page(TipStripPage(value("word"), strip_count_++));
  // cmd.php at any depth gets the same page; root keeps its start-page link valid from that
  // folder.
  if (lower == "cmd.php" || EndsWith(lower, "/cmd.php")) return page(CommandLinkPage(root));
  // No match: handled stays false and Serve discards this empty reply.
  return reply;
}

SiteReply OfflineSite::FileOrMissing(std::string_view path, std::string_view query) const {
  SiteReply reply;
  const std::string relative(path);
  std::string resolved;
  // An empty path, or one containing ".." or a backslash, is never resolved and so gets the
  // missing page.
  if (!relative.empty() && relative.find("..") == std::string::npos &&
      relative.find('\\') == std::string::npos)
    resolved = ResolvePathNoCase(folders_.site, relative);
  if (!resolved.empty() && FileExists(resolved)) {
    // Opening at the end (ate) lets tellg report the size; a failed open or tellg gives -1, which
    // leads to the missing page.
    std::ifstream in(resolved, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size >= 0 && size <= kMaxSiteFileBytes) {
      in.seekg(0);
      reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // The MIME type comes from the requested path, not the resolved one; both name the same
      // file, differing at most in case.
      reply.mime = MimeOfFile(ToLower(relative));
      return reply;
    }
  }
  // Unresolved, absent and oversized files all land here, with reply.ok still true.
  reply.body = MissingSitePage(relative, query);
  return reply;
}

}  // namespace sonorith
