// Runs a handler when the user leaves a control of a running dialog: when
// the control loses the keyboard focus, and when Enter confirms a one-line
// field (an edit or an editable combo box) before the dialog acts on the
// key, as the dialogs act on a typed value once the user is done with the
// field. The dialog may be a window of its own or a panel placed inside
// another window.
#pragma once

#include <functional>

class QWidget;

namespace fw {

void OnFocusLost(QWidget* control, std::function<void()> handler);

}  // namespace fw
