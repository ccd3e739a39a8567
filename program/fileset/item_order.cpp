#include "item_order.h"

#include "name_compare.h"

namespace norvalex {
namespace {

// The part of the order that does not depend on names: -1 when only `a` is a
// folder, +1 when only `b` is, 0 when both or neither are.
int FolderFirst(const CFileItem& a, const CFileItem& b) {
    if (a.IsFolder() == b.IsFolder()) return 0;
    return a.IsFolder() ? -1 : 1;
}

int CompareTexts(std::u16string_view a, std::u16string_view b, bool smartSort) {
    return smartSort ? SmartCompare(a, b) : PlainCompare(a, b);
}

template <typename T>
int Compare3(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::u16string_view TextOrEmpty(const std::optional<std::u16string>& text) {
    return text ? std::u16string_view(*text) : std::u16string_view();
}

}  // namespace

const std::optional<std::u16string>& ProduceTypeText(CFileItem& item,
                                                     std::u16string_view folderTypeText) {
    if (item.IsFolder()) {
        item.typeText = std::u16string(folderTypeText);
        return item.typeText;
    }
    const std::size_t dot = item.name.rfind(u'.');
    if (dot == std::u16string::npos) {
        item.typeText.reset();
    } else {
        item.typeText = item.name.substr(dot + 1);
    }
    return item.typeText;
}

int CompareItems(CFileItem& a, CFileItem& b, int key, const OrderingOptions& options) {
    if (key < 0 || key >= SortKey(ListColumns::Count, true)) return 0;
    const int column = key / 2;
    const bool descending = key % 2 != 0;

    const int folders = FolderFirst(a, b);
    if (folders != 0) return descending ? -folders : folders;

    CFileItem& first = descending ? b : a;
    CFileItem& second = descending ? a : b;
    if (column == ListColumns::Name) {
        return CompareTexts(first.name, second.name, options.smartSort);
    }
    if (column == ListColumns::Modified) return Compare3(first.modified, second.modified);
    if (column == ListColumns::Taken) {
        // A time that could not be worked out comes first.
        return Compare3(TimesOfEntry(first, options.captures, true).taken,
                        TimesOfEntry(second, options.captures, true).taken);
    }
    // Both type texts are produced (and cached) before either is compared.
    const std::u16string_view firstType =
        TextOrEmpty(ProduceTypeText(first, options.folderTypeText));
    const std::u16string_view secondType =
        TextOrEmpty(ProduceTypeText(second, options.folderTypeText));
    return CompareTexts(firstType, secondType, options.smartSort);
}

}  // namespace norvalex
