// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

namespace zorvil::ui {

class TForm1;

// What a screen reader calls each score cell: its row's caption as the sheet shows it and its
// stage («Орлы, этап 4»), or «Команда 3, этап 4» while the caption shows nothing. The names follow
// the captions as they change.
class CellNames : public QObject {
    Q_OBJECT
public:
    explicit CellNames(TForm1& sheet);

private:
    void nameRow(int row);

    TForm1& sheet_;
};

} // namespace zorvil::ui
