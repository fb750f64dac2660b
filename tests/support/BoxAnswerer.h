// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace zorvil::testing {

// What a modal window, or any message box, showed when it was answered.
struct SeenBox {
    bool isMessageBox = false;
    bool modal = false;
    bool wasActive = false; // the active window when it was answered
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    qsizetype buttonCount = 0;
};

// Answers every modal window and every message box that opens while it lives, so that no test
// can hang on one: a message box with a click on OK, as an operator answers it, any other window
// by closing it. It keeps what each one showed. It answers as soon as the window is on screen,
// or, OnceActive, once the window manager has made it the active window (at the most as long as
// a window system may take to answer, then all the same). It works in this process on any
// platform.
class BoxAnswerer : public QObject {
public:
    enum class Answer { AtOnce, OnceActive };

    explicit BoxAnswerer(Answer when = Answer::AtOnce);
    ~BoxAnswerer() override;

    const QList<SeenBox>& seen() const { return seen_; }
    // The texts of the message boxes answered, oldest first.
    QStringList texts() const;
    // How many of the windows answered were not message boxes.
    int otherModals() const;
    void clear() { seen_.clear(); }

    // Runs on each message box just before it is answered, for a test to look at it there.
    std::function<void(QMessageBox*)> beforeAnswer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(const QPointer<QWidget>& window, const QDeadlineTimer& patience);

    Answer when_;
    QList<SeenBox> seen_;
};

} // namespace zorvil::testing
