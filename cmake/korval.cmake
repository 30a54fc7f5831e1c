# One static library per source folder. Sources are picked up by glob so that
# adding a file never needs a CMake edit; sub-folders by family are included.
set(KORVAL_FOLDERS platform app sheets block parts files free tables text print exchange generators)

function(korval_folder_library folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/src/empty.cpp)
  endif()
  add_library(korval_${folder} STATIC ${srcs})
  target_include_directories(korval_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(korval_${folder} PRIVATE -Wall -Wextra)
  target_link_libraries(korval_${folder} PUBLIC
      Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network
      ZLIB::ZLIB JPEG::JPEG)
endfunction()

# The folders call one another (the main window routes to every subsystem and
# they call back), so everything links as one group.
function(korval_link_all target)
  set(libs)
  foreach(f IN LISTS KORVAL_FOLDERS)
    list(APPEND libs korval_${f})
  endforeach()
  string(JOIN "," joined ${libs})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  foreach(f IN LISTS KORVAL_FOLDERS)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  endforeach()
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets
      Qt6::PrintSupport Qt6::Network ZLIB::ZLIB JPEG::JPEG)
endfunction()
