// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The program as a user runs it: started on its own, its windows closed through the window
// manager. Closing the main window ends it; closing the teams window does not.

#include "tests/support/Patience.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/x11/XServer.h"

#include <QProcess>
#include <QTest>
#include <memory>

using zorvil::testing::XServer;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

const QString kMainCaption = QStringLiteral("Зорвиль");
const QString kTeamsCaption = QStringLiteral("Команды");

} // namespace

// Each data row runs the program afresh as a separate process, and the test knows its windows only
// by process id and caption, through its own X connection.
class TestProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void closingMainWindowEndsProgram_data();
    void closingMainWindowEndsProgram();

private:
    XServer x_;
    std::unique_ptr<zorvil::testing::ProgramProcess> program_;
    qint64 pid_ = 0;
};

void TestProgram::initTestCase() {
    QVERIFY2(x_.isConnected(), "no X server");
}

// Qt Test calls this after every row, also when a failed check has returned early, so no row
// inherits the previous one's process.
void TestProgram::cleanup() {
    program_.reset();
}

void TestProgram::closingMainWindowEndsProgram_data() {
    QTest::addColumn<bool>("teamsClosedFirst");

    QTest::newRow("teams window still open") << false;
    QTest::newRow("teams window closed first") << true;
}

void TestProgram::closingMainWindowEndsProgram() {
    QFETCH(bool, teamsClosedFirst);

    program_ = std::make_unique<zorvil::testing::ProgramProcess>();
    program_->start(QStringLiteral(ZORVIL_PROGRAM_FILE), QStringList());
    QVERIFY2(program_->waitForStarted(kTimeout), qPrintable(program_->errorString()));
    // Read only after the start has succeeded: until then QProcess gives 0 as the id.
    pid_ = program_->processId();

    const xcb_window_t main = x_.waitForShownClient(pid_, kMainCaption, kTimeout);
    QVERIFY2(main != 0, "the main window did not open");
    const xcb_window_t teams = x_.waitForShownClient(pid_, kTeamsCaption, kTimeout);
    QVERIFY2(teams != 0, "the teams window did not open");

    if (teamsClosedFirst) {
        x_.requestClose(teams);
        // Closing is only a request, so the window leaves the list some time later.
        QTRY_VERIFY_WITH_TIMEOUT(!x_.clientList().contains(teams), kTimeout);
        // Give a wrong quit the time to happen.
        QVERIFY2(!program_->waitForFinished(500), "closing the teams window ended the program");
        // A running process is not enough: the main window must also still be there.
        QVERIFY(x_.clientList().contains(main));
    } else {
        // Makes sure this row really closes the main window with the other still open.
        QVERIFY(x_.clientList().contains(teams));
    }

    x_.requestClose(main);
    QVERIFY2(program_->waitForFinished(kTimeout), "the program did not end");
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    // The window manager may update its list a moment after the process has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!x_.clientList().contains(main) && !x_.clientList().contains(teams),
                             kTimeout);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
