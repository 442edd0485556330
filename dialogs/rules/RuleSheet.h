#pragma once
// The rule definition sheet: one management rule, its text on the first
// page and what it is composed of on the others (rules, informations, and
// the properties of a conceptual model or the attributes of a logical one).
// The pages change the model at once, inside the undo block that whoever
// opens the sheet holds; the sheet itself settles the caption and how it
// closes.

#include "controls/general/VRBitmapButton.h"
#include "controls/rules/UsageTreeListBox.h"
#include "editor/code/CodeEditCtrl.h"
#include "foundation/SQLFormater.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/vrdll/TextIds.h"

#include <memory>
#include <vector>

class CDialogRegleGestion;
class CFigure;
class CMessageDoc;
class CMessageLink;
class CMessageObject;
class CMessageView;
class CPatteRegle;
class CRegleGestion;
class CVuePartielle;

// What every page of the sheet shares: the sheet, and marking a change.
class CRuleSheetPage : public CPropertyPage {
public:
    CRuleSheetPage(CDialogRegleGestion* sheet, UINT templateId, UINT captionId);

    CDialogRegleGestion* GetRuleSheet() const { return m_pRuleSheet; }
    CRegleGestion* GetRule() const;
    CMessageDoc* GetDocument() const;
    WORD GetModelKind() const;
    // The page and the sheet are changed.
    void MarkChanged();

protected:
    CDialogRegleGestion* m_pRuleSheet;
};

// "Description": every object the rule is composed of, and the rule's text
// with references to them written between "§".
class COngletRegleDescription : public CRuleSheetPage {
public:
    enum { IDD = 20365 };
    enum : UINT {
        IDC_EDITOR = 449,
        IDC_INSERT = 8114,
        IDC_CONCEPTUAL = 8494,
        IDC_LOGICAL = 8495,
        IDC_USED = 8652,
        IDC_KIND_LABEL = 8754,
        IDC_TEXT_EDITOR = 8801,
        IDC_KIND = 20225,
        IDC_COHERENCE = 26047,
    };

    explicit COngletRegleDescription(CDialogRegleGestion* sheet);
    ~COngletRegleDescription() override;

    void ShowText();
    void UpdateButtons();
    void FillUsedObjects();
    void InsertSelected();
    // The editor's text into the shown text, encoded; the page's mark cleared.
    // (The window's own ApplyText, which shows a window text, stays as it is.)
    using CRuleSheetPage::ApplyText;
    void ApplyText(BOOL askComposition);
    void OpenTextEditor();
    void MakeCoherent();

    // The composition pages keep this page's list and names in step.
    void AddUsedObject(CMessageObject* object, CPatteRegle* leg);
    void RemoveUsedObject(CMessageObject* object);
    CSQLFormater& GetFormatter() { return m_formatter; }
    // The code editor on 449.
    CCodeEditCtrl& GetEditor() { return m_editor; }
    BOOL IsTextModified() const { return m_bTextModified; }

    // IDC_CONCEPTUAL or IDC_LOGICAL.
    UINT m_nShownText = IDC_CONCEPTUAL;
    // The sheet was opened while the text editor cannot be used.
    BOOL m_bEditorDisabled = FALSE;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnEditorChange();
    void OnUsedSelChange();
    void OnUsedDblClk();
    void OnKindChange();
    void OnInsert() { InsertSelected(); }
    void OnTextEditor() { OpenTextEditor(); }
    void OnCoherence() { MakeCoherent(); }
    void OnShownText(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // Whether the shown text is the one of the model's kind (its references are decoded).
    BOOL ShowsModelText() const;
    // The rule's text as this page shows it.
    CString TextOf(UINT which);
    void SetEditorText(const CString& text);
    CString GetEditorText() const;
    // The used entries that carry an object, in line order.
    std::vector<int> SelectedObjectLines() const;
    CUsageRecord* RecordAt(int line) const;

    CUsageTreeListBox m_used;
    CSQLFormater m_formatter;
    CCodeEditCtrl m_editor;
    BOOL m_bFilling = FALSE;
    BOOL m_bTextModified = FALSE;
};

// The composition pages: candidates on the left, the used objects on the
// right, ">>" and "<<" between them; each move creates or deletes a leg of
// the rule at once. The use flags of the selected legs are shown in check
// boxes and applied with "Modifier".
class COngletRegleComposition : public CRuleSheetPage {
public:
    // The use flags a page shows, in the order of its check boxes.
    enum UseFlag { kFirstUse, kSecondUse, kParameter, kReturn };
    struct FlagBox {
        UINT id;
        UseFlag flag;
    };
    struct Layout {
        UINT templateId;
        UINT captionId;
        UINT candidates;
        UINT used;
        UINT add;
        UINT remove;
        UINT apply; // 0: no use flags
        std::vector<FlagBox> boxes;
    };

    // Throws a resource exception when an arrow picture is missing.
    COngletRegleComposition(CDialogRegleGestion* sheet, Layout layout);
    ~COngletRegleComposition() override;

    void AddSelected();
    // Each object gets a leg of the rule (an existing one reused), as ">>" does.
    void AddObjects(const std::vector<CMessageObject*>& objects);
    void RemoveSelected();
    void ShowUseFlags();
    void UpdateApplyButton();
    void ApplyUseFlags();
    void UpdateArrows();

    const Layout& GetLayout() const { return m_layout; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The page's own choosers (tables, owners, families), before the lists.
    virtual void FillSelectors() {}
    // The candidates for the page's current choice.
    virtual void FillCandidates() = 0;
    // The objects of the page's kind that the rule is composed of, each with its leg.
    virtual void CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const = 0;
    // The new leg's flags before it is connected.
    virtual void PrepareLeg(CPatteRegle* leg, CMessageObject* object);
    // After the leg is connected (figures, other sub-models).
    virtual void ShowLeg(CMessageLink* leg, CMessageObject* object);
    // Which boxes "Modifier" may apply.
    virtual BOOL CanApply() const;
    // After a box was clicked (the informations page clears the opposites).
    virtual void OnFlagClicked(UINT id);
    // The flags of a leg changed (the informations page keeps the link's flags in step).
    virtual void OnLegFlagsChanged(CPatteRegle* leg, CMessageObject* object, const int* states);
    virtual CString CandidateText(CMessageObject* object) const;

    void FillUsed();
    void AddCandidate(CMessageObject* object);
    void AddUsedEntry(CMessageObject* object, CPatteRegle* leg);
    void RemoveUsedEntry(CMessageObject* object);
    // The objects of the selected used entries that carry a leg, in line order.
    std::vector<std::pair<CMessageObject*, CPatteRegle*>> SelectedUsed() const;
    std::vector<CMessageObject*> SelectedCandidates() const;
    static BOOL FlagOf(const CPatteRegle* leg, UseFlag flag);
    int BoxState(UINT id) const;
    // Link figure between the rule's figure and the object's in the rule
    // figure's sub-model; the sub-model it was made in, or null.
    CVuePartielle* MakeLinkFigure(CMessageLink* leg, CMessageObject* object);

    CListBox m_candidates;
    std::unique_ptr<CUsageTreeListBox> m_pUsed;
    CListBox m_usedRules; // the rules page's plain list
    CVRBitmapButton m_addButton;
    CVRBitmapButton m_removeButton;
    Layout m_layout;
    BOOL m_bPlainUsedList = FALSE;
};

// "Attributs": the attributes of the tables of a logical model.
class COngletRegleAttributs : public COngletRegleComposition {
public:
    enum { IDD = 20369 };
    enum : UINT {
        IDC_TABLES = 8113,
        IDC_CANDIDATES = 8115,
        IDC_ADD = 8121,
        IDC_REMOVE = 8122,
        IDC_USED = 8123,
        IDC_APPLY = 8126,
        IDC_READ = 212,
        IDC_UPDATE = 220,
    };
    explicit COngletRegleAttributs(CDialogRegleGestion* sheet);

    int m_nTableIndex = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillSelectors() override;
    void FillCandidates() override;
    void CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const override;

private:
    CComboBox m_tables;
};

// "Propriétés": the properties of the entities or relationships of a conceptual model.
class COngletRegleProprietes : public COngletRegleComposition {
public:
    enum { IDD = 20368 };
    enum : UINT {
        IDC_ENTITY = 310,
        IDC_RELATION = 311,
        IDC_OWNERS = 8112,
        IDC_CANDIDATES = 8104,
        IDC_USED = 8105,
        IDC_ADD = 8106,
        IDC_REMOVE = 8107,
        IDC_APPLY = 8120,
        IDC_READ = 210,
        IDC_UPDATE = 218,
    };
    explicit COngletRegleProprietes(CDialogRegleGestion* sheet);

    UINT m_nOwnerKind = IDC_ENTITY;
    int m_nOwnerIndex[2] = {0, 0};

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillSelectors() override;
    void FillCandidates() override;
    void CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const override;
    void ShowLeg(CMessageLink* leg, CMessageObject* object) override;

private:
    void FillOwners();
    CComboBox m_owners;
};

// "Informations": the informations of the model, with their parameter,
// input, output and returned flags.
class COngletRegleInformations : public COngletRegleComposition {
public:
    enum { IDD = 20367 };
    enum : UINT {
        IDC_CANDIDATES = 8098,
        IDC_USED = 8099,
        IDC_ADD = 8100,
        IDC_REMOVE = 8101,
        IDC_APPLY = 8119,
        IDC_INFORMATIONS = 8802,
        IDC_PARAMETER = 8951,
        IDC_INPUT = 214,
        IDC_OUTPUT = 219,
        IDC_RETURN = 8950,
    };
    explicit COngletRegleInformations(CDialogRegleGestion* sheet);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillCandidates() override;
    void CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const override;
    void PrepareLeg(CPatteRegle* leg, CMessageObject* object) override;
    void ShowLeg(CMessageLink* leg, CMessageObject* object) override;
    BOOL CanApply() const override;
    void OnFlagClicked(UINT id) override;
    void OnLegFlagsChanged(CPatteRegle* leg, CMessageObject* object, const int* states) override;

private:
    void OnInformations();
};

// "Règles": the other management rules of the sheet's list, by family.
class COngletRegleRegles : public COngletRegleComposition {
public:
    enum { IDD = 20366 };
    enum : UINT {
        IDC_FAMILIES = 211,
        IDC_CANDIDATES = 8650,
        IDC_USED = 8651,
        IDC_ADD = 8096,
        IDC_REMOVE = 8097,
    };
    explicit COngletRegleRegles(CDialogRegleGestion* sheet);

    // The family chosen; empty for every family (the first entry).
    CString GetChosenFamily() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillSelectors() override;
    void FillCandidates() override;
    void CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const override;
    void PrepareLeg(CPatteRegle* leg, CMessageObject* object) override;
    void ShowLeg(CMessageLink* leg, CMessageObject* object) override;
    CString CandidateText(CMessageObject* object) const override;

private:
    void ShowDescription(CListBox& list);
    CComboBox m_families;
};

class CDialogRegleGestion : public CPropertySheet {
public:
    // The undo block its openers hold around it.
    static constexpr UINT kUndoBlock = kUndoRules;

    // Pages: description, rules, informations, then properties for a
    // conceptual model (1) or attributes for a logical one (3). Without a
    // view, `document` is the model's. Throws a resource exception when a
    // page lacks its pictures.
    CDialogRegleGestion(CMessageView* view, WORD modelKind, CWnd* parent = nullptr, CMessageDoc* document = nullptr);
    ~CDialogRegleGestion() override;

    // Before DoModal: the rule, the figure it is edited from (or null) and
    // the model's management rules that the rules page offers.
    void SetRule(CRegleGestion* rule, CFigure* figure, CObList* rules);

    CRegleGestion* GetRule() const { return m_pRule; }
    CFigure* GetFigure() const { return m_pFigure; }
    CMessageDoc* GetDocument() const { return m_pDocument; }
    CMessageView* GetView() const { return m_pView; }
    const CObList& GetRules() const { return m_rules; }
    WORD GetModelKind() const { return m_wModelKind; }
    BOOL IsModified() const { return m_bModified; }

    // A change through `page`: the page is modified too. The first one
    // turns OK into "Fermer", disables Cancel and marks the document modified.
    void SetModified(CPropertyPage* page);
    // "Composition de la règle %s" and its variants by implementation kind.
    void UpdateTitle();

    COngletRegleDescription* GetDescriptionPage() const { return m_pDescription.get(); }
    COngletRegleComposition* GetCompositionPage(int index) const;

    BOOL OnInitDialog() override;
    // Unchanged: ends as Cancel. Else the text goes to the rule, what shows
    // the rule is refreshed, and the sheet ends with OK.
    void OnOK() override;
    // The rule forgets its reopen state. After a change (Cancel then reads
    // "Fermer" and is disabled; Escape) it closes as OK does: the changes
    // are in the model already, inside the opener's undo block.
    void OnCancel() override;

    // Set by "&Editeur": the description went to the text editor, which
    // reopens the sheet when it closes; the opener closes too.
    LONG m_lClosingForEditor = 0;
    // Passed on to the property list dialog (1 from the rules dialog).
    LONG m_lContext = 0;
    // Opened from a mock-up (its view's commands, its property box, its grid columns).
    BOOL m_bFromMockup = FALSE;

private:
    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    WORD m_wModelKind;
    CRegleGestion* m_pRule = nullptr;
    CFigure* m_pFigure = nullptr;
    CObList m_rules;
    BOOL m_bModified = FALSE;
    std::unique_ptr<COngletRegleDescription> m_pDescription;
    std::vector<std::unique_ptr<COngletRegleComposition>> m_composition;
};

// The sheet on `rule` for `view` (may be null) over the rule's model,
// opened from `figure` (may be null); `rules` null offers every management
// rule of the model. `closedForEditor` (may be null) tells whether the
// description went to the text editor. A sheet that cannot be made (missing
// pictures) changes nothing: IDCANCEL. The caller holds the undo block.
// `editorOff` disables the description's "&Editeur" before the sheet runs;
// `fromMockup` tells the sheet a mock-up opened it.
INT_PTR RunRuleDefinitionSheet(CWnd* parent, CMessageView* view, CRegleGestion* rule, CFigure* figure, CObList* rules,
                               LONG context, BOOL* closedForEditor, BOOL editorOff = FALSE, BOOL fromMockup = FALSE);
