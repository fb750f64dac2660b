// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/x11/X11Uncovering.h"

#include "platform/EventFilterOrder.h"
#include "platform/x11/X11Calls.h"
#include "platform/x11/X11Server.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace zorvil::ui {

namespace {

using x11::Owned;

// A burst of changes is looked at once, this long after its first: a window manager restacks and
// moves several windows for one request, and a window being dragged moves with every motion of
// the pointer.
constexpr auto kBurst = std::chrono::milliseconds(30);

// XFixesSelectionNotify as the XFIXES protocol lays it out. Qt asks for these on its connection
// for the compositing manager's selection, to know whether one runs; they say so here too.
struct SelectionOwnerNotify {
    std::uint8_t responseType;
    std::uint8_t subtype;
    std::uint16_t sequence;
    xcb_window_t window;
    xcb_window_t owner;
    xcb_atom_t selection;
    xcb_timestamp_t timestamp;
    xcb_timestamp_t selectionTimestamp;
    std::uint8_t pad[8];
};
static_assert(sizeof(SelectionOwnerNotify) == 32);
constexpr int kXFixesSelectionNotify = 0; // the first of XFIXES' events

// Of an event that a window's structure or its parent's substructure brings: the window it was
// sent to and the window it tells of; the two are the same where a window hears of itself.
struct Notified {
    xcb_window_t to;
    xcb_window_t about;
};

template <typename Event> Notified NotifiedOf(const xcb_generic_event_t* event) {
    const auto* notify = reinterpret_cast<const Event*>(event);
    return {notify->event, notify->window};
}

std::optional<Notified> StructureNotified(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        return NotifiedOf<xcb_configure_notify_event_t>(event);
    case XCB_MAP_NOTIFY:
        return NotifiedOf<xcb_map_notify_event_t>(event);
    case XCB_UNMAP_NOTIFY:
        return NotifiedOf<xcb_unmap_notify_event_t>(event);
    case XCB_DESTROY_NOTIFY:
        return NotifiedOf<xcb_destroy_notify_event_t>(event);
    case XCB_REPARENT_NOTIFY:
        return NotifiedOf<xcb_reparent_notify_event_t>(event);
    case XCB_GRAVITY_NOTIFY:
        return NotifiedOf<xcb_gravity_notify_event_t>(event);
    case XCB_CIRCULATE_NOTIFY:
        return NotifiedOf<xcb_circulate_notify_event_t>(event);
    case XCB_CREATE_NOTIFY: {
        const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
        return Notified{create->parent, create->window};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

X11Uncovering::X11Uncovering(X11Server& server)
    : server_(server), connection_(server.connection()) {
    burst_.setSingleShot(true);
    burst_.setInterval(kBurst);
    QObject::connect(&burst_, &QTimer::timeout, [this] { look(); });
    InstallNativeFilter(NativeFilter::X11Uncovering, this);
}

X11Uncovering::~X11Uncovering() {
    // The root's event mask goes with Qt's connection; the application may be gone by now.
    RemoveNativeFilter(this);
}

void X11Uncovering::watch(QWidget* window, std::function<void()> uncovered) {
    learnServer(static_cast<xcb_window_t>(window->winId()));
    const auto same =
        std::find_if(watched_.begin(), watched_.end(),
                     [window](const Watched& watched) { return watched.window == window; });
    if (same != watched_.end())
        same->uncovered = std::move(uncovered);
    else
        watched_.push_back(Watched{window, std::move(uncovered), XCB_WINDOW_NONE, QRegion()});
    if (following_ && !burst_.isActive())
        burst_.start(); // what covers it now
}

void X11Uncovering::learnServer(xcb_window_t window) {
    if (serverKnown_)
        return;
    serverKnown_ = true;
    server_.learn(window);
    const xcb_atom_t compositingManager = server_.atoms().compositingManager;
    if (compositingManager == XCB_ATOM_NONE)
        return; // nothing to follow
    root_ = server_.root();
    // Whether a compositing manager runs, in one round trip; where one does, the root's event mask
    // in a second.
    const auto owner = Owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, compositingManager), nullptr));
    follow(owner && owner->owner != XCB_WINDOW_NONE);
}

bool X11Uncovering::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (root_ == XCB_WINDOW_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    if (const std::optional<Notified> notified = StructureNotified(event)) {
        if (type == XCB_REPARENT_NOTIFY) {
            for (Watched& watched : watched_) {
                if (watched.window && watched.window->internalWinId() == notified->about)
                    watched.frame = XCB_WINDOW_NONE; // framed anew
            }
        }
        if (notified->to != root_ || notified->about == root_)
            return false;
        if (following_ && type != XCB_CREATE_NOTIFY && !burst_.isActive())
            burst_.start();
        // Nothing but this unit asked for these. Qt takes every ConfigureNotify that comes from
        // the root for a change of the screens and reads them all again, which costs a dozen
        // round trips.
        return substructureIsOurs_;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (following_ && property->window == root_ &&
            property->atom == server_.atoms().clientListStacking && !burst_.isActive())
            burst_.start();
    } else if (server_.xfixesFirstEvent() != 0 &&
               type == server_.xfixesFirstEvent() + kXFixesSelectionNotify) {
        const auto* selection = reinterpret_cast<const SelectionOwnerNotify*>(event);
        if (selection->selection == server_.atoms().compositingManager)
            follow(selection->owner != XCB_WINDOW_NONE);
    }
    return false;
}

void X11Uncovering::follow(bool compositing) {
    if (compositing == following_)
        return;
    following_ = compositing;
    for (Watched& watched : watched_)
        watched.covered = QRegion();
    // Setting the root's event mask on Qt's connection replaces the mask that Qt has set there:
    // it is read first, and only the substructure events are added or taken away.
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    if (!attributes)
        return;
    std::uint32_t mask = attributes->your_event_mask;
    if (compositing) {
        substructureAdded_ = (mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) == 0;
        substructureIsOurs_ = substructureIsOurs_ || substructureAdded_;
        mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        burst_.start(); // what covers the windows now
    } else {
        if (!substructureAdded_)
            return;
        substructureAdded_ = false;
        mask &= ~std::uint32_t{XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        burst_.stop();
    }
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

xcb_window_t X11Uncovering::frameOf(xcb_window_t window) const {
    // A round trip for each step up; asked again only once the window is framed anew.
    for (xcb_window_t child = window;;) {
        const auto tree =
            Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, child), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root_)
            return child;
        if (tree->parent == XCB_WINDOW_NONE)
            return XCB_WINDOW_NONE;
        child = tree->parent;
    }
}

void X11Uncovering::look() {
    if (!following_)
        return;
    std::erase_if(watched_, [](const Watched& watched) { return watched.window.isNull(); });
    for (Watched& watched : watched_) {
        if (watched.frame == XCB_WINDOW_NONE && watched.window->internalWinId())
            watched.frame = frameOf(static_cast<xcb_window_t>(watched.window->internalWinId()));
    }

    // One round trip for the root's children in stacking order, bottom first, for whether the
    // compositing manager still runs and for where each watched window stands and whether it can
    // be seen...
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    const auto treeAsked = xcb_query_tree(connection_, root_);
    const auto ownerAsked =
        xcb_get_selection_owner(connection_, server_.atoms().compositingManager);
    std::vector<std::optional<Asked>> placesAsked;
    for (const Watched& watched : watched_) {
        const auto id = static_cast<xcb_window_t>(watched.window->internalWinId());
        if (!id || watched.frame == XCB_WINDOW_NONE) {
            placesAsked.emplace_back();
            continue;
        }
        placesAsked.push_back(Asked{xcb_get_window_attributes(connection_, id),
                                    xcb_get_geometry(connection_, id),
                                    xcb_translate_coordinates(connection_, id, root_, 0, 0)});
    }
    const auto tree = Owned(xcb_query_tree_reply(connection_, treeAsked, nullptr));
    const auto owner = Owned(xcb_get_selection_owner_reply(connection_, ownerAsked, nullptr));
    std::vector<std::optional<QRect>> places; // in root coordinates; none where it is not seen
    for (const std::optional<Asked>& asked : placesAsked) {
        places.emplace_back();
        if (!asked)
            continue;
        const auto attributes =
            Owned(xcb_get_window_attributes_reply(connection_, asked->attributes, nullptr));
        const auto geometry = Owned(xcb_get_geometry_reply(connection_, asked->geometry, nullptr));
        const auto origin =
            Owned(xcb_translate_coordinates_reply(connection_, asked->origin, nullptr));
        if (attributes && geometry && origin && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            places.back() = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    if (owner && owner->owner == XCB_WINDOW_NONE) {
        follow(false); // the X server exposes the windows again
        return;
    }
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int childCount = xcb_query_tree_children_length(tree.get());
    std::vector<int> stackedAt; // each watched window's frame among the children; -1 if not seen
    int lowest = childCount;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        const auto frame = std::find(children, children + childCount, watched_[i].frame);
        stackedAt.push_back(
            places[i] && frame != children + childCount ? static_cast<int>(frame - children) : -1);
        if (stackedAt.back() >= 0)
            lowest = std::min(lowest, stackedAt.back());
        else if (places[i])
            watched_[i].frame = XCB_WINDOW_NONE; // framed anew, unheard of: asked again next time
    }

    // ... and a second for what each child stacked above the lowest of them is and where it
    // stands. Only windows that draw can cover: viewable, and not input-only.
    struct Above {
        int stackedAt;
        QRect outer; // border included
    };
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>>
        aboveAsked;
    for (int i = lowest + 1; i < childCount; ++i)
        aboveAsked.emplace_back(xcb_get_window_attributes(connection_, children[i]),
                                xcb_get_geometry(connection_, children[i]));
    std::vector<Above> above;
    for (std::size_t i = 0; i < aboveAsked.size(); ++i) {
        const auto attributes =
            Owned(xcb_get_window_attributes_reply(connection_, aboveAsked[i].first, nullptr));
        const auto geometry =
            Owned(xcb_get_geometry_reply(connection_, aboveAsked[i].second, nullptr));
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const int border = 2 * geometry->border_width;
        above.push_back(Above{
            lowest + 1 + static_cast<int>(i),
            QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border)});
    }

    std::vector<std::function<void()>> uncovered;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        Watched& watched = watched_[i];
        QRegion covered;
        if (stackedAt[i] >= 0) {
            const QRect place = *places[i];
            for (const Above& window : above) {
                if (window.stackedAt > stackedAt[i])
                    covered += window.outer.intersected(place);
            }
            covered.translate(-place.topLeft());
        }
        // A window that cannot be seen is exposed as it is shown again.
        if (!(watched.covered - covered).isEmpty() && stackedAt[i] >= 0)
            uncovered.push_back(watched.uncovered);
        watched.covered = covered;
    }
    for (const std::function<void()>& tell : uncovered)
        tell();
}

} // namespace zorvil::ui
