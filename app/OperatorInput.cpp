// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/OperatorInput.h"

#include "platform/EventFilterOrder.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace zorvil::app {

bool IsOperatorInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

WindowInputDrop::WindowInputDrop(QList<QPointer<QWidget>> windows) : windows_(std::move(windows)) {
    ui::InstallApplicationFilter(ui::ApplicationFilter::TakenAlongInput, this);
}

WindowInputDrop::~WindowInputDrop() {
    ui::RemoveApplicationFilter(this);
}

bool WindowInputDrop::eventFilter(QObject* watched, QEvent* event) {
    if (!IsOperatorInput(event->type()) || !watched->isWidgetType())
        return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const QPointer<QWidget>& dropped) { return dropped == window; });
}

} // namespace zorvil::app
