#include "ui/Unit3.h"

#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

namespace zorvil::ui {

TForm3* Form3 = nullptr;

namespace {

const WindowDesign kWindow{QStringLiteral("Команды"), {251, 109}, {330, 367}, false};

const FontSpec kTextFont{19};
const FontSpec kNameFont{16};

constexpr int kNameLeft = 96;
constexpr int kNameWidth = 185;
constexpr int kFirstNameTop = 56;
constexpr int kRowPitch = 24;
// The row numbers sit lower than their fields, level with the text inside them.
constexpr int kNumberOffset = 5;

QString LabelName(int number) {
    return QStringLiteral("Label%1").arg(number);
}

} // namespace

TForm3::TForm3() : FormWindow(kWindow) {
    addLabel(LabelName(1), QStringLiteral("Номер"), {8, 24}, kTextFont);
    addLabel(LabelName(2), QStringLiteral("Название"), {136, 24}, kTextFont);
    for (int row = 1; row <= kTeamCount; ++row) {
        const int top = kFirstNameTop + kRowPitch * (row - 1);
        addLabel(LabelName(2 + row), QString::number(row), {8, top + kNumberOffset}, kTextFont);
    }
    // The fields stand 24 pixels apart but are 28 high: each one's lower edge lies under the
    // next, which is made after it.
    for (int row = 1; row <= kTeamCount; ++row) {
        const int top = kFirstNameTop + kRowPitch * (row - 1);
        nameFields_[row - 1] = addField(QStringLiteral("Edit%1").arg(row), QString(),
                                        {kNameLeft, top}, kNameWidth, kNameFont);
        nameField(row)->setAccessibleName(QStringLiteral("Название команды %1").arg(row));
    }
    nameField(1)->setFocus(Qt::OtherFocusReason);

    // Designed visible: the teams window opens as soon as it is made.
    show();
}

QString TForm3::teamName(int row) const {
    return nameField(row)->text();
}

} // namespace zorvil::ui
