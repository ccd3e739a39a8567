/*
 * Makes a unique folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and removes it
 * with everything in it on destruction. The free functions read and write whole files in binary
 * and list a folder's names sorted by their bytes. When mkdtemp fails, path_ stays empty and the
 * destructor does nothing.
 */
#include "temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vantoul_test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/vantoul-test-XXXXXX";
    // mkdtemp fills in the XXXXXX of `pattern` in place.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // Folders a test left without permissions are opened up again first.
    std::error_code error;
    // Errors are collected in `error` and ignored, so cleanup never throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, error)) {
        // Only real folders get owner read, write and execute back, so that remove_all can enter
        // them and delete their entries; symlinks are not followed.
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
    std::filesystem::remove_all(path_, error);
}

std::vector<std::string> TempDir::Names(const std::string& under) const {
    return ListNames(under.empty() ? path_ : Path(under));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state carries any earlier failure to open or write, so false covers those too.
    return static_cast<bool>(file.flush());
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vantoul_test
