/*
 * Sets up the preview list's columns from the stored Pre width and order.
 */
#include "post_list_ctrl.h"

#include "app_settings.h"

namespace norvalex {

void CPostListCtrl::InitControl() {
    CFileListCtrl::InitControl();
    SetupColumns(theSettings.PreColumnWidth, theSettings.PreColumnOrder);
}

}  // namespace norvalex
