// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// A window manager that answers the request for a window's frame only a while after it was made:
// the window's first show waits for the answer and opens at its designed outer size, the frame
// taken off before mapping. Runs on an X server without a window manager, where the test plays
// that part itself: it offers the frame request and answers it late, mapping nothing.

#include "tools/x11/XConnection.h"
#include "ui/controls/FormWindow.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <thread>

using zorvil::ui::FormWindow;
using zorvil::ui::WindowDesign;

namespace {

// Late, yet well within the program's patience for the answer even on a loaded machine.
constexpr auto kAnswerDelay = std::chrono::milliseconds(20);
// left, right, top, bottom, as the property lists them
constexpr std::uint32_t kFrame[4] = {3, 5, 22, 4};

// Answers every frame request on a thread and a connection of its own, each after the delay.
class LateFrameAnswers {
public:
    LateFrameAnswers() {
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_.connection(), x_.root(), XCB_CW_EVENT_MASK, &events);
        // The root says which requests the (absent) window manager takes.
        const xcb_atom_t supported = x_.atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, x_.root(),
                            x_.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1, &supported);
        request_ = supported;
        extents_ = x_.atom("_NET_FRAME_EXTENTS");
        x_.sync();
        thread_ = std::thread([this] { answer(); });
    }
    ~LateFrameAnswers() {
        stop_ = true;
        thread_.join();
        xcb_delete_property(x_.connection(), x_.root(), x_.atom("_NET_SUPPORTED"));
        x_.sync();
    }
    bool isConnected() const { return x_.isConnected(); }
    int answered() const { return answered_; }

private:
    void answer() {
        pollfd readable{xcb_get_file_descriptor(x_.connection()), POLLIN, 0};
        while (!stop_) {
            xcb_generic_event_t* event = xcb_poll_for_event(x_.connection());
            if (!event) {
                poll(&readable, 1, 20);
                continue;
            }
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == request_) {
                std::this_thread::sleep_for(kAnswerDelay);
                // Counted before it is sent: the program may read the answer before this thread
                // runs again.
                ++answered_;
                xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, message->window,
                                    extents_, XCB_ATOM_CARDINAL, 32, 4, kFrame);
                xcb_flush(x_.connection());
            }
            std::free(event);
        }
    }

    zorvil::x11::XConnection x_;
    xcb_atom_t request_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    std::atomic<bool> stop_ = false;
    std::atomic<int> answered_ = 0;
    std::thread thread_;
};

} // namespace

class FrameAnswer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFirstShowWaitsForALateAnswer() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        LateFrameAnswers windowManager;
        QVERIFY(windowManager.isConnected());

        FormWindow window(WindowDesign{QStringLiteral("Test"), {10, 10}, {320, 220}});
        const QSize client(320 - 3 - 5, 220 - 22 - 4);
        window.show();
        // The frame was taken off before the window was mapped, within the show itself.
        QCOMPARE(window.size(), client);
        QCOMPARE(windowManager.answered(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), client);
    }
};

QTEST_MAIN(FrameAnswer)
#include "tst_frame_answer.moc"
