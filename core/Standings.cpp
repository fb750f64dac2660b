#include "core/Standings.h"

#include <algorithm>

namespace zorvil {

void RankStandings(TStandings& standings) {
    std::stable_sort(standings.begin(), standings.end(),
                     [](const TTeamScore& a, const TTeamScore& b) { return a.Points > b.Points; });
}

} // namespace zorvil
