#pragma once
// CCurrentModelHost: the model view, the sub-model and the mock-up the user
// works on, which the main frame keeps; code that opens another model puts
// the user's view back through it. The frame implements it and installs
// itself when it is made; tests install doubles. Without a frame there is no
// current model.

#include "platform/core/Types.h"

class CDocument;
class CMessageDoc;
class CView;
class CVuePartielle;

class CCurrentModelHost {
public:
    virtual ~CCurrentModelHost() = default;

    // The document of the current model view, null when none.
    virtual CMessageDoc* GetCurrentModelDocument() const { return nullptr; }
    virtual CView* GetCurrentModelView() const { return nullptr; }
    virtual void SetCurrentModelView(CView* view, BOOL force)
    {
        (void)view;
        (void)force;
    }
    // Brings the frame of the model view forward.
    virtual void ActivateModelViewFrame(CView* view) { (void)view; }
    // The sub-model shown last (null: a current mock-up, else none).
    virtual void SetCurrentSubModel(CVuePartielle* subModel) { (void)subModel; }

    // --- Current mock-up: the mock-up document the user works on, when a mock-up frame is active --
    virtual CDocument* GetCurrentMockup() const { return nullptr; }
    virtual void SetCurrentMockup(CDocument* mockup) { (void)mockup; }
    // The mock-up becomes the last one shown (the sub-model history), as a deactivated view leaves it.
    virtual void RememberMockup(CDocument* mockup) { (void)mockup; }
};

// The installed host, null when none.
CCurrentModelHost* GetCurrentModelHost();
// Installs `host` (null for none); returns the one installed before.
CCurrentModelHost* SetCurrentModelHost(CCurrentModelHost* host);
