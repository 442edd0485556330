#pragma once
// CSqlViewDraft: the private copy of an SQL view's definition that the view
// wizard edits, without its windows. Instances of tables and views (each
// under an alias) own numbered column entries ("*" first, then one per
// column); joins, selections and result columns refer to entries by number.
// Nothing reaches the view before Apply, which writes the whole copy back
// inside one undo block. The wizard's dialog derives from it and answers the
// hooks (tree nodes, messages, the figure's display states).

#include "foundation/VRCollections.h"
#include "objects/relational/VueSQL.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class CMessageDoc;
class CMessageObject;
class CAttribut;
class CTable;

// One instance of a table or view in the wizard.
class CSqlTable : public CObject {
public:
    VRLongDWordArray m_columns; // entry numbers, "*" first
    DWORD m_nNumber = 0;
    LONG m_lObject = 0; // id of the CTable or CVueSQL
    CString m_strAlias;
};

// A column entry of an instance, or a result column.
class CSqlAttribut : public CObject {
public:
    DWORD m_nNumber = 0;
    LONG m_lAttribute = 0; // 0 for the whole-table entry "*"
    CString m_strName;
    CString m_strExpression;
    DWORD m_nTable = 0;  // instance number (entries)
    DWORD m_nSource = 0; // result columns: the entry taken, 0 for an expression
    LONG m_nDisplay = 0; // result columns: 0 default, 1 shown, 2 hidden
};

class CSqlViewDraft {
public:
    // Message and question ids of the base library.
    enum : UINT {
        kDuplicateJoin = 9491, kDuplicateColumn = 9498, kAliasInUse = 9490, kAskRemoveInstances = 9488,
        kAskRemoveJoins = 9492, kAskRemoveColumns = 9499, kAskRemoveSelections = 9503, kAskDropText = 9506,
        kMessageTitle = 9489, kUndoLabel = 5067,
    };

    CSqlViewDraft(CMessageDoc* document, CVueSQL* view);
    virtual ~CSqlViewDraft();
    CSqlViewDraft(const CSqlViewDraft&) = delete;
    CSqlViewDraft& operator=(const CSqlViewDraft&) = delete;

    // Builds the copy from the view: instances from its columns, then its
    // joins, selections and result columns.
    void Load();

    // --- Instances and entries ---------------------------------------------------------------
    CSqlTable* AddTable(CMessageObject* object, BOOL implied, const CString& alias);
    // The entries of the object's columns; a view's whole-table column gives
    // the columns of its table.
    void AddTableColumns(CSqlTable* instance, CMessageObject* object);
    // The instance of the object under that alias (letter case aside).
    CSqlTable* FindTable(const CMessageObject* object, const CString& alias) const;
    CSqlTable* FindTableByNumber(DWORD number) const;
    CSqlAttribut* FindAttribut(DWORD number) const;
    CSqlAttribut* FindColumnOfTable(const CSqlTable* instance, LONG attributeCode) const;
    // The instance the entry belongs to.
    CSqlTable* TableOf(const CSqlAttribut* entry) const;
    CMessageObject* ObjectOf(const CSqlTable* instance) const;
    // The object's name, made unique among the aliases (letter case aside).
    CString MakeUniqueAlias(const CString& name) const;
    // Drops the instance with every entry and what is built on them.
    void RemoveTable(CSqlTable* instance);
    // The entry with the joins, selections and result columns built on it.
    void RemoveColumn(CSqlAttribut* entry, CSqlTable* instance);
    enum class RenameResult { kUnchanged, kInUse, kRenamed };
    RenameResult RenameInstance(CSqlTable* instance, const CString& alias);
    // "alias.name" of an entry.
    CString ColumnReference(DWORD entryNumber) const;

    // --- Joins -------------------------------------------------------------------------------
    // FALSE (warning given) for a join that is there already; inserted
    // before `before` (null appends).
    BOOL AddJoin(DWORD first, WORD op, DWORD second, CSqlJointure* before = nullptr);
    void AddImpliedJoins(CTable* table, CSqlTable* instance);
    // FALSE (warning given) when another join has these three values.
    BOOL ChangeJoin(CSqlJointure* join, DWORD first, WORD op, DWORD second);
    void RemoveJoin(CSqlJointure* join);

    // --- Result columns ----------------------------------------------------------------------
    // FALSE (warning given) when a result column has that source or name.
    BOOL AddResultColumn(const CString& name, const CString& expression, DWORD source, DWORD before = 0);
    // Each entry as a result column: "*" unnamed, the others under a unique name.
    void AddEntriesAsResultColumns(const std::vector<DWORD>& entries, DWORD before = 0);
    CSqlAttribut* FindResultColumn(const CString& name, DWORD source, const CSqlAttribut* except = nullptr) const;
    CString MakeUniqueColumnName(const CString& name) const;
    // FALSE (warning given) when another result column has that name or source.
    BOOL ChangeResultColumn(CSqlAttribut* column, const CString& name, const CString& expression, DWORD source);
    void RemoveResultColumn(CSqlAttribut* column);

    // --- Selections --------------------------------------------------------------------------
    CSqlSelection* AddSelection(DWORD column, WORD op, const CString& value, CSqlSelection* before = nullptr);
    void RemoveSelection(CSqlSelection* selection);

    // Moves each selected item whose neighbour in that direction is not
    // selected one place, and the flags with it.
    template <class T> static void MoveSelected(std::vector<T>& items, std::vector<bool>& selected, bool up);

    // --- Preview and apply -------------------------------------------------------------------
    CString BuildPreviewSql() const;
    // Writes the copy into the view in one undo block; the joins and
    // selections then belong to the view.
    void Apply();
    void ApplyResultColumns();
    void ApplyJoins();
    void ApplySelections();
    void ApplySourceTables();

    // --- Contents ----------------------------------------------------------------------------
    CMessageDoc* GetDocument() const { return m_pDocument; }
    CVueSQL* GetView() const { return m_pView; }
    const std::map<DWORD, std::unique_ptr<CSqlTable>>& GetTables() const { return m_tables; }
    std::vector<CSqlJointure*>& GetJoins() { return m_joins; }
    std::vector<DWORD>& GetResultOrder() { return m_resultOrder; }
    std::vector<CSqlSelection*>& GetSelections() { return m_selections; }

protected:
    // Hooks for the windows.
    virtual void OnTableAdded(CSqlTable& instance) { (void)instance; }
    virtual void OnEntryAdded(CSqlTable& instance, CSqlAttribut& entry) { (void)instance, (void)entry; }
    virtual void OnTableRemoved(CSqlTable& instance) { (void)instance; }
    virtual void Warn(UINT textId) { (void)textId; }
    virtual BOOL AskYesNo(UINT textId)
    {
        (void)textId;
        return FALSE;
    }
    // The state the view's figure gives the column: 0 default, 1 shown, 2 hidden.
    virtual LONG GetDisplayState(CAttribut* column)
    {
        (void)column;
        return 0;
    }
    virtual void ApplyDisplayState(CAttribut* column, LONG state) { (void)column, (void)state; }
    virtual void RedrawViewFigure() {}

private:
    CSqlTable* FindOrAddTable(CMessageObject* object, const CString& alias);
    void AddTableColumns(CSqlTable* instance, CMessageObject* object, int depth);
    CSqlAttribut* NewEntry(CSqlTable& instance, LONG attribute, const CString& name);
    // The instance of the table chosen for an implied join, other than `except`.
    CSqlTable* ChooseInstance(CTable* table, const CSqlTable* except) const;
    CString ConditionSide(DWORD entryNumber) const;
    // Object, attribute code and alias of an entry as the view records them.
    void ResolveEntry(DWORD entryNumber, LONG& object, LONG& attribute, CString& alias, CMessageObject** source);
    void DropResultAt(size_t index);

    CMessageDoc* m_pDocument;
    CVueSQL* m_pView;
    std::map<DWORD, std::unique_ptr<CSqlTable>> m_tables;
    std::map<DWORD, std::unique_ptr<CSqlAttribut>> m_columns;
    std::vector<CSqlJointure*> m_joins; // owned until Apply
    std::vector<DWORD> m_resultOrder;
    std::vector<CSqlSelection*> m_selections; // owned until Apply
    DWORD m_nLastTable = 0;
    DWORD m_nLastColumn = 0;
    std::vector<CMessageObject*> m_used; // filled by Apply
};

template <class T> void CSqlViewDraft::MoveSelected(std::vector<T>& items, std::vector<bool>& selected, bool up)
{
    const size_t count = std::min(items.size(), selected.size());
    if (up) {
        for (size_t i = 1; i < count; ++i)
            if (selected[i] && !selected[i - 1]) {
                std::swap(items[i], items[i - 1]);
                std::vector<bool>::swap(selected[i], selected[i - 1]);
            }
    } else {
        for (size_t i = count; i-- > 1;)
            if (selected[i - 1] && !selected[i]) {
                std::swap(items[i], items[i - 1]);
                std::vector<bool>::swap(selected[i], selected[i - 1]);
            }
    }
}
