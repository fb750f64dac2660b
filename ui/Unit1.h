// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/ScoreSheet.h"
#include "core/Standings.h"
#include "ui/controls/FormWindow.h"

#include <array>
#include <memory>

class QPushButton;

namespace zorvil::ui {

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

    TextField* cellField(int row, int stage) const { return cells_.at(row - 1).at(stage - 1); }
    TextField* totalField(int row) const { return totals_.at(row - 1); }
    CaptionLabel* rowCaptionLabel(int row) const { return rowCaptions_.at(row - 1); }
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

    std::array<std::array<TextField*, kStageCount>, kTeamCount> cells_{};
    std::array<TextField*, kTeamCount> totals_{};
    std::array<CaptionLabel*, kTeamCount> rowCaptions_{};
    QPushButton* Button1 = nullptr;
    // Gone before the cells it follows.
    std::unique_ptr<SpokenTotals> spokenTotals_;
};

extern TForm1* Form1;

// What the last results command ranked. There is none until the first results command makes it
// (hence a pointer); it is kept until the program ends.
extern std::unique_ptr<TStandings> Standings;

} // namespace zorvil::ui
