# Warnings are errors in project code; third-party headers come in as SYSTEM.
add_library(hl_warnings INTERFACE)
target_compile_options(hl_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers -Werror
  # GCC 12 reports false overlaps inside std::string concatenation at -O3.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# hl_module(NAME DIR [DEPS ...]): a static library from every .cpp below DIR.
# Globbing keeps parallel work on separate files from colliding in one list.
function(hl_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE hl_warnings)
endfunction()
