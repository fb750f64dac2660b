// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/wayland/WaylandWindowSystem.h"

#include "platform/wayland/WaylandProtocol.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QRasterWindow>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>
#include <utility>

namespace zorvil::ui {

namespace {

QPlatformNativeInterface* Native() {
    return QGuiApplication::platformNativeInterface();
}

// A window's xdg_toplevel, while it has one: from its show to its hide.
wl_proxy* Toplevel(QWindow* window) {
    return static_cast<wl_proxy*>(Native()->nativeResourceForWindow("xdg_toplevel", window));
}

wl_proxy* Surface(QWindow* window) {
    return static_cast<wl_proxy*>(Native()->nativeResourceForWindow("surface", window));
}

// Clear where it is drawn, and too small to be seen. Calls drawn once its frame, drawn as it is
// exposed, is on its way to the compositor: the compositor maps it as it takes that frame.
class NoSizeWindow : public QRasterWindow {
public:
    NoSizeWindow() {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        QSurfaceFormat withAlpha = format();
        withAlpha.setAlphaBufferSize(8);
        setFormat(withAlpha);
        resize(1, 1);
    }

    std::function<void()> drawn;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
    }

    void exposeEvent(QExposeEvent* event) override {
        QRasterWindow::exposeEvent(event); // draws and commits the frame
        if (isExposed() && drawn)
            drawn();
    }
};

// Marks a box's toplevel modal as the box is first drawn after each show: the toplevel is made at
// the show, and the compositor places the box as it maps it, with the first frame drawn.
class ModalMark : public QObject {
public:
    explicit ModalMark(QWindow* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Hide) {
            marked_ = nullptr; // its toplevel goes with the hide
        } else if (event->type() == QEvent::Expose && box->isExposed()) {
            wl_proxy* surface = Surface(box);
            if (surface && surface != marked_ && Toplevel(box)) {
                wayland::MarkModal(surface);
                marked_ = surface;
            }
        }
        return false;
    }

private:
    wl_proxy* marked_ = nullptr;
};

} // namespace

// The keyboard handed to a window through a parent of no size, mapped until the window is
// active: the compositor's activation of the new window goes on to its child. Over once the
// window is active, once the compositor has activated the parent itself instead (it does not
// hand activation on), once the compositor has taken the parent's first frame and answered
// after it (it activates a window as it maps it, so it has moved the keyboard by then, if it
// does; Qt hears of it a little later), or with the window gone; it then undoes the parenthood,
// takes its window off the screen and deletes itself. It keeps no time: a compositor stalled
// for a while (a loaded machine) hands the keyboard on once it goes on.
class WaylandWindowSystem::Handover : public QObject {
public:
    Handover(QWidget* window, wl_proxy* toplevel)
        : QObject(window), handle_(window->windowHandle()), toplevel_(toplevel) {
        parent_.show();
        wl_proxy* parent = Toplevel(&parent_);
        // The parent is named to the compositor before it maps; setting it no parent of its own
        // first makes sure the compositor knows it as a window by then (Weston does so on that
        // request, or on the parent's first commit, which may still be on its way).
        if (!wayland::SetParent(parent, nullptr) || !wayland::SetParent(toplevel_, parent)) {
            finish();
            return;
        }
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (focused && (focused == handle_ || focused == &parent_))
                finish();
        });
        parent_.drawn = [this] {
            parent_.drawn = nullptr;
            wayland::OnceCompositorHasAnswered([handover = QPointer<Handover>(this)] {
                // Not from among the compositor's events: the parent is hidden from there.
                if (handover)
                    QMetaObject::invokeMethod(handover, &Handover::finish, Qt::QueuedConnection);
            });
        };
    }

    ~Handover() override { undoParenthood(); }

    void finish() {
        if (std::exchange(finished_, true))
            return;
        undoParenthood();
        parent_.hide();
        deleteLater();
    }

private:
    void undoParenthood() {
        // The window's toplevel may have gone with a hide meanwhile, and another come with a show.
        if (toplevel_ && handle_ && Toplevel(handle_) == toplevel_)
            wayland::SetParent(toplevel_, nullptr);
        toplevel_ = nullptr;
    }

    bool finished_ = false;
    QPointer<QWindow> handle_; // gone before this when the window is destroyed
    wl_proxy* toplevel_;
    NoSizeWindow parent_;
};

WaylandWindowSystem::~WaylandWindowSystem() = default;

bool WaylandWindowSystem::offersActivation() {
    if (!offersActivation_)
        offersActivation_ = wayland::CompositorOffers("xdg_activation_v1");
    return *offersActivation_;
}

void WaylandWindowSystem::activate(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!wayland::Display() || !handle) {
        QtWindowSystem::activate(window);
        return;
    }
    if (offersActivation()) {
        // Asked even of a window Qt has focused: Qt moves its focus window only once the
        // compositor has answered a round trip after moving the keyboard, and a key the compositor
        // sends meanwhile (the first one typed into a window that has just opened, while the
        // compositor is busy) is handled with the focus window still the one the keyboard left.
        // Qt's own request takes the serial of the last input it has handled, which the
        // compositor may no longer take (mutter), and is asked from the window Qt has focused,
        // which the keyboard or an earlier request may just have left.
        auto* seat = static_cast<wl_proxy*>(Native()->nativeResourceForIntegration("wl_seat"));
        if (!wayland::ActivateWithToken(seat, Surface(handle)))
            QtWindowSystem::activate(window);
        return;
    }
    // Has the keyboard: the compositor may still call a window active that has just lost it.
    if (QGuiApplication::focusWindow() == handle) {
        QtWindowSystem::activate(window);
        return;
    }
    // A window being mapped gets the keyboard as it maps; one with a parent of its own (a box)
    // gets it through that parent already.
    wl_proxy* toplevel =
        handle->isExposed() && !handle->transientParent() ? Toplevel(handle) : nullptr;
    if (!toplevel) {
        QtWindowSystem::activate(window);
        return;
    }
    if (handover_)
        handover_->finish();
    handover_ = new Handover(window, toplevel);
}

void WaylandWindowSystem::watchModal(QWidget* box) {
    box->winId(); // its window, before the show makes its toplevel
    QWindow* handle = box->windowHandle();
    if (!wayland::Display() || !handle || handle->findChild<ModalMark*>())
        return;
    new ModalMark(handle);
}

void WaylandWindowSystem::unmapAtOnce(QWidget* box) {
    if (QWindow* handle = box->windowHandle())
        wayland::Unmap(Surface(handle));
}

void WaylandWindowSystem::afterActivationsUnderWay(std::function<void()> then) {
    // Qt's platform holds an activation back until the compositor answers a round trip of its
    // own, asked before this one, and then queues it: once this one is answered, what Qt queued
    // is sent before then is called.
    wayland::OnceCompositorHasAnswered([then = std::move(then)] {
        QWindowSystemInterface::flushWindowSystemEvents();
        then();
    });
}

} // namespace zorvil::ui
