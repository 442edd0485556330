#pragma once
// The framework's own texts in every library's string table
// (resources/plugins/framework/texts.*.txt); the logical type names are
// CVRTypeMap::kFirstLogicalNameId onwards (38000-38023), then these.

#include "platform/core/Types.h"

inline constexpr UINT kIdsL4GProfileNotWritten = 38024; // "Impossible de modifier le fichier des paramètres"
inline constexpr UINT kIdsL4GResultPathTooLong = 38025; // the path (%s) does not fit the caller's buffer
inline constexpr UINT kIdsL4GCannotWriteFile = 38026;   // path (%s), then the reason (%s)
inline constexpr UINT kIdsL4GScriptTooLarge = 38027;   // the path (%s), then the bound in MB (%d)
