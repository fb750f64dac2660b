// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Contest.h"

#include <array>
#include <optional>

class QObject;

namespace zorvil::ui {

class CaptionLabel;
class TextField;

// The score sheet's grid as the helpers that follow it see it: a score cell by row and stage, a
// total and a caption per row, rows and stages numbered from 1 as the sheet numbers them. The
// sheet fills it as it makes its controls, and owns them; the grid only points at them.
class SheetGrid {
public:
    TextField* cell(int row, int stage) const { return cells_.at(row - 1).at(stage - 1); }
    TextField* total(int row) const { return totals_.at(row - 1); }
    CaptionLabel* caption(int row) const { return captions_.at(row - 1); }

    void setCell(int row, int stage, TextField* cell) { cells_.at(row - 1).at(stage - 1) = cell; }
    void setTotal(int row, TextField* total) { totals_.at(row - 1) = total; }
    void setCaption(int row, CaptionLabel* caption) { captions_.at(row - 1) = caption; }

    // Where a field stands in the grid: a score cell by its row and stage, a total by its row with
    // stage 0; nothing for any other object (a caption too).
    struct Place {
        int row = 0;
        int stage = 0;
        bool isTotal() const { return stage == 0; }
    };
    std::optional<Place> placeOf(const QObject* field) const;

private:
    std::array<std::array<TextField*, kStageCount>, kTeamCount> cells_{};
    std::array<TextField*, kTeamCount> totals_{};
    std::array<CaptionLabel*, kTeamCount> captions_{};
};

} // namespace zorvil::ui
