// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/scoresheet/SpokenTotals.h"

#include "ui/Unit1.h"
#include "ui/controls/SpokenNotice.h"
#include "ui/controls/TextField.h"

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

SpokenTotals::SpokenTotals(TForm1& sheet)
    : sheet_(sheet), notice_(new SpokenNotice(&sheet)) { // off the surface the controls stand on
    connect(qApp, &QApplication::focusChanged, this, &SpokenTotals::focusMoved);
    for (int row = 1; row <= kTeamCount; ++row)
        connect(sheet.totalField(row), &TextField::textChanged, this,
                [this, row] { totalShown(row); });
}

int SpokenTotals::rowOf(const QWidget* widget) const {
    for (int row = 1; row <= kTeamCount; ++row) {
        for (int stage = 1; stage <= kStageCount; ++stage) {
            if (sheet_.cellField(row, stage) == widget)
                return row;
        }
    }
    return 0;
}

void SpokenTotals::focusMoved(QWidget* old, QWidget* now) {
    if (rowOf(old) != 0)
        Describe(old, QString());
    if (const int row = rowOf(now))
        Describe(now, TotalDescription(sheet_.totalField(row)->text()));
}

void SpokenTotals::totalShown(int row) {
    QWidget* focused = QApplication::focusWidget();
    if (rowOf(focused) != row)
        return;
    // Said before the cell's description changes: a screen reader takes the changes in turn, and
    // reads the description only when the operator comes back to the cell.
    const QString description = TotalDescription(sheet_.totalField(row)->text());
    notice_->say(description);
    Describe(focused, description);
}

} // namespace zorvil::ui
