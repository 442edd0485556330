#pragma once
// CReverseEngineering: a logical model built from an outside source. The
// source (a SQL script, an ODBC data source, a database file, or the 4GL
// plug-in's own reverse) is read into KX; the run then empties the model,
// reads back what KX holds (user types, tablespaces, tables with their
// attributes, keys, indexes and storage, foreign keys, views, rules), makes
// the names unique, offers the automatic layout and empties KX on every path.

#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <map>

class CClePrimaire;
class CDiagramState;
class CAttribut;
class CMessageDoc;
class CPatteCle;
class CReverseReferences;
class CStorage;
class CTable;
class CVueSQL;

class CReverseEngineering : public CObject {
public:
    // The sources.
    enum Kind : SHORT { kScript = 1, kOdbc = 2, kPlugin = 3, kDatabase = 4 };

    // `path` is the script or the database file (empty for ODBC and 4GL).
    // The maximum code length is the logical-model options' first one.
    CReverseEngineering(CDiagramState* state, SHORT kind, const CString& path);

    // The whole run; failures and cancellation end inside it, and KX is
    // empty when it returns.
    void Run();

    // --- The read-back of what KX holds, in this order ----------------------------------------
    void ReadBack();
    void ReadUserTypes();
    void ReadTablespaces();
    void ReadTables();
    void ReadAttributes(int kxTable, CTable* table);
    void ReadPrimaryKey(int kxTable, CTable* table);
    void ReadIndexes(int kxTable, CTable* table);
    void ReadAlternateKeys(int kxTable, CTable* table);
    void ReadTableStorage(int kxTable, CTable* table);
    // Every table's foreign keys; NatStar's (`natstar`) through the tables' prefixes.
    void ReadForeignKeys(BOOL natstar);
    void ReadViews();
    void ReadViewContents(int kxView, CVueSQL* view);
    void ReadRules();
    // A primary key for each table without one that has exactly one unique index.
    void DerivePrimaryKeys();
    // The short name of the key's item at `position`, empty when there is none.
    static CString GetKeyItemName(const CClePrimaire* key, int position);

    // Every object's name checked for a logical model and made unique per
    // type code with "_1", "_2"... (after the owner part for items).
    void CheckNames();

    // The 4GL choice the conversions get: the document's for a 4GL reverse, else 0.
    int GetChoice() const;
    CMessageDoc* GetDocument() const;

    CDiagramState* state = nullptr;
    SHORT kind = kScript;
    CString path;
    // Tablespaces read from KX, by name.
    std::map<CString, CStorage*> tablespaces;
    // Set before the foreign keys are read, cleared when a table with some is met.
    BOOL noForeignKey = TRUE;
    LONG maxCodeLength = 0;

private:
    // One foreign key of KX table `kxTable`; NatStar's keep an empty name and
    // find their attributes through the tables' prefixes.
    CPatteCle* ReadForeignKey(int kxTable, int fk, CTable* table, BOOL natstar);
    void FindNatstarCouple(CTable* table, CTable* referenced, CString code, CString referencedCode,
                           CAttribut** child, CAttribut** parent) const;

    // The prefix detection, while NatStar's foreign keys are read.
    CReverseReferences* m_pReferences = nullptr;
};

// The program's text sink for KX's messages (VRKXSetTextSink): the text
// control a run hands KX is the frame's status host (foundation/StatusHost.h) whose
// results window receives the line, coloured by its level (0 information,
// 1 warning, 2 error). A null control sends nothing.
void ReverseResultsTextSink(void* textControl, const char* line, int level);
// Installs that sink in KX (the program does, at start-up).
void InstallReverseResultsTextSink();
