#include "ui/controls/CaptionLabel.h"

#include "ui/controls/DesignFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace zorvil::ui {

namespace {

constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

// The caption as a screen reader says it, the way Qt says the text of a label with a mnemonic:
// the first "&" before another character marks the mnemonic and is dropped; "&&" is one "&".
QString SpokenCaption(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    bool mnemonicDropped = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool ampersandBeforeMore = caption.at(i) == u'&' && i + 1 < caption.size();
        if (ampersandBeforeMore && caption.at(i + 1) == u'&')
            ++i;
        else if (ampersandBeforeMore && !mnemonicDropped) {
            mnemonicDropped = true;
            continue;
        }
        spoken += caption.at(i);
    }
    return spoken;
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    // Names are shown as typed, never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    resize(captionSize());
}

void CaptionLabel::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    // Left to QLabel, the accessible name would be the text with its "&"s as typed.
    setAccessibleName(SpokenCaption(caption));
    resize(captionSize());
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
    if (event->type() == QEvent::FontChange)
        resize(captionSize());
}

} // namespace zorvil::ui
