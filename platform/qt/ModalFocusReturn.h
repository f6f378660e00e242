#pragma once

class QApplication;

// When any modal window of the application closes (its own dialogs and
// message boxes, file dialogs, the boxes the toolkit opens inside them), the
// window that was active when it came up becomes active again, its focused
// control with it, as a Windows message box hands the focus back. Nothing else
// would: modal windows have no transient parent here (they are kept above the
// stay-on-top tool windows), so a window manager hands the focus to a window
// of its own choosing, and without a window manager to none at all.
void ReturnFocusAfterModals(QApplication& application);
