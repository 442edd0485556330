// The identity of the framework compiled into the test program when no
// module's sources are: a module's exports file defines it otherwise.

#include "plugins/framework/PluginApp.h"

const L4GPluginInfo g_l4gPlugin = {"VRTEST", "Interface de test", 27148};
