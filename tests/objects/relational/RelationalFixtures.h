#pragma once
// What the tests of relational objects share: tables with their attributes,
// primary keys, indexes and referential links put together as the editors
// would, and checks run with a profile of chosen codes.

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vtest {

// A named table (or the given one, for tables of a derived class) added to the document.
template <class T = CTable> T* AddTable(CMessageDoc& doc, const char* name, T* table = nullptr)
{
    if (!table)
        table = new T;
    table->SetName(name);
    doc.AddObject(table);
    return table;
}

// An attribute "TABLE.NAME" at the end of the table; length 0 leaves it without
// one. Given a composite, the attribute becomes its last component.
inline CAttribut* AddAttribute(CMessageDoc& doc, CTable* table, const char* name, WORD length = 10,
                               CAttribut* composite = nullptr)
{
    auto* attribute = new CAttribut;
    attribute->SetName(table->GetName() + "." + name);
    attribute->SetLength(length);
    doc.AddObject(attribute);
    EXPECT_GE(table->InsertAttribute(-1, attribute), 0);
    attribute->SetTable(table);
    if (composite) {
        composite->InsertComponent(-1, attribute);
        attribute->SetParent(composite, TRUE);
    }
    return attribute;
}

// The table's primary key over `members`, named "TABLE.PK_TABLE" unless a short name is given.
inline CClePrimaire* AddKey(CMessageDoc& doc, CTable* table, const std::vector<CAttribut*>& members,
                            const char* shortName = nullptr)
{
    auto* key = new CClePrimaire;
    key->SetName(shortName ? table->GetName() + "." + shortName : table->GetName() + ".PK_" + table->GetName());
    doc.AddObject(key);
    key->SetTable(table, FALSE);
    table->SetPrimaryKey(key, TRUE);
    for (CAttribut* member : members) {
        key->InsertAttribute(-1, member);
        member->SetPrimaryKey(key);
    }
    return key;
}

// An index "TABLE.SHORTNAME" over `columns`, all in the same order (1 ascending, 0 descending).
inline CIndex* AddIndex(CMessageDoc& doc, CTable* table, const CString& shortName,
                        const std::vector<CAttribut*>& columns = {}, LONG order = 1)
{
    auto* index = new CIndex;
    index->SetName(table->GetName() + "." + shortName);
    doc.AddObject(index);
    index->SetTable(table, FALSE);
    table->InsertIndex(-1, index);
    for (CAttribut* column : columns) {
        index->InsertColumn(-1, column, order);
        column->InsertDependent(-1, index);
    }
    return index;
}

// A referential link from child to parent, its couples pairing each foreign-key
// attribute with the parent attribute it references; unnamed when no name is given.
inline CPatteCle* AddLink(CMessageDoc& doc, CTable* child, CTable* parent,
                          const std::vector<std::pair<CAttribut*, CAttribut*>>& couples,
                          const CString& name = CString())
{
    auto* link = new CPatteCle;
    if (!name.IsEmpty())
        link->SetName(name);
    doc.AddObject(link);
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);
    child->InsertReference(-1, link, 1);
    parent->InsertReference(-1, link, 2);
    for (const auto& [foreignKey, referenced] : couples)
        link->AddCouple(foreignKey, referenced);
    return link;
}

// What the link tool does between a child and its parent, without the figure.
inline CPatteCle* ConnectLink(CMessageDoc& doc, CTable* child, CTable* parent)
{
    return AddLink(doc, child, parent, {}, CPatteCle::MakeNewName(&doc, parent->GetName()));
}

// The same, with the parent's key copied into the child and indexed.
inline CPatteCle* DrawLink(CMessageDoc& doc, CTable* child, CTable* parent)
{
    CPatteCle* link = ConnectLink(doc, child, parent);
    EXPECT_TRUE(link->CompleteFromPrimaryKey());
    link->CreateIndex();
    return link;
}

inline CExtendedAttributeItem* Extended(const char* value)
{
    auto* item = new CExtendedAttributeItem;
    item->SetValue(value);
    return item;
}

// The codes among `codes` that the object's checks report, sorted, with a
// profile activating them for the type code.
inline std::vector<short> CheckCodes(CMessageObject* object, std::initializer_list<short> codes, short typeCode)
{
    CControle profile("P", 3, "");
    for (short code : codes)
        profile.AddItem(new CControleItem(code, static_cast<short>(3000 + code), typeCode, 2, FALSE));
    CResultatControle run(&profile);
    object->RunChecks(&run);
    std::vector<short> found;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
        const short code = static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode();
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            found.push_back(code);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace vtest
