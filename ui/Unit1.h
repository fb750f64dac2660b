// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/ScoreSheet.h"
#include "core/Standings.h"
#include "ui/controls/FormWindow.h"
#include "ui/scoresheet/SheetGrid.h"

#include <memory>

class QPushButton;

namespace zorvil::ui {

class CellNames;
class GridNavigation;
class SpokenTotals;

// The score sheet: ten teams by ten stages of score cells, a total per team, the row captions
// that show the team names, and the big button that produces the results.
class TForm1 : public FormWindow, public ScoreSheetView {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The score sheet as the score logic reads and writes it.
    Text CellText(int row, int stage) const override;
    Text TotalText(int row) const override;
    void SetTotalText(int row, TextView text) override;
    Text RowCaption(int row) const override;

    TextField* cellField(int row, int stage) const { return grid_.cell(row, stage); }
    TextField* totalField(int row) const { return grid_.total(row); }
    CaptionLabel* rowCaptionLabel(int row) const { return grid_.caption(row); }
    QPushButton* resultsButton() const { return Button1; }

    // The change handler of every score cell: the totals follow the cells.
    void ScoreCellChange();
    // The results command: ranks the teams by their totals into the results window.
    void Button1Click();
    // Copies the team names from the teams window into the row captions.
    void FormPaint();

private:
    void createCaptions();
    void createFields();
    void setupTabOrder();

    SheetGrid grid_;
    QPushButton* Button1 = nullptr;
    // The helpers that follow the grid, owned here and gone before the controls they follow.
    std::unique_ptr<SpokenTotals> spokenTotals_;
    std::unique_ptr<CellNames> cellNames_;
    std::unique_ptr<GridNavigation> gridNavigation_;
};

extern TForm1* Form1;

// What the last results command ranked. There is none until the first results command makes it
// (hence a pointer); it is kept until the program ends.
extern std::unique_ptr<TStandings> Standings;

} // namespace zorvil::ui
