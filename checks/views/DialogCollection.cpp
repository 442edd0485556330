/*
 * Shows an object's collection as it stands in each of its equivalents, and lets the user impose
 * one member's version on the others. Each member gets a line with its model's name, followed by
 * indented lines for its entries. The dialog owns the line items in m_items while the list box
 * holds bare pointers to them, so the box must be emptied first. OK works on a member line: it
 * lends the owner's group of equivalents to the chosen member, runs the consolidation from there
 * and then gives the member its own group back.
 */
#include "checks/views/DialogCollection.h"

#include "controls/general/OwnerDrawListBoxes.h"
#include "diagram/PropertiesHost.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Captions, notes and questions of the owner kinds that have their own.
constexpr UINT kDllRelationLegsCaption = 40520;          // "Pattes de la relation : "
constexpr UINT kDllRelationLegsLoss = 40523;             // "Les pattes de cette relation ne peuvent pas..."
constexpr UINT kDllIndexColumnsCaption = 40536;          // "Colonnes de l'index : "
constexpr UINT kDllColumnsLoss = 40537;                  // "Les colonnes ne peuvent pas être imposées..."
constexpr UINT kDllColumnsNote = 40538;                  // "Les colonnes ayant des différences sont en rouge."
constexpr UINT kDllPrimaryKeyAttributesCaption = 40540;  // "Attributs de la clé primaire : "
constexpr UINT kDllForeignKeyPairsCaption = 40542;       // "Couples de la clé étrangère : "
constexpr UINT kDllForeignKeyPairsNote = 40543;          // "Les couples ayant des différences sont en rouge."
constexpr UINT kDllCollectionLoss = 40547;               // "Cette collection ne peut pas être imposée..."

// An entry line starts this far right of a member's line.
constexpr int kEntryIndent = 15;
// As the consolidation dialog's lists.
constexpr UINT kLineHeight = 16;

// Does nothing when no properties host is registered.
void RefreshPropertiesPanes()
{
    if (CPropertiesHost* host = GetPropertiesHost())
        host->RefreshPropertiesPanes();
}

} // namespace

// --- List ---------------------------------------------------------------------------------------

CItemCollection* CListeCollection::GetItem(int index) const
{
    return static_cast<CItemCollection*>(GetItemDataPtr(index));
}

CString CListeCollection::EntryText(WORD ownerType, CObject* entry)
{
    if (!entry)
        return CString();
    // The owner's type decides which class its entries are expected to have. An entry of another
    // class, or an index column without an attribute, gives an empty text rather than an error.
    // Relation legs and primary key attributes take the default branch.
    switch (ownerType) {
    case CIndex::kTypeCode:
        if (auto* column = DYNAMIC_DOWNCAST(CItemIndex, entry))
            if (const CAttribut* attribute = column->GetAttribute())
                return attribute->ShortName();
        return CString();
    case CPatteCle::kTypeCode:
        if (auto* pair = DYNAMIC_DOWNCAST(CCoupleAttributs, entry))
            return pair->GetDescription();
        return CString();
    case CGroupe::kTypeCode:
    case CVueExterne::kTypeCode:
        if (auto* repeated = DYNAMIC_DOWNCAST(CItemRepeat, entry))
            return repeated->GetDisplayText();
        return CString();
    default:
        if (auto* object = DYNAMIC_DOWNCAST(CMessageObject, entry))
            return object->GetLegLabel();
        return CString();
    }
}

void CListeCollection::MeasureItem(LPMEASUREITEMSTRUCT measureItem) { measureItem->itemHeight = kLineHeight; }

void CListeCollection::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // One set of colours serves all the lines; it is made at the first drawing and kept.
    static const CListBoxColours colours;
    const auto* item = reinterpret_cast<const CItemCollection*>(drawItem->itemData);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    // Blue marks an unselected member line, one with no entry. The item is tested first because a
    // draw request for an empty list carries no item.
    const COLORREF colour = item && !item->m_pEntry && !selected ? kListBlue : colours.textColour;
    DrawOwnerDrawnLine(*drawItem, colours, colour, [&](CDC& dc, const CRect& rect) {
        if (item->m_pEntry) {
            DrawColumnText(dc, rect, rect.left + kEntryIndent, rect.right, EntryText(m_wOwnerType, item->m_pEntry));
            return;
        }
        // A member without a document still has its line, but a blank one.
        const CMessageDoc* document = item->m_pMember ? item->m_pMember->GetDocument() : nullptr;
        DrawColumnText(dc, rect, rect.left, rect.right,
                       document ? ModelDisplayName(document->GetPathOrTitle()) : CString());
    });
}

// --- Dialog -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogCollection, CDialog)
    ON_LBN_SELCHANGE(CDialogCollection::IDC_LIST, OnSelChange)
END_MESSAGE_MAP()

CDialogCollection::CDialogCollection(CMessageObject* owner, CWnd* parent) : CDialog(IDD, parent), m_pOwner(owner)
{
    // The list keeps the type because DrawItem needs it to read the entries; the dialog's own
    // switches use the same field. A null owner gives type 0.
    m_list.m_wOwnerType = owner ? owner->GetTypeCode() : 0;
}

CDialogCollection::~CDialogCollection() = default;

BOOL CDialogCollection::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Attached before the first AddLine, so that the lines are drawn by the class's own DrawItem.
    m_list.SubclassDlgItem(IDC_LIST, this);
    UINT prefix = 0;
    UINT note = 0;
    switch (m_list.m_wOwnerType) {
    case CRelation::kTypeCode: prefix = kDllRelationLegsCaption; break;
    case CIndex::kTypeCode: prefix = kDllIndexColumnsCaption; note = kDllColumnsNote; break;
    case CClePrimaire::kTypeCode: prefix = kDllPrimaryKeyAttributesCaption; note = kDllColumnsNote; break;
    case CPatteCle::kTypeCode: prefix = kDllForeignKeyPairsCaption; note = kDllForeignKeyPairsNote; break;
    default: break;
    }
    // Owner kinds without a prefix are captioned with the object's name alone, and the note
    // control then keeps the text it already has.
    CString caption = prefix ? GetDLLText(static_cast<int>(prefix)) : CString();
    if (m_pOwner)
        caption += m_pOwner->GetName();
    SetWindowText(caption);
    if (note)
        SetDlgItemText(IDC_NOTE, GetDLLText(static_cast<int>(note)));

    if (m_pOwner) {
        for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
            auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
            // The member's line goes in before its entries. Two members with 3 and 2 entries make
            // 7 lines.
            AddLine(member, nullptr);
            // This list goes at the end of each turn, but it does not own its objects. The line
            // items keep the entry pointers, so the entries must outlive the lines.
            CObList entries;
            member->ListConsolidationEntries(&entries);
            for (POSITION at = entries.GetHeadPosition(); at;)
                AddLine(member, entries.GetNext(at));
        }
    }
    // Nothing is selected yet, so this call disables OK from the start.
    OnSelChange();
    return TRUE;
}

void CDialogCollection::OnSelChange()
{
    const int line = m_list.GetCurSel();
    const CItemCollection* item = line >= 0 ? m_list.GetItem(line) : nullptr;
    // Only a member line can be imposed; an entry line or no selection disables the button.
    if (CWnd* consolidate = GetDlgItem(IDOK))
        consolidate->EnableWindow(item && !item->m_pEntry);
}

UINT CDialogCollection::LossQuestionId() const
{
    switch (m_list.m_wOwnerType) {
    case CRelation::kTypeCode: return kDllRelationLegsLoss;
    case CIndex::kTypeCode:
    case CClePrimaire::kTypeCode: return kDllColumnsLoss;
    default: return kDllCollectionLoss;
    }
}

void CDialogCollection::OnOK()
{
    const int line = m_list.GetCurSel();
    const CItemCollection* item = line >= 0 ? m_list.GetItem(line) : nullptr;
    // The same conditions are tested again here, so OnOK does not depend on the button's state.
    if (!item || item->m_pEntry || !m_pOwner)
        return;
    CMessageObject* chosen = item->m_pMember;
    // The chosen member imposes its collection on its own equivalents: for
    // the length of the command they are the owner's group.
    CObList own;
    // The member's own equivalents are saved before its list is overwritten. If the chosen member
    // is the owner itself, its list already is the group and no swap is needed.
    own.AddTail(&chosen->GetEquivalents());
    if (chosen != m_pOwner) {
        chosen->GetEquivalents().RemoveAll();
        chosen->GetEquivalents().AddTail(&m_pOwner->GetEquivalents());
    }
    BOOL go = TRUE;
    // The call with TRUE comes first, and its answer decides whether the loss question is put to
    // the user. The call with FALSE follows when there is no objection or the user accepts.
    if (!chosen->ApplyConsolidation(TRUE))
        go = AfxMessageBox(GetDLLText(static_cast<int>(LossQuestionId())), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    if (go) {
        chosen->ApplyConsolidation(FALSE);
        for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
            auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
            // The chosen member is the source, so its document is not marked; members without a
            // document are skipped.
            if (member != chosen && member->GetDocument())
                member->GetDocument()->MarkModified(TRUE);
        }
    }
    // This runs whether the user went on or refused, and has to stay ahead of the return below.
    // Otherwise the chosen member would keep the owner's group.
    if (chosen != m_pOwner) {
        chosen->GetEquivalents().RemoveAll();
        chosen->GetEquivalents().AddTail(&own);
    }
    // After a refusal the dialog stays open with its lines untouched.
    if (!go)
        return;
    FreeItems();
    RefreshPropertiesPanes();
    EndDialog(IDOK);
}

void CDialogCollection::OnCancel()
{
    // Cancelling also empties the list and refreshes the properties panes, as OK does.
    FreeItems();
    RefreshPropertiesPanes();
    EndDialog(IDCANCEL);
}

void CDialogCollection::AddLine(CMessageObject* member, CObject* entry)
{
    // Each item is allocated on its own, so the address given to the list box stays good when the
    // vector grows.
    m_items.push_back(std::make_unique<CItemCollection>(member, entry));
    m_list.AddString(reinterpret_cast<LPCTSTR>(m_items.back().get()));
}

void CDialogCollection::FreeItems()
{
    // The box is emptied before the items are destroyed, or a repaint could read a freed one. The
    // handle test covers a dialog whose list was never attached to a window.
    if (m_list.GetSafeHwnd())
        m_list.ResetContent();
    m_items.clear();
}
