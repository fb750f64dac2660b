// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Standings.h"
#include "ui/controls/FormWindow.h"

#include <array>

namespace zorvil::ui {

class SpokenNotice;

// The results: one line per place with the place number, the team's name and its points.
// Only the results command writes here.
class TForm2 : public FormWindow {
    Q_OBJECT
public:
    TForm2();

    // Writes the ranked teams into the lines: every name, place 1 to 10, then every point. The
    // lines as drawn become the window's accessible description, which a screen reader reads
    // out as the window becomes active ("1, Орлы, 35 баллов; 2, ..."), a team without a name
    // called as its score cells call it, by its row on the score sheet ("7, Команда 8, 6
    // баллов"); when the window is not the one being worked in (left open behind the score
    // sheet), a screen reader says them at once.
    void ShowStandings(const TStandings& standings, const PlaceRows& rows);

    CaptionLabel* placeLabel(int place) const { return placeLabels_.at(place - 1); }
    CaptionLabel* nameLabel(int place) const { return nameLabels_.at(place - 1); }
    CaptionLabel* pointsLabel(int place) const { return pointsLabels_.at(place - 1); }

private:
    void describeLines(const TStandings& standings, const PlaceRows& rows);

    std::array<CaptionLabel*, kTeamCount> placeLabels_{};
    std::array<CaptionLabel*, kTeamCount> nameLabels_{};
    std::array<CaptionLabel*, kTeamCount> pointsLabels_{};
    SpokenNotice* notice_; // off the surface the lines stand on
};

extern TForm2* Form2;

} // namespace zorvil::ui
