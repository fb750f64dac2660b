// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace zorvil::testing {

class XServer;

// The window manager of the test's X session (tests/x11/with-xsession.sh), for a test to have it
// fail as window managers do: hang and go on, die, and be started again.
class SessionWindowManager {
public:
    SessionWindowManager();
    ~SessionWindowManager();
    SessionWindowManager(const SessionWindowManager&) = delete;
    SessionWindowManager& operator=(const SessionWindowManager&) = delete;

    // openbox, mutter, kwin, xfwm4, metacity or icewm.
    static QString name();
    // Whether it keeps keys (as xdotool names them) for itself, so that they never reach the
    // program; a stopped one swallows them.
    static bool takesKeys(const QString& keys);
    // The program's key to the next window that it leaves to the program: Ctrl+F6, else Alt+`.
    static QString nextWindowKey();

    bool isKnown() const { return pid_ > 0; }
    bool isStopped() const { return stopped_; }
    bool isDead() const { return dead_; }

    // SIGSTOP: it hangs, holding on to everything it manages.
    void stop();
    // SIGCONT after stop.
    void resume();
    // SIGKILL; waits (up to the timeout) until the X server has seen it go.
    bool kill(XServer& x, int timeout);
    // Starts it again after kill, and waits until it has announced itself.
    bool start();
    // Brings it back to work, whatever the test left it as: once it returns, the window manager
    // has managed a window of its own, so that what the next test shows is not lost in its
    // start-up.
    bool restore(XServer& x, int timeout);

private:
    // Takes hold of the process while it is still the session's window manager: signals go
    // through the hold, so that they never reach a process that has since been given its id.
    void hold(qint64 pid);
    void release();
    bool signal(int number);

    qint64 pid_ = 0;
    int pidFd_ = -1;
    bool stopped_ = false;
    bool dead_ = false;
};

// Whether a window manager has announced itself on the root window and is still there: the root
// names a window that names itself in turn (EWMH), and is gone with its window manager.
bool WindowManagerAnnounced(XServer& x);

// Whether the window manager manages a window mapped now, within the timeout: it has given the
// window its WM_STATE.
bool WindowManagerManagesNewWindows(XServer& x, int timeout);

} // namespace zorvil::testing
