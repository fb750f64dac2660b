// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// Which window system the program runs on in a Wayland session that also offers XWayland, seen
// from outside: the platform plugin the process has loaded, and its main window on the XWayland
// server. Where the user has not chosen, the program takes X11; the user's choice always wins;
// without an X server it runs on Wayland.

#include "tests/support/ProgramProcess.h"
#include "tests/support/x11/XServer.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>

using zorvil::testing::XServer;

namespace {

constexpr int kTimeout = 10000;

const QString kMainCaption = QStringLiteral("Зорвиль");
// An X display that nothing serves.
const QString kGoneDisplay = QStringLiteral(":9999");

// The platform plugin the process has loaded: "xcb", "wayland", or empty while it has none.
// Qt loads the one it runs on, and keeps a plugin that failed to connect; Wayland is only ever
// tried after X11 has failed, so the Wayland plugin decides.
QString LoadedPlatform(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray mapped = maps.readAll();
    if (mapped.contains("/platforms/libqwayland-"))
        return QStringLiteral("wayland");
    if (mapped.contains("/platforms/libqxcb.so"))
        return QStringLiteral("xcb");
    return {};
}

} // namespace

class TestWaylandPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void runsOnTheChosenPlatform_data();
    void runsOnTheChosenPlatform();

private:
    XServer xwayland_;
    std::unique_ptr<zorvil::testing::ProgramProcess> program_;
};

void TestWaylandPlatform::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), "no Wayland session");
    QVERIFY2(xwayland_.isConnected(), "no XWayland server");
}

void TestWaylandPlatform::cleanup() {
    program_.reset();
}

void TestWaylandPlatform::runsOnTheChosenPlatform_data() {
    QTest::addColumn<QStringList>("environment"); // NAME=value sets, NAME alone removes
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");

    QTest::newRow("no choice, both offered") << QStringList() << QStringList() << "xcb";
    // GNOME's session: Qt itself would take Wayland here.
    QTest::newRow("no choice, GNOME on Wayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME"} << QStringList()
        << "xcb";
    QTest::newRow("no choice, empty QT_QPA_PLATFORM")
        << QStringList{"QT_QPA_PLATFORM="} << QStringList() << "xcb";
    QTest::newRow("user chose Wayland")
        << QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList() << "wayland";
    QTest::newRow("user chose Wayland on the command line")
        << QStringList() << QStringList{"-platform", "wayland"} << "wayland";
    QTest::newRow("Wayland only") << QStringList{"DISPLAY"} << QStringList() << "wayland";
    QTest::newRow("X server gone")
        << QStringList{"DISPLAY=" + kGoneDisplay} << QStringList() << "wayland";
}

void TestWaylandPlatform::runsOnTheChosenPlatform() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    processEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& setting : environment) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0)
            processEnvironment.remove(setting);
        else
            processEnvironment.insert(setting.left(equals), setting.mid(equals + 1));
    }

    program_ = std::make_unique<zorvil::testing::ProgramProcess>();
    program_->setProcessEnvironment(processEnvironment);
    program_->start(QStringLiteral(ZORVIL_PROGRAM_FILE), arguments);
    QVERIFY2(program_->waitForStarted(kTimeout), qPrintable(program_->errorString()));
    const qint64 pid = program_->processId();

    QString loaded;
    QTRY_VERIFY2_WITH_TIMEOUT(!(loaded = LoadedPlatform(pid)).isEmpty() ||
                                  program_->state() == QProcess::NotRunning,
                              "no platform plugin loaded", kTimeout);
    QCOMPARE(loaded, platform);

    if (platform == QLatin1String("xcb")) {
        QTRY_VERIFY2_WITH_TIMEOUT(xwayland_.findViewableWindow(pid, kMainCaption) != 0,
                                  "the main window did not open on XWayland", kTimeout);
    } else {
        // Started for good: the Wayland connection works and the windows are made.
        QVERIFY2(!program_->waitForFinished(1000), "the program ended on Wayland");
        QCOMPARE(xwayland_.findViewableWindow(pid, kMainCaption), xcb_window_t{0});
    }
}

QTEST_GUILESS_MAIN(TestWaylandPlatform)
#include "tst_wayland_platform.moc"
