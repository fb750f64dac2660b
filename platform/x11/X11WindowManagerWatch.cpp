// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/x11/X11WindowManagerWatch.h"

#include "platform/EventFilterOrder.h"
#include "platform/x11/X11Calls.h"
#include "platform/x11/X11Server.h"

#include <QByteArray>
#include <algorithm>

namespace zorvil::ui {

X11WindowManagerWatch::X11WindowManagerWatch(const X11Server& server, std::function<void()> gone,
                                             std::function<void()> back,
                                             std::function<void(xcb_window_t)> focused)
    : server_(server), gone_(std::move(gone)), back_(std::move(back)),
      focused_(std::move(focused)) {
    follow();
    // Qt has the root's property changes reported already.
    InstallNativeFilter(NativeFilter::X11WindowManagerWatch, this);
}

X11WindowManagerWatch::~X11WindowManagerWatch() {
    RemoveNativeFilter(this);
}

void X11WindowManagerWatch::follow() {
    const bool wasPresent = isPresent();
    checkWindow_ = XCB_WINDOW_NONE;
    xcb_connection_t* connection = server_.connection();
    const xcb_atom_t supportingCheck = server_.atoms().supportingCheck;
    const auto named =
        x11::Property<xcb_window_t>(connection, server_.root(), supportingCheck, XCB_ATOM_WINDOW);
    if (named.size() != 1)
        return;
    const xcb_window_t check = named.front();
    if (x11::Property<xcb_window_t>(connection, check, supportingCheck, XCB_ATOM_WINDOW) !=
        std::vector<xcb_window_t>{check})
        return;
    // Its destruction is reported to whoever asks; it may be gone already, which says the same.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const auto error = x11::Owned(xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, check, XCB_CW_EVENT_MASK, &events)));
    if (error)
        return;
    checkWindow_ = check;
    if (!wasPresent)
        answering_ = false; // a new one: back at work
    seenAtWork();
}

bool X11WindowManagerWatch::isAnswering() {
    if (!isPresent())
        return false;
    if (!answering_ && readWorkSigns() != signsWhenUnanswered_)
        seenAtWork();
    return answering_;
}

void X11WindowManagerWatch::noteUnanswered() {
    if (!answering_)
        return;
    answering_ = false;
    signsWhenUnanswered_ = readWorkSigns();
    askForAnswer();
}

void X11WindowManagerWatch::askForAnswer() {
    const X11Server::Atoms& atoms = server_.atoms();
    if (atoms.requestFrameExtents == XCB_ATOM_NONE || atoms.frameExtents == XCB_ATOM_NONE)
        return;
    xcb_connection_t* connection = server_.connection();
    if (probe_ == XCB_WINDOW_NONE) {
        // Never mapped; it goes with the connection.
        probe_ = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe_, server_.root(), -10, -10, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }
    // The answer sets the extents anew, which is heard of as a new value.
    xcb_delete_property(connection, probe_, atoms.frameExtents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe_;
    message.type = atoms.requestFrameExtents;
    xcb_send_event(connection, 0, server_.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::vector<std::vector<xcb_window_t>> X11WindowManagerWatch::readWorkSigns() const {
    std::vector<std::vector<xcb_window_t>> signs;
    const X11Server::Atoms& atoms = server_.atoms();
    for (const xcb_atom_t sign : {atoms.activeWindow, atoms.clientList, atoms.clientListStacking})
        signs.push_back(x11::Property<xcb_window_t>(server_.connection(), server_.root(), sign,
                                                    XCB_ATOM_WINDOW));
    return signs;
}

void X11WindowManagerWatch::seenAtWork() {
    if (answering_)
        return;
    answering_ = true;
    back_();
}

bool X11WindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (checkWindow_ != XCB_WINDOW_NONE && destroyed->window == checkWindow_) {
            checkWindow_ = XCB_WINDOW_NONE;
            gone_();
        }
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* focusIn = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // The window itself got the keyboard, not one inside it, nor one of the pointer's.
        if (focusIn->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
            focusIn->detail != XCB_NOTIFY_DETAIL_POINTER)
            focused_(focusIn->event);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (probe_ != XCB_WINDOW_NONE && changed->window == probe_) {
            if (changed->atom == server_.atoms().frameExtents &&
                changed->state == XCB_PROPERTY_NEW_VALUE)
                seenAtWork();
            break;
        }
        if (changed->window != server_.root())
            break;
        const X11Server::Atoms& atoms = server_.atoms();
        // Root properties that only a window manager at work changes.
        const xcb_atom_t workSigns[] = {atoms.activeWindow, atoms.clientList,
                                        atoms.clientListStacking};
        if (changed->atom == atoms.supportingCheck) {
            const bool wasPresent = isPresent();
            follow();
            if (wasPresent && !isPresent())
                gone_();
        } else if (std::find(std::begin(workSigns), std::end(workSigns), changed->atom) !=
                   std::end(workSigns)) {
            seenAtWork();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zorvil::ui
