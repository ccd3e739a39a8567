// Word-table lookups put off until a chunk of blocks has been packed.
//
// Looked up block by block, each lookup reads a word that a vector store has
// just written (a wide store does not forward to the narrow loads that follow
// on every processor, so they wait for it), and each block's loop, whose
// count varies, ends in a mispredicted branch. Put off to the end of a chunk,
// the lookups of all its blocks run as one long loop over words written long
// before. The vector paths pack a block's words here and leave its units to
// Finish().
#pragma once

#include <cstddef>
#include <cstdint>

#include "big5_decode_blocks.h"

namespace vantoul {

class DeferredLookups {
public:
    // Blocks per chunk: the chunk's words stay in the first-level cache, and
    // the offset of each of its units fits in 16 bits.
    static constexpr size_t kChunkBlocks = 64;

    // A chunk whose first unit goes to out begins.
    void Start(char16_t* out) {
        chunkOut_ = out;
        runCount_ = 0;
        wordCount_ = 0;
        codeCount_ = 0;
    }

    // Where the words of the next characters are stored; kBlock + kSpare of
    // them may be written there.
    uint16_t* NextWords() { return words_ + wordCount_; }
    // The `count` words just stored at NextWords() give out[0..count).
    void AddWords(char16_t* out, unsigned count) {
        if (runCount_ != 0 && runs_[runCount_ - 1].out + runs_[runCount_ - 1].count == out) {
            runs_[runCount_ - 1].count += count;
        } else {
            runs_[runCount_++] = {out, wordCount_, count};
        }
        wordCount_ += count;
    }

    // Codes whose units go over units already written (their lead bytes):
    // their words and their places (PlaceOf their units) are stored at
    // NextCodeWords() and NextCodePlaces(); kBlock / 2 + kSpare of each may be
    // written there.
    uint16_t* NextCodeWords() { return codeWords_ + codeCount_; }
    uint16_t* NextCodePlaces() { return codePlaces_ + codeCount_; }
    uint16_t PlaceOf(const char16_t* unit) const { return static_cast<uint16_t>(unit - chunkOut_); }
    void AddCodes(unsigned count) { codeCount_ += count; }

    // Looks up every character put off since Start().
    void Finish() const {
#pragma GCC unroll 4
        for (unsigned k = 0; k < codeCount_; ++k) {
            chunkOut_[codePlaces_[k]] = kBig5WordToUnicode[codeWords_[k]];
        }
        for (unsigned r = 0; r < runCount_; ++r) {
            char16_t* const out = runs_[r].out;
            const uint16_t* const words = words_ + runs_[r].first;
            const unsigned count = runs_[r].count;
#pragma GCC unroll 8
            for (unsigned k = 0; k < count; ++k) out[k] = kBig5WordToUnicode[words[k]];
        }
    }

    // Room past the last word or code of a block for a whole vector store.
    static constexpr size_t kSpare = 32;

private:
    struct Run {
        char16_t* out;
        unsigned first;  // index of its first word
        unsigned count;
    };

    alignas(64) uint16_t words_[kChunkBlocks * kBlock + kSpare];
    alignas(64) uint16_t codeWords_[kChunkBlocks * kBlock / 2 + kSpare];
    alignas(64) uint16_t codePlaces_[kChunkBlocks * kBlock / 2 + kSpare];
    Run runs_[kChunkBlocks];
    char16_t* chunkOut_ = nullptr;
    unsigned runCount_ = 0;
    unsigned wordCount_ = 0;
    unsigned codeCount_ = 0;
};

}  // namespace vantoul
