# What keeps a clean build in minutes on two cores: ccache when it is
# installed, precompiled headers shared by every target of a kind, unity
# batches, moc only where it has work, lld, and line tables for debug
# information.

find_program(VX_CCACHE ccache)
if(VX_CCACHE)
  # Precompiled headers are cached only with these sloppiness settings; the
  # base folder and no hashed working folder let every checkout of the
  # project (worktrees, a fresh clone) hit the same cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
      CCACHE_NOHASHDIR=1
      ${VX_CCACHE})
  message(STATUS "ccache: ${VX_CCACHE}")
endif()

# lld links a test executable in a quarter of the default linker's time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VX_HAS_LLD)
if(VX_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Line tables are all the program and its tests need from a build of this
# kind (a backtrace keeps its files and lines); full debug information makes
# most files take a third longer to compile, the tests two to three times.
# A build for the debugger: -DCMAKE_BUILD_TYPE=Debug.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# QtTest defines the test's build and source folders on every file that links
# it, different in each test folder, which would make the shared header
# unusable in all but one. The tests never ask QtTest for those folders.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# One precompiled header per kind of target, built once by a small host
# target and reused by the others (they share its compile flags).
#   core     Qt Core and the standard library: the layers without widgets
#   widgets  core and Qt Widgets: the screens
#   tests    widgets, QtTest and GoogleTest: the test executables
set(VX_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
file(WRITE ${CMAKE_BINARY_DIR}/vx_pch_host.cpp "// host of a precompiled header\n")

add_library(vx_pch_core STATIC ${CMAKE_BINARY_DIR}/vx_pch_host.cpp)
target_link_libraries(vx_pch_core PUBLIC Qt6::Core)
target_precompile_headers(vx_pch_core PRIVATE ${VX_PCH_DIR}/core.h)

add_library(vx_pch_widgets STATIC ${CMAKE_BINARY_DIR}/vx_pch_host.cpp)
target_link_libraries(vx_pch_widgets PUBLIC Qt6::Widgets)
target_precompile_headers(vx_pch_widgets PRIVATE ${VX_PCH_DIR}/widgets.h)

# Most of a test's code is GoogleTest's expanded macros, which -O2 spends
# half again as long optimising as -O1; the program's own libraries keep -O2.
function(vx_optimize_for_tests target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

add_library(vx_pch_tests STATIC ${CMAKE_BINARY_DIR}/vx_pch_host.cpp)
vx_optimize_for_tests(vx_pch_tests)
target_link_libraries(vx_pch_tests PUBLIC Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
target_precompile_headers(vx_pch_tests PRIVATE ${VX_PCH_DIR}/tests.h)

set_target_properties(vx_pch_core vx_pch_widgets vx_pch_tests PROPERTIES AUTOMOC OFF)

# True in OUT when TARGET reaches Qt Widgets through its link libraries.
function(vx_reaches_widgets target out)
  set(found FALSE)
  get_target_property(type ${target} TYPE)
  set(libs "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND libs ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND libs ${interface})
  endif()
  foreach(lib IN LISTS libs)
    if(lib STREQUAL "Qt6::Widgets")
      set(found TRUE)
    elseif(lib MATCHES "^vx_" AND TARGET ${lib})
      vx_reaches_widgets(${lib} below)
      if(below)
        set(found TRUE)
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# True in OUT when a source of TARGET, or the header beside it, declares a Qt
# meta-object: only those targets need moc.
function(vx_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
    foreach(file IN ITEMS ${source} ${header})
      if(EXISTS ${file})
        file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(hits)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every compiled target below DIR reuses the precompiled header of its kind:
# tests for the test executables (they link GoogleTest), widgets for what
# reaches Qt Widgets, core for the rest. Its sources are compiled eight to a
# unity file: the headers and the templates they instantiate are compiled
# once for the eight, which halves a clean build (so a name in a file's
# anonymous namespace must not be declared again by another file of the same
# target). moc runs only where it has work: a target's moc step and its
# generated file cost as much as a source file.
function(vx_tune_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR target MATCHES "^vx_pch_")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    vx_reaches_widgets(${target} widgets)
    if(links MATCHES "GTest::" AND widgets)
      set(kind tests)
    elseif(widgets)
      set(kind widgets)
    else()
      set(kind core)
    endif()
    target_precompile_headers(${target} REUSE_FROM vx_pch_${kind})
    if(kind STREQUAL "tests")
      vx_optimize_for_tests(${target})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a unity file every source but the first reads as a header to gcc,
    # which then takes a file's own types in its anonymous namespace for a
    # header's.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    vx_needs_moc(${target} moc)
    if(NOT moc)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vx_tune_targets(${subdir})
  endforeach()
endfunction()
