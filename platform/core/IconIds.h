#pragma once
// Ids of the icons of the program's resources that several parts show, each
// named once by what it stands for.

#include "platform/core/Types.h"

inline constexpr UINT kIconBrowse = 134; // the folder of a "browse" button
