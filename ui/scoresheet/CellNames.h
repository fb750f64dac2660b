// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

namespace zorvil::ui {

class SheetGrid;

// What a screen reader calls each score cell: its row's caption as the sheet shows it and its
// stage («Орлы, этап 4»), or «Команда 3, этап 4» while the caption shows nothing. The names follow
// the captions as they change.
//
// The grid is not presented as a table with row and column headers. Qt's AT-SPI bridge (6.4)
// serves a table interface of a widget's own (the headers through its cells' table-cell
// interfaces, no AT-SPI TableCell), but Orca (43) presents headers only for objects in the table
// cell role: a field in that role is no longer read by its name and value, a new row is read
// cell by cell, and the row header is not said; fields left as text in a table are read as
// before, with "table with 10 rows 11 columns" the first time, and no header at all.
class CellNames : public QObject {
    Q_OBJECT
public:
    explicit CellNames(const SheetGrid& grid);

private:
    void nameRow(int row);

    const SheetGrid& grid_;
};

} // namespace zorvil::ui
