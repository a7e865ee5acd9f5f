#pragma once
// Writing 16-bit mono PCM recordings as WAV files with libsndfile. The file is built
// in memory and then saved through the atomic-save helper, so an existing recording
// is replaced whole or not at all (a full disk or a read-only folder leaves it as it
// was).
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

// The bytes of a WAV file (PCM 16-bit, one channel) holding the samples; empty when
// libsndfile refuses.
std::string EncodeWav16Mono(const std::vector<int16_t>& samples, int rate);
// Saves the samples as a WAV file replacing path atomically; false when it could not be
// written (the old file, if any, untouched).
bool SaveWav16Mono(const std::string& path, const std::vector<int16_t>& samples, int rate);

}  // namespace sonorith
