# Warnings are errors in project code; third-party headers come in as SYSTEM.
add_library(hl_warnings INTERFACE)
target_compile_options(hl_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers -Werror
  # GCC 12 reports false overlaps, overflows and bounds inside inlined std::string and
  # std::vector code at -O3 (the release build); later GCCs do not.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds>)

# mold links the test programs several times faster than the default linker (scripts/setup
# installs it); without it the default linker serves.
option(HL_MOLD "Link with mold when it is installed" ON)
find_program(HL_MOLD_PROGRAM mold)
if(HL_MOLD AND HL_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Debug information is kept compressed in objects and programs: uncompressed, a debug and a
# sanitizer build take over 6 GB together, more than a test machine may have free.
option(HL_COMPRESS_DEBUG "Compress the debug information of objects and programs" ON)
if(HL_COMPRESS_DEBUG)
  add_compile_options(-gz)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Unity builds: each target compiles its sources in batches of eight, one compiler run per
# batch, so the headers and the templates they instantiate are compiled once per batch rather
# than once per file (a clean build takes about half the processor time). Names in a file's
# anonymous namespace therefore share a batch with its neighbours': keep them distinct.
# HL_UNITY=OFF compiles file by file (quicker after editing one file).
option(HL_UNITY "Compile each target's sources in batches" ON)
if(HL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # GCC takes a coroutine frame that holds a type of the batch's anonymous namespace for a type
  # of a header's, and warns of its linkage.
  add_compile_options($<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
endif()

# Precompiled headers: the standard library headers nearly every file includes, per library and
# test program (hl_precompile). HL_PCH=OFF builds without them.
option(HL_PCH "Precompile the common headers of each library and test program" ON)
set(HL_PCH_STD <algorithm> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <utility> <vector>)
# A compiler cache caches compiles that use a precompiled header only with these settings; when
# ccache launches the compiler (a local speed-up, never needed to build) it gets them.
if(HL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:$<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>>)
endif()
# hl_precompile(TARGET [HEADER...]): the standard headers and the given ones, precompiled.
function(hl_precompile target)
  if(HL_PCH)
    target_precompile_headers(${target} PRIVATE ${HL_PCH_STD} ${ARGN})
  endif()
endfunction()

# hl_module(NAME DIR [DEPS ...]): a static library from every .cpp below DIR.
# Globbing keeps parallel work on separate files from colliding in one list.
function(hl_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE hl_warnings)
  hl_precompile(${name})
endfunction()
