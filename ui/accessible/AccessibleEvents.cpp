// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/accessible/AccessibleEvents.h"

#include "platform/EventFilterOrder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zorvil::ui {

namespace {

// What screen readers were last told of the active window and the focus.
struct Told {
    QPointer<QObject> activeWindow;
    QPointer<QObject> focus;
};

Told& LastTold() {
    static Told told;
    return told;
}

bool IsActivation(const QAccessibleEvent& event) {
    return event.type() == QAccessible::StateChanged &&
           static_cast<const QAccessibleStateChangeEvent&>(event).changedStates().active;
}

void Remember(QAccessibleEvent& event) {
    if (event.type() == QAccessible::Focus)
        LastTold().focus = event.object();
}

void RememberActivation(QObject* window, bool active) {
    Told& told = LastTold();
    if (active)
        told.activeWindow = window;
    else if (told.activeWindow == window)
        told.activeWindow = nullptr;
}

// The handler that was installed before the policies were: events go on to it, else to the
// platform's bridge. Qt's update handler is the one hook it has between its controls' events and
// the bridge; Qt's own tests install theirs there.
QAccessible::UpdateHandler& NextHandler() {
    static QAccessible::UpdateHandler next = nullptr;
    return next;
}

// Hands the event on, as Qt would have without the policies.
void Forward(QAccessibleEvent& event) {
    Remember(event);
    if (QAccessible::UpdateHandler next = NextHandler()) {
        next(&event);
        return;
    }
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(&event);
    QAccessible::installUpdateHandler(installed);
}

// Qt's AT-SPI bridge (6.4) announces a window's activation twice: through the accessibility event
// sent as the window gets or loses the focus, which says "activated" either way (the window is
// still the active one as it loses the focus), and from an application-wide event filter of its
// own, for every activation event that the window system sent. The second is what a screen
// reader goes by, and what this filter notes as told. While settling, the window system's
// activations reach the windows as events sent by the program, which the bridge passes over; so
// the filter is installed again as settling starts, after the bridge's, to see the events first.
class ActivationsUnannounced : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The restoring being settled: the window the program works in, and how long it may take.
struct Settling {
    QPointer<QWidget> window;
    QDeadlineTimer deadline;
    QElapsedTimer sinceLastChange;
    QPointer<QTimer> watch; // owned by the application
};

Settling& CurrentSettling() {
    static Settling settling;
    return settling;
}

bool IsSettling() {
    return CurrentSettling().watch != nullptr;
}

constexpr int kSettleCheckMs = 50;
constexpr int kQuietMs = 200;
constexpr int kSettleLimitMs = 1000;

// Qt's bridge says "activated" or "deactivated" by the window's state as it sends.
void TellActivation(QObject* window) {
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent activation(window, changed);
    Forward(activation);
}

void TellSettledState() {
    const Told told = LastTold();
    QWidget* active = QApplication::activeWindow();
    const bool windowChanged = told.activeWindow != active;
    if (windowChanged && told.activeWindow)
        TellActivation(told.activeWindow);
    if (windowChanged && active)
        TellActivation(active);
    RememberActivation(active, true);
    QWidget* focus = QApplication::focusWidget();
    if (focus && (windowChanged || told.focus != focus)) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        Forward(focused);
    }
}

void CheckSettled() {
    Settling& settling = CurrentSettling();
    const bool settled = settling.window && settling.window->isActiveWindow() &&
                         settling.sinceLastChange.hasExpired(kQuietMs);
    if (!settled && !settling.deadline.hasExpired() && settling.window)
        return;
    settling.watch->deleteLater();
    settling.watch = nullptr;
    TellSettledState();
}

bool ActivationsUnannounced::eventFilter(QObject* watched, QEvent* event) {
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (!activation || !event->spontaneous())
        return QObject::eventFilter(watched, event);
    if (!IsSettling()) {
        RememberActivation(watched, event->type() == QEvent::WindowActivate);
        return QObject::eventFilter(watched, event);
    }
    CurrentSettling().sinceLastChange.restart();
    QEvent sent(event->type());
    QCoreApplication::sendEvent(watched, &sent);
    return true;
}

void Decide(QAccessibleEvent* event) {
    if (IsSettling() && (IsActivation(*event) || event->type() == QAccessible::Focus)) {
        CurrentSettling().sinceLastChange.restart();
        return;
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    if (auto* policy = dynamic_cast<AccessibleEventPolicy*>(iface)) {
        policy->tellOf(*event, [](QAccessibleEvent& told) { Forward(told); });
        return;
    }
    Forward(*event);
}

// Owned by the application, and made again for a new one.
ActivationsUnannounced* ActivationFilter() {
    static QPointer<ActivationsUnannounced> filter;
    if (!filter) {
        filter = new ActivationsUnannounced(qApp);
        InstallApplicationFilter(ApplicationFilter::ActivationsUnannounced, filter);
    }
    return filter;
}

} // namespace

void UseAccessibleEventPolicies() {
    static const bool installed = [] {
        NextHandler() = QAccessible::installUpdateHandler(&Decide);
        return true;
    }();
    (void)installed;
    ActivationFilter();
}

void TellScreenReaders(QAccessibleEvent& event) {
    Forward(event);
}

void SettleActivations(QWidget* window) {
    UseAccessibleEventPolicies();
    Settling& settling = CurrentSettling();
    settling.window = window;
    settling.deadline = QDeadlineTimer(kSettleLimitMs);
    settling.sinceLastChange.start();
    if (settling.watch)
        return;
    // Before the bridge's filter, whenever that was installed.
    InstallApplicationFilter(ApplicationFilter::ActivationsUnannounced, ActivationFilter());
    settling.watch = new QTimer(qApp);
    settling.watch->setInterval(kSettleCheckMs);
    QObject::connect(settling.watch, &QTimer::timeout, qApp, &CheckSettled);
    settling.watch->start();
}

} // namespace zorvil::ui
