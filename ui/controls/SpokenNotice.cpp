// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/SpokenNotice.h"

#include "ui/controls/AccessibleRole.h"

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
    // The name first: the screen reader learns that its copy of the name is old as the news
    // arrives, before it reads the phrase for the showing.
    phrase_->setAccessibleName(text);
    // Orca reads a notification as it becomes showing. Once shown, it is announced as showing
    // again: hiding and showing it for every phrase would cost a keystroke's time over again.
    if (phrase_->isHidden()) {
        phrase_->show();
        return;
    }
    QAccessibleEvent shown(phrase_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace zorvil::ui
