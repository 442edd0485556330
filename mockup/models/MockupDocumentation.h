#pragma once
// What a dossier reads of a mock-up (CMockupDocumentationHost): the form's
// objects, the fields of one control for its documentation record, the
// form's characteristics, the tab page a picture shows and the picture.

#include "objects/mockup/MockupDocumentationHost.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CHyperOb;
class CMaquetteDoc;
class CObject;
struct CMockupControlFields;

namespace mockupdoc {

// The "CursorPointer" value as its label without the "N - " prefix; empty
// for a cursor outside the choices.
CString CursorLabel(int cursor);
// How many objects of the control's view, from the control on, carry a
// value without a break; 0 for a control that carries none.
UINT CountValueRun(CHyperOb& object);
// FALSE for a form object that is not a documented mock-up control.
BOOL DescribeControl(CObject* formObject, CMockupControlFields& fields);
// 5, 7, 8, 9, 10, 25 of the form object, 327 and 328 of the frame, 329 the
// form's code: the value kind; 0 for another code.
int GetFormCharacteristic(CMaquetteDoc* doc, WORD code, CString& text);
// The tab control shows the page of its tab `index` (0-based).
void ShowTabPage(CObject* tabControl, int index);

} // namespace mockupdoc

// The mock-up editor's answers; a document that is not a CMaquetteDoc gets
// the neutral ones.
class CMockupDocumentationAnswers : public CMockupDocumentationHost {
public:
    void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const override;
    BOOL DescribeControl(CDocument* doc, CObject* formObject, CMockupControlFields& fields) const override;
    int GetFormCharacteristic(CDocument* doc, WORD code, CString& text) const override;
    void ShowTabPage(CDocument* doc, CObject* tabControl, int index) const override;
    BOOL SaveFormPicture(CDocument* doc, const CString& path) const override;
};
