// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What Windows reads of a program file's resources, for the checks of the built program
// (check-resources.sh); a plain Win32 program run under Wine, asking as Explorer and the program
// loader ask.
//
//   resource-report.exe FILE.exe
//     One line for each finding, its fields separated by tabs:
//       icon         width x height and bits per pixel of each image of the file's first icon
//                    (the one Explorer and the shortcuts show), in the order stored
//       icon-named   IDI_ICON1 where an icon of that name is there to load (the one Qt's window
//                    class takes)
//       version      the fixed file and product versions, as a.b.c.d
//       string       a name and its value from the version information's first translation, for
//                    each of the names Windows' Properties show
//       manifest     "loaded" where Windows makes an activation context of the file's manifest,
//                    else "failed" and the error
//       controls     the folder the common controls DLL is loaded from in that context (its
//                    side-by-side assembly where the manifest asks for version 6)
//       supported-os the GUID of each Windows release the manifest declares itself written for
//       dpi          the manifest's dpiAwareness and dpiAware settings, as Windows reads them
// Texts are written in UTF-8.

#include "tests/windows/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Resource types and names, in their wide forms.
const auto kGroupIcon = MAKEINTRESOURCEW(14);
const auto kProgramManifest = MAKEINTRESOURCEW(1);

// An icon group resource as stored: a header and one entry per image.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colors;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// The compatibility section of an activation context, as Windows 10 and Wine lay it out: each
// element has the highest version tested after its type, which MinGW-w64's headers leave out.
struct CompatibilityElement {
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    ULONGLONG maxVersionTested;
};
struct CompatibilityInformation {
    DWORD count;
    CompatibilityElement first; // and the others after it
};

BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    auto* first = reinterpret_cast<std::wstring*>(found);
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name))
                                  : std::wstring(name);
    return FALSE; // the first one is enough
}

void ReportIcons(HMODULE file) {
    std::wstring first;
    EnumResourceNamesW(file, kGroupIcon, FirstName, reinterpret_cast<LONG_PTR>(&first));
    if (first.empty())
        return;
    const wchar_t* name = first[0] == L'#'
                              ? MAKEINTRESOURCEW(std::wcstoul(first.c_str() + 1, nullptr, 10))
                              : first.c_str();
    HRSRC resource = FindResourceW(file, name, kGroupIcon);
    const auto* header =
        resource ? static_cast<const GroupIconHeader*>(LockResource(LoadResource(file, resource)))
                 : nullptr;
    if (!header)
        return;
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    for (WORD i = 0; i < header->count; ++i) {
        const GroupIconEntry& entry = entries[i];
        std::printf("icon\t%dx%d\t%d\n", entry.width ? entry.width : 256,
                    entry.height ? entry.height : 256, entry.bitCount);
    }
    if (FindResourceW(file, L"IDI_ICON1", kGroupIcon))
        std::printf("icon-named\tIDI_ICON1\n");
}

void ReportVersion(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (!size)
        return;
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data()))
        return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        const auto print = [](const char* which, DWORD high, DWORD low) {
            std::printf("version\t%s\t%d.%d.%d.%d\n", which, HIWORD(high), LOWORD(high),
                        HIWORD(low), LOWORD(low));
        };
        print("file", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        print("product", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return;
    for (const wchar_t* key : {L"FileDescription", L"ProductName", L"CompanyName", L"FileVersion",
                               L"ProductVersion", L"LegalCopyright", L"OriginalFilename"}) {
        wchar_t query[128];
        std::swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\%ls",
                      translation->language, translation->codePage, key);
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &length) && value)
            std::printf("string\t%s\t%s\n", Utf8(key).c_str(), Utf8(value).c_str());
    }
}

void ReportSetting(HANDLE context, const wchar_t* space, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &written))
        std::printf("dpi\t%s\t%s\n", Utf8(name).c_str(), Utf8(value).c_str());
}

void ReportManifest(const wchar_t* path) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path;
    request.lpResourceName = kProgramManifest;
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::printf("manifest\tfailed\t%lu\n", GetLastError());
        return;
    }
    std::printf("manifest\tloaded\n");

    ULONG_PTR cookie = 0;
    if (ActivateActCtx(context, &cookie)) {
        if (HMODULE controls = LoadLibraryW(L"comctl32.dll")) {
            wchar_t file[MAX_PATH] = {};
            GetModuleFileNameW(controls, file, MAX_PATH);
            std::wstring folder(file);
            folder.erase(folder.find_last_of(L'\\'));
            folder.erase(0, folder.find_last_of(L'\\') + 1);
            std::printf("controls\t%s\n", Utf8(folder.c_str()).c_str());
            FreeLibrary(controls);
        }
        DeactivateActCtx(0, cookie);
    }

    std::vector<BYTE> buffer(4096);
    SIZE_T written = 0;
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                     buffer.data(), buffer.size(), &written)) {
        const auto* info = reinterpret_cast<const CompatibilityInformation*>(buffer.data());
        const auto* elements = reinterpret_cast<const CompatibilityElement*>(
            buffer.data() + offsetof(CompatibilityInformation, first));
        for (DWORD i = 0; i < info->count; ++i) {
            if (elements[i].type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                continue;
            const GUID& id = elements[i].id;
            std::printf("supported-os\t{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}\n",
                        id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                        id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        }
    }
    ReportSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                  L"dpiAwareness");
    ReportSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
    ReleaseActCtx(context);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource-report.exe FILE.exe\n");
        return 2;
    }
    HMODULE file =
        LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!file) {
        std::fprintf(stderr, "cannot read %ls: %lu\n", argv[1], GetLastError());
        return 1;
    }
    ReportIcons(file);
    FreeLibrary(file);
    ReportVersion(argv[1]);
    ReportManifest(argv[1]);
    std::fflush(stdout);
    return 0;
}
