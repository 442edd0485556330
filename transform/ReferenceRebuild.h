#pragma once
// CReverseReferences: the referential links of a logical model that has
// tables and keys but no links (a reverse-engineered or imported one),
// rebuilt from names alone: a table refers to another when it has
// attributes named like every column of the other's primary key. A prefix
// or suffix common to all attribute names of a table may be stripped first
// (CLI_NUM then matches NUM elsewhere) and put back afterwards.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

#include <map>
#include <set>
#include <vector>

class CClePrimaire;
class CMessageDoc;
class CDiagramState;
class CTable;

class CReverseReferences : public CObject {
public:
    // The choices of the references assistant.
    enum Match : int { kPrefixes = 0, kSuffixes = 1, kNoAffix = 2 };

    // The state's document's tables are taken now, in model order.
    CReverseReferences(CDiagramState* state, BOOL withFigures);

    // Asks (when told), then the assistant's choices, strips the affixes,
    // builds the links and puts the names back as chosen. 1 when links were
    // built, 0 when the user cancelled (nothing changed then).
    int Run(BOOL askConfirmation);

    // `prefixes` 1 looks for prefixes, 0 for suffixes.
    void StripAffixes(BOOL prefixes);
    void FindCommonAffix(CTable* table, BOOL prefixes);
    // The prefix (or suffix) all of the table's attribute names share, empty when none.
    CString CommonAffix(CTable* table, BOOL prefixes) const;
    // Forgets every table's prefix mark; with `mark`, marks the tables whose
    // attribute names share a prefix, nothing renamed.
    void DetectPrefixes(BOOL mark);
    // Each marked table takes its shared prefix as its attribute prefix.
    void ApplyPrefixes();
    BOOL IsPrefixMarked(const CTable* table) const;
    // Every table whose affix was stripped gets its attribute names back.
    void RestoreNames();
    void RestoreTableNames(CTable* table);

    static BOOL HaveSameKeyNames(CClePrimaire* key1, CClePrimaire* key2);
    void CreateReferences();
    void CreateReference(CTable* parent, CTable* child);

    CDiagramState* state = nullptr;
    CMessageDoc* document = nullptr;
    int maxNameLength = 0;
    BOOL withFigures = FALSE;
    BOOL allowAmbiguousKeys = FALSE;
    std::vector<CTable*> tables;
    std::vector<CTable*> ambiguousTables;

private:
    BOOL IsAmbiguous(CTable* table) const { return m_ambiguous.count(table) != 0; }
    void AddAmbiguous(CTable* table);

    // The members of `ambiguousTables`, for the searches.
    std::set<CTable*> m_ambiguous;
    // The tables whose affix was found, by id.
    std::set<LONG> m_strippedTables;
    // The short names attributes had before stripping, by attribute id:
    // kept here rather than in the attributes' option texts, which belong
    // to the user's definition of the column.
    std::map<LONG, CString> m_originalNames;
    // The prefix of each marked table, by id.
    std::map<LONG, CString> m_detectedPrefixes;
};
