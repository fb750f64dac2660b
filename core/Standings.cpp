// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "core/Standings.h"

#include <algorithm>

namespace zorvil {

void RankStandings(TStandings& standings) {
    std::stable_sort(standings.begin(), standings.end(),
                     [](const TTeamScore& a, const TTeamScore& b) { return a.Points > b.Points; });
}

PlaceRows RowsOfPlaces(const TStandings& unranked, const TStandings& ranked) {
    PlaceRows rows{};
    std::array<bool, kTeamCount> placed{};
    for (std::size_t place = 0; place < ranked.size(); ++place) {
        for (std::size_t row = 0; row < unranked.size(); ++row) {
            if (!placed[row] && unranked[row].Name == ranked[place].Name &&
                unranked[row].Points == ranked[place].Points) {
                placed[row] = true;
                rows[place] = static_cast<int>(row) + 1;
                break;
            }
        }
    }
    return rows;
}

} // namespace zorvil
