// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/EventHandlers.h"

#include "core/IntegerText.h"

#include <QtGlobal>

namespace zorvil::ui {

namespace {

FailureReporter& Reporter() {
    static FailureReporter reporter;
    return reporter;
}

} // namespace

void SetFailureReporter(FailureReporter reporter) {
    Reporter() = std::move(reporter);
}

void ReportFailure(const QString& message) {
    if (Reporter())
        Reporter()(message);
    else
        qWarning("Unreported failure: %s", qUtf8Printable(message));
}

QString FailureMessage(const std::exception& failure) {
    // The program's own failures carry their text unchanged (UTF-16, as typed).
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return QString::fromStdU16String(convert->Message());
    return QString::fromUtf8(failure.what());
}

} // namespace zorvil::ui
