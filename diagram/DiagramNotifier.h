#pragma once
// CDiagramNotifier: what only the window showing a diagram can do, asked by
// the model and the services. The diagram view implements it; without a
// window (a model read or changed by a service alone) the base does nothing.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CFigure;
class CMessageObject;
class CMessageView;
class CResultatControle;
class CView;
class CWnd;

class CDiagramNotifier {
public:
    virtual ~CDiagramNotifier() = default;

    // Paints the whole window again.
    virtual void InvalidateWindow() {}
    // Paints a rectangle of the window again (client units).
    virtual void InvalidateClientRect(const CRect& rect) { (void)rect; }
    // The window's scroll position (client units), which the mapping starts from.
    virtual CPoint GetScrollOrigin() const { return CPoint(0, 0); }
    // A long change runs: the window takes no mouse gesture meanwhile.
    virtual void SetBusy(BOOL busy) { (void)busy; }
    // The drawing tool of that id becomes the window's current one.
    virtual void SelectTool(int toolId) { (void)toolId; }
    // The figure becomes the selection (joins it with `add`), its handles
    // drawn; 1 when it was selected already.
    virtual int SelectFigure(CFigure* figure, BOOL add = FALSE) { return (void)figure, (void)add, 0; }
    // The figure (null: every figure) leaves the selection, its handles erased.
    virtual void DeselectFigure(CFigure* figure) { (void)figure; }
    // The links of the selected figures' objects that have no figure get one.
    virtual void ShowLinksOfSelection() {}
    // The results of a check go to the window's results window, which takes
    // them; without a window nobody shows them and they are deleted.
    virtual void ShowCheckResults(CResultatControle* results);
    // An object that leaves the model leaves the results window's list too.
    virtual void ForwardToCheckResults(CMessageObject* object) { (void)object; }
    // The window shows the drawing area's origin at 1:1.
    virtual void ResetScrollAndZoom() {}
    // The window's centre moves to the figure (flags: the view's zoom flags).
    virtual void CenterOnFigure(CFigure* figure, int flags) { (void)figure, (void)flags; }
    // Posts a message to the window, handled once the current one is done.
    virtual void PostNotice(UINT message, WPARAM wParam) { (void)message, (void)wParam; }
    // The window comes in front of the others, and becomes the current model window.
    virtual void BringToFront() {}
    // Writes the shown sub-model as a placeable metafile; FALSE (nothing
    // written) without a window.
    virtual BOOL ExportMetafile(const CString& path, BOOL monochrome) { return (void)path, (void)monochrome, FALSE; }
    // How many models of the workspace are open in the program; 0 without a window.
    virtual int CountOpenWorkspaceModels() const { return 0; }
    // The window itself, for the frame and the dialogs that take it; null without one.
    virtual CView* GetWindowView() { return nullptr; }
    virtual CWnd* GetDiagramWindow() { return nullptr; }
    virtual CMessageView* GetDiagramView() { return nullptr; }
};
