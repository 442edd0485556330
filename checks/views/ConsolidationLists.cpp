// The drawing of the consolidation dialogs' three lists.
#include "checks/views/DialogConsolidation.h"

#include "checks/Consolidation.h"
#include "controls/general/OwnerDrawListBoxes.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"

namespace {

// The default space left between two parts of a line.
constexpr int kPartGap = 5;
constexpr UINT kEmptyValueText = 40513;
constexpr UINT kFirstCharacteristicLabel = CCaractConsolidation::kDllFirstLabel;

// Draws `text` from `x`, clipped to the line, and answers where the next part starts.
int DrawPart(CDC& dc, const CRect& rect, int x, const CString& text, COLORREF colour, int gap = kPartGap)
{
    // The device context keeps this colour afterwards; DrawLine puts the former one back.
    dc.SetTextColor(colour);
    DrawColumnText(dc, rect, x, rect.right, text);
    // A part 40 wide drawn at 20 with a gap of 5 makes the next start at 65, even if the clipping
    // hid some of it.
    return x + dc.GetTextExtent(text).cx + gap;
}

BOOL IsReference(const CMessageObject* object)
{
    // An object without a document, or whose document has no header, is no reference. The object
    // itself must not be null.
    const CMessageDoc* doc = object->GetDocument();
    const CDocumentHeader* header = doc ? doc->GetHeader() : nullptr;
    return header && header->GetReferenceFlag(static_cast<short>(object->GetTypeCode()), object->GetName()) != 0;
}

} // namespace

CListeConsolidationBase::CListeConsolidationBase()
    : m_window(GetSysColor(COLOR_WINDOW))
    , m_highlight(GetSysColor(COLOR_HIGHLIGHT))
    , m_windowText(GetSysColor(COLOR_WINDOWTEXT))
    , m_highlightText(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

void CListeConsolidationBase::FillLine(CDC* dc, const RECT& rect, BOOL selected) const
{
    CBrush brush(selected ? m_highlight : m_window);
    dc->FillRect(&rect, &brush);
}

// The common frame of the three lists' drawing: it refuses lines without data, paints the
// background, lets the caller draw its parts, then restores the context. The callbacks can
// therefore read the item data without testing it.
void CListeConsolidationBase::DrawLine(LPDRAWITEMSTRUCT drawItem,
                                       const std::function<void(CDC& dc, const CRect& rect, BOOL selected)>& draw) const
{
    // Windows passes an item id of -1 for an empty list box; the id is unsigned, so it is cast
    // before the test.
    if (static_cast<int>(drawItem->itemID) < 0 || !drawItem->itemData)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect rect(drawItem->rcItem);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    FillLine(dc, rect, selected);
    // Transparent text keeps the background just painted, the highlight included.
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF colour = dc->GetTextColor();
    draw(*dc, rect, selected);
    dc->SetTextColor(colour);
    dc->SetBkMode(mode);
}

void CListeConsolidationBase::MeasureItem(LPMEASUREITEMSTRUCT measureItem) { measureItem->itemHeight = 16; }

// --- Objects --------------------------------------------------------------------------------------

void CListeObjetsConsolidation::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* item = reinterpret_cast<const CItemObjetConsolide*>(drawItem->itemData);
    // A null item goes on to DrawLine, which returns before the callback reads it; an item without
    // an object has to be stopped here.
    if (item && !item->m_pObject)
        return;
    DrawLine(drawItem, [&](CDC& dc, const CRect& rect, BOOL selected) {
        CMessageObject* leader = item->m_pObject;
        // The mark means that the object has as many equivalents as the run has models, such as
        // three in a run of three.
        if (m_pRun && leader->GetEquivalents().GetCount() == m_pRun->GetModelCount()) {
            dc.SetTextColor(selected ? m_highlightText : m_windowText);
            DrawListMark(dc, rect, rect.left);
        }
        // The first match wins: selection, then identifier, then difference. An identifier that
        // differs is thus blue, not red.
        COLORREF colour = m_windowText;
        if (selected)
            colour = m_highlightText;
        else if (item->m_bIdentifier)
            colour = kListBlue;
        else if (item->m_bDiffers)
            colour = kListRed;
        // Each level indents by 10: level 0 starts at 7 and level 2 at 27.
        DrawPart(dc, rect, rect.left + 10 * item->m_nLevel + 7, leader->GetShortName(), colour);
    });
}

int CListeObjetsConsolidation::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* first = reinterpret_cast<const CItemObjetConsolide*>(compareItem->itemData1);
    const auto* second = reinterpret_cast<const CItemObjetConsolide*>(compareItem->itemData2);
    // Incomplete items compare as equal, so the names are read when both objects exist.
    if (!first || !first->m_pObject || !second || !second->m_pObject)
        return 0;
    const int order = first->m_pObject->GetShortName().CompareNoCase(second->m_pObject->GetShortName());
    // The comparison's result is brought down to -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

CItemObjetConsolide* CListeObjetsConsolidation::GetItem(int index) const
{
    return static_cast<CItemObjetConsolide*>(GetItemDataPtr(index));
}

// --- Presence --------------------------------------------------------------------------------------

void CListePresencesConsolidation::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    auto* member = reinterpret_cast<CMessageObject*>(drawItem->itemData);
    // The bitmap is loaded at the first line drawn and kept; if loading fails, the next drawing
    // tries again.
    if (member && !m_flag.GetSafeHandle())
        m_flag.LoadBitmap("FLAG");
    DrawLine(drawItem, [&](CDC& dc, const CRect& rect, BOOL selected) {
        if (IsReference(member) && m_flag.GetSafeHandle()) {
            // The flag is centred in the height: 10 high in a line of 16, it starts 3 below the
            // top.
            const CSize size = m_flag.GetSize();
            DrawListBitmap(dc, rect.left, rect.top + (rect.Height() - size.cy) / 2, m_flag);
        }
        const CMessageDoc* doc = member->GetDocument();
        // The default reference is tested for null first, or a document without a header would
        // match a run without a reference.
        const BOOL reference = m_pRun && doc && m_pRun->GetDefaultReference() &&
                               doc->GetHeader() == m_pRun->GetDefaultReference();
        const COLORREF modelColour = selected ? m_highlightText : reference ? kListRed : m_windowText;
        int x = DrawPart(dc, rect, rect.left + 17, member->GetEquivalentRankText(), modelColour);
        // A member without a leader stands for its own leader, so its name is not repeated in
        // brackets.
        const CMessageObject* leader = member->GetLeader() ? member->GetLeader() : member;
        if (member->GetName().CompareNoCase(leader->GetName()) != 0)
            x = DrawPart(dc, rect, x, "(" + member->GetShortName() + ")", selected ? m_highlightText : kListBlue);
        if (doc)
            DrawPart(dc, rect, x, ModelDisplayName(doc->GetPathOrTitle()), modelColour);
    });
}

CMessageObject* CListePresencesConsolidation::GetMember(int index) const
{
    return static_cast<CMessageObject*>(GetItemDataPtr(index));
}

// --- Characteristics -------------------------------------------------------------------------------

void CListeCaracteristiquesConsolidation::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* record = reinterpret_cast<const CCaractConsolidation*>(drawItem->itemData);
    DrawLine(drawItem, [&](CDC& dc, const CRect& rect, BOOL selected) {
        // A selected line drops the red and blue marks, so the text stays in the highlight's
        // colour.
        const COLORREF markColour = selected ? m_highlightText : record->GetDiffers() ? kListRed : kListBlue;
        const COLORREF valueColour = selected ? m_highlightText : m_windowText;
        // A record with an object is one member's value, set in under its characteristic; a record
        // without one is the characteristic's own line.
        if (const CMessageObject* object = record->GetObject()) {
            const int x = DrawPart(dc, rect, rect.left + 15, object->GetEquivalentRankText(), markColour);
            const CString value = record->GetValue().IsEmpty() ? GetDLLText(kEmptyValueText) : record->GetValue();
            DrawPart(dc, rect, x, FitConsolidationValue(&dc, value, rect.right - x), valueColour);
            return;
        }
        // A non-zero owner word is itself the text id. Otherwise the code is an offset from the
        // first label: code 3 takes the third text after it, with a colon added.
        const CString label =
            record->GetOwnerWord() != 0
                ? GetDLLText(static_cast<int>(record->GetOwnerWord()))
                : GetDLLText(static_cast<int>(kFirstCharacteristicLabel) + record->GetCode()) + " : ";
        const int x = DrawPart(dc, rect, rect.left, label, markColour, 10);
        if (!record->GetValue().IsEmpty())
            DrawPart(dc, rect, x, FitConsolidationValue(&dc, record->GetValue(), rect.right - x), valueColour);
    });
}

CCaractConsolidation* CListeCaracteristiquesConsolidation::GetRecord(int index) const
{
    return static_cast<CCaractConsolidation*>(GetItemDataPtr(index));
}

// Keeps the first line of the value and shortens it with an ellipsis when it is wider than the
// room given.
CString FitConsolidationValue(CDC* dc, const CString& value, int width)
{
    CString text = value;
    const int lineFeed = text.Find('\n');
    if (lineFeed >= 0)
        text = text.Left(lineFeed);
    // For "a\r\nb" the first cut leaves "a\r" and this one leaves "a"; a lone carriage return ends
    // the text too.
    const int carriageReturn = text.Find('\r');
    if (carriageReturn >= 0)
        text = text.Left(carriageReturn);
    // Without a device context nothing can be measured, so the first line is returned whole.
    if (!dc || dc->GetTextExtent(text).cx <= width)
        return text;
    static const CString kEllipsis("   ...");
    // In a very narrow column the room can be negative; no beginning fits then and the ellipsis
    // stands alone.
    const int room = width - dc->GetTextExtent(kEllipsis).cx;
    // The widths of the beginnings grow with their length: the longest one
    // that fits is found by halving.
    int fits = 0, tooWide = text.GetLength();
    // `fits` is a length that fits, or 0, and `tooWide` one that does not. Of 8 characters with 5
    // that fit, the tries are 4, 6 and 5, and the loop ends at 5 and 6.
    while (tooWide - fits > 1) {
        const int middle = (fits + tooWide) / 2;
        if (dc->GetTextExtent(text, middle).cx <= room)
            fits = middle;
        else
            tooWide = middle;
    }
    return text.Left(fits) + kEllipsis;
}
