/*
 * A fixed horizontal header whose captions come from its own item model; widths are set by the
 * caller. MarkSection rewrites every section's display text, colours, bold font and tooltip, so
 * that at most one section is shown marked. captions_ keeps the unmarked captions, so marking
 * again never stacks the warning sign.
 */
#include "app/header_control.h"

#include <QBrush>
#include <QFont>
#include <QStandardItemModel>

namespace sonorith {

THeaderControl::THeaderControl(const QString& name, const QStringList& sections, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      model_(new QStandardItemModel(0, static_cast<int>(sections.size()), this)),
      captions_(sections) {
  setObjectName(name);
  model_->setHorizontalHeaderLabels(sections);
  setModel(model_);
  setMinimumSectionSize(0);
  setSectionResizeMode(QHeaderView::Fixed);
  setStretchLastSection(false);
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignCenter);
  setFixedHeight(fontMetrics().height() + 10);
  // Every section starts at width 0 and stays hidden until SetSectionWidth gives it a width.
  for (int i = 0; i < sections.size(); ++i) resizeSection(i, 0);
}

// A negative width becomes 0.
void THeaderControl::SetSectionWidth(int index, int width) { resizeSection(index, std::max(0, width)); }

QPoint THeaderControl::SectionCentre(int index) const {
  return {sectionViewportPosition(index) + sectionSize(index) / 2, height() / 2};
}

void THeaderControl::MarkSection(int index, const QString& tip) {
  // An index outside the captions, such as -1, clears any mark.
  marked_ = index >= 0 && index < captions_.size() ? index : -1;
  for (int i = 0; i < captions_.size(); ++i) {
    const bool marked = i == marked_;
    model_->setHeaderData(i, Qt::Horizontal,
                          marked ? QStringLiteral("\u26A0 ") + captions_[i] : captions_[i], Qt::DisplayRole);
    // An empty QVariant returns the role to the header's default.
    model_->setHeaderData(i, Qt::Horizontal, marked ? QBrush(QColor(255, 214, 150)) : QVariant(),
                          Qt::BackgroundRole);
    model_->setHeaderData(i, Qt::Horizontal, marked ? QBrush(QColor(150, 40, 0)) : QVariant(),
                          Qt::ForegroundRole);
    QFont bold = font();
    bold.setBold(true);
    model_->setHeaderData(i, Qt::Horizontal, marked ? QVariant(bold) : QVariant(), Qt::FontRole);
    model_->setHeaderData(i, Qt::Horizontal, marked ? QVariant(tip) : QVariant(), Qt::ToolTipRole);
  }
}

QString THeaderControl::SectionText(int index) const {
  // The displayed text, warning prefix included when the section is marked.
  return model_->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
}

}  // namespace sonorith
