// Writes the first inputs of the names journal fuzzer into the folder it is
// given: journals as vantoul names --apply writes them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "names_journal.h"

namespace {

// Writes FormatJournal's text of the journal to folder/name in binary mode, so no newline is
// translated.
bool WriteSeed(const std::string& folder, const char* name,
               const vantoul_command::Journal& journal) {
    const std::string text = vantoul_command::FormatJournal(journal);
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose runs even after a short write, so the file is always closed. The function returns
    // false if opening, writing or closing failed.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: names_journal_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Throws if the folder cannot be made, since no error_code is passed.
    std::filesystem::create_directories(folder);
    // The seeds are an empty journal, a journal with one entry, and one with three entries, one of
    // whose strings holds a slash-separated path. The && chain stops at the first seed that fails
    // to be written.
    const bool ok =
        WriteSeed(folder, "empty", {"/", {}}) &&
        WriteSeed(folder, "one",
                  {"/home/user/Downloads", {{2049, 131, ".", "\xA4\xA4", "\xE4\xB8\xAD"}}}) &&
        WriteSeed(folder, "tree",
                  {"/srv/a b",
                   {{2049, 7, "\xA4\xA4\xA4\xE5/\x81\x40", "\xC6\xE8.txt", "\xE3\x81\x82.txt"},
                    {2049, 6, "\xA4\xA4\xA4\xE5", "\x81\x40", "\xE4\xB8\x97"},
                    {2049, 5, ".", "\xEF\x9B\xB8%", "\xE3\x81\x82%"}}});
    return ok ? 0 : 1;
}
