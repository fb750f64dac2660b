// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/x11/X11Server.h"

#include "platform/x11/X11Calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace zorvil::ui {

namespace {

// Only sends the request; AtomOf reads the reply, so many names can share one round trip. The 0
// has the server create an atom for a name it does not know yet.
xcb_intern_atom_cookie_t Intern(xcb_connection_t* connection, const std::string& name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
}

// Waits for the reply to one Intern cookie. A failed request gives no atom rather than an error.
xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const auto reply = x11::Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void X11Server::learn(xcb_window_t window) {
    if (known_)
        return;
    // Set before any reply is read, so a request that fails is not tried again: its atom or root
    // stays none.
    known_ = true;
    // All requests sent, then all replies read.
    const std::pair<xcb_atom_t Atoms::*, const char*> named[] = {
        {&Atoms::wmState, "_NET_WM_STATE"},
        {&Atoms::icccmState, "WM_STATE"},
        {&Atoms::skipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
        {&Atoms::frameExtents, "_NET_FRAME_EXTENTS"},
        {&Atoms::requestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS"},
        {&Atoms::supported, "_NET_SUPPORTED"},
        {&Atoms::supportingCheck, "_NET_SUPPORTING_WM_CHECK"},
        {&Atoms::activeWindow, "_NET_ACTIVE_WINDOW"},
        {&Atoms::clientList, "_NET_CLIENT_LIST"},
        {&Atoms::clientListStacking, "_NET_CLIENT_LIST_STACKING"},
        {&Atoms::userTime, "_NET_WM_USER_TIME"},
        {&Atoms::userTimeWindow, "_NET_WM_USER_TIME_WINDOW"},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto& [member, name] : named)
        cookies.push_back(Intern(connection_, name));
    // The compositing manager's selection of every screen (as a rule there is one).
    std::vector<xcb_window_t> roots;
    std::vector<xcb_intern_atom_cookie_t> selections;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screen.rem;
         xcb_screen_next(&screen)) {
        // The count of roots so far is the screen's number: the first screen gives _NET_WM_CM_S0,
        // the second _NET_WM_CM_S1. Both lists grow in step, so one index serves both.
        selections.push_back(Intern(connection_, "_NET_WM_CM_S" + std::to_string(roots.size())));
        roots.push_back(screen.data->root);
    }
    const char xfixesName[] = "XFIXES";
    const auto xfixes = xcb_query_extension(
        connection_, static_cast<std::uint16_t>(std::strlen(xfixesName)), xfixesName);
    // Asked for the root that the reply names; the size and position go unused.
    const auto geometry = xcb_get_geometry(connection_, window);

    // The cookies were pushed in the order of the table, so cookie i belongs to member i.
    for (std::size_t i = 0; i < cookies.size(); ++i)
        atoms_.*named[i].first = AtomOf(connection_, cookies[i]);
    std::vector<xcb_atom_t> compositingManagers;
    for (const xcb_intern_atom_cookie_t selection : selections)
        compositingManagers.push_back(AtomOf(connection_, selection));
    if (const auto reply = x11::Owned(xcb_query_extension_reply(connection_, xfixes, nullptr));
        reply && reply->present)
        xfixesFirstEvent_ = reply->first_event;
    if (const auto reply = x11::Owned(xcb_get_geometry_reply(connection_, geometry, nullptr)))
        root_ = reply->root;
    // With the root second in the list, the index is 1 and the atom that of _NET_WM_CM_S1. If the
    // geometry request failed, no root matches and the atom stays none, which leaves X11Uncovering
    // nothing to follow.
    if (const auto screen = std::find(roots.begin(), roots.end(), root_); screen != roots.end())
        atoms_.compositingManager =
            compositingManagers[static_cast<std::size_t>(screen - roots.begin())];

    // Has to come last: it needs both the root and the _NET_SUPPORTED atom from the replies above.
    supported_ = x11::Property<xcb_atom_t>(connection_, root_, atoms_.supported, XCB_ATOM_ATOM);
}

bool X11Server::supports(xcb_atom_t feature) const {
    // An atom that could not be interned is refused before the search, so a zero in the list
    // cannot pass for support.
    return feature != XCB_ATOM_NONE &&
           std::find(supported_.begin(), supported_.end(), feature) != supported_.end();
}

} // namespace zorvil::ui
