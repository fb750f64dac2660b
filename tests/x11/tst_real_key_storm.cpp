// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The program under a real window manager, driven with real keys and clicks (xdotool) at a fast
// operator's pace by a seeded random run: digits, edits and pastes in the cells, names typed in
// the teams window, Tab and the program's window keys, Return and Space on the results button,
// the main window minimized and restored. Every error box is answered with Return once it shows
// with the keyboard. At each checkpoint the operator puts the sheet right, goes back to the main
// window with the window key, clicks a random cell and types three digits over its text: the
// digits must all land, and every row's total must be the reference model's sum of its cells.
// Nothing is lost, no total is wrong, no box is deaf or never shows.
//
// ZORVIL_KEY_STORM_SEED replays a run (the seed is printed first; "random" draws one, the suite
// replays one of its own); ZORVIL_KEY_STORM_ACTIONS sets its length: the suite's run is short, a
// long one (1500 actions, about eight minutes) is for that variable, with QTEST_FUNCTION_TIMEOUT
// raised past Qt Test's five minutes. ZORVIL_KEY_STORM_TRACE_FROM shows a replay's way to a
// failure.

#include "tests/model/ReferenceModel.h"
#include "tests/support/Fields.h"
#include "tests/support/x11/RealKeys.h"
#include "tests/support/x11/SessionWindowManager.h"
#include "tests/x11/ProgramUnderWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <deque>
#include <random>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

constexpr int kDefaultActions = 120;
constexpr std::uint64_t kSuiteSeed = 1;
constexpr int kCheckpoints = 10;
constexpr int kLeastBetweenCheckpoints = 12;
constexpr int kRecentActions = 12;
constexpr int kTypingTimeout = 30000;
// A box is answered within this, or it is deaf.
constexpr int kBoxPatience = 4000;

const QStringList kPastes = {
    QStringLiteral("12"),  QStringLiteral("-7"),   QStringLiteral("$1F"), QStringLiteral(" 40"),
    QStringLiteral("abc"), QStringLiteral("0x10"), QStringLiteral(""),    QStringLiteral("3 "),
    QStringLiteral("999"), QStringLiteral("+2"),   QStringLiteral("1e3"), QStringLiteral("00008"),
};
const QStringList kEdits = {QStringLiteral("BackSpace"), QStringLiteral("Delete"),
                            QStringLiteral("Home"),      QStringLiteral("End"),
                            QStringLiteral("Left"),      QStringLiteral("Right"),
                            QStringLiteral("ctrl+a"),    QStringLiteral("minus"),
                            QStringLiteral("x"),         QStringLiteral("space")};

QString NameOf(const QWidget* widget) {
    return widget ? widget->objectName() + u'@' + widget->window()->metaObject()->className()
                  : QStringLiteral("none");
}

struct Figures {
    int actions = 0;
    int checkpoints = 0;
    int checkpointKeys = 0;
    int keysLost = 0;
    int totalsChecked = 0;
    int totalsWrong = 0;
    int boxes = 0;
    int boxesNeverShown = 0; // never mapped with the keyboard
    int boxesDeaf = 0;       // had the keyboard, did not close on Return
    int switchesChecked = 0;
    int switchesFailed = 0;
};

} // namespace

class RealKeyStorm : public ProgramUnderWindowManager {
    Q_OBJECT

private Q_SLOTS:
    void realKeysAndClicksLoseNothing();

private:
    void act();
    void checkpoint();

    // Types the keys where the X keyboard focus is, handling each as it arrives.
    void type(const QStringList& keys);
    void click(QWidget* control);
    // Waits for what the action set off: a box opened is answered before the next action.
    void settle();
    // The program's key to the next window, pressed until the window has the keyboard; false if
    // it does not get there.
    bool switchTo(QWidget* window);
    bool hasKeyboard(QWidget* window) {
        return window->isVisible() && x_.hasInputFocus(XId(window));
    }
    // Until the window is back as the operator sees it, with the keyboard and whole on the
    // screen: a window manager may give it the keyboard before it shows it (openbox draws it
    // rising from the bottom of the screen for some 150 ms), and a click meanwhile falls on the
    // desktop.
    void waitUntilRestored(QWidget* window) {
        (void)QTest::qWaitFor(
            [&] {
                const QRect place = x_.placeOnScreen(XId(window));
                return !window->isMinimized() && hasKeyboard(window) && !place.isEmpty() &&
                       x_.shownPlace(XId(window)) == place;
            },
            kWindowManagerTimeout);
    }
    void note(const QString& action);
    QString recent() const;

    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    template <typename T> const T& any(const QList<T>& list) {
        return list.at(uniform(0, static_cast<int>(list.size()) - 1));
    }
    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + uniform(0, 9));
        return text;
    }
    static QStringList keysOf(const QString& text) {
        QStringList keys;
        for (const QChar c : text)
            keys.append(c == u' ' ? QStringLiteral("space") : QString(c));
        return keys;
    }

    std::mt19937_64 random_;
    std::unique_ptr<KeyAnswerer> boxes_;
    qsizetype boxesLookedAt_ = 0;
    Figures figures_;
    std::deque<QString> recent_;
    // The storm's own keys being typed, if they are: a key it holds down is not up yet.
    QProcess* typing_ = nullptr;
    QStringList problems_;
};

void RealKeyStorm::realKeysAndClicksLoseNothing() {
    // The suite replays one seed, so that its outcome is the program's and not the draw's;
    // "random" draws one.
    const QString seedText = qEnvironmentVariable("ZORVIL_KEY_STORM_SEED");
    const std::uint64_t seed = seedText.isEmpty()                    ? kSuiteSeed
                               : seedText == QLatin1String("random") ? std::random_device{}()
                                                                     : seedText.toULongLong();
    const int actions = qEnvironmentVariableIntValue("ZORVIL_KEY_STORM_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("ZORVIL_KEY_STORM_ACTIONS")
                            : kDefaultActions;
    qInfo("real-key storm under %s: seed %llu, %d actions (ZORVIL_KEY_STORM_SEED=%llu "
          "ZORVIL_KEY_STORM_ACTIONS=%d replays it)",
          qPrintable(SessionWindowManager::name()), static_cast<unsigned long long>(seed), actions,
          static_cast<unsigned long long>(seed), actions);
    random_.seed(seed);
    // What is in front after each action from this one on, for a replay to show the way to a
    // failure.
    const int traceFrom = qEnvironmentVariableIntValue("ZORVIL_KEY_STORM_TRACE_FROM");

    answerer_.reset();
    boxes_ = std::make_unique<KeyAnswerer>(QStringList{QStringLiteral("Return")}, kBoxPatience);
    // The box opens as soon as Return presses the results button, while that Return is still
    // down; the X server drops a press of a key that is down, so the box is answered once the
    // storm's keys are all up, as an operator lets go of a key before pressing it again.
    boxes_->ready = [this](QMessageBox* box) {
        return (!typing_ || typing_->state() == QProcess::NotRunning) && x_.isViewable(XId(box)) &&
               x_.hasInputFocus(XId(box));
    };

    const int between = std::max(kLeastBetweenCheckpoints, actions / kCheckpoints);
    for (int i = 1; i <= actions; ++i) {
        act();
        ++figures_.actions;
        if (traceFrom > 0 && i >= traceFrom)
            qInfo("after action %d (%s): %s", i, qPrintable(recent_.back()),
                  qPrintable(describeFront()));
        if (i % between == 0 || i == actions)
            checkpoint();
    }

    for (const KeyAnswerer::Answer& answer : boxes_->answers()) {
        ++figures_.boxes;
        if (!answer.closedAllTheSame)
            continue;
        if (answer.wasReady)
            ++figures_.boxesDeaf;
        else
            ++figures_.boxesNeverShown;
    }
    boxes_.reset();
    const Figures& f = figures_;
    qInfo("real-key storm under %s, seed %llu: %d actions, %d checkpoints; keys lost %d of %d; "
          "totals wrong %d of %d; boxes %d, deaf %d, never shown %d; window switches failed %d "
          "of %d",
          qPrintable(SessionWindowManager::name()), static_cast<unsigned long long>(seed),
          f.actions, f.checkpoints, f.keysLost, f.checkpointKeys, f.totalsWrong, f.totalsChecked,
          f.boxes, f.boxesDeaf, f.boxesNeverShown, f.switchesFailed, f.switchesChecked);
    QVERIFY2(problems_.isEmpty() && f.boxesDeaf == 0 && f.boxesNeverShown == 0,
             qPrintable(problems_.join(u'\n')));
}

void RealKeyStorm::act() {
    ui::TForm1* sheet = ui::Form1;
    // Drawn by weight, out of 100.
    const int draw = uniform(0, 99);
    if (draw < 25) {
        note(QStringLiteral("digits"));
        type(keysOf(digits(uniform(1, 3))));
    } else if (draw < 35) {
        const QString key = any(kEdits);
        note(QStringLiteral("edit %1").arg(key));
        type({key});
    } else if (draw < 47) {
        // A click into a cell or a total of the score sheet, or a name of the teams window,
        // wherever it stands: a window in front of it takes the click.
        const auto& fields = AllFields();
        const FieldId id = fields.at(uniform(0, static_cast<int>(fields.size()) - 1));
        QWidget* window = id.field()->window();
        if (!window->isVisible() || window->isMinimized())
            return act();
        note(QStringLiteral("click %1").arg(id.name()));
        click(id.field());
    } else if (draw < 55) {
        const QString clip = any(kPastes);
        note(QStringLiteral("paste '%1'").arg(clip));
        QGuiApplication::clipboard()->setText(clip);
        type({QStringLiteral("ctrl+v")});
    } else if (draw < 63) {
        const QString key =
            uniform(0, 2) == 0 ? QStringLiteral("shift+Tab") : QStringLiteral("Tab");
        note(key);
        type({key});
    } else if (draw < 73) {
        const QString next = SessionWindowManager::nextWindowKey();
        const QString previous = next == QLatin1String("ctrl+F6")
                                     ? QStringLiteral("ctrl+shift+F6")
                                     : QStringLiteral("alt+shift+grave");
        const QString key =
            uniform(0, 3) == 0 && !SessionWindowManager::takesKeys(previous) ? previous : next;
        note(key);
        type({key});
    } else if (draw < 81) {
        // The teams window brought forward by the window key, and a name typed over its name.
        if (!ui::Form3->isVisible())
            return act();
        const QString name = QStringLiteral("team%1").arg(digits(1));
        note(QStringLiteral("name '%1'").arg(name));
        if (switchTo(ui::Form3))
            type(QStringList{QStringLiteral("ctrl+a")} + keysOf(name));
    } else if (draw < 89) {
        // A click on the results button; or from the first cell, Shift+Tab to it, and Return or
        // Space.
        const int how = uniform(0, 2);
        note(how == 0   ? QStringLiteral("results by a click")
             : how == 1 ? QStringLiteral("results by Return")
                        : QStringLiteral("results by Space"));
        if (how == 0) {
            if (!sheet->isMinimized())
                click(sheet->resultsButton());
        } else if (switchTo(sheet)) {
            click(sheet->cellField(1, 1));
            type({QStringLiteral("shift+Tab"),
                  how == 1 ? QStringLiteral("Return") : QStringLiteral("space")});
        }
    } else if (draw < 94) {
        if (!ui::Form2->isVisible())
            return act();
        note(QStringLiteral("close the results window"));
        x_.requestClose(XId(ui::Form2));
    } else if (draw < 98) {
        if (!ui::Form2->isVisible())
            return act();
        note(QStringLiteral("click into the results window"));
        click(ui::Form2);
    } else {
        note(QStringLiteral("minimize and restore"));
        x_.requestIconify(XId(sheet));
        (void)QTest::qWaitFor([&] { return sheet->isMinimized(); }, kWindowManagerTimeout);
        type(keysOf(digits(2))); // typed at nobody
        QTest::qWait(uniform(100, 700));
        x_.requestActivate(XId(sheet)); // as the taskbar entry does
        waitUntilRestored(sheet);
    }
    settle();
}

void RealKeyStorm::checkpoint() {
    ++figures_.checkpoints;
    ui::TForm1* sheet = ui::Form1;
    // The operator puts every cell that is no number right (without a recalculation: the digits
    // typed below recalculate), so that no box opens.
    for (;;) {
        model::CellTexts cells;
        for (int row = 1; row <= kRows; ++row)
            for (int stage = 1; stage <= kStages; ++stage)
                cells[row - 1][stage - 1] = sheet->cellField(row, stage)->text().toStdU16String();
        const model::Recalculation recalculation = model::Recalculate(cells);
        if (!recalculation.failedRow)
            break;
        const int row = *recalculation.failedRow;
        const int stage = recalculation.failedStage.value_or(1);
        for (int s = recalculation.failedStage ? stage : 1;
             s <= (recalculation.failedStage ? stage : kStages); ++s) {
            const QSignalBlocker quiet(sheet->cellField(row, s));
            sheet->cellField(row, s)->setText(QStringLiteral("0"));
        }
    }

    if (sheet->isMinimized()) {
        x_.requestActivate(XId(sheet));
        waitUntilRestored(sheet);
    }
    ++figures_.switchesChecked;
    if (!switchTo(sheet)) {
        ++figures_.switchesFailed;
        problems_.append(QStringLiteral("checkpoint %1: the window key did not bring the score "
                                        "sheet back; %2\n%3")
                             .arg(figures_.checkpoints)
                             .arg(describeFront(), recent()));
        bringToFront(sheet);
    }
    const int row = uniform(1, kRows);
    const int stage = uniform(1, kStages);
    ui::TextField* cell = sheet->cellField(row, stage);
    const QString typed = digits(3);
    note(QStringLiteral("checkpoint: '%1' into cell %2/%3").arg(typed).arg(row).arg(stage));
    click(cell);
    if (qEnvironmentVariableIsSet("ZORVIL_KEY_STORM_TRACE_FROM"))
        qInfo("clicked into the checkpoint's cell: %s; the widget there %s, the focus in %s",
              qPrintable(describeFront()),
              qPrintable(NameOf(QApplication::widgetAt(cell->mapToGlobal(cell->rect().center())))),
              qPrintable(NameOf(QApplication::focusWidget())));
    type(QStringList{QStringLiteral("ctrl+a")} + keysOf(typed));
    (void)QTest::qWaitFor([&] { return cell->text() == typed; }, kWindowManagerTimeout);
    settle();

    figures_.checkpointKeys += 3;
    qInfo("checkpoint %d after %d actions: '%s' typed, '%s' landed", figures_.checkpoints,
          figures_.actions, qPrintable(typed), qPrintable(cell->text()));
    if (cell->text() != typed) {
        // The digits that came, in order, out of the three.
        int landed = 0;
        for (const QChar c : cell->text()) {
            if (landed < typed.size() && c == typed.at(landed))
                ++landed;
        }
        figures_.keysLost += static_cast<int>(typed.size()) - landed;
        problems_.append(QStringLiteral("checkpoint %1: cell %2/%3 holds '%4' after '%5' was "
                                        "typed; %6\n%7")
                             .arg(figures_.checkpoints)
                             .arg(row)
                             .arg(stage)
                             .arg(cell->text(), typed, describeFront(), recent()));
    }

    model::CellTexts cells;
    for (int r = 1; r <= kRows; ++r)
        for (int s = 1; s <= kStages; ++s)
            cells[r - 1][s - 1] = sheet->cellField(r, s)->text().toStdU16String();
    const model::Recalculation expected = model::Recalculate(cells);
    for (int r = 1; r <= kRows; ++r) {
        ++figures_.totalsChecked;
        const QString total = sheet->totalField(r)->text();
        const QString sum = expected.totals[r - 1]
                                ? QString::fromStdU16String(*expected.totals[r - 1])
                                : QStringLiteral("(none)");
        if (total != sum) {
            ++figures_.totalsWrong;
            problems_.append(QStringLiteral("checkpoint %1: total %2 is '%3', its cells sum to %4")
                                 .arg(figures_.checkpoints)
                                 .arg(r)
                                 .arg(total, sum));
        }
    }
}

void RealKeyStorm::type(const QStringList& keys) {
    const std::unique_ptr<QProcess> typing = StartTypingKeys(keys);
    // The box answered in the wait runs its own loop there, until it closes.
    typing_ = typing.get();
    (void)QTest::qWaitFor([&] { return typing->state() == QProcess::NotRunning; }, kTypingTimeout);
    typing_ = nullptr;
}

void RealKeyStorm::click(QWidget* control) {
    const QRect area = control->rect();
    ClickAt(control->mapToGlobal(area.center()));
}

void RealKeyStorm::settle() {
    // The events the keys caused are in by the time the server has answered; a failure's box
    // opens from a queued call after that.
    x_.sync();
    QTest::qWait(60);
    QString front;
    (void)QTest::qWaitFor(
        [&] {
            const bool answering = !boxes_->answers().isEmpty() && !boxes_->answers().last().done;
            if (answering)
                front = describeFront();
            return !answering && !QApplication::activeModalWidget();
        },
        3 * kBoxPatience);
    for (; boxesLookedAt_ < boxes_->answers().size() && boxes_->answers().at(boxesLookedAt_).done;
         ++boxesLookedAt_) {
        const KeyAnswerer::Answer& answer = boxes_->answers().at(boxesLookedAt_);
        if (answer.closedAllTheSame)
            problems_.append(QStringLiteral("a box %1 ('%2'); %3\n%4")
                                 .arg(answer.wasReady ? QStringLiteral("deaf to Return")
                                                      : QStringLiteral("never shown with the "
                                                                       "keyboard"),
                                      answer.text.left(60), front, recent()));
    }
}

bool RealKeyStorm::switchTo(QWidget* window) {
    for (int press = 0; press < 3 && !hasKeyboard(window); ++press) {
        if (QApplication::activeModalWidget())
            return false;
        type({SessionWindowManager::nextWindowKey()});
        (void)QTest::qWaitFor([&] { return hasKeyboard(window); }, 1000);
    }
    return hasKeyboard(window);
}

void RealKeyStorm::note(const QString& action) {
    recent_.push_back(action);
    if (recent_.size() > kRecentActions)
        recent_.pop_front();
}

QString RealKeyStorm::recent() const {
    QStringList actions(recent_.begin(), recent_.end());
    return QStringLiteral("the last actions: ") + actions.join(QStringLiteral("; "));
}

QTEST_MAIN(RealKeyStorm)
#include "tst_real_key_storm.moc"
