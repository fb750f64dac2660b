// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/SpokenTotals.h"

#include "ui/controls/SpokenNotice.h"
#include "ui/controls/TextField.h"
#include "ui/scoresheet/SheetGrid.h"

#include <utility>

namespace zorvil::ui {

namespace {

QString TotalDescription(const QString& total) {
    return QStringLiteral("Итог: %1").arg(total);
}

} // namespace

SpokenTotals::SpokenTotals(const SheetGrid& grid, QWidget* window)
    : grid_(grid), notice_(new SpokenNotice(window)) {
    for (int row = 1; row <= kTeamCount; ++row) {
        TextField* total = grid.total(row);
        connect(total, &TextField::textChanged, this, [this, row] { describeRow(row); });
        connect(total, &TextField::fieldTextSet, this, [this, row] { written_[row - 1] = true; });
        // After the cell's own change handler, which recalculates.
        for (int stage = 1; stage <= kStageCount; ++stage)
            connect(grid.cell(row, stage), &TextField::textChanged, this,
                    [this, row, stage] { cellChanged(row, stage); });
        describeRow(row);
    }
}

void SpokenTotals::describeRow(int row) {
    // Screen readers are not told of it (FieldAccessible): they read it as they reach the cell.
    const QString description = TotalDescription(grid_.total(row)->text());
    for (int stage = 1; stage <= kStageCount; ++stage) {
        TextField* cell = grid_.cell(row, stage);
        if (cell->accessibleDescription() != description)
            cell->setAccessibleDescription(description);
    }
}

void SpokenTotals::cellChanged(int row, int stage) {
    const std::array<bool, kTeamCount> written = std::exchange(written_, {});
    if (written[row - 1] && grid_.cell(row, stage)->hasFocus())
        notice_->say(TotalDescription(grid_.total(row)->text()));
}

} // namespace zorvil::ui
