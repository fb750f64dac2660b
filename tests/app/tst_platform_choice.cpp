// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The window system the program asks Qt for, from the environment it is started in. Run before
// any application object, as the program runs it.
#include "app/PlatformChoice.h"

#include <QTest>
#include <optional>

namespace {

// An environment variable: unset, or set to a value (on Windows an empty value unsets it).
using Variable = std::optional<QByteArray>;

void SetVariable(const char* name, const Variable& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

Variable VariableNow(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// The platform named where none was and an X server is offered: X11 first where Qt runs on X11,
// elsewhere still none.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
const QByteArray kWithAnXServer = "xcb;wayland";
#else
const QByteArray kWithAnXServer = "";
#endif

} // namespace

Q_DECLARE_METATYPE(Variable)

class PlatformChoiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        platform_ = VariableNow("QT_QPA_PLATFORM");
        display_ = VariableNow("DISPLAY");
    }

    void cleanup() {
        SetVariable("QT_QPA_PLATFORM", platform_);
        SetVariable("DISPLAY", display_);
    }

    void theUsersChoiceWinsAndAnXServerIsPreferredOnlyWhereQtRunsOnX11_data() {
        QTest::addColumn<Variable>("platform");
        QTest::addColumn<Variable>("display");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("an X server, no platform named")
            << Variable() << Variable(":0") << kWithAnXServer;
        QTest::newRow("an X server, the platform named empty")
            << Variable("") << Variable(":0") << kWithAnXServer;
        QTest::newRow("an X server, Wayland named")
            << Variable("wayland") << Variable(":0") << QByteArray("wayland");
        QTest::newRow("an X server, the windows platform named")
            << Variable("windows") << Variable(":0") << QByteArray("windows");
        QTest::newRow("no X server") << Variable() << Variable() << QByteArray();
        QTest::newRow("DISPLAY empty") << Variable() << Variable("") << QByteArray();
    }

    void theUsersChoiceWinsAndAnXServerIsPreferredOnlyWhereQtRunsOnX11() {
        QFETCH(Variable, platform);
        QFETCH(Variable, display);
        QFETCH(QByteArray, named);
        SetVariable("QT_QPA_PLATFORM", platform);
        SetVariable("DISPLAY", display);
        zorvil::app::PreferX11Platform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), named);
    }

private:
    Variable platform_;
    Variable display_;
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "tst_platform_choice.moc"
