#pragma once
// The figures of messages and of the two symbols built on them, in
// processing models: a rounded rectangle that fits its text. A message shows
// its name (or alias, or label) on one to three lines and, when the project
// attaches it to a reference object, a dark corner whose click opens that
// object's contents. A return shows the sub-model and the model it stands
// for. A state is split by a line: the object (and the state type) above,
// the state or its description below. Each keeps the ids of the figures of
// the flows that leave it and reach it.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

#include <functional>

class CDiagramState;
class CStringList;

class CViewerMessage : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerMessage)
public:
    // The name is centred vertically.
    CViewerMessage();

    // After the named figure's part: reserved word A, the show-label flag,
    // reserved word B (16 bits each), then, except through the clipboard,
    // the outgoing and the incoming link figures.
    void Serialize(CArchive& ar) override;
    // The link lists only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The outgoing, then the incoming link figures go first.
    WORD DeleteDependents(WORD mode) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override; // 20065
    BOOL CanAlignNameCentre() const override { return TRUE; }
    BOOL CanAlignNameBottom() const override { return TRUE; }
    // A click in the reference corner opens the referred external view's
    // contents; anywhere else, the properties window.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Fits the figure to its text and re-routes the links, except while a
    // paste is placed (the figure base's collection is not wanted here).
    void Invalidate() override;
    int ApplyDefaultStyle() override; // 39
    BOOL IsDetailShown() const override; // display option 37
    // End 1: the figure is the link's first end (outgoing), else incoming.
    // Any link kind is kept.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    // Associates the message with an external view of the project.
    void OpenEditor(CWnd* parent, int mode) override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override; // a rounded rectangle

    // Text lines measured and stacked, plus the margins, shadow and relief.
    virtual void FitToContents();

    // The displayed text cut into the figure's name lines.
    virtual void GetDisplayedLines(CStringList& lines) const;
    // The project attaches the message to a reference object.
    BOOL HasReferenceObject() const;
    // The display words that files older than version 100 kept.
    void TakeLegacyWords(WORD wordA, WORD wordB);

    BOOL GetShowLabel() const { return m_bShowLabel; }
    void SetShowLabel(BOOL show);
    int GetReservedWordA() const { return m_nReservedA; }
    int GetReservedWordB() const { return m_nReservedB; }
    const VRLongDWordArray& GetOutgoingLinkFigureIds() const { return m_outgoing; }
    const VRLongDWordArray& GetIncomingLinkFigureIds() const { return m_incoming; }

protected:
    // Shadow, body (raised or plain) and returns the rectangle left for the
    // texts; `engrave` marks the relief's outer face.
    CRect DrawBody(CDC* pDC, BOOL monochrome, const std::function<void(CDC*, const CRect&)>& engrave = nullptr);
    // Lines centred in `q` from its top down, each clipped to what is left of `q`.
    void DrawLines(CDC* pDC, const CStringList& lines, CRect q) const;
    // right = left + width + `extraWidth`, bottom = top + height + 6, with
    // the shadow and relief; keeps a larger size with "Conserver aspect".
    void FitToLines(const CStringList& lines, int firstLineExtra, int extraWidth);
    // The rectangle's size becomes the minimum; "Conserver aspect" keeps a larger one.
    void ApplyFittedSize(const CRect& current, LONG right, LONG bottom);

    int m_nReservedA = 0;
    BOOL m_bShowLabel = FALSE;
    int m_nReservedB = 0;
    VRLongDWordArray m_outgoing;
    VRLongDWordArray m_incoming;
};

class CViewerRenvoi : public CViewerMessage {
    DECLARE_SERIAL(CViewerRenvoi)
public:
    CViewerRenvoi() = default;

    // After the message figure's part: show model name, show sub-model name.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10015
    // Opens the sub-model the return stands for.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 57
    void FitToContents() override;
    // The sub-model part and "(model part)", as the two flags ask; the model
    // part alone when both are clear.
    void GetDisplayedLines(CStringList& lines) const override;

    // Lets the user choose the sub-model of another model the return stands
    // for, in one undo block (unless one is open).
    void Define(CDiagramState* state);
    // The return now stands for that sub-model: renamed "model : sub-model",
    // registered with the code, its figures refreshed. FALSE, and nothing
    // changed, when another return has that name.
    BOOL ApplyDefinition(const CString& model, WORD subModelCode, const CString& subModel);

    BOOL GetShowModelName() const { return m_bShowModelName; }
    void SetShowModelName(BOOL show);
    BOOL GetShowSubModelName() const { return m_bShowSubModelName; }
    void SetShowSubModelName(BOOL show);

private:
    BOOL m_bShowModelName = TRUE;
    BOOL m_bShowSubModelName = TRUE;
};

class CViewerEtatObject : public CViewerMessage {
    DECLARE_SERIAL(CViewerEtatObject)
public:
    CViewerEtatObject() = default;

    // After the message figure's part: the separator offset and the show-type
    // flag (read from version 106 on).
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 20119
    // The state choice on the figure's state.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 56
    // State, description, state type and the object by its kind, as lines.
    CString GetBubbleText(CString& text) override;
    using CViewerMessageObject::GetBubbleText;
    BOOL IsDetailShown() const override; // display option 40
    // Header over the separator, the state or its description below.
    void FitToContents() override;

    // The header's lines measured in the DC: out = (0, 0, widest + 4, sum of heights).
    virtual void MeasureHeader(CDC* pDC, RECT* out);

    // The object's name, then the state type when it is shown.
    void GetHeaderLines(CStringList& lines) const;
    // The description is shown (show-label flag set and a description).
    BOOL ShowsDescription() const;
    // What the state choice dialog answered.
    void ApplyChoice(const CString& object, const CString& stateType, const CString& state, short objectKind,
                     BOOL showType, const CString& description, BOOL showDescription);

    int GetSeparatorOffset() const { return m_nSeparator; }
    BOOL GetShowType() const { return m_bShowType; }
    void SetShowType(BOOL show);

private:
    int m_nSeparator = 0;
    BOOL m_bShowType = FALSE;
};
