// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/accessible/AccessibleFieldState.h"

#include <QLineEdit>

namespace zorvil::ui {

// A single-line edit field that keeps its designed left, top and width and takes its height from
// its font (line height plus 8 pixels).
//
// Focus: a field that gets the focus other than by a mouse click (Tab, Shift+Tab, the window
// opening) selects its whole text, so that typing replaces it; a click only places the caret.
// A field that lost the focus only because its window was deactivated (another window, an error
// box) gets it back exactly as it was, caret and selection, so the operator can go on typing.
//
// Screen readers read it through FieldAccessible.
class TextField : public QLineEdit, public AccessibleFieldState {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    // Setting the text the field already holds does nothing: no change signal, no repaint, and
    // the caret and selection stay where they are.
    void setFieldText(const QString& text);

    static int heightForFont(const QFont& font);

    // Where the caret stands and what is selected; the caret is at one end of the selection.
    struct Caret {
        int position = 0;
        int selectionStart = -1; // -1: nothing selected
        int selectionLength = 0;
    };
    Caret caret() const;
    // Puts the caret and the selection back as they were, the caret at the same end.
    void setCaret(const Caret& caret);

    // AccessibleFieldState
    QRect characterRect(int offset) const override;
    bool isTakingOrLosingFocus() const override { return focusMoving_; }
    bool isHandlingKey() const override { return handlingKey_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool lostFocusWithWindow_ = false;
    bool focusMoving_ = false;
    bool handlingKey_ = false;
    Caret caretAtFocusLoss_;
};

} // namespace zorvil::ui
