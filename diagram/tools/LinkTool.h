#pragma once
// CLienTool: draws every kind of link between two object figures. The first
// click on a figure showing a model object starts the route, clicks on empty
// places or on links add bends, and the click on a second such figure ends
// it; the kinds of the two objects decide what is made (a relationship leg,
// a relationship with its two legs, a constraint, inheritance or rule leg, a
// referential link, a flow, or a message with two flows, a data-view leg).
// A pair that cannot be linked, or a link refused, beeps and records nothing.

#include "diagram/tools/PlainTools.h"

class CActivite;
class CFigure;
class CMessageObject;
class CMethodObject;
class CViewerMessageLink;

class CLienTool : public CPolylineTool {
    DECLARE_DYNAMIC(CLienTool)
public:
    enum : int { kToolId = 17, kCursorId = 5020 };

    CLienTool();

    void OnLButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    // During a route: cancels it (nothing is made) and answers FALSE.
    BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    // Cancels the route, then back to the selection tool.
    void OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point) override;
    // Makes the link the two ends call for; the route is forgotten afterwards.
    void Create(CMessageView* view) override;

    CFigure* GetFirstEnd() const { return m_pFirstEnd; }
    CFigure* GetSecondEnd() const { return m_pSecondEnd; }

protected:
    void CreateEntityLink(CMessageView* view);
    void CreateConstraintLeg(CMessageView* view);
    void CreateInheritanceLeg(CMessageView* view);
    void CreateRuleLeg(CMessageView* view);
    void CreateForeignKey(CMessageView* view);
    void CreateFlow(CMessageView* view);
    void CreateSubSchemaLeg(CMessageView* view);
    void CreateMockupLeg(CMessageView* view);

private:
    // Chooses the link family from the two ends' object types.
    void Dispatch(CMessageView* view);
    void Exchange();
    // The leg `make` gives from the activity at the first end to the object at
    // the second, refused when `linked` finds one between them already.
    void CreateActivityLeg(CMessageView* view, BOOL (CActivite::*linked)(CMessageObject*, CMessageObject**),
                           CMessageObject* (*make)(), WORD undoLabel);
    void CancelRoute(CMessageView* view);
    void ClearEnds();
    // The new link's figure between the two end figures with the route's
    // points (reversed when the ends were exchanged); null when a figure of
    // it joins them already or an end has no figure.
    CViewerMessageLink* ShowLink(CMessageObject* link, CFigure* from, CFigure* to, const POINT* points, int count,
                                 BOOL reversed);
    // In the undo block `undoLabel`: the link joins the two objects and its
    // figure follows the route between the two end figures.
    void LinkAlongRoute(CMessageView* view, CMessageObject* link, CMethodObject* first, CMethodObject* second,
                        BOOL reuse, WORD undoLabel);
    // Whether a point of the route, looked for from the last one back, lies
    // outside the figure's rectangle (a link from a figure to itself).
    BOOL RouteLeaves(const CFigure* figure) const;

    CFigure* m_pFirstEnd = nullptr;
    CFigure* m_pSecondEnd = nullptr;
    CFigure* m_pFirstItem = nullptr;
    CFigure* m_pSecondItem = nullptr;
    BOOL m_bReverse = FALSE;
    BOOL m_bEndFlag = FALSE;
    BOOL m_bShiftAtEnd = FALSE;
};
