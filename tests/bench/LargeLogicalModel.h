#pragma once
// The large logical model of the generation benchmarks: `tables` tables of
// kAttributes attributes each, with a primary key, one reference to the next
// table, two indexes (the reference's and one other) and one value check.

#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"

#include <cstdio>
#include <vector>

namespace vbench {

constexpr int kAttributes = 10;

inline void BuildLargeModel(CMessageDoc& doc, int tableCount)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    std::vector<CTable*> tables;
    std::vector<CAttribut*> keys;
    std::vector<CAttribut*> foreignKeys;
    char name[32];
    for (int i = 0; i < tableCount; ++i) {
        std::snprintf(name, sizeof name, "T_%04d", i);
        CTable* table = vtest::AddTable(doc, name);
        std::vector<CAttribut*> attributes;
        for (int a = 0; a < kAttributes; ++a) {
            std::snprintf(name, sizeof name, "A_%04d_%d", i, a);
            CAttribut* attribute = vtest::AddAttribute(doc, table, name, a % 3 == 2 ? 40 : 0);
            attribute->SetDataType(a % 3 == 2 ? 366 : 370);
            attributes.push_back(attribute);
        }
        attributes[0]->SetMandatory(TRUE);
        attributes[3]->SetMinValue("0");
        vtest::AddKey(doc, table, {attributes[0]});
        std::snprintf(name, sizeof name, "IDX_%04d", i);
        vtest::AddIndex(doc, table, CString(name), {attributes[2], attributes[4]});
        tables.push_back(table);
        keys.push_back(attributes[0]);
        foreignKeys.push_back(attributes[1]);
    }
    // Attribute 1 of each table references the next table's key.
    for (int i = 0; i < tableCount; ++i) {
        const int next = (i + 1) % tableCount;
        CAttribut* foreignKey = foreignKeys[static_cast<size_t>(i)];
        std::snprintf(name, sizeof name, "FK_%04d", i);
        CPatteCle* link = vtest::AddLink(doc, tables[static_cast<size_t>(i)], tables[static_cast<size_t>(next)],
                                         {{foreignKey, keys[static_cast<size_t>(next)]}}, CString(name));
        link->CreateIndex();
    }
}

} // namespace vbench
