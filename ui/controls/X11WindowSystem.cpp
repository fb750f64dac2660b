// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/X11WindowSystem.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace zorvil::ui {

namespace {

// How long a first show waits for the window manager's answer; openbox answers in a few
// milliseconds.
constexpr auto kFrameAnswerPatience = std::chrono::milliseconds(100);

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// A 32-bit property of the given type as a list; empty where it is not set.
template <typename Value>
std::vector<Value> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                            xcb_atom_t type) {
    std::vector<Value> values;
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* first = static_cast<const Value*>(xcb_get_property_value(reply.get()));
        values.assign(first, first + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

} // namespace

std::unique_ptr<X11WindowSystem> X11WindowSystem::Connect() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11WindowSystem>(x11->connection());
}

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection) : connection_(connection) {}

void X11WindowSystem::learnServer(xcb_window_t window) {
    if (serverKnown_)
        return;
    serverKnown_ = true;
    // The atoms and the root in one round trip (all requests sent, then all replies read), then
    // the supported features in a second.
    enum Atom { WmState, SkipTaskbar, FrameExtents, RequestFrameExtents, Supported, AtomCount };
    const char* const names[AtomCount] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                          "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS",
                                          "_NET_SUPPORTED"};
    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection_, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    const auto geometry = xcb_get_geometry(connection_, window);
    xcb_atom_t atoms[AtomCount];
    for (int i = 0; i < AtomCount; ++i) {
        const auto reply = Owned(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    if (const auto reply = Owned(xcb_get_geometry_reply(connection_, geometry, nullptr)))
        root_ = reply->root;
    wmState_ = atoms[WmState];
    skipTaskbar_ = atoms[SkipTaskbar];
    frameExtents_ = atoms[FrameExtents];
    requestFrameExtents_ = atoms[RequestFrameExtents];
    const auto supported =
        Property<xcb_atom_t>(connection_, root_, atoms[Supported], XCB_ATOM_ATOM);
    takesFrameRequests_ =
        std::find(supported.begin(), supported.end(), requestFrameExtents_) != supported.end();
}

void X11WindowSystem::keepOutOfTaskbar(QWidget* window) {
    const auto id = static_cast<xcb_window_t>(window->winId());
    learnServer(id);
    if (wmState_ == XCB_ATOM_NONE || skipTaskbar_ == XCB_ATOM_NONE)
        return;
    // The window manager forgets the state whenever the window is hidden. Whatever states are
    // already set stay; Qt merges its own into the list when it maps the window.
    auto states = Property<xcb_atom_t>(connection_, id, wmState_, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), skipTaskbar_) != states.end())
        return;
    states.push_back(skipTaskbar_);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, wmState_, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection_);
}

void X11WindowSystem::askForFrame(QWidget* window) {
    if (frame_ || frameAskedOf_ || frameUnanswered_)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    learnServer(id);
    if (root_ == XCB_WINDOW_NONE || !takesFrameRequests_) {
        frameUnanswered_ = true;
        return;
    }
    // The window manager answers by setting the extents on the still unmapped window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = requestFrameExtents_;
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
    frameAskedOf_ = window;
}

std::optional<QMargins> X11WindowSystem::expectedFrame(QWidget* window) {
    askForFrame(window);
    if (frameAskedOf_) {
        const auto asked = static_cast<xcb_window_t>(frameAskedOf_->winId());
        frame_ = readFrame(connection_, asked);
        if (!frame_)
            frame_ = waitForFrame(asked, kFrameAnswerPatience);
        frameUnanswered_ = !frame_;
        frameAskedOf_.clear();
    }
    return frame_;
}

std::optional<QMargins> X11WindowSystem::readFrame(xcb_connection_t* connection,
                                                   xcb_window_t window) const {
    // left, right, top, bottom
    const auto frame =
        Property<std::uint32_t>(connection, window, frameExtents_, XCB_ATOM_CARDINAL);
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
            const bool answered =
                (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == frameExtents_;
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

} // namespace zorvil::ui
