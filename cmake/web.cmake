# The web build (emscripten), included by the top CMakeLists.txt in place of the desktop targets.
# scripts/web.sh drives it: TILETRAIL_WEB_PREFIX holds the libraries it built, TILETRAIL_WEB_OUT is
# where the page goes, TILETRAIL_EMOJI_ATLAS_TOOL is the desktop build's atlas tool.
set(TILETRAIL_WEB_PREFIX "" CACHE PATH "The web libraries (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, Box2D, FreeType, libpng, zlib)")
set(TILETRAIL_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(TILETRAIL_EMOJI_ATLAS_TOOL "" CACHE FILEPATH "The desktop build's emoji_atlas program")
if(NOT EXISTS "${TILETRAIL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TILETRAIL_WEB_PREFIX must name the libraries built by scripts/web.sh")
endif()
if(NOT EXISTS "${TILETRAIL_EMOJI_ATLAS_TOOL}")
  message(FATAL_ERROR "TILETRAIL_EMOJI_ATLAS_TOOL must name the desktop build's emoji_atlas program")
endif()

# Every object of a threaded program is built with -pthread; libc++ 13's gaps are filled by
# cmake/web/compat (a <coroutine> over the Coroutines TS, and a header included before every file).
set(web_compat "${CMAKE_SOURCE_DIR}/cmake/web/compat")
add_compile_options(-pthread -Wall -Wextra -Wno-missing-field-initializers "SHELL:-include ${web_compat}/libcxx13_gaps.hpp")
add_link_options(-pthread)

# The header-only libraries are the system's own; only their folders are shown to the compiler,
# not the rest of /usr/include.
set(host_headers "${CMAKE_BINARY_DIR}/host_headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(folder nlohmann CLI)
  if(NOT EXISTS "${host_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

set(web_libs "${TILETRAIL_WEB_PREFIX}/lib")
add_library(web_deps INTERFACE)
target_include_directories(web_deps SYSTEM INTERFACE "${web_compat}" "${host_headers}" "${TILETRAIL_WEB_PREFIX}/include")
# By path: -lSDL2_mixer and the like would make emscripten fetch its own ports.
target_link_libraries(web_deps INTERFACE
  "${web_libs}/libSDL2_ttf.a" "${web_libs}/libSDL2_image.a" "${web_libs}/libSDL2_mixer.a" "${web_libs}/libSDL2.a"
  "${web_libs}/libfreetype.a" "${web_libs}/libpng16.a" "${web_libs}/libz.a" "${web_libs}/libbox2d.a")

file(GLOB_RECURSE TILETRAIL_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
add_library(tiletrail_platform STATIC ${TILETRAIL_PLATFORM_SOURCES})
target_include_directories(tiletrail_platform PUBLIC src)
target_link_libraries(tiletrail_platform PUBLIC web_deps)
target_compile_definitions(tiletrail_platform PUBLIC TILETRAIL_EMOJI_ATLAS="/emoji")

# The game, with the browser's fetch in place of libcurl for the remote values.
file(GLOB_RECURSE TILETRAIL_CORE_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER TILETRAIL_CORE_SOURCES EXCLUDE REGEX "/src/(platform|app)/")
list(FILTER TILETRAIL_CORE_SOURCES EXCLUDE REGEX "/src/services/http_remote_source\\.cpp$")
add_library(tiletrail_core STATIC ${TILETRAIL_CORE_SOURCES} src/services/web/fetch_remote_source.cpp)
target_compile_definitions(tiletrail_core PUBLIC TILETRAIL_ASSETS_DIR="/assets")
set_source_files_properties(src/board/level_file.cpp PROPERTIES COMPILE_OPTIONS "-include;${web_compat}/level_file_parsers.hpp")
target_link_libraries(tiletrail_core PUBLIC tiletrail_platform)

file(GLOB TILETRAIL_TOOL_LIB_SOURCES CONFIGURE_DEPENDS tools/lib/*.cpp)
add_library(tiletrail_tools STATIC ${TILETRAIL_TOOL_LIB_SOURCES})
target_include_directories(tiletrail_tools PUBLIC tools)
target_link_libraries(tiletrail_tools PUBLIC tiletrail_core)

file(GLOB_RECURSE TILETRAIL_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER TILETRAIL_APP_SOURCES EXCLUDE REGEX "/src/app/(main\\.cpp|web/.*)$")
add_library(tiletrail_app STATIC ${TILETRAIL_APP_SOURCES})
target_link_libraries(tiletrail_app PUBLIC tiletrail_core tiletrail_tools)

# The tile pictures, drawn from the emoji font once here, replace the 11 MB font in the page.
set(atlas_dir "${CMAKE_BINARY_DIR}/emoji")
add_custom_command(OUTPUT "${atlas_dir}/emoji.png" "${atlas_dir}/emoji.txt"
  COMMAND "${TILETRAIL_EMOJI_ATLAS_TOOL}" --out "${atlas_dir}" --sources "${CMAKE_SOURCE_DIR}/src"
  DEPENDS "${TILETRAIL_EMOJI_ATLAS_TOOL}" ${TILETRAIL_CORE_SOURCES} ${TILETRAIL_PLATFORM_SOURCES}
  COMMENT "Drawing the emoji atlas")
add_custom_target(emoji_atlas_files DEPENDS "${atlas_dir}/emoji.png" "${atlas_dir}/emoji.txt")

set(text_fonts /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf)
set(preload "--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets --preload-file ${atlas_dir}@/emoji")
foreach(font ${text_fonts})
  string(APPEND preload " --preload-file ${font}@${font}")
endforeach()

file(MAKE_DIRECTORY "${TILETRAIL_WEB_OUT}")
add_executable(tiletrail src/app/main.cpp src/app/web/web_page.cpp)
add_dependencies(tiletrail emoji_atlas_files)
target_link_libraries(tiletrail PRIVATE tiletrail_app)
set_target_properties(tiletrail PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TILETRAIL_WEB_OUT}")
target_link_options(tiletrail PRIVATE
  # A function signature mismatch is linked to a trap at run time: refused here instead.
  -Wl,--fatal-warnings
  -O2 -lidbfs.js -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sPTHREAD_POOL_SIZE=2 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ENV\",\"ccall\"]" "SHELL:${preload}"
  # SDL's sound and threads call these from its JS without naming them to the linker (a file, as
  # their names start with $).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_compat}/../sdl_js_functions.json")
# Our own page beside the program (emscripten's HTML output fails in its minifier on 3.1.6).
add_custom_command(OUTPUT "${TILETRAIL_WEB_OUT}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${TILETRAIL_WEB_OUT}/index.html"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_target(web_page ALL DEPENDS "${TILETRAIL_WEB_OUT}/index.html")
