# One static library per source folder, in three tiers:
#   bottom  platform (includes nothing of the project) and model (platform only);
#   middle  the engines, each linking model, platform and the engines below
#           it that it calls, in the order of KORVAL_ENGINES (bottom first);
#   top     the window libraries: app, sheets and the ui/ sub-folder of any
#           folder, which link everything.
# Sources are picked up by glob so that adding a file never needs a CMake
# edit; sub-folders by family (free/geometry, free/render, ...) belong to
# their folder's library, a ui/ sub-folder is a window library of its own.
# tests/include_rules checks the same tiers on the includes of every file.
set(KORVAL_ENGINES parts block undo text free tables print exchange generators files)
# Engines in a sub-folder of another engine's folder with a library of their
# own (free/transform: the transforms of the Free Mode selection;
# free/arrange: the arrow keys, align, arrange, distribute and rounded
# corners); the parent folder's library leaves their sources out.
set(KORVAL_SUB_ENGINES free_transform free_arrange)
set(KORVAL_FOLDERS platform model ${KORVAL_ENGINES} sheets app)
# Filled as the libraries are made: every library, and the window ones.
set_property(GLOBAL PROPERTY KORVAL_LIBRARIES "")
set_property(GLOBAL PROPERTY KORVAL_WINDOW_LIBRARIES "")

set(KORVAL_QT_ENGINE Qt6::Core Qt6::Gui)
set(KORVAL_QT_WINDOW Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)

# Precompiled headers: the standard and Qt headers most sources include,
# parsed once per set instead of once per source. A set is compiled by a
# carrier library of its own and reused by every target whose flags and
# definitions are the carrier's (the engines, the window libraries, the
# test programs); a header that changes its meaning under a macro stays out.
set(KORVAL_PCH_ENGINE <algorithm> <array> <cmath> <cstdint> <cstdlib> <functional> <limits> <map>
    <memory> <numbers> <optional> <string> <string_view> <utility> <vector> <QString>)
set(KORVAL_PCH_WINDOW ${KORVAL_PCH_ENGINE} <QAction> <QApplication> <QButtonGroup> <QCheckBox>
    <QCloseEvent> <QComboBox> <QDialog> <QDir> <QFile> <QFileInfo> <QGridLayout> <QGroupBox>
    <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMouseEvent> <QPainter>
    <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton> <QScreen> <QSpinBox> <QStatusBar>
    <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(KORVAL_PCH_TEST ${KORVAL_PCH_WINDOW} <gtest/gtest.h> <QTest>)

# The carrier of a set: an empty library with the flags of the targets
# that reuse it; LINKS gives it their usage requirements (definitions,
# include folders), nothing is linked.
function(korval_pch_carrier name)
  cmake_parse_arguments(arg "" "" "HEADERS;LINKS;DEFINITIONS" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/src/empty.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()
korval_pch_carrier(korval_pch_engine HEADERS ${KORVAL_PCH_ENGINE} LINKS ${KORVAL_QT_ENGINE})
korval_pch_carrier(korval_pch_window HEADERS ${KORVAL_PCH_WINDOW} LINKS ${KORVAL_QT_WINDOW})

# Sources of a folder: ui/ sub-folders are left out (or only they, with UI),
# and so are the sub-folders named after EXCLUDE.
function(korval_sources out dir)
  cmake_parse_arguments(arg "UI" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  set(picked)
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${dir} ${f})
    set(excluded FALSE)
    foreach(x IN LISTS arg_EXCLUDE)
      if(rel MATCHES "^${x}/")
        set(excluded TRUE)
      endif()
    endforeach()
    if(excluded)
      continue()
    endif()
    if(rel MATCHES "(^|/)ui/")
      if(arg_UI)
        list(APPEND picked ${f})
      endif()
    elseif(NOT arg_UI)
      list(APPEND picked ${f})
    endif()
  endforeach()
  set(${out} ${picked} PARENT_SCOPE)
endfunction()

function(korval_library name)
  cmake_parse_arguments(arg "WINDOW" "" "SOURCES;LINKS;PCH" ${ARGN})
  set(srcs ${arg_SOURCES})
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/src/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  if(arg_PCH)
    target_precompile_headers(${name} REUSE_FROM ${arg_PCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVAL_LIBRARIES ${name})
  if(arg_WINDOW)
    set_property(GLOBAL APPEND PROPERTY KORVAL_WINDOW_LIBRARIES ${name})
  endif()
endfunction()

# The window library of a folder's ui/ sub-folder, when it has one. It is
# linked with everything by korval_link_all.
function(korval_ui_library folder)
  korval_sources(ui ${CMAKE_CURRENT_SOURCE_DIR} UI)
  if(ui)
    korval_library(korval_${folder}_ui WINDOW SOURCES ${ui} LINKS korval_${folder} ${KORVAL_QT_WINDOW}
        PCH korval_pch_window)
  endif()
endfunction()

# platform/: the Qt boundary; its ui/ part holds what needs Qt Widgets.
function(korval_platform_library)
  korval_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  korval_library(korval_platform SOURCES ${srcs} LINKS ${KORVAL_QT_ENGINE} ZLIB::ZLIB JPEG::JPEG)
  target_link_libraries(korval_platform PRIVATE Qt6::PrintSupport)
  # Its print support brings definitions of its own: a set of its own.
  target_precompile_headers(korval_platform PRIVATE ${KORVAL_PCH_ENGINE})
  korval_ui_library(platform)
endfunction()

# model/: shared state, on platform only.
function(korval_model_library)
  korval_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  korval_library(korval_model SOURCES ${srcs} LINKS korval_platform PCH korval_pch_engine)
endfunction()

# An engine: model, platform and the engines named after USES.
function(korval_engine_library folder)
  cmake_parse_arguments(arg "" "" "USES;EXCLUDE" ${ARGN})
  korval_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR} EXCLUDE ${arg_EXCLUDE})
  set(links korval_model korval_platform)
  foreach(e IN LISTS arg_USES)
    list(APPEND links korval_${e})
  endforeach()
  korval_library(korval_${folder} SOURCES ${srcs} LINKS ${links} ${KORVAL_QT_ENGINE} PCH korval_pch_engine)
  korval_ui_library(${folder})
endfunction()

# A window folder (app/, sheets/): everything below it.
function(korval_window_library folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(links korval_model korval_platform)
  foreach(e IN LISTS KORVAL_ENGINES KORVAL_SUB_ENGINES)
    list(APPEND links korval_${e})
  endforeach()
  korval_library(korval_${folder} WINDOW SOURCES ${srcs} LINKS ${links} ${KORVAL_QT_WINDOW}
      PCH korval_pch_window)
endfunction()

# The program, the tests and the benchmarks: every library. The window
# libraries call one another (the main window routes to every window and
# they call back), so they link as one group.
function(korval_link_all target)
  get_property(windows GLOBAL PROPERTY KORVAL_WINDOW_LIBRARIES)
  string(JOIN "," joined ${windows})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  # The engines call one another both ways (parts and block, text and
  # parts): the linker rescans them as one group, so a program that uses
  # only a few of their symbols still links.
  set(engines "")
  foreach(e IN ITEMS ${KORVAL_ENGINES} ${KORVAL_SUB_ENGINES} model platform)
    list(APPEND engines korval_${e})
  endforeach()
  string(JOIN "," engine_list ${engines})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${engine_list}>")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${KORVAL_QT_WINDOW} ZLIB::ZLIB JPEG::JPEG)
endfunction()
