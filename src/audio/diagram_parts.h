#pragma once
// The parts of a word on the Sound Diagrams page. A word of V samples is cut into up
// to three sections: [0, first_end), [first_end, second_end) and [second_end, V).
// The positions are kept in samples, so a part plays exactly what was selected; the
// header bar above the waveform shows the sections as pixel widths that add up to
// the waveform's width.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "audio/break_file.h"

namespace sonorith {

struct DiagramParts {
  int64_t first_end = 0;
  int64_t second_end = 0;
  int64_t view_end = 0;  // V: the whole word is shown

  // One section: the whole word.
  static DiagramParts Whole(int64_t view_end);
  bool HasSecondPart() const { return second_end > first_end; }
  bool operator==(const DiagramParts& o) const {
    return first_end == o.first_end && second_end == o.second_end && view_end == o.view_end;
  }
};

// What the waveform reports on a mouse change, in samples.
struct WaveMouse {
  int64_t cursor = 0;
  int64_t select_begin = 0;
  int64_t select_end = 0;
};

// The outcome of a mouse change: the new sections, and the break file to write (none
// when the cursor is at 0).
struct MouseChange {
  DiagramParts parts;
  std::optional<BreakPoints> write;
};

// A mouse change on the waveform:
//  - cursor at 0 while a second part exists: nothing changes;
//  - cursor at 0, no selection: one part;
//  - cursor at 0, a selection up to e: sections 0, [0, e), [e, V); nothing written;
//  - cursor c elsewhere, no selection (e = 0 or e = s): two parts cut at c; writes "c c";
//  - a selection s..e: three parts cut at s and e; writes "s e".
// Positions are clamped to [0, V].
MouseChange OnWaveMouseChange(const DiagramParts& current, const WaveMouse& mouse);

// The sections a break file shows: no break (b1 or b2 is 0) one part; b1 = b2 two
// parts cut there; otherwise three parts. The breaks are clamped to V.
DiagramParts PartsFromBreaks(const BreakPoints& breaks, int64_t view_end);

// Pixel widths of the three sections over a waveform width pixels wide; they add up
// to width (sample x width / V, multiplied before dividing).
std::array<int, 3> SectionWidths(const DiagramParts& parts, int width);

// The "play" command of a section (0 "First", 1 "Second", 2 "Third") on "current_play".
std::string PartPlayCommand(const DiagramParts& parts, int section);

// The sample under pixel x of a waveform width pixels wide showing V samples, and back.
int64_t SampleAtPixel(int x, int width, int64_t view_end);
int PixelOfSample(int64_t sample, int width, int64_t view_end);

}  // namespace sonorith
