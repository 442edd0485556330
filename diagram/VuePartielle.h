#pragma once
// CVuePartielle: one sub-model, a named and separately laid out diagram of
// the model. It owns no figure: the document does, and the sub-model keeps
// the ids of its figures, in drawing order (index 0 at the bottom) and sorted
// into kind lists, besides its descriptive texts, dates, an optional private
// set of display options and, while the program runs, the selection of the
// view that shows it. Figures record the sub-model's code (its id).

#include "foundation/VRCollections.h"
#include "foundation/VRObject.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Time.h"

#include <utility>
#include <vector>

class CFigure;
class CMessageObject;
class CDiagramState;
class COptionsAffichage;

class CVuePartielle : public CVRObject {
    DECLARE_SERIAL(CVuePartielle)
public:
    // Lists of the figure iteration: the item figures, or the drawing order
    // (the visible list when "iterate all" is off).
    enum : int { kItemFigures = 0, kDrawingOrder = 1 };
    // Every text empty but version "1" and the author (the user); both times now.
    CVuePartielle();
    explicit CVuePartielle(const CString& name);
    ~CVuePartielle() override;

    // The 16-bit code figures record: the low half of the id.
    SHORT GetCode() const { return static_cast<SHORT>(m_lId); }

    // --- Texts ------------------------------------------------------------------------
    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CString GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    CString GetProject() const { return m_strProject; }
    void SetProject(const CString& project) { m_strProject = project; }
    CString GetAuthor() const { return m_strAuthor; }
    void SetAuthor(const CString& author) { m_strAuthor = author; }
    CString GetVersion() const { return m_strVersion; }
    void SetVersion(const CString& version) { m_strVersion = version; }
    CString GetModelType() const { return m_strModelType; }
    void SetModelType(const CString& modelType) { m_strModelType = modelType; }
    CString GetAnnotation() const { return m_strAnnotation; }
    // These two also move the modification time.
    void SetAnnotation(const CString& text);
    CString GetNotes() const { return m_strNotes; }
    void SetNotes(const CString& text);
    CTime GetCreationTime() const { return m_timeCreated; }
    void SetCreationTime(const CTime& time) { m_timeCreated = time; }
    CTime GetModificationTime() const { return m_timeModified; }
    void SetModificationTime(const CTime& time) { m_timeModified = time; }
    // The absolute path; the relative one follows at the next store.
    CString GetLinkedFile() const { return m_strLinkedAbsolute; }
    CString GetLinkedFileRelative() const { return m_strLinkedRelative; }
    int GetLinkedFileKind() const { return m_nLinkedKind; }
    void SetLinkedFile(const CString& path, int kind);
    int GetExtraWord() const { return m_nExtraWord; }
    void SetExtraWord(int word) { m_nExtraWord = word; }
    int GetFlag() const { return m_nFlag; }
    // The open workspace's name when the model belongs to its project, else
    // the sub-model's own project text.
    CString GetProjectName() const;
    // 5 label, 7 appended to the annotation, 8 notes, 9 linked file, 10
    // author, 11 and 12 the dates from "dd/mm/yy"; other codes are ignored.
    virtual void SetCharacteristic(short code, const CString& value);

    // --- Display options ------------------------------------------------------------
    // Own options, null when the document's apply.
    COptionsAffichage* GetOwnDisplayOptions() const { return m_pOptions; }
    // Takes the record over (null: back to the document's).
    void SetOwnDisplayOptions(COptionsAffichage* options);
    int GetDisplayOption(int index, int raw) const;
    // The selection's options 0-55; 2 where the figures differ.
    void CollectSelectionDisplayOptions(COptionsAffichage** out);
    // Every value but 2 set on each selected object figure; null drops their own options.
    void ApplyDisplayOptionsToSelection(COptionsAffichage* options);
    void SyncAllItemFigures();

    // --- Figures ----------------------------------------------------------------------
    // The object's new figure, in its kind list and in the drawing order
    // (stations after the stations, atBottom under everything).
    CFigure* AddFigure(CVRObject* object, BOOL atBottom);
    // The index the figure had in the drawing order or item list; -1 when it
    // was not in this sub-model.
    int RemoveFigure(CFigure* figure);
    // The figure showing the object nearest to `near` (first in list order
    // without a point or on ties), other than `excluded`.
    CFigure* FindFigureOf(CVRObject* object, POINT* near, CFigure* excluded);
    // Topmost visible figure containing the point (with whole FALSE the link
    // figure it finds there, when there is one).
    CFigure* FindFigureAt(POINT* point, BOOL whole);
    int GetFigureCount(int list) const;
    int GetFirstFigurePosition(int list) const;
    CFigure* GetNextFigure(int& position, int list) const;
    CFigure* GetFigureAt(int index, int list) const;

    // Kind lists: work stations, units (collapsed activities and domains) and
    // every other figure. Insert at an index or -1 to append; remove returns
    // the former index or -1.
    int GetFirstStationPosition() const { return FirstPosition(m_stations); }
    CFigure* GetNextStation(int& position) const { return NextFigure(m_stations, position); }
    int GetStationCount() const { return m_stations.GetSize(); }
    int InsertStation(int index, CFigure* figure) { return InsertId(m_stations, index, figure); }
    int RemoveStation(CFigure* figure) { return RemoveId(m_stations, figure); }
    int GetFirstUnitPosition() const { return FirstPosition(m_units); }
    CFigure* GetNextUnitFigure(int& position) const { return NextFigure(m_units, position); }
    int GetUnitCount() const { return m_units.GetSize(); }
    int InsertUnit(int index, CFigure* figure) { return InsertId(m_units, index, figure); }
    int RemoveUnit(CFigure* figure) { return RemoveId(m_units, figure); }
    int GetFirstOtherPosition() const { return FirstPosition(m_others); }
    CFigure* GetNextOther(int& position) const { return NextFigure(m_others, position); }
    int GetOtherCount() const { return m_others.GetSize(); }
    int InsertOther(int index, CFigure* figure) { return InsertId(m_others, index, figure); }
    int RemoveOther(CFigure* figure) { return RemoveId(m_others, figure); }

    // Z-order, in the drawing order and the visible list.
    void SendToBack(CFigure* figure);
    void BringToFront(CFigure* figure);
    void SwapFigureOrder(CFigure* figure, CFigure* other);
    // The link moves down to just under the lower of its ends.
    void PutLinkUnderEnds(CFigure* link, CFigure* endA, CFigure* endB);
    void ClearVisibleList();
    void AddVisibleFigure(CFigure* figure);
    // Union of the drawing-order figures' bounds and the smallest left and top met.
    void GetShapesBounds(RECT* bounds, POINT* topLeft);
    // Whether any figure other than a link's is drawn here.
    BOOL HasShapeFigures() const;
    // Where a decomposition starts placing detail figures: x 50, 50 units
    // below the lowest figure.
    CPoint GetDecompositionStart();
    // Symbols first with link routing off, then the links.
    void RecomputeFigures();
    void DeleteAllFigures();

    // --- Links --------------------------------------------------------------------------
    void ShowObjectLinks(CMessageObject* object, CFigure* figure, BOOL all);
    void ReattachLinksToNearest(CFigure* figure);
    void DeleteObjectLinkFigures(CMessageObject* object, CFigure* figure);
    int CountLinkFiguresBetween(CFigure* first, CFigure* second) const;

    // --- The row of work stations --------------------------------------------------
    BOOL HasStationToRight(CFigure* station) const;
    BOOL HasStationToLeft(CFigure* station) const;
    CRect GetStationsRect(CFigure* excluded) const;
    CRect GetStationsExtent() const;
    // Stations are 200 wide: pushed in where the click falls on a station,
    // else appended at the right end with the row's top and bottom.
    CRect PlaceNewStation(CFigure* station, const CRect& requested);
    void ShiftStations(int x, int dx, int dy);
    void SwapStationLeft(CFigure* station);
    void SwapStationRight(CFigure* station);
    void ClampStationRowMove(POINT* delta) const;
    // Deltas of the left, top, right and bottom edges.
    void ResizeStations(CFigure* station, const RECT& deltas, CFigure* excluded);
    void ClampStationResize(CFigure* station, RECT* deltas) const;
    void CloseStationGap(CFigure* station);
    CFigure* FindStationAt(POINT point) const;
    void AddMovedPair(CObject* a, CObject* b);
    BOOL HasMovedPair(CObject* a, CObject* b) const;
    // What one row move has carried already: figures, and the bend points of
    // links by their index.
    void AddMovedFigure(CObject* figure);
    BOOL HasMovedFigure(CObject* figure) const;
    void AddMovedPoint(const CFigure* link, int index);
    BOOL HasMovedPoint(const CFigure* link, int index) const;
    void ClearMovedLists();

    // --- Selection (written by the view only) ---------------------------------------
    void ClearSelection() { m_selection.RemoveAll(); }
    int GetFirstSelectedPosition() const { return m_selection.GetSize() > 0 ? 0 : -1; }
    CFigure* GetNextSelected(int& position) const;
    CFigure* GetPrevSelected(int& position) const;
    int GetSelectedCount() const { return m_selection.GetSize(); }
    CFigure* GetPrimarySelection() const;
    // -1 when already selected; a figure that cannot move never becomes primary.
    int AddToSelection(CFigure* figure);
    int RemoveFromSelection(CFigure* figure);
    BOOL IsSelected(const CFigure* figure) const;
    CFigure* GetPrimaryMovable() const;
    BOOL GetPrimaryMovableRect(RECT* rect) const;

    // --- View state ---------------------------------------------------------------------
    CDiagramState* GetView() const { return m_pView; }
    void SetView(CDiagramState* state) { m_pView = state; }
    BOOL GetIterateAll() const { return m_bIterateAll; }
    void SetIterateAll(BOOL all) { m_bIterateAll = all; }
    BOOL GetScrolledSinceDrawing() const { return m_bScrolled; }
    void SetScrolledSinceDrawing(BOOL scrolled) { m_bScrolled = scrolled; }
    const VRLongDWordArray& GetDrawingOrder() const { return m_drawingOrder; }
    const VRLongDWordArray& GetItemFigures() const { return m_itemFigures; }
    const VRLongDWordArray& GetVisibleFigures() const { return m_visible; }
    const VRLongDWordArray& GetStations() const { return m_stations; }
    const VRLongDWordArray& GetUnits() const { return m_units; }
    const VRLongDWordArray& GetOtherFigures() const { return m_others; }

    // --- Root object ----------------------------------------------------------------------
    WORD DeleteDependents(WORD mode) override;
    WORD GetCategory() const override; // 3
    // The fourth argument asks for the figure lists too.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withLists) override;
    void Attach(BOOL attach) override;
    void Serialize(CArchive& ar) override;

private:
    // Exchanges two stations that touch, `left` before `right`, in one undo step.
    void SwapAdjacentStations(CFigure* left, CFigure* right);
    CFigure* Resolve(DWORD id) const;
    // The figures of the visible list in its order, each with where it can
    // be hit (its hit bounds widened by the widest band, edges included;
    // everywhere for a figure without bounds), taken once: a hit search
    // walks them instead of looking each id up and asking each figure.
    // Taken again after a change of the list (each one calls
    // VisibleListChanged), of the document's figure map, of what any
    // figure's hit bounds are made of or of the widest band.
    struct VisibleFigure {
        LONG left, top, right, bottom;
        CFigure* figure;
    };
    const std::vector<VisibleFigure>& VisibleFigures(LONG band);
    void VisibleListChanged() { m_visibleCache.valid = false; }
    static int FirstPosition(const VRLongDWordArray& list) { return list.GetSize() > 0 ? 0 : -1; }
    CFigure* NextFigure(const VRLongDWordArray& list, int& position) const;
    int InsertId(VRLongDWordArray& list, int index, CFigure* figure);
    int RemoveId(VRLongDWordArray& list, CFigure* figure);
    const VRLongDWordArray& IterationList(int list) const;
    // Moves the id of the figure to `index` in `list` when present.
    static void MoveIdTo(VRLongDWordArray& list, DWORD id, int index);
    // The absolute path from the relative one next to the model file, else
    // the stored absolute path when that file exists.
    void ResolveLinkedFile(const CString& modelPath, const CString& storedAbsolute);

    CString m_strName;
    CString m_strLabel;
    CString m_strProject;
    CTime m_timeCreated;
    CTime m_timeModified;
    CString m_strVersion;
    CString m_strAuthor;
    CString m_strAnnotation;
    CString m_strNotes;
    CString m_strLinkedRelative;
    CString m_strLinkedAbsolute;
    int m_nLinkedKind = 0;
    int m_nExtraWord = 0;
    CString m_strModelType;
    // Scratch lists of the row operations, not owned.
    CObList m_movedFigures;
    CObList m_movedFirst;
    CObList m_movedSecond;
    std::vector<std::pair<const CFigure*, int>> m_movedPoints;
    CDiagramState* m_pView = nullptr;
    SHORT m_nLegacyWord = 0;
    CString m_strLegacyText;
    VRLongDWordArray m_drawingOrder;
    VRLongDWordArray m_itemFigures;
    BOOL m_bIterateAll = TRUE;
    VRLongDWordArray m_visible;
    struct VisibleFigureCache {
        std::vector<VisibleFigure> figures;
        const CMessageDoc* document = nullptr;
        UINT figureMapChanges = 0;
        UINT shapeChanges = 0;
        LONG band = 0;
        bool valid = false;
    } m_visibleCache;
    BOOL m_bScrolled = FALSE;
    VRLongDWordArray m_stations;
    VRLongDWordArray m_units;
    VRLongDWordArray m_others;
    VRLongDWordArray m_selection;
    COptionsAffichage* m_pOptions = nullptr; // owned
    int m_nFlag = 1;
};
