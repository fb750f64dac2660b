// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/AccessibleEvents.h"

namespace zorvil::ui {

namespace {

// Hands the event to the platform's bridge, as Qt does when no handler is installed; whatever
// handler is installed meanwhile (a test's) is put back. Qt's update handler is the one hook it
// has between its controls' events and the bridge (Qt's own tests install theirs there).
void Forward(QAccessibleEvent& event) {
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(&event);
    QAccessible::installUpdateHandler(installed);
}

void Decide(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (auto* policy = dynamic_cast<AccessibleEventPolicy*>(iface)) {
        policy->tellOf(*event, [](QAccessibleEvent& told) { Forward(told); });
        return;
    }
    Forward(*event);
}

} // namespace

void UseAccessibleEventPolicies() {
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&Decide);
        return true;
    }();
    (void)installed;
}

void TellScreenReaders(QAccessibleEvent& event) {
    Forward(event);
}

} // namespace zorvil::ui
