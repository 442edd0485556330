/*
 * Edits a list of typed local variables as copies held by the list box, so the caller's list keeps
 * its own records while the user types. FillList sorts and renumbers the copies, and Transfer
 * moves one record to and from the fields. The type chosen there also decides which characters the
 * value field accepts. NewItem, OnItemMoved and OnItemDeleting keep a record's index equal to its
 * row. OnOK passes the records to the list, while OnCancel gives back the snapshot taken in the
 * constructor.
 */
#include "forms/dialogs/LocalVarsDlg.h"

#include "forms/script/Variables.h"

#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr int kTypeCount = 5; // bool, double, dword, long, string

// Turns a one-bit type into its combo row: 1 gives 0, 8 gives 3. Zero has no bit set, and
// countr_zero would return 32 for it, so it gives -1, no selection.
int TypeIndex(int type) { return type == 0 ? -1 : std::countr_zero(static_cast<unsigned>(type)); }

} // namespace

// --- List box ----------------------------------------------------------------------------------

int CLocalVarListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CLocalVarRecord*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CLocalVarRecord*>(compareItem->itemData2);
    // The indexes compare as unsigned, as in FillList, so a negative one sorts last. A null record
    // counts as index 0.
    const unsigned ia = a ? static_cast<unsigned>(a->m_nIndex) : 0;
    const unsigned ib = b ? static_cast<unsigned>(b->m_nIndex) : 0;
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void CLocalVarListBox::DrawEntry(CDC* dc, const CRect& rect, CObject* item)
{
    const auto* record = static_cast<const CLocalVarRecord*>(item);
    if (!record)
        return;
    // Column widths come from sample texts, not from the row's own, so the columns line up across
    // rows. The type sample is measured in the second font because the type is drawn in it. With
    // widths 20 and 50, the number starts at 2, the type at 22 and the name at 72.
    const int numberWidth = dc->GetTextExtent(CString("00.|")).cx;
    CFont* old = dc->SelectObject(&m_secondFont);
    const int typeWidth = dc->GetTextExtent(CString("XdoubleX")).cx;
    dc->SelectObject(old);

    CString number;
    number.Format("%d.", record->m_nIndex);
    const int y = rect.top;
    dc->TextOut(rect.left + 2, y, number);
    dc->TextOut(rect.left + 2 + numberWidth + typeWidth, y, record->m_strName);
    old = dc->SelectObject(&m_secondFont);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 255));
    dc->TextOut(rect.left + 2 + numberWidth, y, CLocalFmt::TypeName(record->m_nType));
    dc->SetTextColor(oldColour);
    dc->SelectObject(old);
}

// --- Filtered edit -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFilteredEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CFilteredEdit::SetFilter(const CString& accepted, int maxChars)
{
    m_strAccepted = accepted;
    // The length limit needs the window, so before subclassing just the character set is kept. The
    // limit holds for typing and does not shorten text already in the field.
    if (GetSafeHwnd())
        SetLimitText(static_cast<UINT>(maxChars));
}

void CFilteredEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Backspace and Return skip the filter, since neither is in the accepted sets and they would
    // otherwise just beep.
    if (ch == '\b' || ch == '\r') {
        Default();
        return;
    }
    if (ch == '\t') {
        if (auto* dialog = dynamic_cast<CDialog*>(GetParent()))
            dialog->NextDlgCtrl();
        return;
    }
    // An empty set accepts printable characters. With a set, the test below 0x100 comes before the
    // cast to char, which would otherwise turn 0x130 into 0x30, the digit 0.
    const BOOL accepted = m_strAccepted.IsEmpty() ? ch >= 0x20 && ch != 0x7F
                                                  : ch < 0x100 && m_strAccepted.Find(static_cast<char>(ch)) >= 0;
    if (accepted)
        CEdit::OnChar(ch, repeat, flags);
    else
        MessageBeep(0);
}

// --- Dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLocalVarsDlg, CHyperListDlg)
    ON_CBN_SELCHANGE(CLocalVarsDlg::IDC_TYPE, OnTypeChanged)
END_MESSAGE_MAP()

CLocalVarsDlg::CLocalVarsDlg(CLocalFmt* list, CWnd* parent) : CHyperListDlg(IDD, parent), m_pList(list)
{
    if (m_pList) {
        // The snapshot takes the bindings in a separate call, so that GiveBack has both on Cancel.
        m_original.CopyFrom(m_pList);
        m_original.CopyBindings(*m_pList);
    }
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    AddListLayout({IDC_SEPARATOR});
    AddControl(IDC_NAME, H::Expand, V::Shift);
    AddControl(IDC_VALUE, H::Expand, V::Shift);
    for (UINT id : {static_cast<UINT>(IDC_TYPE_LABEL), static_cast<UINT>(IDC_NAME_LABEL),
                    static_cast<UINT>(IDC_VALUE_LABEL), static_cast<UINT>(IDC_TYPE), static_cast<UINT>(IDC_PERSISTENT)})
        AddControl(id, H::Fixed, V::Shift);
}

void CLocalVarsDlg::GetValueFilter(int type, CString& accepted, int& maxChars)
{
    // The lengths fit the longest values: 4294967295 has 10 digits, and -2147483648 has 11
    // characters with its sign. Other types, strings among them, get an empty set, which
    // CFilteredEdit reads as any printable character.
    switch (type) {
    case kVarTypeBool: accepted = "01"; maxChars = 1; break;
    case kVarTypeDouble: accepted = "-.0123456789"; maxChars = 32; break;
    case kVarTypeDword: accepted = "0123456789"; maxChars = 10; break;
    case kVarTypeLong: accepted = "-0123456789"; maxChars = 11; break;
    default: accepted.Empty(); maxChars = CLocalFmt::kMaxTextLength; break;
    }
}

void CLocalVarsDlg::ApplyFilter(int type)
{
    CString accepted;
    int maxChars = 0;
    GetValueFilter(type, accepted, maxChars);
    m_value.SetFilter(accepted, maxChars);
}

BOOL CLocalVarsDlg::InitControls()
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
        combo->ResetContent();
        // Row i has to stand for type 1 << i, because Transfer and OnTypeChanged compute the type
        // from the row; the names must therefore stay in this order.
        for (int i = 0; i < kTypeCount; ++i)
            combo->AddString(AfxLoadString(CLocalFmt::kFirstTypeName + static_cast<UINT>(i)));
    }
    // Subclassing has to come before the first ApplyFilter, as SetFilter sets no limit without a
    // window.
    m_value.SubclassDlgItem(IDC_VALUE, this);
    if (CWnd* name = GetDlgItem(IDC_NAME))
        static_cast<CEdit*>(name)->SetLimitText(CLocalFmt::kMaxTextLength);
    return TRUE;
}

void CLocalVarsDlg::DoDataExchange(CDataExchange* dx)
{
    CHyperListDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_TYPE, m_nTypeIndex);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, CLocalFmt::kMaxTextLength);
    DDX_Text(dx, IDC_VALUE, m_strValue);
    DDV_MaxChars(dx, m_strValue, CLocalFmt::kMaxTextLength);
    DDX_Check(dx, IDC_PERSISTENT, m_nPersistent);
}

void CLocalVarsDlg::FillList()
{
    if (m_pList) {
        // Rows in index order, numbered from 0 without gaps: the variables'
        // ids follow the rows.
        std::vector<const CLocalVarRecord*> records;
        for (int i = 0; i < m_pList->GetCount(); ++i)
            if (const CLocalVarRecord* record = m_pList->GetRecord(i))
                records.push_back(record);
        // Indexes 5, -1 and 2 come out as 2, 5, -1 and are renumbered 0, 1, 2. Records with equal
        // indexes keep their order in the list.
        std::stable_sort(records.begin(), records.end(), [](const CLocalVarRecord* a, const CLocalVarRecord* b) {
            return static_cast<unsigned>(a->m_nIndex) < static_cast<unsigned>(b->m_nIndex);
        });
        for (size_t i = 0; i < records.size(); ++i) {
            auto* copy = new CLocalVarRecord;
            copy->CopyFrom(*records[i]);
            // The index is set before AddString because CompareItem reads it whenever the list box
            // compares rows.
            copy->m_nIndex = static_cast<int>(i);
            m_list.AddString(reinterpret_cast<LPCTSTR>(copy));
        }
    }
    m_nCurrent = m_list.GetCount() > 0 ? 0 : -1;
    CHyperListDlg::FillList();
}

BOOL CLocalVarsDlg::Transfer(BOOL save)
{
    if (save) {
        if (!CHyperListDlg::Transfer(TRUE))
            return FALSE;
        auto* record = static_cast<CLocalVarRecord*>(GetCurrentItem());
        // The reverse of TypeIndex: row 3 gives 8, and no selection gives 0.
        record->m_nType = m_nTypeIndex >= 0 ? 1 << m_nTypeIndex : 0;
        record->m_strName = m_strName;
        record->m_strValue = m_strValue;
        record->m_bPersistent = m_nPersistent != 0;
        m_list.Invalidate();
        return TRUE;
    }
    CHyperListDlg::Transfer(FALSE);
    const auto* record = static_cast<const CLocalVarRecord*>(GetCurrentItem());
    m_nTypeIndex = record ? TypeIndex(record->m_nType) : -1;
    // A type bit beyond the five known ones, such as 32 with index 5, shows as no selection.
    if (m_nTypeIndex >= kTypeCount)
        m_nTypeIndex = -1;
    m_strName = record ? record->m_strName : CString();
    m_strValue = record ? record->m_strValue : CString();
    m_nPersistent = record && record->m_bPersistent ? 1 : 0;
    UpdateData(FALSE);
    // The filter follows the record's type on each load, so moving to another row changes what the
    // value field accepts. Without a record the string filter applies, and the fields are
    // disabled.
    ApplyFilter(record ? record->m_nType : kVarTypeString);
    for (UINT id : {static_cast<UINT>(IDC_TYPE), static_cast<UINT>(IDC_NAME), static_cast<UINT>(IDC_VALUE),
                    static_cast<UINT>(IDC_PERSISTENT)})
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->EnableWindow(record != nullptr);
    return TRUE;
}

CObject* CLocalVarsDlg::NewItem()
{
    // The row count is the next free index, as rows are numbered from 0 without gaps: with three
    // rows the new one gets 3, which also ends its name.
    const int index = m_list.GetCount();
    CString name;
    name.Format("%s%s%d", AfxLoadString(kIdsNamePrefix).GetString(),
                AfxLoadString(CLocalFmt::kFirstTypeName + 1).GetString(), index);
    return new CLocalVarRecord(index, kVarTypeDouble, name, "0.0", FALSE);
}

void CLocalVarsDlg::OnItemMoved(CObject* item, int newIndex)
{
    if (item)
        static_cast<CLocalVarRecord*>(item)->m_nIndex = newIndex;
}

void CLocalVarsDlg::OnItemDeleting(int index)
{
    // Runs while the row is still in the list, hence the start at index + 1. Deleting row 1 of
    // four turns indexes 2 and 3 into 1 and 2.
    for (int i = index + 1; i < m_list.GetCount(); ++i)
        if (auto* record = static_cast<CLocalVarRecord*>(m_list.GetItemObject(i)))
            --record->m_nIndex;
}

void CLocalVarsDlg::OnTypeChanged()
{
    // The old value is cleared first, since its text may not suit the new type. Saving then stores
    // the type, and loading sets the matching filter.
    SetDlgItemText(IDC_VALUE, "");
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    const int index = combo ? combo->GetCurSel() : -1;
    if (Transfer(TRUE))
        Transfer(FALSE);
    else
        ApplyFilter(index >= 0 ? 1 << index : kVarTypeString); // a refused field stays as typed
}

void CLocalVarsDlg::OnOK()
{
    // When the records are refused, the dialog stays open.
    if (TakeRecordsInto(m_pList))
        CHyperListDlg::OnOK();
}

void CLocalVarsDlg::OnCancel()
{
    // The snapshot goes back, with its bindings, before the base class closes the dialog.
    GiveBack(m_pList, m_original);
    CHyperListDlg::OnCancel();
}
