#include "app/header_control.h"

#include <QStandardItemModel>

namespace sonorith {

THeaderControl::THeaderControl(const QString& name, const QStringList& sections, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      model_(new QStandardItemModel(0, static_cast<int>(sections.size()), this)) {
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
  for (int i = 0; i < sections.size(); ++i) resizeSection(i, 0);
}

void THeaderControl::SetSectionWidth(int index, int width) { resizeSection(index, std::max(0, width)); }

QPoint THeaderControl::SectionCentre(int index) const {
  return {sectionViewportPosition(index) + sectionSize(index) / 2, height() / 2};
}

}  // namespace sonorith
