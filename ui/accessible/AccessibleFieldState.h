// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

namespace zorvil::ui {

// What a field says of itself to its accessible interface, beyond a line edit's text, caret and
// selection.
class AccessibleFieldState {
public:
    // While the field takes or loses the focus, and while it handles a key: what it changes
    // meanwhile is told to screen readers as FieldAccessible says.
    virtual bool isTakingOrLosingFocus() const = 0;
    virtual bool isHandlingKey() const = 0;
    // Where the character at the offset is drawn, in screen coordinates; empty past the text.
    virtual QRect characterRect(int offset) const = 0;

protected:
    ~AccessibleFieldState() = default;
};

} // namespace zorvil::ui
