// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/TextField.h"

#include "ui/accessible/AccessibleRole.h"
#include "ui/accessible/FieldAccessible.h"
#include "ui/controls/DesignFont.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace zorvil::ui {

namespace {

constexpr int kFieldPadding = 8;

bool IsWindowDeactivation(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Sets the flag for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    GiveAccessibleInterface<TextField, FieldAccessible>();
    UseAccessibleEventPolicies();
    setFixedHeight(heightForFont(font()));
}

void TextField::paintEvent(QPaintEvent* event) {
    // Like a native edit field, it covers what lies under its rounded corners (a long caption).
    // Filled here: a background role would lay the text out again whenever it changed, and an
    // opaque field would cost Qt a region of its own at every paint of the window.
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
    }
    QLineEdit::paintEvent(event);
}

int TextField::heightForFont(const QFont& font) {
    return LineHeight(font) + kFieldPadding;
}

void TextField::setFieldText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
}

TextField::Caret TextField::caret() const {
    return {cursorPosition(), selectionStart(), selectionLength()};
}

void TextField::setCaret(const Caret& caret) {
    if (caret.selectionStart < 0 || caret.selectionLength == 0) {
        setCursorPosition(caret.position);
        return;
    }
    // A negative length selects backwards, leaving the caret at the selection's start.
    if (caret.position == caret.selectionStart)
        setSelection(caret.selectionStart + caret.selectionLength, -caret.selectionLength);
    else
        setSelection(caret.selectionStart, caret.selectionLength);
}

QRect TextField::characterRect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the caret, which Qt places with the text's margins and scrolling.
    const QFontMetrics metrics(font());
    const int caretX = cursorRect().center().x();
    const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    const QRect drawn(x, cursorRect().top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                      metrics.height());
    return {mapToGlobal(drawn.topLeft()), drawn.size()};
}

void TextField::focusOutEvent(QFocusEvent* event) {
    const Raised moving(focusMoving_);
    lostFocusWithWindow_ = IsWindowDeactivation(event->reason());
    caretAtFocusLoss_ = caret();
    QLineEdit::focusOutEvent(event);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    {
        const Raised handling(handlingKey_);
        QLineEdit::keyPressEvent(event);
    }
    FieldAccessible::tellKeyHandled(this);
}

void TextField::focusInEvent(QFocusEvent* event) {
    const Raised moving(focusMoving_);
    const bool restore = lostFocusWithWindow_ && event->reason() != Qt::MouseFocusReason;
    lostFocusWithWindow_ = false;
    QLineEdit::focusInEvent(event);
    // Qt may report the return as a Tab focus (a closing dialog does), which would select all.
    if (restore)
        setCaret(caretAtFocusLoss_);
    else if (event->reason() != Qt::MouseFocusReason && !hasSelectedText())
        selectAll();
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setFixedHeight(heightForFont(font()));
}

} // namespace zorvil::ui
