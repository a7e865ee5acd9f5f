#pragma once
// Drop-down lists as a screen reader on Linux sees them. Qt's own interface gives a
// drop-down list's current choice as its name there, so "Role" would be read as
// "Student"; this one gives the name the list was given (or the label whose buddy it
// is, or its group's title) as its name, the current choice as its value and its
// popup list as its child, so a screen reader says "Role, combo box, Student".

namespace sonorith {

// Installs the interface for every QComboBox of the application; once is enough.
void InstallComboBoxAccessible();

}  // namespace sonorith
