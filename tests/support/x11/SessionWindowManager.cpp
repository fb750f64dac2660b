// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/x11/SessionWindowManager.h"

#include "tests/support/Patience.h"
#include "tests/support/x11/XServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace zorvil::testing {

namespace {

// Whether the process runs the window manager's program on this session's display: once a window
// manager has ended, its id soon goes to another process, on a busy machine often another
// session's window manager.
bool IsSessionWindowManager(qint64 pid) {
    const QString process = QStringLiteral("/proc/%1/").arg(pid);
    QFile commandLine(process + QStringLiteral("cmdline"));
    QFile environment(process + QStringLiteral("environ"));
    if (!commandLine.open(QIODevice::ReadOnly) || !environment.open(QIODevice::ReadOnly))
        return false;
    const QByteArray program = commandLine.readAll().split('\0').value(0);
    const QString expected = SessionWindowManager::name() == QLatin1String("kwin")
                                 ? QStringLiteral("kwin_x11")
                                 : SessionWindowManager::name();
    return QFileInfo(QString::fromLocal8Bit(program)).fileName() == expected &&
           environment.readAll().split('\0').contains("DISPLAY=" + qgetenv("DISPLAY"));
}

} // namespace

SessionWindowManager::SessionWindowManager() {
    hold(qEnvironmentVariable("ZORVIL_WINDOW_MANAGER_PID").toLongLong());
}

SessionWindowManager::~SessionWindowManager() {
    release();
}

void SessionWindowManager::hold(qint64 pid) {
    release();
    if (pid <= 0)
        return;
    // Opened first and checked after: a process that had the id when checked is the one held.
    // Through syscall(): Debian 12's <sys/pidfd.h> declares the wrappers without C linkage.
    const auto fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U));
    if (fd < 0)
        return;
    if (!IsSessionWindowManager(pid)) {
        ::close(fd);
        return;
    }
    pid_ = pid;
    pidFd_ = fd;
}

void SessionWindowManager::release() {
    if (pidFd_ >= 0)
        ::close(pidFd_);
    pidFd_ = -1;
    pid_ = 0;
}

bool SessionWindowManager::signal(int number) {
    return pidFd_ >= 0 && ::syscall(SYS_pidfd_send_signal, pidFd_, number, nullptr, 0U) == 0;
}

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
    if (isKnown() && !dead_ && signal(SIGSTOP))
        stopped_ = true;
}

void SessionWindowManager::resume() {
    if (isKnown() && signal(SIGCONT))
        stopped_ = false;
}

bool SessionWindowManager::kill(XServer& x, int timeout) {
    if (!isKnown() || dead_)
        return dead_;
    signal(SIGKILL); // fails only where it has died of itself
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
    hold(starter.readAllStandardOutput().trimmed().toLongLong());
    dead_ = false;
    stopped_ = false;
    return isKnown();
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
