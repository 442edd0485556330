#pragma once
// Drag and drop between the program's windows (and from other programs) with
// the clipboard's formats: a data source is dragged (COleDataSource::DoDragDrop)
// and a window registered with a drop target receives the drag as enter,
// over, leave and drop calls with the data, the key state (MK_ flags) and the
// point in its client coordinates; it answers with the effect it would take.
//
// No Qt header is included here: Qt classes are only named.

#include "platform/core/Geometry.h"
#include "platform/ui/Clipboard.h"

class CWnd;
class QObject;

// The drop calls of a window that answers drops itself (a view): a drop
// target registered on such a window hands them on when it is not
// overridden. The view class derives from it next to CWnd.
class CDropHandler {
public:
    virtual ~CDropHandler() = default;
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop take the drop.
    virtual DROPEFFECT OnDropEx(COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint point);
};

class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // The window receives drags from now on; FALSE without a window.
    BOOL Register(CWnd* wnd);
    void Revoke();

    // By default each call goes to the window's own handler (CDropHandler);
    // a window without one accepts nothing.
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);

    CWnd* GetWindow() const { return m_wnd; }

private:
    friend class CDropTargetFilter;
    CWnd* m_wnd = nullptr;
    QObject* m_filter = nullptr;
};

// What runs a drag: by default the system's drag loop. Tests install one that
// delivers the drag events to a window and answers the drop's effect. The
// runner owns `data`. Returns the previous runner (null: the default).
using DragRunner = DROPEFFECT (*)(QMimeData* data, DROPEFFECT allowedEffects);
DragRunner SetDragRunner(DragRunner runner);
// Frees the data a runner was given, for runners outside this layer.
void DeleteDragData(QMimeData* data);

// A drag loop without the system's, for tests: every drag from now on enters
// `window` at its client point `at`, moves there and is dropped there, as
// the window system delivers drags to the window's drop target, with the
// modifier keys then held (AfxSetHeldModifierKeys; Ctrl and Shift reach the
// key state). The drag's effect is what the target took. A null window
// restores the previous runner.
void DeliverDragsTo(CWnd* window, CPoint at);
