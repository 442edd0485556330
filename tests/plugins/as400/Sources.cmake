# The AS/400 module compiled into test_plugins: its frames are driven
# in-process through a link that records them (its identity and resources
# serve the program; the framework's objects come with the framework's file).
if(TARGET vras400_objects)
  set_property(GLOBAL PROPERTY VANDREL_PLUGIN_TEST_MODULE vras400)
  target_sources(test_plugins PRIVATE $<TARGET_OBJECTS:vras400_objects> $<TARGET_OBJECTS:vras400_resources>)
endif()
