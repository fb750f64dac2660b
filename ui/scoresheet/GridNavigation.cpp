// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/GridNavigation.h"

#include "ui/controls/TextField.h"
#include "ui/scoresheet/SheetGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>

namespace zorvil::ui {

namespace {

// Plain Up or Down, on the main keys or the keypad: one row up (-1) or down (1); 0 for any other.
int RowsMoved(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (key.key()) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    default:
        return 0;
    }
}

} // namespace

GridNavigation::GridNavigation(const SheetGrid& grid) : grid_(grid) {
    for (int row = 1; row <= kTeamCount; ++row) {
        for (int stage = 1; stage <= kStageCount; ++stage)
            grid.cell(row, stage)->installEventFilter(this);
        grid.total(row)->installEventFilter(this);
    }
}

QWidget* GridNavigation::fieldAway(const QObject* field, int rows) const {
    const std::optional<SheetGrid::Place> place = grid_.placeOf(field);
    if (!place)
        return nullptr;
    const int to = place->row + rows;
    if (to < 1 || to > kTeamCount)
        return nullptr;
    return place->isTotal() ? grid_.total(to) : grid_.cell(to, place->stage);
}

bool GridNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int rows = RowsMoved(*static_cast<QKeyEvent*>(event));
    if (rows == 0)
        return QObject::eventFilter(watched, event);
    QWidget* next = fieldAway(watched, rows);
    if (!next) // at the first or last row the key goes on as before
        return QObject::eventFilter(watched, event);
    next->setFocus(Qt::OtherFocusReason);
    // In a window made smaller than its controls, the field is scrolled into view, as Tab does.
    for (QWidget* above = next->parentWidget(); above; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            area->ensureWidgetVisible(next);
            break;
        }
    }
    return true;
}

} // namespace zorvil::ui
