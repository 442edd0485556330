#pragma once
// The figure of an activity: an optional synchronisation box standing on a
// body of up to four compartments (name, characteristics row, detail text,
// emission conditions), a detail marker in the top-left corner and a size
// recomputed from its texts at every refresh. Its layout values are derived
// but archived, so that a model draws without measuring. Besides the unit's
// link arrays it keeps the rule legs and the data-view legs apart, and the
// id of the work-station figure that holds it (the station keeps the
// activity's id in its member list; both sides change together).

#include "diagram/viewers/ViewerUniteActive.h"
#include "platform/core/String.h"

class CActivite;
class CRegleEmission;

class CViewerActivite : public CViewerUniteActive {
    DECLARE_SERIAL(CViewerActivite)
public:
    // How a move treats work-station membership: in place (the station's
    // own contents move), after a refit, or a drag that may change station.
    enum : int { kMoveInPlace = 0, kMoveRefit = 1, kMoveChangeStation = 4 };

    CViewerActivite() = default;

    // After the unit part: eleven 16-bit layout words, then, except in
    // clipboard mode, the station id and the data-view and rule leg figures.
    void Serialize(CArchive& ar) override;
    // Leaves its station (refitted), deletes its leg figures, then the unit's.
    WORD DeleteDependents(WORD mode) override;
    // The layout words; the station id and the leg arrays only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override; // 20066
    BOOL CanAlignNameCentre() const override;
    BOOL CanAlignNameBottom() const override;
    // The detail marker opens or starts the decomposition, a condition cell
    // opens the conditions dialog on it, elsewhere the properties window.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    // With a state a drag (which may change station), else a move in place.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    // With a synchronisation text, links arrive on the box.
    void ClipPointToBody(CPoint& point) const override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void Invalidate() override;
    int ApplyDefaultStyle() override; // 43
    BOOL IsDetailShown() const override; // option 41
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // Flows leave from their condition's cell, arrivals land on the box.
    CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body) override;
    // Rule legs (21) and data-view legs (68) in their own arrays, others as the unit.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    // The emission-conditions dialog, nothing preselected.
    void OpenEditor(CWnd* parent, int mode) override;
    // Over the detail marker: what the decomposition holds.
    BOOL FillBubbleAt(POINT* point) override;
    void FitToContents() override;
    CString GetNameText() const override;

    // The synchronisation box over the body, the body and, expanded and
    // unless `noInnerFrame`, the inner frame; the DC's pen and brush.
    void DrawOutline(CDC* pDC, const RECT* rect, BOOL noInnerFrame);

    // --- Work station ---------------------------------------------------------------------------
    // The station figure by id; null when the id is 0 or names no figure.
    CFigure* GetStationFigure() const;
    DWORD GetStationId() const { return m_dwStationId; }
    // Records the station (null: none), leaving the former station's member
    // list; it does not join the new station's list.
    void SetStationId(CFigure* station);
    // Moves the activity into the station (null: out, below the former
    // one), growing the row when `grow`; FALSE when nothing changed.
    BOOL SetStationFigure(CFigure* station, BOOL grow);
    // Centres the activity in the station, growing the row when asked;
    // FALSE when the station cannot hold it.
    BOOL FitIntoStation(CFigure* station, BOOL grow);
    // Just below the current station, same height and x.
    void PlaceBelowStation();
    // The move with its station rules (kMove... flags); FALSE when refused.
    BOOL MoveWithMode(const CRect& rect, int flags, CDiagramState* state = nullptr);

    // --- Conditions -------------------------------------------------------------------------------
    // The condition (or sub-condition) whose cell holds the point; empty when none.
    CString ConditionAt(POINT point) const;
    // The cell of the named condition; empty when none.
    CRect GetConditionRect(const CString& name) const;
    // The conditions compartment: bottom - conditions height to bottom of the
    // body (shadow and relief left out, top side kept).
    CRect GetConditionsArea() const;
    // Measures the condition at `pos` and its sub-conditions (pos moves past
    // them), stores its cell size; (cell width, text height + sub-row height).
    CSize MeasureCondition(CDC* pDC, POSITION& pos, int& subRowHeight);
    // Draws the condition at `pos` and its sub-conditions in the running cell.
    void DrawConditionCell(CDC* pDC, POSITION& pos, const CRect& body, CRect& cell, int extra);
    // The lines of a condition's cell: its name in the condition name lines,
    // and the percentage line under option 44.
    void GetConditionLines(const CRegleEmission& condition, CStringList& lines) const;

    // --- What the figure shows ---------------------------------------------------------------
    CActivite* GetActivity() const;
    // Code letters, frequency and duration cells, in this order, when shown.
    void GetCharacteristicCells(CString& code, CString& frequency, CString& duration, int& count) const;
    CString GetSynchronisationText() const;
    void GetDetailLines(CStringList& lines) const;
    BOOL AreConditionsShown() const;
    // The 10 x 10 detail marker (relief and expanded frame counted).
    CRect GetDetailMarkerRect() const;
    // The raised body; `rect` becomes the inner face.
    void DrawRelief(CDC* pDC, CRect& rect);

    // --- Settings and layout values ---------------------------------------------------------
    int GetConditionNameLines() const { return m_nConditionNameLines; }
    void SetConditionNameLines(int lines);
    BOOL GetShowDetailText() const { return m_bShowDetailText; }
    void SetShowDetailText(BOOL show);
    BOOL GetShowConditions() const { return m_bShowConditions; }
    void SetShowConditions(BOOL show);
    BOOL GetLabelAsName() const { return m_bLabelAsName; }
    void SetLabelAsName(BOOL on);
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetConditionsHeight() const { return m_nConditionsHeight; }
    int GetNameAreaHeight() const { return m_nNameAreaHeight; }
    int GetSyncBoxHeight() const { return m_nSyncBoxHeight; }
    int GetSyncBoxWidth() const { return m_nSyncBoxWidth; }
    int GetFrequencyOffset() const { return m_nFrequencyOffset; }
    int GetDurationOffset() const { return m_nDurationOffset; }
    // Old model files: the words of the placement record of the figure's
    // sub-model and the activity's two display words.
    void TakeLegacyWords(const WORD* words, int count, int wordA, int wordB);

    const VRLongDWordArray& GetSubSchemaLinkIds() const { return m_subSchemaLinks; }
    const VRLongDWordArray& GetRuleLinkIds() const { return m_ruleLinks; }

protected:
    // The array a link figure belongs in by its object's type; null for the unit's.
    VRLongDWordArray* ArrayFor(CFigure* link);

    int m_nHeaderHeight = 0;
    int m_nConditionsHeight = 0;
    int m_nNameAreaHeight = 0;
    int m_nSyncBoxHeight = 0;
    int m_nSyncBoxWidth = 0;
    int m_nFrequencyOffset = 0;
    int m_nDurationOffset = 0;
    int m_nConditionNameLines = 1;
    BOOL m_bShowDetailText = TRUE;
    BOOL m_bShowConditions = TRUE;
    BOOL m_bLabelAsName = FALSE;
    DWORD m_dwStationId = 0;
    VRLongDWordArray m_subSchemaLinks;
    VRLongDWordArray m_ruleLinks;

    // --- Decomposition layout (UniteDecomposition.cpp) ---------------------------------------
public:
    // One sub-activity per detail line that `names` lists, stacked 20 apart
    // where the activity stands, named with the template's activity prefix.
    void PlaceInnerItems(CVuePartielle* target, CStringList* names) override;
    // The far ends of the rule and data-view legs: left of the activity's
    // centre in the left group, else in the right group.
    void PlaceRuleLinks(CVuePartielle* target) override;
    void PlaceSubSchemaLinks(CVuePartielle* target) override;

private:
    void PlaceLegPartners(CVuePartielle* target, const VRLongDWordArray& legs);
};
