#pragma once
// Showing a tip in a TRichView: the view is cleared, every fragment becomes a
// centred line in its style or a break, and the view is formatted and repainted.
// The view numbers the links (styles 4 and 5) in the same order as the fragments.
#include <string>
#include <vector>

#include "content/tip_markup.h"

namespace sonorith {

class TRichView;

void RenderTip(TRichView& view, const std::vector<TipFragment>& fragments);
// ParseTip + RenderTip. Tip text is 8-bit in the system code page.
void RenderTipText(TRichView& view, const std::string& tip);

}  // namespace sonorith
