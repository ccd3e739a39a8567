/*
 * Lists a folder and its renaming preview, and prints them for the console commands. ListFolder
 * fills a FolderPreview in steps: it puts the path in normal form, scans the folder into `current`
 * in the chosen order and filter, then builds `preview` from it with the rules. Row i of `preview`
 * is the new name of row i of `current`. PrintPreview and PrintConflicts rely on that pairing, so
 * ListFolder must run first. Text rows are separated by tabs; JSON rows are one object per line,
 * with names passed through JsonString.
 */
#include "folder_preview.h"

#include <windows.h>

#include "console_io.h"
#include "entry_path.h"
#include "journal_paths.h"
#include "preview_list.h"
#include "scan_directory.h"
#include "wide_path.h"

namespace norvalex::console {
namespace {

// A JSON string: quotes, backslashes and control characters escaped, and
// surrogates without a partner as \u escapes, so that every name a folder
// can hold comes through exactly.
std::wstring JsonString(std::u16string_view text) {
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring out = L"\"";
    auto escape = [&](char16_t unit) {
        out += L"\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high surrogate followed by a low one is a valid pair and is copied as it is; the ++i
        // steps past the low unit so it is not seen again.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(unit);
            out += static_cast<wchar_t>(text[++i]);
        } else if (high || low || unit < 0x20) {
            escape(unit);
        } else if (unit == u'"' || unit == u'\\') {
            out += L'\\';
            out += static_cast<wchar_t>(unit);
        } else {
            out += static_cast<wchar_t>(unit);
        }
    }
    return out + L"\"";
}

// A row's names as paths from the listed folder (the names alone for its own
// entries): the preview row lives in the folder of its current row.
std::u16string NewPath(const CFileItem& current, const CFileItem& preview) {
    return JoinRelative(current.folder, preview.name);
}

std::wstring TextRow(const CFileItem& current, const CFileItem& preview) {
    return ToWide(RelativePath(current)) + L"\t" + ToWide(NewPath(current, preview)) + L"\t" +
           MarkName(preview.conflict) + L"\n";
}

}  // namespace

bool ListFolder(const std::wstring& path, const Options& options, FolderPreview& rows) {
    rows.folder = NormalFolderPath(FromWide(path));
    const DWORD attributes = GetFileAttributesW(WidePtr(rows.folder));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    // Sort order and capture folder are set before ScanDirectory, which is handed the same
    // captures the preview build reads.
    rows.current.SetSortOrder(options.sortColumn, options.sortAscending);
    rows.captures.SetFolder(rows.folder);
    ScanDirectory(rows.folder, rows.current, &options.filter,
                  OrderingOptions{options.smartSort, u"Folder", &rows.captures});
    // Numbering state is made from the rules for this listing alone and passed to
    // BuildPreviewList.
    NumberingState numbering = StartNumbering(options.rules);
    BuildPreviewList(rows.current, rows.preview, options.rules, numbering, &rows.captures,
                     FolderNameOf(rows.folder), rows.folder.size());
    return true;
}

const wchar_t* MarkName(NameConflict conflict) {
    switch (conflict) {
        case NameConflict::InvalidName:
            return L"invalid-name";
        case NameConflict::SameNewName:
            return L"same-new-name";
        case NameConflict::ExistingName:
            return L"existing-name";
        case NameConflict::RegexGaveUp:
            return L"regex-gave-up";
        case NameConflict::None:
            break;
    }
    return L"";
}

void PrintPreview(const FolderPreview& rows, bool json) {
    std::wstring text;
    // Both lists are indexed by the same row, so an entry and its preview are read together.
    for (int row = 0; row < rows.current.RowCount(); ++row) {
        const CFileItem& current = rows.current.Entry(row);
        const CFileItem& preview = rows.preview.Entry(row);
        if (json) {
            text +=
                L"{\"current\":" + JsonString(RelativePath(current)) + L",\"new\":" +
                JsonString(NewPath(current, preview)) + L",\"mark\":\"" +
                (preview.conflict == NameConflict::None ? L"none" : MarkName(preview.conflict)) +
                L"\",\"folder\":" + (current.IsFolder() ? L"true" : L"false") + L"}\n";
        } else {
            text += TextRow(current, preview);
        }
        // The buffer is written out each time it passes 65536 units, so a large folder is not held
        // as one string; the final Write sends what remains, which may be empty.
        if (text.size() > 65536) {
            Out().Write(text);
            text.clear();
        }
    }
    Out().Write(text);
}

void PrintConflicts(const FolderPreview& rows, const std::vector<int>& conflicting) {
    std::wstring text;
    // Rows are indexes into both lists and are printed in the order given, all in one write to
    // standard error.
    for (int row : conflicting) {
        text += TextRow(rows.current.Entry(row), rows.preview.Entry(row));
    }
    Err().Write(text);
}

}  // namespace norvalex::console
