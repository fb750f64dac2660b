// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What Windows itself says of a program's windows, for the checks that look at the program from
// outside (check-program.sh); a plain Win32 program that runs beside it, in the same Wine prefix.
//
//   window-report.exe list PROGRAM.exe
//     One line for each top-level window of the processes run from PROGRAM.exe, in the stacking
//     order, top first; the fields are separated by tabs:
//       window   the window's handle, in hexadecimal
//       class    its window class ("#32770" for a message box)
//       title    its caption
//       owner    the caption of the window that owns it, or "-" where none does
//       state    what of these holds, separated by commas, or "-": visible, minimized,
//                maximized, disabled, tool (a tool window), taskbar (the taskbar shows it: visible,
//                and either unowned and no tool window or marked for the taskbar), foreground
//       outer    its rectangle as Windows reports it (GetWindowRect): left,top,width,height
//   window-report.exe texts WINDOW
//     The window's controls, one line each in their order: the control's class and its text,
//     separated by a tab.
//   window-report.exe minimize WINDOW
//   window-report.exe restore WINDOW
//   window-report.exe close WINDOW
//     Sends the window the command that its minimize box, its restore box, or its close box
//     sends when clicked (WM_SYSCOMMAND, SC_MINIMIZE, SC_RESTORE or SC_CLOSE); the taskbar sends
//     the same to its entries.
//   window-report.exe running PROGRAM.exe
//     The number of processes that run PROGRAM.exe.
//   window-report.exe start SHOW PROGRAM.exe
//     Starts the program as a shortcut does with its "Run" setting: the startup information asks
//     its first window to be shown with the show command SHOW (a number: 3 maximized, 7
//     minimized without activating, ...). Does not wait for it.
// Texts are written in UTF-8.

#include "tests/windows/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace {

std::string Title(HWND window) {
    wchar_t title[512] = {};
    GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    return Utf8(title);
}

// The file name of the program a process runs, without its folder.
std::wstring ProgramOf(DWORD process) {
    std::wstring name;
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle)
        return name;
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (QueryFullProcessImageNameW(handle, 0, path, &size)) {
        name = path;
        const std::size_t slash = name.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            name.erase(0, slash + 1);
    }
    CloseHandle(handle);
    return name;
}

void Report(HWND window) {
    wchar_t className[256] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    const HWND owner = GetWindow(window, GW_OWNER);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool visible = IsWindowVisible(window);
    const bool tool = (extended & WS_EX_TOOLWINDOW) != 0;
    // The rule by which the taskbar gives a window a button of its own.
    const bool taskbar = visible && ((extended & WS_EX_APPWINDOW) != 0 || (!owner && !tool));

    std::string state;
    const auto add = [&state](bool holds, const char* word) {
        if (!holds)
            return;
        if (!state.empty())
            state += ',';
        state += word;
    };
    add(visible, "visible");
    add(IsIconic(window), "minimized");
    add(IsZoomed(window), "maximized");
    add(!IsWindowEnabled(window), "disabled");
    add(tool, "tool");
    add(taskbar, "taskbar");
    add(GetForegroundWindow() == window, "foreground");

    RECT outer{};
    GetWindowRect(window, &outer);
    std::printf("%llx\t%s\t%s\t%s\t%s\t%ld,%ld,%ld,%ld\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
                Utf8(className).c_str(), Title(window).c_str(), owner ? Title(owner).c_str() : "-",
                state.empty() ? "-" : state.c_str(), outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top);
}

int List(const wchar_t* program) {
    // Top first: the first top-level window, then each one below it.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (_wcsicmp(ProgramOf(process).c_str(), program) == 0)
            Report(window);
    }
    std::fflush(stdout);
    return 0;
}

HWND WindowNamed(const wchar_t* handle) {
    const auto window = reinterpret_cast<HWND>(std::wcstoull(handle, nullptr, 16));
    if (!IsWindow(window)) {
        std::fprintf(stderr, "no window %ls\n", handle);
        return nullptr;
    }
    return window;
}

BOOL CALLBACK ReportText(HWND control, LPARAM) {
    wchar_t className[256] = {};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    std::printf("%s\t%s\n", Utf8(className).c_str(), Title(control).c_str());
    return TRUE;
}

int Texts(const wchar_t* handle) {
    const HWND window = WindowNamed(handle);
    if (!window)
        return 1;
    EnumChildWindows(window, ReportText, 0);
    std::fflush(stdout);
    return 0;
}

int Command(const wchar_t* handle, WPARAM command) {
    const HWND window = WindowNamed(handle);
    return window && PostMessageW(window, WM_SYSCOMMAND, command, 0) ? 0 : 1;
}

int Running(const wchar_t* program) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 1;
    int running = 0;
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snapshot, &process); more;
         more = Process32NextW(snapshot, &process)) {
        if (_wcsicmp(ProgramOf(process.th32ProcessID).c_str(), program) == 0)
            ++running;
    }
    CloseHandle(snapshot);
    std::printf("%d\n", running);
    std::fflush(stdout);
    return 0;
}

int Start(const wchar_t* show, const wchar_t* program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(std::wcstoul(show, nullptr, 10));
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls: %lu\n", program, GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"list") == 0)
        return List(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"texts") == 0)
        return Texts(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"minimize") == 0)
        return Command(argv[2], SC_MINIMIZE);
    if (argc == 3 && std::wcscmp(argv[1], L"restore") == 0)
        return Command(argv[2], SC_RESTORE);
    if (argc == 3 && std::wcscmp(argv[1], L"close") == 0)
        return Command(argv[2], SC_CLOSE);
    if (argc == 3 && std::wcscmp(argv[1], L"running") == 0)
        return Running(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"start") == 0)
        return Start(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: window-report.exe list PROGRAM.exe | texts WINDOW | minimize "
                 "WINDOW | restore WINDOW | close WINDOW | running PROGRAM.exe | start SHOW "
                 "PROGRAM.exe\n");
    return 2;
}
