// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace zorvil::app {

class WindowInputDrop;

// Minimizing the main window minimizes the program's other open windows with it (or takes them off
// the screen, where the window manager will not minimize them), and restoring it brings them back
// as they stood, behind it. Where the window system never tells of a minimize (Wayland), that is a
// minimize Qt asks for, the program's own or its window decorations', and the restore is the main
// window active again; the other windows leave the screen meanwhile. While they are gone, they
// take no input: a window manager that will not minimize a window may give it the keyboard as the
// main window goes.
class MinimizeTogether : public QObject {
    Q_OBJECT
public:
    MinimizeTogether(QWidget* mainWindow, QList<QWidget*> otherWindows);
    ~MinimizeTogether() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeAlong();
    void hideTheUnminimized();
    void bringBack();

    QWidget* mainWindow_;
    QList<QPointer<QWidget>> otherWindows_;
    QList<QPointer<QWidget>> takenAlong_;           // bottom first
    std::unique_ptr<WindowInputDrop> droppedInput_; // to the windows taken along
    // Where the window system tells no minimizing: whether the main window's next activation is
    // its restore, rather than one that was under way as it was minimized.
    bool activationIsRestore_ = false;
};

} // namespace zorvil::app
