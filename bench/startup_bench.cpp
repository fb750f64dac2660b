// How long the program takes to come up on an X server, and how much memory it holds then,
// against a bare Qt Widgets program that puts up one empty window of the score sheet's size.
//
//   bench_startup --program PATH --bare PATH [--pairs N] [--warmup N] [--quiet MS]
//                 [--damage off] [--trace on]
//
// Runs inside an X session with a window manager (bench/startup.sh makes one). The two programs
// are started in turn, program first, each run on an otherwise empty screen; the first --warmup
// pairs fill the caches and are not counted. For every run it measures, from the launch:
//
//   mapped   the moment the window captioned "Зорвиль" is mapped, as the X server reports it
//            (the window manager reparents it into its frame and then maps it);
//   stable   the last change of the screen's pixels before they stay unchanged for --quiet
//            milliseconds, found by reading the root window's image over and over;
//   RSS      the resident memory (VmRSS) one second after the mapping.
//
// It prints each run, the medians and the ratios program/bare. --damage off reads the whole
// screen over and over instead of where the server reports drawing (which loads the server and
// slows both programs down); --trace on prints every change of the screen with its area.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const std::string kMainCaption = "Зорвиль";
constexpr auto kTimeout = std::chrono::seconds(10);
constexpr auto kRssDelay = std::chrono::seconds(1);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;

    Display() {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection))
            Fail("cannot connect to the X server (is DISPLAY set?)");
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        screen = screens.data;
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_atom_t atom(const char* name) const {
        const auto cookie =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    }

    // The property's bytes, empty if the window or the property is gone.
    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
        const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        std::string value;
        if (reply && reply->type == type) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            value.assign(data, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return value;
    }
};

// Keeps a copy of the screen's pixels and notes when they change. Where the server has the
// DAMAGE extension it reports every drawing operation, and only the area drawn is read back and
// compared, so that watching costs the server next to nothing while the programs start; without
// it the whole screen is read over and over.
class ScreenWatcher {
public:
    explicit ScreenWatcher(bool useDamage) : thread_([this, useDamage] { watch(useDamage); }) {
        std::unique_lock lock(mutex_);
        while (polls_ == 0)
            changed_.wait(lock);
    }
    ~ScreenWatcher() {
        running_ = false;
        thread_.join();
    }
    ScreenWatcher(const ScreenWatcher&) = delete;
    ScreenWatcher& operator=(const ScreenWatcher&) = delete;

    // Reads the whole screen once and tells whether the copy had missed anything; a watcher
    // that relies on DAMAGE checks with this that it saw every drawing.
    bool copyWasComplete() {
        std::unique_lock lock(mutex_);
        const long before = missedChecks_;
        checkRequested_ = true;
        while (missedChecks_ == before)
            changed_.wait(lock);
        return !lastCheckMissed_;
    }

    bool usesDamage() const {
        std::lock_guard lock(mutex_);
        return usesDamage_;
    }

    // Takes the screen as it is now as the empty screen each run starts from.
    void takeBaseline() {
        std::lock_guard lock(mutex_);
        baseline_ = current_;
    }

    // Waits until the screen is back to the empty screen and has stayed so for a while.
    void waitForBaseline(Clock::duration quiet) {
        const auto deadline = Clock::now() + kTimeout;
        while (Clock::now() < deadline) {
            {
                std::lock_guard lock(mutex_);
                if (lastPoll_ - lastChange_ >= quiet && current_ == baseline_)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Fail("the screen did not return to its empty state");
    }

    void waitForQuiet(Clock::duration quiet) {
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

    // The last change at or after from that was followed by quiet, if it has been yet.
    std::optional<Clock::time_point> settledAfter(Clock::time_point from,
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

    void clearChanges() {
        std::lock_guard lock(mutex_);
        changes_.clear();
        reads_ = 0;
        readTime_ = {};
    }

    // How often the screen was read since clearChanges, and how long a read took on average.
    long reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }
    double meanReadMilliseconds() const {
        std::lock_guard lock(mutex_);
        return reads_ ? Milliseconds(readTime_).count() / static_cast<double>(reads_) : 0.0;
    }

    struct Area {
        int left, top, right, bottom; // right and bottom exclusive

        void unite(const Area& other) {
            left = std::min(left, other.left);
            top = std::min(top, other.top);
            right = std::max(right, other.right);
            bottom = std::max(bottom, other.bottom);
        }
    };
    struct Change {
        Clock::time_point time;
        Area area; // the area read back in which the change was seen
    };

    std::vector<Change> changes() const {
        std::lock_guard lock(mutex_);
        return changes_;
    }

private:
    // DAMAGE requests, sent by hand: the client library of the protocol's extensions is not
    // needed for two requests and one event.
    static xcb_extension_t damageExtension_;

    void watch(bool useDamage) {
        Display display;
        xcb_connection_t* connection = display.connection;
        width_ = display.screen->width_in_pixels;
        height_ = display.screen->height_in_pixels;
        const Area screen{0, 0, width_, height_};
        const int damageEvent = useDamage ? startDamage(display) : -1;
        {
            std::lock_guard lock(mutex_);
            usesDamage_ = damageEvent >= 0;
        }
        read(display, screen, Clock::now());
        {
            std::lock_guard lock(mutex_);
            polls_ = 1;
        }
        changed_.notify_all();

        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        while (running_) {
            if (checkRequested_.exchange(false)) {
                const long changesBefore = changeCount();
                read(display, screen, Clock::now(), false);
                {
                    std::lock_guard lock(mutex_);
                    lastCheckMissed_ = changeCount_ != changesBefore;
                    ++missedChecks_;
                }
                changed_.notify_all();
            }
            if (damageEvent < 0) {
                read(display, screen, Clock::now());
                continue;
            }
            std::optional<Area> drawn;
            Clock::time_point lastDrawn{};
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7f) == damageEvent) {
                    // DamageNotify: the area drawn, relative to the root window, at bytes 16-23.
                    const auto* bytes = reinterpret_cast<const std::uint8_t*>(event);
                    std::int16_t x, y;
                    std::uint16_t w, h;
                    std::memcpy(&x, bytes + 16, 2);
                    std::memcpy(&y, bytes + 18, 2);
                    std::memcpy(&w, bytes + 20, 2);
                    std::memcpy(&h, bytes + 22, 2);
                    const Area area{std::max<int>(x, 0), std::max<int>(y, 0),
                                    std::min<int>(x + w, width_), std::min<int>(y + h, height_)};
                    if (area.left < area.right && area.top < area.bottom) {
                        if (drawn)
                            drawn->unite(area);
                        else
                            drawn = area;
                        lastDrawn = Clock::now();
                    }
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection))
                Fail("lost the X server");
            if (drawn) {
                read(display, *drawn, lastDrawn);
            } else {
                {
                    std::lock_guard lock(mutex_);
                    lastPoll_ = Clock::now(); // nothing drawn up to here
                }
                poll(&descriptor, 1, 5);
            }
        }
    }

    // Returns the DamageNotify event code, or -1 where DAMAGE is missing.
    int startDamage(const Display& display) {
        xcb_connection_t* connection = display.connection;
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection, &damageExtension_);
        if (!extension || !extension->present)
            return -1;

        // QueryVersion 1.1 (minor opcode 0), which the server wants before anything else.
        std::uint32_t version[3] = {0, 1, 1};
        iovec parts[3];
        parts[2] = {version, sizeof version};
        const xcb_protocol_request_t queryVersion{1, &damageExtension_, 0, 0};
        const unsigned int sequence =
            xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &queryVersion);
        xcb_generic_error_t* error = nullptr;
        std::free(xcb_wait_for_reply(connection, sequence, &error));
        if (error) {
            std::free(error);
            return -1;
        }

        // Create (minor opcode 1) on the root window, level RawRectangles: an event for every
        // drawing operation, nothing to acknowledge.
        std::uint32_t create[4] = {0, xcb_generate_id(connection), display.screen->root, 0};
        parts[2] = {create, sizeof create};
        const xcb_protocol_request_t createDamage{1, &damageExtension_, 1, 1};
        const xcb_void_cookie_t cookie{
            xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &createDamage)};
        if (xcb_generic_error_t* failed = xcb_request_check(connection, cookie)) {
            std::free(failed);
            return -1;
        }
        return extension->first_event;
    }

    long changeCount() const {
        std::lock_guard lock(mutex_);
        return changeCount_;
    }

    // Reads the area back and compares it with the copy; a change is dated to when, and counted
    // as one of the screen's changes unless only the copy is being checked.
    void read(const Display& display, const Area& area, Clock::time_point when,
              bool record = true) {
        const Clock::time_point asked = Clock::now();
        const auto width = static_cast<std::uint16_t>(area.right - area.left);
        const auto height = static_cast<std::uint16_t>(area.bottom - area.top);
        const auto cookie =
            xcb_get_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, display.screen->root,
                          static_cast<std::int16_t>(area.left), static_cast<std::int16_t>(area.top),
                          width, height, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(display.connection, cookie, nullptr);
        if (!reply)
            Fail("cannot read the screen");
        const auto* data = reinterpret_cast<const char*>(xcb_get_image_data(reply));
        const auto length = static_cast<std::size_t>(xcb_get_image_data_length(reply));
        const std::size_t rowBytes = length / height;
        const std::size_t pixelBytes = rowBytes / width;
        const Clock::time_point answered = Clock::now();

        std::lock_guard lock(mutex_);
        const std::size_t screenRow = pixelBytes * static_cast<std::size_t>(width_);
        if (current_.empty())
            current_.assign(screenRow * static_cast<std::size_t>(height_), '\0');
        bool changed = false;
        for (int row = 0; row < height; ++row) {
            char* copy = current_.data() + screenRow * static_cast<std::size_t>(area.top + row) +
                         pixelBytes * static_cast<std::size_t>(area.left);
            const char* read = data + rowBytes * static_cast<std::size_t>(row);
            const std::size_t bytes = pixelBytes * width;
            if (std::memcmp(copy, read, bytes) != 0) {
                std::memcpy(copy, read, bytes);
                changed = true;
            }
        }
        std::free(reply);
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

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int width_ = 0;
    int height_ = 0;
    bool usesDamage_ = false;
    std::string current_;
    std::string baseline_;
    std::vector<Change> changes_;
    Clock::time_point lastChange_{};
    Clock::time_point lastPoll_{};
    long polls_ = 0;
    long reads_ = 0;
    long changeCount_ = 0;
    long missedChecks_ = 0;
    bool lastCheckMissed_ = false;
    std::atomic<bool> checkRequested_{false};
    Clock::duration readTime_{};
    std::atomic<bool> running_{true};
    std::thread thread_;
};

xcb_extension_t ScreenWatcher::damageExtension_ = {"DAMAGE", 0};

// Listens to the X server for the mapping of the window captioned "Зорвиль" of one process.
class MapWatcher {
public:
    MapWatcher() : thread_([this] { watch(); }) {
        std::unique_lock lock(mutex_);
        // The root window is watched before the first program starts.
        while (!listening_)
            listeningChanged_.wait(lock);
    }
    ~MapWatcher() {
        running_ = false;
        thread_.join();
    }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    void expect(pid_t pid) {
        std::lock_guard lock(mutex_);
        pid_ = pid;
        mapped_.reset();
    }

    std::optional<Clock::time_point> mapped() const {
        std::lock_guard lock(mutex_);
        return mapped_;
    }

private:
    void watch() {
        Display display;
        xcb_connection_t* connection = display.connection;
        const xcb_atom_t netWmName = display.atom("_NET_WM_NAME");
        const xcb_atom_t netWmPid = display.atom("_NET_WM_PID");
        const xcb_atom_t utf8String = display.atom("UTF8_STRING");
        const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, display.screen->root, XCB_CW_EVENT_MASK,
                                     &rootMask);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        {
            std::lock_guard lock(mutex_);
            listening_ = true;
        }
        listeningChanged_.notify_all();

        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        while (running_) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection);
            if (!event) {
                if (xcb_connection_has_error(connection))
                    Fail("lost the X server");
                poll(&descriptor, 1, 20);
                continue;
            }
            // Dated as it is read: this thread does nothing else while the program starts.
            const Clock::time_point seen = Clock::now();
            const auto type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Each new top-level window is watched itself too: once the window manager has
                // reparented it, its own mapping is no longer reported on the root window.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (isExpectedWindow(display, map->window, netWmName, netWmPid, utf8String)) {
                    std::lock_guard lock(mutex_);
                    if (!mapped_)
                        mapped_ = seen;
                }
            }
            std::free(event);
        }
    }

    bool isExpectedWindow(const Display& display, xcb_window_t window, xcb_atom_t netWmName,
                          xcb_atom_t netWmPid, xcb_atom_t utf8String) const {
        pid_t expected;
        {
            std::lock_guard lock(mutex_);
            expected = pid_;
        }
        const std::string pid = display.property(window, netWmPid, XCB_ATOM_CARDINAL);
        if (pid.size() != sizeof(std::uint32_t))
            return false;
        std::uint32_t value = 0;
        std::memcpy(&value, pid.data(), sizeof value);
        return static_cast<pid_t>(value) == expected &&
               display.property(window, netWmName, utf8String) == kMainCaption;
    }

    mutable std::mutex mutex_;
    std::condition_variable listeningChanged_;
    bool listening_ = false;
    pid_t pid_ = 0;
    std::optional<Clock::time_point> mapped_;
    std::atomic<bool> running_{true};
    std::thread thread_;
};

double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // kB
    }
    Fail("no VmRSS for process " + std::to_string(pid));
}

struct Sample {
    double mapped = 0; // ms
    double stable = 0; // ms
    double rss = 0;    // MiB
};

struct Options {
    std::string program;
    std::string bare;
    int pairs = 9;
    int warmup = 1;
    int quietMs = 300;
    bool damage = true;
    bool trace = false;
};

Sample Run(const std::string& file, ScreenWatcher& screen, MapWatcher& windows,
           const Options& options) {
    const auto quiet = std::chrono::milliseconds(options.quietMs);
    screen.waitForBaseline(std::chrono::milliseconds(200));
    screen.clearChanges();

    char* argv[] = {const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    const Clock::time_point launched = Clock::now();
    if (const int error = posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ))
        Fail("cannot start " + file + ": " + std::strerror(error));
    windows.expect(pid);

    const auto deadline = launched + kTimeout;
    std::optional<Clock::time_point> mapped;
    while (!(mapped = windows.mapped())) {
        if (Clock::now() > deadline)
            Fail(file + " did not map its window");
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail(file + " ended before its window was mapped");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    std::this_thread::sleep_until(*mapped + kRssDelay);
    Sample sample;
    sample.rss = ResidentMiB(pid);

    std::optional<Clock::time_point> stable;
    while (!(stable = screen.settledAfter(*mapped, quiet))) {
        if (Clock::now() > deadline)
            Fail("the screen did not settle after starting " + file);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!screen.copyWasComplete())
        std::fprintf(stderr, "bench_startup: warning: the screen changed unseen while %s ran\n",
                     file.c_str());
    sample.mapped = Milliseconds(*mapped - launched).count();
    if (options.trace) {
        std::printf("  %s: launched at %.3f ms of the monotonic clock, mapped at %.1f ms; changes:",
                    file.c_str(), Milliseconds(launched.time_since_epoch()).count(), sample.mapped);
        for (const ScreenWatcher::Change& change : screen.changes())
            std::printf(" %.1f (%dx%d+%d+%d)", Milliseconds(change.time - launched).count(),
                        change.area.right - change.area.left, change.area.bottom - change.area.top,
                        change.area.left, change.area.top);
        std::printf("\n");
    }
    sample.stable = Milliseconds(*stable - launched).count();

    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            Fail("missing value for " + flag);
        const char* value = argv[++i];
        if (flag == "--program")
            options.program = value;
        else if (flag == "--bare")
            options.bare = value;
        else if (flag == "--pairs")
            options.pairs = std::atoi(value);
        else if (flag == "--warmup")
            options.warmup = std::atoi(value);
        else if (flag == "--quiet")
            options.quietMs = std::atoi(value);
        else if (flag == "--trace")
            options.trace = std::string(value) != "off";
        else if (flag == "--damage")
            options.damage = std::string(value) != "off";
        else
            Fail("unknown option " + flag);
    }
    if (options.program.empty() || options.bare.empty() || options.pairs < 1 ||
        options.warmup < 0 || options.quietMs < 1)
        Fail("usage: bench_startup --program PATH --bare PATH [--pairs N] [--warmup N] "
             "[--quiet MS] [--damage off] [--trace on]");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);

    MapWatcher windows;
    ScreenWatcher screen(options.damage);
    screen.waitForQuiet(std::chrono::milliseconds(500));
    screen.takeBaseline();

    std::vector<Sample> program;
    std::vector<Sample> bare;
    double readMs = 0;
    long reads = 0;
    long runs = 0;
    std::printf("%-8s %4s %10s %10s %9s\n", "run", "", "mapped ms", "stable ms", "RSS MiB");
    for (int pair = 0; pair < options.warmup + options.pairs; ++pair) {
        const bool counted = pair >= options.warmup;
        for (const bool isProgram : {true, false}) {
            const Sample sample =
                Run(isProgram ? options.program : options.bare, screen, windows, options);
            readMs += screen.meanReadMilliseconds();
            reads += screen.reads();
            ++runs;
            std::printf("%-8s %4d %10.1f %10.1f %9.1f%s\n", isProgram ? "program" : "bare",
                        pair + 1, sample.mapped, sample.stable, sample.rss,
                        counted ? "" : "  (warm-up)");
            std::fflush(stdout);
            if (counted)
                (isProgram ? program : bare).push_back(sample);
        }
    }

    const auto median = [](const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*field);
        return Median(values);
    };
    const double mappedA = median(program, &Sample::mapped);
    const double mappedB = median(bare, &Sample::mapped);
    const double stableA = median(program, &Sample::stable);
    const double stableB = median(bare, &Sample::stable);
    const double rssA = median(program, &Sample::rss);
    const double rssB = median(bare, &Sample::rss);

    std::printf(
        "\nmedians of %d runs each; quiet period %d ms; %s, %.0f reads a run, %.2f ms each\n",
        options.pairs, options.quietMs,
        screen.usesDamage() ? "screen read where drawn (DAMAGE)" : "whole screen read",
        static_cast<double>(reads) / static_cast<double>(runs), readMs / static_cast<double>(runs));
    std::printf("%-20s %10s %10s %8s\n", "", "program", "bare Qt", "ratio");
    std::printf("%-20s %10.1f %10.1f %8.2f\n", "mapped (ms)", mappedA, mappedB, mappedA / mappedB);
    std::printf("%-20s %10.1f %10.1f %8.2f  (target: at most 1.25)\n", "pixels stable (ms)",
                stableA, stableB, stableA / stableB);
    std::printf("%-20s %10.1f %10.1f %8.2f  (target: at most 1.30)\n", "resident (MiB)", rssA, rssB,
                rssA / rssB);
    return 0;
}
