// The find and format examples dialogs.

#include "plugins/progress/ExamplesDlg.h"

#include "plugins/progress/ProgressRules.h"

#include "platform/draw/DC.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

namespace progress {

namespace {

// Runs two small dialogs: one collects a text to find and its options, the other offers sample
// formats for one Progress type. The examples dialog looks its type up in kExamples, makes one
// object per format and ties it to a list row through the item data, from which the list draws the
// row. The dialog owns these objects, so both ways of closing empty the list before they are
// destroyed. The chosen format goes back to the caller in m_strFormat.
void CentreOnParent(CDialog& dialog)
{
    dialog.CenterWindow(dialog.GetParent() ? dialog.GetParent() : AfxGetMainWnd());
}

struct TypeExamples {
    int type;
    UINT syntax, caption;
    UINT firstFormat, count;
    BOOL described;
};
// The examples of each type: format ids from `firstFormat` by two, each
// followed by its description's id when the type describes them.
const TypeExamples kExamples[] = {
    {ptCharacter, 27118, 27124, 27058, 7, TRUE}, {ptDate, 27119, 27125, 27072, 5, TRUE},
    {ptDecimal, 27120, 27126, 27082, 6, TRUE},   {ptInteger, 27121, 27127, 27094, 5, TRUE},
    {ptLogical, 27122, 27128, 27104, 4, FALSE},  {ptRecid, 27123, 27129, 27112, 3, TRUE},
};

} // namespace

// --- Find ---------------------------------------------------------------------------------------

CDialogRechercher::CDialogRechercher(CWnd* parent) : CDialog(112, parent) {}

BOOL CDialogRechercher::OnInitDialog()
{
    CentreOnParent(*this);
    return CDialog::OnInitDialog();
}

void CDialogRechercher::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 1001, m_strFind);
    DDX_Check(dx, 1006, m_matchCase);
    DDX_Check(dx, 1007, m_wholeDocument);
    // 1100 is the first button of the radio group, and the member is the position of the checked
    // one in it.
    DDX_Radio(dx, 1100, m_direction);
}

// --- Format examples -------------------------------------------------------------------------

CListBoxExemplesFormats::CListBoxExemplesFormats()
    : m_windowBrush(GetSysColor(COLOR_WINDOW)), m_highlightBrush(GetSysColor(COLOR_HIGHLIGHT)),
      m_textColour(GetSysColor(COLOR_WINDOWTEXT)), m_highlightTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

// Draws a row from its example object, the row's own text being empty. The device context's colour
// and background mode are put back at the end, since it belongs to the caller.
void CListBoxExemplesFormats::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // An empty list asks for item -1 when it has the focus, and a row has no data until
    // SetItemDataPtr has run.
    if (static_cast<int>(drawItem->itemID) < 0 || drawItem->itemData == 0)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const auto* example = reinterpret_cast<const CExempleFormat*>(drawItem->itemData);
    const RECT& item = drawItem->rcItem;
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const BOOL entire = (drawItem->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL selection = (drawItem->itemAction & ODA_SELECT) != 0;
    if (entire)
        dc->FillRect(&item, &m_windowBrush);
    // A full draw of an unselected row already has its background from the fill above. A row
    // losing the selection needs the window colour again, and a mere focus change fills nothing.
    if (selected && (entire || selection))
        dc->FillRect(&item, &m_highlightBrush);
    else if (!selected && selection)
        dc->FillRect(&item, &m_windowBrush);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(selected ? m_highlightTextColour : m_textColour);
    dc->ExtTextOut(item.left, item.top, ETO_CLIPPED, &item, AfxLoadString(example->m_format));
    if (example->m_description != 0) {
        // The description starts at its own column and is clipped to the row; the format was drawn
        // first, clipped only by the whole row.
        const RECT description = {item.left + m_descriptionColumn, item.top, item.right, item.bottom};
        dc->ExtTextOut(description.left, description.top, ETO_CLIPPED, &description,
                       AfxLoadString(example->m_description));
    }
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

CDialogExemplesFormats::CDialogExemplesFormats(int type, CWnd* parent) : CDialog(114, parent), m_type(type) {}

BOOL CDialogExemplesFormats::OnInitDialog()
{
    CentreOnParent(*this);
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(1036, this);
    CRect list, column;
    if (CWnd* w = GetDlgItem(1036))
        w->GetWindowRect(&list);
    if (CWnd* w = GetDlgItem(1050))
        w->GetWindowRect(&column);
    // Both rectangles are in screen coordinates, so their difference is the column's distance from
    // the list's left edge. A list at 100 and a column at 220 give 120.
    m_list.m_descriptionColumn = column.left - list.left;
    for (const TypeExamples& examples : kExamples) {
        if (examples.type != m_type)
            continue;
        m_strSyntax = AfxLoadString(examples.syntax);
        int chosen = -1;
        for (UINT i = 0; i < examples.count; ++i) {
            // Formats sit two ids apart. For ptDate they run from 27072 to 27080 with the
            // descriptions from 27073 to 27081; ptLogical passes 0 for the description, which
            // DrawItem skips.
            const UINT format = examples.firstFormat + 2 * i;
            auto example = std::make_unique<CExempleFormat>(format, examples.described ? format + 1 : 0);
            const int at = m_list.AddString("");
            if (at >= 0)
                m_list.SetItemDataPtr(at, example.get());
            // The first example equal to the caller's format is remembered; without one, the first
            // row stays selected.
            if (chosen < 0 && AfxLoadString(format).Bytes() == m_strFormat.Bytes())
                chosen = at;
            // Moving the pointer into the vector leaves the object where it is, so the address
            // held by the row stays valid.
            m_examples.push_back(std::move(example));
        }
        m_list.SetCurSel(0);
        if (chosen >= 0)
            m_list.SetCurSel(chosen);
        SetWindowText(AfxLoadString(examples.caption));
    }
    SetDlgItemText(1048, m_strSyntax);
    return TRUE;
}

BOOL CDialogExemplesFormats::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1036 && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == 1024 && HIWORD(wParam) == BN_CLICKED)
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// The format must be read before the list is emptied and the examples destroyed, as the row only
// points to its example. With no selection the format comes back empty.
void CDialogExemplesFormats::OnOK()
{
    const int selected = m_list.GetCurSel();
    m_strFormat.Empty();
    if (selected >= 0)
        if (const auto* example = static_cast<const CExempleFormat*>(m_list.GetItemDataPtr(selected)))
            m_strFormat = AfxLoadString(example->m_format);
    if (m_list.GetSafeHwnd())
        m_list.ResetContent();
    m_examples.clear();
    CDialog::OnOK();
}

void CDialogExemplesFormats::OnCancel()
{
    if (m_list.GetSafeHwnd())
        m_list.ResetContent();
    m_examples.clear();
    CDialog::OnCancel();
}

} // namespace progress
