// CHyperOb: construction, the neutral answers of the slots, attachment,
// selection, the shown and locked states, colours and fonts.
// HyperObGeometry.cpp has the rectangles and hit testing, HyperObPaint.cpp
// painting, updating and rotation.

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/HotSpot.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/draw/GdiObjects.h"

IMPLEMENT_SERIAL(CHyperOb, CHyperBaseOb, 0)

CHyperOb::CHyperOb()
{
    // Event procedures start as empty scripts, Enable and Visible as the
    // constant 1; the mouse and drag procedures take their argument lists
    // from the string after their event name's.
    for (CBoundValue* procedure : {&m_bvPumpData, &m_bvClick, &m_bvInitialize, &m_bvDblClick, &m_bvMouseDown,
                                   &m_bvMouseMove, &m_bvMouseUp, &m_bvDragOver, &m_bvDragDrop})
        procedure->SetExpression(nullptr);
    // Both are tested with GetLong() != 0, so a new object counts as enabled and visible until
    // these are changed.
    m_bvEnable.SetValue(CBoundValue::kConstant, "1");
    m_bvVisible.SetValue(CBoundValue::kConstant, "1");
    for (CBoundValue* procedure : {&m_bvMouseDown, &m_bvMouseMove, &m_bvMouseUp, &m_bvDragOver, &m_bvDragDrop})
        procedure->SetSignature(1, CString(), "*");
}

// The group info belongs to the object that holds it, although GetGroupInfo may lend it to other
// members of the group.
CHyperOb::~CHyperOb()
{
    delete m_pHotSpots; // the list deletes its hot spots
    m_pHotSpots = nullptr;
    delete m_pGroupInfo;
    m_pGroupInfo = nullptr;
}

// Creates the tracker on first use, so callers can rely on a valid reference even before
// AttachToView. IsSelected tests the pointer instead and creates nothing.
CHyperTracker& CHyperOb::Geo()
{
    if (!m_pTracker)
        EnsureGeometry();
    return *m_pTracker;
}

BOOL CHyperOb::IsSelected() const { return m_pTracker && m_pTracker->m_nStyle != 0; }

void CHyperOb::Serialize(CArchive& ar) { SerializeCommon(ar); }

// --- Defaults and flex layout ---------------------------------------------------------

void CHyperOb::GetClassCode(CString& out) { out = ::GetClassCode(GetRuntimeClass()->m_lpszClassName); }

// With both settings 0 the site is not told anything, so this call does not clear rules set
// earlier.
void CHyperOb::ApplyFlexLayout()
{
    if (m_nFlexHorizontal == 0 && m_nFlexVertical == 0)
        return;
    if (CFormSite* site = GetSite())
        site->SetFlexRules(this, m_nFlexHorizontal, m_nFlexVertical);
}

// Takes the design's default colours only if they were marked as set; otherwise the colours stay
// as they were. SerializeDefaults runs in either case, after the colours.
void CHyperOb::InitNew()
{
    CFormSite* site = GetSite();
    const HyperFormatDefaults* defaults = site ? site->Design().GetFormatDefaults() : nullptr;
    if (defaults && defaults->bSet) {
        m_crBack = defaults->crBack;
        m_crFore = defaults->crFore;
    }
    SerializeDefaults(1);
}

// --- Identity and attachment -------------------------------------------------------------

int CHyperOb::MakeObjectCode(const char* prefix, int n) { return MakeUniqueObjectCode(prefix, n); }

// The base class must store the site first, because looking up holder 0 can go through
// GetGroupInfo, which asks for the site. In this class holder 1 is null and holder 0 exists only
// for a group member.
void CHyperOb::SetSite(CFormSite* site)
{
    CHyperBaseOb::SetSite(site);
    if (CAnchorHolder* own = GetAnchorHolder(1))
        own->SetOwner(this);
    if (CAnchorHolder* holder = GetAnchorHolder(0))
        holder->SetOwner(this);
    if (CConnectLink* link = GetEndMarks())
        link->SetOwner(this);
}

// The order matters: InitNew reads the site, and the position needs the tracker. Without a rect
// the tracker keeps the rectangle it has, which is 50 by 50 when it was just made.
void CHyperOb::AttachToView(CFormSite* site, const RECT* rect, BOOL bNew)
{
    SetSite(site);
    EnsureGeometry();
    if (bNew)
        InitNew();
    if (rect) {
        // SetPosition gets a copy, so it works on a rectangle separate from the caller's.
        const CRect copy(*rect);
        SetPosition(&copy);
    }
    CHyperTracker& geo = Geo();
    // A reference rectangle that is already filled is kept; only an empty one is taken from the
    // current draw rectangle.
    if (geo.m_rectReference.IsRectEmpty())
        geo.m_rectReference = GetDrawRect();
    if (bNew)
        RecalcBounds();
}

// May be called again on an existing tracker: the rectangle survives, but the style returns to 0.
// The object is then deselected without a kDeselected event.
void CHyperOb::EnsureGeometry()
{
    if (!m_pTracker) {
        m_pTracker = std::make_unique<CHyperTracker>();
        m_pTracker->m_rect = CRect(0, 0, 50, 50);
    }
    m_pTracker->m_pOwner = this;
    m_pTracker->m_nHandleSize = kHandleSize;
    m_pTracker->m_nStyle = 0;
    m_pTracker->m_sizeMin = CSize(kMinWidth, kMinHeight);
}

// Creates an object of the most derived class through its runtime class, then lets CopyFrom fill
// it. The caller owns the result; null means the class could not be created or is not a CHyperOb.
CHyperOb* CHyperOb::Clone()
{
    CObject* made = GetRuntimeClass()->CreateObject();
    CHyperOb* copy = DYNAMIC_DOWNCAST(CHyperOb, made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(this);
    return copy;
}

IScriptObject* CHyperOb::GetObjectDispatch(BOOL addRef)
{
    if (addRef)
        return GetProxy();
    return this;
}

// --- Neutral answers ---------------------------------------------------------------------------

int CHyperOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle, (void)proposed;
    return 0;
}

int CHyperOb::DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase)
{
    (void)clipWindow, (void)dc, (void)window, (void)erase;
    return 0;
}

// The result pointer is not written here, so a caller must not read a value from it after this
// answer.
int CHyperOb::OnRunNotify(UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (void)code, (void)wParam, (void)lParam, (void)result;
    return 0;
}

int CHyperOb::OnViewMessage(UINT id, UINT code)
{
    (void)id, (void)code;
    return 0;
}

int CHyperOb::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)id, (void)hotSpot, (void)x, (void)y, (void)message;
    return 0;
}

int CHyperOb::SetPoints(const POINT* points, int count)
{
    (void)points, (void)count;
    return 0;
}

int CHyperOb::ConnectTo(CHyperOb* first, CHyperOb* second)
{
    (void)first, (void)second;
    return 0;
}

int CHyperOb::InsertPoint(int x, int y)
{
    (void)x, (void)y;
    return 0;
}

int CHyperOb::DeletePoint(int x, int y)
{
    (void)x, (void)y;
    return 0;
}

int CHyperOb::MovePoint(POINT point)
{
    (void)point;
    return 0;
}

BOOL CHyperOb::HasChangeEvent() { return m_bHasChangeEvent && IsOleControl(); }

void CHyperOb::GetToolTip(CString& out, int x, int y)
{
    (void)x, (void)y;
    out = m_strToolTip;
}

void CHyperOb::Refresh(BOOL recalc) { OnUpdate(recalc, FALSE); }

void CHyperOb::OnFontChanged() { OnUpdate(TRUE, FALSE); }

CGroupInfo* CHyperOb::CreateGroupInfo() { return new CGroupInfo; }

// --- Hot spots ----------------------------------------------------------------------------------

void CHyperOb::BuildHotSpots()
{
    if (m_pHotSpots && m_pHotSpots->GetSize() > 0)
        m_pHotSpots->InvalidateAll();
}

int CHyperOb::GetHotSpotCursor(int x, int y, UINT message, BOOL fire)
{
    // The hit test also receives the fire flag, so this query can do more than choose a cursor.
    // Without a list or a hit the answer is 0.
    if (m_pHotSpots && m_pHotSpots->HitTestAll(x, y, static_cast<int>(message), fire))
        return kCursorHotSpot;
    return 0;
}

// --- Sub-objects: snap points and connections ---------------------------------------------------

CAnchorHolder* CHyperOb::GetAnchorHolder(int which) { return GetGroupAnchorHolder(which, nullptr); }

CAnchorFmt* CHyperOb::GetAnchorFmt(int which)
{
    CAnchorHolder* holder = GetAnchorHolder(which);
    return holder ? holder->GetFormat() : nullptr;
}

// Only holder 0 of an object with a group id of 0 or more can come from the group; every other
// case returns the fallback.
CAnchorHolder* CHyperOb::GetGroupAnchorHolder(int which, CAnchorHolder* fallback)
{
    if (which != 0 || m_nGroupId < 0)
        return fallback;
    CGroupInfo* group = GetGroupInfo();
    CAnchorHolder* holder = group ? group->GetAnchorHolder(0) : nullptr;
    if (!holder)
        return fallback;
    // The holder is shared by the group, so its owner becomes whichever member asked last. Even a
    // plain lookup has this effect.
    holder->SetOwner(this);
    return holder;
}

BOOL CHyperOb::ResetSubObjects()
{
    if (CConnectLink* link = GetEndMarks())
        link->DetachFrom(nullptr);
    if (CAnchorHolder* holder = GetAnchorHolder(0))
        holder->ResetCounts();
    return TRUE;
}

BOOL CHyperOb::ResetMarks()
{
    if (CConnectLink* link = GetEndMarks()) {
        link->DetachEnd(0);
        link->DetachEnd(1);
    }
    // For a group member this can be the group's shared holder, so the connectors detached may
    // belong to the group as a whole.
    CAnchorHolder* holder = GetAnchorHolder(0);
    if (holder && holder->HasConnections())
        holder->DetachAllConnectors();
    return TRUE;
}

// An object without a site may snap. With one, snap points must be showing, the object must be
// outside any group, and no selecting may be in progress.
BOOL CHyperOb::CanSnapPoints()
{
    CFormSite* site = GetSite();
    if (!site)
        return TRUE;
    return site->Is(CFormSite::kShowingSnapPoints) && m_nGroupId < 0 && !site->Is(CFormSite::kSelecting);
}

// --- Groups ---------------------------------------------------------------------------------------

CGroupInfo* CHyperOb::GetGroupInfo()
{
    // The object's own info wins at once, whatever the mode. Otherwise the search works only while
    // designing, for a selected object in a group.
    if (m_pGroupInfo)
        return m_pGroupInfo;
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kDesigning) || !IsSelected() || m_nGroupId < 0)
        return nullptr;
    CObArray* selection = site->Design().GetMultiSelection();
    if (!selection)
        return nullptr;
    // Finds the selected member that carries the info for the same group id. The pointer is
    // borrowed and ends with that member, so callers must not delete or keep it.
    for (INT_PTR i = 0; i < selection->GetSize(); ++i) {
        CHyperOb* other = DYNAMIC_DOWNCAST(CHyperOb, selection->GetAt(i));
        if (other && other->m_nGroupId == m_nGroupId && other->m_pGroupInfo)
            return other->m_pGroupInfo;
    }
    return nullptr;
}

// --- Selection ------------------------------------------------------------------------------------

void CHyperOb::Select(BOOL primary)
{
    CFormSite* site = GetSite();
    // While the selection is hidden and the setting does not allow selecting, the style stays
    // unchanged and no event is raised; only the redraw and the stored position happen.
    if (site && site->Is(CFormSite::kSelectionHidden) && !HyperSettings()->m_bSelectWhileInserting) {
        InvalidateSelection();
        StorePosition();
        return;
    }
    CHyperTracker& geo = Geo();
    // Read before the style changes, so that the event marks a real transition. Going from
    // secondary to primary raises no second kSelected.
    const BOOL wasSelected = geo.m_nStyle != 0;
    geo.m_nStyle = primary ? kStylePrimary : kStyleSecondary;
    InvalidateSelection();
    StorePosition();
    // The hatched border bit may be set while the selection is invalidated and the position
    // stored, but it does not stay in the style afterwards.
    geo.m_nStyle &= ~static_cast<UINT>(CRectTracker::hatchedBorder);
    UpdateEndMarks();
    if (primary)
        ShowFrameRectInStatusBar();
    if (!wasSelected) {
        m_bSelectionChanged = 1;
        if (site)
            site->OnObjectEvent(CFormSite::kSelected, this);
    }
}

void CHyperOb::Deselect(BOOL invalidate)
{
    // Invalidation comes before the style is cleared, while the object still counts as selected.
    if (invalidate)
        InvalidateSelection();
    CHyperTracker& geo = Geo();
    const BOOL wasSelected = geo.m_nStyle != 0;
    geo.m_nStyle = 0;
    StorePosition();
    // Deselecting an object that was not selected raises no event and does not set the changed
    // flag.
    if (wasSelected) {
        m_bSelectionChanged = 1;
        if (CFormSite* site = GetSite())
            site->OnObjectEvent(CFormSite::kDeselected, this);
    }
}

void CHyperOb::ShowFrameRectInStatusBar()
{
    CFormSite* site = GetSite();
    if (!site)
        return;
    CRect frame;
    GetFrameRect(&frame, FALSE);
    site->Design().ShowFrameRect(frame);
}

void CHyperOb::SetViewCursor(int cursorId)
{
    if (CFormSite* site = GetSite())
        site->Window().ShowCursor(cursorId);
}

// --- Shown, locked, enabled --------------------------------------------------------------------------

BOOL CHyperOb::IsShown()
{
    CFormSite* site = GetSite();
    // While designing, Visible is ignored so that a hidden object can still be edited. Hidden
    // layers and tab pages apply in both modes.
    BOOL shown = (site && site->Is(CFormSite::kDesigning)) ? TRUE : (m_bvVisible.GetLong() != 0);
    if (site && site->GetContent()->GetFormOb() && !site->GetContent()->GetFormOb()->IsLayerVisible(m_nLayerId))
        shown = FALSE;
    // A tab control id of 0 means the object sits on no tab page. The test runs only if the object
    // is still shown, so a visible page cannot bring back an object on a hidden layer.
    if (shown && m_nTabCtrlId != 0 && site)
        shown = site->GetContent()->IsTabPageShown(static_cast<UINT>(m_nTabCtrlId), m_nTabPage);
    return shown;
}

// An object that is not shown counts as locked, even with m_bLocked at 0. After that a locked
// layer decides, and the object's own flag comes last.
BOOL CHyperOb::IsLocked()
{
    if (!IsShown())
        return TRUE;
    CFormSite* site = GetSite();
    if (site && site->GetContent()->GetFormOb() && site->GetContent()->GetFormOb()->IsLayerLocked(m_nLayerId))
        return TRUE;
    return m_bLocked != 0;
}

BOOL CHyperOb::IsEnabledAndShown() { return m_bvEnable.GetLong() != 0 && IsShown(); }

BOOL CHyperOb::CanResize()
{
    CFormSite* site = GetSite();
    // This mode forbids resizing whatever the object's own state flag says.
    if (site && site->Is(CFormSite::kSnappingToCentres))
        return FALSE;
    return m_anStateFlags[1] != 0;
}

// --- Colours and fonts -------------------------------------------------------------------------------

COLORREF CHyperOb::GetFormBackColor() const
{
    CFormSite* site = GetSite();
    // The form's colour is used when the content has a form object; otherwise the base class
    // answers.
    if (site && site->GetContent()->GetFormOb())
        return site->GetContent()->GetFormOb()->GetBackColor();
    return CHyperBaseOb::GetFormBackColor();
}

COLORREF* CHyperOb::GetViewSettings()
{
    CFormSite* site = GetSite();
    return site ? site->GetContent()->GetCustomColors() : nullptr;
}

BOOL CHyperOb::GetForeColor(COLORREF* out)
{
    // The value -1 stands for no colour of its own: the text then takes the system's button text
    // colour, and GetBackColor takes the form's background in the same way.
    if (out)
        *out = m_crFore == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNTEXT) : m_crFore;
    return TRUE;
}

BOOL CHyperOb::GetBackColor(COLORREF* out)
{
    if (out)
        *out = m_crBack == static_cast<COLORREF>(-1) ? GetFormBackColor() : m_crBack;
    return TRUE;
}

BOOL CHyperOb::GetLogFont(LOGFONT* out, BOOL resolved)
{
    // Unresolved, the caller gets the stored font as it is, possibly with height 0. Resolved, a
    // height of 0 is replaced by the form's or the kit's font.
    if (out)
        *out = resolved ? ResolveLogFont(m_font.GetLogFont()) : *m_font.GetLogFont();
    return TRUE;
}

// Tries the object's font, then the form's, then the kit's default. Only a height of exactly 0 is
// passed over, so a negative height such as -13 counts as a font. The whole LOGFONT comes from one
// source; fields are not mixed.
LOGFONT CHyperOb::ResolveLogFont(const LOGFONT* lf)
{
    if (lf && lf->lfHeight != 0)
        return *lf;
    CFormSite* site = GetSite();
    LOGFONT formFont;
    if (site && site->GetContent()->GetFormOb() && site->GetContent()->GetFormOb()->GetFormLogFont(&formFont))
        return formFont;
    return KitDefaultLogFont();
}

LOGFONT CHyperOb::KitDefaultLogFont()
{
    // The run view fills the kit's record from the default font text; before
    // any view did, the text itself gives it.
    LOGFONT lf = HyperSettings()->m_lfControlFont;
    // The parsed font is returned but not stored in the settings, so the text is parsed again on
    // each call until the record is filled. If the text does not load or parse, the result keeps
    // height 0.
    if (lf.lfHeight == 0) {
        CHyperLogFont font;
        if (font.SetFromStringId(kIdsDefaultObjectFont))
            lf = *font.GetLogFont();
    }
    return lf;
}

// Only copies the font; it does not call OnFontChanged, so the caller sees to any update.
void CHyperOb::SetFontObject(const LOGFONT& lf) { m_font = lf; }
