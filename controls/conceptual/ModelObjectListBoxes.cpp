#include "controls/conceptual/ModelObjectListBoxes.h"

#include "docgen/EditionLevel.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/vrdll/VRDLL.h"

namespace {
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

template <typename T> const T* DataOf(UINT_PTR data) { return reinterpret_cast<const T*>(data); }

// The marks of the texts an object carries: T its free text, W its file.
void DrawTextMarks(CDC& dc, const CRect& rect, const CMessageObject& object, int textX, int fileX)
{
    if (!object.GetText().IsEmpty())
        DrawListMark(dc, rect, textX);
    if (!object.GetAssociatedFile().IsEmpty())
        DrawListMark(dc, rect, fileX);
}
} // namespace

CString CDescriptiveTextListBox::KindText(const CMessageObject& object) { return ObjectKindText(object.GetTypeCode()); }

void CDescriptiveTextListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* object = DataOf<CMessageObject>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        if (!m_bNoKind)
            DrawColumnText(dc, rect, m_nKindX, m_nNameX - 20, KindText(*object));
        DrawColumnText(dc, rect, m_bNoKind ? m_nKindX : m_nNameX, m_nAnnotationX - 20,
            object->GetDisplayName(".", FALSE));
        if (!object->GetAnnotation().IsEmpty())
            DrawListMark(dc, rect, m_nAnnotationX);
        DrawTextMarks(dc, rect, *object, m_nTextX, m_nFileX);
    });
}

int CDescriptiveTextListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = DataOf<CMessageObject>(compareItem->itemData1);
    const auto* b = DataOf<CMessageObject>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    if (a->GetTypeCode() != b->GetTypeCode())
        if (const int byKind = Sign(KindText(*a).Compare(KindText(*b))))
            return byKind;
    if (a->IsOwnedItem())
        return Sign(a->GetDisplayName(".", FALSE).Compare(b->GetDisplayName(".", FALSE)));
    return Sign(a->GetName().Compare(b->GetName()));
}

CExternalViewListBox::CExternalViewListBox()
{
    m_annotation.LoadBitmap("ANNOTLIST");
}

void CExternalViewListBox::AddLine(CMessageObject* view)
{
    SendMessage(WM_SETREDRAW, 0, 0);
    AddString(reinterpret_cast<LPCTSTR>(view));
    SharedResumeRedraw(*this);
}

void CExternalViewListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* object = DataOf<CMessageObject>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        if (!object->GetAnnotation().IsEmpty())
            DrawListBitmap(dc, rect.left, rect.top, m_annotation);
        CString name;
        object->GetNameInto(name);
        DrawColumnText(dc, rect, m_nNameX, m_nAliasX - 21, name);
        DrawColumnText(dc, rect, m_nAliasX, m_nFamilyX - 21, object->GetAlias());
        const auto* view = dynamic_cast<const CVueExterne*>(object);
        DrawColumnText(dc, rect, m_nFamilyX, m_nTextX - 11, view ? view->GetFamily() : CString());
        DrawTextMarks(dc, rect, *object, m_nTextX, m_nFileX);
    });
}

int CExternalViewListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = DataOf<CMessageObject>(compareItem->itemData1);
    const auto* b = DataOf<CMessageObject>(compareItem->itemData2);
    return a && b ? Sign(a->GetName().Compare(b->GetName())) : 0;
}

void COccurrenceListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* object = DataOf<CMessageObject>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, rect.left, rect.right,
            FormatProjectObjectName(object->GetTypeCode(), object->GetName()));
    });
}

int COccurrenceListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = DataOf<CMessageObject>(compareItem->itemData1);
    const auto* b = DataOf<CMessageObject>(compareItem->itemData2);
    return a && b ? Sign(a->GetDisplayName(".", FALSE).Compare(b->GetDisplayName(".", FALSE))) : 0;
}

CEditionLevelListBox::CEditionLevelListBox()
{
    m_generate.LoadBitmap("GENERER");
}

CString CEditionLevelListBox::LabelOf(const CNiveauEdition& level)
{
    CString label = level.m_nTitleId ? GetDLLText(level.m_nTitleId) : CString();
    return label + GetDLLText(level.m_nLabelId);
}

void CEditionLevelListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* level = DataOf<CNiveauEdition>(drawItem->itemData);
    const COLORREF colour = level && level->m_bIncluded ? m_colours.textColour : GetSysColor(COLOR_GRAYTEXT);
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        if (m_bBitmapMode) {
            if (level->m_bIncluded)
                DrawListBitmap(dc, rect.left, rect.top, m_generate);
        } else if (!level->m_strTemplateFile.IsEmpty()) {
            DrawListMark(dc, rect, 7);
        }
        DrawColumnText(dc, rect, 21 + 10 * level->m_nDepth, rect.right, LabelOf(*level));
    });
}
