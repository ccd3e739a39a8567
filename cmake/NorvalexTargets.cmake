# Common settings for the project's own targets (third-party code is built
# without them).

if(WIN32)
  set(NORVALEX_TEST_PREFIX "win.")
  # Where a Windows user's files end up: the exe, the DLL, lang/ and doc/.
  set(NORVALEX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
  set(NORVALEX_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
  set(NORVALEX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  string(REPLACE "/" "\\" NORVALEX_DIST_DIR_WINE "Z:${NORVALEX_DIST_DIR}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${NORVALEX_DIST_DIR})
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${NORVALEX_DIST_DIR})
  # The GCC runtime is linked in so that a Windows user needs only our files.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
elseif(NORVALEX_DIST)
  set(NORVALEX_TEST_PREFIX "dist.")
else()
  set(NORVALEX_TEST_PREFIX "native.")
  if(NORVALEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(NORVALEX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# The version resources and the About box take the project version from a
# generated header; the four numbers of a version resource are the version's
# parts, missing ones 0.
set(NORVALEX_VERSION ${PROJECT_VERSION})
set(_norvalex_version_numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND _norvalex_version_numbers 0)
  else()
    list(APPEND _norvalex_version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN _norvalex_version_numbers "," NORVALEX_VERSION_NUMBERS)
list(JOIN _norvalex_version_numbers "." NORVALEX_VERSION_QUAD)
# The packages a Windows user downloads carry the version in their names.
set(NORVALEX_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
set(NORVALEX_ZIP_FILE ${NORVALEX_PACKAGES_DIR}/Norvalex-${NORVALEX_VERSION}-win64.zip)
set(NORVALEX_SETUP_FILE ${NORVALEX_PACKAGES_DIR}/Norvalex-${NORVALEX_VERSION}-setup.exe)
configure_file(${CMAKE_SOURCE_DIR}/cmake/norvalex_version.h.in
               ${CMAKE_BINARY_DIR}/generated/norvalex_version.h @ONLY)

# A target whose resource script includes version_info.rc (the shared version
# resource) after defining what describes the file.
function(norvalex_version_resource target rc)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated
                                               ${CMAKE_SOURCE_DIR}/program/resources)
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
               ${CMAKE_BINARY_DIR}/generated/norvalex_version.h
               ${CMAKE_SOURCE_DIR}/program/resources/version_info.rc)
endfunction()

# Our own code: strict warnings, warnings are errors.
function(norvalex_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A test program: one CTest test, run under Wine in the Windows build.
function(norvalex_add_test target)
  # GTEST_FILTERS: one CTest entry per filter (named target.filter's suite
  # and test, '*' dropped), for programs whose tests each run for minutes.
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;GTEST_FILTERS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  norvalex_strict(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(WIN32)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NORVALEX_TEST_DIR})
  endif()
  set(tests)
  if(ARG_GTEST_FILTERS)
    foreach(filter IN LISTS ARG_GTEST_FILTERS)
      string(REPLACE "*" "" part "${filter}")
      add_test(NAME ${NORVALEX_TEST_PREFIX}${target}.${part}
        COMMAND ${target} --gtest_filter=${filter})
      list(APPEND tests ${NORVALEX_TEST_PREFIX}${target}.${part})
    endforeach()
  else()
    add_test(NAME ${NORVALEX_TEST_PREFIX}${target} COMMAND ${target})
    list(APPEND tests ${NORVALEX_TEST_PREFIX}${target})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if("gui" IN_LIST ARG_LABELS)
    norvalex_on_desktop(${tests})
  endif()
endfunction()

# Tests that show windows and give them keys take turns: they share one X
# display, where the keyboard focus is one for all, and a window another
# test shows can take it from an open label edit, which then ends.
function(norvalex_on_desktop)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK desktop)
endfunction()

# A libFuzzer target (native clang build only), with a short smoke run as a test.
# SEEDS: a program of the build that writes the first inputs into the folder
# it is given (run as a test of its own before the fuzzer's).
function(norvalex_add_fuzzer target)
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  if(NOT NORVALEX_FUZZ)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  norvalex_strict(${target})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set(corpus)
  if(ARG_SEEDS)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}_corpus)
    add_test(NAME ${NORVALEX_TEST_PREFIX}${target}_seeds COMMAND ${ARG_SEEDS} ${corpus})
    set_tests_properties(${NORVALEX_TEST_PREFIX}${target}_seeds PROPERTIES
      LABELS fuzz FIXTURES_SETUP ${target}_corpus)
  endif()
  add_test(NAME ${NORVALEX_TEST_PREFIX}${target} COMMAND ${target} -runs=20000 -seed=1 ${corpus})
  set_tests_properties(${NORVALEX_TEST_PREFIX}${target} PROPERTIES LABELS fuzz)
  if(ARG_SEEDS)
    set_tests_properties(${NORVALEX_TEST_PREFIX}${target} PROPERTIES
      FIXTURES_REQUIRED ${target}_corpus)
  endif()
endfunction()

# Adds the listed source folders that exist in this tree.
function(norvalex_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
