#pragma once
// "Contrôles": the value controls of one data item or one user type — format,
// range, default, constraint name, the five flags and the coded values. The
// dialog works on its own copy and writes everything at "OK"; "Annuler" drops
// it. The helpers below are shared with the "Valeurs" tabs, which edit a part
// of the same controls in place.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CDataItem;
class CMessageDoc;
class CMessageView;
class CUserType;
class CValeurCodee;

class CDialogControlesValeurs : public CDialog {
public:
    enum { IDD = 25245 };
    enum : UINT {
        IDC_TYPE = 8750,
        IDC_LENGTH = 8751,
        IDC_CONSTRAINT_NAME = 20224,
        IDC_CONSTRAINT_LABEL = 20225,
        IDC_STABLE = 8950,
        IDC_CASE_SENSITIVE = 8951,
        IDC_UPPER_CASE = 8952,
        IDC_LOWER_CASE = 8953,
        IDC_COMPUTED = 8954,
        IDC_RULES = 8800,
        IDC_CODED_LIST = 8650,
        IDC_VALUE = 8854,
        IDC_MEANING = 8855,
        IDC_CREATE = 1,
        IDC_MODIFY = 8801,
        IDC_DELETE = 8802,
        IDC_FORMAT = 8850,
        IDC_MINIMUM = 8851,
        IDC_MAXIMUM = 8852,
        IDC_DEFAULT = 8853,
        IDC_ACCEPT = 8803,
        IDC_STATES = 8804,
    };

    CDialogControlesValeurs(CMessageView* view, int editable, CWnd* parent = nullptr);
    ~CDialogControlesValeurs() override;

    // One of them before the modal run: the working copy of the controls.
    void LoadFromDataItem(CDataItem* item);
    void LoadFromUserType(CUserType* type);

    // "Règles.." stays hidden.
    BOOL m_bHideRules = FALSE;

    // --- Shared with the values tabs --------------------------------------------------------
    // String 3731 + type ("A", "DEC"...), the free name for a user type's
    // "Autre", "[n]" after it when repeated; empty without a type.
    static CString TypeLabel(DWORD type, BOOL repeated, DWORD count, const CString& otherName = CString());
    // "12", "12,2", or "Non définie" for 0.
    static CString LengthLabel(int length, int decimals);
    // A line of a coded-value list: the value, " : ", the meaning.
    static CString CodedValueLine(const CValeurCodee& value);
    // The index of the entry whose value equals `value` ignoring case, other
    // than `except`; -1 for none.
    static int FindCodedValue(const CObArray& values, const CString& value, int except = -1);
    // Whether the working entries are the stored ones, in order.
    static BOOL SameCodedValues(const CObArray& working, const CObList& stored);
    static void DeleteCodedValues(CObArray& values);
    // The code and the meaning of line `line` into the two edits of `owner`;
    // nothing for a line outside the values.
    static void ShowCodedValue(CWnd& owner, const CObArray& values, int line, UINT valueEdit, UINT meaningEdit);
    // The "check value domains" option of the logical or the conceptual
    // model options of the document; off without them.
    static BOOL CheckValueDomains(const CMessageDoc* document, BOOL logicalOptions);
    // Question 10138 (caption 10137): are values that do not fit the type kept?
    static BOOL AskKeepValues();

protected:
    BOOL OnInitDialog() override;
    // The default button "&Créer": a typed value is added, an empty one accepts.
    void OnOK() override;
    void OnAccept();
    void OnModify();
    void OnDelete();
    void OnSelectLine();
    void OnCaseClicked();
    void OnRules();
    void OnStates();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void UpdateEnabling();
    void LoadControls();
    // The three-state boxes of a user type, or the two-state ones of an item.
    void ReadFlags();
    BOOL TestValue(const CString& value) const;
    // The item's document, else the view's (a user type has none of its own).
    CMessageDoc* GetModelDocument() const;
    // The model option that asks values to fit the type.
    BOOL ChecksValues() const;
    void EnableRange(BOOL enable);

    CMessageView* m_pView;
    int m_nEditable;
    CDataItem* m_pItem = nullptr;
    CUserType* m_pUserType = nullptr;
    DWORD m_dwType = 0;
    int m_nLength = 0;
    BOOL m_bIdentifier = FALSE;
    CString m_strTypeLabel;
    CString m_strLengthLabel;
    CString m_strCaption;
    UINT m_nComputedLabel = 0; // a replacement text of "Calculée", 0 for none
    CString m_strFormat;
    CString m_strMinimum;
    CString m_strMaximum;
    CString m_strDefault;
    CString m_strConstraintName;
    // Stable, case sensitive, upper case, lower case, computed: 0, 1, or 2 undetermined (user types).
    int m_flags[5] = {};
    CObArray m_codedValues; // CValeurCodee, owned until "OK" hands them over
};
