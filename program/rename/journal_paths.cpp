/*
 * Checks the folders and names read from a journal, and normalises folder paths the user chooses.
 * A folder must be a drive or share path ending in a backslash. A name must be a valid file name,
 * optionally inside one temporary subfolder. A sub-folder must be valid names joined by single
 * backslashes.
 */
#include "journal_paths.h"

#include <algorithm>

#include "file_name_check.h"
#include "undo_journal.h"

namespace norvalex {
namespace {

bool IsAsciiLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

bool IsHexDigit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') ||
           (unit >= u'a' && unit <= u'f');
}

// A name component that the system would keep as written.
bool IsPlainComponent(std::u16string_view component) {
    // The empty name, names of dots and spaces only such as "." or "..", and any name holding a
    // separator or colon are refused.
    const bool onlyDotsAndSpaces =
        std::all_of(component.begin(), component.end(),
                    [](char16_t unit) { return unit == u'.' || unit == u' '; });
    return !component.empty() && !onlyDotsAndSpaces &&
           component.find_first_of(u":/\\") == std::u16string_view::npos;
}

}  // namespace

bool IsSubfolderName(std::u16string_view component) {
    return component.size() == kSubfolderNameLength &&
           std::all_of(component.begin(), component.end(), IsHexDigit);
}

bool IsJournalFolder(std::u16string_view folder) {
    if (folder.empty() || folder.back() != u'\\' ||
        folder.find(u'/') != std::u16string_view::npos) {
        return false;
    }
    if (folder.size() >= 3 && IsAsciiLetter(folder[0]) && folder[1] == u':' && folder[2] == u'\\') {
        // Searching from index 2 skips the drive's own colon, so any later colon, as in a stream
        // name, refuses the folder.
        return folder.find(u':', 2) == std::u16string_view::npos;
    }
    // "\\server\share\": neither the device namespaces "\\?\" and "\\.\" nor
    // an empty server or share.
    if (folder.substr(0, 2) != u"\\\\") {
        return false;
    }
    const std::u16string_view rest = folder.substr(2);
    const std::size_t serverEnd = rest.find(u'\\');
    const std::u16string_view server = rest.substr(0, serverEnd);
    // "\\?\" gives the server "?", refused here; "\\.\" gives ".", refused as dots only.
    if (serverEnd == std::u16string_view::npos || !IsPlainComponent(server) || server == u"?") {
        return false;
    }
    const std::u16string_view afterServer = rest.substr(serverEnd + 1);
    // The share runs up to the next backslash, which the trailing backslash guarantees:
    // "\\srv\share\" gives server "srv" and share "share". No colon may appear anywhere.
    return IsPlainComponent(afterServer.substr(0, afterServer.find(u'\\'))) &&
           folder.find(u':') == std::u16string_view::npos;
}

bool IsUndoableFolder(std::u16string_view folder) {
    // The folder must be strictly shorter than the capacity.
    return IsJournalFolder(folder) && folder.size() < UndoJournal::kFolderCapacity;
}

std::u16string NormalFolderPath(std::u16string_view path) {
    std::u16string text(path);
    std::replace(text.begin(), text.end(), u'/', u'\\');
    // "\\?\UNC\srv\x" drops its eight-unit prefix to become "\\srv\x", and "\\?\C:\a" drops four
    // units to become "C:\a".
    if (text.rfind(u"\\\\?\\UNC\\", 0) == 0) {
        text = u"\\\\" + text.substr(8);
    } else if ((text.rfind(u"\\\\?\\", 0) == 0 || text.rfind(u"\\\\.\\", 0) == 0) &&
               text.size() >= 6 && IsAsciiLetter(text[4]) && text[5] == u':') {
        text = text.substr(4);
    }
    // A share keeps the two backslashes it starts with.
    const std::size_t start = text.rfind(u"\\\\", 0) == 0 ? 2 : 0;
    std::u16string normal = text.substr(0, start);
    for (std::size_t at = start; at < text.size(); ++at) {
        // A backslash right after another is dropped, so "C:\\a//b" becomes "C:\a\b\".
        if (text[at] == u'\\' && normal.size() > start && normal.back() == u'\\') {
            continue;
        }
        normal += text[at];
    }
    if (!normal.empty() && normal.back() != u'\\') {
        normal += u'\\';
    }
    return normal;
}

bool IsSafeJournalName(std::u16string_view name) {
    const std::size_t separator = name.find(u'\\');
    if (separator == std::u16string_view::npos) {
        return IsValidFileName(name);
    }
    // Only the first backslash splits the name, and the part before it must be a subfolder name.
    return IsSubfolderName(name.substr(0, separator)) &&
           IsValidFileName(name.substr(separator + 1));
}

bool IsSafeJournalFolder(std::u16string_view folder) {
    // An empty folder, meaning the journal's folder itself, passes.
    while (!folder.empty()) {
        const std::size_t separator = folder.find(u'\\');
        if (!IsValidFileName(folder.substr(0, separator))) {
            return false;
        }
        if (separator == std::u16string_view::npos) {
            return true;
        }
        folder.remove_prefix(separator + 1);
        if (folder.empty()) {
            return false;  // a trailing backslash
        }
    }
    return true;
}

}  // namespace norvalex
