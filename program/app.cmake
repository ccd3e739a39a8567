# The application shell on Windows: the language texts and Norvalex.exe.

# LoadText and the language modules.
add_library(norvalex_language STATIC ${CMAKE_CURRENT_LIST_DIR}/language.cpp)
norvalex_strict(norvalex_language)
target_include_directories(norvalex_language PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# The addresses the Help menu opens, settings of the build. Left empty, the
# two items are grayed: a build without a real address offers no dead link.
set(NORVALEX_HOMEPAGE "" CACHE STRING
    "Web address that Help > Homepage opens (empty: the item is grayed)")
set(NORVALEX_CONTACT_MAIL "" CACHE STRING
    "Mail address that Help > Contact the Author writes to (empty: the item is grayed)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/help_endpoints.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/help_endpoints.h @ONLY)

# The menu commands that reach outside the main window: shell verbs, help.
add_library(norvalex_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/shell_verbs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_commands.cpp)
norvalex_strict(norvalex_shell)
target_include_directories(norvalex_shell
  PUBLIC ${CMAKE_CURRENT_LIST_DIR} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(norvalex_shell PUBLIC norvalex_ui norvalex_language advapi32 shell32)

# The application object and the main window with its commands, kept apart
# from wWinMain so that the GUI tests can open the real main window.
add_library(norvalex_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/main_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands_update.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language_menu.cpp)
norvalex_strict(norvalex_app)
target_include_directories(norvalex_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(norvalex_app PUBLIC norvalex_ui norvalex_settings norvalex_settings_global
                      norvalex_language norvalex_shell norvalex_rename norvalex_fileset
                      norvalex_filepane norvalex_panel
                      comctl32 shell32)

# Norvalex.exe: Unicode wWinMain, windows subsystem, beside Vantoul.dll in dist/.
add_executable(Norvalex WIN32 ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
norvalex_strict(Norvalex)
target_link_options(Norvalex PRIVATE -municode)
target_link_libraries(Norvalex PRIVATE norvalex_app norvalex_resources)
if(TARGET Vantoul)
  add_dependencies(Norvalex Vantoul)
endif()
