// Where a listed entry lives: its path relative to the current folder, built
// from its folder and its name.
#pragma once

#include <string>
#include <string_view>

#include "file_item.h"

namespace norvalex {

// `folder\name`, or the name alone for an entry of the current folder.
inline std::u16string JoinRelative(std::u16string_view folder, std::u16string_view name) {
    std::u16string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (!folder.empty()) path += u'\\';
    path.append(name);
    return path;
}

inline std::u16string RelativePath(const CFileItem& entry) {
    return JoinRelative(entry.folder, entry.name);
}

// The last part of a relative folder path (the whole path when it has one part).
inline std::u16string_view LastPart(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// The folder holding the last part of `path`: empty for a path of one part.
inline std::u16string_view ParentPart(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash);
}

// The name of the folder at the full path `path` (with or without its final
// "\"): "2019" for "D:\photos\2019\"; empty for a drive's root, which has
// no name of its own.
inline std::u16string_view FolderNameOf(std::u16string_view path) {
    while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    const std::u16string_view name = LastPart(path);
    return !name.empty() && name.back() == u':' ? std::u16string_view() : name;
}

}  // namespace norvalex
