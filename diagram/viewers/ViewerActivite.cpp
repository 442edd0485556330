/*
 * Sizes, draws and edits the figure of an activity: an optional synchronisation box on top, a
 * name, a row of characteristics, detail text and a strip of emission conditions. FitToContents
 * measures these parts and stores heights, offsets and condition cell sizes; drawing, hit tests
 * and link anchors read them back, so it has to run after the content changes. Conditions come as
 * a flat list in which a parent is followed by its sub-conditions, and the walks over it depend on
 * that order. Rule and sub-schema legs are kept in two id arrays here, while other links go to the
 * base class. Station membership lives on both sides, as an id in this figure and a member entry
 * in the station, and the station is asked for room before the two are changed.
 */
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerPosteTravail.h"

#include "diagram/PropertiesHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "platform/core/MenuIds.h"
#include "platform/vrdll/StringIds.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CViewerActivite, CViewerUniteActive, 0)

namespace {

constexpr UINT kActivityMenu = kMenuActivity;
constexpr int kActivityStyle = 43;
constexpr int kDetailOption = 41;
constexpr int kShowNamesOption = 1;
constexpr int kDurationOption = 18;
constexpr int kFrequencyOption = 19;
constexpr int kCodeOption = 20;
constexpr int kPercentageOption = 44;
// Link kinds that keep the body as their anchor.
constexpr WORD kMockupLeg = CPatteMaquette::kTypeCode;
constexpr UINT kLabelSeparator = kIdsSeparator;
// Nothing characterised: three blanks.
const char* const kNoCode = "   ";
constexpr int kMarker = 10;
// An expanded figure's double frame and the margin of a station's interior.
constexpr int kFrame = 3;
constexpr int kStationMargin = 10;

// A top-level condition with the sub-conditions that follow it.
struct ConditionCell {
    // The pointers belong to the activity's condition list, so a cell is of use only while that
    // list stays unchanged.
    CRegleEmission* condition = nullptr;
    std::vector<CRegleEmission*> subs;
};

std::vector<ConditionCell> TopLevelConditions(CActivite* activity)
{
    // The list is flat: a condition is followed by its sub-conditions. A (two subs), a1, a2, B
    // gives {A, [a1, a2]} and {B, []}. A sub-condition before any parent, or beyond its parent's
    // count, is left out. A cell with subs therefore has a sub-condition count of at least 1,
    // which the callers rely on when they divide by it.
    std::vector<ConditionCell> cells;
    if (!activity)
        return cells;
    CObList& list = activity->GetConditions();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* condition = static_cast<CRegleEmission*>(list.GetNext(pos));
        if (!condition)
            continue;
        if (!condition->IsSubCondition())
            cells.push_back({condition, {}});
        else if (!cells.empty()
                 && static_cast<int>(cells.back().subs.size()) < cells.back().condition->GetSubConditionCount())
            cells.back().subs.push_back(condition);
    }
    return cells;
}

// The share of the spare width each top-level cell gets.
int ExtraWidth(const std::vector<ConditionCell>& cells, int width)
{
    // Cells 60 and 80 wide in 200 get (200 - 140) / 2 = 30 each; the remainder of the division
    // stays unused at the right. No cells, or no spare width, gives 0. Drawing, hit test and
    // anchors must share this result to agree on the edges.
    int sum = 0;
    for (const ConditionCell& cell : cells)
        sum += cell.condition->GetCellWidth();
    const int count = static_cast<int>(cells.size());
    return count && sum < width ? (width - sum) / count : 0;
}

// --- The work-station figure's side of the membership ------------------------------------------

LONG StationHeaderHeight(CFigure* station)
{
    const auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, station);
    return figure ? figure->GetHeaderHeight() : 0;
}

// FALSE refuses the move or the placement that asked for room. A figure that is not a work station
// has nothing to refuse and answers TRUE.
BOOL StationGrowToHold(CFigure* station, const CRect& rect)
{
    auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, station);
    return figure ? figure->GrowToHold(&rect) : TRUE;
}

void StationInsertMember(CFigure* station, CFigure* activity)
{
    if (auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, station))
        figure->InsertMember(-1, activity);
}

void StationRemoveMember(CFigure* station, CFigure* activity)
{
    if (auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, station))
        figure->RemoveMember(activity);
}

void StationFitToContents(CFigure* station)
{
    if (auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, station))
        figure->FitToContents();
}

} // namespace

// --- Archive and copies ----------------------------------------------------------------------

void CViewerActivite::Serialize(CArchive& ar)
{
    CViewerUniteActive::Serialize(ar);
    // One table drives both writing and reading, so the order of the words cannot drift apart.
    // Each value passes through 16 bits and comes back unsigned, so it must lie between 0 and
    // 65535 to survive the trip.
    int* const words[] = {&m_nConditionNameLines, &m_nSyncBoxHeight,  &m_nSyncBoxWidth,    &m_nHeaderHeight,
                          &m_nConditionsHeight,   &m_nNameAreaHeight, &m_nFrequencyOffset, &m_nDurationOffset,
                          &m_bLabelAsName,        &m_bShowDetailText, &m_bShowConditions};
    if (ar.IsStoring()) {
        for (int* word : words)
            ar << static_cast<WORD>(*word);
        // The station id means something only inside its document, so a clipboard stream leaves it
        // out. The reading branch has to make the same test or the link arrays that follow would
        // be read from the wrong place.
        if (!ar.IsClipboardMode())
            ar << m_dwStationId;
    } else {
        for (int* word : words) {
            WORD value = 0;
            ar >> value;
            *word = value;
        }
        if (!ar.IsClipboardMode())
            ar >> m_dwStationId;
    }
    legfigures::Serialize(ar, m_subSchemaLinks);
    legfigures::Serialize(ar, m_ruleLinks);
}

void CViewerActivite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerActivite;
    CViewerUniteActive::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerActivite, *copy);
    if (!target)
        return;
    target->m_nConditionNameLines = m_nConditionNameLines;
    target->m_nSyncBoxHeight = m_nSyncBoxHeight;
    target->m_nSyncBoxWidth = m_nSyncBoxWidth;
    target->m_nHeaderHeight = m_nHeaderHeight;
    target->m_nConditionsHeight = m_nConditionsHeight;
    target->m_nNameAreaHeight = m_nNameAreaHeight;
    target->m_nFrequencyOffset = m_nFrequencyOffset;
    target->m_nDurationOffset = m_nDurationOffset;
    target->m_bLabelAsName = m_bLabelAsName;
    target->m_bShowDetailText = m_bShowDetailText;
    target->m_bShowConditions = m_bShowConditions;
    // Station and links are ids of other figures. A copy without identity does not take them over,
    // since it would point at the original's station and legs.
    if (withIdentity) {
        target->m_dwStationId = m_dwStationId;
        target->m_subSchemaLinks.Copy(m_subSchemaLinks);
        target->m_ruleLinks.Copy(m_ruleLinks);
    }
}

void CViewerActivite::TakeLegacyWords(const WORD* words, int count, int wordA, int wordB)
{
    // The record's first seven words are layout values (measured again at
    // the first refresh anyway); the eighth says whether the activity was
    // shown expanded. The activity's two display words have no setting of
    // this figure that they are known to mean: the settings keep their defaults.
    (void)wordA;
    (void)wordB;
    PrepareModify();
    int* const layout[] = {&m_nSyncBoxHeight, &m_nSyncBoxWidth,    &m_nHeaderHeight,  &m_nConditionsHeight,
                           &m_nNameAreaHeight, &m_nFrequencyOffset, &m_nDurationOffset};
    // Read as signed 16-bit numbers, so 0xFFFF becomes -1. A shorter record leaves the remaining
    // layout fields as they are.
    for (int i = 0; i < 7 && i < count; ++i)
        *layout[i] = static_cast<SHORT>(words[i]);
    if (count > 7 && words[7] == 1)
        SetExpanded(TRUE);
}

// --- Settings ------------------------------------------------------------------------------------

void CViewerActivite::SetConditionNameLines(int lines)
{
    // Values outside 1 to 3 are pulled in before the comparison, so 0 becomes 1 and 5 becomes 3; a
    // call that ends on the current value modifies nothing.
    lines = std::clamp(lines, 1, 3);
    if (lines == m_nConditionNameLines)
        return;
    PrepareModify();
    m_nConditionNameLines = lines;
}

void CViewerActivite::SetShowDetailText(BOOL show)
{
    // Compares truth values, so passing 2 while the field holds 1 is no change. The other switches
    // below do the same.
    if ((show != 0) == (m_bShowDetailText != 0))
        return;
    PrepareModify();
    m_bShowDetailText = show != 0;
}

void CViewerActivite::SetShowConditions(BOOL show)
{
    if ((show != 0) == (m_bShowConditions != 0))
        return;
    PrepareModify();
    m_bShowConditions = show != 0;
}

void CViewerActivite::SetLabelAsName(BOOL on)
{
    if ((on != 0) == (m_bLabelAsName != 0))
        return;
    PrepareModify();
    m_bLabelAsName = on != 0;
}

// --- Overrides of the unit ---------------------------------------------------------------------

UINT CViewerActivite::GetContextMenuId() const { return kActivityMenu; }
BOOL CViewerActivite::CanAlignNameCentre() const { return FALSE; }
BOOL CViewerActivite::CanAlignNameBottom() const { return FALSE; }

int CViewerActivite::ApplyDefaultStyle()
{
    SetStyleIndex(kActivityStyle);
    return kActivityStyle;
}

BOOL CViewerActivite::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }

void CViewerActivite::Invalidate() { CViewerUniteActive::Invalidate(); }

void CViewerActivite::UpdateLinks()
{
    CViewerUniteActive::UpdateLinks();
    // Invalidating the legs is tied to the document's link update setting; while it is off, only
    // the base class's work is done.
    if (!m_pDocument || !modeldoc::IsLinkUpdateOn(m_pDocument))
        return;
    InvalidateLinkFigures(m_subSchemaLinks);
    InvalidateLinkFigures(m_ruleLinks);
}

void CViewerActivite::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_subSchemaLinks, oldToNewFigures);
    CopyLinkFigures(m_pDocument, target, m_ruleLinks, oldToNewFigures);
    CViewerUniteActive::RemapLinkIds(target, oldToNewFigures);
}

// Chooses the list by the type of the link's object: rule legs and sub-schema legs have their own
// here. Null leaves the link to the base class. Adding and removing both go through this choice,
// so a link is removed from the list it was put in.
VRLongDWordArray* CViewerActivite::ArrayFor(CFigure* link)
{
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    const WORD type = object ? object->GetTypeCode() : 0;
    if (type == CPatteRegle::kTypeCode)
        return &m_ruleLinks;
    if (type == CPatteSousSchema::kTypeCode)
        return &m_subSchemaLinks;
    return nullptr;
}

int CViewerActivite::AddLinkFigure(CFigure* link, int end)
{
    PrepareModify();
    if (VRLongDWordArray* ids = ArrayFor(link))
        return legfigures::Append(*this, *ids, link);
    return CViewerUniteActive::AddLinkFigure(link, end);
}

int CViewerActivite::RemoveLinkFigure(CFigure* link, int end)
{
    if (VRLongDWordArray* ids = ArrayFor(link))
        return legfigures::Remove(*this, *ids, link);
    return CViewerUniteActive::RemoveLinkFigure(link, end);
}

WORD CViewerActivite::DeleteDependents(WORD mode)
{
    // Fetched first, because SetStationId(nullptr) forgets the id it is found by. The station is
    // refitted only after the member has gone, otherwise it would still make room for it.
    CFigure* station = GetStationFigure();
    SetStationId(nullptr);
    if (station)
        StationFitToContents(station);
    DeleteLinkFigures(m_subSchemaLinks);
    DeleteLinkFigures(m_ruleLinks);
    return CViewerUniteActive::DeleteDependents(mode);
}

void CViewerActivite::OpenEditor(CWnd*, int)
{
    if (CActivite* activity = GetActivity())
        activity->EditEmissionConditions(CString());
}

// --- What the figure shows ---------------------------------------------------------------------

CActivite* CViewerActivite::GetActivity() const { return DYNAMIC_DOWNCAST(CActivite, GetModelObject()); }

// The first match wins: the label when it replaces the name, then the alias when the names option
// is off, then the display name for an expanded figure, and the short name otherwise. An empty
// label or alias falls through to the next choice.
CString CViewerActivite::GetNameText() const
{
    const CActivite* activity = GetActivity();
    if (!activity)
        return CString();
    const BOOL expanded = IsExpanded();
    const CString label = activity->GetLibelle();
    if (m_bLabelAsName && !label.IsEmpty())
        return expanded ? activity->GetPrefix() + AfxLoadString(kLabelSeparator) + label : label;
    const CString alias = activity->GetAlias();
    if (GetDisplayOption(kShowNamesOption, FALSE) == 0 && !alias.IsEmpty())
        return alias;
    if (expanded)
        return activity->GetDisplayName(CString(), TRUE);
    return activity->GetShortName();
}

void CViewerActivite::GetCharacteristicCells(CString& code, CString& frequency, CString& duration, int& count) const
{
    // Outputs are cleared first, so an early return means no characteristics row. count equals the
    // number of non-empty texts, and since FitToContents and Draw both ask here, they agree on the
    // cells.
    code.Empty();
    frequency.Empty();
    duration.Empty();
    count = 0;
    const CActivite* activity = GetActivity();
    if (!activity || activity->GetActivityKind() == 0 || IsExpanded())
        return;
    const CString letters = activity->GetCodeLetters();
    if (letters != kNoCode && GetDisplayOption(kCodeOption, FALSE)) {
        code = letters;
        ++count;
    }
    CString text = activity->GetFrequency();
    if (!text.IsEmpty() && GetDisplayOption(kFrequencyOption, FALSE)) {
        if (activity->GetTimeUnit() != 0)
            text += " / " + GetTimeUnitLabel(activity->GetTimeUnit());
        frequency = text;
        ++count;
    }
    text = activity->GetDuree();
    if (!text.IsEmpty() && GetDisplayOption(kDurationOption, FALSE)) {
        duration = text;
        ++count;
    }
}

CString CViewerActivite::GetSynchronisationText() const
{
    const CActivite* activity = GetActivity();
    return activity && !IsExpanded() ? activity->GetSynchronisation() : CString();
}

void CViewerActivite::GetDetailLines(CStringList& lines) const
{
    lines.RemoveAll();
    const CActivite* activity = GetActivity();
    if (!activity || !m_bShowDetailText || IsExpanded())
        return;
    SplitTextAtLineBreaks(activity->GetDetailText(), lines);
}

// A true answer also guarantees an activity, which lets callers use its condition list without a
// test.
BOOL CViewerActivite::AreConditionsShown() const
{
    CActivite* activity = GetActivity();
    return activity && m_bShowConditions && !activity->GetConditions().IsEmpty();
}

void CViewerActivite::GetConditionLines(const CRegleEmission& condition, CStringList& lines) const
{
    int count = m_nConditionNameLines;
    SplitTextBalanced(condition.GetName(), lines, count);
    // The percentage adds a line of its own, such as 25 %, beyond the lines the name was split
    // into; 0 adds nothing.
    if (GetDisplayOption(kPercentageOption, FALSE) && condition.GetPercentage() != 0) {
        CString percentage;
        percentage.Format("%u", static_cast<unsigned>(static_cast<WORD>(condition.GetPercentage())));
        lines.AddTail(percentage + " %");
    }
}

// --- Size ----------------------------------------------------------------------------------------

CSize CViewerActivite::MeasureCondition(CDC* pDC, POSITION& pos, int& subRowHeight)
{
    CActivite* activity = GetActivity();
    if (!activity || !pos)
        return CSize();
    // GetNext moves the caller's position on, and the recursion below does the same for the
    // sub-conditions. On return the position stands after the whole family, so the caller must not
    // advance it again.
    auto* condition = static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos));
    if (!condition)
        return CSize();
    CStringList lines;
    GetConditionLines(*condition, lines);
    const CSize text = symbols::MeasureLines(*pDC, lines);
    // Leaves 3 units on each side, the same 6 that DrawConditionCell takes off again.
    LONG textWidth = text.cx + 6;
    const LONG textHeight = text.cy;
    LONG cellWidth = textWidth;
    int ownSubRow = 0;
    const int subCount = condition->GetSubConditionCount();
    if (subCount > 0) {
        LONG subWidth = 0;
        LONG tallest = 0;
        for (int i = 0; i < subCount && pos; ++i) {
            int nested = 0;
            const CSize sub = MeasureCondition(pDC, pos, nested);
            subWidth += sub.cx;
            tallest = std::max<LONG>(tallest, sub.cy);
        }
        ownSubRow = tallest + 3;
        // A parent is at least as wide as its sub-conditions together: a text width of 70 over
        // subs of 50 and 60 becomes 110, while subs of 20 and 30 leave it at 70.
        if (subWidth >= textWidth)
            cellWidth = subWidth;
    }
    // The height kept here is provisional: FitToContents evens out the heights once the tallest
    // ones are known.
    condition->SetCellSize(cellWidth, textHeight);
    subRowHeight = std::max(subRowHeight, ownSubRow);
    return CSize(cellWidth, textHeight + ownSubRow);
}

// Measures the parts from top to bottom, then works out one width and the heights, offsets and
// cell sizes that the drawing and hit-test methods read. The top-left corner stays put and growth
// goes right and down.
void CViewerActivite::FitToContents()
{
    CActivite* activity = GetActivity();
    const CRect before = m_rect;
    const CRect r = NormalizedRect(m_rect);
    const BOOL relief = GetReliefSet() != 0;
    const BOOL shadow = HasShadow();
    const BOOL expanded = IsExpanded();
    const int rim = relief ? symbols::kRelief : 0;

    CScreenDC dc;
    const int saved = dc.SaveDC();

    // The synchronisation box, in the DC's own font.
    int syncHeight = 0;
    int syncWidth = 0;
    if (const CString sync = GetSynchronisationText(); !sync.IsEmpty()) {
        const CSize size = symbols::MeasureText(dc, sync);
        syncWidth = size.cx + 12;
        syncHeight = size.cy;
    }

    // The name, in the style's font from here on.
    CStringList nameLines;
    SplitName(GetNameText(), nameLines);
    const CStyleSymbole* style = GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(&dc, style->m_nFont);
    int lineHeight = 0;
    const CSize name = symbols::MeasureLines(dc, nameLines, &lineHeight);
    const LONG nameHeight = name.cy;
    const LONG nameWidth = name.cx;

    // The characteristics row.
    CString code, frequency, duration;
    int cells = 0;
    GetCharacteristicCells(code, frequency, duration, cells);
    int frequencyOffset = 0;
    int durationOffset = 0;
    LONG rowHeight = 0;
    LONG rowWidth = 0;
    if (cells > 0) {
        // The code cell is as wide as three wide letters whatever the code is, and the same text
        // sets the height of the row.
        const CSize mmm = dc.GetTextExtent("MMM", 3);
        rowHeight = mmm.cy;
        if (!code.IsEmpty())
            rowWidth += mmm.cx + 5;
        if (!frequency.IsEmpty()) {
            // An offset is the left edge of its cell. With a code cell of 41 and a frequency cell
            // of 65, frequency starts at 41 and duration at 106. Offset 0 means the cell comes
            // first, and Draw then needs no separator.
            frequencyOffset = rowWidth;
            rowWidth += symbols::MeasureText(dc, frequency).cx + 5;
        }
        if (!duration.IsEmpty()) {
            durationOffset = rowWidth;
            rowWidth += symbols::MeasureText(dc, duration).cx + 5;
        }
    }

    // The detail text.
    LONG detailHeight = 0;
    LONG detailWidth = 0;
    if (!expanded) {
        CStringList detail;
        GetDetailLines(detail);
        if (detail.IsEmpty())
            detailHeight = 22;
        for (POSITION pos = detail.GetHeadPosition(); pos;) {
            const CSize size = symbols::MeasureText(dc, detail.GetNext(pos));
            detailHeight += size.cy;
            detailWidth = std::max<LONG>(detailWidth, size.cx + 10);
        }
    }

    // The conditions.
    LONG conditionsWidth = 0;
    int conditionTextHeight = 0;
    int subRowHeight = 0;
    if (AreConditionsShown()) {
        CObList& list = activity->GetConditions();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            // The position is only peeked at: MeasureCondition moves it past a parent and its
            // subs. A sub-condition met here has no parent claiming it and must be stepped over by
            // hand, or the loop would never end.
            auto* condition = static_cast<CRegleEmission*>(list.GetAt(pos));
            if (!condition || condition->IsSubCondition()) {
                list.GetNext(pos);
                continue;
            }
            const CSize size = MeasureCondition(&dc, pos, subRowHeight);
            conditionsWidth += size.cx;
            conditionTextHeight = std::max(conditionTextHeight, condition->GetCellHeight());
        }
    }
    dc.RestoreDC(saved);

    // The figure gets a third more than its text: a synchronisation width of 60 and a name of 80
    // give 4 * max(60, 90) / 3 = 120. Detail text, conditions and characteristics can only widen
    // this.
    LONG width = MulDiv(4, std::max<LONG>(syncWidth, nameWidth + 10), 3);
    width = std::max({width, detailWidth, conditionsWidth});
    if (cells > 0)
        width = std::max(width, rowWidth);
    if (AreConditionsShown()) {
        // Second pass, possible only now that the tallest texts are known. Top-level cells share
        // one height and sub-conditions another, so the rows line up; ConditionAt and
        // GetConditionRect rely on these heights.
        CObList& list = activity->GetConditions();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            auto* condition = static_cast<CRegleEmission*>(list.GetNext(pos));
            if (condition)
                condition->SetCellSize(condition->GetCellWidth(),
                                       condition->IsSubCondition() ? subRowHeight : conditionTextHeight);
        }
    }

    PrepareModify();
    m_nSyncBoxHeight = syncHeight;
    m_nSyncBoxWidth = syncWidth;
    m_nLineHeight = lineHeight;
    if (cells > 0) {
        // A name of 16 and a row of 16 without synchronisation give a name area of 22 and a header
        // of 44. A name area of 0, set in the other branch, is how Draw knows that there is no
        // characteristics row.
        m_nNameAreaHeight = syncHeight + nameHeight + 6;
        m_nHeaderHeight = syncHeight + rowHeight + nameHeight + 12;
        // Each cell gets an equal share of the spare width, so an offset grows by one share per
        // cell in front of it. With offsets 41 and 106, a row of 136 and a width of 166, the share
        // is 10 and the offsets become 51 and 126.
        const int extra = width > rowWidth ? (width - rowWidth) / cells : 0;
        if (frequencyOffset != 0)
            frequencyOffset += extra;
        if (durationOffset != 0)
            durationOffset += frequencyOffset != 0 ? 2 * extra : extra;
    } else {
        m_nNameAreaHeight = 0;
        m_nHeaderHeight = syncHeight + nameHeight + 6;
    }
    m_nFrequencyOffset = frequencyOffset;
    m_nDurationOffset = durationOffset;

    LONG height = m_nHeaderHeight;
    if (!expanded)
        height += detailHeight + 6;
    // 0 marks the strip as absent for drawing, hit test and anchors.
    m_nConditionsHeight = conditionTextHeight != 0 ? subRowHeight + conditionTextHeight + 6 : 0;
    height += m_nConditionsHeight;

    // The relief's rim is added here and once more below, one for each side, and the expanded
    // frame counts twice for the same reason. The shadow falls only to the right and below and is
    // added once.
    LONG right = r.left + width + rim;
    LONG bottom = r.top + height + rim;
    if (expanded) {
        right += 2 * kFrame;
        bottom += 2 * kFrame;
    }
    if (shadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    right += rim;
    bottom += rim;
    SetMinimumSize(right - r.left, bottom - r.top);
    // With this flag the figure may grow but does not shrink below its present right and bottom
    // edges.
    if (m_bKeepAspect) {
        right = std::max<LONG>(right, r.right);
        bottom = std::max<LONG>(bottom, r.bottom);
    }
    SetRect(r.left, r.top, right, bottom);
    // A new size may take the activity out of its station's interior: the
    // membership and the links follow.
    if (m_rect != before)
        MoveWithMode(m_rect, kMoveRefit);
}

// --- Drawing -------------------------------------------------------------------------------------

void CViewerActivite::DrawOutline(CDC* pDC, const RECT* rect, BOOL noInnerFrame)
{
    const CRect r(*rect);
    // The synchronisation box sits on top and the body starts h lower. Centred on c = 100 with a
    // width of 60, the box spans 70 to 130, with its lower corners cut by 3. With h 0 the body
    // takes the whole rectangle.
    const int h = m_nSyncBoxHeight;
    if (h != 0) {
        const LONG c = r.left + (r.right - r.left) / 2;
        const LONG d = m_nSyncBoxWidth / 2;
        const POINT box[6] = {{c - d + 3, r.top + h}, {c - d, r.top + h - 3}, {c - d, r.top},
                              {c + d, r.top},         {c + d, r.top + h - 3}, {c + d - 3, r.top + h}};
        pDC->Polygon(box, 6);
    }
    pDC->Rectangle(r.left, r.top + h, r.right, r.bottom);
    if (IsExpanded() && !noInnerFrame)
        pDC->Rectangle(r.left + kFrame, r.top + h + kFrame, r.right - kFrame, r.bottom - kFrame);
}

namespace {

// A line in the current pen, or engraved in the relief's set: pen 3 on the
// line, pen 1 one unit lower (level) or to the right (upright).
void SeparatorLine(CDC* pDC, int reliefSet, LONG x1, LONG y1, LONG x2, LONG y2)
{
    if (!reliefSet) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
        return;
    }
    CStyleTables* tables = GetStyleTables();
    if (!tables)
        return;
    const BOOL level = y1 == y2;
    tables->SelectSetPen3(pDC, reliefSet);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // This pen stays selected on return; Draw's RestoreDC puts the former one back.
    tables->SelectSetPen1(pDC, reliefSet);
    pDC->MoveTo(x1 + (level ? 0 : 1), y1 + (level ? 1 : 0));
    pDC->LineTo(x2 + (level ? 0 : 1), y2 + (level ? 1 : 0));
}

} // namespace

// Draws the raised body and hands back the inner rectangle in rect, so Draw places separators,
// marker and texts inside the rim. The order is back to front: the whole outline, the dark lower
// and right rim, then the inner face over them.
void CViewerActivite::DrawRelief(CDC* pDC, CRect& rect)
{
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    const int set = style->m_nRelief;
    const CRect outer = rect;
    const CRect inner = symbols::ReliefInner(outer);
    const int h = m_nSyncBoxHeight;
    const LONG c = outer.left + (outer.right - outer.left) / 2;
    const LONG d = m_nSyncBoxWidth / 2;
    const LONG boxBase = inner.top + h;
    const int saved = pDC->SaveDC();

    tables->SelectSetPen2(pDC, set);
    tables->SelectSetBrush1(pDC, set);
    DrawOutline(pDC, &outer, TRUE);
    // The polygon runs straight from the inner right edge to the inner lower left corner and so
    // covers part of the face as well; the face drawn later hides that part.
    const POINT bevel[5] = {{outer.left, outer.bottom},
                            {outer.right, outer.bottom},
                            {outer.right, outer.top + h},
                            {inner.right, boxBase},
                            {inner.left, inner.bottom}};
    CRgn lower;
    CreateDevicePolygonRgn(pDC, lower, bevel, 5);
    CRect device(outer.left, outer.top + h, outer.right, outer.bottom);
    pDC->LPtoDP(&device);
    // Normalised because the mapping may turn an axis round. The intersection keeps the dark rim
    // within the body, below the synchronisation box.
    device.NormalizeRect();
    CRgn body;
    body.CreateRectRgn(device.left, device.top, device.right, device.bottom);
    lower.CombineRgn(&lower, &body, RGN_AND);
    if (CBrush* dark = tables->GetSetBrush3(set))
        pDC->FillRgn(&lower, dark);
    if (h != 0) {
        tables->SelectSetPen3(pDC, set);
        tables->SelectSetBrush3(pDC, set);
        const POINT side[6] = {{c + d - 8, boxBase}, {c + d - 5, boxBase - 3}, {c + d - 5, outer.top + 5},
                               {c + d, outer.top},   {c + d, boxBase - 3},     {c + d - 3, boxBase}};
        pDC->Polygon(side, 6);
    }
    tables->SelectSetPen2(pDC, set);
    tables->SelectSetBrush2(pDC, set);
    pDC->Rectangle(inner.left, boxBase, inner.right, inner.bottom);
    if (h != 0) {
        const POINT face[6] = {{c - d + 8, boxBase}, {c - d + 5, boxBase - 3}, {c - d + 5, outer.top + 5},
                               {c + d - 5, outer.top + 5}, {c + d - 5, boxBase - 3}, {c + d - 8, boxBase}};
        pDC->Polygon(face, 6);
    }
    pDC->RestoreDC(saved);
    rect = inner;
}

// Draws one condition, then its sub-conditions by recursion. Both pos and cell are carried on for
// the caller: pos passes the whole family, and cell.left moves to the next cell.
void CViewerActivite::DrawConditionCell(CDC* pDC, POSITION& pos, const CRect& body, CRect& cell, int extra)
{
    CActivite* activity = GetActivity();
    if (!activity || !pos)
        return;
    auto* condition = static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos));
    if (!condition)
        return;
    CStringList lines;
    GetConditionLines(*condition, lines);
    const int count = std::max(1, static_cast<int>(lines.GetCount()));
    // With left 3, a cell width of 60 and extra 30, the text runs to 87 and the next cell starts
    // at 93, one full width of 90 further on.
    cell.right = cell.left + condition->GetCellWidth() + extra - 6;
    if (!condition->IsSubCondition())
        cell.top = body.bottom - m_nConditionsHeight + 3;
    const int lineHeight = condition->GetCellHeight() / count;
    LONG y = cell.top;
    for (POSITION line = lines.GetHeadPosition(); line; y += lineHeight) {
        const CRect clip(cell.left, y, cell.right, y + lineHeight);
        pDC->ExtTextOut(cell.left + (cell.right - cell.left) / 2, y, ETO_CLIPPED, &clip, lines.GetNext(line));
    }
    const int subCount = condition->GetSubConditionCount();
    if (subCount > 0) {
        CRect sub(cell.left, y + 3, cell.right, body.bottom);
        for (int i = 0; i < subCount && pos; ++i)
            DrawConditionCell(pDC, pos, body, sub, extra / subCount);
    }
    cell.left = cell.right + 6;
}

void CViewerActivite::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    CActivite* activity = GetActivity();
    if (!pDC || !style || !activity)
        return;
    CStyleTables* tables = GetStyleTables();
    const BOOL expanded = IsExpanded();
    const auto outline = [this](CDC* dc, const CRect& r) { DrawOutline(dc, &r, FALSE); };
    const auto shadowOutline = [this](CDC* dc, const CRect& r) { DrawOutline(dc, &r, TRUE); };
    // The shadow takes the outline without the inner frame. The rectangle that comes back is the
    // one the rest is drawn in.
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, shadowOutline);

    // Without style tables the relief is ignored and the plain outline is drawn.
    const int set = tables ? style->m_nRelief : 0;
    const int saved = pDC->SaveDC();
    if (set) {
        DrawRelief(pDC, r);
    } else {
        pDC->SetBkMode(style->m_bOpaque ? OPAQUE : TRANSPARENT);
        if (tables)
            tables->SelectPen(pDC, style->m_nPen, monochrome);
        if (tables && style->m_bOpaque)
            tables->SelectBrush(pDC, style->m_nBrush, monochrome);
        else
            pDC->SelectStockObject(NULL_BRUSH);
        outline(pDC, r);
    }
    // From here on everything lies inside the inner frame; GetDetailMarkerRect makes the same step
    // so that clicks meet the marker.
    if (expanded)
        r.DeflateRect(kFrame, kFrame);
    const LONG h = m_nSyncBoxHeight;

    // The compartments' separators.
    if (!expanded) {
        if (r.top + m_nHeaderHeight < r.bottom)
            SeparatorLine(pDC, set, r.left, r.top + m_nHeaderHeight, r.right, r.top + m_nHeaderHeight);
        if (m_nNameAreaHeight != 0) {
            SeparatorLine(pDC, set, r.left, r.top + m_nNameAreaHeight, r.right, r.top + m_nNameAreaHeight);
            for (const int offset : {m_nFrequencyOffset, m_nDurationOffset})
                if (offset != 0)
                    SeparatorLine(pDC, set, r.left + offset, r.top + m_nNameAreaHeight, r.left + offset,
                                  r.top + m_nHeaderHeight);
        }
    }
    const std::vector<ConditionCell> cells = TopLevelConditions(activity);
    const BOOL conditions = AreConditionsShown() && m_nConditionsHeight != 0;
    const int extra = ExtraWidth(cells, r.Width());
    if (conditions) {
        const LONG top = r.bottom - m_nConditionsHeight;
        SeparatorLine(pDC, set, r.left, top, r.right, top);
        LONG x = r.left;
        for (size_t i = 0; i < cells.size(); ++i) {
            const ConditionCell& cell = cells[i];
            const LONG width = cell.condition->GetCellWidth() + extra;
            if (!cell.subs.empty()) {
                // With a cell height of 16 the text ends 19 below top and the sub-conditions start
                // at 22, so the line at 21 falls between them.
                const LONG line = top + cell.condition->GetCellHeight() + 5;
                SeparatorLine(pDC, set, x, line, x + width, line);
                const int n = cell.condition->GetSubConditionCount();
                LONG sx = x;
                // Only the edges between neighbours get a line, so three sub-conditions have two;
                // the parent's own edge closes the last one.
                for (size_t j = 0; j + 1 < cell.subs.size(); ++j) {
                    sx += cell.subs[j]->GetCellWidth() + extra / n;
                    SeparatorLine(pDC, set, sx, line, sx, r.bottom);
                }
            }
            if (i + 1 < cells.size())
                SeparatorLine(pDC, set, x + width, top, x + width, r.bottom);
            x += width;
        }
    }

    // The detail marker.
    const BOOL decomposed = IsDecomposed();
    // A collapsed figure has the marker in any case, an expanded one only when decomposed. The
    // glyph inside it is added for a decomposed unit.
    if (!expanded || decomposed) {
        const LONG x = r.left;
        const LONG y = r.top + h;
        if (set) {
            SeparatorLine(pDC, set, x + 11, y, x + 11, y + 10);
            SeparatorLine(pDC, set, x, y + 10, x + 11, y + 10);
        } else {
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(x, y, x + kMarker, y + kMarker);
        }
        if (decomposed) {
            if (set && tables) {
                tables->SelectSetPen3(pDC, set);
                tables->SelectSetBrush3(pDC, set);
            } else {
                pDC->SelectStockObject(BLACK_BRUSH);
            }
            const POINT glyph[6] = {{x + 5, y + 2}, {x + 5, y + 5}, {x + 3, y + 5},
                                    {x + 5, y + 7}, {x + 7, y + 5}, {x + 5, y + 5}};
            pDC->Polygon(glyph, 6);
        }
    }
    pDC->RestoreDC(saved);

    // The texts.
    const int textSaved = pDC->SaveDC();
    if (tables) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER);
    const auto centred = [pDC](const CRect& cell, LONG y, const CString& text) {
        pDC->ExtTextOut(cell.left + (cell.right - cell.left) / 2, y, ETO_CLIPPED, &cell, text);
    };
    if (const CString sync = GetSynchronisationText(); !sync.IsEmpty()) {
        // With a body 200 wide and a box of 60, the text cell runs from 73 to 127, 3 inside the
        // box on each side.
        const LONG margin = (r.Width() - m_nSyncBoxWidth) / 2 + 3;
        centred(CRect(r.left + margin, r.top, r.right - margin, r.top + h), r.top, sync);
    }
    CStringList nameLines;
    SplitName(GetNameText(), nameLines);
    const LONG nameBottom = r.top + (m_nNameAreaHeight != 0 ? m_nNameAreaHeight : m_nHeaderHeight) - 3;
    // The left margin of 13 leaves the marker's 10 units and 3 more free.
    CRect nameCell(r.left + 13, r.top + h + 3, r.right - 3, nameBottom);
    LONG y = nameCell.top;
    for (POSITION pos = nameLines.GetHeadPosition(); pos; y += m_nLineHeight)
        centred(nameCell, y, nameLines.GetNext(pos));

    CString code, frequency, duration;
    int cellCount = 0;
    GetCharacteristicCells(code, frequency, duration, cellCount);
    if (cellCount > 0 && m_nNameAreaHeight != 0) {
        const LONG top = r.top + m_nNameAreaHeight + 3;
        const LONG bottom = r.top + m_nHeaderHeight - 3;
        if (!code.IsEmpty()) {
            const LONG next = m_nFrequencyOffset ? r.left + m_nFrequencyOffset
                              : m_nDurationOffset ? r.left + m_nDurationOffset
                                                  : r.right;
            centred(CRect(r.left + 2, top, next - 2, bottom), top, code);
        }
        if (!frequency.IsEmpty()) {
            const LONG end = m_nDurationOffset ? r.left + m_nDurationOffset - 2 : r.right - 2;
            centred(CRect(r.left + m_nFrequencyOffset + 2, top, end, bottom), top, frequency);
        }
        if (!duration.IsEmpty())
            centred(CRect(r.left + m_nDurationOffset + 2, top, r.right - 2, bottom), top, duration);
    }

    CStringList detail;
    GetDetailLines(detail);
    if (!detail.IsEmpty()) {
        pDC->SetTextAlign(TA_LEFT);
        CRect zone(r.left + 5, r.top + m_nHeaderHeight + 3, r.right - 5, r.bottom - m_nConditionsHeight - 3);
        // The clip zone's top moves down with each line, and lines past the bottom are cut off
        // above the conditions.
        for (POSITION pos = detail.GetHeadPosition(); pos; zone.top += m_nLineHeight)
            pDC->ExtTextOut(zone.left, zone.top, ETO_CLIPPED, &zone, detail.GetNext(pos));
        pDC->SetTextAlign(TA_CENTER);
    }

    if (conditions) {
        CObList& list = activity->GetConditions();
        CRect cell(r.left + 3, r.bottom - m_nConditionsHeight + 3, r.right, r.bottom);
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const auto* condition = static_cast<CRegleEmission*>(list.GetAt(pos));
            if (!condition || condition->IsSubCondition()) {
                list.GetNext(pos);
                continue;
            }
            DrawConditionCell(pDC, pos, r, cell, extra);
        }
    }
    pDC->RestoreDC(textSaved);
}

// --- Conditions by place -------------------------------------------------------------------------

CRect CViewerActivite::GetConditionsArea() const
{
    // Takes off the shadow and the relief's rim but not the expanded figure's frame, which
    // GetConditionRect subtracts itself.
    CRect body = NormalizedRect(m_rect);
    if (HasShadow()) {
        body.right -= symbols::kShadow;
        body.bottom -= symbols::kShadow;
    }
    if (GetReliefSet() != 0) {
        body.left += symbols::kRelief;
        body.right -= symbols::kRelief;
        body.bottom -= symbols::kRelief;
    }
    return CRect(body.left, body.bottom - m_nConditionsHeight, body.right, body.bottom);
}

CString CViewerActivite::ConditionAt(POINT point) const
{
    const std::vector<ConditionCell> cells = TopLevelConditions(GetActivity());
    if (cells.empty() || !AreConditionsShown() || m_nConditionsHeight == 0)
        return CString();
    const CRect area = GetConditionsArea();
    const int extra = ExtraWidth(cells, area.Width());
    LONG x = area.left;
    for (const ConditionCell& cell : cells) {
        const LONG width = cell.condition->GetCellWidth() + extra;
        const CRect box(x, area.top, x + width, area.bottom);
        x += width;
        if (!box.PtInRect(point))
            continue;
        if (!cell.subs.empty() && point.y > area.top + cell.condition->GetCellHeight() + 3) {
            const int n = cell.condition->GetSubConditionCount();
            LONG right = box.left;
            for (const CRegleEmission* sub : cell.subs) {
                // Adds up the right edges until one reaches the point. What the division leaves
                // over belongs to the last sub-condition: extra 31 for two subs gives 15 each, and
                // a point on the final unit falls through to the last name.
                right += extra / n + sub->GetCellWidth();
                if (right >= point.x)
                    return sub->GetName();
            }
            return cell.subs.back()->GetName();
        }
        return cell.condition->GetName();
    }
    return CString();
}

CRect CViewerActivite::GetConditionRect(const CString& name) const
{
    // Finds the cell of a condition by name and gives the rectangle its links attach to; the first
    // match wins. An empty rectangle means not found or not shown, and GetLinkAnchorRect then
    // falls back on the base class.
    const std::vector<ConditionCell> cells = TopLevelConditions(GetActivity());
    if (cells.empty() || !AreConditionsShown() || m_nConditionsHeight == 0)
        return CRect();
    CRect area = GetConditionsArea();
    if (IsExpanded()) {
        area.left += kFrame;
        area.bottom -= kFrame;
    }
    const int extra = ExtraWidth(cells, area.Width());
    LONG x = area.left;
    for (const ConditionCell& cell : cells) {
        const LONG width = cell.condition->GetCellWidth() + extra;
        CRect box(x, area.top, x + width, area.bottom);
        // A parent keeps only the upper part, as the row below belongs to its sub-conditions.
        if (!cell.subs.empty())
            box.bottom = area.top + cell.condition->GetCellHeight() + 3;
        if (cell.condition->GetName() == name)
            return box;
        const int n = cell.condition->GetSubConditionCount();
        LONG sx = x;
        for (const CRegleEmission* sub : cell.subs) {
            const LONG subWidth = extra / n + sub->GetCellWidth();
            if (sub->GetName() == name)
                return CRect(sx, area.bottom - sub->GetCellHeight(), sx + subWidth, area.bottom);
            sx += subWidth;
        }
        x += width;
    }
    return CRect();
}

// --- Links -----------------------------------------------------------------------------------------

CRect* CViewerActivite::GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body)
{
    const CFigure* link = m_pDocument ? modeldoc::FindFigureById(m_pDocument, linkFigureId) : nullptr;
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    const WORD type = object ? object->GetTypeCode() : 0;
    // Rule legs, sub-schema legs, mockup legs and links without an object keep the base class's
    // anchor. Other links start at their condition's cell and end at the synchronisation box, when
    // there is one.
    if (!object || type == CPatteRegle::kTypeCode || type == CPatteSousSchema::kTypeCode || type == kMockupLeg)
        return CViewerUniteActive::GetLinkAnchorRect(out, end, linkFigureId, body);
    if (end != 2) {
        const auto* flow = dynamic_cast<const CPatteFlux*>(object);
        const CString condition = flow ? flow->GetCondition() : CString();
        if (!condition.IsEmpty()) {
            if (const CRect cell = GetConditionRect(condition); !cell.IsRectEmpty()) {
                *out = cell;
                return out;
            }
        }
        return CViewerUniteActive::GetLinkAnchorRect(out, end, linkFigureId, body);
    }
    CRect r = NormalizedRect(m_rect);
    if (!GetSynchronisationText().IsEmpty()) {
        if (HasShadow()) {
            r.right -= symbols::kShadow;
            r.bottom -= symbols::kShadow;
        }
        if (GetReliefSet() != 0) {
            r.left += symbols::kRelief;
            r.top += symbols::kRelief;
            r.right -= symbols::kRelief;
        }
        // The anchor is 12 wider than the drawn box: a width of 200 and a box of 60 give f = 64,
        // so it runs from 64 to 136.
        const LONG f = (r.Width() - m_nSyncBoxWidth - 12) / 2;
        *out = CRect(r.left + f, r.top, r.right - f, r.top + m_nSyncBoxHeight);
        return out;
    }
    *out = r;
    return out;
}

void CViewerActivite::ClipPointToBody(CPoint& point) const
{
    // Link ends dragged onto the activity stay on its synchronisation box when it has one.
    const CRect r = NormalizedRect(m_rect);
    if (!GetSynchronisationText().IsEmpty()) {
        const LONG g = (r.Width() - m_nSyncBoxWidth - 12) / 2;
        point.x = std::clamp<LONG>(point.x, r.left + g, std::max<LONG>(r.left + g, r.right - g));
        point.y = std::clamp<LONG>(point.y, r.top, r.top + m_nSyncBoxHeight);
        return;
    }
    point.x = std::max<LONG>(std::min<LONG>(point.x, r.right), r.left);
    point.y = std::max<LONG>(std::min<LONG>(point.y, r.bottom), r.top);
}

// --- Editing and bubble -----------------------------------------------------------------------

CRect CViewerActivite::GetDetailMarkerRect() const
{
    CRect r = NormalizedRect(m_rect);
    if (GetReliefSet() != 0)
        r.OffsetRect(symbols::kRelief, symbols::kRelief);
    if (IsExpanded())
        r.DeflateRect(kFrame, kFrame);
    return CRect(r.left, r.top + m_nSyncBoxHeight, r.left + kMarker, r.top + m_nSyncBoxHeight + kMarker);
}

void CViewerActivite::EditProperties(CWnd* view, const POINT* point)
{
    // The marker comes first, then the condition under the point, then the base class. Without a
    // point neither place can be meant and the base class takes over at once.
    if (point && GetDetailMarkerRect().PtInRect(*point)) {
        OpenOrDecompose(view);
        return;
    }
    if (point) {
        if (const CString condition = ConditionAt(*point); !condition.IsEmpty()) {
            if (CActivite* activity = GetActivity())
                activity->EditEmissionConditions(condition);
            return;
        }
    }
    CViewerUniteActive::EditProperties(view, point);
}

BOOL CViewerActivite::FillBubbleAt(POINT* point)
{
    return point && FillDecompositionBubble(GetDetailMarkerRect(), *point);
}

// --- Work station ----------------------------------------------------------------------------------

CFigure* CViewerActivite::GetStationFigure() const
{
    // Only the id is kept and looked up on each call, so a station that is gone gives null instead
    // of a stale pointer. Id 0 means no station.
    if (m_dwStationId == 0 || !m_pDocument)
        return nullptr;
    return modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_dwStationId));
}

void CViewerActivite::SetStationId(CFigure* station)
{
    const DWORD id = station ? static_cast<DWORD>(station->GetId()) : 0;
    if (id == m_dwStationId)
        return;
    PrepareModify();
    // Must come before the id changes, since GetStationFigure looks the former station up by it.
    // The new station's member list is not touched here; the callers add the activity.
    if (CFigure* former = GetStationFigure())
        StationRemoveMember(former, this);
    m_dwStationId = id;
}

BOOL CViewerActivite::SetStationFigure(CFigure* station, BOOL grow)
{
    const DWORD id = station ? static_cast<DWORD>(station->GetId()) : 0;
    if (id == m_dwStationId)
        return FALSE;
    PrepareModify();
    CFigure* former = GetStationFigure();
    if (station) {
        // The activity is fitted before the membership changes, so a refusal leaves it with its
        // former station.
        if (!FitIntoStation(station, grow))
            return FALSE;
    } else if (former) {
        // Needs the former station's id, so it has to run before SetStationId.
        PlaceBelowStation();
    }
    SetStationId(station);
    if (station) {
        StationInsertMember(station, this);
        station->Invalidate();
    }
    if (former)
        former->Invalidate();
    return TRUE;
}

BOOL CViewerActivite::FitIntoStation(CFigure* station, BOOL grow)
{
    if (!station)
        return FALSE;
    const LONG header = StationHeaderHeight(station);
    CRect a = NormalizedRect(m_rect);
    CRect interior;
    station->GetBodyRect(interior);
    interior.NormalizeRect();
    // A body 200 by 300 with a header of 30 leaves an interior from 10 to 190 across and 40 to 290
    // down.
    interior.top += header + kStationMargin;
    interior.left += kStationMargin;
    interior.right -= kStationMargin;
    interior.bottom -= kStationMargin;
    if (grow && (a.Width() > interior.Width() || a.Height() > interior.Height())) {
        const RECT deltas = {0, 0, std::max<LONG>(0, a.Width() - interior.Width()),
                             std::max<LONG>(0, a.Height() - interior.Height())};
        RECT clamped = deltas;
        CVuePartielle* subModel = station->GetSubModel();
        if (subModel)
            subModel->ClampStationResize(station, &clamped);
        // If the sub-model had to change the requested growth there is not enough room, and the
        // fit is refused before a station is resized.
        if (clamped.left != deltas.left || clamped.top != deltas.top || clamped.right != deltas.right
            || clamped.bottom != deltas.bottom)
            return FALSE;
        if (subModel)
            subModel->ResizeStations(station, deltas, nullptr);
    }
    CRect s;
    // Read again, because the resize may have changed the body.
    station->GetBodyRect(s);
    s.NormalizeRect();
    const LONG width = a.Width();
    const LONG height = a.Height();
    a.left = s.left + s.Width() / 2 - width / 2;
    a.right = a.left + width;
    // Horizontally the activity is centred; vertically it moves only when it sticks out: above, it
    // goes 10 under the header, below, 10 above the lower edge.
    if (a.top < s.top) {
        a.top = s.top + header + kStationMargin;
        a.bottom = a.top + height;
    }
    if (a.bottom > s.bottom) {
        a.bottom = s.bottom - kStationMargin;
        a.top = a.bottom - height;
    }
    SetRect(a.left, a.top, a.right, a.bottom);
    return StationGrowToHold(station, a);
}

void CViewerActivite::PlaceBelowStation()
{
    const CFigure* station = GetStationFigure();
    if (!station)
        return;
    CRect r = NormalizedRect(m_rect);
    const LONG height = r.Height();
    r.top = NormalizedRect(station->GetRect()).bottom + kStationMargin;
    r.bottom = r.top + height;
    SetRect(r.left, r.top, r.right, r.bottom);
}

void CViewerActivite::MoveTo(const CRect& rect, CDiagramState* state)
{
    // A move with a state is the user's drag, which may change station; the
    // moves of the program (a station carrying its contents) keep it.
    MoveWithMode(rect, state ? kMoveChangeStation : kMoveInPlace, state);
}

BOOL CViewerActivite::MoveWithMode(const CRect& rect, int flags, CDiagramState* state)
{
    // p is the station the activity belongs to, q the one under the top-left corner of the new
    // place. The cases below ask the station that will hold the activity to make room, and a
    // refusal returns FALSE before the figure has moved.
    CFigure* p = GetStationFigure();
    CFigure* q = nullptr;
    const CRect target = NormalizedRect(rect);
    if (CVuePartielle* subModel = GetSubModel())
        q = subModel->FindStationAt(target.TopLeft());
    if (flags != 0) {
        if (p && q && p != q) {
            if (flags & kMoveChangeStation) {
                if (!StationGrowToHold(q, target))
                    return FALSE;
                // SetStationId also takes the activity out of p's member list, so only the entry
                // in q is left to add.
                SetStationId(q);
                StationInsertMember(q, this);
            } else if (!StationGrowToHold(p, target)) {
                return FALSE;
            }
        } else if (p && p == q) {
            if (!StationGrowToHold(p, target))
                return FALSE;
        } else if (p) {
            // Outside any station, a drag leaves p, while a refit keeps the membership and makes p
            // reach out to the figure.
            if (flags & kMoveChangeStation)
                SetStationId(nullptr);
            else if (!StationGrowToHold(p, target))
                return FALSE;
        } else if (q) {
            // An activity without a station joins the one it lands on, on a refit too.
            if (!StationGrowToHold(q, target))
                return FALSE;
            StationInsertMember(q, this);
            SetStationId(q);
        }
    }
    CViewerUniteActive::MoveTo(rect, state);
    if (flags == 0)
        return TRUE;
    // The refits come after the move because they depend on where the members now are.
    if (p)
        StationFitToContents(p);
    if (q && q != p)
        StationFitToContents(q);
    // The activity's pane shows its station.
    const CFigure* now = GetStationFigure();
    CPropertiesHost* properties = GetPropertiesHost();
    if (now != p && properties && properties->IsPropertiesWindowVisible()
        && properties->GetShownObject() == GetModelObject())
        properties->RefreshPropertiesPanes();
    return TRUE;
}
