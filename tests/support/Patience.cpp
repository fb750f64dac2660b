// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/Patience.h"

#include <QString>

namespace zorvil::testing {

int Patient(int milliseconds) {
    bool ok = false;
    const double factor = qEnvironmentVariable("ZORVIL_TEST_PATIENCE").toDouble(&ok);
    return ok && factor > 0 ? static_cast<int>(milliseconds * factor) : milliseconds;
}

} // namespace zorvil::testing
