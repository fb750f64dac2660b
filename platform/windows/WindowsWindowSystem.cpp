// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/windows/WindowsWindowSystem.h"

#include "platform/EventFilterOrder.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <vector>
#include <windows.h>

namespace zorvil::ui {

namespace {

// How long after the program is brought back from minimized the window system may go on
// activating its windows.
constexpr auto kRestorePatience = std::chrono::milliseconds(500);

HWND Handle(QWidget* window) {
    return reinterpret_cast<HWND>(window->winId());
}

// The windows of this thread that are on screen and take input, but one; collected for
// EnumThreadWindows.
struct EnabledWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectEnabled(HWND window, LPARAM data) {
    auto& enabled = *reinterpret_cast<EnabledWindows*>(data);
    if (window != enabled.except && IsWindowVisible(window) && IsWindowEnabled(window))
        enabled.windows.push_back(window);
    return TRUE;
}

} // namespace

// The application window: the program's own, never seen (a single pixel, wholly transparent, that
// lets clicks through), which carries the program's taskbar entry and owns its windows. Windows
// keeps an owned window out of the taskbar and in front of its owner, hides it while the owner is
// minimized and shows it again as the owner is restored; so minimizing the main window minimizes
// this window instead, and the whole program goes. When this window is activated (its taskbar
// entry clicked, the program switched to), the activation goes on to the window the program was
// working in. Closing it closes the main window, and once the main window is closed it closes
// too, which ends the program: Qt ends it when its last window that no other owns is closed.
class ApplicationWindow : public QWindow, public QAbstractNativeEventFilter {
public:
    ApplicationWindow() {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowTransparentForInput);
        setTitle(QCoreApplication::applicationName());
        // A pixel on the screen rather than none, or off it: Wine's window system takes an empty
        // or off-screen window for one that is not shown, and gives it no taskbar entry.
        const QScreen* screen = QGuiApplication::primaryScreen();
        setGeometry(QRect(screen ? screen->availableGeometry().topLeft() : QPoint(), QSize(1, 1)));
        setOpacity(0);
        // Shown, for its taskbar entry, but not active: the program's windows are.
        setProperty("_q_showWithoutActivating", true);
        create();
        handle_ = reinterpret_cast<HWND>(winId());
        InstallNativeFilter(NativeFilter::WindowsApplicationWindow, this);
        show();
    }

    ~ApplicationWindow() override { RemoveNativeFilter(this); }

    HWND handle() const { return handle_; }

    // As the main window's minimize box: the whole program.
    void minimize() { PostMessageW(handle_, WM_SYSCOMMAND, SC_MINIMIZE, 0); }

    // Qt hands the transient parent to Windows as the owner whenever it shows the window.
    void own(QWidget* window) {
        window->winId();
        window->windowHandle()->setTransientParent(this);
    }

    void takeMainWindow(QWidget* window) {
        own(window);
        main_ = window;
        mainHandle_ = Handle(window);
        // It does not outlive the main window.
        QObject::connect(window, &QObject::destroyed, this, [this] { delete this; });
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (!msg->hwnd)
            return false;
        switch (msg->message) {
        case WM_SYSCOMMAND:
            if (msg->hwnd == mainHandle_ && (msg->wParam & 0xFFF0) == SC_MINIMIZE) {
                // The main window's minimize box, its window menu, Windows' keys: the whole
                // program, minimized as this window's own minimize box would minimize it.
                minimize();
                if (result)
                    *result = 0;
                return true;
            }
            break;
        case WM_SIZE:
            if (msg->hwnd != handle_)
                break;
            if (msg->wParam == SIZE_MINIMIZED && !minimized_) {
                minimized_ = true;
                restoreTo_ = working_;
            } else if (msg->wParam == SIZE_RESTORED && minimized_) {
                minimized_ = false;
                restoredAt_ = std::chrono::steady_clock::now();
                handActivationTo(restoreTo_);
            }
            break;
        case WM_ACTIVATE:
            // Not as it is deactivated, nor while it is still minimized.
            if (LOWORD(msg->wParam) == WA_INACTIVE || HIWORD(msg->wParam) != 0)
                break;
            if (msg->hwnd == handle_) {
                handActivationTo(restoring() ? restoreTo_ : working_);
            } else if (QWidget* window = QWidget::find(reinterpret_cast<WId>(msg->hwnd))) {
                if (restoring() && restoreTo_ && window->window() != restoreTo_)
                    handActivationTo(restoreTo_);
                else
                    working_ = window->window();
            }
            break;
        default:
            break;
        }
        return false;
    }

    // The main window hidden (closed) by the program: this window closes once that is done.
    void windowHidden(QWidget* window) {
        if (window != main_)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!main_ || !main_->isVisible())
                    close();
            },
            Qt::QueuedConnection);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The taskbar entry's Close: the program closes as its main window is closed.
        if (main_ && main_->isVisible()) {
            event->ignore();
            main_->close();
            return;
        }
        QWindow::closeEvent(event);
    }

private:
    // Whether the program has just been brought back: a window system that maps the windows
    // again activates each one as it maps it (a window manager, under Wine), and the window the
    // program was working in is active again only once that is over.
    bool restoring() const {
        return std::chrono::steady_clock::now() - restoredAt_ < kRestorePatience;
    }

    // Once Windows is done with the activation at hand: the window, where it is on screen, else
    // the front one.
    void handActivationTo(const QPointer<QWidget>& window) {
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (minimized_)
                    return;
                QWidget* target = window && window->isVisible() ? window.data() : frontWindow();
                if (target && GetActiveWindow() != Handle(target)) {
                    target->raise();
                    target->activateWindow();
                }
            },
            Qt::QueuedConnection);
    }

    // The front one of the windows it owns that are on screen.
    QWidget* frontWindow() const {
        for (HWND window = GetWindow(handle_, GW_HWNDFIRST); window;
             window = GetWindow(window, GW_HWNDNEXT)) {
            if (GetWindow(window, GW_OWNER) != handle_ || !IsWindowVisible(window))
                continue;
            if (QWidget* widget = QWidget::find(reinterpret_cast<WId>(window)))
                return widget;
        }
        return nullptr;
    }

    HWND handle_ = nullptr;
    QPointer<QWidget> main_;
    HWND mainHandle_ = nullptr;
    // The program's window last active, and the one active as the program was minimized.
    QPointer<QWidget> working_;
    QPointer<QWidget> restoreTo_;
    bool minimized_ = false;
    std::chrono::steady_clock::time_point restoredAt_;
};

WindowsWindowSystem::WindowsWindowSystem() : madeFor_(QCoreApplication::instance()) {}

WindowsWindowSystem::~WindowsWindowSystem() {
    // Only while the application it was made in is there: without it, the window cannot be
    // destroyed any more.
    if (madeFor_)
        delete applicationWindow_;
}

ApplicationWindow& WindowsWindowSystem::applicationWindow() {
    if (!applicationWindow_)
        applicationWindow_ = new ApplicationWindow;
    return *applicationWindow_;
}

WindowsWindowSystem::StartRequest WindowsWindowSystem::startRequest() {
    // What whoever started the program asked of its first window (a shortcut's "Run" setting,
    // start /max or /min): Windows would apply it only to a first window shown the default way,
    // which no window of the program is.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return StartRequest::AsDesigned;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return StartRequest::Maximized;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return StartRequest::Minimized;
    default:
        // Hidden too: a program started hidden would have no window to be brought back by.
        return StartRequest::AsDesigned;
    }
}

void WindowsWindowSystem::minimizeProgram(QWidget*) {
    applicationWindow().minimize();
}

void WindowsWindowSystem::keepOutOfTaskbar(QWidget* window) {
    applicationWindow().own(window);
}

void WindowsWindowSystem::windowHidden(QWidget* window) {
    if (applicationWindow_)
        applicationWindow_->windowHidden(window);
}

bool WindowsWindowSystem::ownByApplicationWindow(QWidget* mainWindow) {
    applicationWindow().takeMainWindow(mainWindow);
    return true;
}

std::optional<QMargins> WindowsWindowSystem::expectedFrame(QWidget* window) {
    return frame(window);
}

QPoint WindowsWindowSystem::framePosition(QWidget* window) {
    // The corner of the rectangle Windows reports, as placeFrame takes it.
    const QMargins margins = frame(window);
    return window->geometry().topLeft() - QPoint(margins.left(), margins.top());
}

QMargins WindowsWindowSystem::frame(QWidget* window) {
    // Windows' own metrics for a window of this style at its resolution: the rectangle it reports
    // for the window, resize borders included, around the client area. Qt's own frame margins
    // leave out the resize borders, which Windows 10 and later draws invisible.
    const HWND handle = Handle(window);
    RECT outer{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    if (!AdjustWindowRectExForDpi(&outer, style, FALSE, extendedStyle, GetDpiForWindow(handle)))
        return QtWindowSystem::frame(window);
    // In Qt's pixels, which are the design's.
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    return QMargins(qRound(-outer.left / ratio), qRound(-outer.top / ratio),
                    qRound(outer.right / ratio), qRound(outer.bottom / ratio));
}

void WindowsWindowSystem::placeFrame(QWidget* window, QPoint position, const QMargins& frame) {
    // Qt would place the visible part of the frame at a frame position; the position is the
    // outer rectangle's, which takes in the invisible resize borders.
    window->setGeometry(QRect(position + QPoint(frame.left(), frame.top()), window->size()));
}

bool WindowsWindowSystem::showErrorBox(QWidget* owner, const QString& title, const QString& text) {
    // The box takes input from its owner itself; from the program's other windows, the
    // application window among them, it is taken here.
    HWND ownerHandle = owner ? Handle(owner->window())
                             : (applicationWindow_ ? applicationWindow_->handle() : nullptr);
    EnabledWindows others{ownerHandle, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&others));
    for (HWND window : others.windows)
        EnableWindow(window, FALSE);
    MessageBoxW(ownerHandle, reinterpret_cast<const wchar_t*>(text.utf16()),
                reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | MB_ICONERROR);
    for (HWND window : others.windows)
        EnableWindow(window, TRUE);
    return true;
}

} // namespace zorvil::ui
