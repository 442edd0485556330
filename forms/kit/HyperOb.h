#pragma once
// The base of every object placed on a form (buttons, edits, shapes, lines,
// pictures, graphs, controls): a rectangle with an optional rotation kept in
// its geometry record, the selection state, hit testing and cursors,
// painting and invalidation in its view, colours, font, layer, tab page,
// tool tip, cursor, help id, a free tag value, the event procedures and the
// Enable and Visible expressions.
//
// Coordinates are the form's logical units; the view converts to its
// client area. Angles are degrees, clockwise on the screen, about the centre
// of the unrotated (reference) rectangle. The contour is a closed polygon
// around that centre, relative to it; the rotated contour is the same turned
// by the angle, in form coordinates, and exists only while the object is
// rotated.
//
// The virtual operations are the slots every form object class fills; the
// answers here are the neutral ones of a plain object.

#include "forms/kit/PropertyIds.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/script/BoundValue.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/Variant.h"

#include <memory>
#include <vector>

class CArchive;
class IDataExchange;
class CDC;
class CFont;
class CWnd;
class CFormSite;
class CHyperTracker;
class CGroupInfo;
class CAnchorHolder;
class CAnchorFmt;
class CConnectLink;
class CHotSpotOb;
class CHotSpotList;
class IOfferedData;
class CPropOb;

// Turns `count` points by `degrees` (clockwise on the screen, taken into
// (-180, 180]: one wrap, else 0) about (cx, cy), each coordinate plus 0.5
// truncated. In place (`in` == `out`) the points are taken as absolute;
// otherwise as relative to the centre already.
void RotatePoints(const POINT* in, POINT* out, int count, double degrees, int cx, int cy);

class CHyperOb : public CHyperBaseOb {
    DECLARE_SERIAL(CHyperOb)
public:
    // The cursors the object shows over itself (program cursor resources).
    static constexpr int kCursorHotSpot = 27913;
    static constexpr int kCursorRotateHandle = 27956;
    static constexpr int kCursorRotate = 27957;
    static constexpr int kCursorRotatedBody = 30987;
    // The system's text cursor (IDC_IBEAM).
    static constexpr int kCursorText = 32513;
    // Handle size and minimum size of every object's geometry record.
    static constexpr int kHandleSize = 7;
    static constexpr int kMinWidth = 10;
    static constexpr int kMinHeight = 10;
    // Tracker styles of a selection: the resize-outside style with the
    // hatched border (4), and the designer's bit 128 for a secondary one.
    static constexpr UINT kStylePrimary = 20;
    static constexpr UINT kStyleSecondary = 148;
    // A line's direction answer for "no line".
    static constexpr int kNoLineDirection = 24;
    // The separator between the outlines of a multiple selection.
    static constexpr LONG kOutlineSeparator = -999;
    // The status bar of the main window and the message that shows a frame
    // rectangle there (wParam 1, lParam the rectangle's address).
    static constexpr int kStatusBarId = 59393;
    static constexpr UINT kMsgShowFrameRect = WM_APP + 0x100;

    CHyperOb();
    ~CHyperOb() override;
    CHyperOb(const CHyperOb&) = delete;
    CHyperOb& operator=(const CHyperOb&) = delete;

    void Serialize(CArchive& ar) override;

    // --- Replaced operations of the bases ----------------------------------------
    BOOL SerializeDefaults(int mode) override;
    void OnPropertyEdited(UINT propertyId) override;
    void SaveAsDefault() override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    // The one way a change reaches the screen: invalidates the old and new
    // places (grown by 3, plus a handle in design mode), recomputes the
    // geometry when `redraw` is set, paints at once when the view paints
    // directly. `hint` non-zero marks the document modified.
    void OnUpdate(BOOL redraw, int hint) override;
    // GetDrawRect without a DC.
    BOOL GetViewRect(RECT& out) override;
    // The bounding rectangle on the screen.
    BOOL GetDeviceRect(RECT& out) override;
    COLORREF GetFormBackColor() const override;
    COLORREF* GetViewSettings() override;

    void CopyFrom(CHyperBaseOb* source) override;
    BOOL FirePumpData(int pumpFlag) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    int MakeObjectCode(const char* prefix, int n) override;
    // Stores the view and gives the object's anchor holders and connection
    // record their owner.
    void SetSite(CFormSite* site) override;

    // --- Slots of every positioned object, in their order ------------------------
    // Interactive resizing: a class may change the proposed rectangle.
    virtual int OnResizing(int handle, RECT* proposed);
    // The tracker's drag feedback hook; TRUE when the object drew its own.
    virtual int DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase);
    // Invalidates the previous place (previous bounds grown by 3, and by a
    // handle in design mode) in device coordinates; answers that rectangle.
    virtual CRect InvalidateOldRect(RECT* out = nullptr);
    virtual int OnRunNotify(UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL IsTabContainer() { return FALSE; }
    // What a tab container's content asks of it: its tab control id (0 for
    // any other object), its current page, and whether a rectangle lies in
    // its page.
    virtual UINT GetTabControlId() const { return 0; }
    virtual int GetCurrentPage() const { return 0; }
    virtual BOOL IsRectInPage(RECT rect) { return (void)rect, FALSE; }
    // Attaches the object to `view`, creates its geometry; a new object gets
    // its class defaults and the default contour; `rect` (copied) places it.
    virtual void AttachToView(CFormSite* site, const RECT* rect, BOOL bNew);
    // The object's part of every form object's archive.
    virtual void SerializeCommon(CArchive& ar);
    // The name of the class's defaults file.
    virtual void GetClassCode(CString& out);
    // A new object of the same class, a copy of this one.
    virtual CHyperOb* Clone();
    // -1 outside, 8 inside, 0 to 7 a resize handle; (x, y) in form coordinates.
    virtual int HitTest(int x, int y);
    virtual void ClipToBounds(CDC* dc);
    // What the views call for every object.
    virtual void Paint(CDC* dc);
    // The object's own drawing; nothing here.
    virtual void Draw(CDC* dc) { (void)dc; }
    virtual int OnViewMessage(UINT id, UINT code);
    // The geometry record's handles.
    virtual void DrawGeometry(CDC* dc);
    // Marks at the two ends of lines and connectors; nothing here.
    virtual void ClearEndMarks() {}
    virtual void EraseEndMarks(CDC* dc) { (void)dc; }
    virtual void DrawEndMarks(CDC* dc, BOOL erase) { (void)dc; (void)erase; }
    virtual void UpdateEndMarks() {}
    // The view's current colours, then the class defaults file.
    virtual void InitNew();
    // Hands the flex rules to the view.
    virtual void ApplyFlexLayout();
    virtual void RestoreControlState() {}
    // Recomputes the hot spots' places.
    virtual void BuildHotSpots();
    virtual int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message);
    // The hot-spot cursor when a hot spot lies under the point, else 0.
    virtual int GetHotSpotCursor(int x, int y, UINT message, BOOL fire);
    // Invalidates the current place (bounding rectangle grown by 3) in
    // device coordinates; answers that rectangle.
    virtual CRect InvalidateSelection(RECT* out = nullptr);
    virtual void Refresh(BOOL recalc);
    virtual void OnPositionHook() {}
    virtual void OnFontChanged();
    // Moves and sizes the object; a group record moves along; the reference
    // rectangle follows.
    virtual void SetPosition(const RECT* rect);
    // Remembers the rectangle and the bounds as the previous place.
    virtual void StorePosition();
    // Creates the geometry record when missing and resets its owner, handle
    // size, style and minimum size.
    virtual void EnsureGeometry();
    // The geometry rectangle from the reference rectangle and the rotation.
    virtual CRect RecalcRect();
    virtual CHyperTracker* GetGeometry() { return m_pTracker.get(); }
    virtual CHotSpotList* GetHotSpots() { return m_pHotSpots; }
    virtual BOOL HasChangeEvent();
    // The rectangle that covers the object (with its handles and snap marks
    // in design mode); for a screen DC in the view's client coordinates, as
    // the view clips its paint.
    virtual void GetBoundingRect(RECT* out, CDC* dc = nullptr);
    virtual void GetObjectRect(RECT* out, CDC* dc = nullptr);
    // The rectangle the status bar shows: the group's unless `own`; the grid
    // cell while the view snaps centres.
    virtual void GetFrameRect(RECT* out, BOOL own);
    virtual BOOL IntersectsRect(const RECT& rect);
    // The font in use: `lf` unless null or of height 0, else the form's,
    // else the kit's default.
    virtual LOGFONT ResolveLogFont(const LOGFONT* lf);
    // What a running form asks of a window-based object's control (the
    // window controls answer): a multi-line control keeps Enter, the
    // default button takes an Enter typed elsewhere, and a command of the
    // control (its id, the notification; 0: a press) reaches the object.
    virtual BOOL IsMultiLine() { return FALSE; }
    virtual BOOL IsDefaultButton() { return FALSE; }
    virtual int OnControlCommand(UINT id, UINT code) { (void)id, (void)code; return 0; }
    // The running form's data exchange with the control window: FALSE when
    // a value is refused; the idle pass after it answers the variable groups
    // that changed (a negative answer: the frame's locals); the enabled state
    // follows what may be changed. Window-based controls answer.
    virtual BOOL ExchangeData(IDataExchange* dx) { (void)dx; return TRUE; }
    virtual int OnRunIdle(IDataExchange* dx) { (void)dx; return 0; }
    virtual void UpdateEnable() {}
    virtual CWnd* GetControlWindow(BOOL flag) { (void)flag; return nullptr; }
    virtual BOOL IgnoresGridSnap() { return FALSE; }
    // The rectangle stays as dragged, not normalised: lines and connectors
    // (their ends lie at its corners) and arcs (an inverted one mirrors them).
    virtual BOOL KeepsDragOrientation() { return GetEndMarks() != nullptr || IsStraightLine(); }
    // Frees the ends of a connection record and resets the counts of the
    // object's snap points. TRUE.
    virtual BOOL ResetSubObjects();
    // Asks the user for a new object's content; TRUE here.
    virtual BOOL OnInsertNew() { return TRUE; }
    // Over the text while the view edits texts: the text cursor, TRUE.
    virtual BOOL HitTestInside(int x, int y, UINT message);
    // Sets the cursor over the object; TRUE when the object takes the point.
    virtual BOOL HitTestRun(int x, int y, UINT message);
    virtual void Deselect(BOOL invalidate);
    virtual void Select(BOOL primary);
    virtual int OnOpen() { return 0; }
    // Frees the ends of a connection record and detaches what is attached
    // to the object's snap points. TRUE.
    virtual BOOL ResetMarks();
    virtual int SetPoints(const POINT* points, int count);
    virtual int GetShapeStyle() { return 1; }
    virtual BOOL HasCaption() { return FALSE; }
    virtual int ConnectTo(CHyperOb* first, CHyperOb* second);
    virtual BOOL PostReconnect() { return FALSE; }
    // Whether line ends may snap to points now.
    virtual BOOL CanSnapPoints();
    virtual void SetConnectionIndex(int index) { (void)index; }
    virtual CHyperOb* GetConnectionTarget() { return nullptr; }
    // The snap points lines attach to: `which` 0 the group's when the object
    // is grouped and the group has them, else the object's own; 1 the
    // object's own. Null here (no own holder).
    virtual CAnchorHolder* GetAnchorHolder(int which);
    virtual CAnchorFmt* GetAnchorFmt(int which);
    virtual void GetGroupOrDrawRect(RECT* out, CDC* dc = nullptr);
    virtual CAnchorHolder* GetGroupAnchorHolder(int which, CAnchorHolder* fallback);
    virtual void SerializePoints(CArchive& ar) { (void)ar; }
    // The connection record of lines and connectors; null here.
    virtual CConnectLink* GetEndMarks() { return nullptr; }
    // A straight line's direction (0, 2, 6 or 8); 24: no line.
    virtual int GetLineDirection() { return kNoLineDirection; }
    virtual CGroupInfo* CreateGroupInfo();
    // The object's own group record, or in design mode that of the selected
    // member of its group that holds one; else null.
    virtual CGroupInfo* GetGroupInfo();
    // Stores the reference rectangle.
    virtual void SetBoundsRect(const RECT* rect);
    // The default contour: the rectangle's outline around its centre.
    virtual void RecalcBounds();
    virtual void UpdateContour();
    // The outlines of the view's multiple selection, placed relative to this
    // object's last tracked rectangle, each followed by (-999, -999).
    virtual int GetSelectionOutline(std::vector<POINT>& points);
    // The outline relative to the centre; unless `ownOnly`, the selection's
    // outline while the view has a multiple selection.
    virtual int GetOutline(std::vector<POINT>& points, BOOL ownOnly = FALSE);
    virtual void SetRotation(double degrees);
    // Stores the rectangle the contour was built for.
    virtual void SetRotatedRect(const RECT* rect);
    // After a move or resize from `previous`: the reference rectangle follows.
    virtual void RotateRect(const RECT& previous);
    virtual void UpdateRotatedContour();
    virtual void DrawRotated(CDC* dc);
    virtual BOOL IsPolygon() { return FALSE; }
    virtual double GetDefaultAngle(const RECT& rect) { (void)rect; return 0.0; }
    virtual BOOL IsRotated();
    virtual BOOL NeedsPlainDraw();
    virtual BOOL IsStraightLine() { return GetLineDirection() != kNoLineDirection; }
    virtual BOOL IsEnabledAndShown();
    virtual BOOL IsShown();
    virtual BOOL IsLocked();
    virtual BOOL IsEditable() { return !IsLocked(); }
    virtual BOOL GetStateFlag() { return m_anStateFlags[0]; }
    virtual BOOL CanResize();
    virtual BOOL CanRotate() { return FALSE; }
    virtual BOOL IsHitTestEnabled() { return m_anStateFlags[3]; }
    virtual BOOL IsEditingPoints() { return FALSE; }
    virtual BOOL IsClosed() { return TRUE; }
    virtual int InsertPoint(int x, int y);
    virtual int DeletePoint(int x, int y);
    virtual int MovePoint(POINT point);
    virtual BOOL HasControlDispatch() { return FALSE; }
    // The object's own script interface (counted when `addRef`).
    virtual IScriptObject* GetObjectDispatch(BOOL addRef);
    virtual int FireClick();
    virtual int FireDblClick();
    virtual int FireMouseMove(int button, DWORD keyState, int x, int y);
    virtual int FireMouseDown(int button, DWORD keyState, int x, int y);
    virtual int FireMouseUp(int button, DWORD keyState, int x, int y);
    virtual int FireDragOver(IOfferedData* data, DWORD keyState, int x, int y);
    virtual int FireDragDrop(IOfferedData* data, DWORD keyState, int x, int y, LONG* effect);
    virtual BOOL HasValue() { return TRUE; }
    virtual void SetText(const char* text) { (void)text; }
    virtual void SetFontObject(const LOGFONT& lf);
    virtual void SetForeColor(COLORREF colour) { m_crFore = colour; }
    virtual void SetBackColor(COLORREF colour) { m_crBack = colour; }
    virtual BOOL GetText(CString& out) { (void)out; return FALSE; }
    // 60 bytes of the font description, resolved when asked. TRUE.
    virtual BOOL GetLogFont(LOGFONT* out, BOOL resolved);
    // The fore colour, the button-text colour for -1. TRUE.
    virtual BOOL GetForeColor(COLORREF* out);
    // The back colour, the form's background for -1. TRUE.
    virtual BOOL GetBackColor(COLORREF* out);
    virtual CObject* GetPictureHolder() { return nullptr; }
    virtual void OnDropObject(CObject* object) { (void)object; }
    virtual BOOL IsTransparent() { return m_crBack == static_cast<COLORREF>(-1); }
    // Drawn objects answer their pen and fill; FALSE here, nothing written.
    virtual BOOL GetPenWidth(int* out) { (void)out; return FALSE; }
    virtual BOOL GetPenStyle(int* out) { (void)out; return FALSE; }
    virtual BOOL GetHatchStyle(int* out) { (void)out; return FALSE; }
    virtual BOOL GetShadowStyle(int* out) { (void)out; return FALSE; }
    virtual void SetPenWidth(int value) { (void)value; }
    virtual void SetPenStyle(int value) { (void)value; }
    virtual void SetHatchStyle(int value) { (void)value; }
    virtual void SetFillStyle(int value) { (void)value; }
    virtual int GetChoiceTexts(CStringArray& texts) { (void)texts; return 0; }
    virtual void SetChoiceTexts(const CStringArray& texts) { (void)texts; }
    virtual void GetToolTip(CString& out, int x, int y);

    // --- Plain operations ------------------------------------------------------------
    // The object's rectangle in form coordinates; the rectangle every class
    // draws in, on any DC (the view's DCs map form coordinates to the client
    // area themselves).
    void GetDrawRect(RECT* out, CDC* dc);
    CRect GetDrawRect(CDC* dc = nullptr)
    {
        CRect r;
        GetDrawRect(&r, dc);
        return r;
    }
    // The tracker's style is not 0.
    BOOL IsSelected() const;
    int GetContourCount() const { return static_cast<int>(m_aContour.size()); }
    const std::vector<POINT>& GetContour() const { return m_aContour; }
    std::vector<POINT>& GetContour() { return m_aContour; }
    const std::vector<POINT>& GetRotatedContour() const { return m_aRotatedContour; }

    // --- Members, in their order ---------------------------------------------------------
    CBoundValue m_bvPumpData;   // event "PumpData"
    CBoundValue m_bvClick;      // "Click", or "Change" with a change event
    CBoundValue m_bvInitialize; // "Initialize"
    int m_nCursor = 0;          // "CursorPointer": 0 default
    CString m_strToolTip;
    int m_nHelpContextId = 0;
    CBoundValue m_bvEnable;     // "Actif": the constant "1"
    CBoundValue m_bvVisible;    // the constant "1"
    COLORREF m_crBack = static_cast<COLORREF>(-1); // -1: the form's background
    COLORREF m_crFore = static_cast<COLORREF>(-1); // -1: the button-text colour
    CHyperLogFont m_font;       // height 0: the form's font
    int m_nGroupId = -1;        // -1: not grouped; groups count from 0
    CGroupInfo* m_pGroupInfo = nullptr; // owned; held by one member of the group
    int m_bSelectionChanged = 0;
    int m_nLayerId = 0;
    std::vector<POINT> m_aContour;        // relative to the reference centre
    std::vector<POINT> m_aRotatedContour; // form coordinates; only while rotated
    int m_nFlexHorizontal = 0;  // 0 none, 1 shift, 2 expand, 3 proportional
    int m_nFlexVertical = 0;
    CString m_strTag;
    ScriptValue m_vTag;
    CBoundValue m_bvDblClick;
    CBoundValue m_bvMouseDown;
    CBoundValue m_bvMouseMove;
    CBoundValue m_bvMouseUp;
    CBoundValue m_bvDragOver;
    CBoundValue m_bvDragDrop;
    std::unique_ptr<CFont> m_pFont; // the run-time window's font
    CRect m_rcText{0, 0, 0, 0};     // where the text was last drawn
    CRect m_rcText2{0, 0, 0, 0};
    int m_nTabCtrlId = 0;           // 0: on no tab page
    short m_nTabPage = 0;
    int m_bHasChangeEvent = 0;
    int m_nClassFlag = 0;
    std::unique_ptr<CHyperTracker> m_pTracker; // created on demand
    CHotSpotList* m_pHotSpots = nullptr;       // owned
    CRect m_rcPrevious{0, 0, 0, 0};   // at the last StorePosition
    CRect m_rcPrevBounds{0, 0, 0, 0}; // bounding rectangle then
    int m_nWidth = 0;                 // "Largeur"
    int m_nHeight = 0;                // "Hauteur"
    int m_bLocked = 0;
    // 1 each: [0] GetStateFlag, [1] resizable by handles, [3] hit-testable;
    // [2] and [4] are the designer's.
    int m_anStateFlags[5] = {1, 1, 1, 1, 1};

    // The kit's default font: the one the run view keeps, else its text.
    static LOGFONT KitDefaultLogFont();

    // Positions are archived as 16-bit signed values: every side is kept
    // within them.
    static constexpr LONG kMinSide = -32768;
    static constexpr LONG kMaxSide = 32767;
    static LONG ClampSide(long long value);
    // What bounds the position properties: the form object's size when the
    // form scrolls, else the view's client area.
    CSize GetPositionBounds();
    // No object of the view's multiple selection (or this one) is grouped.
    BOOL IsUngroupedSelection();
    // The name id of the Click procedure: "Click", "Change" or the tab
    // container's "Click".
    UINT GetClickEventId();
    // The class's defaults file; empty while no defaults directory is set.
    CString GetDefaultsPath();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    // Runs a procedure through the view; 0 without a view.
    int RunProcedure(CBoundValue& procedure, DISPPARAMS* args);
    int FireMouse(CBoundValue& procedure, int button, DWORD keyState, int x, int y);
    // The geometry record, made when missing.
    CHyperTracker& Geo();
    // Sends the frame rectangle to the main window's status bar.
    void ShowFrameRectInStatusBar();
    // Sets the view window's cursor.
    void SetViewCursor(int cursorId);
};
