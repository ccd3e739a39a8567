/*
 * Builds a child's key by upper-casing ASCII letters directly and handing every other unit to
 * FileSystemUpperCase.
 */
#include "volume_node.h"

#include "char_class.h"

namespace norvalex::sim {

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& unit : folded) {
        if (unit < 0x80) {
            if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - 32);
        } else {
            unit = FileSystemUpperCase(unit);
        }
    }
    return folded;
}

}  // namespace norvalex::sim
