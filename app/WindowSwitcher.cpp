// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/WindowSwitcher.h"

#include "platform/Activation.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace zorvil::app {

WindowSwitcher::WindowSwitcher(const QList<QWidget*>& windows) : QObject(windows.first()) {
    for (QWidget* window : windows)
        windows_.append(window);
    const auto bind = [this](const QKeySequence& keys, int step) {
        auto* shortcut =
            new QShortcut(keys, windows_.first(), nullptr, nullptr, Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { switchBy(step); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_F6), 1);
    bind(QKeySequence(Qt::ALT | Qt::Key_QuoteLeft), 1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), -1);
    // Shift turns ` into ~ on most keyboards, and the key arrives as that.
    bind(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_AsciiTilde), -1);
    bind(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_QuoteLeft), -1);
}

void WindowSwitcher::switchBy(int step) {
    QWidget* current = ui::CurrentWindow();
    const qsizetype count = windows_.size();
    qsizetype from = 0;
    while (from < count && windows_.at(from) != current)
        ++from;
    if (from == count)
        return; // a box or another window of its own is in front: it keeps the keyboard
    for (qsizetype i = 1; i < count; ++i) {
        QWidget* next = windows_.at((from + step * i + count * count) % count);
        if (!next || !next->isVisible())
            continue;
        if (next->isMinimized())
            next->setWindowState(next->windowState() & ~Qt::WindowMinimized);
        ui::Activate(next);
        return;
    }
}

} // namespace zorvil::app
