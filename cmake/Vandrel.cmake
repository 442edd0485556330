# Shared helpers for the project's CMake files.

# vandrel_library(<name> [OBJECT] [SOURCES ...] DEPS ...): one library per
# folder, shared, so that a change relinks the library it is in and not the
# programs above it. OBJECT makes the folder part of its floor's library
# instead (see vandrel_floor_library). Every library above the platform
# compiles with one precompiled header (vandrel_pch).
function(vandrel_library name)
  cmake_parse_arguments(ARG "OBJECT;OWN_PCH" "" "SOURCES;DEPS;PCH" ${ARGN})
  # Without a list, every source of the folder but a program's main.
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER ARG_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  endif()
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
    vandrel_no_undefined(${name})
    vandrel_install_library(${name})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  vandrel_batch_sources(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  elseif(NOT ARG_OWN_PCH)
    target_precompile_headers(${name} REUSE_FROM vandrel_pch)
  endif()
endfunction()

# vandrel_batch_sources(<target>): the target's sources compile a dozen at a
# time: their headers are read, their templates instantiated and their inline
# functions compiled once a batch instead of once a file. A file-local name
# of one source is seen by the sources after it in its batch:
# scripts/check-unity.py fails the build's checks when two could meet, and a
# source that must keep its names builds alone (unity-alone.txt).
file(STRINGS ${PROJECT_SOURCE_DIR}/unity-alone.txt VANDREL_ALONE REGEX "^[^#]")
list(TRANSFORM VANDREL_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/unity-alone.txt)
function(vandrel_batch_sources name)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  set_source_files_properties(${VANDREL_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# vandrel_floor_library(<name> <folder libraries...>): one shared library of
# the folders of a floor whose classes call each other (made OBJECT).
function(vandrel_floor_library name)
  add_library(${name} SHARED)
  target_link_libraries(${name} PUBLIC ${ARGN})
  vandrel_no_undefined(${name})
  vandrel_install_library(${name})
endfunction()

# The installation keeps the build's layout (bin/, lib/, lib/plugins/,
# share/vandrel/): a library finds the others beside it.
function(vandrel_install_library name)
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

# A shared library names every library it uses: an undefined symbol fails its
# link, not a later program's.
function(vandrel_no_undefined name)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# vandrel_embed(<target> <symbol> <file>): compiles the bytes of <file> into
# <target> as `extern const unsigned char <symbol>[]; extern const size_t <symbol>_size;`.
function(vandrel_embed target symbol file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  # Each table file declares the table's type: one a compile.
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# vandrel_embed_files(<target> <symbol> <index>): compiles every file that the
# index names (lines "kind key file", "#" comments) into <target> as a table
# `extern const VandrelEmbeddedFile <symbol>[]; extern const size_t <symbol>_count;`
# (kind, key, bytes, size). The files sit beside the index.
function(vandrel_embed_files target symbol index)
  get_filename_component(dir ${index} DIRECTORY)
  file(STRINGS ${index} lines REGEX "^[^#]")
  set(files)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^ ]+ [^ ]+ (.+)$" "\\1" name "${line}")
    list(APPEND files ${dir}/${name})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${index})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINDEX=${index} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    DEPENDS ${index} ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  # Each table file declares the table's type: one a compile.
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
