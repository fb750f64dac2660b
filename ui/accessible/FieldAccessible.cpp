// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/accessible/FieldAccessible.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace zorvil::ui {

namespace {

// AT-SPI asks for the text around the caret with offset -2.
constexpr int kCaretOffset = -2;

bool IsTextChange(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
           type == QAccessible::TextUpdated;
}

bool IsCaretOrSelection(QAccessible::Event type) {
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

} // namespace

FieldAccessible::FieldAccessible(QWidget* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* FieldAccessible::field() const {
    return static_cast<QLineEdit*>(widget());
}

const AccessibleFieldState& FieldAccessible::fieldState() const {
    return *dynamic_cast<const AccessibleFieldState*>(widget());
}

QString FieldAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(kind);
}

void FieldAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value)
        field()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.readOnly = field()->isReadOnly();
    return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return QString();
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    if (offset == kCaretOffset)
        offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (offset == kCaretOffset)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    if (offset == kCaretOffset)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int FieldAccessible::characterCount() const {
    return int(field()->text().size());
}

QRect FieldAccessible::characterRect(int offset) const {
    return fieldState().characterRect(offset);
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field has no attributes of its own: one run, empty, holds its whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text) {
    field()->setText(field()->text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}

void FieldAccessible::tellOf(QAccessibleEvent& event, const Tell& tell) {
    if (fieldState().isHandlingKey() &&
        (IsTextChange(event.type()) || IsCaretOrSelection(event.type()))) {
        kept_.append(keep(event));
        return;
    }
    if (fieldState().isTakingOrLosingFocus() && IsCaretOrSelection(event.type()))
        return;
    tell(event);
}

FieldAccessible::Kept FieldAccessible::keep(const QAccessibleEvent& event) {
    Kept kept;
    kept.type = event.type();
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& inserted = static_cast<const QAccessibleTextInsertEvent&>(event);
        kept.position = inserted.changePosition();
        kept.inserted = inserted.textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto& removed = static_cast<const QAccessibleTextRemoveEvent&>(event);
        kept.position = removed.changePosition();
        kept.removed = removed.textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto& updated = static_cast<const QAccessibleTextUpdateEvent&>(event);
        kept.position = updated.changePosition();
        kept.removed = updated.textRemoved();
        kept.inserted = updated.textInserted();
        break;
    }
    case QAccessible::TextSelectionChanged: {
        const auto& selected = static_cast<const QAccessibleTextSelectionEvent&>(event);
        kept.selectionStart = selected.selectionStart();
        kept.selectionEnd = selected.selectionEnd();
        kept.position = selected.cursorPosition();
        break;
    }
    case QAccessible::TextCaretMoved:
        kept.position = static_cast<const QAccessibleTextCursorEvent&>(event).cursorPosition();
        break;
    default:
        break;
    }
    return kept;
}

void FieldAccessible::tellKeyHandled(QLineEdit* field) {
    if (!QAccessible::isActive()) // nothing is told, nor kept
        return;
    auto* self = dynamic_cast<FieldAccessible*>(QAccessible::queryAccessibleInterface(field));
    if (self && !self->kept_.isEmpty())
        self->tellKept(&TellScreenReaders);
}

void FieldAccessible::tellKept(const Tell& tell) {
    const QList<Kept> kept = std::exchange(kept_, {});
    QObject* object = field();
    const bool textChanged = std::any_of(kept.begin(), kept.end(),
                                         [](const Kept& one) { return IsTextChange(one.type); });
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const Kept& one = kept[i];
        if (textChanged && IsCaretOrSelection(one.type))
            continue;
        switch (one.type) {
        case QAccessible::TextRemoved: {
            // The selection typed over goes with the typed text (see the class).
            const bool typedOver = i + 1 < kept.size() &&
                                   kept[i + 1].type == QAccessible::TextInserted &&
                                   kept[i + 1].position == one.position;
            if (!typedOver) {
                QAccessibleTextRemoveEvent removed(object, one.position, one.removed);
                tell(removed);
            }
            break;
        }
        case QAccessible::TextInserted: {
            QAccessibleTextInsertEvent inserted(object, one.position, one.inserted);
            tell(inserted);
            break;
        }
        case QAccessible::TextUpdated: {
            QAccessibleTextUpdateEvent updated(object, one.position, one.removed, one.inserted);
            tell(updated);
            break;
        }
        case QAccessible::TextSelectionChanged: {
            QAccessibleTextSelectionEvent selected(object, one.selectionStart, one.selectionEnd);
            selected.setCursorPosition(one.position);
            tell(selected);
            break;
        }
        case QAccessible::TextCaretMoved: {
            QAccessibleTextCursorEvent moved(object, one.position);
            tell(moved);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace zorvil::ui
