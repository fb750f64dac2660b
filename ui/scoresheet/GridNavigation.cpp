// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/GridNavigation.h"

#include "ui/Unit1.h"
#include "ui/controls/TextField.h"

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

GridNavigation::GridNavigation(TForm1& sheet) : QObject(&sheet), sheet_(sheet) {
    for (int row = 1; row <= kTeamCount; ++row) {
        for (int stage = 1; stage <= kStageCount; ++stage)
            sheet.cellField(row, stage)->installEventFilter(this);
        sheet.totalField(row)->installEventFilter(this);
    }
}

QWidget* GridNavigation::fieldAway(const QObject* field, int rows) const {
    for (int row = 1; row <= kTeamCount; ++row) {
        const int to = row + rows;
        const bool inGrid = to >= 1 && to <= kTeamCount;
        if (sheet_.totalField(row) == field)
            return inGrid ? sheet_.totalField(to) : nullptr;
        for (int stage = 1; stage <= kStageCount; ++stage) {
            if (sheet_.cellField(row, stage) == field)
                return inGrid ? sheet_.cellField(to, stage) : nullptr;
        }
    }
    return nullptr;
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
