#pragma once
// CDialogInsertionObjets: the object insertion palette of the text editor. A
// small modeless window, made once and hidden by the main frame, that lists
// the objects of the edited object's model by kind in a tree and puts the
// names of the chosen ones, between "§" markers, in place of the editor's
// selection. The main frame tells it the active editor document and shows or
// hides it; unless pinned it hides itself when another window is activated.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CCheckTreeListBox;
class CCheckTreeListItem;
class CComboBox;
class CDriverSGBD;
class CEdit;
class CEditDocument;
class CListDriverSGBD;
class CMessageDoc;
class CMessageObject;

class CDialogInsertionObjets : public CDialog {
public:
    enum { IDD = 22017 };
    enum : UINT {
        IDC_LIST = 8650, IDC_KIND = 8700, IDC_PIN = 8800, IDC_INSERT = 8801, IDC_PARENTHESES = 8802,
        IDC_HELP = 57670,
    };
    // The kinds of objects listed (the kind combo's item data).
    enum : WORD {
        kTables = 0, kReferences = 2, kDriverEntries = 3, kRules = 4, kInformations = 5, kEntities = 6,
        kLinkedToRule = 8, kRelations = 9,
    };
    // The driver's section list that holds the entries offered in kind 3.
    static constexpr int kEntrySectionList = 9;

    CDialogInsertionObjets();
    ~CDialogInsertionObjets() override;

    // Makes the hidden window on its template and places it at the screen's
    // bottom-right corner, without activating it.
    BOOL CreatePalette(CWnd* parent);

    // Whether the palette serves that editor document: one that edits a model
    // object's SQL text or one of a rule's descriptions.
    static BOOL Accepts(const CEditDocument* document);
    // The active editor document (null: none). A visible palette lists the
    // new document's objects at once, so that it never keeps lines of a model
    // it no longer serves.
    void SetDocument(CEditDocument* document);
    CEditDocument* GetDocument() const { return m_pDocument; }

    // `pinned` := state; shows (filling the kinds and the list, the focus back
    // to the editor) or hides the window.
    void Show(BOOL state);
    BOOL IsPinned() const { return m_bPinned; }

    // The default DBMS driver named in the profile, loaded afresh; none when
    // the profile names none or no driver has that name.
    void LoadDefaultDriver();
    CDriverSGBD* GetDriver() const { return m_pDriver; }

    WORD GetKind() const { return m_wKind; }
    CCheckTreeListBox* GetList() const { return m_pList.get(); }
    // The text that "&Insérer" puts in place of the editor's selection.
    CString BuildInsertion() const;
    // Quoting of a name: "§name§"; with `pair`, a text holding "=" becomes
    // "§left§ = §right§", each side trimmed.
    static CString Quote(const CString& name, BOOL pair = FALSE);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void OnKindChange();
    void OnListSelChange();
    void OnListDblClk();
    void OnInsert();
    void OnParentheses();
    void OnPin();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSize(UINT type, int cx, int cy);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* KindCombo() const;
    // The editor's edit control; null without a document or view.
    CEdit* EditorEdit() const;
    // The document of the edited object's model; null when none.
    CMessageDoc* Model() const;
    void FillKinds();
    void RebuildList();
    void UpdateInsert();
    // One line below `parent` (the top level when null); its parent becomes
    // a line that a double click opens rather than inserts.
    CCheckTreeListItem* AddLine(CCheckTreeListItem* parent, const CString& text, CObject* data,
                                const CString& secondText = CString());
    void AddDataItemLines(CCheckTreeListItem* parent, CMessageObject* item, const CString& text);
    void ListLinkedToRule(CMessageObject* edited);
    void ListOwners(CMessageDoc& model, WORD typeCode);
    void ListReferences(CMessageDoc& model);
    void ListDriverEntries();
    // Gives the editor's window the activation and the focus back.
    void FocusEditor();

    CEditDocument* m_pDocument = nullptr;
    WORD m_wKind = kLinkedToRule;
    BOOL m_bPinned = FALSE;
    std::unique_ptr<CListDriverSGBD> m_pDrivers;
    CDriverSGBD* m_pDriver = nullptr;
    UINT m_sectionLabels[7] = {};
    WORD m_sectionIds[7] = {};
    int m_margins[4] = {}; // left, top, right, bottom
    std::unique_ptr<CCheckTreeListBox> m_pList;
    CVRBitmapButton m_pin;
    CVRBitmapButton m_help;
};
