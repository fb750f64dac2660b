#pragma once

class QWidget;

namespace zorvil::ui {

// Asks the window manager to leave the window out of the taskbar, so that the program keeps a
// single taskbar entry. Must be called while the window is not mapped (from its show event);
// does nothing where the window system has no such hint.
void SkipTaskbar(QWidget* window);

} // namespace zorvil::ui
