// The database-file reverse: KX opens the file through the database layer,
// read-only, and reads its table definitions (fields, indexes, relations)
// and stored queries into its current list, as the ODBC reverse reads a
// catalogue (platform/dao/DaoSchema.cpp gives what is read of the file).

#include "platform/kx/KX.h"
#include "platform/kx/KxOdbcCatalogue.h"
#include "platform/kx/ReverseSession.h"

#include "platform/dao/Dao.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Outcome of the last run, held between VRKXStartDAOReverse and VRKXEndDAOReverse.
int g_daoResult = 0;

// Lets a CDaoException through to ReadFile, which therefore lists a table whole or not at all.
kx::CatalogueTable ReadTable(CDaoDatabase& database, const CString& name)
{
    kx::CatalogueTable table;
    table.name = name;
    CDaoTableDef definition(&database);
    definition.Open(name);
    for (short f = 0, count = definition.GetFieldCount(); f < count; ++f) {
        CDaoFieldInfo field;
        definition.GetFieldInfo(f, field, AFX_DAO_ALL_INFO);
        kx::ReversedColumn column;
        column.name = field.m_strName;
        // The type text declared in the file wins; one is built from the field's other properties
        // only when none is declared.
        column.typeText = field.m_strDeclaredType.IsEmpty() ? DaoFieldTypeText(field) : field.m_strDeclaredType;
        column.mandatory = field.m_bRequired != FALSE;
        column.defaultValue = field.m_strDefaultValue;
        table.columns.push_back(column);
    }
    for (short i = 0, count = definition.GetIndexCount(); i < count; ++i) {
        CDaoIndexInfo info;
        definition.GetIndexInfo(i, info, AFX_DAO_ALL_INFO);
        // The primary index becomes the table's key and nothing else: the continue keeps it out of
        // both the index and the alternate key lists.
        if (info.m_bPrimary) {
            table.primaryKeyName = info.m_strName;
            for (const CDaoIndexFieldInfo& field : info.m_fields)
                table.primaryKey.push_back(field.m_strName);
            continue;
        }
        // An index that backs a constraint is filed as an alternate key, any other as a plain
        // index. A unique index without a constraint thus stays an index, with its unique flag
        // set.
        kx::CatalogueIndex index;
        index.name = info.m_strName;
        index.unique = info.m_bUnique != FALSE;
        for (const CDaoIndexFieldInfo& field : info.m_fields)
            index.columns.push_back({field.m_strName, field.m_bDescending == FALSE});
        (info.m_bConstraint ? table.alternateKeys : table.indexes).push_back(index);
    }
    return table;
}

// Works in a fixed order: all tables are gathered, relations then add foreign keys to them, and
// only after that are the tables handed to the session, followed by the queries. A database error
// while reading one table or query is reported and the loop goes on; one raised elsewhere ends the
// run through Finish(false).
int ReadFile(kx::ReverseSession& session, const CString& path)
{
    if (path.IsEmpty()) {
        session.Fail("Aucune base de données n'est indiquée.");
        return session.Finish(false);
    }
    try {
        CDaoDatabase database;
        // FALSE declines exclusive use of the file and TRUE opens it read-only.
        database.Open(path, FALSE, TRUE);
        session.Inform(kx::Detail::Always, "Lecture de la base de données " + path);
        std::vector<kx::CatalogueTable> tables;
        // Maps an upper-cased table name to its position in the vector. A position stays valid
        // while the vector grows, where a pointer to an element would not.
        std::map<CString, size_t> byName;
        for (short t = 0, count = database.GetTableDefCount(); t < count; ++t) {
            CDaoTableDefInfo info;
            database.GetTableDefInfo(t, info);
            try {
                tables.push_back(ReadTable(database, info.m_strName));
            } catch (const CDaoException& error) {
                session.Fail("Table " + info.m_strName + " : " + error.GetErrorMessage());
                continue;
            }
            CString folded = info.m_strName;
            folded.MakeUpper();
            // The position comes from the vector's size, not from t, because failed tables are
            // skipped: if the second of three fails, the third has t = 2 but sits at 1.
            byName.emplace(folded, tables.size() - 1);
        }
        for (short r = 0, count = database.GetRelationCount(); r < count; ++r) {
            CDaoRelationInfo relation;
            database.GetRelationInfo(r, relation, AFX_DAO_ALL_INFO);
            CString folded = relation.m_strForeignTable;
            folded.MakeUpper();
            const auto found = byName.find(folded);
            // A relation whose foreign table was not read has no table to carry the key, so it is
            // passed over without a message.
            if (found == byName.end())
                continue;
            kx::CatalogueForeignKey key;
            key.name = relation.m_strName;
            key.referencedTable = relation.m_strTable;
            key.deleteCascade = (relation.m_lAttributes & dbRelationDeleteCascade) != 0;
            // Both lists grow together, so equal positions form a couple. For ORDERS.CUSTOMER_ID
            // referring to CUSTOMERS.ID, columns receives CUSTOMER_ID and referencedColumns
            // receives ID.
            for (const CDaoRelationFieldInfo& field : relation.m_fields) {
                key.columns.push_back(field.m_strForeignName);
                key.referencedColumns.push_back(field.m_strName);
            }
            tables[found->second].foreignKeys.push_back(key);
        }
        for (const kx::CatalogueTable& table : tables)
            kx::AddCatalogueTable(session, table);
        int views = 0;
        for (short q = 0, count = database.GetQueryDefCount(); q < count; ++q) {
            CDaoQueryDefInfo query;
            try {
                database.GetQueryDefInfo(q, query, AFX_DAO_ALL_INFO);
            } catch (const CDaoException& error) {
                session.Fail("Vue : " + error.GetErrorMessage());
                continue;
            }
            kx::CatalogueView view;
            view.name = query.m_strName;
            view.sql = query.m_strSQL;
            kx::AddCatalogueView(session, view);
            // Reached only for queries that were read, so the total reported below leaves out the
            // failed ones.
            ++views;
        }
        session.InformRead(static_cast<int>(tables.size()), views);
    } catch (const CDaoException& error) {
        session.Fail("Base de données " + path + " : " + error.GetErrorMessage());
        return session.Finish(false);
    }
    // The database object has been destroyed by now, as its scope ended with the try block.
    return session.FinishWithChoice();
}

} // namespace

int VRKXStartDAOReverse(const char* path, const char* applicationName, void* mainWindow, void* textControl)
{
    // Cleared before the run, so an earlier success cannot be taken for this run's result while it
    // is under way.
    g_daoResult = 0;
    g_daoResult = kx::RunReverse(applicationName, mainWindow, textControl,
                                 "Erreur interne pendant la lecture de la base de données.",
                                 [&](kx::ReverseSession& session) {
                                     // A null path becomes an empty one, which ReadFile refuses
                                     // with a message.
                                     return ReadFile(session, path ? CString::FromAnsi(path) : CString());
                                 });
    return g_daoResult;
}

int VRKXEndDAOReverse()
{
    // Reading the result also resets it, so a second call without a new run answers 0.
    return std::exchange(g_daoResult, 0);
}
