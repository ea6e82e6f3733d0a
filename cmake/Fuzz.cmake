# libFuzzer targets. Included right after project() (scripts/fuzz passes it as CMAKE_PROJECT_INCLUDE)
# so that the sanitizer flags reach every library the targets link, not only the targets themselves.
#
#   huewave_fuzz(NAME SOURCES src... DEPS lib... [SEEDS dir...])
# declares the executable fuzz_NAME from the folder's sources, linked whole against DEPS, with the
# seed corpus in the folder's corpus/ plus the SEEDS folders or files (shipped assets, relative to
# the source root). scripts/fuzz builds and runs every target listed in ${CMAKE_BINARY_DIR}/fuzz_targets.txt
# (one "NAME BINARY CORPUS [SEED...]" line per target).
include_guard(GLOBAL)

if(HUEWAVE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HUEWAVE_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++-16")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

function(huewave_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${A_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  huewave_link_whole(${target} ${A_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  # Fuzz targets read no shipped resources, so they do not wait for the table build.
  set_target_properties(${target} PROPERTIES HUEWAVE_NO_TABLES ON)
  target_compile_definitions(${target} PRIVATE HUEWAVE_FUZZ_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  set(seeds "")
  foreach(seed ${A_SEEDS})
    string(APPEND seeds " ${PROJECT_SOURCE_DIR}/${seed}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HUEWAVE_FUZZ_LINES
    "${name} $<TARGET_FILE:${target}> ${CMAKE_CURRENT_SOURCE_DIR}/corpus${seeds}")
  set_property(GLOBAL APPEND PROPERTY HUEWAVE_FUZZ_TARGETS ${target})
endfunction()

function(_huewave_fuzz_finish)
  get_property(lines GLOBAL PROPERTY HUEWAVE_FUZZ_LINES)
  get_property(targets GLOBAL PROPERTY HUEWAVE_FUZZ_TARGETS)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${content}\n")
  if(targets)
    add_custom_target(fuzz_all DEPENDS ${targets})
  endif()
endfunction()

if(HUEWAVE_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _huewave_fuzz_finish)
endif()
