#pragma once
// The tip view as assistive technology sees it: read-only text whose words a screen
// reader can read and move through, with the tip's links (sample words and sound
// keywords) as children that are pressed to hear them, as a click does.
namespace sonorith {

// Installs the factory that gives every TRichView this interface; once is enough.
void InstallTipViewAccessibility();

}  // namespace sonorith
