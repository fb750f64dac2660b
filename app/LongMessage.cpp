// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/LongMessage.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextOption>
#include <algorithm>

namespace zorvil::app {

namespace {

// The widest a message box lays its text out before it wraps it (Qt's own limit).
constexpr int kTextWidth = 500;

} // namespace

void KeepMessageOnScreen(QMessageBox& box) {
    // The label the box shows its text in; Qt names it so for style sheets.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !screen || !box.layout())
        return;
    const QRect available = screen->availableGeometry();
    const int width = std::min(kTextWidth, available.width() / 2);
    const int height = available.height() / 2;
    const QRect wrapped = QFontMetrics(label->font())
                              .boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, box.text());
    if (wrapped.width() <= width && wrapped.height() <= height)
        return;

    auto* area = new QPlainTextEdit(box.text(), &box);
    area->setObjectName(QStringLiteral("LongMessage"));
    area->setReadOnly(true);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setFont(label->font());
    area->setFixedSize(width, height);
    // Taken by a click, to select and copy; Return and Escape still reach the box's button.
    area->setFocusPolicy(Qt::ClickFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    delete box.layout()->replaceWidget(label, area);
    label->hide();
}

} // namespace zorvil::app
