#pragma once

class QApplication;

// Every modal window the application shows from now on, its own dialogs and
// message boxes and those the toolkit opens inside them, comes up in the
// stay-on-top layer: above the stay-on-top tool windows shown before it, which
// keep their place over the main window. Clicks on those do not raise them
// over it while it runs.
void KeepModalsAbove(QApplication& application);
