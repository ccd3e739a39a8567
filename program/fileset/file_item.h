// One file or folder of the current folder, as a list row owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "date_text.h"
#include "name_conflicts.h"
#include "tokens.h"

namespace norvalex {

// Attribute bits of an entry; the scan filter's excluded kinds use the same values.
inline constexpr std::uint16_t ATTR_FOLDER = 0x1;
inline constexpr std::uint16_t ATTR_HIDDEN = 0x2;
inline constexpr std::uint16_t ATTR_READONLY = 0x4;
inline constexpr std::uint16_t ATTR_SYSTEM = 0x8;
inline constexpr std::uint16_t ATTR_ALL = ATTR_FOLDER | ATTR_HIDDEN | ATTR_READONLY | ATTR_SYSTEM;

class CFileItem {
public:
    CFileItem() = default;
    CFileItem(std::u16string name, std::uint16_t attributes, std::int32_t iconIndex)
        : name(std::move(name)), attributes(attributes & ATTR_ALL), iconIndex(iconIndex) {}
    virtual ~CFileItem() = default;

    CFileItem(const CFileItem&) = default;
    CFileItem& operator=(const CFileItem&) = default;

    // A new name drops the cached type text, which was derived from the old one.
    void SetName(std::u16string newName, std::uint16_t newAttributes) {
        name = std::move(newName);
        attributes = newAttributes & ATTR_ALL;
        typeText.reset();
        timesKnown = 0;
    }

    bool IsFolder() const { return (attributes & ATTR_FOLDER) != 0; }

    std::u16string name;
    // Where the entry lives, relative to the current folder: empty for an
    // entry of the current folder itself, else its sub-folders joined by `\`
    // with no leading or trailing separator (`2019\trip`). Rules see only
    // `name`; a rename keeps the entry in this folder.
    std::u16string folder;
    std::uint16_t attributes = 0;
    std::int32_t iconIndex = 0;
    // The extension text last produced for the Type column or the type sort.
    std::optional<std::u16string> typeText;
    // Preview rows only: why the new name cannot be carried out as it stands.
    NameConflict conflict = NameConflict::None;

    // Current rows, from the directory search: the size in bytes and the
    // last-write and creation times (UTC).
    std::uint64_t size = 0;
    FileTimeTicks modified = 0;
    FileTimeTicks created = 0;
    // The local forms of those times and the capture time, each filled in
    // once, when first needed (TimesOfEntry); bits kTimesConverted and
    // kTakenKnown say which are.
    EntryTimes times;
    std::uint8_t timesKnown = 0;
    static constexpr std::uint8_t kTimesConverted = 0x1;
    static constexpr std::uint8_t kTakenKnown = 0x2;
};

}  // namespace norvalex
