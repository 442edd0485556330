#pragma once
// "Choix d'un filtre" in two uses. Filter mode: the external views dialog
// restricts its list to one family and/or to the views that use one object
// (a property or attribute, its entity, relation or table, or an
// information). Model-choice mode: one model of the project picked from a
// plain list. The dialog never changes the model.

#include "controls/conceptual/FilterTreeListBox.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CMessageDoc;

class CDialogChoixFiltre : public CDialog {
public:
    enum { IDD = 22014 };
    enum : UINT {
        IDC_LABEL = 8750,
        IDC_FAMILY = 8700,
        IDC_GROUP = 8751,
        IDC_PROPERTY = 8900,
        IDC_INFORMATION = 8901,
        IDC_OBJECTS = 8652,
        IDC_MODELS = 8650,
        IDC_NONE = 8800,
    };
    enum : SHORT { kFilterMode = 0, kModelChoiceMode = 1 };
    static constexpr int kFamilyLimit = 32;

    // `labelVariant` (model choice) asks for the label of a new view's model.
    CDialogChoixFiltre(CWnd* parent, SHORT mode, BOOL labelVariant = FALSE);

    // The path of a conceptual or logical model of the workspace's project,
    // chosen in model-choice mode; empty when none was chosen.
    static CString ChooseDataModel(CWnd* parent, BOOL labelVariant);

    // Not owned: the families (filter) or the model paths (model choice).
    const CStringArray* items = nullptr;
    // Filter mode: the model whose objects are offered.
    CMessageDoc* model = nullptr;
    // In and out; empty: no family.
    CString family;
    // In and out: -1 none, 4 property, 6 attribute, 1 entity or relation,
    // 5 table, 12 information.
    SHORT filterKind = -1;
    CString filterName;
    // Model choice, after IDOK: the chosen line's text and its path's index (-1: none).
    CString choice;
    int chosenIndex = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnProperty();
    void OnInformation();
    void OnNone();
    void OnDblclkObjects();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void InitModelChoice();
    void InitFilter();
    void ShowCurrentFilter();
    void FillList();
    CString NoFamilyText() const;
    BOOL IsConceptual() const;

    SHORT m_nMode;
    BOOL m_bLabelVariant;
    CFilterTreeListBox m_objects;
};
