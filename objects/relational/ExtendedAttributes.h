#pragma once
// Extended attributes of relational objects: values that the 4GL generator
// bridge exchanges, kept in a map keyed "%05u%05u" (the generator's set code,
// then the attribute key). Tables, attributes, keys and indexes own such a
// map and share its archive form and its operations.

#include "platform/core/Collections.h"

#include <memory>

class CArchive;
class CExtendedAttributeItem;

namespace relational {

// One object's map, made when its first value is filed: most objects have
// none, and a model holds its attributes, keys and indexes by the ten
// thousand. The owner deletes the values (ClearExtendedAttributes with set 0).
class CExtendedAttributeMap {
public:
    // An empty map while none is made.
    const CMapStringToOb& Map() const;
    CMapStringToOb& Edit();
    // None again once the map is empty.
    void ReleaseIfEmpty();

private:
    std::unique_ptr<CMapStringToOb> m_map;
};

// "%05u%05u" of the set code and the attribute key.
CString ExtendedAttributeKey(WORD set, WORD key);

// Count, then key text and value per entry, keys in ascending order, so that
// a map read back writes the same bytes.
void WriteExtendedAttributes(CArchive& ar, const CExtendedAttributeMap& map);
// The form of the file version: none up to 16; 17 to 19 a map keyed by
// 16-bit numbers, each value filed under "00027" and the number on five
// digits; 20 and later the string-keyed map. A value read under a key that is
// already filed replaces (and deletes) the former one.
void ReadExtendedAttributes(CArchive& ar, CExtendedAttributeMap& map, WORD version);

// Deletes the values of one set, or every value for set 0.
void ClearExtendedAttributes(CExtendedAttributeMap& map, WORD set);
// The map takes the value; a different value filed under the key is deleted.
void SetExtendedAttribute(CExtendedAttributeMap& map, WORD set, WORD key, CExtendedAttributeItem* value);
// Empties the array, then puts each value of the set (every set for 0) at the
// index of its attribute key; later keys overwrite earlier ones at one index.
void GetExtendedAttributes(const CExtendedAttributeMap& map, WORD set, CObArray* out);
// The target's values are deleted, then replaced by copies of the source's.
void CopyExtendedAttributes(const CExtendedAttributeMap& source, CExtendedAttributeMap& target);

} // namespace relational
