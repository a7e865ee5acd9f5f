/*
 * Computes where a dialog or window goes, with plain integer arithmetic and no window system
 * calls.
 */
#include "app/dialog_placement.h"

#include <algorithm>

namespace sonorith {

Placement CenterOverOwnerArithmetic(bool use_owner, bool has_owner, int owner_left, int owner_top,
                                    int owner_width, int owner_height, int dialog_width, int dialog_height,
                                    int screen_width, int screen_height) {
  int ref_left = 0, ref_top = 0, ref_width = screen_width, ref_height = screen_height;
  if (use_owner && has_owner) {
    ref_left = owner_left;
    ref_top = owner_top;
    ref_width = owner_width;
    ref_height = owner_height;
  }
  Placement p;
  // Screen 1024 wide, no owner, dialog 300: left is 362. Owner at 900 with width 200: 900 +
  // (-100)/2 = 850.
  p.left = ref_left + (ref_width - dialog_width) / 2;  // C++ division truncates toward zero
  p.top = ref_top + (ref_height - dialog_height) / 2;
  // With the owner example, 850 + 300 passes 1024, so left becomes 724.
  if (p.left + dialog_width > screen_width) p.left = screen_width - dialog_width;
  if (p.top + dialog_height > screen_height) p.top = screen_height - dialog_height;
  // Run after the edge checks, so a dialog larger than the screen ends at 0 rather than off the
  // left side.
  if (p.left < 0) p.left = 0;
  if (p.top < 0) p.top = 0;
  return p;
}

Area KeepInside(const Area& area, const Area& bounds) {
  Area kept = area;
  // Shrinking first keeps the clamp's upper bound at least its lower bound, which std::clamp
  // requires.
  kept.width = std::min(area.width, bounds.width);
  kept.height = std::min(area.height, bounds.height);
  kept.left = std::clamp(area.left, bounds.left, bounds.left + bounds.width - kept.width);
  kept.top = std::clamp(area.top, bounds.top, bounds.top + bounds.height - kept.height);
  return kept;
}

}  // namespace sonorith
