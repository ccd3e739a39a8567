// A FileList held in plain memory: rows in a vector, a selection and focus flag
// per row. Used wherever no list view is involved (tests, benchmarks).
#pragma once

#include <memory>
#include <vector>

#include "file_list.h"

namespace norvalex {

class VectorFileList final : public FileList {
public:
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    CFileItem& Entry(int row) const override { return *rows_[static_cast<Index>(row)].item; }
    bool IsSelected(int row) const override { return rows_[static_cast<Index>(row)].selected; }

    void ClearSelection() override;
    void Clear() override { rows_.clear(); }
    void Reserve(int rows) override { rows_.reserve(static_cast<Index>(rows)); }
    void Append(std::unique_ptr<CFileItem> item) override;

    void SortRows(int key, const OrderingOptions& options) override;
    void ReverseRows() override;

    int SortColumn() const override { return sortColumn_; }
    bool SortAscending() const override { return sortAscending_; }
    void SetSortOrder(int column, bool ascending) override;

    void SetSelected(int row, bool selected) { rows_[static_cast<Index>(row)].selected = selected; }
    void SetFocused(int row, bool focused) { rows_[static_cast<Index>(row)].focused = focused; }
    bool IsFocused(int row) const { return rows_[static_cast<Index>(row)].focused; }
    // How often the stored order was shown (the list views show it in the header).
    int SortOrderShown() const { return sortOrderShown_; }

private:
    using Index = std::size_t;
    struct Row {
        std::unique_ptr<CFileItem> item;
        bool selected = false;
        bool focused = false;
    };

    std::vector<CFileItem*> Entries() const;
    void PutInOrder(const std::vector<std::size_t>& order);

    std::vector<Row> rows_;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    int sortOrderShown_ = 0;
};

}  // namespace norvalex
