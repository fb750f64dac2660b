// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace zorvil::ui {

// A control that takes no room and draws nothing, through which a screen reader says a phrase
// each time it is told to: an accessible notification that is announced as shown. It is how a
// change away from the focus reaches them: Qt's AT-SPI bridge (6.4) sends name and description
// changes without their text, and Orca (43) speaks neither. The notification stands in a status
// bar, so that Orca says the phrase alone, without "notification" before it. One notice says one
// phrase after another: Orca, when it comes late to an announcement that a newer one follows,
// passes over the older, so quick changes are said once, as the last.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    // Has a screen reader say the text, once.
    void say(const QString& text);

private:
    QWidget* phrase_;
};

// The notification itself, shown from the first phrase on.
class SpokenPhrase : public QWidget {
    Q_OBJECT
public:
    explicit SpokenPhrase(QWidget* parent);
};

} // namespace zorvil::ui
