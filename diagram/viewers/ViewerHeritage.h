#pragma once
// The figures of inheritances: a triangle pointing up around the symbol of
// the inheritance's kind ("X", "T", "XT" or nothing), sized by the symbol.
// It keeps the ids of the figures of its own legs (to the generic object
// and the sub-types) and of the constraint legs that reach it; a new
// inheritance can join itself to the selected entities or relationships.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CViewerHeritage : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerHeritage)
public:
    CViewerHeritage() = default;

    // After the named figure's part: the text offset, then, except through
    // the clipboard, the constraint-leg and the inheritance-leg figures.
    void Serialize(CArchive& ar) override;
    // The leg lists only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The constraint-leg figures go first, then the inheritance-leg figures.
    WORD DeleteDependents(WORD mode) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override; // 10022: no relief
    // The size always follows the symbol.
    BOOL IsResizable() const override { return FALSE; }
    // A copy takes its own legs along, with the figures at their far ends.
    void RegisterInView(CMapIdToOb* map) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Resizes and re-routes the legs, except while a paste is placed.
    void Invalidate() override;
    int ApplyDefaultStyle() override; // 21
    BOOL IsDetailShown() const override; // display option 29
    // Constraint legs (16) and inheritance legs (19) are kept, each in its list.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override; // the triangle

    // Whether the selection's objects of that type get a leg.
    virtual BOOL AcceptsLinkedType(short typeCode) const;
    // Three times the symbol's longer side wide, half that high, plus a shadow.
    virtual void FitToContents();

    // The kind the selection suggests: 17 on entities, 18 on relationships
    // (the more numerous; entities when as many), 0 when neither is selected.
    short GuessKindFromSelection() const;
    // Joins an inheritance just created from the selection to the accepted
    // selected objects; the leg to the primary selected figure is the generic one.
    void LinkToSelection();

    // The inheritance-leg figures: first position 0 (or -1), then each figure
    // in turn (null for an id naming none); -1 after the last.
    int GetFirstLegPosition() const;
    CFigure* GetNextLegFigure(int& position) const;
    // Inserts at the position (-1 appends); the index used.
    int InsertLegFigure(int position, CFigure* link);
    int RemoveLegFigure(CFigure* link);

    int GetTextOffset() const { return m_wTextOffset; }
    // The display word of files older than version 100.
    void TakeLegacyWord(WORD word);
    const VRLongDWordArray& GetConstraintLegFigureIds() const { return m_constraintLegs; }
    const VRLongDWordArray& GetLegFigureIds() const { return m_inheritanceLegs; }

protected:
    VRLongDWordArray m_constraintLegs;
    VRLongDWordArray m_inheritanceLegs;
    WORD m_wTextOffset = 0;
};

class CViewerHeritageSurEntite : public CViewerHeritage {
    DECLARE_SERIAL(CViewerHeritageSurEntite)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    BOOL AcceptsLinkedType(short typeCode) const override; // entities
};

class CViewerHeritageSurRelation : public CViewerHeritage {
    DECLARE_SERIAL(CViewerHeritageSurRelation)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    BOOL AcceptsLinkedType(short typeCode) const override; // relationships
};
