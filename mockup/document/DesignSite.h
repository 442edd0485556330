#pragma once
// What the mock-up document asks of its design view, declared beside the
// document so that it includes nothing of the views above it: the form
// kit's document holds no objects of its own, its main view does. The
// design view (CMaquetteView) answers; a main view that is not a mock-up's
// answers nothing (CMaquetteDoc::GetDesign is then null).

#include "mockup/controls/ControlSite.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

// The lock prompt posted to the view (the lock and protection's).
constexpr UINT kMsgMaqLockPrompt = 0x8075;
// Texts of the refresh of the sources.
constexpr UINT kIdsMaqResizeControlsQuestion = 165; // "Voulez-vous mettre à jour les tailles graphiques des controles ?"
constexpr UINT kIdsMaqApplyNormQuestion = 167;      // "Voulez-vous appliquer la norme aux controles ?"

class CHyperOb;
class CMessageDoc;
class CObList;
class CWordArray;
struct CRuntimeClass;

class CMockupDesignSite : public CMockupViewSite {
public:
    virtual void SetResizeControls(BOOL resize) = 0;
    virtual void SetApplyNamingNorm(BOOL apply) = 0;
    // The kept objects at the head of `list`: goto buttons with a target
    // only, else the data-bound controls only, else every object.
    virtual void ListControls(CObList* list, BOOL dataBoundOnly, BOOL gotoButtonsOnly) = 0;
    // Whether a control (or, with none, one of the leading window-based
    // controls) uses the object id as source or validation rule.
    virtual BOOL IsSourceIdUsed(LONG id, CHyperOb* control) = 0;
    // The indexes of the leading window-based controls of that class.
    virtual void FindControlsOfClass(const CRuntimeClass* cls, CWordArray* indexes) = 0;
    // The controls follow a change of source model.
    virtual void UnbindAllControls() = 0;
    virtual void CheckAllSources(CMessageDoc* model, int subModelNumber) = 0;
    virtual void OnSourceModelChanged(CMessageDoc* model, BOOL refresh) = 0;
    virtual void RebindToModel(const CString& path, int kind) = 0;
    // The form object's source-model properties follow the document's.
    virtual void UpdateFormSourceProperties() = 0;
};
