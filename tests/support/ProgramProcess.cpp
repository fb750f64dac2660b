// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/ProgramProcess.h"

#include "tests/support/Patience.h"

namespace zorvil::testing {

ProgramProcess::ProgramProcess() {
    setProcessChannelMode(QProcess::ForwardedChannels);
}

ProgramProcess::~ProgramProcess() {
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(kProcessTimeout);
    }
}

} // namespace zorvil::testing
