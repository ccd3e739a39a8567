# Run in the unpacked libexif source (its upstream release tarball): applies
# the patches of Debian's source package (DEBIAN_TARBALL, the
# .debian.tar.xz), in the order of their series file, and puts the build
# recipe (RECIPE) in place.
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/debian)
file(ARCHIVE_EXTRACT INPUT ${DEBIAN_TARBALL} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
set(_patches ${CMAKE_CURRENT_BINARY_DIR}/debian/patches)
if(EXISTS ${_patches}/series)
  file(STRINGS ${_patches}/series _series REGEX "^[^#]")
  foreach(_patch IN LISTS _series)
    string(STRIP "${_patch}" _patch)
    if(_patch STREQUAL "")
      continue()
    endif()
    execute_process(COMMAND patch -p1 -N -i ${_patches}/${_patch} RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "libexif: Debian patch ${_patch} does not apply")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(${RECIPE} ${CMAKE_CURRENT_BINARY_DIR}/CMakeLists.txt COPYONLY)
