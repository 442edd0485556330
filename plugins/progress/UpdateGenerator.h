#pragma once
// The Progress update script: what brings a database built from the model
// of KX list 1 up to the model of list 0. Tables and fields that vanished
// are dropped, or renamed when the user names their new name.

#include "plugins/progress/ProgressGenerator.h"

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <memory>
#include <vector>

namespace progress {

// A table, field or index of one of the two models: its normalised name and
// its KX index in its list (a field's or index's within its table).
class CUpdateItem : public CObject {
    DECLARE_DYNAMIC(CUpdateItem)
public:
    CUpdateItem(const CString& name, int index) : m_strName(name), m_index(index) {}
    CString m_strName;
    int m_index;
};

// "Mise à jour base de données": the new name of a vanished object among the
// candidates, or " (Supprimer) ".
class CDialogMiseAJourBase : public CDialog {
public:
    CDialogMiseAJourBase(const std::vector<CUpdateItem*>& candidates, CWnd* parent);

    CString m_strTable;
    CString m_strLabel;
    CString m_strObject;
    CUpdateItem* m_chosen = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const std::vector<CUpdateItem*>& m_candidates;
    CListBox m_list;
};

class CUpdateGenerator : public CProgressScriptGenerator {
public:
    explicit CUpdateGenerator(const CString& path);

    // 1 when the script was written whole; 0 when it could not be, or the
    // user cancelled (the former file then stays as it was).
    int Run(CWnd* parent);

    void WriteScript() override;

private:
    using Items = std::vector<std::unique_ptr<CUpdateItem>>;
    static CUpdateItem* Find(const Items& items, const CString& name);

    void CompareTables(const CUpdateItem& oldTable, const CUpdateItem& newTable);
    void CompareFields(const CUpdateItem& oldTable, const CUpdateItem& newTable);
    void CompareFieldPair(const CUpdateItem& oldTable, const CUpdateItem& oldField, const CUpdateItem& newTable,
                          const CUpdateItem& newField);
    void CompareIndexes(const CUpdateItem& oldTable, const CUpdateItem& newTable);
    BOOL IndexChanged(int oldTable, int oldIndex, int newTable, int newIndex);

    // A property line under its header (the header once per object).
    void WriteChange(BOOL& header, const CString& headerLine, const CString& value, int keyword, int form);
    // A statement of its own, written as it stands, with its empty line.
    void WriteStatement(const CString& statement);

    CWnd* m_parent = nullptr;
    Items m_oldTables, m_newTables;
    std::vector<CUpdateItem*> m_unmatchedTables;
    Items m_oldFields, m_newFields;
    std::vector<CUpdateItem*> m_unmatchedFields;
    Items m_oldIndexes, m_newIndexes;
    BOOL m_tableHeader = FALSE;
    BOOL m_fieldHeader = FALSE;
};

} // namespace progress
