# The application shell on Windows: the language texts and Norvalex.exe.

# LoadText and the language modules.
add_library(norvalex_language STATIC ${CMAKE_CURRENT_LIST_DIR}/language.cpp)
norvalex_strict(norvalex_language)
target_include_directories(norvalex_language PUBLIC ${CMAKE_CURRENT_LIST_DIR})
