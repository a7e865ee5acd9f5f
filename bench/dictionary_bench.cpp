// Dictionary look-ups as the dictionary pages make them: one word in WordNet and in the
// largest FreeDict dictionary (English-German), after the first look-up (which opens
// the files), beside the command-line tools "wn" and "dict" where they are installed.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include "command_runner.h"
#include "web/dictionary_catalog.h"
#include "web/dictionary_html.h"
#include "web/freedict_dictionary.h"
#include "web/wordnet_dictionary.h"

namespace {

using sonorith::DictionaryCatalog;
using sonorith::DictionaryState;
using sonorith::LookupResult;
using sonorith::LookupStatus;

const char* const kWords[] = {"dog", "run", "pronunciation", "beautiful", "houses", "ran", "quickly", "the"};

DictionaryCatalog& Catalog() {
  static DictionaryCatalog catalog;
  return catalog;
}

bool Installed(benchmark::State& state, const std::string& language) {
  LookupResult probe = Catalog().Lookup(language, "dog");
  if (probe.status == LookupStatus::kFound) return true;
  state.SkipWithError(probe.message.c_str());
  return false;
}

// Opening the files and the first look-up, as the first dictionary page of a session.
template <typename Dictionary>
void FirstLookup(benchmark::State& state, Dictionary make) {
  for (auto _ : state) {
    auto dictionary = make();
    if (dictionary->Open() != DictionaryState::kReady) {
      state.SkipWithError("not installed");
      break;
    }
    benchmark::DoNotOptimize(dictionary->Lookup("dog"));
  }
}

void BM_WordNetFirstLookup(benchmark::State& state) {
  FirstLookup(state, [] { return std::make_unique<sonorith::WordNetDictionary>(); });
}
BENCHMARK(BM_WordNetFirstLookup)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FreedictGermanFirstLookup(benchmark::State& state) {
  FirstLookup(state, [] {
    return std::make_unique<sonorith::FreedictDictionary>(sonorith::kDictdFolder, "freedict-eng-deu",
                                                          "German");
  });
}
BENCHMARK(BM_FreedictGermanFirstLookup)->Unit(benchmark::kMillisecond)->Iterations(5);

void Lookup(benchmark::State& state, const std::string& language) {
  if (!Installed(state, language)) return;
  const char* word = kWords[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(Catalog().Lookup(language, word));
  state.SetLabel(word);
}

void BM_WordNetLookup(benchmark::State& state) { Lookup(state, "English"); }
BENCHMARK(BM_WordNetLookup)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_FreedictGermanLookup(benchmark::State& state) { Lookup(state, "German"); }
BENCHMARK(BM_FreedictGermanLookup)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_FreedictSpanishLookup(benchmark::State& state) { Lookup(state, "Spanish"); }
BENCHMARK(BM_FreedictSpanishLookup)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// A different common word each time, so the chunk cache rarely helps: the cost a
// learner sees looking up one new word after another.
const char* const kCommonWords[] = {
    "time",  "person",  "year",  "way",    "day",   "thing", "man",  "world", "life",  "hand",
    "part",  "child",   "eye",   "woman",  "place", "work",  "week", "case",  "point", "number",
    "group", "problem", "fact",  "be",     "have",  "do",    "say",  "get",   "make",  "go",
    "know",  "take",    "see",   "come",   "think", "look",  "want", "give",  "use",   "find",
    "tell",  "ask",     "seem",  "feel",   "try",   "leave", "call", "good",  "new",   "first",
    "last",  "long",    "great", "little", "own",   "other", "old",  "right", "big",   "high"};

void DistinctWords(benchmark::State& state, const std::string& language) {
  if (!Installed(state, language)) return;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Catalog().Lookup(language, kCommonWords[next]));
    next = (next + 1) % (sizeof kCommonWords / sizeof kCommonWords[0]);
  }
}

void BM_WordNetDistinctWords(benchmark::State& state) { DistinctWords(state, "English"); }
BENCHMARK(BM_WordNetDistinctWords)->Unit(benchmark::kMicrosecond);

void BM_FreedictGermanDistinctWords(benchmark::State& state) { DistinctWords(state, "German"); }
BENCHMARK(BM_FreedictGermanDistinctWords)->Unit(benchmark::kMicrosecond);

void BM_FreedictSpanishDistinctWords(benchmark::State& state) { DistinctWords(state, "Spanish"); }
BENCHMARK(BM_FreedictSpanishDistinctWords)->Unit(benchmark::kMicrosecond);

// A look-up and its page fragment: the work of one dictionary page.
void BM_WordNetLookupAndRender(benchmark::State& state) {
  if (!Installed(state, "English")) return;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        sonorith::RenderLookupHtml(Catalog().Lookup("English", "run"), "English_2_English_demo.php?word="));
}
BENCHMARK(BM_WordNetLookupAndRender)->Unit(benchmark::kMicrosecond);

// The command-line tools: a whole process per look-up, as a page calling them would pay.
void BM_WnCommand(benchmark::State& state) {
  if (!sonorith::bench::HasProgram("/usr/bin/wn")) {
    state.SkipWithError("wn is not installed (Debian package wordnet)");
    return;
  }
  for (auto _ : state) sonorith::bench::RunQuietly({"wn", "dog", "-over"});
}
BENCHMARK(BM_WnCommand)->Unit(benchmark::kMillisecond);

void BM_DictCommandGerman(benchmark::State& state) {
  // "dict" asks a dictd server; only measured when one answers on this machine.
  if (!sonorith::bench::HasProgram("/usr/bin/dict") ||
      sonorith::bench::RunQuietly({"dict", "-h", "localhost", "-d", "fd-eng-deu", "dog"}) != 0) {
    state.SkipWithError("no dict client or no dictd server with fd-eng-deu on localhost");
    return;
  }
  for (auto _ : state) sonorith::bench::RunQuietly({"dict", "-h", "localhost", "-d", "fd-eng-deu", "dog"});
}
BENCHMARK(BM_DictCommandGerman)->Unit(benchmark::kMillisecond);

}  // namespace
