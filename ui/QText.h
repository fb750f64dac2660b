// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Utf16.h"

#include <QString>

namespace zorvil::ui {

// A text of the score logic as the controls show it; both are UTF-16, so nothing is converted.
inline QString QText(TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zorvil::ui
