// A fresh folder per test on the Linux file system, removed with everything
// in it afterwards, and whole-file reads and writes of any bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantoul_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder (or in its sub-folder `under`), sorted by their bytes.
    std::vector<std::string> Names(const std::string& under = "") const;

private:
    std::string path_;
};

bool WriteFile(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadFile(const std::string& path);

// The names in a folder, sorted by their bytes ("." and ".." left out).
std::vector<std::string> ListNames(const std::string& folder);

}  // namespace vantoul_test
