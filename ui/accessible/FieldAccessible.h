// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/accessible/AccessibleEvents.h"
#include "ui/accessible/AccessibleFieldState.h"

#include <QAccessibleWidget>
#include <QList>

class QLineEdit;

namespace zorvil::ui {

// What a screen reader finds in a field: editable text, its caret and selection, and one run of
// text attributes over the whole text. Qt's own interface for line edits (6.4) reports the run at
// any offset as empty, from the offset to itself, and Orca (43) reads a field's line only up to
// where the runs it collects end: "4" for "40", nothing for "0", "Tom & Jerr" for "Tom & Jerry".
//
// What the field tells of its changes:
// - the selection and caret moves that come with the focus (the text selected as the field is
//   reached, the selection dropped as it is left) are not told apart: the focus event presents the
//   field with its selection;
// - what a key changes in the field is told once the key is handled, so that what the change
//   caused elsewhere (a total said) is heard first; the caret and selection moves that come with
//   the text's change are not told apart;
// - text that a key types over the selection is told as inserted, and the selection it replaced
//   not as removed: Orca takes the removal of the text it holds as selected for the operator
//   deleting it ("Selection deleted."), unless it has first taken the insertion, which it passes
//   over when the next key's insertion follows it in its queue. Screen readers read a field's
//   text from the field; the selection typed over was read out when the field was reached.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public AccessibleEventPolicy {
public:
    // The field is a line edit that is an AccessibleFieldState too.
    explicit FieldAccessible(QWidget* field);

    // Tells what the field's key changed, now that it is handled.
    static void tellKeyHandled(QLineEdit* field);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // AccessibleEventPolicy
    void tellOf(QAccessibleEvent& event, const Tell& tell) override;

private:
    // An event of the field, kept until its key is handled.
    struct Kept {
        QAccessible::Event type = QAccessible::InvalidEvent;
        int position = 0;
        QString removed;
        QString inserted;
        int selectionStart = -1;
        int selectionEnd = -1;
    };
    static Kept keep(const QAccessibleEvent& event);
    void tellKept(const Tell& tell);

    QLineEdit* field() const;
    const AccessibleFieldState& fieldState() const;

    QList<Kept> kept_;
};

} // namespace zorvil::ui
