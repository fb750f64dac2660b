// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/ErrorBox.h"

#include "app/LongMessage.h"
#include "app/OperatorInput.h"
#include "platform/Activation.h"
#include "platform/EventFilterOrder.h"
#include "platform/WindowSystemBackEnd.h"
#include "ui/EventHandlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace zorvil::app {

namespace {

constexpr char16_t kPeriod = u'.';

void ShowMessageBox(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // the message repeats what the operator typed
    KeepMessageOnScreen(box);
    // OK has the focus from the start: a key that reaches the box before the platform has told
    // Qt that the box is active (on Wayland a round trip after the compositor gave it the
    // keyboard) goes to OK, not to the box itself, which would drop Space.
    box.button(QMessageBox::Ok)->setFocus();
    // Emitted before the box hides, whichever key or click pressed OK.
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                     [&box] { ui::TheWindowSystem().unmapAtOnce(&box); });
    // It must reach the operator whatever the window manager does.
    ui::TheWindowSystem().watchModal(&box);
    box.exec();
}

} // namespace

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= kPeriod)
        return message;
    return message + QChar(kPeriod);
}

ErrorBox::ErrorBox(QObject* parent) : QObject(parent) {
    ui::SetFailureReporter([this](const QString& message) { report(message); });
}

ErrorBox::~ErrorBox() {
    ui::SetFailureReporter({});
}

void ErrorBox::report(const QString& message) {
    pending_.append(message);
    if (showing_ || pending_.size() > 1)
        return; // the box on screen, or the one about to open, takes it in turn
    ui::InstallApplicationFilter(ui::ApplicationFilter::ErrorBoxInput, this);
    QMetaObject::invokeMethod(this, &ErrorBox::showPending, Qt::QueuedConnection);
}

bool ErrorBox::eventFilter(QObject* watched, QEvent* event) {
    if (!showing_ && IsOperatorInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

void ErrorBox::showPending() {
    ui::RemoveApplicationFilter(this);
    showing_ = true;
    while (!pending_.isEmpty()) {
        const QString message = pending_.takeFirst();
        // The box belongs to the window the failed handler left the operator in, even where the
        // window system has not made that window active yet (the results window, just opened),
        // so that it stays in front of that window; and that window is active again after OK,
        // whichever window the window manager would fall back to.
        const QPointer<QWidget> owner = ui::CurrentWindow();
        const QString title = QCoreApplication::applicationName();
        const QString text = ErrorBoxText(message);
        // The window system's own box where it has one (Windows' message box), else Qt's.
        if (!ui::TheWindowSystem().showErrorBox(owner, title, text))
            ShowMessageBox(owner, title, text);
        if (owner && owner->isVisible())
            ui::Activate(owner);
    }
    showing_ = false;
}

} // namespace zorvil::app
