#pragma once

#include <QString>
#include <exception>
#include <functional>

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

} // namespace zorvil::ui
