// Whether a text can be one file or folder name inside the folder it is
// given for, kept as written. Every place that hands a new name to the file
// system asks this first: the batch, the in-place renames of the lists and the
// tree, the undo's check of journal records and the preview's marks.
#pragma once

#include <cstddef>
#include <string_view>

namespace norvalex {

// The longest name a folder entry may have, in UTF-16 units.
inline constexpr std::size_t kMaxFileNameLength = 255;

// Refused: an empty text; "." and ".."; any of \ / : * ? " < > |; control
// characters (U+0000-U+001F); a trailing dot or space (the system drops
// them, so the file would get another name); a device name (CON, PRN, AUX,
// NUL, CONIN$, CONOUT$, COM1-COM9, LPT1-LPT9, also with a superscript digit, in any case) alone
// or before an extension; more than kMaxFileNameLength units.
bool IsValidFileName(std::u16string_view name);

}  // namespace norvalex
