// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The whole program, made as at start-up, under a real X server and window manager, driven by a
// long seeded run of random operator actions (RandomOperator): keys and pastes into every kind of
// field, clicks on fields and on the results button, the results window closed and opened again,
// windows brought to the front. Every error box is answered before the next action. After each
// action the program must still stand, and show exactly what the reference model says it should:
//   - a paste lands whole (as far as the field holds) at the caret or over the selection;
//   - a change to a score cell recalculates the totals top down, each total the model's sum of
//     its row; the first row the model finds bad is named in one error box, and it and the rows
//     below keep their totals;
//   - the results command ranks the captions and totals it read as the model does (the most
//     points first, equal points in row order), or names the first bad total and ranks nothing;
//   - nothing else changes, except that a row caption may take its team's current name.
//
// ZORVIL_STORM_SEED and ZORVIL_STORM_ACTIONS replay a run; without a seed each run draws one,
// printed first.

#include "app/ApplicationTitle.h"
#include "core/Compiler.h"
#include "tests/robustness/ProgramState.h"
#include "tests/robustness/RandomOperator.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/Patience.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/TestMain.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/TextField.h"

#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>
#include <random>

using namespace zorvil;
using namespace zorvil::testing;
using zorvil::ui::TextField;

namespace {

#ifdef ZORVIL_ADDRESS_SANITIZER
constexpr int kDefaultActions = 1500; // the sanitizers make each action several times slower
#else
constexpr int kDefaultActions = 4000;
#endif
constexpr int kRecentActions = 12;
const int kStartTimeout = zorvil::testing::kWindowSystemTimeout;

QString ShowAll(const QStringList& texts) {
    QStringList shown;
    for (const QString& text : texts)
        shown.append(Show(text));
    return shown.join(QStringLiteral(", "));
}

} // namespace

class Storm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void randomActionsKeepTheProgramConsistent();

private:
    // Lets the queued work of the action run: the error boxes it opened (answered at once),
    // repaints and the window manager's replies.
    void settle();
    // What the action should have changed, by the model; the empty string if all is as it should.
    QString check(const Action& action, const ProgramState& before, const ProgramState& after);

    std::unique_ptr<BoxAnswerer> answerer_;
    std::unique_ptr<StartedProgram> program_;
    std::unique_ptr<testing::RandomOperator> operator_;
    std::uint64_t seed_ = 0;
    int actions_ = kDefaultActions;

    // What the action under way caused, for check(): the score cells that reported a change of
    // text (each one recalculates), in order, and what the results command read, taken just
    // after it ran.
    QList<FieldId> changedCells_;
    std::optional<std::array<QString, testing::kRows>> resultsCaptions_;
    std::optional<std::array<QString, testing::kRows>> resultsTotals_;

    // How much of the program the run reached, printed at its end.
    int recalculations_ = 0;
    int rankings_ = 0;
    int errorBoxes_ = 0;
    int rowsOutOfRange_ = 0;
};

void Storm::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));

    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("ZORVIL_STORM_SEED").toULongLong(&ok);
    seed_ = ok ? seed : std::random_device()();
    const int actions = qEnvironmentVariableIntValue("ZORVIL_STORM_ACTIONS", &ok);
    if (ok && actions > 0)
        actions_ = actions;
    qInfo("Storm of %d actions with seed %llu; replay with ZORVIL_STORM_SEED=%llu "
          "ZORVIL_STORM_ACTIONS=%d",
          actions_, static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_),
          actions_);

    // Each error box is answered as soon as it is on screen, as an operator pressing OK at once.
    answerer_ = std::make_unique<BoxAnswerer>();
    program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
    operator_ = std::make_unique<testing::RandomOperator>(seed_);
    // On screen is enough: which window is active is the window manager's affair, and the
    // storm moves it about anyway.
    QVERIFY(QTest::qWaitForWindowExposed(ui::Form1, kStartTimeout));
    QVERIFY(QTest::qWaitForWindowExposed(ui::Form3, kStartTimeout));

    // An edit that leaves the text as it was (a "0" typed over a selected "0") still counts as a
    // change of the cell, so the changes are counted rather than seen in the texts.
    for (const FieldId& id : testing::AllFields()) {
        if (id.kind == FieldId::Kind::Cell)
            connect(id.field(), &TextField::textChanged, this,
                    [this, id] { changedCells_.append(id); });
    }
    connect(ui::Form1->resultsButton(), &QPushButton::clicked, this, [this] {
        // Connected after the window's own handler, so this sees what the command read.
        const ProgramState seen = ProgramState::Take();
        resultsCaptions_ = seen.captions;
        resultsTotals_ = seen.totals;
    });
}

void Storm::cleanupTestCase() {
    operator_.reset();
    program_.reset();
    answerer_.reset();
}

void Storm::randomActionsKeepTheProgramConsistent() {
    std::deque<QString> recent;
    for (int number = 1; number <= actions_; ++number) {
        const ProgramState before = ProgramState::Take();
        answerer_->clear();
        changedCells_.clear();
        resultsCaptions_.reset();
        resultsTotals_.reset();

        const Action action = operator_->act();
        settle();

        recent.push_back(QStringLiteral("%1: %2").arg(number).arg(action.description));
        if (recent.size() > kRecentActions)
            recent.pop_front();
        const QString problem = check(action, before, ProgramState::Take());
        if (!problem.isEmpty()) {
            QStringList context(recent.begin(), recent.end());
            QFAIL(qPrintable(QStringLiteral("Seed %1, action %2 of %3: %4\nThe last actions:\n%5")
                                 .arg(seed_)
                                 .arg(number)
                                 .arg(actions_)
                                 .arg(problem, context.join(u'\n'))));
        }
    }
    qInfo("%d actions with seed %llu: %d recalculations, %d rankings, %d error boxes answered "
          "(%d for a row out of range)",
          actions_, static_cast<unsigned long long>(seed_), recalculations_, rankings_, errorBoxes_,
          rowsOutOfRange_);
}

void Storm::settle() {
    // Twice: what the first round posts (a repaint after a box closed) runs in the second.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString Storm::check(const Action& action, const ProgramState& before, const ProgramState& after) {
    if (!ui::Form1 || !ui::Form1->isVisible())
        return QStringLiteral("the score sheet is gone");
    if (answerer_->otherModals() > 0)
        return QStringLiteral("a modal window other than an error box opened");

    ProgramState expected = before;
    QStringList boxes;
    if (action.target) {
        // Keys are the operator's business; a paste must land whole.
        expected.text(*action.target) =
            action.expectedTargetText.value_or(after.text(*action.target));
    }
    if (!changedCells_.isEmpty()) {
        if (changedCells_ != QList<FieldId>{*action.target})
            return QStringLiteral("%1 score cell changes from one action")
                .arg(changedCells_.size());
        ++recalculations_;
        if (const auto failure = testing::ExpectRecalculation(expected))
            boxes.append(QString::fromStdU16String(*failure) + u'.');
    }
    if (action.pressedResults) {
        if (!resultsCaptions_)
            return QStringLiteral("the results button did not click");
        if (const auto failure =
                testing::ExpectResults(expected, *resultsCaptions_, *resultsTotals_))
            boxes.append(QString::fromStdU16String(*failure) + u'.');
        else
            ++rankings_;
    }
    if (action.closedResults)
        expected.resultsVisible = false;
    // A repaint of the score sheet copies the team names into its captions.
    for (int row = 0; row < testing::kRows; ++row) {
        const QString& shown = after.captions[row];
        if (shown == before.names[row] || shown == after.names[row])
            expected.captions[row] = shown;
    }

    const QStringList shownBoxes = answerer_->texts();
    errorBoxes_ += int(shownBoxes.size());
    for (const QString& text : shownBoxes)
        rowsOutOfRange_ += text.startsWith(QLatin1String("Total of row")) ? 1 : 0;
    QStringList problems = testing::Mismatches(expected, after);
    if (shownBoxes != boxes) {
        problems.append(QStringLiteral("error boxes: expected [%1], shown [%2]")
                            .arg(ShowAll(boxes), ShowAll(shownBoxes)));
    }
    return problems.join(u'\n');
}

ZORVIL_TEST_MAIN_WITH_EVERY_MESSAGE(Storm)
#include "tst_event_storm.moc"
