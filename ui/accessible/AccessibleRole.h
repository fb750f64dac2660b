// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace zorvil::ui {

// A widget read with the role its class gives it. A window is named by its title, minimized
// too: Qt names a minimized window by its icon text, which none of the program's windows has, and
// a screen reader would hear a window without a name.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->isWindow() && widget()->isMinimized() &&
            widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// Gives the widgets of a class, and of the classes derived from it, an accessible interface of
// the class's own: Interface is made from the widget. A class calls it for itself before its first
// widget is made; later calls do nothing.
template <typename Widget, typename Interface> void GiveAccessibleInterface() {
    // Qt asks the factories with each class name of an object's ancestry, most derived first.
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (!object->isWidgetType() ||
                    className != QLatin1String(Widget::staticMetaObject.className()))
                    return nullptr;
                return new Interface(static_cast<QWidget*>(object));
            });
        return true;
    }();
    (void)installed;
}

// Gives the widgets of a class, and of the classes derived from it, a role of their own for
// screen readers, where Qt would present them as plain widgets.
template <typename Widget, QAccessible::Role kRole> void GiveAccessibleRole() {
    struct WithRole : RoleAccessible {
        explicit WithRole(QWidget* widget) : RoleAccessible(widget, kRole) {}
    };
    GiveAccessibleInterface<Widget, WithRole>();
}

} // namespace zorvil::ui
