// CPostListCtrl: the list of preview names (control 1003). Its rows always
// follow the current-names list row for row; the user never sorts it.
#pragma once

#include "file_list_ctrl.h"

namespace norvalex {

class CPostListCtrl : public CFileListCtrl {
public:
    void InitControl() override;
};

}  // namespace norvalex
