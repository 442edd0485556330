/*
 * Lets the user edit the values of several typologies, each value a name with an icon, one
 * typology at a time. The combo's lines point to the typologies and the list's lines to their
 * items, so each create, modify or delete acts on the live objects at once and the list only
 * mirrors them. The name field and the chosen icon are a draft that reaches an item only through
 * create or modify. OK saves every typology, while Cancel after changes rebuilds them from a
 * snapshot taken when the dialog opens. Handlers that change the selection or the draft end by
 * recomputing which controls are enabled.
 */
#include "dialogs/libraries/TypologyDialogs.h"

#include "document/LibrariesHost.h"
#include "dialogs/libraries/IconLibraryDialogs.h"
#include "document/IconLibrary.h"
#include "document/Typologies.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cstring>

namespace {

// Gives null when there is no host, no library or no icon found, so callers test the result before
// drawing.
HICON LibraryIcon(const CString& name)
{
    CLibrariesHost* frame = GetLibrariesHost();
    CBibliothequeIcones* library = frame ? frame->GetIconLibrary() : nullptr;
    return library ? library->FindIcon(name) : nullptr;
}

} // namespace

// --- The value list -----------------------------------------------------------------------

void CListBoxTypologie::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    // Leaves one pixel above and one below the icon: a 32-pixel icon asks for a 34-pixel line.
    // DrawItem's top + 1 relies on this margin.
    measureItem->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYICON) + 2);
}

// The item data are the item pointers themselves, so the order comes from their names. strcmp
// compares bytes, hence case counts: "Zone" sorts before "area". A null on either side counts as
// equal.
int CListBoxTypologie::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CTypologieItem*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CTypologieItem*>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    const int order = std::strcmp(static_cast<LPCTSTR>(a->GetName()), static_cast<LPCTSTR>(b->GetName()));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void CListBoxTypologie::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // An item ID of -1 comes when there is no line to draw, as with the focus on an empty list.
    if (static_cast<int>(drawItem->itemID) < 0)
        return;
    const auto* item = reinterpret_cast<const CTypologieItem*>(drawItem->itemData);
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect rect(drawItem->rcItem);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    CBrush background(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->FillRect(&rect, &background);
    if (!item)
        return;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The name is clipped where the icon column starts, so a long one can't run under the icon.
    CRect text(rect.left + m_nValueX, rect.top, rect.left + m_nIconX, rect.bottom);
    dc->DrawText(item->GetName(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (HICON icon = LibraryIcon(item->GetIconFile()))
        dc->DrawIcon(rect.left + m_nIconX, rect.top + 1, icon);
}

// --- "Typologies d'objets" ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogTypologies, CDialog)
    ON_CBN_SELCHANGE(IDC_TYPOLOGY, OnSelectTypology)
    ON_LBN_SELCHANGE(IDC_VALUES, OnSelectValues)
    ON_EN_CHANGE(IDC_VALUE, OnChangeValue)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_CHOOSE_ICON, OnChooseIcon)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogTypologies::CDialogTypologies(const std::vector<CTypologie*>& typologies, CWnd* parent)
    : CDialog(IDD, parent), m_typologies(typologies)
{
}

BOOL CDialogTypologies::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_values.SubclassDlgItem(IDC_VALUES, this);
    CRect list, column;
    m_values.GetWindowRect(&list);
    GetDlgItem(IDC_VALUE_HEADER)->GetWindowRect(&column);
    // Both rectangles are in screen coordinates, so their difference is an offset within the list:
    // a heading at 130 over a list at 120 gives 10. DrawItem adds it to the line's left edge.
    m_values.m_nValueX = column.left - list.left;
    GetDlgItem(IDC_ICON_HEADER)->GetWindowRect(&column);
    m_values.m_nIconX = column.left - list.left;
    CRect preview;
    GetDlgItem(IDC_PREVIEW)->GetWindowRect(&preview);
    ScreenToClient(&preview);
    GetDlgItem(IDC_PREVIEW)->ShowWindow(SW_HIDE);
    // One pixel is added on each side for the frame, so a 32-pixel icon gets a 34-pixel square.
    // The hidden control only supplies the position; OnPaint draws the square in client
    // coordinates.
    m_preview = CRect(preview.left - 1, preview.top - 1, preview.left + GetSystemMetrics(SM_CXICON) + 1,
                      preview.top + GetSystemMetrics(SM_CYICON) + 1);
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_VALUE)))
        edit->LimitText(kValueLimit);

    // Names and icons are copied as text because the items may be deleted while the dialog is
    // open. The snapshot keeps the order of m_typologies, as OnCancel matches the two by index.
    m_opening.clear();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TYPOLOGY));
    for (CTypologie* typology : m_typologies) {
        std::vector<std::pair<CString, CString>> entries;
        for (POSITION pos = typology->GetEntries().GetHeadPosition(); pos;) {
            auto* item = static_cast<CTypologieItem*>(typology->GetEntries().GetNext(pos));
            entries.emplace_back(item->GetName(), item->GetIconFile());
        }
        m_opening.push_back(std::move(entries));
        // The typology's ID is also the number of the string that labels it. The line returned by
        // AddString is used for the pointer, so the pairing holds wherever the combo inserts the
        // text.
        const int line = combo->AddString(GetDLLString(static_cast<int>(typology->GetId()), 1));
        combo->SetItemDataPtr(line, typology);
    }
    // SetCurSel sends no selection notice, so the list has to be filled by an explicit call.
    combo->SetCurSel(0);
    OnSelectTypology();
    return TRUE;
}

CTypologie* CDialogTypologies::Current() const
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TYPOLOGY));
    const int line = combo ? combo->GetCurSel() : -1;
    return line >= 0 ? static_cast<CTypologie*>(combo->GetItemDataPtr(line)) : nullptr;
}

// GetSel gives a negative value on error, hence the test for more than zero. The pointers still
// belong to the typology and are good only until their items are deleted.
std::vector<CTypologieItem*> CDialogTypologies::Selected() const
{
    std::vector<CTypologieItem*> items;
    for (int i = 0; i < m_values.GetCount(); ++i)
        if (m_values.GetSel(i) > 0)
            items.push_back(static_cast<CTypologieItem*>(m_values.GetItemDataPtr(i)));
    return items;
}

// The pointer is passed in place of the text: an owner-drawn list without strings keeps it as the
// line's item data, which is what CompareItem, DrawItem and Selected read back.
void CDialogTypologies::AddLine(CTypologieItem* item, BOOL select)
{
    const int line = m_values.AddString(reinterpret_cast<LPCTSTR>(item));
    if (select && line >= 0)
        m_values.SetSel(line, TRUE);
}

void CDialogTypologies::OnSelectTypology()
{
    m_values.SetRedraw(FALSE);
    m_values.ResetContent();
    if (CTypologie* typology = Current())
        for (POSITION pos = typology->GetEntries().GetHeadPosition(); pos;)
            AddLine(static_cast<CTypologieItem*>(typology->GetEntries().GetNext(pos)), FALSE);
    m_values.SetRedraw(TRUE);
    m_values.Invalidate();
    OnClear();
}

// The fields show a value only when exactly one is selected. With none or several they are
// emptied, which also turns off create and modify through UpdateButtons.
void CDialogTypologies::OnSelectValues()
{
    const std::vector<CTypologieItem*> selected = Selected();
    if (selected.size() == 1) {
        m_strValue = selected[0]->GetName();
        m_strIconName = selected[0]->GetIconFile();
    } else {
        m_strValue.Empty();
        m_strIconName.Empty();
    }
    SetDlgItemText(IDC_VALUE, m_strValue);
    DrawPreview();
    UpdateButtons();
}

void CDialogTypologies::OnChangeValue()
{
    CString value = GetDlgItemText(IDC_VALUE);
    // A comma would split the stored "value,icon": it goes again at once.
    if (!value.IsEmpty() && value[value.GetLength() - 1] == ',') {
        MessageBeep(0);
        value = value.Left(value.GetLength() - 1);
        SetDlgItemText(IDC_VALUE, value);
        // Replacing the text moves the caret to the start, so it is put back at the end for typing
        // to go on.
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_VALUE)))
            edit->SetSel(value.GetLength(), value.GetLength());
    }
    m_strValue = value;
    UpdateButtons();
}

// Create needs only a name, modify a name and exactly one selected line, delete at least one line.
// With two or more lines selected, the name and icon can't be edited.
void CDialogTypologies::UpdateButtons()
{
    const int count = static_cast<int>(Selected().size());
    const BOOL hasValue = !m_strValue.IsEmpty();
    GetDlgItem(IDC_CREATE)->EnableWindow(hasValue);
    GetDlgItem(IDC_MODIFY)->EnableWindow(count == 1 && hasValue);
    GetDlgItem(IDC_DELETE)->EnableWindow(count >= 1);
    GetDlgItem(IDC_VALUE)->EnableWindow(count < 2);
    GetDlgItem(IDC_CHOOSE_ICON)->EnableWindow(count < 2);
}

// Leaves the selection alone, unlike OnClear, so a line just modified stays selected with empty
// fields.
void CDialogTypologies::ClearFields()
{
    m_strValue.Empty();
    m_strIconName.Empty();
    SetDlgItemText(IDC_VALUE, m_strValue);
    DrawPreview();
    UpdateButtons();
}

void CDialogTypologies::OnClear()
{
    m_values.SetSel(-1, FALSE);
    ClearFields();
}

void CDialogTypologies::OnCreate()
{
    CTypologie* typology = Current();
    m_strValue = GetDlgItemText(IDC_VALUE);
    if (!typology || m_strValue.IsEmpty() || !CTypologie::IsValidName(m_strValue))
        return;
    if (typology->FindItem(m_strValue)) {
        AfxMessageBox(GetDLLString(kMsgValueExists, 1), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The typology gets the item before the list shows it. The draft icon may be empty, and it
    // must be read before ClearFields wipes it.
    auto* item = new CTypologieItem(m_strValue, m_strIconName);
    typology->AddToObList(item);
    AddLine(item, FALSE);
    ClearFields();
    m_bModified = TRUE;
}

void CDialogTypologies::OnModify()
{
    const std::vector<CTypologieItem*> selected = Selected();
    m_strValue = GetDlgItemText(IDC_VALUE);
    if (!Current() || selected.size() != 1 || m_strValue.IsEmpty() || !CTypologie::IsValidName(m_strValue))
        return;
    CTypologieItem* item = selected[0];
    // Finding the item itself is no duplicate, so its icon can be changed while its name stays the
    // same.
    if (CTypologieItem* other = Current()->FindItem(m_strValue); other && other != item) {
        AfxMessageBox(GetDLLString(kMsgValueExists, 1), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    item->SetName(m_strValue);
    item->SetIconFile(m_strIconName);
    // The line is removed and added again so that it takes its place under the new name; the item
    // itself is kept.
    for (int i = 0; i < m_values.GetCount(); ++i)
        if (m_values.GetItemDataPtr(i) == item) {
            m_values.DeleteString(static_cast<UINT>(i));
            break;
        }
    AddLine(item, TRUE);
    ClearFields();
    m_bModified = TRUE;
}

void CDialogTypologies::OnDelete()
{
    CTypologie* typology = Current();
    if (!typology || Selected().empty())
        return;
    if (AfxMessageBox(GetDLLString(kMsgConfirmDelete, 1), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    for (int line = m_values.GetCount() - 1; line >= 0; --line) {
        if (m_values.GetSel(line) <= 0)
            continue;
        auto* item = static_cast<CTypologieItem*>(m_values.GetItemDataPtr(line));
        m_values.DeleteString(static_cast<UINT>(line));
        typology->DeleteItem(item);
    }
    ClearFields();
    m_bModified = TRUE;
}

void CDialogTypologies::OnChooseIcon()
{
    CLibrariesHost* frame = GetLibrariesHost();
    CBibliothequeIcones* library = frame ? frame->GetIconLibrary() : nullptr;
    if (!library)
        return;
    CDialogBibliothequeIcones choose(*library, this);
    choose.m_strIconName = m_strIconName;
    choose.m_bAcceptEmpty = TRUE;
    if (choose.DoModal() != IDOK)
        return;
    // Changes only the draft: the selected item keeps its icon until OnModify stores this one. The
    // choice may be empty, which means no icon.
    m_strIconName = choose.m_strIconName;
    DrawPreview();
}

void CDialogTypologies::DrawPreview()
{
    if (!GetSafeHwnd())
        return;
    // Nothing is erased first, since OnPaint's white rectangle covers the whole area, including
    // any former icon.
    InvalidateRect(&m_preview, FALSE);
}

void CDialogTypologies::OnPaint()
{
    CPaintDC dc(this);
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(WHITE_BRUSH));
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(&m_preview);
    if (HICON icon = m_strIconName.IsEmpty() ? nullptr : LibraryIcon(m_strIconName))
        dc.DrawIcon(m_preview.left + 1, m_preview.top + 1, icon);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Closes only when the name field is empty. A refused value, such as a duplicate, stays in the
// field and keeps the dialog open; an accepted one clears it, so a second Enter saves and closes.
void CDialogTypologies::OnOK()
{
    m_strValue = GetDlgItemText(IDC_VALUE);
    if (!m_strValue.IsEmpty()) {
        // Enter with a value typed: it is stored, the dialog stays.
        if (Selected().size() == 1)
            OnModify();
        else
            OnCreate();
        return;
    }
    for (CTypologie* typology : m_typologies)
        typology->Save();
    EndDialog(IDOK);
}

void CDialogTypologies::OnCancel()
{
    if (m_bModified) {
        if (AfxMessageBox(AfxLoadString(kMsgChangesLost), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        // Back to what the typologies held at the opening, which is what the
        // settings hold (and the defaults where the settings hold none).
        m_values.ResetContent();
        // The list was emptied first because its lines point to the items deleted here. The inner
        // loop ends only because DeleteItem takes the head off the entries.
        for (size_t i = 0; i < m_typologies.size() && i < m_opening.size(); ++i) {
            CTypologie* typology = m_typologies[i];
            while (!typology->GetEntries().IsEmpty())
                typology->DeleteItem(static_cast<CTypologieItem*>(typology->GetEntries().GetHead()));
            for (const auto& [name, icon] : m_opening[i])
                typology->AddToObList(new CTypologieItem(name, icon));
        }
    }
    EndDialog(IDCANCEL);
}
