// Properties of the name comparisons and of sorting with them that hold for
// every input. (SmartCompare is not antisymmetric where digit runs meet
// non-digits: only the first text decides where a digit run starts. So its
// antisymmetry is checked on texts without digits only.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "file_list.h"
#include "name_compare.h"
#include "vector_file_list.h"

namespace {

using norvalex::CFileItem;

// Comparisons may return any magnitude, so only the sign is kept: -7 gives -1, 0 gives 0 and 12
// gives 1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Aborting turns a broken property into a crash that the fuzzer records together with its input.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Mostly units that matter to the comparisons, sometimes any unit.
constexpr char16_t kAlphabet[] = {u'0',      u'1',      u'2',      u'9',      u'0',      u'a',
                                  u'b',      u'A',      u'Z',      u'.',      u'_',      u'\xB2',
                                  u'\xB3',   u'\xB9',   u'\xC9',   u'\xE9',   u'\xD7',   u'\x0414',
                                  u'\x0434', u'\xFF10', u'\xFF11', u'\x0661', u'\xFF21', u'\xFFFF'};
// 24 units; Decode picks one with byte % kAlphabetSize, so byte 5 and byte 29 both give u'a'.
constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]);

struct Name {
    std::u16string text;
    bool folder = false;
};

// Splits the bytes into names: 0xFF starts a new name, 0xFE flips the current name's folder flag,
// 0xF0 to 0xFD take the next two bytes as one raw unit, low byte first, and any other byte adds an
// alphabet unit. The list starts with one empty name, so even empty input yields one name.
std::vector<Name> Decode(const std::uint8_t* data, std::size_t size) {
    std::vector<Name> names(1);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFF) {
            names.emplace_back();
        } else if (byte == 0xFE) {
            names.back().folder = !names.back().folder;
        } else if (byte >= 0xF0 && i + 2 < size) {
            names.back().text += static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8));
            i += 2;
        } else {
            names.back().text += kAlphabet[byte % kAlphabetSize];
        }
    }
    return names;
}

bool HasDigit(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), norvalex::IsSortDigit);
}

// PlainCompare and CompareNumbers must return exactly negated values when their arguments are
// swapped. SmartCompare only needs opposite signs, and only for texts without digits. Against an
// empty text, SmartCompare must agree in sign with PlainCompare.
void CheckPair(const std::u16string& a, const std::u16string& b) {
    Require(norvalex::PlainCompare(a, a) == 0);
    Require(norvalex::SmartCompare(a, a) == 0);
    Require(norvalex::PlainCompare(a, b) == -norvalex::PlainCompare(b, a));
    Require(norvalex::CompareNumbers(a, b) == -norvalex::CompareNumbers(b, a));
    if (!HasDigit(a) && !HasDigit(b)) {
        Require(Sign(norvalex::SmartCompare(a, b)) == -Sign(norvalex::SmartCompare(b, a)));
    }
    if (a.empty() || b.empty()) {
        Require(Sign(norvalex::SmartCompare(a, b)) == Sign(norvalex::PlainCompare(a, b)));
    }
}

// Sorts a fresh list by key with smart or plain ordering. It then checks that folders stay grouped
// at one end and that the rows are a permutation of the input names.
void CheckSort(const std::vector<Name>& names, int key, bool smart) {
    norvalex::VectorFileList list;
    for (const Name& name : names) {
        list.Append(
            std::make_unique<CFileItem>(name.text, name.folder ? norvalex::ATTR_FOLDER : 0, 0));
    }
    list.SortRows(key, norvalex::OrderingOptions{smart, u"Folder"});
    std::vector<std::u16string> before;
    std::vector<std::u16string> after;
    for (const Name& name : names) before.push_back(name.text);
    bool seenFile = false;
    bool seenFolder = false;
    for (int row = 0; row < list.RowCount(); ++row) {
        const CFileItem& entry = list.Entry(row);
        after.push_back(entry.name);
        // Folders first for ascending keys, last for descending ones.
        if (key % 2 == 0) Require(!(entry.IsFolder() && seenFile));
        if (key % 2 == 1) Require(!(!entry.IsFolder() && seenFolder));
        seenFile = seenFile || !entry.IsFolder();
        seenFolder = seenFolder || entry.IsFolder();
    }
    // Sorting both copies the same way compares them as multisets, so each duplicate name must
    // come back as many times as it went in.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Name> names = Decode(data, size);
    // At most the first 8 names are paired, each with itself as well, so there are at most 64
    // pairs per input.
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        for (std::size_t j = 0; j < names.size() && j < 8; ++j) {
            CheckPair(names[i].text, names[j].text);
        }
    }
    if (names.size() > 256) return 0;  // longer lists add time, not cases
    // Keys 0 to 3, each sorted smartly and plainly, give eight sorts per input.
    for (int key = 0; key < 4; ++key) {
        CheckSort(names, key, true);
        CheckSort(names, key, false);
    }
    return 0;
}
