# The page build, configured by emscripten's toolchain (scripts/build-web): the game, the client
# hub of the web host and the page host (src/wasm) as lunhui.js + lunhui.wasm. No Boost, no
# threads; nlohmann/json, {fmt} and spdlog header-only.
#
# Only the libraries' own include folders go on the path, never the system's whole include
# folder (its C library headers would shadow emscripten's): a folder of links to them.
include(cmake/Embed.cmake)

set(LUNHUI_HEADER_LIBRARIES nlohmann fmt spdlog)
set(LUNHUI_SYSTEM_INCLUDE "/usr/include" CACHE PATH "Where the header-only libraries are installed")
set(page_include "${CMAKE_BINARY_DIR}/header-libraries")
file(MAKE_DIRECTORY "${page_include}")
foreach(library IN LISTS LUNHUI_HEADER_LIBRARIES)
  if(NOT EXISTS "${LUNHUI_SYSTEM_INCLUDE}/${library}")
    message(FATAL_ERROR "the page build needs the headers of ${library} in ${LUNHUI_SYSTEM_INCLUDE}")
  endif()
  file(CREATE_LINK "${LUNHUI_SYSTEM_INCLUDE}/${library}" "${page_include}/${library}" SYMBOLIC)
endforeach()

file(GLOB_RECURSE LUNHUI_GAME_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/core/*.cpp src/combat/*.cpp src/prestige/*.cpp src/equipment/*.cpp
  src/bosses/*.cpp src/ads/*.cpp src/transfer/*.cpp src/shell/*.cpp src/data/*.cpp)
lunhui_embed_files(LUNHUI_EMBEDDED_DATA lunhui_data ${CMAKE_SOURCE_DIR}/src/data/default_game_data.json)
# The parts of the web host that speak the client's messages; the rest of it is Boost's.
set(LUNHUI_PAGE_HUB_SOURCES src/host/client_hub.cpp src/host/client_protocol.cpp src/host/incoming_clipboard.cpp
  src/host/web_app.cpp src/host/log_throttle.cpp)
file(GLOB LUNHUI_PAGE_HOST_SOURCES CONFIGURE_DEPENDS src/wasm/*.cpp)

add_executable(lunhui_page ${LUNHUI_GAME_SOURCES} ${LUNHUI_EMBEDDED_DATA} ${LUNHUI_PAGE_HUB_SOURCES}
  ${LUNHUI_PAGE_HOST_SOURCES})
set_target_properties(lunhui_page PROPERTIES OUTPUT_NAME lunhui SUFFIX ".js")
target_include_directories(lunhui_page PRIVATE src)
target_include_directories(lunhui_page SYSTEM PRIVATE "${page_include}")
target_compile_definitions(lunhui_page PRIVATE LUNHUI_VERSION="${PROJECT_VERSION}" FMT_HEADER_ONLY
  SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
# The game throws and catches (a damaged save, bad game data): exceptions stay on.
# Its clang warns that the std::experimental form of coroutines (platform/coroutine.h), the only
# one its libc++ has, will go away in a later clang.
target_compile_options(lunhui_page PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(lunhui_page PRIVATE
  -fexceptions
  --no-entry
  -sMODULARIZE=1
  -sEXPORT_NAME=createLunhui
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sDYNAMIC_EXECUTION=0
  -sFILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_lunhui_start','_lunhui_connect','_lunhui_receive','_lunhui_frame','_lunhui_flush','_lunhui_quit','_lunhui_storage_failed','_lunhui_storage_saved']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']")
