// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/SpokenNotice.h"

#include "ui/accessible/AccessibleRole.h"

namespace zorvil::ui {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    GiveAccessibleRole<SpokenNotice, QAccessible::StatusBar>();
    setGeometry(0, 0, 0, 0);
    phrase_ = new SpokenPhrase(this);
}

SpokenPhrase::SpokenPhrase(QWidget* parent) : QWidget(parent) {
    GiveAccessibleRole<SpokenPhrase, QAccessible::Notification>();
    setGeometry(0, 0, 0, 0);
    // Hidden until it has something to say, so that it is never read out empty.
    hide();
}

void SpokenNotice::say(const QString& text) {
    // Orca reads a notification as it becomes showing. Once shown, it is announced as showing
    // again: hiding and showing it for every phrase would cost a keystroke's time over again.
    if (phrase_->isHidden()) {
        phrase_->show();
    } else {
        QAccessibleEvent shown(phrase_, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    // The new name after the showing, which Orca takes from its queue first and reads the name
    // for as it does: it says the phrase without first working through the name's change. A
    // screen reader that keeps a copy of names learns that its copy is old as the change arrives,
    // a moment after the showing, before it turns to either.
    phrase_->setAccessibleName(text);
}

} // namespace zorvil::ui
