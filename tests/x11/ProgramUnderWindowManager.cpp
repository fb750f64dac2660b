// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/x11/ProgramUnderWindowManager.h"

#include "app/ApplicationTitle.h"
#include "platform/Activation.h"
#include "tests/support/x11/RealKeys.h"
#include "tests/support/x11/SessionWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace zorvil::testing {

xcb_window_t XId(const QWidget* window) {
    return static_cast<xcb_window_t>(window->winId());
}

void ProgramUnderWindowManager::initTestCase() {
    QVERIFY2(x_.isConnected(), "no X server");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));
}

void ProgramUnderWindowManager::init() {
    // Without its window manager the session would have every wait below, in every test, run out
    // in turn.
    QVERIFY2(WindowManagerAnnounced(x_),
             qPrintable(QStringLiteral("the session's window manager (%1) is gone: the root window "
                                       "names no window of one")
                            .arg(SessionWindowManager::name())));
    answerer_ = std::make_unique<BoxAnswerer>(BoxAnswerer::Answer::OnceActive);
    // Qt Test skips cleanup() after a failed init(): the program of that row goes first, or
    // it would take down the new one's windows with its own.
    program_.reset();
    program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
    QVERIFY2(QTest::qWaitForWindowActive(ui::Form1, kWindowManagerTimeout),
             qPrintable(describeFront()));
    QVERIFY(QTest::qWaitForWindowExposed(ui::Form3, kWindowManagerTimeout));
}

void ProgramUnderWindowManager::cleanup() {
    // The windows go only once the window manager has handled all they told it: mutter, behind on
    // a busy machine, would otherwise select events on a window of theirs already destroyed
    // (Qt's user time window, named as a window is first shown), and an X error ends it.
    QGuiApplication::sync();
    x_.waitForWindowManager(kWindowManagerTimeout);
    program_.reset();
    answerer_.reset();
}

bool ProgramUnderWindowManager::isInFront(QWidget* window) {
    if (!window->isActiveWindow() || x_.activeWindow() != XId(window))
        return false;
    for (QWidget* other : QList<QWidget*>{ui::Form1, ui::Form2, ui::Form3}) {
        if (other != window && other->isVisible() && !x_.isStackedAbove(XId(window), XId(other)))
            return false;
    }
    return true;
}

QString ProgramUnderWindowManager::describeFront() {
    const auto className = [](const QWidget* window) {
        return QString::fromLatin1(window->metaObject()->className()).section(u':', -1);
    };
    const auto name = [&](xcb_window_t id) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() == id)
                return className(window);
        }
        return QStringLiteral("0x%1").arg(id, 0, 16);
    };
    QStringList stacking;
    for (const xcb_window_t id : x_.stackingOrder())
        stacking.append(name(id));
    const xcb_window_t focus = x_.inputFocus();
    QString focusName = QStringLiteral("none");
    if (focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
        focusName = QStringLiteral("PointerRoot");
    } else if (focus == x_.root()) {
        focusName = QStringLiteral("the root");
    } else if (focus != XCB_WINDOW_NONE) {
        focusName = name(focus);
        // A window of no one's naming: what it calls itself and where it stands, by its parent.
        if (const QString title = x_.netWmName(focus); !title.isEmpty())
            focusName += QStringLiteral(" '%1'").arg(title);
        xcb_connection_t* connection = x_.connection();
        if (auto* tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, focus), nullptr)) {
            if (tree->parent != x_.root())
                focusName += QStringLiteral(" (inside %1)").arg(name(tree->parent));
            std::free(tree);
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() && x_.hasInputFocus(XId(window)))
                focusName = className(window);
        }
    }
    QWidget* qtActive = QApplication::activeWindow();
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.append(className(window));
    }
    return QStringLiteral("active window %1, stacked bottom to top: %2; X focus in %3, Qt's active "
                          "window %4, shown by Qt: %5")
        .arg(name(x_.activeWindow()), stacking.join(QStringLiteral(", ")), focusName,
             qtActive ? className(qtActive) : QStringLiteral("none"),
             shown.join(QStringLiteral(", ")));
}

bool ProgramUnderWindowManager::bringToFront(QWidget* window) {
    ui::Activate(window);
    return waitUntilInFront(window);
}

bool ProgramUnderWindowManager::waitUntilInFront(QWidget* window) {
    const QDeadlineTimer deadline(kWindowManagerTimeout);
    const auto remaining = [&] {
        return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
    };
    while (QTest::qWaitFor([&] { return isInFront(window); }, remaining())) {
        QGuiApplication::sync();
        x_.waitForWindowManager(remaining());
        QCoreApplication::processEvents();
        if (isInFront(window))
            return true;
        if (deadline.hasExpired())
            return false;
    }
    return false;
}

void ProgramUnderWindowManager::settle() {
    // The program's requests sent and handled by the server, then by the window manager, and
    // what the window manager did in answer delivered to the program.
    QGuiApplication::sync();
    x_.waitForWindowManager(kWindowManagerTimeout);
    QGuiApplication::sync();
    // What the program then does by its own timers: a fault there shows within this, but a
    // passing test never depends on it.
    QTest::qWait(kSettleTime);
}

// As the operator does on the taskbar: where the window manager draws one of its own (icewm), a
// click on the program's one entry; elsewhere the request that a desktop's taskbar sends.
bool ProgramUnderWindowManager::activateFromTaskbar(QWidget* mainWindow) {
    const QList<QRect> entries = x_.ownTaskbarEntries();
    if (entries.isEmpty()) {
        x_.requestActivate(XId(mainWindow));
        return true;
    }
    return entries.size() == 1 && ClickAt(entries.first().center());
}

// Drags the window with the mouse by the middle of its title bar, or where the window manager
// draws none (kwin without a decoration theme), with the Super key held down, as kwin's users do,
// by its top left corner, which the designs leave free of controls; and waits until its frame
// stands that far away.
bool ProgramUnderWindowManager::dragWithMouse(QWidget* window, QPoint offset) {
    const QRect frame = x_.frameGeometry(XId(window));
    const QRect client = x_.placeOnScreen(XId(window));
    if (frame.isEmpty())
        return false;
    const bool titled = client.top() > frame.top();
    const QPoint grip =
        titled ? QPoint(frame.left() + frame.width() / 3, (frame.top() + client.top()) / 2)
               : client.topLeft() + QPoint(4, 4);
    return DragFromTo(grip, grip + offset, titled ? QString() : QStringLiteral("super")) &&
           QTest::qWaitFor(
               [&] { return x_.frameGeometry(XId(window)).topLeft() == frame.topLeft() + offset; },
               kWindowManagerTimeout);
}

void ProgramUnderWindowManager::pressResults() {
    QTest::mouseClick(ui::Form1->resultsButton(), Qt::LeftButton);
}

} // namespace zorvil::testing
