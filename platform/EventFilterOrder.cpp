// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/EventFilterOrder.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <map>

namespace zorvil::ui {

namespace {

// The filters installed, by place, for the application they were installed on: a test process
// may make another application once the first is gone. An object filter is held by a QPointer, as
// Qt holds it, and forgotten once destroyed; a native filter removes itself as it goes.
template <typename Place, typename Held> struct Installed {
    QPointer<QCoreApplication> application;
    std::multimap<Place, Held> filters;

    Installed& forThisApplication() {
        if (application != QCoreApplication::instance()) {
            filters.clear();
            application = QCoreApplication::instance();
        }
        std::erase_if(filters, [](const auto& entry) { return !entry.second; });
        return *this;
    }
    template <typename Filter> void erase(Filter* filter) {
        std::erase_if(filters, [filter](const auto& entry) { return entry.second == filter; });
    }
};

// Never destroyed: the back ends that remove their filters as they go are themselves destroyed
// at the process's exit, after the statics made later than they were.
Installed<ApplicationFilter, QPointer<QObject>>& ApplicationFilters() {
    static auto* installed = new Installed<ApplicationFilter, QPointer<QObject>>;
    return installed->forThisApplication();
}

Installed<NativeFilter, QAbstractNativeEventFilter*>& NativeFilters() {
    static auto* installed = new Installed<NativeFilter, QAbstractNativeEventFilter*>;
    return installed->forThisApplication();
}

// The filter put at its place, and every filter installed again, the last place first: Qt asks
// the last installed first, and installing a filter again moves it to the front.
template <typename Installed, typename Place, typename Filter, typename Add>
void InstallAt(Installed& installed, Place place, Filter* filter, Add add) {
    installed.erase(filter);
    installed.filters.emplace(place, filter);
    for (auto entry = installed.filters.rbegin(); entry != installed.filters.rend(); ++entry)
        add(entry->second);
}

void RemoveEventFilter(QObject* filter) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(filter);
}

void RemoveNativeEventFilter(QAbstractNativeEventFilter* filter) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(filter);
}

} // namespace

void InstallApplicationFilter(ApplicationFilter place, QObject* filter) {
    InstallAt(ApplicationFilters(), place, filter,
              [](QObject* each) { QCoreApplication::instance()->installEventFilter(each); });
}

void RemoveApplicationFilter(QObject* filter) {
    ApplicationFilters().erase(filter);
    RemoveEventFilter(filter);
}

void InstallNativeFilter(NativeFilter place, QAbstractNativeEventFilter* filter) {
    InstallAt(NativeFilters(), place, filter, [](QAbstractNativeEventFilter* each) {
        QCoreApplication::instance()->installNativeEventFilter(each);
    });
}

void RemoveNativeFilter(QAbstractNativeEventFilter* filter) {
    NativeFilters().erase(filter);
    RemoveNativeEventFilter(filter);
}

} // namespace zorvil::ui
