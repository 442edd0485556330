# What the plug-in tests compile in besides their own sources, one file per
# module's folder (a module's in-process classes, when a test drives them
# directly).
foreach(module framework magic progress natstar as400)
  include(${CMAKE_CURRENT_LIST_DIR}/${module}/Sources.cmake OPTIONAL)
endforeach()
