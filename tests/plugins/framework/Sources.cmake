# The framework compiled into test_plugins, for the tests that drive its
# classes in-process. One module a program: a module's tests that compile
# that module in add its <name>_objects and <name>_resources and set the
# global property VANDREL_PLUGIN_TEST_MODULE (its identity and resources
# then serve); else the framework's own test identity below does, with the
# framework's resources. Decided once tests/ is read, whatever the order.
set(VANDREL_FRAMEWORK_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
function(vandrel_plugin_test_framework)
  target_sources(test_plugins PRIVATE $<TARGET_OBJECTS:vandrel_plugin_framework>)
  get_property(module GLOBAL PROPERTY VANDREL_PLUGIN_TEST_MODULE)
  if(module)
    return()
  endif()
  target_sources(test_plugins PRIVATE ${VANDREL_FRAMEWORK_TEST_DIR}/FrameworkTestModule.cxx)
  set(res ${PROJECT_SOURCE_DIR}/resources/plugins)
  foreach(lang fr en)
    vandrel_embed(test_plugins plugin_framework_texts_${lang} ${res}/framework/texts.${lang}.txt)
    vandrel_embed(test_plugins plugin_framework_dialogs_${lang} ${res}/framework/dialogs.${lang}.rc)
    foreach(part texts dialogs menus)
      vandrel_embed(test_plugins plugin_${part}_${lang} ${res}/empty.txt)
    endforeach()
  endforeach()
  vandrel_embed(test_plugins plugin_toolbars ${res}/empty.txt)
  vandrel_embed_files(test_plugins plugin_pictures ${res}/empty-index.txt)
endfunction()
if(TARGET vandrel_plugin_framework)
  cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL vandrel_plugin_test_framework)
endif()
