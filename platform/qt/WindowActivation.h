#pragma once

class QWidget;

// Makes form the window the user works in, as showing or bringing up a form
// does on Windows: the top-level window that holds it becomes the active one
// (an MDI child also the active child of its area), with the keys going to
// the control that the form names as its focus proxy (every form names one:
// without, the form itself would take the keys). A window the window
// manager has not mapped yet is activated once it has been; asked before,
// the manager would drop the request.
void ActivateForm(QWidget& form);
