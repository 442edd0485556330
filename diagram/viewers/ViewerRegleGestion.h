#pragma once
// The figure of a business rule, in every kind of model: a sheet with its
// lower-right corner folded, the rule's name on top and, on demand, its text
// line by line. Small squares in the top corners mark a rule detailed by a
// sub-model (grey, left) or attached to a reference object (white, right);
// clicks in them follow these links. It keeps the ids of the figures of the
// rule's legs: to the objects it governs, from the objects that use it, and
// from the objects that own it.

#include "diagram/viewers/ViewerContrainte.h"
#include "platform/core/Geometry.h"

class CDiagramState;
class CRegleGestion;

class CViewerRegleGestion : public CViewerRegle {
    DECLARE_SERIAL(CViewerRegleGestion)
public:
    CViewerRegleGestion() = default;

    // After the rule figure's part: the line height, 16 bits, then, except
    // through the clipboard, the governed, incoming and owner leg figures.
    void Serialize(CArchive& ar) override;
    // The leg lists only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The three lists of leg figures go first.
    WORD DeleteDependents(WORD mode) override;
    void UpdateLinks() override;
    // 10023 in a processing model ("&Détacher" first), else 10004.
    UINT GetContextMenuId() const override;
    // At a point (logical units): the reference marker follows the
    // reference, the detail marker opens the detail sub-model. Elsewhere or
    // without a point: the properties window, or in a processing model the
    // association with a reference rule.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Resizes and re-routes the legs, except while a paste is placed.
    void Invalidate() override;
    int ApplyDefaultStyle() override; // 24
    using CViewerMessageObject::GetBubbleText;
    // The rule's name with its kind; then its reference model (processing
    // models), else its label or the text of the model's kind.
    CString GetBubbleText(CString& text) override;
    BOOL IsDetailShown() const override; // display option 27
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // Only rule legs are kept: owner legs in their list, else by the end.
    // Any other link is ignored and its type code returned.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    // The rule's definition sheet, in one undo block.
    void OpenEditor(CWnd* parent, int mode) override;

    // Name zone over the widest line, the text's lines below.
    virtual void FitToContents();

    // Opens the detail sub-model, or lets the user choose one (always with
    // `alwaysChoose`).
    void ChooseDetailSubModel(CDiagramState* state, BOOL alwaysChoose);

    // What the figure shows: the name (the alias when names are not shown),
    // and the lines of the text of the model's kind when the text is shown.
    CString GetDisplayedName() const;
    void GetRuleTextLines(CStringList& lines) const;
    BOOL HasReferenceMarker() const;
    BOOL HasDetailMarker() const;
    // The title of the choice among the processing models that hold the
    // rule: text 51048 with the rule's name, whatever its length.
    static CString FormatModelChoiceTitle(const CString& ruleName);

    int GetRuleLineHeight() const { return m_nRuleLineHeight; }
    const VRLongDWordArray& GetGovernedLegFigureIds() const { return m_governedLegs; }
    const VRLongDWordArray& GetIncomingLegFigureIds() const { return m_incomingLegs; }
    const VRLongDWordArray& GetOwnerLegFigureIds() const { return m_ownerLegs; }

protected:
    // The association dialog on the rule of a processing model.
    void AssociateRule(CWnd* view, CRegleGestion* rule);
    // The list a rule leg's figure belongs in; null for any other link.
    VRLongDWordArray* ListFor(CFigure* link, int end);

    int m_nRuleLineHeight = 0;
    VRLongDWordArray m_governedLegs;
    VRLongDWordArray m_incomingLegs;
    VRLongDWordArray m_ownerLegs;
};
