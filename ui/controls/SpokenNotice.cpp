// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/SpokenNotice.h"

#include "ui/accessible/AccessibleEvents.h"
#include "ui/accessible/AccessibleRole.h"

#include <QAccessible>
#include <QDeadlineTimer>

namespace zorvil::ui {

namespace {

// How long a phrase is kept after it was said: far longer than a screen reader lags behind; and
// how many at most, should keys come faster than anyone listens.
constexpr int kPhraseLifetimeMs = 120'000;
constexpr qsizetype kMostPhrases = 500;
const char* const kSaidUntil = "zorvilKeptUntil";

// A phrase tells screen readers of its showing alone: its name is set before anyone can have
// read it, and its end comes long after it was said, when nobody reads it any more.
class PhraseAccessible : public RoleAccessible, public AccessibleEventPolicy {
public:
    explicit PhraseAccessible(QWidget* phrase)
        : RoleAccessible(phrase, QAccessible::Notification) {}

    void tellOf(QAccessibleEvent& event, const Tell& tell) override {
        if (event.type() == QAccessible::ObjectShow)
            tell(event);
    }
};

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    GiveAccessibleRole<SpokenNotice, QAccessible::StatusBar>();
    setGeometry(0, 0, 0, 0);
}

SpokenPhrase::SpokenPhrase(const QString& text, QWidget* parent) : QWidget(parent) {
    GiveAccessibleInterface<SpokenPhrase, PhraseAccessible>();
    UseAccessibleEventPolicies();
    setGeometry(0, 0, 0, 0);
    setAccessibleName(text);
    setProperty(kSaidUntil, QDeadlineTimer(kPhraseLifetimeMs).deadline());
}

void SpokenNotice::say(const QString& text) {
    if (!QAccessible::isActive()) // no screen reader listens
        return;
    forgetOldPhrases();
    // Orca reads a notification as it becomes showing.
    (new SpokenPhrase(text, this))->show();
}

QList<QWidget*> SpokenNotice::phrases() const {
    return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void SpokenNotice::forgetOldPhrases() {
    const qint64 now = QDeadlineTimer::current().deadline();
    const QList<QWidget*> kept = phrases();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i]->property(kSaidUntil).toLongLong() < now || kept.size() - i >= kMostPhrases)
            delete kept[i];
    }
}

} // namespace zorvil::ui
