#pragma once
// A header bar of captioned sections whose widths the program sets (the Sound
// Diagrams page shows a word's parts with one and the Play / Stop pair with another).
// A click on a section emits sectionClicked with its index; the learner cannot drag
// the sections.
#include <QHeaderView>
#include <QStringList>

class QStandardItemModel;

namespace sonorith {

class THeaderControl : public QHeaderView {
  Q_OBJECT
 public:
  // The name becomes the object name.
  THeaderControl(const QString& name, const QStringList& sections, QWidget* parent = nullptr);

  void SetSectionWidth(int index, int width);
  int SectionWidth(int index) const { return sectionSize(index); }
  // The centre of a section, in the header's own coordinates (for clicks in tests).
  QPoint SectionCentre(int index) const;
  // Marks one section (the part of a word that differs most): a sign before its
  // caption, warning colours and the tip; -1 marks none.
  void MarkSection(int index, const QString& tip = QString());
  int MarkedSection() const { return marked_; }
  QString SectionText(int index) const;

 private:
  QStandardItemModel* model_;
  QStringList captions_;
  int marked_ = -1;
};

}  // namespace sonorith
