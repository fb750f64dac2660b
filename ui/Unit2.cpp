// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/Unit2.h"

#include "core/IntegerText.h"
#include "ui/QText.h"
#include "platform/Activation.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/SpokenNotice.h"

#include <QStringList>

namespace zorvil::ui {

TForm2* Form2 = nullptr;

namespace {

// ---- The window as designed ----

const WindowDesign kWindow{QStringLiteral("Результатиги"), {454, 1}, {425, 480}, false};

const FontSpec kHeadingFont{24, true, true, QColor(255, 0, 0)};
const FontSpec kHeaderFont{19, true, false};
const FontSpec kLineFont{19};

// The controls, one design row each; the lines of places 1 to 10 by their place.
const LabelDesign kHeadings[] = {
    {1, QStringLiteral("Результаты"), {104, 16}, kHeadingFont},
    {2, QStringLiteral("Место"), {8, 72}, kHeaderFont},
    {3, QStringLiteral(" Название команды"), {96, 72}, kHeaderFont},
    {4, QStringLiteral("Баллы"), {312, 72}, kHeaderFont},
};

int LineTop(int place) {
    return 112 + 32 * (place - 1);
}
// Place p's labels are Label(3p + 2), Label(3p + 3) and Label(3p + 4).
LabelDesign PlaceDesign(int place) {
    return {3 * place + 2, QString::number(place), {8, LineTop(place)}, kLineFont};
}
LabelDesign NameDesign(int place) {
    return {3 * place + 3, QStringLiteral("Label6"), {104, LineTop(place)}, kLineFont};
}
LabelDesign PointsDesign(int place) {
    return {3 * place + 4, QStringLiteral("Label7"), {312, LineTop(place)}, kLineFont};
}

} // namespace

TForm2::TForm2() : FormWindow(kWindow), notice_(new SpokenNotice(this)) {
    for (const LabelDesign& heading : kHeadings)
        addLabel(heading);
    // Each line's labels are made left to right, so a long name is covered by its points label.
    for (int place = 1; place <= kTeamCount; ++place) {
        placeLabels_[place - 1] = addLabel(PlaceDesign(place));
        nameLabels_[place - 1] = addLabel(NameDesign(place));
        pointsLabels_[place - 1] = addLabel(PointsDesign(place));
    }
}

void TForm2::ShowStandings(const TStandings& standings) {
    for (int place = 1; place <= kTeamCount; ++place)
        nameLabel(place)->setCaption(QText(standings[place - 1].Name));
    for (int place = 1; place <= kTeamCount; ++place)
        pointsLabel(place)->setCaption(QText(IntegerToText(standings[place - 1].Points)));
    describeLines();
    // A screen reader reads the description as the window becomes active; a window already open
    // (behind the score sheet, say) does not, so its new lines are said.
    if (CurrentWindow() != this)
        notice_->say(accessibleDescription());
}

void TForm2::describeLines() {
    QStringList lines;
    for (int place = 1; place <= kTeamCount; ++place) {
        QStringList parts;
        for (const CaptionLabel* label :
             {placeLabel(place), nameLabel(place), pointsLabel(place)}) {
            // As drawn: a name's "&"s left out, an empty name not read at all.
            if (!label->accessibleName().isEmpty())
                parts.append(label->accessibleName());
        }
        lines.append(parts.join(QStringLiteral(", ")));
    }
    const QString description = lines.join(QStringLiteral("; "));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

} // namespace zorvil::ui
