#pragma once
// The figures of the active units of a processing model: the actor
// (CViewerUniteActive), the base of the domain and activity figures, and the
// domain (CViewerDomaineObject). A unit keeps the ids of the link figures
// that start and that end on it; whether it is shown expanded is not its
// own field but the document header's state word for its object in its
// sub-model, so copies and reloads agree. The group lists and rectangles
// are the scratch space of a decomposition layout and are empty otherwise.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CStringList;

class CViewerUniteActive : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerUniteActive)
public:
    // The groups of a decomposition layout: sources above, partners left,
    // inner items in the middle, partners right, targets below.
    enum : int { kGroupSources = 0, kGroupLeft = 1, kGroupMiddle = 2, kGroupRight = 3, kGroupTargets = 4,
                 kGroupCount = 5 };

    // Name aligned at the top.
    CViewerUniteActive();

    // After the named-figure part, except in clipboard mode: the outgoing,
    // then the incoming link figures.
    void Serialize(CArchive& ar) override;
    // The link figures of both arrays go first, then the figure.
    WORD DeleteDependents(WORD mode) override;
    // The arrays only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override; // 20064
    BOOL CanAlignNameCentre() const override;
    BOOL CanAlignNameBottom() const override;
    // The links of both arrays re-route, whatever the link refresh flag.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Refits, repaints and re-routes the links, except while a paste is placed.
    void Invalidate() override;
    // The header's state for the object in the figure's sub-model is 1.
    BOOL IsExpanded() const override;
    int ApplyDefaultStyle() override; // 50 internal, else 41
    BOOL IsDetailShown() const override; // option 35
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // End 1: the outgoing array, any other end the incoming one.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;

    // Expands or collapses the figure in its sub-model: the header's state
    // word, the sub-model's kind lists and every figure of the object follow.
    virtual void SetExpanded(BOOL expanded);
    // Sizes the figure to its texts; the minimum size follows.
    virtual void FitToContents();

    // --- What the unit figures draw --------------------------------------------------------
    // The object's name, or its alias while option 1 is off.
    virtual CString GetNameText() const;
    // The style's relief set (1-5), 0 for none; shadow as the style says.
    int GetReliefSet() const;
    BOOL HasShadow() const;
    // The raised rectangle of a relief; `rect` becomes the inner face.
    void DrawRelief(CDC* pDC, CRect& rect);
    // The name lines in the cell, by the name alignment setting.
    void DrawNameLines(CDC* pDC, BOOL monochrome, const CRect& cell, const CStringList& lines) const;
    // Whether the object has a decomposition sub-model.
    BOOL IsDecomposed() const;
    // The detail marker's double click: opens the decomposition, or
    // decomposes the object when it has none.
    void OpenOrDecompose(CWnd* view);
    // The bubble over a detail marker: the title, then one line per unit of
    // the decomposition; FALSE when it lists none.
    BOOL FillDecompositionBubble(const CRect& marker, const POINT& point);
    // The bubble line of one unit of a decomposition: five blanks, then a
    // domain's name with its kind, an activity's short name with its prefix.
    static CString FormatDecompositionUnit(WORD typeCode, const CString& name);

    const VRLongDWordArray& GetOutgoingLinkIds() const { return m_outgoingLinks; }
    const VRLongDWordArray& GetIncomingLinkIds() const { return m_incomingLinks; }
    CObList& GetGroupFigures(int group) { return m_groups[group]; }
    CRect& GetGroupRect(int group) { return m_groupRects[group]; }

protected:
    // Deletes the array's link figures through the document, always the
    // first id; an id left behind (naming no figure) is dropped.
    void DeleteLinkFigures(VRLongDWordArray& ids);
    // Each link figure of the array is invalidated.
    void InvalidateLinkFigures(const VRLongDWordArray& ids);
    // Splits the name text into the name lines setting (written back).
    void SplitName(const CString& text, CStringList& lines);

    CObList m_groups[kGroupCount];  // figures, not owned
    CRect m_groupRects[kGroupCount];
    VRLongDWordArray m_outgoingLinks;
    VRLongDWordArray m_incomingLinks;

    // --- Decomposition layout (UniteDecomposition.cpp) ---------------------------------------
public:
    // "Mise à jour sous-modèle de décomposition": the unit's context laid out
    // again in its decomposition sub-model, below what that already shows.
    void UpdateDecomposition(CDiagramState* state);
    // "Détacher sous-modèle de décomposition": the object keeps no decomposition.
    void DetachDecomposition(CDiagramState* state);
    // Copies the unit's context into the target, its top-left corner at
    // `origin`: the senders of what reaches the unit above, the receivers of
    // what leaves it below, the partners of its legs left and right and, for
    // an activity, one sub-activity per detail line that `names` lists in
    // the middle. Objects and figures the target has already are reused.
    void LayoutDecomposition(CVuePartielle* target, POINT origin, CStringList* names);
    // Nothing for the unit and the domain; the activity's own.
    virtual void PlaceInnerItems(CVuePartielle* target, CStringList* names);
    virtual void PlaceRuleLinks(CVuePartielle* target);
    virtual void PlaceSubSchemaLinks(CVuePartielle* target);
    // The first ends of the incoming links in the top group, the second ends
    // of the outgoing ones in the bottom group, messages with their partners.
    void PlaceSources(CVuePartielle* target);
    void PlaceTargets(CVuePartielle* target);
    void PlaceMessageSources(CVuePartielle* target, CViewerMessageLink* link);
    void PlaceMessageTargets(CVuePartielle* target, CViewerMessageLink* link);
    // The figure in the target for the object at the link's end (1 or 2):
    // the target's figure of an object of that kind and name, else a copy
    // (its object copied into the target's model when missing), filed in the
    // group. With `copyLink`, a copy of the link joins it and `other`.
    CFigure* PlaceLinkedFigure(CVuePartielle* target, int group, CViewerMessageLink* link, int end, BOOL copyLink,
                               CFigure* other);
    // Centres the groups on one another, the middle band between the top and
    // bottom groups, and puts the whole at `origin`.
    void ArrangeGroups(POINT origin);

protected:
    // A figure placed by the layout joins the group and widens its rectangle.
    void AddToGroup(int group, CFigure* figure);
    void ClearGroups();
    // Every figure of the group moves by the offset (nothing for (0, 0)).
    void MoveGroup(int group, int dx, int dy);
};

class CViewerDomaineObject : public CViewerUniteActive {
    DECLARE_SERIAL(CViewerDomaineObject)
public:
    // Name centred, label shown as the name.
    CViewerDomaineObject();

    // After the unit part: the label-as-name flag, 16 bits.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 20067
    // The corner square opens or starts the decomposition; elsewhere the
    // properties window.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 42
    BOOL IsDetailShown() const override; // option 36
    BOOL FillBubbleAt(POINT* point) override;
    // Rounded, corners of 15 x 15.
    BOOL DrawShape(CDC* pDC, const RECT* rect) override;
    void FitToContents() override;
    // The label when the flag is set and the label is not empty.
    CString GetNameText() const override;

    // The rounded relief with the corner square engraved; `rect` becomes the inner face.
    void DrawRelief(CDC* pDC, CRect& rect);
    // The corner square (normalised rectangle, moved in by a relief).
    CRect GetDetailMarkerRect() const;

    BOOL GetLabelAsName() const { return m_bLabelAsName; }
    void SetLabelAsName(BOOL on);

protected:
    BOOL m_bLabelAsName = TRUE;
};
