#pragma once
// "Règles": the management rules (and, in a conceptual model, the
// constraints) of a model, listed through a filter, created, changed and
// deleted in place. Every change goes straight to the model inside the
// caller's undo block; the dialog only remembers that something changed, so
// that it closes with IDOK and "Annuler" reads "Fermer".
// "Sélection des règles à afficher": the filter of that list.

#include "controls/general/VRBitmapButton.h"
#include "controls/rules/RuleListBox.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

#include <vector>

class CMessageDoc;
class CMessageView;
class CRegle;

class CDialogSelectionRegles : public CDialog {
public:
    enum { IDD = 5000 };
    enum : UINT {
        IDC_ALL = 8027,
        IDC_OF_TYPE = 8028,
        IDC_OF_FAMILY = 8029,
        IDC_USING = 8030,
        IDC_OF_IMPLEMENTATION = 8900,
        IDC_TYPES = 8031,
        IDC_FAMILIES = 8032,
        IDC_OBJECT_TYPES = 211,
        IDC_OCCURRENCES = 260,
        IDC_IMPLEMENTATIONS = 8700,
    };

    CDialogSelectionRegles(CMessageDoc* document, WORD modelKind, CRuleListBox* rules, CWnd* parent = nullptr);

    UINT m_nFilter = IDC_ALL;
    short m_nType = 0;
    CString m_strFamily;
    short m_nImplementation = 0;
    WORD m_wObjectType = 1;
    CString m_strObjectName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFilter(UINT id);
    void OnObjectType();
    DECLARE_MESSAGE_MAP()

private:
    // Enables only the chosen filter's combos, clearing the others' selection.
    void ShowFilter(UINT id);
    void FillOccurrences();

    CMessageDoc* m_pDocument;
    WORD m_wModelKind;
    CRuleListBox* m_pRules;
};

class CDialogRegles : public CDialog {
public:
    enum { IDD = 5002 };
    // The undo block its callers open around it.
    static constexpr UINT kUndoBlock = kUndoRules;
    enum : UINT {
        IDC_ADMINISTRATION = 120,
        IDC_COMPOSITION = 121,
        IDC_FAMILY = 211,
        IDC_SHOWN = 214,
        IDC_LABEL = 223,
        IDC_ALIAS = 224,
        IDC_NAME = 225,
        IDC_DELETE = 263,
        IDC_SELECTIONS = 314,
        IDC_CLEAR = 353,
        IDC_MODIFY = 361,
        IDC_ANNOTATION = 454,
        IDC_TEXT = 455,
        IDC_FILE = 456,
        IDC_RULE_TYPE = 8031,
        IDC_LIST = 8650,
        IDC_ATTACH = 8800,
        IDC_DETACH = 8801,
        IDC_IMPORT = 8802,
        IDC_SORT_NAME = 8900,
        IDC_SORT_FAMILY = 8901,
        IDC_SORT_TYPE = 8902,
        IDC_SORT = 8950,
        IDC_IMPLEMENTATION = 20225,
    };

    // Loads the picture buttons' bitmaps; a missing one raises CResourceException.
    explicit CDialogRegles(CMessageView* view, CMessageDoc* document = nullptr, CWnd* parent = nullptr);
    // Over the view's model, opened as `request` asks.
    CDialogRegles(CMessageView* view, const CRuleDialogHost::RulesRequest& request);
    // The model whose rules are edited.
    CMessageDoc* GetDocument() const { return m_pDocument; }

    // Set by the caller before DoModal: the filter, with its object for 8030.
    UINT m_nFilter = CRuleListBox::kAll;
    short m_nFilterType = 0;
    CString m_strFilterFamily;
    short m_nFilterImplementation = 0;
    CMessageObject* m_pFilterObject = nullptr;
    WORD m_wObjectType = 0;
    CString m_strObjectName;
    BOOL m_bTriggers = FALSE;
    BOOL m_bCheckConstraints = FALSE;
    BOOL m_bSelectionMode = FALSE;
    CRegle* m_pSelectRule = nullptr;

    // In selection mode, the rules selected when the dialog closed.
    CObList m_chosen;
    // The rules created while the dialog was open.
    CObList m_created;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "&Créer" and Enter.
    void OnOK() override;
    void OnCancel() override;
    void OnSelChange();
    void OnClear();
    void OnModify();
    void OnDelete();
    void OnSort();
    void OnSortKey(UINT id);
    void OnImplementationChange();
    void OnSelections();
    void OnAnnotation();
    void OnText();
    void OnFile();
    void OnAdministration();
    void OnComposition();
    void OnAttach();
    void OnDetach();
    void OnImport();
    // In selection mode: how to choose the rules.
    void OnSelectionNotice();
    DECLARE_MESSAGE_MAP()

public:
    // "&Importer": rules chosen in another model's rules dialog are copied in.
    void ImportRules();

private:
    // The first change: "Annuler" reads "Fermer" and the document is modified.
    void SetModified();
    void UpdateControls();
    void UpdateCaption();
    void FillFamilies();
    void AddFamily(const CString& family);
    // The fields read back; FALSE when a name check refused (text put back).
    BOOL ReadNames(CString& name, CString& alias);
    CRegle* FirstSelected() const;
    std::vector<CRegle*> Selected() const;
    BOOL HasFigure(CRegle* rule) const;
    void ShowFigure(CRegle* rule, BOOL shown);
    void Resort();
    // Every management rule listed forgets its target settings, then the dialog closes.
    void Close(INT_PTR result);
    void EditLongText(BOOL annotation);
    // The rule gets a rule leg to the filter object.
    void Attach(CRegle* rule);
    // Whether "&Détacher" leaves the rule as it is: not a management rule, or
    // tied to the filter object through one of its items.
    BOOL KeptOnDetach(CRegle* rule) const;
    // One chosen rule of `sourceModel` copied into this dialog's model.
    void ImportRule(CRegle& source, CMessageDoc& sourceModel);

    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    WORD m_wModelKind;
    CRuleListBox m_list;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_textButton;
    CVRBitmapButton m_fileButton;
    BOOL m_bModified = FALSE;
    CPoint m_placement{5, 5};
    CString m_strName;
    CString m_strAlias;
    CString m_strLabel;
};
