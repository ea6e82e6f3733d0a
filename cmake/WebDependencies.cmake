# Third-party packages of the browser build. The header-only libraries are Debian's own headers, seen
# through a folder of links to them (the whole of /usr/include would bring the host's C library in);
# the two compiled ones (the save cipher's mbedtls, the table codec's protobuf-lite) come from Debian's
# source packages, built for WebAssembly by scripts/web-third-party into HUEWAVE_WEB_THIRD_PARTY.
set(HUEWAVE_WEB_THIRD_PARTY "${PROJECT_BINARY_DIR}/third-party" CACHE PATH
    "Folder with the WebAssembly builds of mbedtls and protobuf-lite (scripts/web-third-party)")
set(tp ${HUEWAVE_WEB_THIRD_PARTY})
if(NOT EXISTS ${tp}/lib/libmbedcrypto.a OR NOT EXISTS ${tp}/lib/libprotobuf-lite.a)
  message(FATAL_ERROR "No WebAssembly mbedtls/protobuf-lite in ${tp}: run scripts/web-third-party ${tp}")
endif()

set(web_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(h nlohmann glm fmt CLI tweeny stb tiny_gltf.h)
  if(NOT EXISTS ${web_headers}/${h})
    file(CREATE_LINK /usr/include/${h} ${web_headers}/${h} SYMBOLIC)
  endif()
endforeach()

function(huewave_web_interface name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(A_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
  endif()
  if(A_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS}")
  endif()
  if(A_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
  endif()
endfunction()

huewave_web_interface(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
huewave_web_interface(glm::glm INCLUDES ${web_headers})
huewave_web_interface(fmt::fmt INCLUDES ${web_headers} DEFINES FMT_HEADER_ONLY=1)
huewave_web_interface(CLI11::CLI11 INCLUDES ${web_headers})
huewave_web_interface(Threads::Threads)
# The renderer's GLES 3 is WebGL 2, whose headers and library come with emscripten.
huewave_web_interface(PkgConfig::EGL)
huewave_web_interface(PkgConfig::GLESV2 INCLUDES ${web_headers})
# The crypto target keeps its native name; under it the browser build links mbedtls.
huewave_web_interface(OpenSSL::Crypto INCLUDES ${tp}/include LIBS ${tp}/lib/libmbedcrypto.a
                      DEFINES HUEWAVE_CRYPTO_MBEDTLS=1)
huewave_web_interface(protobuf::libprotobuf INCLUDES ${tp}/include LIBS ${tp}/lib/libprotobuf-lite.a)
set(Protobuf_FOUND TRUE)
set(HUEWAVE_BENCH OFF)
# Exceptions cross every library (the save store, table loading and event dispatch catch them).
# Tail calls: the routines' symmetric transfer between coroutines compiles to them.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-mtail-call)
