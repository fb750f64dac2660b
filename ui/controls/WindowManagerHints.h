#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace zorvil::ui {

// What the window layer tells the window manager, and asks it, about a window before it is
// mapped. Where the window system has no such notion (offscreen, other platforms), these do
// nothing and know nothing.

// Leaves the window out of the taskbar, so that the program keeps a single taskbar entry. The
// window manager forgets it whenever the window is hidden, so it goes on every show.
void SkipTaskbar(QWidget* window);

// The frame the window manager will put around the window, asked before the window is mapped so
// that it can open at its designed outer size at once instead of being resized once framed.
std::optional<QMargins> ExpectedFrameMargins(QWidget* window);

} // namespace zorvil::ui
