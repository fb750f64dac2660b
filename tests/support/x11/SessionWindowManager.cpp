// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/x11/SessionWindowManager.h"

#include "tests/support/Patience.h"
#include "tests/support/x11/XServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <csignal>

namespace zorvil::testing {

SessionWindowManager::SessionWindowManager()
    : pid_(qEnvironmentVariable("ZORVIL_WINDOW_MANAGER_PID").toLongLong()) {}

QString SessionWindowManager::name() {
    return qEnvironmentVariable("ZORVIL_WINDOW_MANAGER", QStringLiteral("openbox"));
}

// xfwm4 keeps Ctrl+F6 (its sixth workspace); mutter, kwin and metacity Alt+` and Alt+Shift+`
// (the windows of the application in front), icewm Alt+`.
bool SessionWindowManager::takesKeys(const QString& keys) {
    const QString manager = name();
    if (manager == QLatin1String("xfwm4"))
        return keys == QLatin1String("ctrl+F6");
    if (manager == QLatin1String("icewm"))
        return keys == QLatin1String("alt+grave");
    if (manager == QLatin1String("mutter") || manager == QLatin1String("kwin") ||
        manager == QLatin1String("metacity"))
        return keys.startsWith(QLatin1String("alt+"));
    return false;
}

QString SessionWindowManager::nextWindowKey() {
    const QString ctrlF6 = QStringLiteral("ctrl+F6");
    return takesKeys(ctrlF6) ? QStringLiteral("alt+grave") : ctrlF6;
}

void SessionWindowManager::stop() {
    if (isKnown() && !dead_ && ::kill(static_cast<pid_t>(pid_), SIGSTOP) == 0)
        stopped_ = true;
}

void SessionWindowManager::resume() {
    if (isKnown() && ::kill(static_cast<pid_t>(pid_), SIGCONT) == 0)
        stopped_ = false;
}

bool SessionWindowManager::kill(XServer& x, int timeout) {
    if (!isKnown() || dead_)
        return dead_;
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    dead_ = true;
    stopped_ = false;
    // Not a child of this process: gone once the X server has closed its connection.
    const QDeadlineTimer deadline(timeout);
    while (WindowManagerAnnounced(x)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool SessionWindowManager::start() {
    QProcess starter;
    starter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    starter.start(qEnvironmentVariable("ZORVIL_WINDOW_MANAGER_START"), QStringList());
    // The script waits for the window manager to announce itself, as long as a process may take.
    if (!starter.waitForFinished(2 * kProcessTimeout) ||
        starter.exitStatus() != QProcess::NormalExit || starter.exitCode() != 0)
        return false;
    pid_ = starter.readAllStandardOutput().trimmed().toLongLong();
    dead_ = false;
    stopped_ = false;
    return pid_ > 0;
}

bool SessionWindowManager::restore(XServer& x, int timeout) {
    if (stopped_)
        resume();
    if (!dead_ && !WindowManagerAnnounced(x))
        kill(x, timeout); // it died of itself
    if (dead_ && !start())
        return false;
    return WindowManagerManagesNewWindows(x, timeout);
}

bool WindowManagerAnnounced(XServer& x) {
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = x.property32(x.root(), check, XCB_ATOM_WINDOW);
    if (named.empty())
        return false;
    const std::vector<std::uint32_t> self = x.property32(named.front(), check, XCB_ATOM_WINDOW);
    return !self.empty() && self.front() == named.front();
}

bool WindowManagerManagesNewWindows(XServer& x, int timeout) {
    xcb_connection_t* connection = x.connection();
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, x.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection, probe);
    x.sync();
    const QDeadlineTimer deadline(timeout);
    bool managed = false;
    while (!(managed = x.wmState(probe).has_value()) && !deadline.hasExpired())
        QThread::msleep(10);
    xcb_destroy_window(connection, probe);
    x.sync();
    return managed;
}

} // namespace zorvil::testing
