#pragma once
// What a mock-up control asks of the mock-up it sits on, declared beside the
// controls so that they include nothing of the document or the design view
// above them. The control finds both through the kit view that shows it:
// the view when it is a mock-up design view (CMaquetteView answers
// CMockupViewSite), the view's document when it is a mock-up document
// (CMaquetteDoc answers CMockupDocumentSite); outside a mock-up, neither.

#include "platform/core/Types.h"

class CMessageDoc;
class CNormeMaq;
class CObList;
class CPropertyBox;

class CMockupDocumentSite {
public:
    virtual ~CMockupDocumentSite() = default;
    // The open source model, or null (`show`: a missing model is reported).
    virtual CMessageDoc* FindSourceModel(BOOL show) = 0;
    // An object of the model the mock-up started or stopped using.
    virtual void AddObjectReferent(DWORD kind, LONG objectId) = 0;
    // The naming norm in force, or null.
    virtual CNormeMaq* GetCurrentNorme() const = 0;
};

class CMockupViewSite {
public:
    virtual ~CMockupViewSite() = default;
    // The view's flags: controls resized to their data, the naming norm applied.
    virtual BOOL IsResizeControls() const = 0;
    virtual BOOL IsApplyNamingNorm() const = 0;
    // The objects a drop is placing.
    virtual CObList& GetCreatedObjects() = 0;
    // The view's property box, or null.
    virtual CPropertyBox* GetMockupPropertyBox() const = 0;
};
