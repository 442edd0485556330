# Shared helpers for the project's CMake files.

# vandrel_library(<name> [SOURCES ...] DEPS ...): one static library per folder.
function(vandrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PCH" ${ARGN})
  # Without a list, every source of the folder but a program's main.
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER ARG_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VANDREL_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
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
endfunction()

# vandrel_link_whole(<target> <libs...>): links the libraries whole, so that
# classes only ever created by name (from archives) keep their registration.
function(vandrel_link_whole target)
  # The objects themselves go into the program; the libraries then only
  # carry their usage requirements and resolve nothing twice.
  foreach(lib IN LISTS ARGN)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# vandrel_link_all(<target>): links every library of the project whole. The
# model libraries refer to each other in a ring (objects, documents, figures,
# frames), which no single library order resolves. Call it once every folder
# is added (or defer the call to the end of the top directory).
function(vandrel_link_all target)
  get_property(libs GLOBAL PROPERTY VANDREL_LIBRARIES)
  vandrel_link_whole(${target} ${libs})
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
endfunction()
