/*
 * Writes the description of a table or view into KX's current list through the VRKX calls.
 * AddCatalogueTable creates the table, then its columns, primary key, indexes, alternate keys and
 * foreign keys, passing on the index that VRKXCreateTable answered. IsPrimaryKeyIndex decides
 * which indexes are left out on the way. AddCatalogueView keeps either the SQL text or the
 * columns, not both. The session receives the names met and the progress messages.
 */
#include "platform/kx/KxOdbcCatalogue.h"

#include "platform/kx/KX.h"

namespace kx {

namespace {

constexpr int kHandedOver = 1;

// Extended attributes are handed over as text, so a flag travels as "T" or "F"; numbers go through
// Number below.
void SetFlag(int table, int index, short key, bool on)
{
    VRKXSetIndexExtAttValue(table, index, key, on ? "T" : "F", kHandedOver);
}

CString Number(int value)
{
    // A length or decimals must be tested for a negative before coming here, since %u would print
    // -1 as 4294967295.
    CString text;
    text.Format("%u", static_cast<unsigned>(value));
    return text;
}

void AddIndex(ReverseSession& session, int table, const CatalogueIndex& source)
{
    const int index = VRKXCreateIndex(table);
    session.NoteName(source.name);
    VRKXSetIndexExtAttValue(table, index, kKeyCode, source.name.GetString(), kHandedOver);
    SetFlag(table, index, kKeyUnique, source.unique);
    // AddCatalogueTable has already left out the index that serves the primary key, so those
    // arriving here are marked as not primary.
    SetFlag(table, index, kKeyPrimaryIndex, false);
    for (const CatalogueIndexColumn& column : source.columns)
        VRKXAddAttributeIndex(table, index, column.name.GetString(), column.ascending ? 1 : 0);
    session.Inform(Detail::AnyObject, "  Index " + source.name);
}

void AddAlternateKey(ReverseSession& session, int table, const CatalogueIndex& source)
{
    const int key = VRKXCreateAK(table);
    session.NoteName(source.name);
    VRKXSetAKExtAttValue(table, key, kKeyCode, source.name.GetString(), kHandedOver);
    for (const CatalogueIndexColumn& column : source.columns)
        VRKXAddAttributeInAK(table, key, column.name.GetString());
    session.Inform(Detail::AnyObject, "  Clé alternative " + source.name);
}

void AddForeignKey(ReverseSession& session, int table, const CatalogueForeignKey& source)
{
    const int key = VRKXCreateFK(table);
    // A nameless key gets no code, and the message at the end shows the referenced table in place
    // of its name.
    if (!source.name.IsEmpty()) {
        session.NoteName(source.name);
        VRKXSetFKExtAttValue(table, key, kKeyCode, source.name.GetString(), kHandedOver);
    }
    VRKXSetFKTableRefCode(table, key, source.referencedTable.GetString());
    // Columns pair by position. With two columns and one referenced column, the second couple is
    // still written, with an empty text on the referenced side, so no referencing column is lost
    // and the shorter list is not read past its end.
    for (size_t i = 0; i < source.columns.size(); ++i) {
        const CString referenced = i < source.referencedColumns.size() ? source.referencedColumns[i] : CString();
        VRKXAddCoupleAttributesInFK(table, key, source.columns[i].GetString(), referenced.GetString());
    }
    if (source.deleteCascade)
        VRKXSetFKExtAttValue(table, key, kKeyDeleteCascade, "T", kHandedOver);
    session.Inform(Detail::AnyObject, "  Clé étrangère " + (source.name.IsEmpty() ? source.referencedTable : source.name));
}

} // namespace

bool IsPrimaryKeyIndex(const CatalogueTable& table, const CatalogueIndex& index)
{
    if (table.primaryKey.empty())
        return false;
    // When the key has a name, the names alone decide: a unique index on the same columns under
    // another name is kept as an index.
    if (!table.primaryKeyName.IsEmpty())
        return index.name == table.primaryKeyName;
    if (!index.unique || index.columns.size() != table.primaryKey.size())
        return false;
    // Order counts: for a key on (a, b), a unique index on (b, a) does not match and is read as an
    // index of its own.
    for (size_t i = 0; i < index.columns.size(); ++i)
        if (index.columns[i].name != table.primaryKey[i])
            return false;
    return true;
}

int AddCatalogueTable(ReverseSession& session, const CatalogueTable& source)
{
    const int table = VRKXCreateTable();
    session.NoteName(source.name);
    VRKXSetTableExtAttValue(table, kKeyCode, source.name.GetString(), kHandedOver);
    session.Inform(Detail::MainObject, "Table " + source.name);
    // The keys and indexes below refer to columns by name, so the columns go in first.
    for (const ReversedColumn& column : source.columns)
        AddReversedColumn(session, table, column);
    if (!source.primaryKey.empty()) {
        VRKXCreatePK(table);
        if (!source.primaryKeyName.IsEmpty()) {
            session.NoteName(source.primaryKeyName);
            VRKXSetPKExtAttValue(table, kKeyCode, source.primaryKeyName.GetString(), kHandedOver);
        }
        for (const CString& column : source.primaryKey)
            VRKXAddAttributeInPK(table, column.GetString());
        session.Inform(Detail::AnyObject,
                       source.primaryKeyName.IsEmpty() ? CString("  Clé primaire") : "  Clé primaire " + source.primaryKeyName);
    }
    for (const CatalogueIndex& index : source.indexes)
        if (!IsPrimaryKeyIndex(source, index))
            AddIndex(session, table, index);
    for (const CatalogueIndex& key : source.alternateKeys)
        AddAlternateKey(session, table, key);
    for (const CatalogueForeignKey& key : source.foreignKeys)
        AddForeignKey(session, table, key);
    return table;
}

int AddCatalogueView(ReverseSession& session, const CatalogueView& source)
{
    const int view = VRKXCreateVue();
    session.NoteName(source.name);
    VRKXSetVueExtAttValue(view, kKeyCode, source.name.GetString(), kHandedOver);
    session.Inform(Detail::MainObject, "Vue " + source.name);
    if (!source.sql.IsEmpty()) {
        VRKXSetUserSqlVue(view, 1);
        VRKXSetCodeSqlVue(view, source.sql.GetString());
        return view;
    }
    for (const ReversedColumn& column : source.columns) {
        const int attribute = VRKXCreateAttributeVue(view);
        session.NoteName(column.name);
        VRKXSetAttributeVueExtAttValue(view, attribute, kKeyCode, column.name.GetString(), kHandedOver);
        const DbmsTypeText type = SplitDbmsType(column.typeText);
        const MappedType mapped = MapDbmsType(type.name);
        VRKXSetAttributeVueExtAttValue(view, attribute, kKeyDataTypeId, Number(static_cast<int>(mapped.dataType)).GetString(),
                                       kHandedOver);
        if (mapped.dataType == 388)
            VRKXSetAttributeVueExtAttValue(view, attribute, kKeyFreeTypeName, mapped.freeName.GetString(), kHandedOver);
        // A negative length or decimals in the column means not given, and the value found in the
        // type text takes its place; 0 counts as given. With column.length -1 and type.length 12,
        // 12 is written. When both are negative, or the mapped type has its default size, the
        // attribute is not written.
        const int length = column.length >= 0 ? column.length : type.length;
        const int decimals = column.decimals >= 0 ? column.decimals : type.decimals;
        if (!mapped.defaultSize && length >= 0)
            VRKXSetAttributeVueExtAttValue(view, attribute, kKeyLength, Number(length).GetString(), kHandedOver);
        if (!mapped.defaultSize && decimals >= 0)
            VRKXSetAttributeVueExtAttValue(view, attribute, kKeyDecimals, Number(decimals).GetString(), kHandedOver);
        VRKXSetAttributeVueExtAttValue(view, attribute, kKeyMandatory, column.mandatory ? "T" : "F", kHandedOver);
    }
    return view;
}

} // namespace kx
