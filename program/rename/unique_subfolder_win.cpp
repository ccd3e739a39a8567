#include "file_system_win.h"
#include "unique_subfolder.h"

namespace norvalex {

bool CreateUniqueSubfolder(const std::u16string& base, std::u16string& name) {
    return CreateUniqueSubfolder(SystemFileSystem(), base, name);
}

}  // namespace norvalex
