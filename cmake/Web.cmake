# Cat Hall as a page for a browser, built with emcc (Debian's emscripten). The runtime draws
# through the browser's backend (src/runtime/gfx/web: surfaces in wasm memory, pictures and text
# rastered by the browser), the machine is the browser's (src/platform/web), and src/web holds
# the page's entry point and its files. The artwork and sounds are packed into one data file
# beside the program; the page is laid out in the build folder's site/ by scripts/web.sh.

find_package(nlohmann_json QUIET)
if(NOT nlohmann_json_FOUND)
  # The header-only JSON library from the host's /usr/include, seen alone: the rest of that
  # folder is the host's C library, which must not mix with emscripten's.
  set(json_include ${CMAKE_BINARY_DIR}/host-include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
endif()

set(CATHALL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Werror)

file(GLOB web_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/src/runtime/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/runtime/gfx/web/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/headless/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/gamecore/ps/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/demo/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/web/*.cpp)
foreach(dir shell scene inventory rooms text)
  file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND web_sources ${more})
endforeach()
# The program's parts that a page uses (all but the desktop's main, which opens SDL): the game,
# the loop step, and the automation with the walkthrough that ?demo=1 plays.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/src/app/Main\\.cpp$")
list(APPEND web_sources ${app_sources})

add_executable(cathall ${web_sources})
set_target_properties(cathall PROPERTIES SUFFIX ".js")
target_include_directories(cathall PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
if(json_include)
  target_include_directories(cathall SYSTEM PRIVATE ${json_include})
else()
  target_link_libraries(cathall PRIVATE nlohmann_json::nlohmann_json)
endif()
# The walkthrough's plays are coroutines; this libc++ still names them as the proposal did.
target_compile_options(cathall PRIVATE ${CATHALL_WARNINGS} -Wno-deprecated-experimental-coroutine -fexceptions -Os)
# The drawing's pixel loops (compositing, blending, coverage) run over every pixel of a fade's
# frames: built for speed rather than size.
file(GLOB web_drawing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/runtime/gfx/web/*.cpp)
set_source_files_properties(${web_drawing} PROPERTIES COMPILE_OPTIONS -O3)

# The walkthrough's pages stand beside the page (scripts/web.sh copies assets/walkthrough there).
set(CATHALL_WALKTHROUGH_URL "walkthrough/index.html" CACHE STRING "The page the level's walkthrough button opens (relative: beside the game's page)")
set(CATHALL_MENU_WALKTHROUGH_URL "walkthrough/index.html" CACHE STRING "The page the pause menu's walkthrough button opens (relative: beside the game's page)")
set(CATHALL_HOME_URL "https://cathall.example/" CACHE STRING "The game's home page, where a promotion tile without an address leads")
set(CATHALL_BANNER_UNIT_ID "" CACHE STRING "The ad network's banner unit")
set(CATHALL_INTERSTITIAL_UNIT_ID "" CACHE STRING "The ad network's interstitial unit")
set(CATHALL_SUBMIT_URL "http://127.0.0.1:8088/submit" CACHE STRING "Where the results screen sends the score")
set(CATHALL_HISCORE_URL "http://127.0.0.1:8088/" CACHE STRING "The high-score page")
set(CATHALL_MORE_GAMES_URL "https://cathall.example/developer" CACHE STRING "The maker's page in the app store")
set(CATHALL_SIGNING_TEXT "cathall-dev" CACHE STRING "The 11 characters that sign a score (development default)")
foreach(setting WALKTHROUGH_URL MENU_WALKTHROUGH_URL HOME_URL BANNER_UNIT_ID INTERSTITIAL_UNIT_ID
        SUBMIT_URL HISCORE_URL MORE_GAMES_URL SIGNING_TEXT)
  target_compile_definitions(cathall PRIVATE CATHALL_${setting}="${CATHALL_${setting}}")
endforeach()
target_compile_definitions(cathall PRIVATE CATHALL_ASSET_DIR="/assets")

# The artwork as the page's file system: everything under assets/ but the notes for artists.
set(CATHALL_WEB_ASSETS ${CMAKE_CURRENT_SOURCE_DIR}/assets CACHE PATH "The artwork packed into the page")
set(js_libraries ${CMAKE_CURRENT_SOURCE_DIR}/src/runtime/gfx/web/browser-gfx.js
                 ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/browser-platform.js)
set(link_flags
    -fexceptions -Os
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB
    -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_cathall_event,_cathall_text_event,_cathall_handle_now,_cathall_http_answer,_cathall_inspect,_cathall_frame_costs,_cathall_walk_next]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
    "SHELL:--preload-file ${CATHALL_WEB_ASSETS}@/assets"
    "SHELL:--exclude-file *.md"
    # The walkthrough's pages are served beside the page, not read by the game.
    "SHELL:--exclude-file *walkthrough*")
# (Each a whole option: CMake would drop a repeated "--js-library".)
foreach(lib ${js_libraries})
  list(APPEND link_flags "SHELL:--js-library ${lib}")
endforeach()
target_link_options(cathall PRIVATE ${link_flags})
set_property(TARGET cathall APPEND PROPERTY LINK_DEPENDS ${js_libraries})
