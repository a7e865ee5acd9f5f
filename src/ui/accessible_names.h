#pragma once
// Every control that takes the keyboard focus, and every button (a toolbar's take no
// focus), gets a name a screen reader can say.
// A control's own caption serves when it says something (two letters or more) and
// holds no drawn sign (a caption such as "\u25B6 Play" gives way to its hint, else
// loses the sign), and so does the label an entry field is the buddy of; a control
// without one, or with only a sign or a key on it ("<<", "F2"), is named by its hint
// (tool tip), else by the label just before it, else by the text it shows while empty,
// else by the name Qt gives it (the title of its group), else by its object name in
// words. A name given explicitly stays as it is. A drop-down list's name is never its
// current choice, which is its value (ui/combo_box_accessible).
//
// Controls are named when they are first shown, so those made later are named too;
// one named from its hint follows changes of the hint.
#include <QString>

class QWidget;

namespace sonorith {

// Installs the naming for every window of the application; once is enough.
void InstallAccessibleNames();
// Names w by the rules above when it takes the focus and has no name that serves.
void NameAccessibleControl(QWidget* w);
// An object name in words: "m_ed_sec_sound_dir_1" -> "Sec sound dir 1",
// "m_LetterA" -> "Letter A", "MainPageControl" -> "Main Page Control".
QString WordsOfObjectName(const QString& object_name);

}  // namespace sonorith
