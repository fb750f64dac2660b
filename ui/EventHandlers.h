// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace zorvil::ui {

// Where a failure that escapes an event handler goes. The program shows it in its error box;
// tests record it. The reporter is called after the handler has unwound, from inside the
// toolkit's call of the handler, so it must not block there.
using FailureReporter = std::function<void(const QString& message)>;

void SetFailureReporter(FailureReporter reporter);
void ReportFailure(const QString& message);
QString FailureMessage(const std::exception& failure);

// Runs an event handler. Exceptions must not unwind through the toolkit's frames, so every
// handler the windows connect runs through here, and a failure ends at the reporter.
template <typename Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        ReportFailure(FailureMessage(failure));
    }
}

// Connects a signal to a handler of the receiver, as QObject::connect does, with the handler run
// through RunHandler: ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click).
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection ConnectHandler(const Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        RunHandler([receiver, handler] { std::invoke(handler, receiver); });
    });
}

} // namespace zorvil::ui
