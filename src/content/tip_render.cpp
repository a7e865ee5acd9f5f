/*
 * Clears the view and adds each fragment either as a break or as a line, converting its local
 * 8-bit text for Qt. The view is then formatted and repainted.
 */
#include "content/tip_render.h"

#include "content/rich_view.h"

namespace sonorith {

void RenderTip(TRichView& view, const std::vector<TipFragment>& fragments) {
  view.Clear();
  for (const TipFragment& f : fragments) {
    if (f.kind == TipFragment::Kind::kBreak)
      view.AddBreak();
    else
      view.AddLine(QString::fromLocal8Bit(f.text.data(), static_cast<qsizetype>(f.text.size())), f.style);
  }
  view.Format();
  view.Repaint();
}

void RenderTipText(TRichView& view, const std::string& tip) { RenderTip(view, ParseTip(tip)); }

}  // namespace sonorith
