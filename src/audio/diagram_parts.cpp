/*
 * Converts between a word's sections in samples, the waveform's mouse state, the break file's two
 * positions, the header bar's pixel widths and the play command of one section. Every position is
 * first clamped to [0, V], so mouse or file input outside the word never yields a negative or
 * oversized section. OnWaveMouseChange and PartsFromBreaks produce DiagramParts, which
 * SectionWidths and PartPlayCommand then read.
 */
#include "audio/diagram_parts.h"

#include <algorithm>

namespace sonorith {
namespace {

int64_t ClampTo(int64_t value, int64_t view_end) { return std::clamp<int64_t>(value, 0, view_end); }

// value x width / V in 64-bit integers (a 10-minute word at a wide window stays far below the limit).
int64_t Scale(int64_t value, int width, int64_t view_end) {
  return view_end > 0 ? value * width / view_end : 0;
}

}  // namespace

DiagramParts DiagramParts::Whole(int64_t view_end) { return {view_end, view_end, view_end}; }

MouseChange OnWaveMouseChange(const DiagramParts& current, const WaveMouse& mouse) {
  const int64_t v = current.view_end;
  // Clamping comes before the swap, so a selection dragged right to left, e.g. 500..200, becomes s
  // = 200, e = 500.
  const int64_t c = ClampTo(mouse.cursor, v);
  int64_t s = ClampTo(mouse.select_begin, v);
  int64_t e = ClampTo(mouse.select_end, v);
  if (s > e) std::swap(s, e);
  MouseChange change{current, std::nullopt};
  // With the cursor at 0 nothing is ever written, and a selection gives an empty first section,
  // {0, e, V}.
  if (c == 0) {
    if (current.HasSecondPart()) return change;
    change.parts = e == 0 ? DiagramParts::Whole(v) : DiagramParts{0, e, v};
    return change;
  }
  if (e == 0 || e == s) {
    change.parts = {c, v, v};
    change.write = BreakPoints{c, c};
  } else {
    change.parts = {s, e, v};
    change.write = BreakPoints{s, e};
  }
  return change;
}

DiagramParts PartsFromBreaks(const BreakPoints& breaks, int64_t view_end) {
  const int64_t b1 = ClampTo(breaks.first, view_end);
  const int64_t b2 = ClampTo(breaks.second, view_end);
  // Example with V = 1000: breaks 400 400 give {400, 1000, 1000}, a second part that runs to the
  // end with no third.
  if (b1 == 0 || b2 == 0 || b1 > b2) return DiagramParts::Whole(view_end);
  if (b1 == b2) return {b1, view_end, view_end};
  return {b1, b2, view_end};
}

std::array<int, 3> SectionWidths(const DiagramParts& parts, int width) {
  if (width <= 0) return {0, 0, 0};
  if (parts.view_end <= 0) return {width, 0, 0};
  const int64_t v = parts.view_end;
  const int64_t first_end = ClampTo(parts.first_end, v);
  // The max keeps the second width from going negative when second_end lies before first_end.
  // Example: width 300, V 1000, ends 250 and 600 give 75, 105 and 120 pixels.
  const int64_t second_end = std::max(first_end, ClampTo(parts.second_end, v));
  const int w0 = static_cast<int>(Scale(first_end, width, v));
  // A second part that runs to the end takes the rest, so no sliver of a third is left.
  const int w1 = second_end == v
                     ? width - w0
                     : std::min(width - w0, static_cast<int>(Scale(second_end - first_end, width, v)));
  return {w0, w1, width - w0 - w1};
}

std::string PartPlayCommand(const DiagramParts& parts, int section) {
  const std::string first = std::to_string(parts.first_end);
  const std::string second = std::to_string(parts.second_end);
  switch (section) {
    case 0:
      return "play current_play from 0 to " + first;
    case 1:
      return "play current_play from " + first + " to " + second;
    default:
      return "play current_play from " + second;
  }
}

int64_t SampleAtPixel(int x, int width, int64_t view_end) {
  if (width <= 0 || view_end <= 0) return 0;
  // Example: width 300, V 1000, x 150 gives sample 500, and PixelOfSample maps 500 back to 150.
  // Both truncate, so x 1 gives sample 3, which maps back to pixel 0.
  return ClampTo(static_cast<int64_t>(std::clamp(x, 0, width)) * view_end / width, view_end);
}

int PixelOfSample(int64_t sample, int width, int64_t view_end) {
  return static_cast<int>(Scale(ClampTo(sample, view_end), width, view_end));
}

}  // namespace sonorith
