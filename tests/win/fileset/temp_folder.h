// The shared temporary folder by its unqualified name, for the file pane's GUI
// test, which still compiles temp_folder.cpp from this folder. Both files go
// once that test links norvalex_test_support.
#pragma once

#include "../../support/temp_folder.h"

using norvalex::test::TempFolder;
