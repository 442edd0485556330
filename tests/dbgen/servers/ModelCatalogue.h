#pragma once
// What the proofs on real databases read of a logical model to compare a
// catalogue with it: generated names, tables, attributes, keys, indexes and
// references in model order, and the lines of a program's output.

#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vtest {

inline std::string Name(const CMessageObject* object) { return object->GetGeneratedName().ToUtf8(); }

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

template <class F> std::string Joined(const std::vector<std::string>& items, const char* separator, F each)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + each(item);
    return out;
}

inline std::vector<CTable*> Tables(CMessageDoc& doc)
{
    CObList list;
    doc.CollectObjectsOfType(CTable::kTypeCode, &list);
    std::vector<CTable*> tables;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (auto* table = DYNAMIC_DOWNCAST(CTable, list.GetNext(pos)); table && !table->IsKindOf(RUNTIME_CLASS(CVueSQL)))
            tables.push_back(table);
    return tables;
}

inline std::vector<CAttribut*> Attributes(const CTable* table)
{
    std::vector<CAttribut*> attributes;
    for (int pos = table->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos))
            attributes.push_back(attribute);
    return attributes;
}

inline std::vector<std::string> KeyColumns(const CClePrimaire* key)
{
    std::vector<std::string> columns;
    for (int pos = key->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = key->GetNextAttribute(pos))
            columns.push_back(Name(attribute));
    return columns;
}

struct Column {
    std::string name;
    LONG order;
};

inline std::vector<Column> IndexColumns(const CIndex* index)
{
    std::vector<Column> columns;
    for (int pos = index->GetFirstColumnPos(); pos >= 0;)
        if (CItemIndex* column = index->GetNextColumn(pos); column && column->GetAttribute())
            columns.push_back({Name(column->GetAttribute()), column->GetOrder()});
    return columns;
}

inline std::vector<CIndex*> Indexes(const CTable* table, std::initializer_list<WORD> kinds)
{
    std::vector<CIndex*> indexes;
    for (int pos = table->GetFirstIndexPos(); pos >= 0;)
        if (CIndex* index = table->GetNextIndex(pos); index && std::count(kinds.begin(), kinds.end(), index->GetKind()))
            indexes.push_back(index);
    return indexes;
}

inline std::vector<CPatteCle*> References(const CTable* table)
{
    std::vector<CPatteCle*> links;
    for (int pos = table->GetFirstForeignKeyPos(); pos >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(pos)))
            links.push_back(link);
    return links;
}

// The columns SQLite's table_info should give for a table, each
// "name|type|notnull|default|position in the primary key (0: none)", the type
// as `type` says.
inline std::vector<std::string> ExpectedColumns(const CTable* table,
                                                const std::function<std::string(const CAttribut*)>& type)
{
    std::vector<std::string> columns;
    const std::vector<std::string> key = KeyColumns(table->GetPrimaryKey());
    for (CAttribut* a : Attributes(table)) {
        const auto inKey = std::find(key.begin(), key.end(), Name(a));
        const std::string position = inKey == key.end() ? "0" : std::to_string(inKey - key.begin() + 1);
        columns.push_back(Name(a) + "|" + type(a) + "|" + (a->IsMandatory() ? "1" : "0") + "|" +
                          a->GetDefaultValue().ToUtf8() + "|" + position);
    }
    return columns;
}

// The column names of SQLite's table_info query, as ExpectedColumns lists them.
inline std::string TableInfoQuery(const std::string& table)
{
    return "SELECT name, type, \"notnull\", coalesce(dflt_value, ''), pk FROM pragma_table_info('" + table + "')";
}

} // namespace vtest
