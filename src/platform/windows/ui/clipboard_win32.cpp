// The editor's clipboard on Win32: the text is put on the system clipboard at once, in both
// forms programs ask for (UTF-16 and the ANSI code page), owned by the editor's window. The
// system keeps the blocks; nothing is served later, unlike X's selections.

#include "platform/child_window.h"
#include "platform/windows/wide_text.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace vantor::platform {

namespace {

// Hands `bytes` bytes of `data` to the clipboard as `format`; the block is the clipboard's once
// it takes it, and freed here when it does not.
bool putOnClipboard(UINT format, const void* data, std::size_t bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) {
        return false;
    }
    void* locked = ::GlobalLock(block);
    if (locked == nullptr) {
        ::GlobalFree(block);
        return false;
    }
    std::memcpy(locked, data, bytes);
    ::GlobalUnlock(block);
    if (::SetClipboardData(format, block) == nullptr) {
        ::GlobalFree(block);
        return false;
    }
    return true;
}

// The ANSI code page's form of `wide`, for programs that read CF_TEXT only; characters the code
// page lacks become its default character.
std::string ansiOf(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string ansi(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                          length, nullptr, nullptr);
    return ansi;
}

} // namespace

bool ChildWindow::copyTextToClipboard(std::string_view text) {
    HWND owner = reinterpret_cast<HWND>(nativeHandle());
    if (owner == nullptr) {
        return false;
    }
    const std::wstring wide = windows::widenForDisplay(text);
    const std::string ansi = ansiOf(wide);
    // Another program holding the clipboard open refuses it: then nothing on it changes.
    if (::OpenClipboard(owner) == FALSE) {
        return false;
    }
    bool copied = false;
    if (::EmptyClipboard() != FALSE) {
        // Both forms with their terminating zero, which the clipboard's readers expect. The
        // UTF-16 one is the text; without the ANSI one the system would make it from that.
        copied = putOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        putOnClipboard(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    }
    ::CloseClipboard();
    return copied;
}

} // namespace vantor::platform
