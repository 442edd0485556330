#pragma once
// The pages of the edition properties sheet (CProperty): each page edits the
// objects of the element the sheet shows (the dossier, a presentation part,
// an edition or one of its levels) directly, with no Apply step. One page
// object serves every element of its kind: the sheet binds it to the shown
// element before showing it.

#include "controls/conceptual/ModelObjectListBoxes.h"
#include "controls/general/VRBitmapButton.h"
#include "docgen/views/DossierPageHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"

#include <vector>

class CDialogDossier;
class CDossier;
class CEdition;
class CMessageDoc;
class CNiveauEdition;
class CVrItem;

class CDossierPropertyPage : public CPropertyPage {
public:
    explicit CDossierPropertyPage(UINT templateId) : CPropertyPage(templateId) {}

    // `currentDossier` points at the dialog's current-dossier member, so that
    // the page always reaches the dossier being edited. `edition` and `level`
    // are the element's (null for the dossier and its presentation parts).
    virtual void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                      CNiveauEdition* level, CMessageDoc* document)
    {
        m_pElement = element;
        m_pDialog = dialog;
        m_ppDossier = currentDossier;
        m_pEdition = edition;
        m_pLevel = level;
        m_pDocument = document;
    }

    CVrItem* GetElement() const { return m_pElement; }
    // The dialog's current dossier; null when there is none.
    CDossier* GetDossier() const { return m_ppDossier ? *m_ppDossier : nullptr; }

protected:
    CVrItem* m_pElement = nullptr;
    CDialogDossier* m_pDialog = nullptr;
    CDossier** m_ppDossier = nullptr;
    CEdition* m_pEdition = nullptr;
    CNiveauEdition* m_pLevel = nullptr;
    CMessageDoc* m_pDocument = nullptr;
};

// The pages' shared ways: the host they report to (the dialog unless a test
// gave another) and the nine sort characteristics of the sort combos.
class CDossierPage : public CDossierPropertyPage {
public:
    explicit CDossierPage(UINT templateId) : CDossierPropertyPage(templateId) {}

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    // Null gives the pages back to the dialog.
    void SetHost(CDossierPageHost* host) { m_pHost = host; }
    CDossierPageHost& Host() { return m_pHost ? *m_pHost : m_dialogHost; }
    CDossier* const* GetCurrentDossierSlot() const { return m_ppDossier; }

    BOOL OnSetActive() override;
    // The controls from the data.
    virtual void Refresh() {}

    // Fills a combo with the sort characteristics (text, code as data).
    static void FillSortCombo(CComboBox& combo);
    // Selects the entry carrying the code; the selection stays without one.
    static void SelectSortCode(CComboBox& combo, WORD code);

protected:
    void MarkModified() { Host().MarkModified(); }
    // The after-change rule on the page's element.
    void RefreshElementState();

private:
    CDossierPageHost* m_pHost = nullptr;
    CDialogDossierPageHost m_dialogHost;
};

// "Options" of the dossier: the standard sort and the standard inclusions.
class CPropPage01 : public CDossierPage {
public:
    enum { IDD = 25726 };
    enum : UINT {
        IDC_ENTRY_ORDER = 8154, IDC_BY_CHARACTERISTIC = 8155, IDC_CHARACTERISTIC = 211,
        IDC_ASCENDING = 8151, IDC_DESCENDING = 8152,
        IDC_FREE_TEXT = 212, IDC_ANNOTATION = 218, IDC_ASSOCIATED_FILE = 214
    };
    CPropPage01();

    BOOL OnInitDialog() override;
    void Refresh() override;

protected:
    void OnEntryOrder();
    void OnByCharacteristic();
    void OnAscending();
    void OnDescending();
    void OnCharacteristic();
    void OnInclusion();
    DECLARE_MESSAGE_MAP()

    CComboBox m_characteristics;
};

// "Présentation" of the dossier: the sub-models documented, their order, the format.
class CPropPage02 : public CDossierPage {
public:
    enum { IDD = 25729 };
    enum : UINT {
        IDC_SUBMODELS = 8650, IDC_UP = 8800, IDC_DOWN = 8801, IDC_SELECT_ALL = 8802, IDC_DESELECT_ALL = 8803,
        IDC_BY_SUBMODEL = 8900, IDC_FOLLOWED = 8901, IDC_ALL_OBJECTS = 8951, IDC_GRAPHICS_AFTER = 8950,
        IDC_PICTURE_BY_SUBMODEL = 8750, IDC_PICTURE_FOLLOWED = 8751
    };
    CPropPage02();

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    // Missing arrow pictures raise CResourceException.
    BOOL OnInitDialog() override;
    void Refresh() override { UpdateControls(); }

    // The list from the model's sub-models, ordered names and selection.
    void FillList();

protected:
    void LoadFormat();
    void StoreList();
    void StoreFormat();
    void UpdateControls();
    void Move(BOOL up);
    void OnSelectionChange();
    void OnUp() { Move(TRUE); }
    void OnDown() { Move(FALSE); }
    void OnSelectAll();
    void OnDeselectAll();
    void OnFormat();
    void OnBySubModel();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    CListBox m_list;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
    CBitmap m_bySubModel;
    CBitmap m_followed;
    CRect m_bySubModelFrame;
    CRect m_followedFrame;
};

// "Options" of the graphics: orientation, frame, shadow, alignment, margins, black and white.
class CPropPage03 : public CDossierPage {
public:
    enum { IDD = 103 };
    enum : UINT {
        IDC_PORTRAIT = 8161, IDC_LANDSCAPE = 8162, IDC_NO_FRAME = 8233, IDC_THIN_FRAME = 8237,
        IDC_LEFT_ALIGNED = 310, IDC_RIGHT_ALIGNED = 312, IDC_SHADOW = 213, IDC_BLACK_AND_WHITE = 20213,
        IDC_LEFT = 8850, IDC_RIGHT = 8851, IDC_TOP = 8852, IDC_BOTTOM = 8853
    };
    CPropPage03();

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    BOOL OnInitDialog() override;
    void Refresh() override;
    // Leaving a margin field: the four fields are checked, then stored. FALSE
    // when one fails (said, and it has the focus back).
    BOOL StoreMargins();

protected:
    void OnLayout(UINT id);
    void OnShadow();
    void OnBlackAndWhite();
    void OnMarginLeft() { StoreMargins(); }
    DECLARE_MESSAGE_MAP()

    CRect m_margins{25, 25, 25, 25};
};

// The pages of one presentation file: cover page, table of contents, index,
// and, with its own rules, the page header and footer.
class CFilePropPage : public CDossierPage {
public:
    struct Controls {
        UINT edit, choose, detach, view;
        int fileKind;
    };
    CFilePropPage(UINT templateId, const Controls& controls);

    void Refresh() override;

protected:
    // The dossier's field of the page's file.
    virtual CString* StoredName() = 0;
    // Stores the chosen name; FALSE keeps the old one.
    virtual BOOL Attach(const CString& name);
    virtual void AfterChange() { RefreshElementState(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChoose();
    virtual void OnDetach();
    void OnView();

    const Controls& m_ids;
};

class CPropPage04 : public CFilePropPage {
public:
    enum { IDD = 104 };
    CPropPage04();

protected:
    CString* StoredName() override;
};

// "Options" of the page header and footer: the file is compiled when it is
// chosen, and the part is written only with a header or a footer.
class CPropPage05 : public CFilePropPage {
public:
    enum { IDD = 105 };
    enum : UINT { IDC_FILE = 450, IDC_HEADER = 1030, IDC_FOOTER = 1031 };
    CPropPage05();

    void Refresh() override;

protected:
    CString* StoredName() override;
    BOOL Attach(const CString& name) override;
    void AfterChange() override;
    void OnDetach() override;
    void OnHeaderFooter();
    DECLARE_MESSAGE_MAP()
};

class CPropPage06 : public CFilePropPage {
public:
    enum { IDD = 25728 };
    CPropPage06();

protected:
    CString* StoredName() override;
};

class CPropPage07 : public CFilePropPage {
public:
    enum { IDD = 107 };
    CPropPage07();

protected:
    CString* StoredName() override;
};

// "Options" of an edition: the levels generated and the edition's cover page.
class CPropPage08 : public CDossierPage {
public:
    enum { IDD = 108 };
    enum : UINT { IDC_LEVELS = 1008, IDC_COVER = 453, IDC_CHOOSE = 8203, IDC_VIEW = 8204, IDC_DETACH = 8232 };
    CPropPage08();

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    BOOL OnInitDialog() override;
    void Refresh() override;
    // A double click on a line: the level is included or excluded, with the
    // levels above or below it.
    void ToggleLine(int line);

protected:
    void FillLevels();
    void AfterChange();
    void OnDoubleClick();
    void OnChoose();
    void OnDetach();
    void OnView();
    DECLARE_MESSAGE_MAP()

    CEditionLevelListBox m_levels;
};

// "Sélection" of an edition: the occurrences it documents.
class CPropPage09 : public CDossierPage {
public:
    enum { IDD = 109 };
    enum : UINT {
        IDC_CAPTION = 8156, IDC_LEFT_OUT = 8651, IDC_CHOSEN = 8650,
        IDC_ADD = 313, IDC_REMOVE = 314, IDC_ADD_ALL = 315, IDC_REMOVE_ALL = 8153
    };
    CPropPage09();

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    // Missing arrow pictures raise CResourceException.
    BOOL OnInitDialog() override;
    void Refresh() override;

protected:
    // TRUE for an object the page works on (its type, and the filter's
    // activities for a filtered activity edition).
    BOOL IsShown(CObject* object) const;
    void Fill();
    void UpdateButtons();
    // Moves the selected (or all) lines of one list to the other.
    void Move(CListBox& from, CListBox& to, BOOL all);
    void StoreSelection();
    void OnAdd() { Move(m_leftOut, m_chosen, FALSE); }
    void OnRemove() { Move(m_chosen, m_leftOut, FALSE); }
    void OnAddAll() { Move(m_leftOut, m_chosen, TRUE); }
    void OnRemoveAll() { Move(m_chosen, m_leftOut, TRUE); }
    DECLARE_MESSAGE_MAP()

    COccurrenceListBox m_leftOut;
    COccurrenceListBox m_chosen;
    CVRBitmapButton m_add;
    CVRBitmapButton m_remove;
    CVRBitmapButton m_addAll;
    CVRBitmapButton m_removeAll;
};

// "Options" of a level: the sort of its occurrences, the texts included, whether it is generated.
class CPropPage10 : public CDossierPage {
public:
    enum { IDD = 25727 };
    enum : UINT {
        IDC_INCLUDED = 1000, IDC_STANDARD_SORT = 8229, IDC_ENTRY_ORDER = 8230, IDC_BY_CHARACTERISTIC = 8231,
        IDC_CHARACTERISTIC = 215, IDC_ASCENDING = 8191, IDC_DESCENDING = 8192,
        IDC_STANDARD_INCLUSION = 316, IDC_OWN_INCLUSION = 317,
        IDC_FREE_TEXT = 216, IDC_ANNOTATION = 219, IDC_ASSOCIATED_FILE = 217
    };
    CPropPage10();

    BOOL OnInitDialog() override;
    void Refresh() override;

protected:
    void Changed();
    void OnStandardSort();
    void OnEntryOrder();
    void OnByCharacteristic();
    void OnCharacteristic();
    void OnDirection(UINT id);
    void OnInclusionChoice(UINT id);
    void OnFlag(UINT id);
    void OnIncluded();
    DECLARE_MESSAGE_MAP()

    CComboBox m_characteristics;
};

// "Maquette" of an edition (all its levels) or of one level: the templates and their compilation.
class CPropPage11 : public CDossierPage {
public:
    enum { IDD = 25725 };
    enum : UINT {
        IDC_DETAIL = 8205, IDC_LEVELS = 1009, IDC_COMPILE_ALL = 1012, IDC_TEMPLATE = 1001,
        IDC_ASSOCIATE = 1010, IDC_DISSOCIATE = 1016, IDC_VIEW = 1017, IDC_COMPILE = 1011
    };
    CPropPage11();

    void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
              CNiveauEdition* level, CMessageDoc* document) override;
    BOOL OnInitDialog() override;
    void Refresh() override;
    // The level whose template the page shows.
    CNiveauEdition* GetShownLevel() const { return m_pShown; }

protected:
    BOOL IsEditionMode() const { return m_pLevel == nullptr; }
    void ApplyMode();
    void AfterChange();
    // Compiles and stores the level's template; FALSE on failure (said by the compiler).
    BOOL CompileLevel(CNiveauEdition* level);
    void OnSelectionChange();
    void OnAssociate();
    void OnDissociate();
    void OnCompile();
    void OnCompileAll();
    void OnView();
    DECLARE_MESSAGE_MAP()

    CEditionLevelListBox m_levels;
    CNiveauEdition* m_pShown = nullptr;
};
