#pragma once
// The word-list control as assistive technology (a screen reader through Qt's AT-SPI
// bridge) sees it: a list whose children are its items, each named as the learner
// would hear it described (SpokenItemText: "beach, pattern letters e a"), selectable,
// and pressed to pick it as a click does. The focus and selection moving through the
// list are announced.
namespace sonorith {

// Installs the factory that gives every TWordsListBox this interface; once is enough.
void InstallWordsListAccessibility();

}  // namespace sonorith
