// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The keyboard route on native Wayland, in a nested compositor with no X server at all (Weston,
// which offers no activation protocol, or mutter, which does): the windows are made in this
// process as the program makes them, on Qt's Wayland platform, and the keys are typed with xdotool
// into the compositor's window on the outer X server, so that they reach the window it has given
// the keyboard. Once the results window has the keyboard, the program's keys to the next and the
// previous window take it on, and the keys typed after them land there. The windows stay where
// they are: none is taken off the screen and mapped anew, which would have the compositor place
// it afresh. A compositor stalled for a while (a loaded machine) as the key is handled changes
// none of that.

#include "app/ApplicationTitle.h"
#include "tests/support/Patience.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/x11/RealKeys.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

// The compositor of the test's Wayland session (tests/wayland/with-wayland.sh).
bool CompositorIsMutter() {
    return qEnvironmentVariable("ZORVIL_COMPOSITOR") == QLatin1String("mutter");
}

// Whether the compositor keeps the keys for itself, so that they never reach the program: mutter
// Alt+` and Alt+Shift+` (the windows of the application in front), as on X11.
bool CompositorTakes(const QStringList& keys) {
    if (!CompositorIsMutter())
        return false;
    return std::any_of(keys.begin(), keys.end(),
                       [](const QString& key) { return key.startsWith(QLatin1String("alt+")); });
}

// Counts the times the windows are hidden.
class HideCounter : public QObject {
public:
    explicit HideCounter(const std::vector<QWidget*>& windows) {
        for (QWidget* window : windows)
            window->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++count;
        return false;
    }
};

// Whether the window has the keyboard as both the compositor and Qt have it. A window counts as
// active (isActiveWindow()) as soon as the keyboard has entered it, and also while it is still
// Qt's active window, which Qt moves only a round trip after the compositor has moved the
// keyboard: once Qt has moved it too, a key typed goes there.
bool HasTheKeyboard(QWidget* window) {
    return QApplication::activeWindow() == window && window->isActiveWindow();
}

// Which window has the keyboard, as Qt has it and as the compositor last told it, and which are
// shown: what a failed wait for the keyboard saw.
QString WhoHasTheKeyboard() {
    QStringList active;
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isActiveWindow())
            active << window->objectName();
        if (window->isVisible())
            shown << window->objectName();
    }
    const QWidget* qtsActive = QApplication::activeWindow();
    return QStringLiteral("Qt's active window: %1; active as the compositor has it: %2; shown: %3")
        .arg(qtsActive ? qtsActive->objectName() : QStringLiteral("none"),
             active.isEmpty() ? QStringLiteral("none") : active.join(QStringLiteral(", ")),
             shown.join(QStringLiteral(", ")));
}

// How long the compositor is stopped: longer than it takes on a quiet machine by far, as a loaded
// one may stall it.
constexpr auto kStall = std::chrono::seconds(3);

// Stops the compositor as the program lets go of the first window key it has handled, and has it
// go on after kStall, on a thread of its own: the program may wait for the compositor meanwhile.
// Going on at the latest when this ends. Stopped at the release, not the press: a compositor
// stopped with the key held would have Qt repeat the key until the release came.
class CompositorStall : public QObject {
public:
    CompositorStall() : pid_(qEnvironmentVariableIntValue("ZORVIL_COMPOSITOR_PID")) {
        qApp->installEventFilter(this);
    }
    ~CompositorStall() override {
        if (goOn_.joinable())
            goOn_.join();
    }

    bool hasPid() const { return pid_ > 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && !goOn_.joinable() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F6) {
            ::kill(pid_, SIGSTOP);
            goOn_ = std::thread([pid = pid_] {
                std::this_thread::sleep_for(kStall);
                ::kill(pid, SIGCONT);
            });
        }
        return false;
    }

private:
    pid_t pid_;
    std::thread goOn_;
};

} // namespace

class TestWaylandKeyboardRoute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theKeysTakeTheKeyboardOnFromTheResultsWindow_data();
    void theKeysTakeTheKeyboardOnFromTheResultsWindow();

private:
    std::unique_ptr<StartedProgram> program_;
};

void TestWaylandKeyboardRoute::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "an X server in the Wayland session");
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZORVIL_OUTER_DISPLAY"), "no X server to type on");
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));
}

void TestWaylandKeyboardRoute::init() {
    // Qt Test skips cleanup() after a failed init(): the program of that row goes first, or
    // it would take down the new one's windows with its own.
    program_.reset();
    program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
    // The compositor gives the keyboard to the window it maps last, the main window.
    QTRY_VERIFY2_WITH_TIMEOUT(HasTheKeyboard(ui::Form1), qPrintable(WhoHasTheKeyboard()), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ui::Form1->cellField(1, 1), kTimeout);
}

void TestWaylandKeyboardRoute::cleanup() {
    program_.reset();
}

void TestWaylandKeyboardRoute::theKeysTakeTheKeyboardOnFromTheResultsWindow_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("busy");         // the keys are handled only once all are typed
    QTest::addColumn<bool>("toMainWindow"); // else to the teams window
    QTest::addColumn<bool>("stalled");      // the compositor stopped as the first is let go

    QTest::newRow("Ctrl+F6") << QStringList{"ctrl+F6"} << false << true << false;
    QTest::newRow("Alt+`") << QStringList{"alt+grave"} << false << true << false;
    QTest::newRow("Ctrl+Shift+F6") << QStringList{"ctrl+shift+F6"} << false << false << false;
    // The second press comes while the compositor may still be handing the keyboard over, or
    // is handled before the compositor has answered the first.
    QTest::newRow("Ctrl+F6 twice") << QStringList{"ctrl+F6", "ctrl+F6"} << false << false << false;
    QTest::newRow("Ctrl+F6 twice, busy")
        << QStringList{"ctrl+F6", "ctrl+F6"} << true << false << false;
    // Stalled once the program has handled the key, and had every key event before it.
    QTest::newRow("Ctrl+F6, busy, the compositor stalled")
        << QStringList{"ctrl+F6"} << true << true << true;
    QTest::newRow("Ctrl+F6 twice, busy, the compositor stalled")
        << QStringList{"ctrl+F6", "ctrl+F6"} << true << false << true;
}

void TestWaylandKeyboardRoute::theKeysTakeTheKeyboardOnFromTheResultsWindow() {
    QFETCH(QStringList, keys);
    QFETCH(bool, busy);
    QFETCH(bool, toMainWindow);
    QFETCH(bool, stalled);
    if (CompositorTakes(keys))
        QSKIP("the compositor keeps these keys for itself");
    std::unique_ptr<CompositorStall> stall;
    if (stalled) {
        stall = std::make_unique<CompositorStall>();
        QVERIFY2(stall->hasPid(), "the compositor's process is not known (ZORVIL_COMPOSITOR_PID)");
    }

    // The results window opens and the compositor gives it the keyboard.
    ui::Form1->resultsButton()->click();
    QTRY_VERIFY2_WITH_TIMEOUT(HasTheKeyboard(ui::Form2),
                              "the results window never had the keyboard", kTimeout);

    HideCounter hides({ui::Form1, ui::Form2, ui::Form3});
    if (busy) {
        QVERIFY(TypeKeys(keys));
    } else {
        // Typed while this process handles each key as it arrives.
        const std::unique_ptr<QProcess> typing = StartTypingKeys(keys);
        QVERIFY(QTest::qWaitFor([&] { return typing->state() == QProcess::NotRunning; }, kTimeout));
        QCOMPARE(typing->exitCode(), 0);
    }
    QWidget* next = toMainWindow ? static_cast<QWidget*>(ui::Form1) : ui::Form3;
    QVERIFY2(QTest::qWaitFor([&] { return HasTheKeyboard(next); }, kTimeout),
             qPrintable(QStringLiteral("the keys left the keyboard elsewhere: in %1")
                            .arg(QApplication::activeWindow()
                                     ? QApplication::activeWindow()->windowTitle()
                                     : QStringLiteral("no window of the program"))));

    // The keys typed next land in the field that had the focus there.
    QVERIFY(TypeKeys({QStringLiteral("5")}));
    ui::TextField* field = toMainWindow ? ui::Form1->cellField(1, 1) : ui::Form3->nameField(1);
    QVERIFY2(QTest::qWaitFor([&] { return field->text().contains(u'5'); }, kTimeout),
             qPrintable(QStringLiteral("the field holds '%1'").arg(field->text())));
    QVERIFY2(hides.count == 0, "a window was taken off the screen to be mapped anew");
}

QTEST_MAIN(TestWaylandKeyboardRoute)
#include "tst_wayland_keyboard_route.moc"
