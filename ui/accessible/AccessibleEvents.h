// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <functional>

class QWidget;

namespace zorvil::ui {

// What screen readers are told of the program's changes. Qt tells them of every change as it is
// made, in the order it is made, and a screen reader takes each one as news: a field's selection
// dropped as the focus leaves it is read out ("Text unselected."), before the field that gets the
// focus. A control whose accessible interface is an AccessibleEventPolicy decides for itself what
// of its changes is told, and when; every other event is told as Qt sends it.
class AccessibleEventPolicy {
public:
    using Tell = std::function<void(QAccessibleEvent&)>;

    virtual ~AccessibleEventPolicy() = default;
    // Tells screen readers of an event of this control: as it is, through other events, later or
    // not at all.
    virtual void tellOf(QAccessibleEvent& event, const Tell& tell) = 0;
};

// Has the controls' policies decide from now on; the first call installs them, later ones do
// nothing. A class whose interface is a policy calls it before its first control is made.
void UseAccessibleEventPolicies();

// Tells screen readers of the event at once, past every policy.
void TellScreenReaders(QAccessibleEvent& event);

// While the program brings several windows back together (restoring them after a minimize), the
// window manager activates each as it maps it and the program then activates the one it works
// in: screen readers would hear that window left and entered again. From SettleActivations()
// until the window has been active for a fifth of a second with no activation since (or a second
// has passed), no change of the active window or of the focus is told; then, if the active window
// or the focus is not the one screen readers were last told of, they are told of it once.
void SettleActivations(QWidget* window);

} // namespace zorvil::ui
