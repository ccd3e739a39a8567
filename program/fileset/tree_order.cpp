#include "tree_order.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "entry_path.h"

namespace norvalex {
namespace {

// Orders the node indices of one folder's entries; `nodes` holds them all.
using ArrangeFolder =
    std::function<void(std::vector<std::size_t>& entries, const std::vector<CFileItem*>& nodes)>;

// The entries and the stand-ins of unlisted folders, each folder's nodes in
// the order their first row came.
class Tree {
public:
    explicit Tree(const std::vector<CFileItem*>& entries) : nodes_(entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->IsFolder()) folderNodes_.emplace(RelativePath(*entries[i]), i);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Reach(entries[i]->folder);
            contents_[entries[i]->folder].push_back(i);
        }
    }

    // Depth first from the current folder; stand-ins give no row.
    std::vector<std::size_t> Walk(const ArrangeFolder& arrange, std::size_t rows) {
        std::vector<std::size_t> order;
        order.reserve(rows);
        struct Level {
            std::vector<std::size_t>* entries;
            std::size_t next;
        };
        std::vector<Level> stack;
        const auto enter = [&](const std::u16string& folder) {
            const auto found = contents_.find(folder);
            if (found == contents_.end()) return;
            arrange(found->second, nodes_);
            stack.push_back({&found->second, 0});
        };
        enter(std::u16string());
        while (!stack.empty()) {
            Level& level = stack.back();
            if (level.next == level.entries->size()) {
                stack.pop_back();
                continue;
            }
            const std::size_t node = (*level.entries)[level.next++];
            if (node < rows) order.push_back(node);
            if (nodes_[node]->IsFolder()) enter(RelativePath(*nodes_[node]));
        }
        return order;
    }

private:
    // Makes sure `folder` and the folders above it have a node in their own
    // folder's contents, a stand-in where the folder is not listed.
    void Reach(const std::u16string& folder) {
        std::u16string path = folder;
        while (!path.empty() && folderNodes_.find(path) == folderNodes_.end()) {
            const std::u16string parent(ParentPart(path));
            auto standIn =
                std::make_unique<CFileItem>(std::u16string(LastPart(path)), ATTR_FOLDER, 0);
            standIn->folder = parent;
            nodes_.push_back(standIn.get());
            standIns_.push_back(std::move(standIn));
            folderNodes_.emplace(path, nodes_.size() - 1);
            contents_[parent].push_back(nodes_.size() - 1);
            path = parent;
        }
    }

    std::vector<CFileItem*> nodes_;
    std::vector<std::unique_ptr<CFileItem>> standIns_;
    std::unordered_map<std::u16string, std::size_t> folderNodes_;
    std::unordered_map<std::u16string, std::vector<std::size_t>> contents_;
};

}  // namespace

bool HoldsTree(const std::vector<CFileItem*>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const CFileItem* entry) { return !entry->folder.empty(); });
}

std::vector<std::size_t> SortedTreeOrder(const std::vector<CFileItem*>& entries, int key,
                                         const OrderingOptions& options) {
    Tree tree(entries);
    return tree.Walk(
        [&](std::vector<std::size_t>& folder, const std::vector<CFileItem*>& nodes) {
            // As in a flat list: a merge sort copes with a comparison that is
            // not consistent for every set of names, and keeps ties in place.
            std::stable_sort(folder.begin(), folder.end(), [&](std::size_t a, std::size_t b) {
                return CompareItems(*nodes[a], *nodes[b], key, options) < 0;
            });
        },
        entries.size());
}

std::vector<std::size_t> ReversedTreeOrder(const std::vector<CFileItem*>& entries) {
    Tree tree(entries);
    return tree.Walk(
        [](std::vector<std::size_t>& folder, const std::vector<CFileItem*>&) {
            std::reverse(folder.begin(), folder.end());
        },
        entries.size());
}

}  // namespace norvalex
