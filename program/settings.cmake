# The settings file. The text forms of its values and the load-time limits are
# portable core (both builds); the file itself and the settings object are
# Windows code.

add_library(norvalex_settings_core STATIC ${CMAKE_CURRENT_LIST_DIR}/settings_text_forms.cpp)
norvalex_strict(norvalex_settings_core)
target_include_directories(norvalex_settings_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(WIN32)
  add_library(norvalex_settings STATIC
    ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_settings.cpp)
  norvalex_strict(norvalex_settings)
  target_link_libraries(norvalex_settings
    PUBLIC norvalex_settings_core norvalex_rules norvalex_fileset_headers
    PRIVATE norvalex_language)

  # The one settings object of the program, saved when the process ends. Kept
  # apart so that tests which make their own settings objects do not get it.
  add_library(norvalex_settings_global STATIC ${CMAKE_CURRENT_LIST_DIR}/app_settings_global.cpp)
  norvalex_strict(norvalex_settings_global)
  target_link_libraries(norvalex_settings_global PUBLIC norvalex_settings)
endif()
