// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

class QAbstractNativeEventFilter;
class QObject;

namespace zorvil::ui {

// The program's application-wide event filters and native event filters, each asked in the order
// written here, whenever it was installed. Qt asks the filter installed last first, so a filter
// installed through here has the program's filters installed anew in this order. A window's own
// events go through FormWindow, in the order it writes; nothing else filters them.

// The application-wide filters, asked first to last; Qt's own (the accessibility bridge's) come
// after them all, whenever Qt installed them.
enum class ApplicationFilter {
    // While windows are brought back together, the window system's activations are held back
    // from the accessibility bridge (AccessibleEvents): before the bridge's filter.
    ActivationsUnannounced,
    // While an error box is about to open, the operator's input is dropped (ErrorBox).
    ErrorBoxInput,
    // While the main window is minimized, the windows taken along take no input
    // (MinimizeTogether's WindowInputDrop).
    TakenAlongInput,
    // The operator's clicks that reach a window, each a choice of the window to work in, which
    // an activation asked before it must not overrule (X11).
    X11OperatorClicks,
};

// The native filters, asked first to last. Each reads the window system's events and lets them
// through to Qt, but for the main window's minimize on Windows, which the application window
// takes over.
enum class NativeFilter {
    // The window manager's coming and going, and each window getting the keyboard (X11).
    X11WindowManagerWatch,
    // The root's children mapped, moved and restacked under a compositing manager (X11).
    X11Uncovering,
    // The main window's minimize and the application window's activation (Windows).
    WindowsApplicationWindow,
};

// Installs the filter at its place, or puts it back there, ahead of filters Qt installed since.
void InstallApplicationFilter(ApplicationFilter place, QObject* filter);
void RemoveApplicationFilter(QObject* filter);
void InstallNativeFilter(NativeFilter place, QAbstractNativeEventFilter* filter);
void RemoveNativeFilter(QAbstractNativeEventFilter* filter);

} // namespace zorvil::ui
