// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/x11/X11WindowSystem.h"

#include "platform/EventFilterOrder.h"
#include "platform/x11/X11Calls.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <utility>
#include <vector>

namespace zorvil::ui {

namespace {

// How long a first show waits for the window manager's answer; openbox answers in a few
// milliseconds.
constexpr auto kFrameAnswerPatience = std::chrono::milliseconds(100);

// How long a window manager may take over an activation the operator asked for before the
// program activates the window itself.
constexpr auto kActivationPatience = std::chrono::milliseconds(300);
// The event loop's turns in which Qt reads and hands on what the server reported before a timer
// came due: one reads the events, the next delivers them.
constexpr int kTurnsToCatchUp = 2;

// A modal box is looked at this often while it is up. Unmapped for five looks, it is asked to be
// mapped again (a window manager starting up may have lost the request); for ten, the window
// manager is taken to hold on to it. Without the keyboard for two, the window manager is taken to
// have let the keyboard go.
constexpr auto kModalCheck = std::chrono::milliseconds(200);
constexpr int kLooksBeforeAskingAgain = 5;
constexpr int kLooksBeforeMapping = 10;
constexpr int kLooksBeforeFocusing = 2;

// A window manager that has just started is looked at this often, for so many looks at most,
// until it has taken on the window the program works in. A window manager that does not put the
// windows it takes on into frames of its own has done so once the window has had its WM_STATE
// for a few looks.
constexpr auto kTakeOnCheck = std::chrono::milliseconds(50);
constexpr int kLooksForTakingOn = 100;
constexpr int kLooksUnframed = 4;

xcb_window_t XId(const QWidget* window) {
    return static_cast<xcb_window_t>(window->winId());
}

using x11::Owned;
using x11::Property;

} // namespace

// Sees a modal box onto the screen and into the keyboard while it is up, whatever the window
// manager does: maps it where the window manager holds on to it, and gives it the keyboard where
// the window manager let the keyboard fall to nobody.
class X11ModalReach : public QObject {
public:
    X11ModalReach(QWidget* box, X11WindowSystem& x11) : QObject(box), box_(box), x11_(x11) {
        auto* looks = new QTimer(this);
        looks->setInterval(kModalCheck);
        connect(looks, &QTimer::timeout, this, &X11ModalReach::look);
        looks->start();
    }

private:
    void look() {
        if (!box_->isVisible() || !box_->internalWinId())
            return;
        xcb_connection_t* connection = x11_.connection_;
        const xcb_window_t id = XId(box_);
        if (!x11::IsViewable(connection, id)) {
            unfocusedLooks_ = 0;
            ++unmappedLooks_;
            if (!x11_.windowManager_->isPresent() || unmappedLooks_ == kLooksBeforeAskingAgain) {
                xcb_map_window(connection, id);
            } else if (unmappedLooks_ >= kLooksBeforeMapping) {
                // Held on to, or only slow: either way the box must reach the operator, who
                // can do nothing else while it is up. A window manager that goes on is handed
                // it back.
                unmappedLooks_ = 0;
                x11_.windowManager_->noteUnanswered();
                x11_.mapPast(box_);
            }
            xcb_flush(connection);
            return;
        }
        unmappedLooks_ = 0;
        if (QApplication::activeModalWidget() != box_ || x11::InputFocus(connection) == id ||
            !x11_.keyboardIsFree()) {
            unfocusedLooks_ = 0;
            return;
        }
        if (++unfocusedLooks_ >= kLooksBeforeFocusing) {
            unfocusedLooks_ = 0;
            x11_.takeKeyboard(box_);
        }
    }

    QWidget* box_;
    X11WindowSystem& x11_;
    int unmappedLooks_ = 0;
    int unfocusedLooks_ = 0;
};

X11OperatorClicks::X11OperatorClicks(std::function<void(QWindow*)> clicked)
    : clicked_(std::move(clicked)) {
    InstallApplicationFilter(ApplicationFilter::X11OperatorClicks, this);
}

X11OperatorClicks::~X11OperatorClicks() {
    RemoveApplicationFilter(this);
}

bool X11OperatorClicks::eventFilter(QObject* watched, QEvent* event) {
    // Each press reaches the window first, then the control under it.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
        clicked_(static_cast<QWindow*>(watched));
    return false;
}

std::unique_ptr<X11WindowSystem> X11WindowSystem::Connect() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11WindowSystem>(x11->connection());
}

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection)
    : server_(connection), connection_(connection) {
    takingOn_.setInterval(kTakeOnCheck);
    QObject::connect(&takingOn_, &QTimer::timeout, [this] { lookAtTakingOn(); });
}

void X11WindowSystem::learnServer(xcb_window_t window) {
    if (windowManager_)
        return;
    server_.learn(window);
    windowManager_ = std::make_unique<X11WindowManagerWatch>(
        server_, [this] { takeOver(); }, [this] { handBack(); },
        [this](xcb_window_t focused) {
            lastFocusedHeard_ = focused;
            if (activated_ && activated_->internalWinId() == focused)
                activationAnswered_ = true;
        });
    // A window manager that starts later takes on windows the program showed by itself.
    windowManagerWasGone_ = !windowManager_->isPresent();
    clicks_ = std::make_unique<X11OperatorClicks>([this](QWindow* clicked) {
        if (activated_ && activated_->windowHandle() != clicked)
            clickedElsewhere_ = true;
    });
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, clicks_.get(), [this] {
        QTimer::singleShot(0, clicks_.get(), [this] { keepKeysWithFocus(); });
    });
}

void X11WindowSystem::keepKeysWithFocus() {
    // Qt hands the keys to the window it holds to have the keyboard, whichever window the server
    // sends them to. A window manager's late offer of the keyboard to a window (WM_TAKE_FOCUS,
    // timed before the operator's click elsewhere) has Qt take that window for focused, though
    // the server keeps the keyboard with the window clicked. Once Qt has handed on the focus
    // changes it read, and has heard that the window clicked got the keyboard, that window is
    // given the keyboard again, so that Qt hears where it is; where the window's FocusIn is still
    // on its way, Qt will hear of it anyway. A box in front has Qt pass the keyboard on to it, and
    // a popup menu holds the keyboard while it is open.
    const QWindow* focused = QGuiApplication::focusWindow();
    if (!focused || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    // The window the program has just asked to be active, offered the keyboard by the window
    // manager, with no click elsewhere since: that offer is the answer, and the server's FocusIn
    // is on its way. Giving the keyboard back now, with the current time, would have the server
    // ignore the window manager's focusing, stamped earlier, and leave the keyboard behind.
    if (activated_ && activated_->windowHandle() == focused && !activationAnswered_ &&
        !clickedElsewhere_)
        return;
    const xcb_window_t holder = x11::InputFocus(connection_);
    if (holder == static_cast<xcb_window_t>(focused->winId()) || holder != lastFocusedHeard_)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool ours = std::any_of(windows.begin(), windows.end(), [holder](const QWidget* window) {
        return window->isVisible() && window->internalWinId() == holder;
    });
    if (!ours)
        return;
    x11::GiveFocusAgain(connection_, holder);
}

void X11WindowSystem::keepOutOfTaskbar(QWidget* window) {
    const xcb_window_t id = XId(window);
    learnServer(id);
    if (server_.atoms().wmState == XCB_ATOM_NONE || server_.atoms().skipTaskbar == XCB_ATOM_NONE)
        return;
    // The window manager forgets the state whenever the window is hidden. Whatever states are
    // already set stay; Qt merges its own into the list when it maps the window.
    auto states = Property<xcb_atom_t>(connection_, id, server_.atoms().wmState, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), server_.atoms().skipTaskbar) != states.end())
        return;
    states.push_back(server_.atoms().skipTaskbar);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, server_.atoms().wmState,
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()),
                        states.data());
    xcb_flush(connection_);
}

void X11WindowSystem::askForFrame(QWidget* window) {
    if (frame_ || frameAskedOf_)
        return;
    const xcb_window_t id = XId(window);
    learnServer(id);
    if (server_.root() == XCB_WINDOW_NONE || !server_.supports(server_.atoms().requestFrameExtents))
        return;
    // The window manager answers by setting the extents on the still unmapped window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = server_.atoms().requestFrameExtents;
    xcb_send_event(connection_, 0, server_.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
    frameAskedOf_ = window;
}

std::optional<QMargins> X11WindowSystem::expectedFrame(QWidget* window) {
    askForFrame(window);
    if (!frame_ && frameAskedOf_) {
        const xcb_window_t asked = XId(frameAskedOf_);
        frame_ = readFrame(connection_, asked);
        // Only the first show waits; a later one takes the answer should it have come since.
        if (!frame_ && !waitedForFrame_) {
            waitedForFrame_ = true;
            frame_ = waitForFrame(asked, kFrameAnswerPatience);
        }
    }
    return frame_;
}

QPoint X11WindowSystem::framePosition(QWidget* window) {
    const xcb_window_t id = XId(window);
    learnServer(id);
    const auto origin = Owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id, server_.root(), 0, 0), nullptr));
    const std::optional<QMargins> frame = readFrame(connection_, id);
    if (!origin || !frame)
        return QtWindowSystem::framePosition(window);
    // The client area's origin on the screen, less the frame the window manager says it drew.
    return QPoint(origin->dst_x - frame->left(), origin->dst_y - frame->top());
}

std::optional<QMargins> X11WindowSystem::readFrame(xcb_connection_t* connection,
                                                   xcb_window_t window) const {
    // left, right, top, bottom
    const auto frame = Property<std::uint32_t>(connection, window, server_.atoms().frameExtents,
                                               XCB_ATOM_CARDINAL);
    if (frame.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                    static_cast<int>(frame[1]), static_cast<int>(frame[3]));
}

std::optional<QMargins> X11WindowSystem::waitForFrame(xcb_window_t window,
                                                      std::chrono::milliseconds patience) {
    // The answer comes as a property change among the X events, which Qt reads on a thread of its
    // own and would deliver only once the show has returned to the event loop, too late. So it is
    // awaited on a connection of this back end's own, which hears of the window's property
    // changes; opened only for this, where the answer is not in yet.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const auto own = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(own.get()))
        return std::nullopt;
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own.get(), window, XCB_CW_EVENT_MASK, &events);
    // Read once the request is in: a change after it comes as an event.
    if (std::optional<QMargins> frame = readFrame(own.get(), window))
        return frame;
    pollfd readable{xcb_get_file_descriptor(own.get()), POLLIN, 0};
    while (!xcb_connection_has_error(own.get())) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(own.get())) {
            const bool answered = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                  reinterpret_cast<xcb_property_notify_event_t*>(event)->atom ==
                                      server_.atoms().frameExtents;
            std::free(event);
            if (answered)
                return readFrame(own.get(), window);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
    }
    return std::nullopt;
}

void X11WindowSystem::activate(QWidget* window) {
    const xcb_window_t id = XId(window);
    learnServer(id);
    activated_ = window;
    clickedElsewhere_ = false;
    activationAnswered_ = x11::InputFocus(connection_) == id;
    if (activationAnswered_ && lastFocusedHeard_ == id &&
        QGuiApplication::focusWindow() != window->windowHandle()) {
        // It got the keyboard while a box was in front of it, and Qt passed that on to the box;
        // given the keyboard again, Qt hears of it now. Where Qt has not yet heard that it got
        // the keyboard, it will, and takes the window for active then: the keyboard is not
        // moved, which the window manager would show as the window losing it for an instant.
        x11::GiveFocusAgain(connection_, id);
    }
    if (!windowManager_->isAnswering()) {
        // No window manager to ask, or one that holds on to every request: Qt's request would go
        // unanswered, though it keeps Qt's own notion of the active window. A window shown since
        // the window manager stopped answering is still waiting for it to be mapped.
        window->activateWindow();
        if (windowManager_->isPresent() && window->isVisible() && !window->isMinimized() &&
            !x11::IsViewable(connection_, id))
            mapPast(window);
        if (!takeKeyboard(window))
            window->raise();
        return;
    }
    QtWindowSystem::activate(window);
    // Where the keyboard is with none of the other programs' windows (a box of the program's own
    // has just gone, say), the program may give it to another of its windows itself, as the
    // window manager would; it does so at once, so that a key typed meanwhile is not lost.
    if (!activationAnswered_ && keyboardIsFree() && !QApplication::activeModalWidget())
        takeKeyboard(window);
    QTimer::singleShot(kActivationPatience, window,
                       [this, window] { insistOnActivation(window, kTurnsToCatchUp); });
}

void X11WindowSystem::insistOnActivation(QWidget* window, int turnsLeft) {
    // The patience runs out by a timer, which the event loop may handle before the server's
    // reports of the same time that wait unread behind it (the program was busy): the window's
    // getting the keyboard, the operator's click into another window. They are handled first.
    if (turnsLeft > 0) {
        QTimer::singleShot(
            0, window, [this, window, turnsLeft] { insistOnActivation(window, turnsLeft - 1); });
        return;
    }
    // Some window managers keep the keyboard where it was when a box closes, or when a window
    // comes back from minimized, whatever the program asked. A click into another window since
    // is the operator's choice: the keyboard stays there.
    if (activated_ != window || activationAnswered_ || clickedElsewhere_ || !window->isVisible() ||
        x11::InputFocus(connection_) == XId(window) || !keyboardIsFree())
        return;
    // A box opened over it meanwhile keeps the keyboard.
    if (QWidget* box = QApplication::activeModalWidget(); box && box != window)
        return;
    takeKeyboard(window);
}

bool X11WindowSystem::takeKeyboard(QWidget* window) {
    const xcb_window_t id = XId(window);
    if (!x11::IsViewable(connection_, id))
        return false;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    x11::GiveFocus(connection_, id);
    xcb_flush(connection_);
    return true;
}

bool X11WindowSystem::keyboardIsFree() const {
    const xcb_window_t focus = x11::InputFocus(connection_);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == server_.root())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [focus](const QWidget* window) { return window->internalWinId() == focus; });
}

QWidget* X11WindowSystem::workingWindow() const {
    if (QWidget* box = QApplication::activeModalWidget(); box && box->isVisible())
        return box;
    if (activated_ && activated_->isVisible())
        return activated_;
    return QApplication::activeWindow();
}

void X11WindowSystem::takeOver() {
    windowManagerWasGone_ = true;
    // A window that is iconic, or that the window manager mapped, the server maps again once the
    // window manager is gone; one whose request to be mapped died with it stays unmapped.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->internalWinId() &&
            !x11::IsViewable(connection_, XId(window)))
            xcb_map_window(connection_, XId(window));
    }
    if (QWidget* working = workingWindow())
        takeKeyboard(working);
    xcb_flush(connection_);
}

void X11WindowSystem::mapPast(QWidget* window) {
    x11::MapPastWindowManager(connection_, XId(window));
    xcb_flush(connection_);
    if (!mappedPast_.contains(window))
        mappedPast_.append(window);
}

void X11WindowSystem::handBack() {
    if (std::exchange(windowManagerWasGone_, false)) {
        // A new window manager: it takes on every window on the screen, and the keyboard is
        // given back once it has taken on the window the program works in.
        takingOnLooks_ = 0;
        framedLooks_ = 0;
        takingOn_.start();
    }
    const QList<QPointer<QWidget>> windows = std::exchange(mappedPast_, {});
    const xcb_window_t focus = x11::InputFocus(connection_);
    QWidget* focused = nullptr;
    for (QWidget* window : windows) {
        if (!window || !window->internalWinId())
            continue;
        const xcb_window_t id = XId(window);
        // Unmapped first: the window manager takes on only a window it is asked to map.
        xcb_unmap_window(connection_, id);
        const std::uint32_t managed = 0;
        xcb_change_window_attributes(connection_, id, XCB_CW_OVERRIDE_REDIRECT, &managed);
        if (window->isVisible() && !window->isMinimized()) {
            xcb_map_window(connection_, id);
            if (id == focus)
                focused = window;
        }
    }
    xcb_flush(connection_);
    if (focused)
        activate(focused);
}

void X11WindowSystem::lookAtTakingOn() {
    if (++takingOnLooks_ > kLooksForTakingOn || !windowManager_->isPresent()) {
        takingOn_.stop();
        return;
    }
    // A box keeps the keyboard by itself while it is up (X11ModalReach); the window it belongs to
    // gets it back after OK, framed by then or not.
    QWidget* window = workingWindow();
    if (!window || QApplication::activeModalWidget())
        return;
    const xcb_window_t id = XId(window);
    // Taken on: the window manager has given it its WM_STATE and, where it frames windows, put it
    // into its frame. Putting it into a frame unmaps it for a moment, and the keyboard it had
    // falls to the root; the window manager's own focusing, stamped with the time of the
    // program's request before, is ignored by the X server once the program has given the
    // keyboard itself since.
    const bool managed = !Property<std::uint32_t>(connection_, id, server_.atoms().icccmState,
                                                  server_.atoms().icccmState)
                              .empty();
    if (!managed || !x11::IsViewable(connection_, id))
        return;
    const auto tree =
        Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, id), nullptr));
    if (tree && tree->parent == server_.root() && ++framedLooks_ < kLooksUnframed)
        return;
    takingOn_.stop();
    if (x11::InputFocus(connection_) != id)
        activate(window);
}

void X11WindowSystem::watchModal(QWidget* box) {
    learnServer(XId(box));
    new X11ModalReach(box, *this);
}

bool X11WindowSystem::isMinimized(QWidget* window) {
    constexpr std::uint32_t kIconicState = 3;
    const xcb_window_t id = XId(window);
    learnServer(id);
    const auto state = Property<std::uint32_t>(connection_, id, server_.atoms().icccmState,
                                               server_.atoms().icccmState);
    return !state.empty() && state.front() == kIconicState;
}

QList<QWidget*> X11WindowSystem::stackingOrder(const QList<QWidget*>& windows) {
    if (windows.isEmpty())
        return windows;
    learnServer(XId(windows.first()));
    const auto stacking = Property<xcb_window_t>(
        connection_, server_.root(), server_.atoms().clientListStacking, XCB_ATOM_WINDOW);
    const auto height = [&stacking](const QWidget* window) {
        const auto found = std::find(stacking.begin(), stacking.end(), XId(window));
        return found == stacking.end() ? -1 : found - stacking.begin();
    };
    QList<QWidget*> ordered = windows;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const QWidget* a, const QWidget* b) { return height(a) < height(b); });
    return ordered;
}

void X11WindowSystem::showWithoutActivating(QWidget* window) {
    if (window->isVisible() && window->isMinimized()) {
        // A window mapped with a user time of 0 is not to be given the keyboard (EWMH). Qt keeps
        // the time on a window of its own where the window manager reads it there.
        const xcb_window_t id = XId(window);
        learnServer(id);
        const auto holders = Property<xcb_window_t>(connection_, id, server_.atoms().userTimeWindow,
                                                    XCB_ATOM_WINDOW);
        const std::uint32_t never = 0;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE,
                            holders.size() == 1 ? holders.front() : id, server_.atoms().userTime,
                            XCB_ATOM_CARDINAL, 32, 1, &never);
    }
    QtWindowSystem::showWithoutActivating(window);
}

void X11WindowSystem::watchUncovering(QWidget* window, std::function<void()> uncovered) {
    if (!uncovering_)
        uncovering_ = std::make_unique<X11Uncovering>(server_);
    uncovering_->watch(window, std::move(uncovered));
}

} // namespace zorvil::ui
