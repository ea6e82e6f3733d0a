# The browser build's page: huewave.js + huewave.wasm (the game), huewave.data (the packed assets, the
# native build's compiled tables and the CJK glyph subset) and the page that starts them, all in the
# build folder so that it can be served as it is.
set(HUEWAVE_NATIVE_RESOURCES "${PROJECT_SOURCE_DIR}/build/generated/Resources" CACHE PATH
    "The native build's generated/Resources (the compiled tables)")
if(NOT EXISTS ${HUEWAVE_NATIVE_RESOURCES}/Data)
  message(FATAL_ERROR "No compiled tables in ${HUEWAVE_NATIVE_RESOURCES}/Data: build the native huewave_tables first")
endif()
set(HUEWAVE_CJK_SOURCE_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The CJK font whose glyphs of the game's texts are shipped")

# Only the characters the game's texts use: the sources' literals and the assets' texts.
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
  ${PROJECT_SOURCE_DIR}/foundation/*.cpp ${PROJECT_SOURCE_DIR}/flow/*.cpp ${PROJECT_SOURCE_DIR}/tables/*.cpp
  ${PROJECT_SOURCE_DIR}/persistence/*.cpp ${PROJECT_SOURCE_DIR}/services/*.cpp
  ${PROJECT_SOURCE_DIR}/framework/*.cpp ${PROJECT_SOURCE_DIR}/debug/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/assets/*.json)
set(cjk_font ${PROJECT_BINARY_DIR}/web-fonts/cjk-subset.ttf)
add_custom_command(OUTPUT ${cjk_font}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-font-subset ${HUEWAVE_CJK_SOURCE_FONT} ${cjk_font} ${text_sources}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-font-subset ${text_sources}
  COMMENT "Subsetting the CJK font to the game's texts"
  VERBATIM)
add_custom_target(huewave_web_font DEPENDS ${cjk_font})

file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
file(GLOB native_tables CONFIGURE_DEPENDS ${HUEWAVE_NATIVE_RESOURCES}/Data/*)
set_target_properties(huewave PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} LINK_DEPENDS "${packed_assets};${native_tables};${cjk_font}")
add_dependencies(huewave huewave_web_font)
target_link_options(huewave PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ENV','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${HUEWAVE_NATIVE_RESOURCES}@/generated/Resources"
  "SHELL:--preload-file ${cjk_font}@/fonts/cjk-subset.ttf")

# The page and its script beside the module.
foreach(page index.html huewave-page.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${page} ${PROJECT_BINARY_DIR}/${page} COPYONLY)
endforeach()
