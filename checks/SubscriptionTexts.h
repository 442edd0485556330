#pragma once
// Texts of the string table that every choice of a subscription's reference
// model shows (the subscription dialog, the directory search, the change of
// a reference path).

#include "platform/core/Types.h"

inline constexpr UINT kIdsSelectModel = 10;    // "Vous devez sélectionner un modèle !"
inline constexpr UINT kIdsObjectNotFound = 12; // "Objet non trouvé dans le modèle sélectionné !"
