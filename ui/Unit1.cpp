// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/Unit1.h"

#include "core/IntegerText.h"
#include "ui/EventHandlers.h"
#include "ui/QText.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"
#include "ui/scoresheet/CellNames.h"
#include "ui/scoresheet/GridNavigation.h"
#include "ui/scoresheet/SpokenTotals.h"

#include <QPushButton>
#include <algorithm>
#include <array>

namespace zorvil::ui {

TForm1* Form1 = nullptr;
std::unique_ptr<TStandings> Standings;

namespace {

// ---- The window as designed ----

const WindowDesign kWindow{QStringLiteral("Зорвиль"), {219, 199}, {842, 527}};

const FontSpec kHeadingFont{24, true, true};
const FontSpec kRowCaptionFont{21, false, true};
const FontSpec kHeaderFont{19, true, false};
const FontSpec kButtonFont{32, true, true, QColor(0, 128, 0)};

// The number in each field's name, by row, for stages 1 to 10 and then the total.
constexpr std::array<std::array<int, kStageCount + 1>, kTeamCount> kFieldNumbers = {{
    {1, 2, 3, 23, 22, 21, 20, 19, 18, 17, 16},
    {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {4, 29, 36, 37, 38, 39, 40, 41, 42, 46, 52},
    {26, 33, 31, 28, 34, 30, 45, 51, 44, 50, 49},
    {53, 57, 56, 54, 58, 55, 60, 63, 59, 62, 61},
    {24, 35, 32, 25, 43, 27, 48, 66, 47, 65, 64},
    {67, 68, 69, 89, 88, 87, 86, 85, 84, 83, 82},
    {71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81},
    {70, 92, 97, 98, 99, 100, 101, 102, 103, 106, 110},
    {90, 95, 94, 91, 96, 93, 105, 109, 104, 108, 107},
}};
constexpr int kFieldCount = kTeamCount * (kStageCount + 1);

// The controls, one design row each; the rows and columns of the grid by their number.
const LabelDesign kHeading{1, QStringLiteral("Зорвиль"), {120, 16}, kHeadingFont};

LabelDesign RowCaptionDesign(int row) {
    return {1 + row, QStringLiteral("№%1").arg(row), {4, 104 + 32 * (row - 1)}, kRowCaptionFont};
}

LabelDesign StageHeaderDesign(int stage) {
    // The first header has always carried a trailing space.
    const QString caption = stage == 1 ? QStringLiteral("1 ") : QString::number(stage);
    return {11 + stage, caption, {160 + 56 * (stage - 1), 80}, kHeaderFont};
}

const LabelDesign kTotalsHeader{22, QStringLiteral("ИТОГ"), {712, 80}, kHeaderFont};

FieldDesign CellDesign(int row, int stage) {
    return {kFieldNumbers[row - 1][stage - 1],
            QStringLiteral("0"),
            {152 + 56 * (stage - 1), 104 + 32 * (row - 1)},
            49};
}

FieldDesign TotalDesign(int row) {
    return {
        kFieldNumbers[row - 1][kStageCount], QStringLiteral("0"), {712, 104 + 32 * (row - 1)}, 49};
}

const ButtonDesign kButton{
    1, QStringLiteral("Подвести результаты"), {152, 424, 609, 49}, kButtonFont};

// Tab goes through the fields by the numbers in their names. These row-6 cells are numbered among
// the cells of rows 1 to 4; they come between Edit63 and Edit64 instead, so that Tab takes row 6
// whole, after row 5 and up to its own total. After the last field comes the button, and after it
// the first field.
constexpr std::array<int, 8> kLateRowSixCells = {24, 25, 27, 32, 35, 43, 47, 48};
constexpr int kLateCellsFollow = 63;

// The other windows are made at start-up, before the event loop runs any handler.
template <typename Form> Form& Existing(Form* form) {
    Q_ASSERT_X(form, "TForm1", "a handler ran before the program's windows were all made");
    return *form;
}

} // namespace

TForm1::TForm1() : FormWindow(kWindow) {
    createCaptions();
    createFields();
    Button1 = addButton(kButton);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    setupTabOrder();
    onSurfacePainted([this] { RunHandler([this] { FormPaint(); }); });
    spokenTotals_ = std::make_unique<SpokenTotals>(grid_, this);
    cellNames_ = std::make_unique<CellNames>(grid_);
    gridNavigation_ = std::make_unique<GridNavigation>(grid_);

    // The window opens with the focus in the first cell, its "0" selected for typing over.
    TextField* first = cellField(1, 1);
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::createCaptions() {
    addLabel(kHeading);
    for (int row = 1; row <= kTeamCount; ++row)
        grid_.setCaption(row, addLabel(RowCaptionDesign(row)));
    for (int stage = 1; stage <= kStageCount; ++stage)
        addLabel(StageHeaderDesign(stage));
    addLabel(kTotalsHeader);
}

void TForm1::createFields() {
    for (int row = 1; row <= kTeamCount; ++row) {
        for (int stage = 1; stage <= kStageCount; ++stage) {
            TextField* cell = addField(CellDesign(row, stage));
            grid_.setCell(row, stage, cell);
            // Connected after the "0" is in place: filling the sheet recalculates nothing.
            ConnectHandler(cell, &TextField::textChanged, this, &TForm1::ScoreCellChange);
        }
        // Totals are ordinary fields the operator may type into; that triggers nothing.
        TextField* total = addField(TotalDesign(row));
        grid_.setTotal(row, total);
        total->setAccessibleName(QStringLiteral("Итог команды %1").arg(row));
    }
}

void TForm1::setupTabOrder() {
    // Every field by the number in its name.
    std::array<TextField*, kFieldCount + 1> byNumber{};
    for (int row = 1; row <= kTeamCount; ++row) {
        for (int stage = 1; stage <= kStageCount; ++stage)
            byNumber[static_cast<std::size_t>(kFieldNumbers[row - 1][stage - 1])] =
                cellField(row, stage);
        byNumber[static_cast<std::size_t>(kFieldNumbers[row - 1][kStageCount])] = totalField(row);
    }
    const auto isLate = [](int number) {
        return std::find(kLateRowSixCells.begin(), kLateRowSixCells.end(), number) !=
               kLateRowSixCells.end();
    };
    QWidget* previous = nullptr;
    const auto chain = [&](int number) {
        QWidget* field = byNumber[static_cast<std::size_t>(number)];
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    };
    for (int number = 1; number <= kFieldCount; ++number) {
        if (isLate(number))
            continue;
        chain(number);
        if (number == kLateCellsFollow)
            std::for_each(kLateRowSixCells.begin(), kLateRowSixCells.end(), chain);
    }
    // The chain closes round from the button to Edit1.
    setTabOrder(previous, Button1);
}

Text TForm1::CellText(int row, int stage) const {
    return cellField(row, stage)->text().toStdU16String();
}

Text TForm1::TotalText(int row) const {
    return totalField(row)->text().toStdU16String();
}

void TForm1::SetTotalText(int row, TextView text) {
    totalField(row)->setFieldText(QText(text));
}

Text TForm1::RowCaption(int row) const {
    return rowCaptionLabel(row)->caption().toStdU16String();
}

void TForm1::ScoreCellChange() {
    RecalcTotals(*this);
}

void TForm1::FormPaint() {
    const TForm3& teams = Existing(Form3);
    for (int row = 1; row <= kTeamCount; ++row)
        rowCaptionLabel(row)->setCaption(teams.teamName(row));
}

void TForm1::Button1Click() {
    TForm2& results = Existing(Form2);
    results.showInFront();
    if (!Standings)
        Standings = std::make_unique<TStandings>();
    TStandings& standings = *Standings;
    for (int row = 1; row <= kTeamCount; ++row)
        standings[row - 1].Name = RowCaption(row);
    // The totals are taken as they stand, not recomputed; a bad one stops the command here,
    // before anything is ranked or written.
    for (int row = 1; row <= kTeamCount; ++row)
        standings[row - 1].Points = TextToInteger(TotalText(row));
    RankStandings(standings);
    results.ShowStandings(standings);
}

} // namespace zorvil::ui
