// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWidget;

namespace zorvil::ui {

class SheetGrid;
class SpokenNotice;

// What a screen reader says of the totals while the operator types. The focused score cell
// carries its row's total as the total field shows it ("Итог: 17"), read out with the cell; and
// a new total of that row is said at once, while the focus stays in the cell. Only a total that
// is written is said: a recalculation that stops at a bad cell leaves that row's total as it was,
// and the error box alone speaks.
class SpokenTotals : public QObject {
    Q_OBJECT
public:
    // The notice it speaks through is a control of the window (off its controls' surface).
    SpokenTotals(const SheetGrid& grid, QWidget* window);

private:
    // The row of a score cell, 0 for any other widget.
    int rowOf(const QWidget* widget) const;
    void focusMoved(QWidget* old, QWidget* now);
    void totalShown(int row);

    const SheetGrid& grid_;
    SpokenNotice* notice_;
};

} // namespace zorvil::ui
