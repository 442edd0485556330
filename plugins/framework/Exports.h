#pragma once
// The exports of the modules, declared with the types the program calls them
// by (platform/kx/L4GPlugin.h). A function of C linkage has one signature:
// a module's definition that differs from its type does not compile. Each
// module includes this before its definitions and defines its own set.

#include "platform/kx/L4GPlugin.h"

#include <type_traits>

#define VR_L4G_DECLARE(name) VR_L4G_EXPORT std::remove_pointer_t<name##Proc> name

VR_L4G_DECLARE(VRL4GGenerate);
VR_L4G_DECLARE(VRL4GUpdate);
VR_L4G_DECLARE(VRL4GReverse);
VR_L4G_DECLARE(VRL4GDisplayDialogTable);
VR_L4G_DECLARE(VRL4GDisplayDialogAttribute);
VR_L4G_DECLARE(VRL4GDisplayDialogIndex);
VR_L4G_DECLARE(VRL4GDisplayDialogOptions);
VR_L4G_DECLARE(VRL4GDisplayTypesEtendus);
VR_L4G_DECLARE(VRL4GTypesAssociations);
VR_L4G_DECLARE(VRL4GValidateCode);
VR_L4G_DECLARE(VRNatstarAddInterfaceDriver);
VR_L4G_DECLARE(VRNatstarAddTypeInDriver);
VR_L4G_DECLARE(VRNatstarDeleteAllInterfaceDriver);
VR_L4G_DECLARE(VRAS400OpenConnexion);
VR_L4G_DECLARE(VRAS400CloseConnexion);
VR_L4G_DECLARE(VRAS400DisplayDialogState);

#undef VR_L4G_DECLARE
