// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The application's event filters are asked in their written order, whenever each was
// installed, and ahead of a filter installed since without a place (as Qt's bridge is).
#include "platform/EventFilterOrder.h"

#include <QApplication>
#include <QTest>

using namespace zorvil;

namespace {

class Recording : public QObject {
public:
    Recording(QString name, QStringList& asked) : name_(std::move(name)), asked_(asked) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::User)
            asked_.append(name_);
        return QObject::eventFilter(watched, event);
    }

private:
    QString name_;
    QStringList& asked_;
};

} // namespace

class EventFilterOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filtersAreAskedInTheirWrittenOrder_data() {
        QTest::addColumn<bool>("errorBoxFirst");
        QTest::newRow("installed in order") << false;
        QTest::newRow("installed the other way") << true;
    }
    void filtersAreAskedInTheirWrittenOrder() {
        QFETCH(bool, errorBoxFirst);
        QStringList asked;
        Recording activations(QStringLiteral("activations"), asked);
        Recording errorBox(QStringLiteral("error box"), asked);
        Recording bridge(QStringLiteral("bridge"), asked);
        const auto installActivations = [&] {
            ui::InstallApplicationFilter(ui::ApplicationFilter::ActivationsUnannounced,
                                         &activations);
        };
        const auto installErrorBox = [&] {
            ui::InstallApplicationFilter(ui::ApplicationFilter::ErrorBoxInput, &errorBox);
        };
        if (errorBoxFirst) {
            installErrorBox();
            installActivations();
        } else {
            installActivations();
            installErrorBox();
        }
        qApp->installEventFilter(&bridge); // after ours, so asked before them, until...
        installActivations();              // ...one of ours takes its place again

        QObject receiver;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(asked, (QStringList{"activations", "error box", "bridge"}));

        ui::RemoveApplicationFilter(&errorBox);
        asked.clear();
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(asked, (QStringList{"activations", "bridge"}));
        ui::RemoveApplicationFilter(&activations);
    }
};

QTEST_MAIN(EventFilterOrderTest)
#include "tst_event_filter_order.moc"
