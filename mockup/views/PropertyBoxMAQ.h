#pragma once
// The property box of the mock-up designer: the kit's box (dialog 27930)
// that also edits the property kinds of the mock-up controls: annotation
// (21), free text (22), bound choice (23), data-source association (24),
// linked file (25), validation-rule text (26), grid columns (27) and tabs
// (30). It follows changes of the form's source-model properties and of
// the form code.

#include "forms/views/PropertyBox.h"
#include "mockup/controls/PropMAQ.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/ValeurTexte.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CMaquetteView;
class CMessageDoc;
class CPropOb;

// The value kind of a whole data-source association (the other mock-up
// kinds are the descriptors').
constexpr int kPropKindAssociation = 24;
// Texts of the box.
constexpr int kMaqPropertyPageCount = 4;

// How the linked file's "Voir" is served: the program that opens the file.
struct CLinkedFileOpener {
    enum Kind { kNone, kWorkbench, kProgram };
    Kind kind = kNone;
    CString program;
};
// The program for `path`: the system's opener for its kind, else the word
// processor of the options; the workbench itself when that program's path
// ends with "VANDREL.EXE" (case counted).
CLinkedFileOpener FindLinkedFileOpener(const CString& path, const CString& wordProcessor);

class CPropertyBoxMAQ : public CPropertyBox {
public:
    CPropertyBoxMAQ(UINT templateId, CMaquetteView* view, CMessageDoc* sourceModel);
    ~CPropertyBoxMAQ() override;

    // --- the base box's slots ---
    // Kinds 21 to 26 move between the current descriptor and the box's values.
    void ExchangeOtherKind(BOOL save) override;
    // The "..." button of the mock-up kinds; others go to the base.
    void Browse() override;
    // A changed "(FormCode)" renames the mock-up's form identifier.
    void OnPropertyApplied(CPropOb* prop) override;
    UINT GetCurrentPropertyId() const override;
    DISPID GetCurrentDispId() const override;

    // --- one per kind ---
    void EditAnnotation();
    void EditFreeText();
    void EditAssociatedFile();
    void EditValidationRule();
    void EditColumns();
    void EditTabs();
    // Control 27651 changed its selection.
    void OnValueComboChange();
    // Stores the flag and repaints the whole box.
    void SetRedrawFlag(BOOL redraw);
    BOOL GetRedrawFlag() const { return m_bRedraw; }
    // The base's refresh of the list.
    void RefreshList();

    // --- what the view sets and reads ---
    void SetDataSourceMode(LONG mode) { m_nDataSourceMode = mode; }
    LONG GetDataSourceMode() const { return m_nDataSourceMode; }
    void SetSourceModel(CMessageDoc* model) { m_pSourceModel = model; }
    CMessageDoc* GetSourceModel() const { return m_pSourceModel; }
    CMaquetteView* GetDesignView() const { return m_pView; }

    CValeurTexte& AnnotationValue() { return m_annotation; }
    CValeurTexte& FreeTextValue() { return m_freeText; }
    CString& AssociatedFile() { return m_strAssociatedFile; }
    CAssocRun& AssociationValue() { return m_association; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The current descriptor of the base box (null without one).
    CPropOb* CurrentProp() const;
    // Opens the linked file as "Voir" asks.
    void OpenLinkedFile(const CString& path);

    CValeurTexte m_annotation;
    CValeurTexte m_freeText;
    CString m_strAssociatedFile;
    CString m_strSecondText;
    CAssocRun m_association;
    CMessageDoc* m_pSourceModel = nullptr; // not owned
    CMaquetteView* m_pView = nullptr;      // the owning view
    CPropOb* m_pAnnotationProp = nullptr;
    CPropOb* m_pFreeTextProp = nullptr;
    CPropOb* m_pLinkedFileProp = nullptr;
    CPropOb* m_pAssociationProp = nullptr;
    CPropOb* m_pRuleTextProp = nullptr;
    CPropOb* m_pChoiceProp = nullptr;      // kind 23's
    LONG m_nDataSourceMode = -1;
    BOOL m_bRedraw = TRUE;
};
