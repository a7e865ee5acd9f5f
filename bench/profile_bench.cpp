// Loading and saving a settings file of realistic size.
#include <benchmark/benchmark.h>

#include <string>

#include "app/profile.h"

// Sections of "Key = value" lines with CRLF endings and a blank line after each; value is i *
// 7919, e.g. Key2 = 15838.
static std::string SettingsText(int sections, int items) {
  std::string text;
  for (int s = 0; s < sections; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int i = 0; i < items; ++i) text += "Key" + std::to_string(i) + " = " + std::to_string(i * 7919) + "\r\n";
    text += "\r\n";
  }
  return text;
}

static void BM_ProfileParse(benchmark::State& state) {
  std::string text = SettingsText(6, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh Profile each iteration, so every parse starts empty; bytes processed counts the
    // whole text once per iteration.
    sonorith::Profile profile;
    profile.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(profile);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProfileParse)->Arg(20)->Arg(2000);
