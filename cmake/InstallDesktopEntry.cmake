# Run by `cmake --install`: writes the desktop entry from
# VANDREL_DESKTOP_TEMPLATE into share/applications, its Exec naming the
# installed program by its absolute path, which only the install knows.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${prefix}/bin/vandrel")
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The desktop entry cannot name a program whose path holds a line break: ${program}")
endif()
# Quoted for the Exec key: inside the quotes a backslash, double quote,
# backquote or dollar takes a backslash, "%" is doubled; then every backslash
# is doubled again, as in any text of the file.
set(exec "${program}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
set(VANDREL_EXEC "${exec}")
set(entry "$ENV{DESTDIR}${prefix}/share/applications/vandrel.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${VANDREL_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
