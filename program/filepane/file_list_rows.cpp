// The rows of a file list: the FileList side (the entries in display order,
// held by the list object; the list view only knows how many there are and
// which are selected), sorting and reversing with the selection carried
// along, and the texts the rows show.
#include <algorithm>

#include "app_settings.h"
#include "entry_path.h"
#include "file_list_ctrl.h"
#include "language.h"
#include "private_messages.h"
#include "tree_order.h"

namespace norvalex {

OrderingOptions CurrentOrdering(CaptureTimeSource* captures) {
    return OrderingOptions{theSettings.SmartSort, std::u16string(AsUtf16(FolderTypeText())),
                           captures};
}

std::wstring CellText(CFileItem& item, int column, CaptureTimeSource* captures) {
    // Below the current folder, the path from it.
    if (column == ListColumns::Name) {
        return item.folder.empty() ? std::wstring(AsWide(item.name))
                                   : std::wstring(AsWide(RelativePath(item)));
    }
    if (column == ListColumns::Modified || column == ListColumns::Taken) {
        const bool taken = column == ListColumns::Taken;
        const EntryTimes& times = TimesOfEntry(item, captures, taken);
        const std::optional<LocalDateTime>& time = taken ? times.taken : times.modified;
        std::u16string text;
        if (time) AppendDateText(*time, u"yyyy-MM-dd HH:mm:ss", text);
        return std::wstring(AsWide(text));
    }
    if (item.IsFolder()) return FolderTypeText();
    const std::size_t dot = item.name.rfind(u'.');
    if (dot == std::u16string::npos) {
        item.typeText.reset();
        return {};
    }
    std::wstring type(AsWide(item.name).substr(dot + 1));
    if (!type.empty()) ::CharLowerBuffW(type.data(), static_cast<DWORD>(type.size()));
    item.typeText = std::u16string(AsUtf16(type));
    return type;
}

CFileItem& CFileListCtrl::Entry(int row) const {
    if (filler != nullptr) filler->Fill(row);
    return *rows[static_cast<std::size_t>(row)];
}

bool CFileListCtrl::IsSelected(int row) const { return GetItemState(row, LVIS_SELECTED) != 0; }

std::vector<int> CFileListCtrl::SelectedRows() const {
    std::vector<int> selected;
    if (GetSelectedCount() == 0) return selected;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = GetNextItem(row, LVNI_SELECTED)) {
        selected.push_back(row);
    }
    return selected;
}

void CFileListCtrl::ClearSelection() {
    // Changing a state of every row visits every row, so only what is set.
    if (GetSelectedCount() > 0) SetItemState(-1, 0, LVIS_SELECTED);
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused != -1) SetItemState(focused, 0, LVIS_FOCUSED);
}

void CFileListCtrl::Clear() {
    rows.clear();
    ShowRowCount();
}

void CFileListCtrl::Reserve(int count) { rows.reserve(static_cast<std::size_t>(count)); }

void CFileListCtrl::Append(std::unique_ptr<CFileItem> item) {
    rows.push_back(std::move(item));
    // The list view learns the new count once the run of appends is over.
    if (!countPosted) {
        countPosted = true;
        PostMessage(kShowRowCount);
    }
}

void CFileListCtrl::RedrawRow(int row) const {
    RECT bounds{};
    // The row's drawing covers its bounds: nothing to erase first.
    if (GetItemRect(row, &bounds, LVIR_BOUNDS)) ::InvalidateRect(m_hWnd, &bounds, FALSE);
}

void CFileListCtrl::RowsChanged() {
    ShowRowCount();
    Invalidate(true);
}

void CFileListCtrl::ShowRowCount() {
    const int count = static_cast<int>(rows.size());
    if (count == GetItemCount()) return;
    // The list view keeps the selection by row number; rows that are gone or
    // replaced wholesale take theirs with them.
    if (count == 0) ClearSelection();
    ListView_SetItemCountEx(m_hWnd, count, LVSICF_NOSCROLL);
}

CFileListCtrl::RowStates CFileListCtrl::TakeRowStates() const {
    RowStates states;
    states.selected.assign(rows.size(), false);
    for (int row : SelectedRows()) states.selected[static_cast<std::size_t>(row)] = true;
    states.focused = GetNextItem(-1, LVNI_FOCUSED);
    states.anchor = ListView_GetSelectionMark(m_hWnd);
    return states;
}

void CFileListCtrl::PutRowStates(const std::vector<int>& selected, int focused, int anchor) {
    ClearSelection();
    for (int row : selected) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= 0) SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
    // Setting states moves the mark; it goes where its row went last.
    ListView_SetSelectionMark(m_hWnd, anchor);
    Invalidate(true);
}

std::vector<CFileItem*> CFileListCtrl::Entries() const {
    std::vector<CFileItem*> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) entries.push_back(row.get());
    return entries;
}

void CFileListCtrl::SortRows(int key, const OrderingOptions& options) {
    ShowRowCount();
    const std::vector<CFileItem*> entries = Entries();
    if (HoldsTree(entries)) {
        PutInOrder(SortedTreeOrder(entries, key, options));
        return;
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t row = 0; row < order.size(); ++row) order[row] = row;
    // The comparison does not promise a consistent order for every set of
    // names; a merge sort copes with that.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CompareItems(*rows[a], *rows[b], key, options) < 0;
    });
    PutInOrder(order);
}

void CFileListCtrl::PutInOrder(const std::vector<std::size_t>& order) {
    const RowStates states = TakeRowStates();
    std::vector<std::unique_ptr<CFileItem>> moved(rows.size());
    std::vector<int> selected;
    int focused = -1;
    int anchor = -1;
    for (std::size_t row = 0; row < order.size(); ++row) {
        const std::size_t from = order[row];
        moved[row] = std::move(rows[from]);
        const int index = static_cast<int>(row);
        if (states.selected[from]) selected.push_back(index);
        if (static_cast<int>(from) == states.focused) focused = index;
        if (static_cast<int>(from) == states.anchor) anchor = index;
    }
    rows = std::move(moved);
    PutRowStates(selected, focused, anchor);
}

void CFileListCtrl::ReverseRows() {
    ShowRowCount();
    const std::vector<CFileItem*> entries = Entries();
    if (HoldsTree(entries)) {
        PutInOrder(ReversedTreeOrder(entries));
        return;
    }
    const RowStates states = TakeRowStates();
    std::reverse(rows.begin(), rows.end());
    const int last = static_cast<int>(rows.size()) - 1;
    std::vector<int> selected;
    for (int row = last; row >= 0; --row) {
        if (states.selected[static_cast<std::size_t>(row)]) selected.push_back(last - row);
    }
    const auto mirrored = [last](int row) { return row >= 0 && row <= last ? last - row : -1; };
    PutRowStates(selected, mirrored(states.focused), mirrored(states.anchor));
}

void CFileListCtrl::SetSortOrder(int column, bool ascending) {
    SetSortArrow(column, ascending);
    sortAscending = ascending;
}

int CFileListCtrl::FindRow(const NMLVFINDITEMW& find) const {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || find.lvfi.psz == nullptr) return -1;
    const std::wstring wanted = find.lvfi.psz;
    const int count = static_cast<int>(rows.size());
    if (count == 0 || wanted.empty()) return -1;
    const bool partial = (find.lvfi.flags & LVFI_PARTIAL) != 0;
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    const bool wrap = (find.lvfi.flags & LVFI_WRAP) != 0;
    for (int step = 0; step < count; ++step) {
        const int row = start + step;
        if (row >= count && !wrap) break;
        // A row still being computed has no name to match yet.
        if (!Computed(row % count)) continue;
        const std::wstring name(AsWide(rows[static_cast<std::size_t>(row % count)]->name));
        if (name.size() < wanted.size() || (!partial && name.size() != wanted.size())) continue;
        if (::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(),
                             static_cast<int>(wanted.size()), wanted.c_str(),
                             static_cast<int>(wanted.size())) == CSTR_EQUAL) {
            return row % count;
        }
    }
    return -1;
}

}  // namespace norvalex
