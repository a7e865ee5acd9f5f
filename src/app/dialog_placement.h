#pragma once
// Where a dialog or window goes: centred over its owner (or the screen), kept on the screen.

namespace sonorith {

struct Placement {
  int left = 0;
  int top = 0;
};

// Reference rectangle: the owner's when use_owner is set and there is an owner,
// else the whole screen. Halves truncate toward zero; a dialog past the right or
// bottom screen edge moves back inside; a negative coordinate becomes 0.
Placement CenterOverOwnerArithmetic(bool use_owner, bool has_owner, int owner_left, int owner_top,
                                    int owner_width, int owner_height, int dialog_width, int dialog_height,
                                    int screen_width, int screen_height);

// A window's rectangle (its frame included) and the screen area it must lie in.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The area moved, and first shrunk where it is wider or taller than bounds, so
// that it lies wholly inside bounds; an area already inside is returned as it is.
Area KeepInside(const Area& area, const Area& bounds);

}  // namespace sonorith
