// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace zorvil::ui {

// A static caption that sizes itself to its text: it keeps its left and top edges and takes the
// width and height of the caption on one line in its font. It paints an opaque background, and
// draws "&" as an underline of the next character ("&&" draws one "&"), while caption() keeps
// the text exactly as set. Its accessible name is the caption without the mnemonic "&", "&&"
// read as "&".
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);
    // A caption made with its text and font, measured once.
    CaptionLabel(const QString& caption, const QFont* font, QWidget* parent);

    QString caption() const { return text(); }
    // Setting the caption it already has does nothing: no resize, no repaint, no signal.
    void setCaption(const QString& caption);

    // The size the caption takes in the current font; an empty caption measures as one space.
    QSize captionSize() const;

Q_SIGNALS:
    // The caption has changed; its accessible name is the new one.
    void captionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool measuring_ = true;
};

} // namespace zorvil::ui
