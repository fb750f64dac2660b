// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// A whole session of the program, started as main() starts it (RunProgram, with its error box and
// event loop): some typing, an error box answered, a team name, the results opened and closed,
// and the main window closed through the window system, which ends the event loop. Under the
// asan preset LeakSanitizer then looks at everything still allocated as the process exits; any
// leak fails the test through the exit code.

#include "app/Startup.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/Patience.h"
#include "tests/support/Typing.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>

using namespace zorvil;
using testing::BoxAnswerer;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

bool failed = false;

void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        failed = true;
    }
}

// Lets the queued work run: an error box opens (and is answered) before the next step.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Clicks into the field and pastes the text over all of it: one change.
void Enter(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    testing::PasteOver(field, text);
    Settle();
}

// The operator's part, run once the event loop has started.
void Session(BoxAnswerer& answerer) {
    Expect(QTest::qWaitForWindowExposed(ui::Form1, kTimeout), "the score sheet is on screen");

    Enter(ui::Form1->cellField(1, 1), QStringLiteral("12"));
    Enter(ui::Form1->cellField(2, 3), QStringLiteral("$1F"));
    Expect(ui::Form1->totalField(2)->text() == QStringLiteral("31"), "row 2 totals 31");

    Enter(ui::Form1->cellField(3, 2), QStringLiteral("x"));
    Expect(answerer.seen().size() == 1, "an error box opened for \"x\" and was answered");
    Enter(ui::Form1->cellField(3, 2), QStringLiteral("4"));

    const QString name = QStringLiteral("Ежи <b>&</b> 🎉");
    ui::Form3->activateWindow(); // the operator goes over to the teams window to type it
    Expect(QTest::qWaitForWindowActive(ui::Form3, kTimeout), "the teams window is active");
    Enter(ui::Form3->nameField(2), name);
    // Bringing the score sheet forward repaints it, which copies the name into its caption.
    ui::Form1->activateWindow();
    Expect(
        QTest::qWaitFor([&] { return ui::Form1->rowCaptionLabel(2)->caption() == name; }, kTimeout),
        "the name reaches its row caption once the score sheet is active");
    QTest::mouseClick(ui::Form1->resultsButton(), Qt::LeftButton);
    Settle();
    Expect(QTest::qWaitForWindowExposed(ui::Form2, kTimeout), "the results window opened");
    Expect(ui::Form2->pointsLabel(1)->caption() == QStringLiteral("31"), "31 points lead");

    // A late correction, and the results again.
    Enter(ui::Form1->cellField(3, 5), QStringLiteral("40"));
    QTest::mouseClick(ui::Form1->resultsButton(), Qt::LeftButton);
    Settle();
    Expect(ui::Form2->nameLabel(1)->caption() == QString(), "row 3 leads with no name");
    Expect(ui::Form2->pointsLabel(1)->caption() == QStringLiteral("44"), "with 44 points");
    Expect(ui::Form2->nameLabel(2)->caption() == name, "the named team comes second");
    if (QWindow* results = ui::Form2->windowHandle())
        results->close();
    Expect(!ui::Form2->isVisible(), "the results window closed");

    // As the window manager's close button does; the event loop ends with it.
    ui::Form1->windowHandle()->close();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BoxAnswerer answerer;
    QTimer::singleShot(0, &application, [&answerer] { Session(answerer); });

    const int code = app::RunProgram(application);
    Expect(code == 0, "the event loop ended with 0");
    Expect(!ui::Form1 && !ui::Form2 && !ui::Form3, "the windows are gone");
    Expect(answerer.seen().size() == 1, "exactly one error box");
    std::printf("%s\n", failed ? "The session went wrong" : "The session went as expected");
    return failed ? 1 : 0;
}
