// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What a screen reader on Windows gets from a program's window through UI Automation, asked from
// another process as a screen reader asks (the UiaNode functions of uiautomationcore.dll, which
// the IUIAutomation client is built on); a plain Win32 program run beside the program.
//
//   uia-report.exe WINDOW
//     One line for each answer, its fields separated by tabs:
//       name      the window's element's name
//       child     for each element below it, depth first, to the second level and at most 60:
//                 its level, its control type and its name
//       timeout   the question that had no answer within 10 seconds (the report stops there)
//       answers   whether the window still answers a message within 2 seconds afterwards:
//                 "yes" or "no"
//     The exit code is 0 when every question was answered, 3 when one was not.
// Texts are written in UTF-8.

#include "tests/windows/Utf8.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

namespace {

// uiautomationcore.dll's node functions and structures, which MinGW-w64's headers leave out.
DECLARE_HANDLE(Node);
struct Condition {
    int type; // 0: true for every element
};
struct CacheRequest {
    Condition* viewCondition;
    int scope; // 1: the element alone
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // 1: full
};
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, int, VARIANT*);
using Navigate = HRESULT(WINAPI*)(Node, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, Node*);
using NodeRelease = BOOL(WINAPI*)(Node);

constexpr int kControlTypeProperty = 30003;
constexpr int kNameProperty = 30005;
constexpr int kNextSibling = 1;
constexpr int kFirstChild = 2;
constexpr DWORD kPatience = 10000;
constexpr int kMostElements = 60;
constexpr int kDeepest = 2;

struct Uia {
    NodeFromHandle nodeFromHandle;
    GetPropertyValue getPropertyValue;
    Navigate navigate;
    NodeFromVariant nodeFromVariant;
    NodeRelease nodeRelease;
};

// The questions, asked on a thread of their own so that one left unanswered can be told.
struct Questions {
    Uia uia;
    HWND window;
    const char* asking = "the window's element";
};

std::string NameOf(const Uia& uia, Node node) {
    VARIANT value;
    VariantInit(&value);
    std::string name;
    if (SUCCEEDED(uia.getPropertyValue(node, kNameProperty, &value)) && value.vt == VT_BSTR)
        name = Utf8(value.bstrVal);
    VariantClear(&value);
    return name;
}

int TypeOf(const Uia& uia, Node node) {
    VARIANT value;
    VariantInit(&value);
    int type = 0;
    if (SUCCEEDED(uia.getPropertyValue(node, kControlTypeProperty, &value)) && value.vt == VT_I4)
        type = value.lVal;
    VariantClear(&value);
    return type;
}

// The node next to the given one in a direction, or none.
Node Step(const Uia& uia, Node node, int direction) {
    Condition everything{0};
    CacheRequest request{&everything, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* found = nullptr;
    BSTR structure = nullptr;
    Node next = nullptr;
    if (SUCCEEDED(uia.navigate(node, direction, &everything, &request, &found, &structure)) &&
        found) {
        LONG index[2] = {0, 0};
        VARIANT first;
        VariantInit(&first);
        if (SUCCEEDED(SafeArrayGetElement(found, index, &first)))
            uia.nodeFromVariant(&first, &next);
        SafeArrayDestroy(found);
    }
    SysFreeString(structure);
    return next;
}

int walked = 0;

// The elements below the node, depth first, as a screen reader's review reads them.
void Walk(Questions& questions, Node node, int depth) {
    const Uia& uia = questions.uia;
    questions.asking = depth == 1 ? "the window's first child" : "an element's first child";
    Node child = Step(uia, node, kFirstChild);
    while (child && walked < kMostElements) {
        ++walked;
        questions.asking = "an element's name";
        std::printf("child\t%d\t%d\t%s\n", depth, TypeOf(uia, child), NameOf(uia, child).c_str());
        std::fflush(stdout);
        if (depth < kDeepest)
            Walk(questions, child, depth + 1);
        questions.asking = "an element's next sibling";
        Node next = Step(uia, child, kNextSibling);
        uia.nodeRelease(child);
        child = next;
    }
    if (child)
        uia.nodeRelease(child);
}

DWORD WINAPI Ask(void* data) {
    auto& questions = *static_cast<Questions*>(data);
    const Uia& uia = questions.uia;
    // As screen readers ask: from a thread of the multithreaded apartment, which needs no
    // message loop for the answers to come back.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Node root = nullptr;
    if (FAILED(uia.nodeFromHandle(questions.window, &root)) || !root) {
        std::printf("error\tno element for the window\n");
        std::fflush(stdout);
        questions.asking = nullptr;
        return 0;
    }
    questions.asking = "the window's name";
    std::printf("name\t%s\n", NameOf(uia, root).c_str());
    std::fflush(stdout);
    Walk(questions, root, 1);
    uia.nodeRelease(root);
    questions.asking = nullptr;
    return 0;
}

// A function of the DLL, by its name; through void (*)(), the cast that says the type is known.
template <typename Function> Function Exported(HMODULE dll, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uia-report.exe WINDOW\n");
        return 2;
    }
    const auto window = reinterpret_cast<HWND>(std::wcstoull(argv[1], nullptr, 16));
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!IsWindow(window) || !core) {
        std::fprintf(stderr, "no window %ls, or no UI Automation\n", argv[1]);
        return 2;
    }
    Questions questions{{Exported<NodeFromHandle>(core, "UiaNodeFromHandle"),
                         Exported<GetPropertyValue>(core, "UiaGetPropertyValue"),
                         Exported<Navigate>(core, "UiaNavigate"),
                         Exported<NodeFromVariant>(core, "UiaHUiaNodeFromVariant"),
                         Exported<NodeRelease>(core, "UiaNodeRelease")},
                        window};
    HANDLE asker = CreateThread(nullptr, 0, Ask, &questions, 0, nullptr);
    const bool answered = WaitForSingleObject(asker, kPatience) == WAIT_OBJECT_0;
    if (!answered)
        std::printf("timeout\t%s\n", questions.asking);
    DWORD_PTR ignored = 0;
    const bool answers =
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored) != 0;
    std::printf("answers\t%s\n", answers ? "yes" : "no");
    std::fflush(stdout);
    // A thread still waiting for an answer would keep the process: it ends here.
    ExitProcess(answered ? 0 : 3);
}
