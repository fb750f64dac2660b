// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/SheetGrid.h"

#include "ui/controls/TextField.h"

namespace zorvil::ui {

std::optional<SheetGrid::Place> SheetGrid::placeOf(const QObject* field) const {
    if (!field)
        return std::nullopt;
    for (int row = 1; row <= kTeamCount; ++row) {
        if (static_cast<const QObject*>(total(row)) == field)
            return Place{row, 0};
        for (int stage = 1; stage <= kStageCount; ++stage) {
            if (static_cast<const QObject*>(cell(row, stage)) == field)
                return Place{row, stage};
        }
    }
    return std::nullopt;
}

} // namespace zorvil::ui
