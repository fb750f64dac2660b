// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace zorvil::ui {

// Gives the widgets of a class, and of the classes derived from it, a role of their own for
// screen readers, where Qt would present them as plain widgets. A class calls it for itself
// before its first widget is made; later calls do nothing.
template <typename Widget, QAccessible::Role role> void GiveAccessibleRole() {
    // Qt asks the factories with each class name of an object's ancestry, most derived first.
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (!object->isWidgetType() ||
                    className != QLatin1String(Widget::staticMetaObject.className()))
                    return nullptr;
                return new QAccessibleWidget(static_cast<QWidget*>(object), role);
            });
        return true;
    }();
    (void)installed;
}

} // namespace zorvil::ui
