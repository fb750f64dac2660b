#include "ui/Unit2.h"

#include "ui/controls/CaptionLabel.h"

namespace zorvil::ui {

TForm2* Form2 = nullptr;

namespace {

const WindowDesign kWindow{QStringLiteral("Результатиги"), {454, 1}, {425, 480}, false};

const FontSpec kHeadingFont{24, true, true, QColor(255, 0, 0)};
const FontSpec kHeaderFont{19, true, false};
const FontSpec kLineFont{19};

constexpr int kFirstLineTop = 112;
constexpr int kLinePitch = 32;
constexpr int kPlaceLeft = 8;
constexpr int kNameLeft = 104;
constexpr int kPointsLeft = 312;

QString LabelName(int number) {
    return QStringLiteral("Label%1").arg(number);
}

} // namespace

TForm2::TForm2() : FormWindow(kWindow) {
    addLabel(LabelName(1), QStringLiteral("Результаты"), {104, 16}, kHeadingFont);
    addLabel(LabelName(2), QStringLiteral("Место"), {8, 72}, kHeaderFont);
    addLabel(LabelName(3), QStringLiteral(" Название команды"), {96, 72}, kHeaderFont);
    addLabel(LabelName(4), QStringLiteral("Баллы"), {312, 72}, kHeaderFont);

    // Each line's labels are made left to right, so a long name is covered by its points label.
    for (int place = 1; place <= kTeamCount; ++place) {
        const int top = kFirstLineTop + kLinePitch * (place - 1);
        const int first = 5 + 3 * (place - 1);
        placeLabels_[place - 1] =
            addLabel(LabelName(first), QString::number(place), {kPlaceLeft, top}, kLineFont);
        nameLabels_[place - 1] =
            addLabel(LabelName(first + 1), QStringLiteral("Label6"), {kNameLeft, top}, kLineFont);
        pointsLabels_[place - 1] =
            addLabel(LabelName(first + 2), QStringLiteral("Label7"), {kPointsLeft, top}, kLineFont);
    }
}

} // namespace zorvil::ui
