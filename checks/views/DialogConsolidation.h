#pragma once
// "Consolidation de modèles" (20199), the working window of a consolidation
// run: the groups of one object kind across the models of the run (objects
// with one name, letters' case aside), the models a group is present in and
// its compared characteristics; the chosen values go into every model at
// once. The component and reference dialogs derive from it and override its
// virtual commands. Escape and the close box leave it open: "&Sortir" is the
// only way out.

#include "platform/core/Collections.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <functional>

class CCaractConsolidation;
class CConsolidation;
class CMessageObject;

// The item data of a line of the objects list.
class CItemObjetConsolide : public CObject {
public:
    CItemObjetConsolide(CMessageObject* object, int level = 0) : m_pObject(object), m_nLevel(level) {}
    CMessageObject* m_pObject = nullptr; // the group's leader
    int m_nLevel = 0;                    // indentation: 0 here, 0 to 3 for components
    BOOL m_bIdentifier = FALSE;          // drawn blue
    BOOL m_bDiffers = FALSE;             // drawn red
};

// The three owner-drawn lists; each is given the run to draw by.
class CListeConsolidationBase : public CListBox {
public:
    CListeConsolidationBase();
    void SetRun(CConsolidation* run) { m_pRun = run; }

protected:
    // Fills the line's background (highlight when selected) and returns the
    // text colour the line uses when selected.
    void FillLine(CDC* dc, const RECT& rect, BOOL selected) const;
    // A line with item data: its background filled, `draw` given the DC
    // (transparent text), the line's rectangle and whether it is selected.
    void DrawLine(LPDRAWITEMSTRUCT drawItem,
                  const std::function<void(CDC& dc, const CRect& rect, BOOL selected)>& draw) const;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    CConsolidation* m_pRun = nullptr;
    COLORREF m_window = 0, m_highlight = 0, m_windowText = 0, m_highlightText = 0;
};

// 8652: the groups; item data CItemObjetConsolide. Sorted by the leaders'
// short names (letters' case aside) unless made unsorted (components).
class CListeObjetsConsolidation : public CListeConsolidationBase {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    CItemObjetConsolide* GetItem(int index) const;
};

// 8651: the members of the current group; item data the member.
class CListePresencesConsolidation : public CListeConsolidationBase {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    CMessageObject* GetMember(int index) const;

private:
    CBitmap m_flag; // the reference mark, loaded at the first drawing
};

// 8650: headers, component entries and the value entries of expanded headers;
// item data the CCaractConsolidation records (owned by the dialog's list).
class CListeCaracteristiquesConsolidation : public CListeConsolidationBase {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    CCaractConsolidation* GetRecord(int index) const;
};

// A value cut at its first line feed or carriage return and, when wider
// than `width` pixels, shortened to the longest beginning that leaves room
// for "   ..." (appended). Shared by the lists' drawing.
CString FitConsolidationValue(CDC* dc, const CString& value, int width);

class CDialogConsolidation : public CDialog {
public:
    enum { IDD = 20199 };
    enum : UINT {
        IDC_KIND = 8700,
        IDC_OBJECTS = 8652,
        IDC_PRESENCE = 8651,
        IDC_CHARACTERISTICS = 8650,
        IDC_DETAIL = 8803,
        IDC_REFERENCE = 8802,
        IDC_ASSOCIATE = 8801,
        IDC_DELETE = 8811,
        IDC_CONSOLIDATE = 8806,
        IDC_CONSOLIDATE_ALL = 8804,
        IDC_EDIT_VALUE = 8800,
        IDC_EXPAND = 8805,
        IDC_ONLY_DIFFERING_OBJECTS = 8951,
        IDC_ONLY_DIFFERING_CHARACTERISTICS = 8950,
        IDC_NOTE = 8750
    };

    // The derived dialogs pass their own template.
    CDialogConsolidation(CConsolidation* run, CWnd* parent = nullptr, UINT templateId = IDD);
    ~CDialogConsolidation() override;

    // --- Virtual commands, overridden by the component and reference dialogs --------
    // Fills the kind combo box and selects its first kind.
    virtual void FillObjectKinds();
    // Groups the objects of the current kind and fills the objects list.
    virtual void BuildObjectList();
    // "&Détail...": the information of the presence list's selected member.
    virtual void ShowDetail();
    virtual void ConsolidateAll();
    virtual void ConsolidateCurrent();
    virtual void DeleteObjects();

    // Follows the objects list's selection.
    void SelectObject();
    // The characteristic list of the current object, then the presence and
    // characteristic list boxes.
    void LoadCurrentObject();
    void FillPresenceList();
    void FillCharacteristicList();
    void UpdateButtons();
    // The reference marks of the leader's group against the default
    // reference model; `applyToAll` and `choice` carry the answer of
    // "Définition de référence" across calls.
    void ApplyReferenceRule(CMessageObject* leader, BOOL& applyToAll, int& choice);
    // The figures of every member, recomputed in the first view of its model.
    void RefreshGroupFigures(CMessageObject* leader);
    // Deletes every line's item and empties the objects list.
    void FreeObjectItems();
    // "Dév&elopper" (and a double click in the characteristic list).
    void Expand();
    // The dialog that a component entry's label names (components,
    // references, collection) for the current object; TRUE when it closed
    // with OK. FALSE, opening nothing, for any other label.
    BOOL OpenComponentDialog(DWORD componentLabel);
    // "Assoc&ier", "Ré&férence".
    void Associate();
    void ToggleReference();

    // --- Value editing ("&Voir/Modifier une valeur...") -------------------------------
    // The selected characteristic line's value, edited by code then by kind.
    void EditValue();
    // The value selection dialog (25247) over `values`; TRUE when the
    // record's value changed.
    BOOL ChooseFromList(CCaractConsolidation* record, const CStringList& values, BOOL editable, BOOL second);
    // The selected line's value from the data type state.
    void SetDataTypeValue();
    // Menu 20300: 9600..9622 choose a data type, 9623 "Plus...".
    void OnDataTypeCommand(UINT id);

    // --- State (read by the tests and the derived dialogs) ------------------------------
    CConsolidation* GetRun() const { return m_pRun; }
    short GetCurrentKind() const { return m_nCurrentKind; }
    CMessageObject* GetCurrentObject() const { return m_pCurrentObject; }
    void SetCurrentObject(CMessageObject* object) { m_pCurrentObject = object; }
    CObList& GetCharacteristics() { return m_characteristics; }
    CListeObjetsConsolidation& GetObjectsList() { return m_objects; }
    CListePresencesConsolidation& GetPresenceList() { return m_presence; }
    CListeCaracteristiquesConsolidation& GetCharacteristicsList() { return m_characteristicsBox; }

    int m_bOnlyDifferingCharacteristics = TRUE; // 8950
    int m_bOnlyDifferingObjects = TRUE;         // 8951

    // The data type being edited: 365..387 the codes of strings 4096..4118
    // (index + 3731), 388 a type given by name.
    int m_nDataTypeIndex = 365;
    CString m_strFreeTypeName;
    int m_nOccurrences = 0;
    int m_bMultiValued = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;     // "&Sortir"
    void OnCancel() override; // does nothing
    // The caption and note of the derived dialogs' set-up, the lists'
    // clean-up on the way out.
    void CloseLists();
    void OnKindChange();
    void OnObjectsSelChange();
    void OnOnlyDifferingObjects();
    void OnOnlyDifferingCharacteristics();
    DECLARE_MESSAGE_MAP()

    CConsolidation* m_pRun = nullptr;
    CListeCaracteristiquesConsolidation m_characteristicsBox;
    CListePresencesConsolidation m_presence;
    CListeObjetsConsolidation m_objects;
    CComboBox m_kind;
    CMapStringToOb m_names{10}; // upper-cased key -> group leader
    short m_nCurrentKind = 0;
    CMessageObject* m_pCurrentObject = nullptr;
    CObList m_characteristics{10}; // owned records
    CString m_strTemplateName;     // activities: the chosen processing-model template
};
