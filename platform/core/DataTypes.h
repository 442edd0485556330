#pragma once
// The codes of the data types of a data item (attributes, properties,
// informations, user types), from kDataTypeCharacter to kDataTypeSound; the
// string table holds a type's short name at kIdsFirstShortType plus its code.
// kDataTypeOther is a type the user names.

#include "platform/core/Types.h"

inline constexpr DWORD kDataTypeCharacter = 365; // "Caractère", the first
inline constexpr DWORD kDataTypeShortInteger = 369; // "Entier court", the first number
inline constexpr DWORD kDataTypeInteger = 370; // "Entier": what a counter becomes
inline constexpr DWORD kDataTypeDoubleReal = 374; // "Réel double précision", the last number
inline constexpr DWORD kDataTypeSound = 387; // "Son", the last known type
inline constexpr DWORD kDataTypeOther = 388; // a type of the user's naming
inline constexpr DWORD kDataTypeText = 384; // "Texte"

// The character types: the four of "Alphanumérique" and "Texte".
inline constexpr bool IsCharacterDataType(DWORD type)
{
    return (type >= kDataTypeCharacter && type < kDataTypeShortInteger) || type == kDataTypeText;
}
