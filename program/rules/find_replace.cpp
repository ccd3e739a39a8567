/*
 * Replaces every non-overlapping match of a text in a name, either exactly or after case folding.
 * Both modes share one loop. That loop finds the matches in a haystack but copies the text between
 * them from the subject. The two can differ only in case because folding keeps the length. The
 * overloads that take scratch buffers let a caller reuse memory across many names.
 */
#include "find_replace.h"

namespace norvalex {
namespace {

// Rebuilds `subject` with each occurrence of `find` in `haystack` (which has
// the same length as `subject`, folded or not) replaced by `replacement`.
size_t ReplaceOccurrences(std::u16string& subject, std::u16string_view haystack,
                          std::u16string_view find, std::u16string_view replacement,
                          std::u16string& result) {
    // When there is no match, the subject and the result buffer are left untouched.
    if (find.empty() || haystack.empty()) return 0;
    size_t found = haystack.find(find);
    if (found == std::u16string_view::npos) return 0;
    // The view is taken before the swap. Positions found in the haystack index the subject because
    // both have the same length.
    const std::u16string_view original = subject;
    result.clear();
    size_t count = 0;
    size_t from = 0;
    do {
        result.append(original.substr(from, found - from));
        result.append(replacement);
        ++count;
        // The search resumes after the match, so matches never overlap: "aaa" with "aa" gives one
        // replacement and keeps the last "a".
        from = found + find.size();
        found = haystack.find(find, from);
    } while (found != std::u16string_view::npos);
    result.append(original.substr(from));
    // The old subject moves into `result`, so the buffer of a scratch caller keeps its capacity
    // for the next call.
    subject.swap(result);
    return count;
}

}  // namespace

size_t ReplaceExact(std::u16string& subject, std::u16string_view find,
                    std::u16string_view replacement, std::u16string& resultScratch) {
    // The subject itself is the haystack: it changes only once the result is whole.
    return ReplaceOccurrences(subject, subject, find, replacement, resultScratch);
}

size_t ReplaceExact(std::u16string& subject, std::u16string_view find,
                    std::u16string_view replacement) {
    std::u16string result;
    return ReplaceExact(subject, find, replacement, result);
}

void FoldCase(std::u16string_view text, std::u16string& out) {
    // Each unit folds to exactly one unit, which keeps the folded text index for index with the
    // source.
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) out[i] = FoldCase(text[i]);
}

size_t ReplaceFolded(std::u16string& subject, std::u16string_view foldedFind,
                     std::u16string_view replacement, std::u16string& foldedScratch,
                     std::u16string& resultScratch) {
    // This early return also skips folding the subject.
    if (foldedFind.empty() || subject.empty()) return 0;
    FoldCase(subject, foldedScratch);
    return ReplaceOccurrences(subject, foldedScratch, foldedFind, replacement, resultScratch);
}

size_t ReplaceNoCase(std::u16string& subject, std::u16string_view find,
                     std::u16string_view replacement) {
    // These buffers are new on each call; a loop over many names uses ReplaceFolded with its own
    // buffers instead.
    std::u16string foldedFind;
    std::u16string foldedSubject;
    std::u16string result;
    FoldCase(find, foldedFind);
    return ReplaceFolded(subject, foldedFind, replacement, foldedSubject, result);
}

}  // namespace norvalex
