# The application shell on Windows: the language texts and Norvalex.exe.

# LoadText and the language modules.
add_library(norvalex_language STATIC ${CMAKE_CURRENT_LIST_DIR}/language.cpp)
norvalex_strict(norvalex_language)
target_include_directories(norvalex_language PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# The application object and the main window, kept apart from wWinMain so
# that the GUI tests can open the real main window.
add_library(norvalex_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/main_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp)
norvalex_strict(norvalex_app)
target_include_directories(norvalex_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(norvalex_app PUBLIC norvalex_ui norvalex_settings norvalex_settings_global
                      norvalex_language comctl32 shell32)

# Norvalex.exe: Unicode wWinMain, windows subsystem, beside Vantoul.dll in dist/.
add_executable(Norvalex WIN32 ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
norvalex_strict(Norvalex)
target_link_options(Norvalex PRIVATE -municode)
target_link_libraries(Norvalex PRIVATE norvalex_app norvalex_resources)
if(TARGET Vantoul)
  add_dependencies(Norvalex Vantoul)
endif()
