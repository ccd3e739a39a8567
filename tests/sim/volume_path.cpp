/*
 * Splits a path text into a root and a list of names, checking each name against what the volume
 * can store and the whole path against the length limit. ParseVolumePath chooses the form by the
 * text's prefix and passes the rest to ParseShare or ParseDrive, and both of those finish in
 * AppendNames. CheckName vets every name on the way, and Text rebuilds a path from the pieces.
 */
#include "volume_path.h"

#include "file_system.h"

namespace norvalex::sim {
namespace {

bool StartsWith(std::u16string_view text, std::u16string_view start) {
    return text.substr(0, start.size()) == start;
}

bool IsAsciiLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

// Appends the names of `rest` ('\'-separated, one trailing '\' allowed).
std::uint32_t AppendNames(std::u16string_view rest, std::vector<std::u16string>& names) {
    // Each pass takes the text up to the next '\'. After a trailing '\', remove_prefix leaves rest
    // empty, so the loop ends without an empty name, while "a\\b" yields an empty middle name that
    // CheckName refuses.
    while (!rest.empty()) {
        const std::size_t end = rest.find(u'\\');
        const std::u16string_view name = rest.substr(0, end);
        if (const std::uint32_t error = CheckName(name)) return error;
        names.emplace_back(name);
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return fs_error::kNone;
}

// "server\share\rest" after the leading "\\" (or "\\?\UNC\").
std::uint32_t ParseShare(std::u16string_view rest, VolumePath& out) {
    const std::size_t serverEnd = rest.find(u'\\');
    // "\\server" with no share is refused; the share may end the text, as in "\\srv\sh".
    if (serverEnd == std::u16string_view::npos) return fs_error::kInvalidName;
    const std::u16string_view server = rest.substr(0, serverEnd);
    rest.remove_prefix(serverEnd + 1);
    const std::size_t shareEnd = rest.find(u'\\');
    const std::u16string_view share = rest.substr(0, shareEnd);
    if (CheckName(server) != fs_error::kNone || CheckName(share) != fs_error::kNone) {
        return fs_error::kInvalidName;
    }
    out.root = u"\\\\";
    out.root.append(server).append(u"\\").append(share);
    // With no '\' after the share, the whole rest is consumed and the path is the share's root
    // alone.
    rest.remove_prefix(shareEnd == std::u16string_view::npos ? rest.size() : shareEnd + 1);
    return AppendNames(rest, out.names);
}

std::uint32_t ParseDrive(std::u16string_view path, VolumePath& out) {
    if (path.size() < 3 || !IsAsciiLetter(path[0]) || path[1] != u':' || path[2] != u'\\') {
        return fs_error::kInvalidName;
    }
    out.root = path.substr(0, 2);
    return AppendNames(path.substr(3), out.names);
}

}  // namespace

std::u16string VolumePath::Text() const {
    std::u16string text = root;
    if (names.empty()) return text + u'\\';
    for (const std::u16string& name : names) text.append(u"\\").append(name);
    return text;
}

std::uint32_t CheckName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return fs_error::kInvalidName;
    for (const char16_t unit : name) {
        // Bad units are found before the length is weighed, so an over-long name holding a '*'
        // reports kInvalidName.
        if (unit < 0x20 ||
            std::u16string_view(u"\\/:*?\"<>|").find(unit) != std::u16string_view::npos) {
            return fs_error::kInvalidName;
        }
    }
    return name.size() > kMaxNameUnits ? fs_error::kPathTooLong : fs_error::kNone;
}

std::uint32_t ParseVolumePath(std::u16string_view path, const VolumePath* current,
                              VolumePath& out) {
    out = VolumePath{};
    // The raw text is limited here and the rebuilt path again at the end, since a relative path
    // joined to current can outgrow its own text.
    if (path.size() > kMaxPathUnits) return fs_error::kPathTooLong;
    if (path.empty()) return fs_error::kPathNotFound;
    std::uint32_t error = fs_error::kNone;
    if (StartsWith(path, u"\\\\?\\")) {
        const std::u16string_view rest = path.substr(4);
        // "UNC\" is matched in any case; any other text after "\\?\" must be a drive path, so
        // "\\?\C:\x" parses but "\\?\C:x" does not.
        const std::u16string_view unc = rest.substr(0, 4);
        const bool isUnc = unc.size() == 4 && (unc[0] == u'U' || unc[0] == u'u') &&
                           (unc[1] == u'N' || unc[1] == u'n') &&
                           (unc[2] == u'C' || unc[2] == u'c') && unc[3] == u'\\';
        error = isUnc ? ParseShare(rest.substr(4), out) : ParseDrive(rest, out);
    } else if (StartsWith(path, u"\\\\")) {
        error = ParseShare(path.substr(2), out);
    } else if (path.size() >= 2 && path[1] == u':') {
        error = ParseDrive(path, out);
    } else if (current == nullptr) {
        return fs_error::kPathNotFound;
    } else if (path[0] == u'\\') {
        out.root = current->root;
        error = AppendNames(path.substr(1), out.names);
    } else {
        out = *current;
        error = AppendNames(path, out.names);
    }
    if (error != fs_error::kNone) return error;
    // Counts what Text() would produce: the root, then one '\' and the name for each name; e.g.
    // "C:" with {"work","a"} is 2 + 5 + 2 = 9 units.
    std::size_t length = out.root.size() + (out.names.empty() ? 1 : 0);
    for (const std::u16string& name : out.names) length += 1 + name.size();
    return length > kMaxPathUnits ? fs_error::kPathTooLong : fs_error::kNone;
}

}  // namespace norvalex::sim
