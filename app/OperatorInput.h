// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace zorvil::app {

// Whether an event is the operator's input: a key, a click, the wheel, an input method's text.
bool IsOperatorInput(QEvent::Type type);

// Drops the operator's input to some of the program's windows, and to everything in them, for
// as long as it lives.
class WindowInputDrop : public QObject {
public:
    explicit WindowInputDrop(QList<QPointer<QWidget>> windows);
    ~WindowInputDrop() override;
    WindowInputDrop(const WindowInputDrop&) = delete;
    WindowInputDrop& operator=(const WindowInputDrop&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> windows_;
};

} // namespace zorvil::app
