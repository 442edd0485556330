#pragma once
// What a database's catalogue says of one table or view, as the ODBC and the
// database-file reverses read it, and how it goes into KX's current list.
// Both engines describe the source first and write it through here, so that
// the same database read either way gives the same KX content.

#include "platform/kx/ReverseSession.h"

#include "platform/core/String.h"

#include <vector>

namespace kx {

struct CatalogueIndexColumn {
    CString name;
    bool ascending = true;
};

struct CatalogueIndex {
    CString name;
    bool unique = false;
    std::vector<CatalogueIndexColumn> columns;
};

struct CatalogueForeignKey {
    CString name; // empty when the source gives none
    CString referencedTable;
    std::vector<CString> columns;           // the referencing table's, in key order
    std::vector<CString> referencedColumns; // as many, the referenced table's
    bool deleteCascade = false;
};

struct CatalogueTable {
    CString name;
    std::vector<ReversedColumn> columns;
    CString primaryKeyName; // empty when the source gives none
    std::vector<CString> primaryKey;
    std::vector<CatalogueIndex> indexes;
    // Unique constraints that are no index of their own (kept as alternate keys).
    std::vector<CatalogueIndex> alternateKeys;
    std::vector<CatalogueForeignKey> foreignKeys;
};

struct CatalogueView {
    CString name;
    // The SELECT text when the source gives it: the view is then kept as its
    // SQL; otherwise its columns are kept.
    CString sql;
    std::vector<ReversedColumn> columns;
};

// Appends the table to KX's current list with its attributes, primary key,
// indexes, alternate keys and foreign keys; answers its KX index.
int AddCatalogueTable(ReverseSession& session, const CatalogueTable& table);
// Appends the view; answers its KX index.
int AddCatalogueView(ReverseSession& session, const CatalogueView& view);

// Whether an index only serves the primary key (the DBMS makes one for each
// key): named like the key, or, when the key has no name, unique on exactly
// its columns. Such an index is not read as an index of its own.
bool IsPrimaryKeyIndex(const CatalogueTable& table, const CatalogueIndex& index);

} // namespace kx
