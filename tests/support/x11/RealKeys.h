// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tests/support/Patience.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QMessageBox;
class QProcess;

namespace zorvil::testing {

// From one key to the next, press to press: a fast operator's pace.
inline constexpr int kKeyInterval = 50;

// Keys typed on the X server with xdotool, as a keyboard types them: they go to the window that
// has the X keyboard focus, past the window manager's own key bindings, and nowhere when nothing
// has it. The keys are xdotool's names ("Return", "ctrl+F6", "alt+grave", "5"); they are typed
// on the X server of ZORVIL_OUTER_DISPLAY where it is set (a nested Wayland session's), else on
// DISPLAY's.

// Types the keys and waits until all of them are sent; false if xdotool failed.
bool TypeKeys(const QStringList& keys);

// The same, started and not waited for, so that this process handles each key as it arrives.
std::unique_ptr<QProcess> StartTypingKeys(const QStringList& keys);

// The first mouse button clicked at a point of the screen, and pressed there, moved to another
// point and let go (with a key held down all along, if one is named), on the same X server as
// the keys, as a mouse does it; false if xdotool failed.
bool ClickAt(QPoint point);
bool DragFromTo(QPoint from, QPoint to, const QString& heldKey = {});

// Answers each message box that opens while it lives with real keys, as an operator does: once
// the box is ready, by default once it is the active window, the keys are typed. A box that is
// never ready, or that the keys do not close, is closed all the same after a while, so that no
// test hangs on it; what happened to each box is kept. It polls from a timer, so it goes on
// while a box runs an event loop of its own.
class KeyAnswerer : public QObject {
public:
    struct Answer {
        QString text;
        bool wasReady = false;         // the keys were typed
        bool closedByKeys = false;     // and the box closed after them
        bool done = false;             // the box is gone
        bool closedAllTheSame = false; // never ready, or the keys did not close it
    };

    explicit KeyAnswerer(QStringList keys, int patience = kWindowSystemTimeout);
    ~KeyAnswerer() override;

    // When the box is ready for the keys.
    std::function<bool(QMessageBox*)> ready;
    // Runs once for each box, as soon as it is seen.
    std::function<void(QMessageBox*)> opened;

    const QList<Answer>& answers() const { return answers_; }
    // Whether boxes were seen and every one is gone.
    bool allDone() const { return !answers_.isEmpty() && answers_.last().done; }

private:
    void poll();
    void finish(bool closedByKeys);

    QStringList keys_;
    int patience_;
    QTimer timer_;
    bool watching_ = false;
    QPointer<QMessageBox> box_;
    QElapsedTimer since_; // the box was seen, or the keys were typed
    std::unique_ptr<QProcess> typing_;
    QList<Answer> answers_;
};

} // namespace zorvil::testing
