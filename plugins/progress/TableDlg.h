#pragma once
// "PROGRESS : Définition de table" and the dialogs it opens: the deletion
// rule ("Validation de la table"), the string attributes of its texts and
// its four triggers. Only the table dialog writes KX, on "&Sauver" and OK.

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

#include <array>

namespace progress {

// One trigger of a table, in the event order CREATE, WRITE, FIND, DELETE.
struct TriggerRecord {
    CString procedure;
    CString text;
    BOOL override = FALSE;
    BOOL lock = FALSE;
};
using TriggerRecords = std::array<TriggerRecord, 4>;

class CDialogValidation : public CDialog {
public:
    // `mode`: 1 for a table, 0 for an attribute.
    CDialogValidation(int mode, CWnd* parent);
    CString m_strExpression;
    CString m_strMessage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_mode;
};

// The string attributes of a table's (or an attribute's) texts.
class CDialogAttributsChaine : public CDialog {
public:
    // `mode`: 2 for an attribute, anything else for a table.
    CDialogAttributsChaine(int mode, CWnd* parent);

    CString m_strLabel, m_strValMsg, m_strColumnLabel, m_strFormat, m_strInitial, m_strHelp;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString* ValueOf(int key);
    void StoreStringAttributes();
    void ShowStringAttributes();
    void OnEntryChanged();

    int m_mode;
    int m_shownKey = -1;
    CComboBox m_entries;
};

// "Remplacer": what to replace in the trigger editor, and with what.
class CDialogRemplacer : public CDialog {
public:
    explicit CDialogRemplacer(CWnd* parent);
    CString m_strFind;
    CString m_strReplace;
    int m_matchCase = 0;
    BOOL m_bReplaceAll = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CDialogTriggersTable : public CDialog {
public:
    explicit CDialogTriggersTable(CWnd* parent);
    TriggerRecords m_records;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTrigger();
    BOOL StoreTrigger();
    void SelectEvent(int event);
    void OnEventChanged();
    void SetStatusText(const CString& text);
    void TakeSearchFromSelection();
    BOOL FindNext(int direction, BOOL showMessage);
    void ReplaceOccurrences();
    void LoadProcedureFile();
    void InsertFile();

    CString m_strProcedure;
    int m_override = 0;
    CString m_strText;
    int m_lock = 0;
    int m_shownEvent = 0;
    CString m_strStatus;
    CString m_strFind;
    CString m_strReplace;
    int m_matchCase = 0;
    int m_wholeDocument = 1;
    int m_direction = 1;
    BOOL m_bReplaceAll = FALSE;
    CComboBox m_events;
    CEdit m_editor;
};

class CDialogDefinitionTable : public CDialog {
public:
    CDialogDefinitionTable(int table, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadTable();
    void SaveTable();
    BOOL IsTableModified();
    void SetStatusText(const CString& text);
    void Move(int step);
    void RememberShown();

    CString m_strName, m_strAttributes, m_strIndexes, m_strDumpName, m_strLabel, m_strDescription;
    int m_hidden = 0;
    int m_frozen = 0;
    CString m_strStatus;
    CString m_strValExp, m_strValMsg, m_strLabelSa, m_strValMsgSa;
    TriggerRecords m_triggers;
    int m_table;
    BOOL m_bSaved = FALSE;

    CString m_shownDumpName, m_shownLabel, m_shownDescription;
    int m_shownHidden = 0, m_shownFrozen = 0;
};

} // namespace progress
