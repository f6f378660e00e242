#pragma once

class QApplication;

// Shift+F10 opens the focused control's popup menu wherever the Menu key
// does: the control gets the same keyboard context-menu event, placed where
// the control reports its cursor. The toolkit raises that event for the Menu
// key alone. While a long operation holds the input back, its guard takes the
// key first.
void OpenPopupMenusOnShiftF10(QApplication& application);
