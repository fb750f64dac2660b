// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "bench/startup/ScreenWatcher.h"

#include "bench/startup/DamageReports.h"
#include "bench/startup/Fail.h"
#include "tools/x11/XConnection.h"

#include <cstdlib>
#include <poll.h>

namespace zorvil::bench {

ScreenWatcher::ScreenWatcher(bool useDamage) : thread_([this, useDamage] { watch(useDamage); }) {
    std::unique_lock lock(mutex_);
    while (polls_ == 0)
        changed_.wait(lock);
}

ScreenWatcher::~ScreenWatcher() {
    running_ = false;
    thread_.join();
}

bool ScreenWatcher::usesDamage() const {
    std::lock_guard lock(mutex_);
    return usesDamage_;
}

bool ScreenWatcher::copyWasComplete() {
    std::unique_lock lock(mutex_);
    const long before = completedChecks_;
    checkRequested_ = true;
    while (completedChecks_ == before)
        changed_.wait(lock);
    return !lastCheckMissed_;
}

void ScreenWatcher::takeBaseline() {
    std::lock_guard lock(mutex_);
    baseline_ = current_;
}

void ScreenWatcher::waitForBaseline(Clock::duration quiet) {
    const auto deadline = Clock::now() + kTimeout;
    while (Clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (lastPoll_ - lastChange_ >= quiet && current_ == baseline_)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard lock(mutex_);
    const Area differing = current_->differenceFrom(*baseline_);
    Fail("the screen did not return to its empty state (it differs in " +
         std::to_string(differing.width()) + "x" + std::to_string(differing.height()) + "+" +
         std::to_string(differing.left) + "+" + std::to_string(differing.top) + ")");
}

void ScreenWatcher::waitForQuiet(Clock::duration quiet) {
    const auto deadline = Clock::now() + kTimeout;
    while (Clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (lastPoll_ - lastChange_ >= quiet)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Fail("the screen never stood still");
}

std::optional<Clock::time_point> ScreenWatcher::settledAfter(Clock::time_point from,
                                                             Clock::duration quiet) const {
    std::lock_guard lock(mutex_);
    std::optional<Clock::time_point> last;
    for (const Change& drawn : changes_) {
        const Clock::time_point change = drawn.time;
        if (change < from)
            continue;
        if (last && change - *last >= quiet)
            return last;
        last = change;
    }
    if (last && lastPoll_ - *last >= quiet)
        return last;
    return std::nullopt;
}

void ScreenWatcher::clearChanges() {
    std::lock_guard lock(mutex_);
    changes_.clear();
    reads_ = 0;
    readTime_ = {};
}

std::vector<ScreenWatcher::Change> ScreenWatcher::changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

long ScreenWatcher::reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

double ScreenWatcher::meanReadMilliseconds() const {
    std::lock_guard lock(mutex_);
    return reads_ ? Milliseconds(readTime_).count() / static_cast<double>(reads_) : 0.0;
}

void ScreenWatcher::watch(bool useDamage) {
    x11::XConnection x;
    if (!x.isConnected())
        Fail("cannot connect to the X server (is DISPLAY set?)");
    const Area screen{0, 0, x.screen().width_in_pixels, x.screen().height_in_pixels};
    std::optional<DamageReports> damage;
    if (useDamage)
        damage.emplace(x);
    {
        std::lock_guard lock(mutex_);
        usesDamage_ = damage && damage->isActive();
        current_.emplace(screen.width(), screen.height());
    }
    read(x, screen, Clock::now());
    {
        std::lock_guard lock(mutex_);
        polls_ = 1;
    }
    changed_.notify_all();

    if (damage && damage->isActive()) {
        watchDamage(x, *damage, screen);
        return;
    }
    while (running_) {
        checkCopyIfAsked(x, screen);
        read(x, screen, Clock::now());
    }
}

void ScreenWatcher::watchDamage(x11::XConnection& x, const DamageReports& damage,
                                const Area& screen) {
    xcb_connection_t* connection = x.connection();
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (running_) {
        checkCopyIfAsked(x, screen);
        // Everything reported so far is read back in one, dated to the last report.
        std::optional<Area> drawn;
        Clock::time_point lastDrawn{};
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if (const std::optional<Area> area = damage.drawnArea(*event)) {
                if (drawn)
                    drawn->unite(*area);
                else
                    drawn = area;
                lastDrawn = Clock::now();
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            Fail("lost the X server");
        if (drawn) {
            read(x, *drawn, lastDrawn);
        } else {
            {
                std::lock_guard lock(mutex_);
                lastPoll_ = Clock::now(); // nothing drawn up to here
            }
            poll(&descriptor, 1, 5);
        }
    }
}

void ScreenWatcher::checkCopyIfAsked(x11::XConnection& x, const Area& screen) {
    if (!checkRequested_.exchange(false))
        return;
    long changesBefore;
    {
        std::lock_guard lock(mutex_);
        changesBefore = changeCount_;
    }
    read(x, screen, Clock::now(), false);
    {
        std::lock_guard lock(mutex_);
        lastCheckMissed_ = changeCount_ != changesBefore;
        ++completedChecks_;
    }
    changed_.notify_all();
}

void ScreenWatcher::read(x11::XConnection& x, const Area& area, Clock::time_point when,
                         bool record) {
    const Clock::time_point asked = Clock::now();
    const ScreenCopy::Image image = ScreenCopy::Read(x, area);
    const Clock::time_point answered = Clock::now();

    std::lock_guard lock(mutex_);
    const bool changed = current_->update(area, *image);
    if (changed)
        ++changeCount_;
    if (changed && record) {
        // Without DAMAGE: the image shows the screen as the server had it when it took the
        // request, after it was asked for; the change is dated to the request showing it.
        lastChange_ = when;
        changes_.push_back({when, area});
    }
    lastPoll_ = asked;
    ++reads_;
    readTime_ += answered - asked;
}

} // namespace zorvil::bench
