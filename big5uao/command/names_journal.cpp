/*
 * Turns a Journal into text and back. FormatJournal writes a version line, a root line, one rename
 * line per entry (device, inode, then escaped folder, old name and new name) and an end line with
 * the entry count. ParseJournal splits the text into lines and accepts it only if every line has
 * exactly that shape. Escape and Unescape make each field one space-free token, and the validators
 * reject names and folders that could leave the root.
 */
#include "names_journal.h"

#include <charconv>

namespace vantoul_command {
namespace {

constexpr std::string_view kFirstLine = "vantoul-names-journal 1";

// Plain bytes are printable ASCII except space and '%': space separates fields and '%' starts an
// escape.
bool IsPlain(unsigned char byte) { return byte > 0x20 && byte < 0x7F && byte != '%'; }

std::string Escape(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlain(byte)) {
            text += c;
        } else {
            // Every other byte becomes %HH in uppercase hex: a space, 0x20, gives "%20".
            text += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return text;
}

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The bytes of an escaped field; nothing when it is not one Escape writes.
std::optional<std::string> Unescape(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (!IsPlain(byte)) return std::nullopt;
            bytes += text[i];
            continue;
        }
        // An escape needs two more characters after the '%'.
        if (text.size() - i < 3) return std::nullopt;
        const std::optional<unsigned> high = HexDigit(text[i + 1]);
        const std::optional<unsigned> low = HexDigit(text[i + 2]);
        // Only uppercase digits are accepted, and an escape of a plain byte is refused, so each
        // byte string has exactly one escaped form: "%41" fails because Escape writes 'A'.
        if (!high || !low || IsPlain(static_cast<unsigned char>(*high << 4 | *low))) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*high << 4 | *low);
        i += 2;
    }
    return bytes;
}

bool IsName(std::string_view name) {
    // The two-byte view includes the NUL character, which a plain string literal would cut off.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A folder is "." or valid names joined by single slashes: "a//b", "/a" and "a/" each fail on an
// empty part.
bool IsFolder(std::string_view folder) {
    if (folder == ".") return true;
    for (size_t start = 0;;) {
        const size_t slash = folder.find('/', start);
        if (!IsName(folder.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Accepts decimal digits only, with no sign and no leading zero except "0" itself, and rejects
// values beyond uint64_t; each value has one spelling.
std::optional<uint64_t> Number(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    return value;
}

// Splits on every single space and keeps empty fields, so a doubled space yields an empty field
// that the later checks reject.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) return fields;
        start = space + 1;
    }
}

std::optional<JournalEntry> ParseEntry(const std::vector<std::string_view>& fields) {
    if (fields.size() != 6 || fields[0] != "rename") return std::nullopt;
    const std::optional<uint64_t> device = Number(fields[1]);
    const std::optional<uint64_t> inode = Number(fields[2]);
    std::optional<std::string> folder = Unescape(fields[3]);
    std::optional<std::string> oldName = Unescape(fields[4]);
    std::optional<std::string> newName = Unescape(fields[5]);
    if (!device || !inode || !folder || !IsFolder(*folder) || !oldName || !IsName(*oldName) ||
        !newName || !IsName(*newName)) {
        return std::nullopt;
    }
    return JournalEntry{*device, *inode, std::move(*folder), std::move(*oldName),
                        std::move(*newName)};
}

}  // namespace

std::string FormatJournal(const Journal& journal) {
    std::string text = std::string(kFirstLine) + "\nroot " + Escape(journal.root) + "\n";
    for (const JournalEntry& entry : journal.entries) {
        text += "rename " + std::to_string(entry.device) + " " + std::to_string(entry.inode) + " " +
                Escape(entry.folder) + " " + Escape(entry.oldName) + " " + Escape(entry.newName) +
                "\n";
    }
    return text + "end " + std::to_string(journal.entries.size()) + "\n";
}

std::optional<Journal> ParseJournal(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        // Text that does not end in a newline is refused.
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Even a journal with no renames has three lines: version, root and end.
    if (lines.size() < 3 || lines[0] != kFirstLine) return std::nullopt;
    const std::vector<std::string_view> root = Fields(lines[1]);
    Journal journal;
    if (root.size() != 2 || root[0] != "root") return std::nullopt;
    std::optional<std::string> rootPath = Unescape(root[1]);
    if (!rootPath || rootPath->empty() || (*rootPath)[0] != '/' ||
        rootPath->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    journal.root = std::move(*rootPath);
    // Every line between the root line and the last must be a rename.
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        std::optional<JournalEntry> entry = ParseEntry(Fields(lines[i]));
        if (!entry) return std::nullopt;
        journal.entries.push_back(std::move(*entry));
    }
    const std::vector<std::string_view> end = Fields(lines.back());
    // The last line must be "end" with the exact number of renames read: two renames need "end 2".
    if (end.size() != 2 || end[0] != "end" || Number(end[1]) != journal.entries.size()) {
        return std::nullopt;
    }
    return journal;
}

}  // namespace vantoul_command
