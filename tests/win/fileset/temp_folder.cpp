// The shared test support's sources for the file pane's GUI test, which names
// this file among its sources instead of linking norvalex_test_support.
#include "../../support/temp_folder.cpp"

#include "../../support/file_bytes.cpp"
#include "../../support/folder_entries.cpp"
