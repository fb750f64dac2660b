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

namespace {

void Name(QWidget* field, const QString& name) {
    // Qt announces every name it is given, the same one again too.
    if (field->accessibleName() != name)
        field->setAccessibleName(name);
}

} // namespace

QString CellNames::teamName(const QString& caption, int row) {
    return caption.trimmed().isEmpty() ? QStringLiteral("Команда %1").arg(row) : caption;
}

void CellNames::nameRow(int row) {
    // The caption's accessible name is what it draws: its "&"s left out.
    const QString team = teamName(grid_.caption(row)->accessibleName(), row);
    for (int stage = 1; stage <= kStageCount; ++stage)
        Name(grid_.cell(row, stage), QStringLiteral("%1, этап %2").arg(team).arg(stage));
    Name(grid_.total(row), QStringLiteral("%1, итог").arg(team));
}

} // namespace zorvil::ui
