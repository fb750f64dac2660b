// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Contest.h"
#include "core/Utf16.h"

#include <array>
#include <cstdint>

namespace zorvil {

// One team as the results see it: the name from its row caption and the points from its total.
struct TTeamScore {
    Text Name;
    std::int32_t Points = 0;
};

// Position k holds row k's team before ranking and the team in place k after it.
using TStandings = std::array<TTeamScore, kTeamCount>;

// Orders the teams from the most points down; teams with equal points keep their order, so a
// tie goes to the lower row.
void RankStandings(TStandings& standings);

// The row of each place's team after RankStandings(ranked), ranked being unranked as it was:
// found again by name and points, so that teams alike in both (unnamed ones with equal points)
// take their rows in row order, as the ranking kept them.
using PlaceRows = std::array<int, kTeamCount>;
PlaceRows RowsOfPlaces(const TStandings& unranked, const TStandings& ranked);

} // namespace zorvil
