// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Contest.h"

#include <QObject>
#include <array>

class QWidget;

namespace zorvil::ui {

class SheetGrid;
class SpokenNotice;

// What a screen reader says of the totals while the operator types. Every score cell carries its
// row's total as the total field shows it ("Итог: 17"), read out with the cell as the focus
// lands there. A change of the cell with the focus has its row's total said at once, while the
// focus stays in the cell, whether the total changed or not (a digit typed over the same digit
// hears the total stand). Only a total that the recalculation wrote is said: one that stops at
// a bad cell before the row leaves that row's total as it was, and the error box alone speaks.
class SpokenTotals : public QObject {
    Q_OBJECT
public:
    // The notice it speaks through is a control of the window (off its controls' surface).
    SpokenTotals(const SheetGrid& grid, QWidget* window);

private:
    void describeRow(int row);
    void cellChanged(int row, int stage);

    const SheetGrid& grid_;
    SpokenNotice* notice_;
    // The rows whose total the recalculation has written since the last change of a cell.
    std::array<bool, kTeamCount> written_{};
};

} // namespace zorvil::ui
