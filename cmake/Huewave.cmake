# Helpers shared by every folder's CMakeLists.txt.

# huewave_library(NAME DEPS dep...): one static library from the folder's *.cpp files.
function(huewave_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    # A folder whose first source file has not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY HUEWAVE_ALL_LIBS ${name})
endfunction()

# Components, clip types, commands and frame systems register themselves from static initialisers,
# so executables take every object file of the libraries they name instead of only the referenced ones.
# A group of libraries (an interface target with HUEWAVE_MEMBERS, such as `game`) stands for its members.
function(huewave_link_whole target)
  set(libs)
  foreach(lib ${ARGN})
    set(members)
    if(TARGET ${lib})
      get_target_property(members ${lib} HUEWAVE_MEMBERS)
    endif()
    if(members)
      list(APPEND libs ${members})
    else()
      list(APPEND libs ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${libs} -Wl,--no-whole-archive ${libs})
endfunction()

function(huewave_link_all target)
  get_property(libs GLOBAL PROPERTY HUEWAVE_ALL_LIBS)
  huewave_link_whole(${target} ${libs})
endfunction()

# huewave_test(NAME SOURCES src... DEPS lib...): a GoogleTest binary registered with CTest; the
# named libraries are linked whole (their registrations included).
function(huewave_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  huewave_link_whole(${name} ${A_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HUEWAVE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT "HUEWAVE_TESTING=1")
endfunction()
