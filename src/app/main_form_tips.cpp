// Tips: showing a lesson tip in the tip view, playing what its links name, and
// showing the tip again when the page changes.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "app/color_button.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/audio_device.h"
#include "content/content_tables.h"
#include "content/rich_view.h"
#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "content/sound_resolver.h"
#include "content/tip_markup.h"
#include "content/tip_render.h"
#include "ui/message_dialog.h"
#include "wordlists/words_list_box.h"

#include <QComboBox>

#include <algorithm>

namespace sonorith {

void TMainForm::ShowTip(TipView source, const std::string& tip) {
  RenderTipText(*m_rv_tip, tip);
  if (source == TipView::kAlphabet) {
    if (tip.empty())
      ShowAlphabetIntro();
    else
      RenderTipText(*m_rv_alphabet, tip);
  }
  tip_source_ = source;
  if (source == TipView::kSilentLetter || source == TipView::kDoubleLetter || source == TipView::kTwoVowel ||
      source == TipView::kEndDorS) {
    current_rule_tip_ = tip;
    rule_tip_source_ = source;
    current_tip_title_ = S(m_pl_tip->text());
  }
}

void TMainForm::PlayRVWords(int link_index) {
  if (m_legend_form)
    SetLegendTip(
        QStringLiteral("Usage: You can remove the tip to expand the word list by unchecking Display Tips."));
  std::optional<RowAddress> row;
  switch (tip_source_) {
    case TipView::kAlphabet:
      if (selected_letter_)
        row = AlphabetRow(static_cast<char>(
            selected_letter_->Caption().isEmpty() ? 'A' : selected_letter_->Caption().at(0).toLatin1()));
      break;
    case TipView::kVowel:
      if (selected_vowel_) row = VowelRow(PanelIndex(m_vowel_panels, selected_vowel_));
      break;
    case TipView::kConsonant:
      if (selected_consonant_) row = ConsonantRowOfIndex(PanelIndex(m_consonant_panels, selected_consonant_));
      break;
    default:
      row = RuleTipRow(tip_source_);
      break;
  }
  std::string name = TipLinkName(*tables_, row, link_index);
  if (name.empty()) return;
  std::string path = ResolveTipSound(m_exe_directory, name, m_lb_alphabet->Sounds());
  if (!path.empty())
    Audio().PlaySound(path);
  else
    m_lb_alphabet->PlayWord(name + ".wav", true);
}

void TMainForm::ShowTipAgain(TipAgain which) {
  switch (which) {
    case TipAgain::kRule:
      ShowTipTitle(Q(current_tip_title_), nullptr);
      ShowTip(rule_tip_source_, current_rule_tip_);
      break;
    case TipAgain::kAlphabet:
      if (selected_letter_) {
        ShowPanelTip(selected_letter_);
      } else {
        ShowTipTitle(QString(), nullptr);
        ShowTip(TipView::kAlphabet, "");
      }
      break;
    case TipAgain::kVowel:
    case TipAgain::kConsonant: {
      TXiPanel* panel = which == TipAgain::kVowel ? selected_vowel_ : selected_consonant_;
      if (panel) {
        ShowPanelTip(panel);
      } else {
        ShowTipTitle(QString(), nullptr);
        m_pl_IPA_pronunciation->clear();
      }
      break;
    }
    case TipAgain::kAbout:
      ShowAboutText();
      break;
    case TipAgain::kNone:
      break;
  }
}

// The tip's title: a sound panel's caption in that panel's font and the colour of
// selected letters, or a rule's name in the pane's own title style.
void TMainForm::ShowTipTitle(const QString& text, TXiPanel* panel) {
  tip_title_panel_ = panel;
  m_pl_tip->setText(text);
  ApplyTipTitleStyle();
}

void TMainForm::ApplyTipTitleStyle() {
  QFont font = tip_title_font_;
  if (tip_title_panel_) {
    font = tip_title_panel_->font();
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), 12.0) * 1.2);
  }
  m_pl_tip->setFont(font);
  QPalette p = m_pl_tip->palette();
  p.setColor(QPalette::WindowText,
             tip_title_panel_ ? m_btn_selected_letters->Color() : m_btn_titles->Color());
  m_pl_tip->setPalette(p);
}

// The lesson pages show their tip in the extras pane's Tip tab, and "Display
// Tips" takes it away on every page (the Alphabet page then lists the letter's
// words in place of its tip).
void TMainForm::ShowTipTab() {
  bool shown = ViewOfPage(CurrentPage()).tip_tab_shown && m_cb_display_tips->isChecked();
  m_pc_extras->setTabVisible(m_pc_extras->indexOf(m_ts_tip), shown);
}

void TMainForm::ShowAlphabetIntro() {
  m_rv_alphabet->Clear();
  m_rv_alphabet->AddLine(QStringLiteral("Click a letter to hear its name and see how it sounds in words."),
                         0);
  m_rv_alphabet->Format();
  m_rv_alphabet->Repaint();
}

void TMainForm::ApplyTipColours() {
  tip_style_->SetColor(0, m_btn_comments->Color());
  tip_style_->SetColor(3, m_btn_key_words->Color());
  tip_style_->SetColor(4, m_btn_sample_words->Color());
  tip_style_->SetHoverColor(m_btn_hover_color->Color());
}

}  // namespace sonorith
