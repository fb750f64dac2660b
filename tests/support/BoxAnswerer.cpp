// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/BoxAnswerer.h"

#include "tests/support/Patience.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace zorvil::testing {

namespace {

constexpr int kActivationPoll = 20; // milliseconds

} // namespace

BoxAnswerer::BoxAnswerer(Answer when) : when_(when) {
    qApp->installEventFilter(this);
}

BoxAnswerer::~BoxAnswerer() {
    qApp->removeEventFilter(this);
}

QStringList BoxAnswerer::texts() const {
    QStringList texts;
    for (const SeenBox& box : seen_) {
        if (box.isMessageBox)
            texts.append(box.text);
    }
    return texts;
}

int BoxAnswerer::otherModals() const {
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(),
                                          [](const SeenBox& box) { return !box.isMessageBox; }));
}

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A message box is answered even when it is not modal, so that a test sees that it was not.
    if (widget->isWindow() && (widget->isModal() || qobject_cast<QMessageBox*>(widget))) {
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] {
            answer(window, QDeadlineTimer(kWindowSystemTimeout));
        });
    }
    return false;
}

void BoxAnswerer::answer(const QPointer<QWidget>& window, const QDeadlineTimer& patience) {
    if (!window || !window->isVisible())
        return;
    if (when_ == Answer::OnceActive && !window->isActiveWindow() && !patience.hasExpired()) {
        QTimer::singleShot(kActivationPoll, this,
                           [this, window, patience] { answer(window, patience); });
        return;
    }
    SeenBox box;
    box.modal = window->isModal();
    box.wasActive = window->isActiveWindow();
    box.title = window->windowTitle();
    auto* messageBox = qobject_cast<QMessageBox*>(window.data());
    if (messageBox) {
        box.isMessageBox = true;
        box.text = messageBox->text();
        box.textFormat = messageBox->textFormat();
        box.icon = messageBox->icon();
        box.standardButtons = messageBox->standardButtons();
        box.buttonCount = messageBox->buttons().size();
    }
    seen_.append(box);
    if (messageBox) {
        if (beforeAnswer)
            beforeAnswer(messageBox);
        if (QAbstractButton* ok = messageBox->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
    }
    window->close();
}

} // namespace zorvil::testing
