// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWidget;

namespace zorvil::ui {

class SheetGrid;

// Up and Down in the grid, as in any grid: from a score cell to the same stage of the row above
// or below, from a total to the total above or below. The field reached has its text selected,
// as one reached by Tab; at the first and last rows the keys do what they did before. Tab keeps
// its own order.
class GridNavigation : public QObject {
    Q_OBJECT
public:
    explicit GridNavigation(const SheetGrid& grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field of the same column in the row that many rows away, or nullptr past the grid.
    QWidget* fieldAway(const QObject* field, int rows) const;

    const SheetGrid& grid_;
};

} // namespace zorvil::ui
