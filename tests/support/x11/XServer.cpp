// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/x11/XServer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtCore/qtestsupport_core.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zorvil::testing {

namespace {

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
// Requests on behalf of the user, as pagers and taskbars send them.
constexpr std::uint32_t kSourcePager = 2;

} // namespace

QList<std::uint32_t> XServer::propertyList(xcb_window_t window, xcb_atom_t property,
                                           xcb_atom_t type) {
    const std::vector<std::uint32_t> values = property32(window, property, type);
    return QList<std::uint32_t>(values.begin(), values.end());
}

QList<xcb_window_t> XServer::clientList() {
    return propertyList(root(), atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
}

QList<xcb_window_t> XServer::stackingOrder() {
    return propertyList(root(), atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

bool XServer::isStackedAbove(xcb_window_t window, xcb_window_t other) {
    const QList<xcb_window_t> order = stackingOrder();
    const qsizetype upper = order.indexOf(window);
    const qsizetype lower = order.indexOf(other);
    return upper >= 0 && lower >= 0 && upper > lower;
}

xcb_window_t XServer::activeWindow() {
    const QList<xcb_window_t> active =
        propertyList(root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.isEmpty() ? xcb_window_t{0} : active.first();
}

xcb_window_t XServer::inputFocus() {
    xcb_window_t focus = XCB_WINDOW_NONE;
    if (xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr)) {
        focus = reply->focus;
        std::free(reply);
    }
    return focus;
}

bool XServer::hasInputFocus(xcb_window_t window) {
    for (xcb_window_t focus = inputFocus(); focus != XCB_WINDOW_NONE && focus != root();) {
        if (focus == window)
            return true;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), focus), nullptr);
        if (!tree)
            return false; // PointerRoot, or a window that is gone
        focus = tree->parent;
        std::free(tree);
    }
    return false;
}

bool XServer::isViewable(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection(), xcb_get_window_attributes(connection(), window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

bool XServer::hasNetWmState(xcb_window_t window, const char* stateName) {
    return propertyList(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM).contains(atom(stateName));
}

QRect XServer::placeOnScreen(xcb_window_t window) {
    xcb_connection_t* c = connection();
    const auto origin = xcb_translate_coordinates(c, window, root(), 0, 0);
    const auto geometry = xcb_get_geometry(c, window);
    xcb_translate_coordinates_reply_t* originReply =
        xcb_translate_coordinates_reply(c, origin, nullptr);
    xcb_get_geometry_reply_t* geometryReply = xcb_get_geometry_reply(c, geometry, nullptr);
    QRect place;
    if (originReply && geometryReply)
        place = QRect(originReply->dst_x, originReply->dst_y, geometryReply->width,
                      geometryReply->height);
    std::free(originReply);
    std::free(geometryReply);
    return place;
}

QRect XServer::frameGeometry(xcb_window_t window) {
    // left, right, top, bottom
    const QList<std::uint32_t> frame =
        propertyList(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    const QRect place = placeOnScreen(window);
    if (frame.size() != 4 || place.isEmpty())
        return QRect();
    return place.marginsAdded(QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                                       static_cast<int>(frame[1]), static_cast<int>(frame[3])));
}

QRect XServer::shownPlace(xcb_window_t window) {
    if (!isViewable(window))
        return QRect();
    QRect shown = placeOnScreen(window);
    for (xcb_window_t ancestor = window; ancestor != root() && !shown.isEmpty();) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), ancestor), nullptr);
        if (!tree)
            return QRect();
        ancestor = tree->parent;
        std::free(tree);
        if (ancestor == XCB_WINDOW_NONE)
            return QRect();
        shown &= placeOnScreen(ancestor);
    }
    return shown;
}

QList<xcb_window_t> XServer::children(xcb_window_t parent) {
    QList<xcb_window_t> found;
    if (xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), parent), nullptr)) {
        const xcb_window_t* first = xcb_query_tree_children(tree);
        found = QList<xcb_window_t>(first, first + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return found;
}

xcb_window_t XServer::findViewableWindowNamed(xcb_window_t parent, const std::string& name) {
    for (const xcb_window_t window : children(parent)) {
        if (!isViewable(window))
            continue;
        const auto cookie =
            xcb_get_property(connection(), 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64);
        bool named = false;
        if (xcb_get_property_reply_t* reply =
                xcb_get_property_reply(connection(), cookie, nullptr)) {
            named =
                reply->format == 8 &&
                std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply))) == name;
            std::free(reply);
        }
        if (named)
            return window;
        if (const xcb_window_t below = findViewableWindowNamed(window, name))
            return below;
    }
    return 0;
}

QList<QRect> XServer::ownTaskbarEntries() {
    // icewm's taskbar is a window of its own, its task pane one of its descendants, with a
    // button for each entry; icewm names its windows by their part.
    QList<QRect> entries;
    const xcb_window_t pane = findViewableWindowNamed(root(), "TaskPane");
    if (!pane)
        return entries;
    for (const xcb_window_t button : children(pane)) {
        if (isViewable(button))
            entries.append(placeOnScreen(button));
    }
    std::sort(entries.begin(), entries.end(),
              [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    return entries;
}

QList<QImage> XServer::netWmIcons(xcb_window_t window) {
    QList<QImage> icons;
    // Each icon is its width, its height and its pixels, row by row, as 32-bit ARGB values; the
    // property holds several sizes and may well be larger than a megabyte.
    const auto cookie = xcb_get_property(connection(), 0, window, atom("_NET_WM_ICON"),
                                         XCB_ATOM_CARDINAL, 0, UINT32_MAX / 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    if (!reply)
        return icons;
    if (reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const std::size_t count =
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4;
        for (std::size_t at = 0; at + 2 <= count;) {
            const std::uint32_t width = values[at];
            const std::uint32_t height = values[at + 1];
            at += 2;
            if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
                std::size_t{width} * height > count - at)
                break; // not an icon: what follows cannot be read either
            QImage icon(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
            for (int y = 0; y < icon.height(); ++y) {
                std::memcpy(icon.scanLine(y), values + at, std::size_t{width} * 4);
                at += width;
            }
            icons.append(icon);
        }
    }
    std::free(reply);
    return icons;
}

QImage XServer::screenPixels(const QRect& area) {
    // The root window's pixels, 32 bits each on a screen of depth 24 (as the tests' Xvfb is):
    // blue, green, red and a padding byte, the layout of Qt's RGB32 on this machine.
    const auto cookie = xcb_get_image(
        connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root(), static_cast<std::int16_t>(area.x()),
        static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), UINT32_MAX);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection(), cookie, nullptr);
    if (!reply)
        return {};
    QImage pixels;
    if (reply->depth == 24 &&
        xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
        pixels = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                        QImage::Format_RGB32)
                     .copy();
    }
    std::free(reply);
    return pixels;
}

std::optional<std::uint32_t> XServer::wmState(xcb_window_t window) {
    const xcb_atom_t wmStateAtom = atom("WM_STATE");
    const QList<std::uint32_t> values = propertyList(window, wmStateAtom, wmStateAtom);
    if (values.isEmpty())
        return std::nullopt;
    return values.first();
}

QString XServer::netWmName(xcb_window_t window) {
    return QString::fromStdString(netWmNameUtf8(window));
}

bool XServer::isWindowOf(xcb_window_t window, std::int64_t pid, const QString& caption) {
    return isWindowOf(window, pid, caption.toStdString());
}

xcb_window_t XServer::findClient(std::int64_t pid, const QString& caption) {
    const std::string utf8 = caption.toStdString();
    for (const xcb_window_t window : clientList()) {
        if (isWindowOf(window, pid, utf8))
            return window;
    }
    return 0;
}

xcb_window_t XServer::waitForShownClient(std::int64_t pid, const QString& caption, int timeout) {
    xcb_window_t window = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
            window = findClient(pid, caption);
            return window != 0 && wmState(window) == std::optional(kNormalState);
        },
        timeout);
    return shown ? window : xcb_window_t{0};
}

xcb_window_t XServer::findViewableWindow(std::int64_t pid, const QString& caption) {
    return findViewableWindowBelow(root(), pid, caption.toStdString());
}

xcb_window_t XServer::findViewableWindowBelow(xcb_window_t parent, std::int64_t pid,
                                              const std::string& caption) {
    for (const xcb_window_t window : children(parent)) {
        if (!isViewable(window))
            continue;
        if (isWindowOf(window, pid, caption))
            return window;
        if (const xcb_window_t below = findViewableWindowBelow(window, pid, caption))
            return below;
    }
    return 0;
}

void XServer::sendToRoot(xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

void XServer::requestClose(xcb_window_t window) {
    sendToRoot(window, atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME, kSourcePager);
}

void XServer::requestIconify(xcb_window_t window) {
    sendToRoot(window, atom("WM_CHANGE_STATE"), kIconicState);
}

void XServer::requestMove(xcb_window_t window, QPoint frameTopLeft) {
    // The frame's outer corner is the reference point of the north-west gravity.
    constexpr std::uint32_t kNorthWestGravity = 1;
    constexpr std::uint32_t kXAndY = (1u << 8) | (1u << 9);
    sendToRoot(
        window, atom("_NET_MOVERESIZE_WINDOW"), kNorthWestGravity | kXAndY | (kSourcePager << 12),
        static_cast<std::uint32_t>(frameTopLeft.x()), static_cast<std::uint32_t>(frameTopLeft.y()));
}

bool XServer::waitForWindowManager(int timeout) {
    const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    if (!propertyList(root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return false;
    const xcb_window_t probe = xcb_generate_id(connection());
    xcb_create_window(connection(), XCB_COPY_FROM_PARENT, probe, root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    sendToRoot(probe, request);
    const QDeadlineTimer deadline(timeout);
    bool answered = false;
    while (!(answered =
                 !propertyList(probe, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL).isEmpty()) &&
           !deadline.hasExpired())
        QThread::msleep(5);
    xcb_destroy_window(connection(), probe);
    sync();
    return answered;
}

void XServer::requestActivate(xcb_window_t window) {
    sendToRoot(window, atom("_NET_ACTIVE_WINDOW"), kSourcePager, XCB_CURRENT_TIME);
}

} // namespace zorvil::testing
