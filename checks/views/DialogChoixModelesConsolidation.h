#pragma once
// "Consolidation de modèles" (20202): the models of the project of one kind
// that a consolidation run brings into line, and its default reference
// model. Every model of the kind is chosen at first; OK needs two. A model
// chosen closed is opened, a protected one asks for its password.

#include "controls/general/OwnerDrawListBoxes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CConsolidation;
class CDocumentHeader;

// The models, by their display names (letters' case aside); item data the
// project's headers. The combo's empty entry (no header) sorts first and
// shows "(aucun)".
class CListeModelesConsolidation : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    CDocumentHeader* GetHeader(int index) const;

private:
    CListBoxColours m_colours;
};

class CComboModelesConsolidation : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    CDocumentHeader* GetHeader(int index) const;
    // The entry of `header` (null: the empty one); -1 when none.
    int FindHeader(const CDocumentHeader* header) const;

private:
    CListBoxColours m_colours;
};

class CDialogChoixModelesConsolidation : public CDialog {
public:
    enum { IDD = 20202 };
    enum : UINT { IDC_CONCEPTUAL = 8900, IDC_LOGICAL = 8901, IDC_PROCESSING = 8902, IDC_MODELS = 8650, IDC_REFERENCE = 8700 };

    CDialogChoixModelesConsolidation(CConsolidation* run, CWnd* parent = nullptr);

    CListeModelesConsolidation& GetModelList() { return m_models; }
    CComboModelesConsolidation& GetReferenceCombo() { return m_reference; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnConceptual() { OnKind(1); }
    void OnLogical() { OnKind(3); }
    void OnProcessing() { OnKind(4); }
    void OnModelsSelChange() { UpdateOk(); }
    DECLARE_MESSAGE_MAP()

private:
    void OnKind(short kind);
    // The project's models of the run's kind, all selected.
    void FillModelList();
    void UpdateOk();
    // A header that gave way to its opened document's: every entry of the
    // list and the combo that held it holds the document's.
    void ReplaceHeader(const CDocumentHeader* old, CDocumentHeader* opened, CDocumentHeader*& reference);

    CConsolidation* m_pRun;
    CListeModelesConsolidation m_models;
    CComboModelesConsolidation m_reference;
};
