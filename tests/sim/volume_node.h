// One entry of the in-memory volume. Children are keyed by their folded
// names, so that a lookup compares names as the volume does and a listing
// comes out in NTFS's order (by the upper-cased name, unit by unit).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "file_content.h"

namespace norvalex::sim {

struct VolumeNode {
    std::u16string name;  // as stored
    bool folder = false;
    std::uint64_t id = 0;
    VolumeNode* parent = nullptr;  // null for a root
    std::map<std::u16string, std::unique_ptr<VolumeNode>> children;
    FileContent content;
    // Who has the entry open: other programs (the harness), the streams of
    // processes, and a store lock (no sharing at all).
    int heldByOthers = 0;
    int openStreams = 0;
    bool locked = false;

    // Whether moving, deleting or replacing it meets a sharing violation.
    bool Busy() const { return heldByOthers > 0 || openStreams > 0 || locked; }
};

// The key of a name: each unit as SameFileSystemName folds it, so that two
// keys are equal exactly when the volume takes the names for the same.
std::u16string FoldedName(std::u16string_view name);

}  // namespace norvalex::sim
