// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/CaptionLabel.h"

#include "ui/controls/DesignFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace zorvil::ui {

namespace {

constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

// The caption as it is drawn, which is how a screen reader should say it too: an "&" is not
// drawn (it underlines the character after it), "&&" draws one "&".
QString DrawnCaption(const QString& caption) {
    QString drawn;
    drawn.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        drawn += caption.at(i);
    }
    return drawn;
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    // Names are shown as typed, never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    resize(captionSize());
}

CaptionLabel::CaptionLabel(const QString& caption, const QFont* font, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    if (font) {
        measuring_ = false; // measured once, with the caption
        setFont(*font);
        measuring_ = true;
    }
    setCaption(caption);
    if (caption.isEmpty())
        resize(captionSize());
}

void CaptionLabel::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    // Left to QLabel, the accessible name would be the text with its "&"s as typed.
    setAccessibleName(DrawnCaption(caption));
    resize(captionSize());
    Q_EMIT captionChanged();
}

QSize CaptionLabel::captionSize() const {
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const QFontMetrics metrics(font());
    return {metrics.size(kCaptionFlags, measured).width(), LineHeight(font())};
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    // The background is filled by the widget itself (autoFillBackground); only the text is ours.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), kCaptionFlags, text());
}

void CaptionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && measuring_)
        resize(captionSize());
}

} // namespace zorvil::ui
