# The browser build (under emcmake): the counting core and the run on files
# held in memory, compiled to WebAssembly, and the one file vwv.html that
# carries it with the page's script and works from disk without a server.
add_executable(vwv_core src/web/web_run.cpp)
target_link_libraries(vwv_core PRIVATE vwvlib)
target_compile_options(vwv_core PRIVATE ${VWV_WARNINGS})
# The page's worker makes one instance of the core from the WebAssembly that
# the page carries, writes each log into its memory and reads the files back
# out of it.
target_link_options(vwv_core PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createVwvCore -sENVIRONMENT=worker
  -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB
  "-sEXPORTED_FUNCTIONS=[_vwvPrepare,_vwvRun,_vwvText]"
  "-sINCOMING_MODULE_JS_API=[instantiateWasm,print,printErr]")
set_target_properties(vwv_core PROPERTIES
  SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
# Debian's emscripten runs its JavaScript tools with the node modules that
# Debian installs, which a node from elsewhere does not look for.
set(VWV_DEBIAN_NODE_MODULES /usr/share/nodejs)
if(IS_DIRECTORY ${VWV_DEBIAN_NODE_MODULES})
  set(VWV_NODE_PATH ${VWV_DEBIAN_NODE_MODULES})
  if(DEFINED ENV{NODE_PATH})
    set(VWV_NODE_PATH "$ENV{NODE_PATH}:${VWV_NODE_PATH}")
  endif()
  set_target_properties(vwv_core PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;NODE_PATH=${VWV_NODE_PATH}")
endif()

find_program(VWV_NODE NAMES nodejs node REQUIRED)
set(VWV_PAGE_PARTS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/web/page.html
  ${CMAKE_CURRENT_SOURCE_DIR}/src/web/page.js
  ${CMAKE_CURRENT_SOURCE_DIR}/src/web/core_worker.js)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/vwv.html
  COMMAND ${VWV_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/src/web/make_page.mjs
    ${VWV_PAGE_PARTS} $<TARGET_FILE:vwv_core>
    ${CMAKE_BINARY_DIR}/web/vwv_core.wasm ${CMAKE_BINARY_DIR}/vwv.html
  DEPENDS vwv_core ${VWV_PAGE_PARTS}
    ${CMAKE_CURRENT_SOURCE_DIR}/src/web/make_page.mjs
  COMMENT "Writing vwv.html")
add_custom_target(vwv_page ALL DEPENDS ${CMAKE_BINARY_DIR}/vwv.html)
