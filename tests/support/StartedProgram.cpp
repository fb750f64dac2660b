// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/StartedProgram.h"

#include "app/ErrorBox.h"
#include "ui/EventHandlers.h"

namespace zorvil::testing {

namespace {

// The route failures take, set before the windows are made: the error box, which becomes the
// reporter as it is made, or a recorder into the list.
std::unique_ptr<app::ErrorBox> RouteFailures(StartedProgram::Failures failures,
                                             QStringList& recorded) {
    if (failures == StartedProgram::Failures::ShownInErrorBox)
        return std::make_unique<app::ErrorBox>();
    ui::SetFailureReporter([&recorded](const QString& message) { recorded.append(message); });
    return nullptr;
}

} // namespace

StartedProgram::StartedProgram(Failures failures) : errorBox_(RouteFailures(failures, failures_)) {
    windows_.showMainWindow();
}

StartedProgram::~StartedProgram() {
    if (!errorBox_)
        ui::SetFailureReporter({});
}

} // namespace zorvil::testing
