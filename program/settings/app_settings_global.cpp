#include "app_settings.h"

namespace norvalex {

CAppSettings theSettings;

}  // namespace norvalex
