// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The program's icon as the operator sees it: the program started on its own, its three windows
// open. Each window gives the X server the icon at every size rendered from the icon's drawing at
// build time, pixel for pixel; and where the window manager draws window icons, its title bars
// (and icewm's taskbar entry) show the program's, not the window manager's stand-in.

#include "tests/support/Patience.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/x11/RealKeys.h"
#include "tests/support/x11/SessionWindowManager.h"
#include "tests/support/x11/XServer.h"

#include <QMap>
#include <QTest>
#include <memory>

using zorvil::testing::SessionWindowManager;
using zorvil::testing::XServer;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

const QString kMainCaption = QStringLiteral("Зорвиль");
const QString kTeamsCaption = QStringLiteral("Команды");
const QString kResultsCaption = QStringLiteral("Результатиги");

// The renderings the program is built with, by size.
QMap<int, QImage> Renderings() {
    QMap<int, QImage> renderings;
    for (const QString& size : QStringLiteral(ZORVIL_WINDOW_ICON_SIZES).split(u',')) {
        const QImage image(QStringLiteral(ZORVIL_ICON_RENDERINGS_DIR "/%1-%2.png")
                               .arg(QStringLiteral(ZORVIL_APP_ID), size));
        renderings.insert(size.toInt(), image);
    }
    return renderings;
}

// Whether two images show the same: a pixel that is partly transparent may come back a step off
// in a colour channel, from Qt's round trip through premultiplied alpha.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            if (qAlpha(p) != qAlpha(q) || qAbs(qRed(p) - qRed(q)) > 1 ||
                qAbs(qGreen(p) - qGreen(q)) > 1 || qAbs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    }
    return true;
}

// How many pixels of an area of the screen are close to a colour.
int PixelsNear(const QImage& pixels, QColor colour) {
    constexpr int kTolerance = 32; // a window manager scales the icon with filtering of its own
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor pixel = pixels.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= kTolerance &&
                qAbs(pixel.green() - colour.green()) <= kTolerance &&
                qAbs(pixel.blue() - colour.blue()) <= kTolerance)
                ++count;
        }
    }
    return count;
}

// Whether an area of the screen shows the program's icon, drawn at some small size: its frame's
// green and its totals column's yellow, which no window manager's stand-in icon or frame has
// together.
bool ShowsProgramIcon(const QImage& pixels) {
    constexpr int kEnough = 6; // pixels of each colour: openbox's 12-pixel icon has some 11
    return PixelsNear(pixels, QColor(0x1e, 0x6b, 0x34)) >= kEnough &&
           PixelsNear(pixels, QColor(0xff, 0xdf, 0x80)) >= kEnough;
}

} // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyWindowCarriesProgramIcon_data();
    void everyWindowCarriesProgramIcon();
    void windowManagerDrawsProgramIcon_data();
    void windowManagerDrawsProgramIcon();

private:
    XServer x_;
    std::unique_ptr<zorvil::testing::ProgramProcess> program_;
    qint64 pid_ = 0;
    QMap<QString, xcb_window_t> windows_; // by caption
};

void TestProgramIcon::initTestCase() {
    QVERIFY2(x_.isConnected(), "no X server");
    for (const QImage& rendering : Renderings())
        QVERIFY2(!rendering.isNull(), "the icon's renderings are not built");

    program_ = std::make_unique<zorvil::testing::ProgramProcess>();
    program_->start(QStringLiteral(ZORVIL_PROGRAM_FILE), QStringList());
    QVERIFY2(program_->waitForStarted(kTimeout), qPrintable(program_->errorString()));
    pid_ = program_->processId();
    for (const QString& caption : {kMainCaption, kTeamsCaption}) {
        windows_.insert(caption, x_.waitForShownClient(pid_, caption, kTimeout));
        QVERIFY2(windows_.value(caption) != 0,
                 qPrintable(caption + QStringLiteral(" did not open")));
    }
    // The score sheet opens active, the first cell focused; Shift+Tab goes back to the results
    // button.
    QTRY_COMPARE_WITH_TIMEOUT(x_.activeWindow(), windows_.value(kMainCaption), kTimeout);
    QVERIFY(zorvil::testing::TypeKeys({QStringLiteral("shift+Tab"), QStringLiteral("space")}));
    windows_.insert(kResultsCaption, x_.waitForShownClient(pid_, kResultsCaption, kTimeout));
    QVERIFY2(windows_.value(kResultsCaption) != 0, "the results window did not open");
}

void TestProgramIcon::cleanupTestCase() {
    program_.reset();
}

void TestProgramIcon::everyWindowCarriesProgramIcon_data() {
    QTest::addColumn<QString>("caption");

    for (const QString& caption : {kMainCaption, kTeamsCaption, kResultsCaption})
        QTest::newRow(qPrintable(caption)) << caption;
}

void TestProgramIcon::everyWindowCarriesProgramIcon() {
    QFETCH(QString, caption);
    const QMap<int, QImage> renderings = Renderings();

    QMap<int, QImage> icons;
    for (const QImage& icon : x_.netWmIcons(windows_.value(caption))) {
        QCOMPARE(icon.width(), icon.height());
        icons.insert(icon.width(), icon);
    }
    QCOMPARE(icons.keys(), renderings.keys());
    for (const int size : renderings.keys()) {
        QVERIFY2(SamePixels(icons.value(size), renderings.value(size)),
                 qPrintable(QStringLiteral("the %1-pixel icon is not the rendering").arg(size)));
    }
}

void TestProgramIcon::windowManagerDrawsProgramIcon_data() {
    QTest::addColumn<QString>("caption"); // empty: the taskbar entry

    for (const QString& caption : {kMainCaption, kTeamsCaption, kResultsCaption})
        QTest::newRow(qPrintable(caption + QStringLiteral(" title bar"))) << caption;
    QTest::newRow("taskbar entry") << QString();
}

void TestProgramIcon::windowManagerDrawsProgramIcon() {
    QFETCH(QString, caption);
    const QString manager = SessionWindowManager::name();
    // Their themes draw no icon on frames; GNOME's switcher takes the desktop entry's.
    if (manager == QStringLiteral("mutter") || manager == QStringLiteral("metacity"))
        QSKIP("this window manager draws no icons on its frames");

    QRect area;
    if (caption.isEmpty()) {
        const QList<QRect> entries = x_.ownTaskbarEntries();
        if (entries.isEmpty())
            QSKIP("this window manager draws no taskbar");
        QCOMPARE(entries.size(), 1);
        area = entries.first();
    } else {
        // The title bar: the frame above the window's own area.
        const xcb_window_t window = windows_.value(caption);
        const QRect frame = x_.frameGeometry(window);
        const QRect inside = x_.placeOnScreen(window);
        QVERIFY2(frame.isValid() && inside.top() > frame.top(), "the window has no title bar");
        area = QRect(frame.left(), frame.top(), frame.width(), inside.top() - frame.top());
    }
    // The window manager may draw the icon a moment after the window maps.
    QVERIFY2(QTest::qWaitFor([&] { return ShowsProgramIcon(x_.screenPixels(area)); }, kTimeout),
             "the program's icon is not drawn there");
}

QTEST_GUILESS_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
