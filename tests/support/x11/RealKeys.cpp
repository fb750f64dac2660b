// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/x11/RealKeys.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

namespace zorvil::testing {

namespace {

constexpr int kPoll = 10; // milliseconds

std::unique_ptr<QProcess> StartXdotool(const QStringList& arguments) {
    auto xdotool = std::make_unique<QProcess>();
    const QString outer = qEnvironmentVariable("ZORVIL_OUTER_DISPLAY");
    if (!outer.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), outer);
        xdotool->setProcessEnvironment(environment);
    }
    xdotool->setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool->start(QStringLiteral("xdotool"), arguments);
    return xdotool;
}

bool RunXdotool(const QStringList& arguments) {
    const std::unique_ptr<QProcess> xdotool = StartXdotool(arguments);
    return xdotool->waitForFinished(kProcessTimeout) &&
           xdotool->exitStatus() == QProcess::NormalExit && xdotool->exitCode() == 0;
}

QStringList MoveTo(QPoint point) {
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

} // namespace

std::unique_ptr<QProcess> StartTypingKeys(const QStringList& keys) {
    return StartXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                    QString::number(kKeyInterval)} +
                        keys);
}

bool TypeKeys(const QStringList& keys) {
    return RunXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                  QString::number(kKeyInterval)} +
                      keys);
}

bool ClickAt(QPoint point) {
    return RunXdotool(MoveTo(point) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

bool DragFromTo(QPoint from, QPoint to, const QString& heldKey) {
    // Pressed, then moved in steps at a hand's pace, so that every window manager takes it for a
    // drag, and let go.
    const QString pause = QString::number(kKeyInterval / 1000.0);
    const QStringList wait = {QStringLiteral("sleep"), pause};
    QStringList drag = MoveTo(from);
    if (!heldKey.isEmpty())
        drag += QStringList{QStringLiteral("keydown"), heldKey};
    drag += QStringList{QStringLiteral("mousedown"), QStringLiteral("1")} + wait +
            MoveTo((from + to) / 2) + wait + MoveTo(to) + wait +
            QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    if (!heldKey.isEmpty())
        drag += QStringList{QStringLiteral("keyup"), heldKey};
    return RunXdotool(drag);
}

KeyAnswerer::KeyAnswerer(QStringList keys, int patience)
    : ready([](QMessageBox* box) { return box->isActiveWindow(); }), keys_(std::move(keys)),
      patience_(patience) {
    connect(&timer_, &QTimer::timeout, this, &KeyAnswerer::poll);
    timer_.start(kPoll);
}

KeyAnswerer::~KeyAnswerer() {
    if (typing_)
        typing_->waitForFinished(kProcessTimeout);
}

void KeyAnswerer::poll() {
    // The box is gone once answered: it lives in the function that showed it.
    if (watching_ && (!box_ || !box_->isVisible())) {
        finish(typing_ != nullptr);
        return;
    }
    if (!watching_) {
        box_ = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box_)
            return;
        watching_ = true;
        answers_.append(Answer{box_->text()});
        since_.start();
        if (opened)
            opened(box_);
        if (!box_ || !box_->isVisible())
            return;
    }
    if (!typing_) {
        if (ready(box_)) {
            answers_.last().wasReady = true;
            typing_ = StartTypingKeys(keys_);
            since_.start();
        } else if (since_.hasExpired(patience_)) {
            answers_.last().closedAllTheSame = true;
            box_->reject(); // never ready: closed, so that the test goes on
        }
    } else if (typing_->state() == QProcess::NotRunning && since_.hasExpired(patience_)) {
        answers_.last().closedAllTheSame = true;
        box_->reject(); // the keys did not reach it
        finish(false);
        return;
    }
}

void KeyAnswerer::finish(bool closedByKeys) {
    answers_.last().closedByKeys = closedByKeys;
    answers_.last().done = true;
    watching_ = false;
    box_.clear();
    if (typing_)
        typing_->waitForFinished(kProcessTimeout);
    typing_.reset();
}

} // namespace zorvil::testing
