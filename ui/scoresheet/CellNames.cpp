// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/CellNames.h"

#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"
#include "ui/scoresheet/SheetGrid.h"

namespace zorvil::ui {

CellNames::CellNames(const SheetGrid& grid) : grid_(grid) {
    for (int row = 1; row <= kTeamCount; ++row) {
        nameRow(row);
        connect(grid.caption(row), &CaptionLabel::captionChanged, this,
                [this, row] { nameRow(row); });
    }
}

void CellNames::nameRow(int row) {
    // The caption's accessible name is what it draws: its "&"s left out.
    const QString shown = grid_.caption(row)->accessibleName();
    const QString team = shown.trimmed().isEmpty() ? QStringLiteral("Команда %1").arg(row) : shown;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        TextField* cell = grid_.cell(row, stage);
        const QString name = QStringLiteral("%1, этап %2").arg(team).arg(stage);
        // Qt announces every name it is given, the same one again too.
        if (cell->accessibleName() != name)
            cell->setAccessibleName(name);
    }
}

} // namespace zorvil::ui
