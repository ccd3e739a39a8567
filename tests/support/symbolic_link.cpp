/*
 * Makes symbolic links on real files. Under Wine, detected by a kernel32 export, it converts both
 * paths to host paths, runs the host's ln through the Z: drive and polls until the link appears.
 * Elsewhere it calls CreateSymbolicLinkW with the directory flag chosen from the target's
 * attributes.
 */
#include "symbolic_link.h"

#include <windows.h>

#include <memory>

namespace norvalex::test {
namespace {

// Wine's name of a path on the host, or null outside Wine.
using HostNameFunction = char*(CDECL*)(const wchar_t*);

// GetProcAddress yields null when kernel32 lacks the export, which makes the pointer null outside
// Wine; the cast through void* converts the returned function pointer.
HostNameFunction WineHostName() {
    return reinterpret_cast<HostNameFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
}

// HostPath frees each host path with HeapFree on the process heap.
struct HeapText {
    void operator()(char* text) const { HeapFree(GetProcessHeap(), 0, text); }
};
using HostPath = std::unique_ptr<char, HeapText>;

std::wstring Widen(const char* text) {
    // With a length of -1, the count includes the terminating null, so the string gets one unit
    // less; a failed conversion gives 0 and an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

// Runs the host's ln. Wine cannot wait for a host process, so the link is
// awaited instead.
bool MakeHostLink(HostNameFunction hostName, const std::wstring& link, const std::wstring& target) {
    const HostPath hostLink(hostName(link.c_str()));
    const HostPath hostTarget(hostName(target.c_str()));
    // Both paths need host names; otherwise nothing is run.
    if (!hostLink || !hostTarget) return false;
    std::wstring command =
        L"Z:\\bin\\ln -s \"" + Widen(hostTarget.get()) + L"\" \"" + Widen(hostLink.get()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // The handles are closed at once, since the process is not waited on.
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    // At most 500 checks 20 ms apart: about ten seconds for the link to appear.
    for (int wait = 0; wait < 500; ++wait) {
        if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace

bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target) {
    if (const HostNameFunction hostName = WineHostName()) {
        return MakeHostLink(hostName, link, target);
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // A folder target needs SYMBOLIC_LINK_FLAG_DIRECTORY; the target must already exist to tell
    // which kind it is.
    const DWORD flags = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    return CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) != 0;
}

}  // namespace norvalex::test
