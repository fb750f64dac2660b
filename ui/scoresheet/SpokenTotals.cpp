// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/SpokenTotals.h"

#include "ui/controls/SpokenNotice.h"
#include "ui/controls/TextField.h"
#include "ui/scoresheet/SheetGrid.h"

#include <QApplication>

namespace zorvil::ui {

namespace {

QString TotalDescription(const QString& total) {
    return QStringLiteral("Итог: %1").arg(total);
}

// Qt announces every description it is given, the same one again too.
void Describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace

SpokenTotals::SpokenTotals(const SheetGrid& grid, QWidget* window)
    : grid_(grid), notice_(new SpokenNotice(window)) {
    connect(qApp, &QApplication::focusChanged, this, &SpokenTotals::focusMoved);
    for (int row = 1; row <= kTeamCount; ++row)
        connect(grid.total(row), &TextField::textChanged, this, [this, row] { totalShown(row); });
}

int SpokenTotals::rowOf(const QWidget* widget) const {
    const std::optional<SheetGrid::Place> place = grid_.placeOf(widget);
    return place && !place->isTotal() ? place->row : 0;
}

void SpokenTotals::focusMoved(QWidget* old, QWidget* now) {
    if (rowOf(old) != 0)
        Describe(old, QString());
    if (const int row = rowOf(now))
        Describe(now, TotalDescription(grid_.total(row)->text()));
}

void SpokenTotals::totalShown(int row) {
    QWidget* focused = QApplication::focusWidget();
    if (rowOf(focused) != row)
        return;
    // Said before the cell's description changes: a screen reader takes the changes in turn, and
    // reads the description only when the operator comes back to the cell.
    const QString description = TotalDescription(grid_.total(row)->text());
    notice_->say(description);
    Describe(focused, description);
}

} // namespace zorvil::ui
