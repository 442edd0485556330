#pragma once
// The tools that create a model object together with its figure in one
// gesture. Each makes its object, opens an undo block with its label, adds
// the object to the document and its figure to the view's sub-model at the
// dragged rectangle, then selects the new figure alone. A click without
// dragging creates the object at its kind's smallest size. The figure is
// whatever the object's CreateViewer answers: a kind without a figure still
// gets its object.

#include "diagram/tools/DrawingTool.h"

class CFigure;
class CMessageObject;

class CObjectTool : public CDrawingTool {
    DECLARE_DYNAMIC(CObjectTool)
public:
    enum : int {
        kEntite = 11, kRelation = 12, kContrainte = 13, kHeritage = 14, kRegle = 15, kTable = 21, kMessage = 22,
        kUniteActive = 23, kDomaine = 24, kActivite = 25, kSousSchema = 26, kPoste = 30, kEtat = 31, kRenvoi = 32,
        kVueSQL = 36, kInformation = 37, kMaquette = 38,
    };

protected:
    CObjectTool(int toolId, int cursorId, WORD undoLabel);

    // Opens the tool's undo block and adds the object to the view's
    // document; FALSE (the object deleted, no block) without a document or
    // sub-model.
    BOOL BeginObject(CMessageView* view, CMessageObject* object);
    // The object's figure in the view's sub-model, given the rectangle as it
    // is (the figure normalises what it needs); null when the kind has none.
    CFigure* AddObjectFigure(CMessageView* view, CMessageObject* object, const CRect& rect);
    // Closes the tool's undo block and selects the figure alone.
    void EndObject(CMessageView* view, CFigure* figure);
    // The rectangle from the press point to the current point, not normalised.
    CRect GetDrawnRect() const { return CRect(m_ptPress.x, m_ptPress.y, m_ptCurrent.x, m_ptCurrent.y); }
    // The normalised rectangle whose width below `minWidth` becomes `width`
    // and whose height below `minHeight` becomes `height`, from its top-left.
    CRect GetSizedRect(int minWidth, int minHeight, int width, int height) const;
    // When the referring object already shows in the view's sub-model: after
    // the question (OK/Cancel), OK copies that figure at `rect` in one block.
    // FALSE when it has no figure there.
    BOOL ShowAgainIfShown(CMessageView* view, CMessageObject* existing, const CRect& rect, int question);

    WORD m_wUndoLabel;
};

// The plain pattern: object, block, figure, selection. Subclasses name the
// object and whether the figure is brought to 55 x 45 at least.
class CPlainObjectTool : public CObjectTool {
    DECLARE_DYNAMIC(CPlainObjectTool)
public:
    void Create(CMessageView* view) override;

protected:
    CPlainObjectTool(int toolId, int cursorId, WORD undoLabel, BOOL minimumSize);
    virtual CMessageObject* NewObject() const = 0;
    // The rectangle given to the figure; the drawn one by default.
    virtual CRect GetFigureRect() const { return GetDrawnRect(); }
    // Right after the document took the object.
    virtual void Added(CMessageObject* object);
    // What the tool adds inside the undo block once the figure is placed.
    virtual void Complete(CMessageView* view, CFigure* figure);

    BOOL m_bMinimumSize;
};

// Feedback: a rectangle with a line 20 units below its top.
class CEntiteTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CEntiteTool)
public:
    CEntiteTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;

protected:
    CMessageObject* NewObject() const override;
};

// A relation drawn while entities are selected is linked to them at once.
class CRelationTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CRelationTool)
public:
    CRelationTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;

protected:
    CMessageObject* NewObject() const override;
    void Complete(CMessageView* view, CFigure* figure) override;
};

// The kind comes from the selected relations and inheritances, else from
// the user; a kind from the selection links the constraint to it.
class CContrainteTool : public CObjectTool {
    DECLARE_DYNAMIC(CContrainteTool)
public:
    CContrainteTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
    void Create(CMessageView* view) override;
};

// On entities or on relations, as the selection suggests, else as asked.
class CHeritageTool : public CObjectTool {
    DECLARE_DYNAMIC(CHeritageTool)
public:
    CHeritageTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
    void Create(CMessageView* view) override;
};

// In processing models the new rule is first associated in a dialog.
class CRegleTool : public CObjectTool {
    DECLARE_DYNAMIC(CRegleTool)
public:
    CRegleTool();
    void Create(CMessageView* view) override;
};

class CInformationTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CInformationTool)
public:
    CInformationTool();

protected:
    CMessageObject* NewObject() const override;
    void Added(CMessageObject* object) override;
    void Complete(CMessageView* view, CFigure* figure) override;
};

// A table is made with its primary key "PK_" + the table's name.
class CTableTool : public CObjectTool {
    DECLARE_DYNAMIC(CTableTool)
public:
    CTableTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
    void Create(CMessageView* view) override;
};

// The new view offers to build itself from what is selected.
class CVueSQLTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CVueSQLTool)
public:
    CVueSQLTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;

protected:
    CMessageObject* NewObject() const override;
    void Complete(CMessageView* view, CFigure* figure) override;
};

// --- Processing models -----------------------------------------------------------------------

class CMessageTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CMessageTool)
public:
    CMessageTool();

protected:
    CMessageObject* NewObject() const override;
};

class CUniteActiveTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CUniteActiveTool)
public:
    CUniteActiveTool();

protected:
    CMessageObject* NewObject() const override;
};

// At least 110 x 90 on each short axis.
class CDomaineTool : public CPlainObjectTool {
    DECLARE_DYNAMIC(CDomaineTool)
public:
    CDomaineTool();

protected:
    CMessageObject* NewObject() const override;
    CRect GetFigureRect() const override;
};

// At least 110 x 90; takes the kind of the sub-model's template and joins
// the work station under its top-left corner.
class CActiviteTool : public CObjectTool {
    DECLARE_DYNAMIC(CActiviteTool)
public:
    CActiviteTool();
    void Create(CMessageView* view) override;
};

// At least 200 x 500, placed in the row of stations; it takes the
// activities lying inside it.
class CPosteTool : public CObjectTool {
    DECLARE_DYNAMIC(CPosteTool)
public:
    CPosteTool();
    void Create(CMessageView* view) override;
};

// A state chosen or defined in the state dialog.
class CEtatTool : public CObjectTool {
    DECLARE_DYNAMIC(CEtatTool)
public:
    CEtatTool();
    void Create(CMessageView* view) override;
};

// A data view of a sub-model of a conceptual or logical model of the project.
class CSousSchemaTool : public CObjectTool {
    DECLARE_DYNAMIC(CSousSchemaTool)
public:
    CSousSchemaTool();
    void Create(CMessageView* view) override;
};

// A mock-up file shown in a processing model.
class CMaquetteTool : public CObjectTool {
    DECLARE_DYNAMIC(CMaquetteTool)
public:
    CMaquetteTool();
    void Create(CMessageView* view) override;
};

// A return to a sub-model of another model (or another sub-model of this one).
class CRenvoiTool : public CObjectTool {
    DECLARE_DYNAMIC(CRenvoiTool)
public:
    CRenvoiTool();
    void Create(CMessageView* view) override;
};
