#pragma once

// Everything the operator can read in the program's windows, taken at one moment, so that tests
// can say exactly what an action changed; and the reference model's view of the same texts.

#include "tests/model/ReferenceModel.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

namespace zorvil::ui {
class TextField;
}

namespace zorvil::testing {

inline constexpr int kRows = model::kRows;
inline constexpr int kStages = model::kStages;

// One of the fields the operator types into: a score cell, a total or a team name.
struct FieldId {
    enum class Kind { Cell, Total, Name };
    Kind kind = Kind::Cell;
    int row = 1;
    int stage = 1; // cells only

    bool operator==(const FieldId&) const = default;
    ui::TextField* field() const;
    QString name() const;
};

// All 120 fields, row by row: the ten cells and the total of each row, then the ten names.
const std::array<FieldId, kRows*(kStages + 2)>& AllFields();

struct ProgramState {
    std::array<std::array<QString, kStages>, kRows> cells;
    std::array<QString, kRows> totals;
    std::array<QString, kRows> names;    // the teams window
    std::array<QString, kRows> captions; // the score sheet's row captions
    std::array<QString, kRows> placeNumbers;
    std::array<QString, kRows> resultNames;
    std::array<QString, kRows> resultPoints;
    bool resultsVisible = false;

    static ProgramState Take();

    QString& text(FieldId id);
    const QString& text(FieldId id) const;

    model::CellTexts cellTexts() const;
};

// Every text that differs between what a test expects and what the windows show, one line each
// ("total 3: expected \"5\", shown \"4\""); empty when they agree.
QStringList Mismatches(const ProgramState& expected, const ProgramState& shown);

// What a change to a score cell leads to, by the reference model: the recalculation over the
// cells as `expected` holds them, its totals written where it reaches. Returns its failure.
std::optional<std::u16string> ExpectRecalculation(ProgramState& expected);

// What the results command leads to, by the reference model, for the captions and totals it read:
// the results window open, and the places written unless a total fails. Returns that failure.
std::optional<std::u16string> ExpectResults(ProgramState& expected,
                                            const std::array<QString, kRows>& captions,
                                            const std::array<QString, kRows>& totals);

QString Show(const QString& text);
QString Show(const std::u16string& text);

} // namespace zorvil::testing
