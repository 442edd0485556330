/*
 * Lays out, draws, archives and runs a tab control whose tabs stand for pages of other form
 * objects. An object belongs to a page by two numbers, the control's id and the page id, so both
 * must survive copying, pasting and archiving together. UpdateTabCtrl feeds captions, font and
 * style to m_layout and derives m_rcPage; drawing, tips, clicks and the page tests run it before
 * they use either. A click or a script put changes m_nCurrentPage and repaints, and the click
 * alone also runs the event procedure.
 */
#include "forms/objects/TabCtrlOb.h"
#include "forms/kit/FormContent.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/Rot90DC.h"
#include "forms/script/FormSite.h"
#include "forms/script/EventArgs.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cstdio>
#include <random>

IMPLEMENT_SERIAL(CTabButton, CObject, 0)
IMPLEMENT_SERIAL(CArrayTabButton, CObArray, 0)
IMPLEMENT_SERIAL(CTabCtrlOb, CHyperOb, 0)

namespace {

// The level the tabs in an archive are read and written at (0: no page id).
thread_local int g_tabLevel = 0;

// The archive levels: 0 before version 141, 1 at 141, 2 from 142.
constexpr WORD kVersionTabButtonPages = 141;
constexpr WORD kVersionTabColours = 142;
constexpr int kLevelCurrent = 2;

int LevelOfVersion(WORD version)
{
    if (version >= kVersionTabColours)
        return 2;
    return version >= kVersionTabButtonPages ? 1 : 0;
}

// Pens of one drawing, in the slots' order.
enum PenSlot { kHighlight = 0, kDarkShadow = 1, kShadow = 2, kLight = 3 };

// The smallest archived tab: two empty strings.
constexpr UINT kMinTabBytes = 2;

} // namespace

// --- One tab -----------------------------------------------------------------------------------

CTabButton::LevelScope::LevelScope(int level) : m_nPrevious(g_tabLevel) { g_tabLevel = level; }
// Putting back the previous level lets scopes nest and keeps a level from leaking into the next
// archive on the same thread, even when reading throws.
CTabButton::LevelScope::~LevelScope() { g_tabLevel = m_nPrevious; }

void CTabButton::CopyFrom(const CTabButton* other)
{
    if (!other || other == this)
        return;
    m_strCaption = other->m_strCaption;
    m_strToolTip = other->m_strToolTip;
    // The page id goes along, so the copied tab still names the same page of objects.
    m_nPageId = other->m_nPageId;
}

BOOL CTabButton::IsEqual(const CTabButton* other) const
{
    return other && m_strCaption == other->m_strCaption && m_strToolTip == other->m_strToolTip &&
           m_nPageId == other->m_nPageId;
}

// The archive is the only argument, so the layout comes from g_tabLevel. Call this inside a
// LevelScope that matches the data: a wrong level would read or skip a page id and shift
// everything after it. At level 0 the id is left alone, and the control numbers the tabs
// afterwards.
void CTabButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strCaption << m_strToolTip;
        if (g_tabLevel >= 1)
            ar << m_nPageId;
        return;
    }
    ar >> m_strCaption >> m_strToolTip;
    if (g_tabLevel >= 1)
        ar >> m_nPageId;
}

// --- The list of tabs --------------------------------------------------------------------------

CArrayTabButton::~CArrayTabButton() { RemoveAllTabs(TRUE); }

// Appends deep copies and does not clear the list first; a caller that wants an exact copy must
// empty it, as CTabCtrlOb::CopyFrom does.
void CArrayTabButton::CopyFrom(const CArrayTabButton* other)
{
    if (!other || other == this)
        return;
    for (INT_PTR i = 0; i < other->GetSize(); ++i) {
        auto* tab = new CTabButton;
        tab->CopyFrom(other->GetTab(i));
        Add(tab);
    }
}

// Order counts: the same tabs in another sequence are not equal.
BOOL CArrayTabButton::IsEqual(const CArrayTabButton* other) const
{
    if (!other || other->GetSize() != GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (!GetTab(i) || !GetTab(i)->IsEqual(other->GetTab(i)))
            return FALSE;
    return TRUE;
}

// Storing uses the CObArray format, while loading reads the count and the objects itself, so that
// each one is asked for as a CTabButton.
void CArrayTabButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObArray::Serialize(ar);
        return;
    }
    const DWORD count = ar.ReadCount();
    // The count comes from the archive, so it is checked against the smallest tab size before the
    // loop relies on it.
    ar.CheckCount(count, kMinTabBytes);
    // A null object is skipped, so the list may end up shorter than the stored count.
    for (DWORD i = 0; i < count; ++i)
        if (CObject* read = ar.ReadOwnedObject(RUNTIME_CLASS(CTabButton)))
            Add(read);
}

// With deleteTabs the list destroys its tabs; without it only the pointers are dropped and the
// caller becomes responsible for the objects.
void CArrayTabButton::RemoveAllTabs(BOOL deleteTabs)
{
    if (deleteTabs) {
        while (GetSize() > 0) {
            CObject* first = GetAt(0);
            // The entry leaves the array before its object is deleted, so the array holds no
            // dangling pointer in between.
            RemoveAt(0);
            delete first;
        }
    }
    RemoveAll();
}

// A tab that is not in this list is neither removed nor deleted, even with deleteTab set.
void CArrayTabButton::RemoveTab(CTabButton* tab, BOOL deleteTab)
{
    const int index = FindTab(tab);
    if (index < 0)
        return;
    RemoveAt(index);
    if (deleteTab)
        delete tab;
}

// Compares pointers, not contents: an equal copy of a tab is not found and gives -1.
int CArrayTabButton::FindTab(const CTabButton* tab) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == tab)
            return static_cast<int>(i);
    return -1;
}

// The tip starts out as the caption. The page id is not assigned here; CTabCtrlOb::AddTab does
// that. The list keeps ownership of the returned tab.
CTabButton* CArrayTabButton::AddTab(const CString& caption)
{
    auto* tab = new CTabButton;
    tab->m_strCaption = caption;
    tab->m_strToolTip = caption;
    Add(tab);
    return tab;
}

// --- The tab control ------------------------------------------------------------------------------

CTabCtrlOb::CTabCtrlOb() : m_pTabs(std::make_unique<CArrayTabButton>())
{
    // No site is known yet, so this id is not compared with other controls; InitNew does that.
    m_nTabCtrlIdent = NewTabControlId(nullptr);
    m_crBack = GetSysColor(COLOR_BTNFACE);
    // Click takes the previous page: its argument list is the string after its name's.
    m_bvClick.SetSignature(1, CString(), "*");
}

CTabCtrlOb::~CTabCtrlOb() = default;

// Draws random numbers until one is nonzero and unused in the site's content. Without a site only
// zero is refused. The generator is seeded once per thread and kept between calls.
UINT CTabCtrlOb::NewTabControlId(CFormSite* site)
{
    static thread_local std::mt19937 random(std::random_device{}());
    for (;;) {
        const UINT id = static_cast<UINT>(random());
        if (id != 0 && (!site || !site->GetContent()->FindTabControl(id)))
            return id;
    }
}

// Gives a pasted tab control a new id when the form already has its old one, and moves its pasted
// page objects along. If the form holds 7 and a pasted control is also 7, the control may become
// 913, and the pasted objects that carried 7 then carry 913. Objects outside the given array are
// not touched.
void CTabCtrlOb::RenewPastedIds(CFormSite* site, CObject** objects, int count)
{
    if (!site || !objects)
        return;
    for (int i = 0; i < count; ++i) {
        auto* tab = DYNAMIC_DOWNCAST(CTabCtrlOb, objects[i]);
        // A control whose id is still free in the form keeps it, and its page objects then need no
        // change.
        if (!tab || !site->GetContent()->FindTabControl(tab->GetTabControlId()))
            continue;
        const UINT old = tab->GetTabControlId();
        UINT fresh = NewTabControlId(site);
        // Nor may it meet another control of the same paste.
        for (BOOL clash = TRUE; clash;) {
            // Each new draw is compared with the whole paste again, since it may meet a control
            // that an earlier draw did not.
            clash = FALSE;
            for (int j = 0; j < count; ++j)
                if (auto* other = DYNAMIC_DOWNCAST(CTabCtrlOb, objects[j]); other && other->GetTabControlId() == fresh)
                    clash = TRUE;
            if (clash)
                fresh = NewTabControlId(site);
        }
        tab->SetTabControlId(fresh);
        // Only the control id is replaced; the page number stays, because the control's tabs keep
        // their page ids.
        for (int j = 0; j < count; ++j)
            if (auto* object = DYNAMIC_DOWNCAST(CHyperOb, objects[j]);
                object && object != tab && static_cast<UINT>(object->m_nTabCtrlId) == old)
                object->m_nTabCtrlId = static_cast<int>(fresh);
    }
}

// --- Archive ---

void CTabCtrlOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    // Without a document (clipboard, drag, defaults) the current layout is
    // written and read back by its tag, so a pasted control keeps its page ids.
    const BOOL documented = ar.m_pDocument != nullptr;
    // With a document the file version decides the level: 140 gives 0, 141 gives 1, and 142 or
    // later gives 2.
    const int documentLevel = documented ? LevelOfVersion(ar.GetFileVersion()) : kLevelCurrent;
    ObjectArchiveTag tag(ar, this, documentLevel);
    if (ar.IsStoring()) {
        tag.Write();
        const int v = documentLevel;
        // The reading half below must follow this order and these widths: id, next page id and
        // layout, then the parts of levels 1 and 2, then the tabs.
        ar << static_cast<DWORD>(m_nTabCtrlIdent) << m_nNextPageId << static_cast<LONG>(m_nLayout);
        if (v >= 1)
            ar << static_cast<LONG>(m_nButtonShape) << static_cast<LONG>(m_nStyleOnglet) << m_nCurrentPage;
        if (v == 2) {
            ar << static_cast<DWORD>(m_crFore) << static_cast<DWORD>(m_crBack);
            m_font.Serialize(ar);
        }
        const CTabButton::LevelScope scope(v);
        m_pTabs->Serialize(ar);
        return;
    }
    // Level 0 data has no current page, so a page left from before must be cleared here for the
    // fallback at the end to work.
    m_nCurrentPage = 0;
    const BOOL tagged = tag.Read();
    int v = documentLevel;
    // The tag's own version counts here, held between 0 and 2: a tag of 5 is read as level 2. Data
    // without a tag is read as level 0.
    if (!documented)
        v = tagged ? std::clamp(tag.GetVersion(), 0, kLevelCurrent) : 0;
    DWORD id = 0;
    LONG layout = 0;
    ar >> id >> m_nNextPageId >> layout;
    m_nTabCtrlIdent = id;
    m_nLayout = layout;
    if (v >= 1) {
        LONG shape = 0, style = 0;
        ar >> shape >> style >> m_nCurrentPage;
        m_nButtonShape = shape;
        m_nStyleOnglet = style;
    }
    if (v == 2) {
        DWORD fore = 0, back = 0;
        ar >> fore >> back;
        m_crFore = fore;
        m_crBack = back;
        m_font.Serialize(ar);
    }
    // Reading the list appends to it, so the old tabs must go first.
    FreeTabs();
    {
        const CTabButton::LevelScope scope(v);
        m_pTabs->Serialize(ar);
    }
    // Level 0 tabs carry no page ids, so their positions become the ids: three tabs get 0, 1 and
    // 2, and the next new tab gets 4.
    if (v == 0) {
        for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i)
            m_pTabs->GetTab(i)->m_nPageId = static_cast<WORD>(i);
        m_nNextPageId = static_cast<WORD>(m_pTabs->GetSize() + 1);
    }
    // A current page of 0 counts as not set, and the first tab's page is taken. An empty control
    // keeps 0.
    if (m_nCurrentPage == 0 && m_pTabs->GetSize() > 0)
        m_nCurrentPage = m_pTabs->GetTab(0)->m_nPageId;
    m_bItemsPending = m_bStylePending = TRUE;
}

// --- Properties ---

void CTabCtrlOb::OnUpdate(BOOL redraw, int hint)
{
    CHyperOb::OnUpdate(redraw, hint);
    m_bStylePending = TRUE;
}

CPropOb* CTabCtrlOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    struct Choice {
        const char* text;
        int value;
    };
    CPropCombo* combo = nullptr;
    // The lambda refers to combo itself, so each case must create the combo before calling add.
    // The choices are filled in only for a nonzero context; otherwise the property holds just its
    // value.
    auto add = [&](std::initializer_list<Choice> choices) {
        if (context)
            for (const Choice& choice : choices)
                combo->AddChoice(CString(choice.text), choice.value);
    };
    switch (propertyId) {
    case kIdsPropStyleOnglet:
        combo = new CPropCombo(m_nStyleOnglet, propertyId);
        add({{"0 - Sur une ligne", 0}, {"1 - Sur plusieurs ligne", 1}});
        break;
    case kIdsPropButtonShape:
        combo = new CPropCombo(m_nButtonShape, propertyId);
        add({{"0 - Normal", 0}, {"1 - Bouton 3D", 1}, {"2 - Bouton plat", 2}});
        break;
    case kIdsPropLayout:
        combo = new CPropCombo(m_nLayout, propertyId);
        // The numbers shown to the user are not the stored ones: "1 - Left" stores 2 and "3 - Top"
        // stores 0. The order here is for display, and changing a value would alter the meaning of
        // archived layouts.
        add({{"1 - Left", 2}, {"2 - Right", 3}, {"3 - Top", 0}, {"4 - Bottom", 1}});
        break;
    default: return nullptr;
    }
    combo->m_bApplyOnChange = TRUE;
    return combo;
}

void CTabCtrlOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    for (UINT id : {kIdsPropStyleOnglet, kIdsPropButtonShape, kIdsPropLayout})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CTabCtrlOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    const CTabCtrlOb* other = DYNAMIC_DOWNCAST(CTabCtrlOb, source);
    if (!other || other == this)
        return;
    // The id is copied too, so the copy starts out as a twin of its source; InitNew and
    // RenewPastedIds are where such a clash in a form is resolved.
    m_nTabCtrlIdent = other->m_nTabCtrlIdent;
    m_nNextPageId = other->m_nNextPageId;
    m_nCurrentPage = other->m_nCurrentPage;
    m_nLayout = other->m_nLayout;
    m_nStyleOnglet = other->m_nStyleOnglet;
    m_nButtonShape = other->m_nButtonShape;
    // The list's CopyFrom only appends, so the tabs held so far are destroyed first.
    FreeTabs();
    m_pTabs->CopyFrom(other->m_pTabs.get());
    m_bItemsPending = m_bStylePending = TRUE;
}

// Covers the ids, the style choices, the current page and the tabs in order. Colours, font and
// position are not compared, so two controls that differ only there count as the same.
BOOL CTabCtrlOb::IsSameTabLayout(const CTabCtrlOb* other) const
{
    return other && m_nTabCtrlIdent == other->m_nTabCtrlIdent && m_nNextPageId == other->m_nNextPageId &&
           m_nLayout == other->m_nLayout && m_nButtonShape == other->m_nButtonShape &&
           m_nStyleOnglet == other->m_nStyleOnglet && m_nCurrentPage == other->m_nCurrentPage &&
           m_pTabs->IsEqual(other->m_pTabs.get());
}

// --- Geometry ---

int CTabCtrlOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle, (void)proposed;
    return TRUE;
}

CRect CTabCtrlOb::RecalcRect()
{
    const CRect r = CHyperOb::RecalcRect();
    m_bStylePending = TRUE;
    return r;
}

void CTabCtrlOb::InitNew()
{
    const CRect place(0, 0, 150, 100);
    SetPosition(&place);
    // Sample tabs are added only to an empty control; one that already has tabs keeps them.
    if (m_pTabs->GetSize() == 0) {
        for (int i = 1; i <= 3; ++i) {
            char caption[16];
            std::snprintf(caption, sizeof caption, "Tab %d", i);
            AddTab(CString(caption));
        }
    }
    // The lookup may find this very control, which is no clash; only a different control with the
    // same id forces a new one.
    if (CFormSite* site = GetSite(); site && site->GetContent()->FindTabControl(m_nTabCtrlIdent) &&
                                         site->GetContent()->FindTabControl(m_nTabCtrlIdent) != this)
        m_nTabCtrlIdent = NewTabControlId(site);
    CHyperOb::InitNew();
}

// Takes the page id from a counter, not from the tab's position: with m_nNextPageId at 4 the new
// tab gets 4 and the counter moves to 5. Tabs added through the list alone would miss this step.
CTabButton* CTabCtrlOb::AddTab(const CString& caption)
{
    CTabButton* tab = m_pTabs->AddTab(caption);
    tab->m_nPageId = m_nNextPageId++;
    m_bItemsPending = TRUE;
    return tab;
}

// Turns the current page id into a tab index; -1 means that no tab has that page, for instance
// when there are no tabs.
int CTabCtrlOb::GetCurrentTabPosition() const
{
    for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i)
        if (m_pTabs->GetTab(i)->m_nPageId == m_nCurrentPage)
            return static_cast<int>(i);
    return -1;
}

BOOL CTabCtrlOb::EnsureTabWindow() { return UpdateTabCtrl(); }

// Rebuilds the layout in full on each call, whatever the pending flags say, so callers see the
// present captions, font and size. The flags are cleared at the end.
BOOL CTabCtrlOb::UpdateTabCtrl()
{
    CRect draw = GetDrawRect();
    draw.NormalizeRect();
    std::vector<CString> captions;
    captions.reserve(static_cast<size_t>(m_pTabs->GetSize()));
    for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i)
        captions.push_back(m_pTabs->GetTab(i)->m_strCaption);
    const LOGFONT font = ResolveLogFont(m_font.GetLogFont());
    // The layout gets only a size, so its rectangles and hit tests count from the control's own
    // top left corner. Whoever uses them must add or subtract the draw rectangle's origin.
    m_layout.Layout(captions, font, m_nLayout, m_nButtonShape != kShapeTabs, m_nStyleOnglet == 1, draw.Size(),
                    GetCurrentTabPosition());
    // This reads the item rectangle that Layout has just computed, so it must come second.
    RecalcPageRect();
    m_bItemsPending = m_bStylePending = FALSE;
    return TRUE;
}

// Answers in the coordinates of the draw rectangle: items of (0, 0, 120, 20) in a control at (50,
// 30) come out as (50, 30, 170, 50). Without any items the result is an empty rectangle at 0, 0,
// not at the control.
void CTabCtrlOb::GetTabItemsRect(RECT* out)
{
    if (!out)
        return;
    CRect items(0, 0, 0, 0);
    if (EnsureTabWindow()) {
        items = m_layout.GetItemsRect();
        if (!items.IsRectEmpty()) {
            CRect draw = GetDrawRect();
            draw.NormalizeRect();
            items.OffsetRect(draw.left, draw.top);
        }
    }
    *out = items;
}

// The page is what the tabs leave over, with one pixel between. A control of (0, 0, 150, 100) with
// tabs on top whose bottom is 20 gets the page (0, 21, 149, 99). Without items it takes the whole
// area. It relies on the last layout and does not refresh it.
void CTabCtrlOb::RecalcPageRect()
{
    CRect page = GetDrawRect();
    page.NormalizeRect();
    // Draw3DRect draws on the right and bottom coordinates themselves, so they are pulled in by
    // one to keep the frame inside the control.
    page.right -= 1;
    page.bottom -= 1;
    CRect items = m_layout.GetItemsRect();
    if (!items.IsRectEmpty()) {
        CRect draw = GetDrawRect();
        draw.NormalizeRect();
        items.OffsetRect(draw.left, draw.top);
        switch (m_nLayout) {
        case kLayoutBottom: page.bottom = items.top - 1; break;
        case kLayoutLeft: page.left = items.right + 1; break;
        case kLayoutRight: page.right = items.left - 1; break;
        default: page.top = items.bottom + 1; break;
        }
    }
    m_rcPage = page;
}

void CTabCtrlOb::GetPageRect(RECT* out)
{
    if (out)
        *out = m_rcPage;
}

// The rectangle must lie wholly inside the page less a border of 2, which holds when cutting it
// with that area changes nothing. For the page (0, 21, 149, 99) the area is (2, 23, 147, 97): (2,
// 23, 50, 50) passes and (1, 23, 50, 50) does not.
BOOL CTabCtrlOb::IsRectInPage(RECT rect)
{
    UpdateTabCtrl();
    CRect page = m_rcPage;
    page.DeflateRect(2, 2);
    page.NormalizeRect();
    CRect r(rect);
    r.NormalizeRect();
    CRect common;
    common.IntersectRect(r, page);
    return common == r;
}

// Lists the form objects that carry both this control's id and the given page. The list borrows
// the pointers. Clearing comes before the site test, so without a site a cleared list is returned
// empty.
void CTabCtrlOb::CollectPageObjects(WORD pageId, CObList* out, BOOL clear)
{
    if (!out)
        return;
    if (clear)
        out->RemoveAll();
    CFormSite* site = GetSite();
    if (!site)
        return;
    for (INT_PTR i = 0; i < site->GetContent()->GetObjects().GetSize(); ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperOb, site->GetContent()->GetObjects().GetAt(i));
        // Objects keep the id as an int while the control has it unsigned, so an id from
        // 0x80000000 up is stored as a negative number; the cast makes the two comparable again.
        if (object && object != this && static_cast<UINT>(object->m_nTabCtrlId) == m_nTabCtrlIdent &&
            static_cast<WORD>(object->m_nTabPage) == pageId)
            out->AddTail(object);
    }
}

// The result is the number of tabs, not of objects found. The list is cleared once at most, and
// FALSE is passed on so that each page adds to the previous ones.
int CTabCtrlOb::CollectAllPageObjects(CObList* out, BOOL clear)
{
    if (out && clear)
        out->RemoveAll();
    for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i)
        CollectPageObjects(m_pTabs->GetTab(i)->m_nPageId, out, FALSE);
    return static_cast<int>(m_pTabs->GetSize());
}

// Unites the rectangles of the objects on all pages and tells whether they fit the present page
// with 4 pixels to spare on each side. No objects count as fitting. With grow, out receives the
// control size that would hold them, but the answer still concerns the present page.
BOOL CTabCtrlOb::GetPagesExtent(const RECT& ignored, RECT* out, BOOL grow)
{
    (void)ignored;
    CObList objects;
    CollectAllPageObjects(&objects, TRUE);
    CRect extent(0, 0, 0, 0);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CHyperOb*>(objects.GetNext(pos));
        CRect r = object->GetDrawRect();
        r.NormalizeRect();
        if (extent.IsRectEmpty())
            extent = r;
        else
            extent.UnionRect(extent, r);
    }
    UpdateTabCtrl();
    CRect inner = m_rcPage;
    inner.DeflateRect(4, 4);
    CRect common;
    common.IntersectRect(extent, inner);
    const BOOL fits = extent.IsRectEmpty() || common == extent;
    if (grow) {
        // A size whose page holds them by the rule above: 4 around them, a
        // pixel more where the page stops short of the right and bottom
        // edges, and the tabs with their inset and the page's gap.
        const CRect items = m_layout.GetItemsRect();
        // With tabs on top, 20 high and starting 2 below the edge, objects in (10, 40, 60, 80)
        // give (6, 13, 65, 85). The page of such a control is (6, 36, 64, 84), and less 4 on each
        // side that is exactly the objects' rectangle.
        extent.InflateRect(4, 4, 5, 5);
        switch (m_nLayout) {
        case kLayoutBottom: extent.bottom += items.Height() + 2; break;
        case kLayoutLeft: extent.left -= items.Width() + 3; break;
        case kLayoutRight: extent.right += items.Width() + 2; break;
        default: extent.top -= items.Height() + 3; break;
        }
    }
    if (out)
        *out = extent;
    return fits;
}

void CTabCtrlOb::FreeTabs()
{
    if (m_pTabs)
        m_pTabs->RemoveAllTabs(TRUE);
    m_bItemsPending = TRUE;
}

// --- Hit testing, tips and the page switch ---

int CTabCtrlOb::HitTest(int x, int y)
{
    const int hit = CHyperOb::HitTest(x, y);
    if (hit < 0)
        return hit;
    CObList objects;
    CollectPageObjects(m_nCurrentPage, &objects, TRUE);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CHyperOb*>(objects.GetNext(pos));
        if (object->IsShown() && object->HitTest(x, y) >= 0)
            return -1;
    }
    return hit;
}

// The control's own tip is the fallback when the point is on no tab. A tab with an empty tip still
// replaces it.
void CTabCtrlOb::GetToolTip(CString& out, int x, int y)
{
    out = m_strToolTip;
    UpdateTabCtrl();
    CRect draw = GetDrawRect();
    draw.NormalizeRect();
    const int index = m_layout.HitTest(CPoint(x - draw.left, y - draw.top));
    if (index >= 0 && index < m_pTabs->GetSize())
        out = m_pTabs->GetTab(index)->m_strToolTip;
}

void CTabCtrlOb::RepaintView()
{
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return;
    // The whole client area is invalidated, not just the control, because the objects of a page
    // are separate form objects.
    site->InvalidateClient(nullptr, TRUE);
}

// Switches the page for code 1, which FireMouseDown passes on as the button number, with the point
// packed into lParam. The return value is 0 whether or not the page changed, so it tells a caller
// nothing about the switch.
int CTabCtrlOb::OnRunNotify(UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (void)wParam, (void)result;
    const WORD previous = m_nCurrentPage;
    if (code == 1) {
        if (!EnsureTabWindow())
            return 0;
        CRect draw = GetDrawRect();
        draw.NormalizeRect();
        // The halves are read as signed 16-bit numbers, so a point left of or above the origin
        // stays negative: 0xFFFD is -3, not 65533.
        const CPoint at(static_cast<SHORT>(LOWORD(lParam)) - draw.left, static_cast<SHORT>(HIWORD(lParam)) - draw.top);
        const int index = m_layout.HitTest(at);
        if (index >= 0 && index < m_pTabs->GetSize())
            m_nCurrentPage = m_pTabs->GetTab(index)->m_nPageId;
    }
    // A click beside the tabs or on the current one stops here, without repaint or event.
    if (m_nCurrentPage == previous)
        return 0;
    m_bStylePending = TRUE;
    RepaintView();
    CFormSite* site = GetSite();
    // In design mode the page still changes, but no script runs. The event comes after the switch,
    // so the procedure already sees the new tab as current.
    if (site && !site->Is(CFormSite::kDesigning)) {
        CEventArgs args;
        // The argument is the id of the page that was left, not the position of its tab.
        args.AppendShort(static_cast<SHORT>(previous));
        site->Running().RunEventProcedure(&m_bvClick, &args);
    }
    return 0;
}

// The page is switched before the base class handles the press. Only the switch uses document
// coordinates; the base class gets the point as it came in.
int CTabCtrlOb::FireMouseDown(int button, DWORD keyState, int x, int y)
{
    CPoint at(x, y);
    if (CFormSite* site = GetSite())
        site->ClientToDoc(&at);
    LRESULT result = 0;
    OnRunNotify(static_cast<UINT>(button), keyState, MAKELPARAM(at.x, at.y), &result);
    return CHyperOb::FireMouseDown(button, keyState, x, y);
}

// --- Script members ---

namespace {

constexpr ScriptMemberEntry kTabCtrlObMembers[] = {
    {"Tab", CTabCtrlOb::kDispidTab, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CTabCtrlOb, &CTabCtrlOb::ScriptGetTab>, &ScriptMember<CTabCtrlOb, &CTabCtrlOb::ScriptPutTab>},
};

} // namespace

const ScriptMemberTable CTabCtrlOb::memberTable = {&CHyperOb::memberTable, kTabCtrlObMembers};

// Scripts work with tab positions counted from 0, not with page ids; -1 means no current tab.
HRESULT CTabCtrlOb::ScriptGetTab(ScriptCall& call) { return call.Return(static_cast<LONG>(GetCurrentTabPosition())); }

HRESULT CTabCtrlOb::ScriptPutTab(ScriptCall& call)
{
    LONG position = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &position);
    if (FAILED(hr))
        return hr;
    // A position out of range is ignored and reported as success: with three tabs, 3 and -1 change
    // nothing.
    if (position < 0 || position >= m_pTabs->GetSize() || position == GetCurrentTabPosition())
        return S_OK;
    m_nCurrentPage = m_pTabs->GetTab(position)->m_nPageId;
    m_bStylePending = TRUE;
    // Unlike a click, a change by script repaints without running the Click procedure, so a
    // procedure that sets Tab does not call itself this way.
    RepaintView();
    return S_OK;
}

// --- Drawing ---

void CTabCtrlOb::MakePens()
{
    // The colours must stay in the order of PenSlot, because Pen finds its pen by that index.
    constexpr int colours[4] = {COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_3DLIGHT};
    for (int i = 0; i < 4; ++i)
        m_apPens[i] = std::make_unique<CPen>(PS_SOLID, 1, GetSysColor(colours[i]));
}

void CTabCtrlOb::DeletePens()
{
    for (auto& pen : m_apPens)
        pen.reset();
}

// Creates all four pens when the wanted one is missing. The pointer belongs to m_apPens and is
// valid until the next MakePens or DeletePens.
CPen* CTabCtrlOb::Pen(int which)
{
    if (!m_apPens[which])
        MakePens();
    return m_apPens[which].get();
}

void CTabCtrlOb::Draw(CDC* dc)
{
    if (!dc || !EnsureTabWindow())
        return;
    // Fresh pens for each drawing pick up the current system colours; they are released again at
    // the end.
    MakePens();
    // Only the tab shape has a page panel; the button shapes show just their buttons. The panel is
    // painted before the tabs, so the selected tab can cover part of its frame.
    if (m_nButtonShape == kShapeTabs) {
        dc->FillSolidRect(&m_rcPage, m_crBack);
        Draw3DRect(dc, m_rcPage.left, m_rcPage.top, m_rcPage.right, m_rcPage.bottom, FALSE);
    }
    CRect draw = GetDrawRect();
    draw.NormalizeRect();
    for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i) {
        CRect item;
        if (!m_layout.GetItemRect(static_cast<int>(i), &item))
            continue;
        item.OffsetRect(draw.left, draw.top);
        const BOOL selected = m_pTabs->GetTab(i)->m_nPageId == m_nCurrentPage;
        DrawTabFace(dc, static_cast<int>(i), item.left, item.top, item.right, item.bottom, selected);
        DrawTabCaption(dc, static_cast<int>(i), item.left, item.top, item.right, item.bottom, selected);
    }
    DeletePens();
}

namespace {

// Draws a connected line through `points` with `pen`, from the first point
// when `from`, else on from where the last line ended.
void Polyline(CDC* dc, CPen* pen, std::initializer_list<POINT> points, BOOL from = TRUE)
{
    // The old pen goes back at the end because the pens are deleted after the drawing, and a pen
    // must not be deleted while it is selected. The current position is not restored, and calls
    // with from set to FALSE depend on that.
    CPen* old = dc->SelectObject(pen);
    BOOL first = from;
    for (const POINT& p : points) {
        if (first)
            dc->MoveTo(p);
        else
            dc->LineTo(p);
        first = FALSE;
    }
    dc->SelectObject(old);
}

} // namespace

// Two nested frames give the raised look, light at the top left and dark at the bottom right;
// sunken swaps them. LineTo leaves out its end point, so each second line starts where the first
// one stopped and fills that corner.
void CTabCtrlOb::Draw3DRect(CDC* dc, int l, int t, int r, int b, BOOL sunken)
{
    CPen* outerTopLeft = Pen(sunken ? kDarkShadow : kHighlight);
    CPen* outerBottomRight = Pen(sunken ? kHighlight : kDarkShadow);
    CPen* innerTopLeft = Pen(sunken ? kShadow : kLight);
    CPen* innerBottomRight = Pen(sunken ? kLight : kShadow);
    Polyline(dc, outerTopLeft, {{l, b}, {l, t}, {r, t}});
    Polyline(dc, outerBottomRight, {{r, t}, {r, b}, {l, b}});
    Polyline(dc, innerTopLeft, {{l + 1, b - 1}, {l + 1, t + 1}, {r - 1, t + 1}});
    Polyline(dc, innerBottomRight, {{r - 1, t + 1}, {r - 1, b - 1}, {l + 1, b - 1}});
}

// A flat button has a border only while selected, and then a sunken one.
void CTabCtrlOb::Draw3DRectFlat(CDC* dc, int l, int t, int r, int b, BOOL selected)
{
    if (selected)
        Draw3DRect(dc, l, t, r, b, TRUE);
}

void CTabCtrlOb::DrawTabFace(CDC* dc, int position, int l, int t, int r, int b, BOOL selected)
{
    (void)position;
    if (m_nButtonShape != kShapeTabs) {
        const CRect face(l, t, r, b);
        dc->FillSolidRect(&face, m_crBack);
        if (m_nButtonShape == kShapeButtons3D)
            Draw3DRect(dc, l, t, r, b, selected);
        else
            Draw3DRectFlat(dc, l, t, r, b, selected);
        return;
    }
    const CRect& page = m_rcPage;
    CRect fill(0, 0, 0, 0), outline(0, 0, 0, 0);
    // In each case the selected tab is filled two pixels into the page and so wipes out both frame
    // lines along it, which makes tab and page one surface. With the page top at 21 the fill ends
    // at 23, covering rows 21 and 22.
    switch (m_nLayout) {
    case kLayoutBottom:
        r -= 1;
        fill.SetRect(l, page.bottom - 1, r, b - 2);
        outline = selected ? CRect(l, page.bottom, r, b) : CRect(l, t, r, b - 2);
        break;
    case kLayoutLeft:
        b -= 1;
        fill.SetRect(l + 2, t, page.left + 2, b);
        outline = selected ? CRect(l, t, page.left, b) : CRect(l + 2, t, r, b);
        break;
    case kLayoutRight:
        b -= 1;
        fill.SetRect(page.right - 1, t, r - 2, b);
        outline = selected ? CRect(page.right, t, r, b) : CRect(l, t, r - 2, b);
        break;
    default:
        r -= 1;
        fill.SetRect(l, t + 2, r, page.top + 2);
        // The outer edge of an unselected tab is set back by 2, so the selected one stands out
        // beyond its neighbours.
        outline = selected ? CRect(l, t, r, page.top) : CRect(l, t + 2, r, b);
        break;
    }
    if (selected) {
        dc->FillSolidRect(&fill, m_crBack);
    } else {
        // An unselected tab is filled inside its two outline pixels and does not reach over the
        // page, so the page's frame stays visible beside it.
        CRect inner = outline;
        inner.DeflateRect(2, 2);
        dc->FillSolidRect(&inner, m_crBack);
    }
    DrawTabOutline(dc, outline.left, outline.top, outline.right, outline.bottom, selected);
}

// Draws three sides and leaves the one towards the page open. The order of the calls matters: a
// line with FALSE goes on from the point where the previous one ended, so a new line put between
// two of them would bend the outline.
void CTabCtrlOb::DrawTabOutline(CDC* dc, int l, int t, int r, int b, BOOL selected)
{
    (void)selected;
    CPen* light = Pen(kLight);
    CPen* shadow = Pen(kShadow);
    CPen* highlight = Pen(kHighlight);
    CPen* dark = Pen(kDarkShadow);
    switch (m_nLayout) {
    case kLayoutBottom:
        Polyline(dc, light, {{l + 1, t}, {l + 1, b - 1}});
        Polyline(dc, shadow, {{r - 1, b - 1}, {r - 1, t}}, FALSE);
        Polyline(dc, highlight, {{l, t}, {l, b - 2}, {l + 2, b}});
        Polyline(dc, dark, {{r - 2, b}}, FALSE);
        Polyline(dc, dark, {{r - 1, b - 1}, {r, b - 2}, {r, t}});
        break;
    case kLayoutLeft:
        Polyline(dc, light, {{r, t + 1}, {l + 1, t + 1}, {l + 1, b - 1}});
        Polyline(dc, shadow, {{r, b - 1}}, FALSE);
        Polyline(dc, highlight, {{r, t}, {l + 2, t}, {l, t + 2}, {l, b - 2}});
        Polyline(dc, dark, {{l + 1, b - 1}, {l + 2, b}, {r, b}});
        break;
    case kLayoutRight:
        Polyline(dc, light, {{l, t + 1}, {r - 1, t + 1}});
        Polyline(dc, shadow, {{r - 1, b - 1}, {l, b - 1}}, FALSE);
        Polyline(dc, highlight, {{l, t}, {r - 2, t}, {r, t + 2}});
        Polyline(dc, dark, {{r, b - 2}}, FALSE);
        Polyline(dc, dark, {{r - 1, b - 1}, {r - 2, b}, {l, b}});
        break;
    default:
        Polyline(dc, light, {{l + 1, b}, {l + 1, t + 1}, {r - 1, t + 1}});
        Polyline(dc, shadow, {{r - 1, b}}, FALSE);
        // The step from (l, t + 2) to (l + 2, t) cuts the corner at a slant; the other layouts do
        // the same at their outer corners.
        Polyline(dc, highlight, {{l, b}, {l, t + 2}, {l + 2, t}, {r - 2, t}});
        Polyline(dc, dark, {{r - 1, t + 1}, {r, t + 2}, {r, b}});
        break;
    }
}

void CTabCtrlOb::DrawTabCaption(CDC* dc, int position, int l, int t, int r, int b, BOOL selected)
{
    if (!EnsureTabWindow() || position < 0 || position >= m_pTabs->GetSize())
        return;
    const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    COLORREF fore = 0;
    GetForeColor(&fore);
    const COLORREF oldText = dc->SetTextColor(fore);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const CString caption = m_pTabs->GetTab(position)->m_strCaption.Left(kMaxCaption);

    CRect rect(l, t, r, b);
    if (m_nButtonShape == kShapeTabs) {
        struct Shrink {
            int l, t, r, b;
        };
        // The rows follow the layout values: top, bottom, left, right. The larger margins for
        // unselected tabs match their set-back edge: on top the caption starts at 4 instead of 2,
        // on the left at 6 instead of 4.
        static constexpr Shrink kSelected[4] = {{1, 2, 1, 1}, {2, 2, 2, 4}, {4, 2, 1, 2}, {2, 2, 3, 2}};
        static constexpr Shrink kUnselected[4] = {{1, 4, 1, 1}, {2, 2, 2, 5}, {6, 2, 1, 2}, {2, 2, 5, 2}};
        // A layout outside 0 to 3 uses the margins for top, in line with the default cases of the
        // other layout switches.
        const int side = m_nLayout >= 0 && m_nLayout <= 3 ? m_nLayout : 0;
        const Shrink& s = selected ? kSelected[side] : kUnselected[side];
        rect.DeflateRect(s.l, s.t, s.r, s.b);
    }
    // A side tab beyond any screen (a damaged font size) is not turned: its
    // caption is drawn straight, which costs nothing for the pixels nobody sees.
    constexpr int kLargestTurnedSide = 4096;
    const BOOL turnable = rect.Width() <= kLargestTurnedSide && rect.Height() <= kLargestTurnedSide;
    if ((m_nLayout == kLayoutLeft || m_nLayout == kLayoutRight) && turnable) {
        cdxCRot90DC rot;
        if (rot.Begin(dc, &rect, m_nLayout == kLayoutLeft ? 270 : 90)) {
            // The turned area is painted in the tab's own back colour before the text goes on it.
            rot.FillSolidRect(&rot.m_rcRotated, m_crBack);
            const CSize extent = rot.GetTextExtent(caption);
            const CRect& turned = rot.m_rcRotated;
            // Centres the text in the turned rectangle, where width and height are those along and
            // across the text: in 80 by 20, a text of 50 by 14 starts 15 in and 3 down.
            rot.TextOut(turned.left + (turned.Width() - extent.cx) / 2, turned.top + (turned.Height() - extent.cy) / 2,
                        caption);
            rot.Finish();
            rot.Release();
        }
    } else {
        // Upright captions, and side captions too large to turn, are centred on one line by
        // DrawText.
        dc->DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    // The old font must be selected again before the local one is destroyed at the end of this
    // method.
    dc->SelectObject(oldFont);
}
