# GoogleTest from the sources Debian's googletest package installs; PCRE2 and
# libexif from Debian's source packages (Windows) or libpcre2-dev and
# libexif-dev (native).

set(NORVALEX_DEPS_DIR ${CMAKE_SOURCE_DIR}/build/deps CACHE PATH "Cached dependency sources")

# --- GoogleTest ---------------------------------------------------------------
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# --- PCRE2 (8-bit code units, UTF support) ------------------------------------
if(WIN32)
  include(ExternalProject)
  file(GLOB _pcre2_tarball ${NORVALEX_DEPS_DIR}/pcre2_*.orig.tar.*)
  if(NOT _pcre2_tarball)
    message(FATAL_ERROR "PCRE2 source package missing in ${NORVALEX_DEPS_DIR}: run scripts/install-deps.sh")
  endif()
  list(GET _pcre2_tarball 0 _pcre2_tarball)
  set(_pcre2_prefix ${CMAKE_BINARY_DIR}/pcre2)
  set(_pcre2_lib ${_pcre2_prefix}/lib/libpcre2-8.a)
  ExternalProject_Add(pcre2_build
    URL ${_pcre2_tarball}
    PREFIX ${_pcre2_prefix}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX=${_pcre2_prefix}
      -DBUILD_SHARED_LIBS=OFF
      -DPCRE2_BUILD_PCRE2_8=ON
      -DPCRE2_BUILD_PCRE2_16=OFF
      -DPCRE2_BUILD_PCRE2_32=OFF
      -DPCRE2_SUPPORT_UNICODE=ON
      -DPCRE2_SUPPORT_JIT=ON
      -DPCRE2_BUILD_PCRE2GREP=OFF
      -DPCRE2_BUILD_TESTS=OFF
    BUILD_BYPRODUCTS ${_pcre2_lib}
    DOWNLOAD_EXTRACT_TIMESTAMP ON
    LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
  file(MAKE_DIRECTORY ${_pcre2_prefix}/include)
  add_library(pcre2-8 STATIC IMPORTED GLOBAL)
  set_target_properties(pcre2-8 PROPERTIES
    IMPORTED_LOCATION ${_pcre2_lib}
    INTERFACE_INCLUDE_DIRECTORIES ${_pcre2_prefix}/include
    INTERFACE_COMPILE_DEFINITIONS "PCRE2_STATIC;PCRE2_CODE_UNIT_WIDTH=8")
  add_dependencies(pcre2-8 pcre2_build)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
  add_library(pcre2-8 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(pcre2-8 INTERFACE PkgConfig::PCRE2)
  target_compile_definitions(pcre2-8 INTERFACE PCRE2_CODE_UNIT_WIDTH=8)
endif()

# --- libexif (the EXIF blocks of photos) ---------------------------------------
# Windows: a DLL beside the program (its licence, the LGPL, lets the user put
# another build of it there), built from Debian's source package with the
# package's patches applied.
if(WIN32)
  file(GLOB _libexif_tarball ${NORVALEX_DEPS_DIR}/libexif_*.orig.tar.*)
  file(GLOB _libexif_debian ${NORVALEX_DEPS_DIR}/libexif_*.debian.tar.*)
  if(NOT _libexif_tarball OR NOT _libexif_debian)
    message(FATAL_ERROR "libexif source package missing in ${NORVALEX_DEPS_DIR}: run scripts/install-deps.sh")
  endif()
  list(GET _libexif_tarball 0 _libexif_tarball)
  list(GET _libexif_debian 0 _libexif_debian)
  set(_libexif_prefix ${CMAKE_BINARY_DIR}/libexif)
  set(_libexif_implib ${_libexif_prefix}/lib/libexif-12.dll.a)
  set(_libexif_dll ${_libexif_prefix}/bin/libexif-12.dll)
  ExternalProject_Add(libexif_build
    URL ${_libexif_tarball}
    PREFIX ${_libexif_prefix}
    PATCH_COMMAND ${CMAKE_COMMAND} -DDEBIAN_TARBALL=${_libexif_debian}
                  -DRECIPE=${CMAKE_SOURCE_DIR}/cmake/libexif/CMakeLists.txt
                  -P ${CMAKE_SOURCE_DIR}/cmake/libexif/prepare.cmake
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX=${_libexif_prefix}
    BUILD_BYPRODUCTS ${_libexif_implib} ${_libexif_dll}
    DOWNLOAD_EXTRACT_TIMESTAMP ON
    LOG_DOWNLOAD ON LOG_PATCH ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
  # Beside the program, where the tests (through WINEPATH) and the packages
  # take it from.
  ExternalProject_Add_Step(libexif_build dist
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NORVALEX_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_libexif_dll} ${NORVALEX_DIST_DIR}/
    DEPENDEES install
    BYPRODUCTS ${NORVALEX_DIST_DIR}/libexif-12.dll)
  set(NORVALEX_LIBEXIF_LICENCE ${_libexif_prefix}/share/libexif/COPYING)
  file(MAKE_DIRECTORY ${_libexif_prefix}/include)
  add_library(exif SHARED IMPORTED GLOBAL)
  set_target_properties(exif PROPERTIES
    IMPORTED_IMPLIB ${_libexif_implib}
    IMPORTED_LOCATION ${_libexif_dll}
    INTERFACE_INCLUDE_DIRECTORIES ${_libexif_prefix}/include)
  add_dependencies(exif libexif_build)
else()
  pkg_check_modules(LIBEXIF REQUIRED IMPORTED_TARGET libexif)
  add_library(exif INTERFACE IMPORTED GLOBAL)
  target_link_libraries(exif INTERFACE PkgConfig::LIBEXIF)
endif()
