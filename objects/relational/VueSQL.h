#pragma once
// CVueSQL: the SQL view of a relational model — a table whose attributes are
// the view's columns, built on source tables and views, with join and
// selection conditions, and its SQL text (generated or the user's).
//
// A column selects its origin attribute from its source table or view; a
// column with a source and no origin stands for all the columns of that
// source (named "(id)_*"); a column with neither is an expression column.

#include "objects/relational/Table.h"

#include <vector>

class CAttribut;
class CSQLFormater;

// One join condition: first column of first table, operator, second column
// of second table. The names are filled only when it comes from the clipboard.
class CSqlJointure : public CObject {
    DECLARE_SERIAL(CSqlJointure)
public:
    // Operator codes shared with selections: "=", "<>", ">", "<", ">=", "<=".
    static CString OperatorText(WORD op);

    void Serialize(CArchive& ar) override;
    // Creates the target when null; ids, aliases and operator (not the clipboard names).
    virtual void CopyTo(CSqlJointure** target) const;
    // Stored as given, without undo note: the owning view notes itself.
    void SetFirstAlias(const CString& alias) { m_strFirstAlias = alias; }
    void SetSecondAlias(const CString& alias) { m_strSecondAlias = alias; }

    LONG m_lFirstColumn = 0;
    LONG m_lFirstTable = 0;
    CString m_strFirstAlias;
    LONG m_lSecondColumn = 0;
    LONG m_lSecondTable = 0;
    CString m_strSecondAlias;
    WORD m_wOperator = 0;
    // Clipboard only.
    CString m_strFirstColumnName;
    CString m_strFirstTableName;
    WORD m_wFirstTableKind = 0;
    CString m_strSecondColumnName;
    CString m_strSecondTableName;
    WORD m_wSecondTableKind = 0;
};

// One selection condition: column of a table, operator, value as typed, with
// optional parentheses and the connector to the next condition.
class CSqlSelection : public CObject {
    DECLARE_SERIAL(CSqlSelection)
public:
    void Serialize(CArchive& ar) override;
    // Creates the target when null; ids, alias, operator, value, flags and connector.
    virtual void CopyTo(CSqlSelection** target) const;
    // Stored as given, without undo note: the owning view notes itself.
    void SetAlias(const CString& alias) { m_strAlias = alias; }
    // The compared value as typed.
    void SetExpression(const CString& expression) { m_strValue = expression; }
    void SetLogicalOperator(const CString& connector) { m_strConnector = connector; }

    LONG m_lColumn = 0;
    LONG m_lTable = 0;
    CString m_strAlias;
    WORD m_wOperator = 0;
    CString m_strValue;
    WORD m_wOpenParenthesis = 0;
    WORD m_wCloseParenthesis = 0;
    // Empty: the conjunction of the base library.
    CString m_strConnector;
    // Clipboard only.
    CString m_strColumnName;
    CString m_strTableName;
    WORD m_wTableKind = 0;
};

class CVueSQL : public CTable {
    DECLARE_SERIAL(CVueSQL)
public:
    static constexpr WORD kTypeCode = 36;

    CVueSQL();
    // Deletes the joins and selections.
    ~CVueSQL() override;

    // The table's part, the three flags, the stored text, the query flag
    // (from 122), the coded text and its flag (from 137), the source ids (not
    // through the clipboard), the joins and the selections.
    void Serialize(CArchive& ar) override;

    // --- Model-object overrides -------------------------------------------------------------
    // The sources forget the view, then the table's part.
    WORD DeleteDependents(WORD mode) override;
    // The table's clone, the flags and texts; with identity also the sources
    // and copies of the conditions.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 5070; }
    UINT GetDefaultNameId() const override { return 18520; }
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // 303 the SQL text; 304, 305, 306 the consultation, check-option and user-SQL flags.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Paste: columns, joins and selections find their objects again by name;
    // what cannot be found is dropped.
    void AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* object, const CString& text) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1541; }
    UINT GetExtraButtonCommand() const override { return 20301; }
    CFigure* CreateViewer() override;

    // --- Flags ------------------------------------------------------------------------------
    BOOL IsConsultation() const { return m_bConsultation; }
    void SetConsultation(BOOL flag);
    BOOL HasCheckOption() const { return m_bCheckOption; }
    void SetCheckOption(BOOL flag);
    BOOL IsUserSql() const { return m_bUserSql; }
    void SetUserSql(BOOL flag);
    BOOL IsQuery() const { return m_bQuery; }
    void SetQuery(BOOL flag);
    BOOL HasReferences() const { return m_bHasReferences; }
    CString GetStoredText() const { return m_strSqlText; }
    CString GetCodedText() const { return m_strCodedText; }

    // --- Source tables and views (ids) ------------------------------------------------------
    // -1 appends; the position used.
    int InsertTableCode(int position, CMessageObject* object);
    int FindTableCode(LONG code) const;
    // The former index, or -1.
    int RemoveTableCode(CMessageObject* object);
    int GetFirstTableCodePos() const { return m_sourceTables.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextTableCode(int& position) const;
    CMessageObject* GetTableCodeAt(int index) const;
    LONG GetTableCodeIdAt(int index) const;
    int GetTableCodeCount() const { return m_sourceTables.GetSize(); }

    // --- Conditions (owned) -----------------------------------------------------------------
    void AddJoin(CSqlJointure* join);
    // Removed, not deleted.
    void RemoveJoin(CSqlJointure* join);
    void ClearJoins();
    CSqlJointure* FindJoin(LONG firstColumn, WORD op, LONG secondColumn) const;
    int GetJoinCount() const { return m_joins.GetSize(); }
    CSqlJointure* GetJoinAt(int index) const;
    void AddSelection(CSqlSelection* selection);
    void RemoveSelection(CSqlSelection* selection);
    void ClearSelections();
    CSqlSelection* FindSelection(LONG column, WORD op) const;
    int GetSelectionCount() const { return m_selections.GetSize(); }
    CSqlSelection* GetSelectionAt(int index) const;

    // --- SQL text ---------------------------------------------------------------------------
    // The stored text when there is one (or the view is user SQL); otherwise
    // the text is built and kept. A text for database generation has no view
    // head and no check-option clause: it is the stored text without them, or,
    // while nothing is stored, built from the definition and not kept.
    void GetSqlText(CString* out, BOOL forGeneration, BOOL statement);
    // For the figure and the wizard: the generated text when nothing is
    // stored, the decoded coded text when asked and referenced, else the stored text.
    void GetDisplaySqlText(CString* out, BOOL decode, CSQLFormater* formatter);
    void SetSqlText(const CString& text, BOOL parse, CSQLFormater* formatter);
    // The text editor's save: a text other than the generated one makes the view user SQL.
    void ReplaceSqlText(const CString& text);
    // The stored text is dropped: the next call generates again.
    void ClearSqlText();

    CString GetColumnNameList();
    CString GetSelectList(BOOL withAliases);
    CString GetFromList();
    CString GetJoinText(const CSqlJointure* join);
    CString GetJoinConditions(int indent);
    CString GetSelectionText(const CSqlSelection* selection);
    CString GetSelectionConditions(int indent);

    // Run when an attribute of a table the view uses is deleted: the views
    // built on this one first, then the columns, joins and selections that
    // use the attribute go.
    void DropAttribute(CAttribut* attribute);

private:
    CString BuildSqlText(BOOL forGeneration, BOOL statement);
    CString NameOf(LONG id) const;
    BOOL IsCompositeId(LONG id) const;
    // Generation mode skips the columns whose origin is composite.
    BOOL SkipsColumn(CAttribut* column) const;
    void DropAttribute(CAttribut* attribute, std::vector<CVueSQL*>& visited);
    void DeleteConditionsOn(LONG attributeId);

    BOOL m_bConsultation = TRUE;
    BOOL m_bCheckOption = FALSE;
    BOOL m_bUserSql = FALSE;
    BOOL m_bQuery = FALSE;
    CString m_strSqlText;
    CString m_strCodedText;
    BOOL m_bHasReferences = FALSE;
    VRLongDWordArray m_sourceTables;
    CObArray m_joins;      // CSqlJointure, owned
    CObArray m_selections; // CSqlSelection, owned
    // Not archived: set by each generation.
    BOOL m_bGenerationMode = FALSE;
    BOOL m_bLineBreaks = FALSE;
};
