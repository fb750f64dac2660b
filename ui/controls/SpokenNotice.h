// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace zorvil::ui {

// A control that takes no room and draws nothing, through which a screen reader says a phrase
// each time it is told to: an accessible notification that is announced as shown. It is how a
// change away from the focus reaches them: Qt's AT-SPI bridge (6.4) sends name and description
// changes without their text, and Orca (43) speaks neither. The notification stands in a status
// bar, so that Orca says the phrase alone, without "notification" before it.
//
// Each phrase is a notification of its own, named before it is shown and never renamed: Orca
// reads the name of a notification as it comes to the showing in its queue, which on a busy
// machine is well after the showing, so a notification renamed meanwhile would be heard with the
// newer phrase, and twice. A phrase is kept long after it was said, so that a screen reader that
// comes to it late still finds it.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    // Has a screen reader say the text, once.
    void say(const QString& text);

    // The phrases kept: the newest last.
    QList<QWidget*> phrases() const;

private:
    void forgetOldPhrases();
};

// One phrase: a notification shown once, with its text as its name.
class SpokenPhrase : public QWidget {
    Q_OBJECT
public:
    SpokenPhrase(const QString& text, QWidget* parent);
};

} // namespace zorvil::ui
