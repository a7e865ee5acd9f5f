// The Sound Diagrams page's arithmetic: a mouse change cuts the word and says what
// the break file gets; a break file shows its parts; sections become pixel widths;
// a section plays exactly its samples.
#include "audio/diagram_parts.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

// The word length, in samples, used by every case.
constexpr int64_t kV = 44100;

struct MouseCase {
  const char* name;
  DiagramParts before;
  WaveMouse mouse;
  DiagramParts after;
  std::optional<BreakPoints> write;
};

class WaveMouseChange : public ::testing::TestWithParam<MouseCase> {};

TEST_P(WaveMouseChange, CutsTheWordAndWritesTheBreaks) {
  const MouseCase& c = GetParam();
  MouseChange change = OnWaveMouseChange(c.before, c.mouse);
  EXPECT_EQ(change.parts, c.after) << c.name;
  EXPECT_EQ(change.write.has_value(), c.write.has_value()) << c.name;
  if (change.write && c.write) {
    EXPECT_EQ(*change.write, *c.write) << c.name;
  }
}

// kTwo splits at 5000 with nothing after the second part; kThree has breaks at 2000 and 7000.
const DiagramParts kWhole = DiagramParts::Whole(kV);
const DiagramParts kTwo{5000, kV, kV};
const DiagramParts kThree{2000, 7000, kV};

// A click at 5000 cuts the word in two and writes {5000, 5000}. A 2000–7000 selection, made in
// either direction, cuts it in three. A cursor at 0 writes nothing and keeps the parts, unless a
// selection from the start sets the second end to 9000. Positions past the end clamp to 44100 and
// are written. A negative position clamps to 0 and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveMouseChange,
    ::testing::Values(
        MouseCase{"click_cuts_in_two", kWhole, {5000, 5000, 5000}, {5000, kV, kV}, BreakPoints{5000, 5000}},
        MouseCase{
            "click_without_selection_end", kWhole, {5000, 0, 0}, {5000, kV, kV}, BreakPoints{5000, 5000}},
        MouseCase{"selection_cuts_in_three", kWhole, {2000, 2000, 7000}, kThree, BreakPoints{2000, 7000}},
        MouseCase{"reversed_selection", kTwo, {2000, 7000, 2000}, kThree, BreakPoints{2000, 7000}},
        MouseCase{"cursor_at_zero_keeps_a_second_part", kThree, {0, 0, 0}, kThree, std::nullopt},
        MouseCase{"cursor_at_zero_keeps_two_parts", kTwo, {0, 0, 9000}, kTwo, std::nullopt},
        MouseCase{"cursor_at_zero_one_part", DiagramParts{0, 0, kV}, {0, 0, 0}, kWhole, std::nullopt},
        MouseCase{"cursor_at_zero_selection_from_start", kWhole, {0, 0, 9000}, {0, 9000, kV}, std::nullopt},
        MouseCase{"past_the_end_is_clamped",
                  kWhole,
                  {kV + 10, kV + 10, kV + 10},
                  {kV, kV, kV},
                  BreakPoints{kV, kV}},
        MouseCase{"negative_is_clamped", kWhole, {-5, -5, -5}, kWhole, std::nullopt}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

struct BreaksCase {
  const char* name;
  BreakPoints breaks;
  DiagramParts parts;
};

class BreaksShown : public ::testing::TestWithParam<BreaksCase> {};

TEST_P(BreaksShown, AsTheirParts) {
  EXPECT_EQ(PartsFromBreaks(GetParam().breaks, kV), GetParam().parts) << GetParam().name;
}

// A zero in either position, or breaks in falling order, show one part. Equal breaks show two
// parts, and a break past the end is clamped to the end.
INSTANTIATE_TEST_SUITE_P(Cases, BreaksShown,
                         ::testing::Values(BreaksCase{"none", {0, 0}, kWhole},
                                           BreaksCase{"first_zero_is_one_part", {0, 7000}, kWhole},
                                           BreaksCase{"second_zero_is_one_part", {7000, 0}, kWhole},
                                           BreaksCase{"equal_is_two_parts", {5000, 5000}, kTwo},
                                           BreaksCase{"three_parts", {2000, 7000}, kThree},
                                           BreaksCase{"clamped_to_the_end", {2000, kV * 3}, {2000, kV, kV}},
                                           BreaksCase{"out_of_order", {7000, 2000}, kWhole}),
                         [](const ::testing::TestParamInfo<BreaksCase>& info) {
                           return std::string(info.param.name);
                         });

// Widths are proportional: 5000 / 44100 × 441 = 50, which leaves 391. For kThree, 2000 gives 20
// and 7000 gives 70, so the middle section is 50 and the last is 371.
TEST(SectionWidths, AddUpToTheWaveformWidth) {
  EXPECT_EQ(SectionWidths(kWhole, 441), (std::array<int, 3>{441, 0, 0}));
  EXPECT_EQ(SectionWidths(kTwo, 441), (std::array<int, 3>{50, 391, 0}));
  EXPECT_EQ(SectionWidths(kThree, 441), (std::array<int, 3>{20, 50, 371}));
  EXPECT_EQ(SectionWidths({0, 9000, kV}, 441), (std::array<int, 3>{0, 90, 351}));
  // Widths that do not divide evenly still add up, and a second part to the end leaves no third.
  for (int width : {1, 7, 333, 1000, 1999}) {
    for (const DiagramParts& parts :
         {kWhole, kTwo, kThree, DiagramParts{1, 2, kV}, DiagramParts{17, kV, kV}}) {
      auto w = SectionWidths(parts, width);
      EXPECT_EQ(w[0] + w[1] + w[2], width);
      for (int x : w) EXPECT_GE(x, 0);
      if (parts.second_end == kV) {
        EXPECT_EQ(w[2], 0);
      }
    }
  }
  EXPECT_EQ(SectionWidths(kThree, 0), (std::array<int, 3>{0, 0, 0}));
  // Default parts give the whole width to the first section.
  EXPECT_EQ(SectionWidths(DiagramParts{}, 300), (std::array<int, 3>{300, 0, 0}));
  // A ten-minute recording on a wide window does not overflow.
  const int64_t ten_minutes = int64_t{44100} * 600;
  // 13,230,000 × 1999 exceeds a 32-bit int, so the product needs 64 bits; the result is 999.
  EXPECT_EQ(SectionWidths({ten_minutes / 2, ten_minutes, ten_minutes}, 1999)[0], 999);
}

TEST(PartPlayCommand, PlaysExactlyTheSamplesOfEachSection) {
  // Section 0 runs from 0 to the first break, section 1 between the breaks, and section 2 from the
  // second break with no "to". For kTwo, section 1 names 44100 as its end.
  EXPECT_EQ(PartPlayCommand(kThree, 0), "play current_play from 0 to 2000");
  EXPECT_EQ(PartPlayCommand(kThree, 1), "play current_play from 2000 to 7000");
  EXPECT_EQ(PartPlayCommand(kThree, 2), "play current_play from 7000");
  EXPECT_EQ(PartPlayCommand(kTwo, 1), "play current_play from 5000 to 44100");
}

TEST(PixelsAndSamples, ConvertThroughTheVisibleEnd) {
  // 50 × 44100 / 441 = 5000. Pixels below 0 or past the width are clamped, and a zero width or
  // length gives 0.
  EXPECT_EQ(SampleAtPixel(50, 441, kV), 5000);
  EXPECT_EQ(SampleAtPixel(-3, 441, kV), 0);
  EXPECT_EQ(SampleAtPixel(900, 441, kV), kV);
  EXPECT_EQ(SampleAtPixel(10, 0, kV), 0);
  EXPECT_EQ(SampleAtPixel(10, 441, 0), 0);
  // The inverse clamps to the width. At 100 samples per pixel every pixel 0–441 converts back to
  // itself.
  EXPECT_EQ(PixelOfSample(5000, 441, kV), 50);
  EXPECT_EQ(PixelOfSample(kV * 2, 441, kV), 441);
  for (int x = 0; x <= 441; ++x) EXPECT_EQ(PixelOfSample(SampleAtPixel(x, 441, kV), 441, kV), x);
}

}  // namespace
}  // namespace sonorith
