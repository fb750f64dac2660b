// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The control layer: self-sizing captions, font-high fields, keyboard-focus selection, and
// windows that scroll when made smaller than their controls.
#include "tests/support/PaintCounter.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/DesignFont.h"
#include "ui/controls/FormWindow.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/TextField.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace zorvil::ui;
using zorvil::testing::PaintCounter;

namespace {

class TestWindow : public FormWindow {
public:
    using FormWindow::onSurfacePainted;

    TestWindow() : FormWindow({QStringLiteral("Test"), {10, 10}, {320, 220}}) {
        label = addLabel({1, QStringLiteral("Caption"), {20, 30}, {19}});
        first = addField({1, QStringLiteral("123"), {20, 60}, 80});
        second = addField({2, QStringLiteral("456"), {20, 100}, 80});
        far = addField({3, QStringLiteral("0"), {250, 160}, 49});
    }
    CaptionLabel* label;
    TextField* first;
    TextField* second;
    TextField* far;
};

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designFaceResolvesToACyrillicSubstitute() {
        const QFont font = DesignFont(FontSpec(11));
        // The design face where it is installed and drawn as designed, 11-pixel characters on
        // 13-pixel lines: it is not installed on Linux, and Qt draws Windows' a size too large.
        if (font.family() == QLatin1String(kDesignFace))
            QCOMPARE(LineHeight(font), 13);
        else
            QCOMPARE(font.family(), DesignFaceSubstitute());
        QCOMPARE(QFontInfo(font).family(), DesignFaceSubstitute());
        const QFontMetrics metrics(font);
        for (const QChar c : QStringLiteral("Зорвиль№ИТОГ"))
            QVERIFY2(metrics.inFontUcs4(c.unicode()), qPrintable(QString(c)));
    }

    void fieldHeightFollowsTheFont_data() {
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<int>("fieldHeight");
        // 11 pixels is the windows' own font: 13 for the line plus 8.
        QTest::newRow("11 px") << 11 << 21;
        QTest::newRow("16 px") << 16 << LineHeight(DesignFont(FontSpec(16))) + 8;
    }
    void fieldHeightFollowsTheFont() {
        QFETCH(int, pixelHeight);
        QFETCH(int, fieldHeight);
        TextField field;
        field.setGeometry(5, 7, 49, 10);
        field.setFont(DesignFont(FontSpec(pixelHeight)));
        QCOMPARE(field.geometry(), QRect(5, 7, 49, fieldHeight));
    }

    void captionSizesToItsTextKeepingItsLeftAndTop_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("measuredAs");
        QTest::newRow("plain") << QStringLiteral("Название") << QStringLiteral("Название");
        QTest::newRow("empty measures as a space") << QString() << QStringLiteral(" ");
        QTest::newRow("ampersand is not drawn") << QStringLiteral("A&B") << QStringLiteral("AB");
        QTest::newRow("double ampersand draws one")
            << QStringLiteral("A&&B") << QStringLiteral("A&B");
        QTest::newRow("trailing space counts") << QStringLiteral("1 ") << QStringLiteral("1 ");
        QTest::newRow("every single ampersand is left out")
            << QStringLiteral("Ф&и&з&") << QStringLiteral("Физ");
    }
    void captionSizesToItsTextKeepingItsLeftAndTop() {
        QFETCH(QString, caption);
        QFETCH(QString, measuredAs);
        CaptionLabel label;
        label.setFont(DesignFont(FontSpec(19)));
        label.move(4, 104);
        label.setCaption(QStringLiteral("something else entirely"));
        label.setCaption(caption);
        QCOMPARE(label.caption(), caption); // the text keeps its "&" as given
        const QFontMetrics metrics(label.font());
        QCOMPARE(label.geometry(),
                 QRect(4, 104, metrics.size(Qt::TextSingleLine, measuredAs).width(),
                       LineHeight(label.font())));
    }

    void captionShowsMarkupAsTypedOverWhatLiesBehindIt() {
        QWidget surface;
        surface.resize(200, 40);
        QPalette behind;
        behind.setColor(QPalette::Window, Qt::red);
        surface.setPalette(behind);
        surface.setAutoFillBackground(true);
        auto* label = new CaptionLabel(&surface);
        QPalette own;
        own.setColor(QPalette::Window, Qt::green);
        own.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(own);
        const QString markup = QStringLiteral("<b>x</b>");
        label->setCaption(markup);

        // The tags are text: drawn, and measured, as typed.
        QCOMPARE(label->width(),
                 QFontMetrics(label->font()).size(Qt::TextSingleLine, markup).width());
        const QImage drawn = surface.grab().toImage();
        const auto inkIn = [&](int fromX, int toX) {
            for (int x = fromX; x < toX; ++x) {
                for (int y = 0; y < label->height(); ++y) {
                    if (drawn.pixelColor(x, y).green() < 128)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(inkIn(0, label->width() / 4));                  // the "<b>" before the "x"
        QVERIFY(inkIn(3 * label->width() / 4, label->width())); // the "</b>" after it
        // Its background hides the surface's.
        QCOMPARE(drawn.pixelColor(label->width() - 1, label->height() - 1), QColor(Qt::green));
        QCOMPARE(drawn.pixelColor(label->width() + 2, 2), QColor(Qt::red));
    }

    void settingAnEqualTextDoesNothing() {
        TestWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.first->setCursorPosition(1);
        QTest::qWait(50); // let the pending paints pass

        PaintCounter labelPaints(window.label);
        PaintCounter fieldPaints(window.first);
        QSignalSpy changes(window.first, &TextField::textChanged);
        window.label->setCaption(window.label->caption());
        window.first->setFieldText(QStringLiteral("123"));
        QTest::qWait(50);
        QCOMPARE(labelPaints.paints, 0);
        QCOMPARE(fieldPaints.paints, 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(window.first->cursorPosition(), 1);

        window.first->setFieldText(QStringLiteral("1234"));
        QCOMPARE(changes.count(), 1);
    }

    void keyboardFocusSelectsAllButAClickOnlyPlacesTheCaret() {
        TestWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.first->setFocus(Qt::OtherFocusReason);
        QCOMPARE(window.first->selectedText(), QStringLiteral("123"));

        QTest::keyClick(window.first, Qt::Key_Tab);
        QTRY_VERIFY(window.second->hasFocus());
        QCOMPARE(window.second->selectedText(), QStringLiteral("456"));
        QTest::keyClick(window.second, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(window.first->hasFocus());
        QCOMPARE(window.first->selectedText(), QStringLiteral("123"));

        QTest::mouseClick(window.second, Qt::LeftButton, {}, QPoint(4, 10));
        QTRY_VERIFY(window.second->hasFocus());
        QVERIFY(!window.second->hasSelectedText());
    }

    void fieldGetsTheFocusBackAsItWasAfterItsWindowWasDeactivated() {
        TestWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.first->setFocus(Qt::OtherFocusReason);
        window.first->setCursorPosition(2);

        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window.first, &out);
        // A closing dialog hands the focus back as if by Tab.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(window.first, &in);
        QVERIFY(!window.first->hasSelectedText());
        QCOMPARE(window.first->cursorPosition(), 2);
    }

    void windowScrollsOnlyWhenSmallerThanItsControls_data() {
        QTest::addColumn<int>("selectFrom"); // the caret ends at selectTo
        QTest::addColumn<int>("selectTo");

        QTest::newRow("caret alone") << 2 << 2;
        QTest::newRow("selected backwards") << 3 << 1;
        QTest::newRow("selected forwards") << 1 << 3;
    }

    void windowScrollsOnlyWhenSmallerThanItsControls() {
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        TestWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50); // the frame fitted, should the platform have one
        const auto visibleScrollBars = [&] {
            const QList<QScrollBar*> bars = window.findChildren<QScrollBar*>();
            return std::count_if(bars.begin(), bars.end(),
                                 [](const QScrollBar* bar) { return bar->isVisible(); });
        };
        QCOMPARE(visibleScrollBars(), 0);

        // The operator is typing in a field as the window is made smaller.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.first, Qt::LeftButton, {}, QPoint(4, 10));
        window.first->setSelection(selectFrom, selectTo - selectFrom);
        const QString selected = window.first->selectedText();

        window.resize(200, 120);
        QTRY_COMPARE(visibleScrollBars(), 2);
        // The field keeps the focus, the caret and the selection, and Tab goes on as before.
        QVERIFY(window.first->hasFocus());
        QCOMPARE(window.first->cursorPosition(), selectTo);
        QCOMPARE(window.first->selectedText(), selected);
        QTest::keyClick(window.first, Qt::Key_Tab);
        QVERIFY(window.second->hasFocus());
        auto* scroll = window.findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Scrolling reaches the farthest control.
        QCOMPARE(scroll->horizontalScrollBar()->maximum() + scroll->viewport()->width(),
                 window.far->geometry().right() + 1);
    }

    // As native buttons are: Return and Enter press a focused button, as Space does.
    void keysPressAFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysPressAFocusedButton() {
        QFETCH(int, key);
        PushButton button(QStringLiteral("Подвести результаты"));
        button.show();
        button.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&button));
        button.setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(&button, &QPushButton::clicked);
        QTest::keyClick(&button, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        // Ctrl+Return is some other command's key, not the button's.
        QTest::keyClick(&button, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 1);
    }

    // The surface's paint handler hears of the surface's own repaints only, not of the repaints
    // of the controls on it, which Qt paints the surface behind too where they are not opaque.
    void surfaceHandlerRunsOnlyForTheSurfacesOwnRepaints() {
        TestWindow window;
        int runs = 0;
        window.onSurfacePainted([&runs] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(runs > 0);

        const struct {
            const char* what;
            std::function<void()> repaint;
            int runs;
        } repaints[] = {
            {"a field", [&] { window.first->repaint(); }, 0},
            {"part of a field", [&] { window.second->repaint(2, 2, 10, 5); }, 0},
            {"a caption", [&] { window.label->repaint(); }, 0},
            {"the surface between controls", [&] { window.surface()->repaint(0, 0, 8, 8); }, 1},
            {"a field and the surface around it",
             [&] { window.surface()->repaint(window.first->geometry().adjusted(-2, -2, 2, 2)); },
             1},
        };
        for (const auto& repaint : repaints) {
            runs = 0;
            repaint.repaint();
            QVERIFY2(runs == repaint.runs, repaint.what);
        }
    }

    // An activation is heard by the surface even with the window scrolled so that a control
    // stands at its top left.
    void activationIsHeardWithAControlInTheCorner() {
        TestWindow window;
        int runs = 0;
        window.onSurfacePainted([&runs] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(100, 80);
        auto* scroll = window.findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->horizontalScrollBar()->setValue(window.first->x());
        scroll->verticalScrollBar()->setValue(window.first->y());
        QTest::qWait(50);
        QVERIFY(window.surface()->childAt(window.surface()->mapFrom(&window, QPoint(0, 0))));

        runs = 0;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
        QTRY_VERIFY(runs > 0);
    }

    void windowOpensAtItsDesignedPlaceAndSize() {
        TestWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Test"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Offscreen windows have no frame: the whole outer size is client area.
        QCOMPARE(window.frameGeometry(), QRect(10, 10, 320, 220));
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
