// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>

namespace zorvil::app {

// The text the error box shows for a failure's message. A message that ends in a letter, a digit
// or anything else above "." in the character table is made a sentence with a period; one that is
// empty, or ends in "." or a sign below it ("!", ")", a quote), is taken as finished already.
QString ErrorBoxText(const QString& message);

// Shows every failure that escapes an event handler in a modal error box, captioned with the
// application title, with the error icon and one OK button. The box opens as soon as the failed
// handler has returned to the event loop; operator input that arrives in between is dropped, as
// it would be by the box itself. After OK, the window and the field that had the focus have it
// again and the program goes on.
class ErrorBox : public QObject {
    Q_OBJECT
public:
    // Becomes the program's failure reporter for as long as it lives.
    explicit ErrorBox(QObject* parent = nullptr);
    ~ErrorBox() override;

    void report(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPending();

    QStringList pending_;
    bool showing_ = false;
};

} // namespace zorvil::app
