// The palette's controls in the user's settings (LoadControls):
//   section "ActiveX": "HowMany" the count (at most 32 read), then
//   "Ctrl0", "Ctrl1"... each "{clsid}||name||TDB||base code||" (fields end
//   with "||"; an empty field ends the value; a value whose class id does
//   not read is dropped)
#include "forms/views/PaletteBar.h"

#include "forms/dialogs/InsertControlDlg.h"
#include "forms/kit/GenericOcx.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/NativeControlRegistry.h"
#include "forms/views/HyperRunView.h"
#include "platform/core/Clipboard.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/Profile.h"
#include "platform/core/Time.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <cstdio>
#include <cstring>

// The bars build on one another: CPaletteBar lays out buttons, CObjectBar adds the stored
// controls, their commands and the combo box, CDragObjectBar starts drags from a pressed button,
// and CTabsObjectBar adds the tab strip.
IMPLEMENT_DYNAMIC(CPaletteBar, CToolBarEx)
IMPLEMENT_DYNAMIC(CObjectBar, CPaletteBar)
IMPLEMENT_DYNAMIC(CDragObjectBar, CObjectBar)
IMPLEMENT_DYNAMIC(CTabsObjectBar, CDragObjectBar)

namespace {

const char kFieldEnd[] = "||";
// What every stored value has in its third field.
const char kFixedField[] = "TDB";
// The combo box's place (button 0) and its rectangle in the bar.
constexpr int kComboSeparatorWidth = 60;
// The height of 144 includes the dropped-down list, as usual for a combo box; the closed box is
// much lower.
const CRect kComboRect(0, 3, 86, 147);
// The palette's transparent colour (the button face of its pictures).
constexpr COLORREF kPaletteMask = RGB(192, 192, 192);
// " Base Code:" over the customisation dialog's field.
constexpr UINT kIdsBaseCodeLabel = 27031;

CString EntryKey(int index)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", kActiveXEntryKey, index);
    return CString(key);
}

} // namespace

// --- The stored values ---------------------------------------------------------------

void SplitActiveXValue(const CString& value, CString fields[4])
{
    CString rest = value;
    // Each pass cuts one field and its end mark off the front. "{id}||Clock||TDB||clk||" gives
    // "{id}", "Clock", "TDB" and "clk". In "{id}||||TDB||clk||" the name is empty, so the rest
    // stays at "||TDB||clk||" and the last three fields are all empty. Text without a closing "||"
    // is not taken as a field.
    for (int i = 0; i < 4; ++i) {
        fields[i].Empty();
        const int at = rest.Find(kFieldEnd);
        // An empty field (the text begins with "||") takes nothing and leaves
        // the text as it is: every later field stays empty too.
        if (at <= 0)
            continue;
        fields[i] = rest.Left(at);
        rest = rest.Mid(at + 2);
    }
}

// The class id decides: if it does not read, FALSE is returned and no output is touched. Each
// output may be null, and the third field is not checked.
BOOL ParseActiveXValue(const CString& value, CLSID* clsid, CString* name, CString* baseCode)
{
    CString fields[4];
    SplitActiveXValue(value, fields);
    CLSID id;
    if (!CLSIDFromString(fields[0], &id))
        return FALSE;
    if (clsid)
        *clsid = id;
    if (name)
        *name = fields[1];
    if (baseCode)
        *baseCode = fields[3];
    return TRUE;
}

// Writes the fields in the order SplitActiveXValue reads them, each closed by the end mark, the
// last one too.
CString FormatActiveXValue(const CLSID& clsid, const CString& name, const CString& baseCode)
{
    return StringFromCLSID(clsid) + kFieldEnd + name + kFieldEnd + kFixedField + kFieldEnd + baseCode + kFieldEnd;
}

// --- CPaletteBar ---------------------------------------------------------------------

CPaletteBar::CPaletteBar(std::function<void(const void*)> clearOwner, UINT toggleCommand)
    : m_clearOwner(std::move(clearOwner)), m_nToggleCommand(toggleCommand)
{
    // The owner sets its own sizes later.
    m_sizeButton = CSize(23, 21);
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
}

CPaletteBar::~CPaletteBar()
{
    // The derived parts of the bar are already destroyed here, so the owner gets the address only
    // as a plain pointer to compare with its own and forget.
    if (m_clearOwner)
        m_clearOwner(this);
}

void CPaletteBar::SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy)
{
    CToolBar::SetSizes(CSize(buttonCx, buttonCy), CSize(imageCx, imageCy));
}

BOOL CPaletteBar::SetButtons(const UINT* ids, int count)
{
    m_nButtonCount = count;
    return CToolBar::SetButtons(ids, count);
}

// Marks the last button of each row. With n = 3 these are the buttons 2, 5 and 8.
void CPaletteBar::SetWrapCount(int n)
{
    m_nWrapCount = n;
    // The count comes from the control itself, because AddControlButton adds buttons there without
    // changing m_nButtonCount.
    const int count = GetToolBarCtrl().GetButtonCount();
    for (int i = 0; i < count; ++i) {
        UINT style = GetButtonStyle(i);
        // A count below 1 wraps nothing.
        if (n > 0 && (i + 1) % n == 0)
            style |= TBBS_WRAPPED;
        else
            style &= ~TBBS_WRAPPED;
        // The style is set on every button, wrapped or not, so that old row ends vanish when the
        // count changes or buttons have moved up.
        SetButtonStyle(i, style);
    }
}

// --- CObjectBar ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CObjectBar, CPaletteBar)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(kCmdAddActiveXControl, OnAddControl)
    ON_COMMAND(kCmdDeleteActiveXControl, OnDeleteControl)
    ON_COMMAND(kCmdCustomizeActiveXControl, OnCustomizeControl)
    ON_UPDATE_COMMAND_UI(kCmdAddActiveXControl, OnUpdateAddControl)
    ON_UPDATE_COMMAND_UI(kCmdDeleteActiveXControl, OnUpdateControlCommand)
    ON_UPDATE_COMMAND_UI(kCmdCustomizeActiveXControl, OnUpdateControlCommand)
    ON_MESSAGE(WM_PALETTE_CURRENT, OnCurrentCommand)
    ON_MESSAGE(WM_PALETTE_CREATE_OBJECT, OnCreateObject)
END_MESSAGE_MAP()

void CObjectBar::ReadDockSide()
{
    CHyperSettings* settings = HyperSettings();
    if (!settings)
        return;
    // The value already in the settings is the default, so a missing key leaves it unchanged.
    settings->m_dwObjectBarDocking = CProfile::GetProfileInt(
        kActiveXSection, kActiveXDockKey, static_cast<int>(settings->m_dwObjectBarDocking));
}

CObjectBar::~CObjectBar()
{
    // The place is saved only while the bar still has its window, since the docking state is asked
    // from it.
    CHyperSettings* settings = HyperSettings();
    if (settings && GetSafeHwnd()) {
        if (IsFloating()) {
            // Zero stands for a floating bar; a docked one stores its alignment bits instead.
            settings->m_dwObjectBarDocking = 0;
            // The floating frame's place, for the next palette.
            for (CWnd* w = GetParent(); w; w = w->GetParent()) {
                if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
                    CRect place;
                    w->GetWindowRect(&place);
                    settings->m_ptObjectBarFloat = place.TopLeft();
                    break;
                }
            }
        } else {
            settings->m_dwObjectBarDocking = GetBarStyle() & CBRS_ALIGN_ANY;
        }
        // Only the docking side goes to the profile here. The floating position is kept in the
        // settings object alone.
        CProfile::WriteProfileInt(kActiveXSection, kActiveXDockKey, static_cast<int>(settings->m_dwObjectBarDocking));
    }
    if (m_combo.GetSafeHwnd())
        m_combo.DestroyWindow();
}

// A separator as button 0 is the sign that this palette has room for the combo box. Without it
// CreateControls succeeds and makes none.
BOOL CObjectBar::HasComboButton()
{
    if (!GetSafeHwnd() || GetToolBarCtrl().GetButtonCount() < 1)
        return FALSE;
    return (GetButtonStyle(0) & TBBS_SEPARATOR) != 0;
}

void CObjectBar::SetComboButtonInfo()
{
    if (HasComboButton())
        SetButtonInfo(0, kPaletteComboId, TBBS_SEPARATOR, kComboSeparatorWidth);
}

BOOL CObjectBar::CreateControls()
{
    if (!HasComboButton())
        return TRUE;
    // The combo box sits on button 0, which keeps its place for it.
    SetComboButtonInfo();
    // The window and the font are made only when missing, so a second call reuses both.
    if (!m_combo.GetSafeHwnd() &&
        !m_combo.Create(CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_BORDER | WS_CHILD | WS_VISIBLE, kComboRect, this,
                        kPaletteComboId))
        return FALSE;
    CHyperLogFont font;
    if (!m_font.GetSafeHandle() && font.SetFromStringId(kIdsPaletteFont))
        m_font.CreateFontIndirect(font.GetLogFont());
    if (m_font.GetSafeHandle())
        m_combo.SetFont(&m_font);
    // Hidden until the owner shows it.
    m_combo.ShowWindow(SW_HIDE);
    return TRUE;
}

// An index outside the list gives null, which callers rely on for commands that have no control
// behind them. The pointer is good until that entry is deleted or the list is loaded again.
const CActiveXEntry* CObjectBar::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].get();
}

// The text shown for a control is its base code, not the stored name; the combo box and the
// tooltips both get it from here. Without an output it only tells whether the command has a
// control.
BOOL CObjectBar::GetControlName(UINT command, CString* out)
{
    if (!IsControlCommand(command))
        return FALSE;
    const CActiveXEntry* entry = GetEntry(static_cast<int>(command - kCmdFirstActiveXControl));
    if (!entry)
        return FALSE;
    if (out)
        *out = entry->baseCode;
    return TRUE;
}

// Leaves a picture to use in either case: FALSE means the default bitmap was loaded because the
// control has no toolbox picture.
BOOL CObjectBar::LoadControlBitmap(CBitmap* out, const CString& clsidText)
{
    if (!out)
        return FALSE;
    // Frees the old picture first, so that the same bitmap object can be loaded again.
    out->DeleteObject();
    std::unique_ptr<CBitmap> toolbox = LoadToolboxBitmap(clsidText);
    if (!toolbox) {
        out->LoadBitmap(kDefaultControlBitmap);
        return FALSE;
    }
    // The 16 × 15 picture at (2, 2) on a 20 × 20 button face, in colour
    // whether the bar has its window yet or not.
    CDC face;
    CDC picture;
    face.CreateCompatibleDC(nullptr);
    picture.CreateCompatibleDC(nullptr);
    out->CreateBitmap(kControlImageSize, kControlImageSize, 1, 32, nullptr);
    CBitmap* oldFace = face.SelectObject(out);
    CBitmap* oldPicture = picture.SelectObject(toolbox.get());
    face.FillSolidRect(0, 0, kControlImageSize, kControlImageSize, GetSysColor(COLOR_BTNFACE));
    // The picture ends at 18 across and 17 down, so it fits the 20 × 20 face with an edge on every
    // side.
    face.BitBlt(2, 2, kToolboxPictureWidth, kToolboxPictureHeight, &picture, 0, 0, SRCCOPY);
    // Both bitmaps must leave their DCs: one is about to be deleted with its pointer, and the
    // other is added to an image list later, which needs it free.
    picture.SelectObject(oldPicture);
    face.SelectObject(oldFace);
    return TRUE;
}

// Adds the toolbar button and the combo item for an entry that is already in the list. The entry's
// index decides its command, so entry 2 gets kCmdFirstActiveXControl + 2.
void CObjectBar::AddControlButton(int index)
{
    CActiveXEntry* entry = index >= 0 && index < GetEntryCount() ? m_entries[static_cast<size_t>(index)].get() : nullptr;
    if (!entry || !GetSafeHwnd())
        return;
    const UINT command = kCmdFirstActiveXControl + static_cast<UINT>(index);
    // A bar without an image list gets its own on the first control, starting empty and growing by
    // four pictures.
    if (!m_hImageList) {
        m_images.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 4);
        m_hImageList = m_images.GetSafeHandle();
    }
    int image = -1;
    if (CImageList* list = CImageList::FromHandle(m_hImageList); list && entry->image.GetSafeHandle())
        image = list->Add(&entry->image, kPaletteMask);
    // Set once, from the first picture added. With 36 standard pictures and the new one at index
    // 40, the offset is 4.
    if (image >= 0 && m_nImageOffset < 0)
        m_nImageOffset = image - m_nStandardImages;
    TBBUTTON button;
    // The picture just added, wherever it lies in the list: images of
    // deleted controls stay behind in it, and a bitmap may hold more
    // images than the palette has buttons.
    button.iBitmap = image;
    button.idCommand = static_cast<int>(command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    GetToolBarCtrl().AddButtons(1, &button);
    AddComboItem(command);
}

void CObjectBar::AddComboItem(UINT command)
{
    if (!m_combo.GetSafeHwnd())
        return;
    CString name;
    GetControlName(command, &name);
    // Only the text before the first line feed goes into the combo box.
    const int feed = name.Find('\n');
    if (feed >= 0)
        name = name.Left(feed);
    const int item = m_combo.AddString(name);
    if (item >= 0)
        m_combo.SetItemData(item, command);
}

// A docking frame lays out its bars itself. Without one, the parent is sent a WM_SIZE so that it
// arranges its children anew.
void CObjectBar::Relayout()
{
    if (CFrameWnd* frame = GetDockingFrame())
        frame->RecalcLayout();
    else if (CWnd* parent = GetParent())
        parent->SendMessage(WM_SIZE, 0, 0);
    Invalidate();
}

BOOL CObjectBar::LoadControls(const UINT* ids, int count)
{
    // The controls live on the last tab of a tabbed palette and on the only page of the others.
    if (!IsLastTab())
        return TRUE;
    m_nStandardButtons = count;
    int images = 0;
    // An id of 0 is a separator and carries no picture, so only the other ids count.
    for (int i = 0; ids && i < count; ++i)
        images += ids[i] != 0;
    m_nStandardImages = images;
    m_entries.clear();
    int howMany = static_cast<int>(CProfile::GetProfileInt(kActiveXSection, kActiveXCountKey, 0));
    if (howMany < 1)
        return TRUE;
    // Only 32 commands exist for controls, and the list never stores more:
    // a larger count would read far more keys than it can ever use.
    if (howMany > kMaxActiveXControls)
        howMany = kMaxActiveXControls;
    for (int i = 0; i < howMany; ++i) {
        // Here i numbers the stored keys, not the entries. If "Ctrl1" is empty or does not read,
        // "Ctrl2" becomes entry 1, which is why the button below is added by the entry count and
        // not by i.
        const CString value = CProfile::GetProfileString(kActiveXSection, EntryKey(i), "");
        if (value.IsEmpty())
            continue;
        CString fields[4];
        SplitActiveXValue(value, fields);
        auto entry = std::make_unique<CActiveXEntry>();
        if (!CLSIDFromString(fields[0], &entry->clsid))
            continue; // dropped: the later entries move up a command
        entry->name = fields[1];
        entry->baseCode = fields[3];
        LoadControlBitmap(&entry->image, fields[0]);
        m_entries.push_back(std::move(entry));
        AddControlButton(GetEntryCount() - 1);
    }
    SetWrapCount(3);
    Relayout();
    return TRUE;
}

BOOL CObjectBar::SaveControls()
{
    // The keys are numbered from 0 without gaps. After the list shrinks from three to two, an old
    // "Ctrl2" may remain in the profile, but the count of 2 keeps LoadControls from reading it.
    CProfile::WriteProfileInt(kActiveXSection, kActiveXCountKey, GetEntryCount());
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CActiveXEntry& e = *m_entries[static_cast<size_t>(i)];
        CProfile::WriteProfileString(kActiveXSection, EntryKey(i), FormatActiveXValue(e.clsid, e.name, e.baseCode));
    }
    // The owner selects the current command again.
    if (m_pOwnerFrame && m_pOwnerFrame->GetSafeHwnd())
        m_pOwnerFrame->PostMessage(WM_COMMAND, m_nCurrentCommand, 0);
    return TRUE;
}

// Fails without changing anything when this is not the last tab or the list already holds 32
// controls. Otherwise the new control becomes the current command and the list is saved at once.
BOOL CObjectBar::AddControl(const CLSID& clsid, const CString& name, const CString& baseCode)
{
    if (!CanAddControl())
        return FALSE;
    auto entry = std::make_unique<CActiveXEntry>();
    entry->clsid = clsid;
    entry->name = name;
    entry->baseCode = baseCode;
    LoadControlBitmap(&entry->image, StringFromCLSID(clsid));
    m_entries.push_back(std::move(entry));
    const int index = GetEntryCount() - 1;
    AddControlButton(index);
    SetWrapCount(3);
    Relayout();
    m_nCurrentCommand = kCmdFirstActiveXControl + static_cast<UINT>(index);
    SaveControls();
    return TRUE;
}

// Takes away the buttons and combo items from one entry to the end. It must run while the entries
// are still in the list, because the commands are worked out from their indexes.
void CObjectBar::RemoveControlButtons(int from)
{
    for (int j = from; j < GetEntryCount(); ++j) {
        const UINT command = kCmdFirstActiveXControl + static_cast<UINT>(j);
        if (GetSafeHwnd()) {
            const int button = CommandToIndex(command);
            if (button >= 0)
                GetToolBarCtrl().DeleteButton(button);
        }
        // The combo item by its command: a text search would also find a
        // standard object whose name begins with the base code.
        if (m_combo.GetSafeHwnd()) {
            for (int item = 0; item < m_combo.GetCount(); ++item) {
                if (m_combo.GetItemData(item) == command) {
                    m_combo.DeleteString(static_cast<UINT>(item));
                    break;
                }
            }
        }
    }
}

BOOL CObjectBar::DeleteCurrentControl()
{
    if (!IsControlCommand(m_nCurrentCommand))
        return FALSE;
    const int index = static_cast<int>(m_nCurrentCommand - kCmdFirstActiveXControl);
    if (index >= GetEntryCount())
        return FALSE;
    // Later entries move down one index and so change their command. Deleting B from A, B, C
    // removes the buttons of B and C, erases B and adds C again as entry 1.
    RemoveControlButtons(index);
    m_entries.erase(m_entries.begin() + index);
    for (int j = index; j < GetEntryCount(); ++j)
        AddControlButton(j);
    SetWrapCount(3);
    Relayout();
    // The deleted command may now belong to the next control, so the current command returns to
    // the selection tool before the save posts it.
    m_nCurrentCommand = kCmdPaletteSelect;
    SaveControls();
    return TRUE;
}

BOOL CObjectBar::SetCurrentBaseCode(const CString& baseCode)
{
    if (!IsControlCommand(m_nCurrentCommand))
        return FALSE;
    const int index = static_cast<int>(m_nCurrentCommand - kCmdFirstActiveXControl);
    if (index >= GetEntryCount())
        return FALSE;
    // The new code must be in the entry before AddComboItem runs, since that reads the text back
    // through GetControlName.
    m_entries[static_cast<size_t>(index)]->baseCode = baseCode;
    if (m_combo.GetSafeHwnd()) {
        for (int item = 0; item < m_combo.GetCount(); ++item) {
            if (m_combo.GetItemData(item) == m_nCurrentCommand) {
                // The item is deleted and added again, not changed in place, so that the sorted
                // box puts the new text where it belongs.
                m_combo.DeleteString(static_cast<UINT>(item));
                break;
            }
        }
    }
    AddComboItem(m_nCurrentCommand);
    SaveControls();
    return TRUE;
}

void CObjectBar::OnRButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    // The items are greyed by their update handlers when the menu opens.
    CMenu menu;
    if (menu.LoadMenu(kObjectBarMenu)) {
        if (CMenu* popup = menu.GetSubMenu(0)) {
            // The point only places the menu, which needs screen coordinates. The menu's commands
            // act on the current command, not on the button under the mouse.
            CPoint at = point;
            ClientToScreen(&at);
            popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
        }
        menu.DestroyMenu();
    }
    Default();
}

BOOL CObjectBar::CanAddControl()
{
    return IsLastTab() && GetEntryCount() < kMaxActiveXControls;
}

// A command in the control range is not enough, as fewer than 32 controls may be loaded; an entry
// must exist for it too.
BOOL CObjectBar::IsOnControl() const
{
    return IsControlCommand(m_nCurrentCommand) && GetEntry(static_cast<int>(m_nCurrentCommand - kCmdFirstActiveXControl));
}

void CObjectBar::OnUpdateAddControl(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanAddControl());
}

void CObjectBar::OnUpdateControlCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsOnControl());
}

void CObjectBar::OnAddControl()
{
    // Asked again here, so that the command does nothing when it arrives while its menu item is
    // disabled.
    if (!CanAddControl())
        return;
    CInsertControlDlg dialog(CInsertControlDlg::IDD, this);
    // The dialog's description becomes the stored name, and its type name the first base code,
    // which the user can change later.
    if (dialog.DoModal() == IDOK)
        AddControl(dialog.m_clsid, dialog.m_strDescription, dialog.m_strTypeName);
}

void CObjectBar::OnDeleteControl()
{
    DeleteCurrentControl();
}

void CObjectBar::OnCustomizeControl()
{
    const CActiveXEntry* entry =
        IsControlCommand(m_nCurrentCommand) ? GetEntry(static_cast<int>(m_nCurrentCommand - kCmdFirstActiveXControl))
                                            : nullptr;
    if (!entry)
        return;
    CBaseCodeDialog dialog(this);
    dialog.m_strBaseCode = entry->baseCode;
    if (dialog.DoModal() == IDOK)
        SetCurrentBaseCode(dialog.m_strBaseCode);
}

// The new current command arrives in lParam. Deleting and customising work on it, so they depend
// on this message.
LRESULT CObjectBar::OnCurrentCommand(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    m_nCurrentCommand = static_cast<UINT>(lParam);
    return 0;
}

// Makes an object for the control command in wParam and hands it over through the pointer in
// lParam, where the receiver takes ownership. Returns 0 on success and -1 when there is no such
// control or no place for the result; a given place is then null.
LRESULT CObjectBar::OnCreateObject(WPARAM wParam, LPARAM lParam)
{
    auto* out = reinterpret_cast<CObject**>(lParam);
    if (out)
        *out = nullptr;
    const UINT command = static_cast<UINT>(wParam);
    const CActiveXEntry* entry =
        IsControlCommand(command) ? GetEntry(static_cast<int>(command - kCmdFirstActiveXControl)) : nullptr;
    if (!entry || !out)
        return -1;
    // The class the owner's view makes ActiveX objects of, the generic one by default.
    const CRuntimeClass* cls = nullptr;
    // Without an owner, an active frame or a view of this kind the class stays null, and the
    // generic object is made below.
    if (CFrameWnd* frame = m_pOwnerFrame ? m_pOwnerFrame->GetActiveFrame() : nullptr)
        if (auto* view = dynamic_cast<CHyperRunView*>(frame->GetActiveView()))
            cls = view->GetObjectClass(kCmdPaletteActiveX);
    CObject* made = cls ? cls->CreateObject() : nullptr;
    auto* ocx = dynamic_cast<CGenericOcx*>(made);
    if (!ocx) {
        // A class that makes something other than a CGenericOcx cannot take the control's data, so
        // its object is dropped for a generic one.
        delete made;
        ocx = new CGenericOcx;
    }
    ocx->SetControlInfo(entry->clsid, entry->baseCode, entry->name);
    *out = ocx;
    return 0;
}

// Answers only for commands that have a control. For the standard buttons it returns FALSE, and
// OnNotify leaves the request to the base class.
BOOL CObjectBar::GetToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    CString name;
    if (!header || !GetControlName(id, &name))
        return FALSE;
    SetToolTipRequestText(header, name);
    if (header->code == TTN_NEEDTEXTA)
        reinterpret_cast<TOOLTIPTEXTA*>(header)->lpszText = nullptr;
    else
        reinterpret_cast<TOOLTIPTEXTW*>(header)->lpszText = nullptr;
    if (result)
        *result = 0;
    return TRUE;
}

BOOL CObjectBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) &&
        GetToolTipText(GetToolTipRequestId(header), header, result))
        return TRUE;
    return CPaletteBar::OnNotify(wParam, lParam, result);
}

// --- CDragObjectBar ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDragObjectBar, CObjectBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CDragObjectBar::~CDragObjectBar() = default;

// The dragged text is "!" and the command in decimal, so command 500 gives "!500". The longest
// 32-bit number needs 12 characters with its end, which fits.
CString CDragObjectBar::DragText(UINT command)
{
    char text[16];
    std::snprintf(text, sizeof text, "!%u", command);
    return CString(text);
}

void CDragObjectBar::OnLButtonDown(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    // A press beside the buttons gives -1, and an id of 0 is turned into -1 below, so neither can
    // start a drag.
    m_nDragCommand = index >= 0 ? static_cast<int>(GetItemID(index)) : -1;
    if (m_nDragCommand > 0)
        m_nPressTime = GetTickCount64();
    else
        m_nDragCommand = -1;
    CObjectBar::OnLButtonDown(flags, point);
}

void CDragObjectBar::OnMouseMove(UINT flags, CPoint point)
{
    // The drag starts on the first mouse move after the delay has passed, not on the press itself.
    // A press time of 0 means that this press has already had its drag or has ended.
    if (m_nDragCommand > 0 && m_nPressTime != 0 && IsDragDelay(GetTickCount64() - m_nPressTime)) {
        // One press starts one drag.
        m_nPressTime = 0;
        const CString text = DragText(static_cast<UINT>(m_nDragCommand));
        // The extra byte ends the text as CF_TEXT requires. The block is zero-filled, so only the
        // characters themselves are copied.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(text.GetLength()) + 1);
        if (void* p = block ? GlobalLock(block) : nullptr) {
            std::memcpy(p, text.GetString(), static_cast<size_t>(text.GetLength()));
            GlobalUnlock(block);
            COleDataSource source;
            // From here the block belongs to the data source and must not be freed here; it is
            // unlocked before that.
            source.CacheGlobalData(CF_TEXT, block);
            // The bar lets go of the button: the drop, not the release, places the object.
            m_pressed = -1;
            if (GetCapture() == this)
                ReleaseCapture();
            Invalidate();
            // Returns only when the drop is done or cancelled, which is why the press and the
            // capture are cleared beforehand.
            source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        }
    }
    CObjectBar::OnMouseMove(flags, point);
}

void CDragObjectBar::OnLButtonUp(UINT flags, CPoint point)
{
    // Clearing both values on release turns a short press into a plain click.
    m_nDragCommand = -1;
    m_nPressTime = 0;
    CObjectBar::OnLButtonUp(flags, point);
}

// --- CTabsObjectBar ------------------------------------------------------------------

namespace {

// The tab strip's place: button 3, a separator of the combo box's width.
constexpr int kTabButton = 3;
constexpr int kTabStripRight = 84;

} // namespace

BEGIN_MESSAGE_MAP(CTabsObjectBar, CDragObjectBar)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTabsObjectBar::~CTabsObjectBar()
{
    if (m_tabs.GetSafeHwnd())
        m_tabs.DestroyWindow();
}

// Before the strip exists, the page set through SetPage answers in its place.
int CTabsObjectBar::GetCurrentTab()
{
    return m_tabs.GetSafeHwnd() ? m_tabs.GetCurrent() : m_nPage;
}

// No tabs and a single tab both give 0; four tabs give 3.
int CTabsObjectBar::GetLastTab()
{
    return m_nTabCount < 2 ? 0 : m_nTabCount - 1;
}

BOOL CTabsObjectBar::HasTabButton()
{
    // Button 3 exists only when there are at least four buttons, and it must be a separator to
    // make room for the strip.
    if (!GetSafeHwnd() || GetToolBarCtrl().GetButtonCount() <= kTabButton)
        return FALSE;
    return (GetButtonStyle(kTabButton) & TBBS_SEPARATOR) != 0;
}

void CTabsObjectBar::SetComboButtonInfo()
{
    CObjectBar::SetComboButtonInfo();
    if (HasTabButton())
        SetButtonInfo(kTabButton, kPaletteTabsId, TBBS_SEPARATOR, kComboSeparatorWidth);
}

BOOL CTabsObjectBar::CreateControls()
{
    // The base class goes first because it makes the font that the strip uses further down. A
    // palette without a combo box has no such font, hence the check there.
    if (!CObjectBar::CreateControls())
        return FALSE;
    if (!HasTabButton())
        return TRUE;
    SetButtonInfo(kTabButton, kPaletteTabsId, TBBS_SEPARATOR, kComboSeparatorWidth);
    // The separator's new place first, so that the strip goes over it.
    Invalidate();
    UpdateWindow();
    CRect place;
    GetItemRect(kTabButton, &place);
    // The strip ends at 84 where the separator begins a row (three buttons a
    // row); elsewhere it keeps the separator's width.
    place.top += 2;
    if (place.left < kTabStripRight)
        place.right = kTabStripRight;
    place.bottom += 7;
    if (!m_tabs.GetSafeHwnd() && !m_tabs.Create("", WS_CHILD | WS_VISIBLE, place, this, kPaletteTabsId))
        return FALSE;
    std::vector<CString> captions;
    // The captions are consecutive strings: tab 2 shows the string m_nFirstCaption + 2.
    for (int i = 0; i < m_nTabCount; ++i)
        captions.push_back(AfxLoadString(m_nFirstCaption + static_cast<UINT>(i)));
    m_tabs.SetCaptions(captions);
    m_tabs.Reset(FALSE);
    m_tabs.SetCurrent(m_nPage);
    if (m_font.GetSafeHandle())
        m_tabs.SetFont(&m_font);
    return TRUE;
}

void CTabsObjectBar::SetPage(int page)
{
    // Kept even without a strip, so that one created later opens on this page. The owner is not
    // told: only a click sends it the page command.
    m_nPage = page;
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurrent() != page) {
        m_tabs.SetCurrent(page);
        m_tabs.Invalidate(TRUE);
    }
}

void CTabsObjectBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_tabs.GetSafeHwnd()) {
        CRect strip;
        m_tabs.GetWindowRect(&strip);
        ScreenToClient(&strip);
        if (strip.PtInRect(point)) {
            // The tab is noted before Click, which may change it, so a click on the tab already
            // shown does not load its page again.
            const int before = m_tabs.GetCurrent();
            // Click takes a position measured from the strip's left edge, so that edge is
            // subtracted from the bar's coordinate.
            const int tab = m_tabs.Click(point.x - strip.left);
            // The owner loads the page of the tab.
            if (tab >= 0 && tab != before && m_pOwnerFrame && m_pOwnerFrame->GetSafeHwnd())
                m_pOwnerFrame->SendMessage(WM_COMMAND, kCmdFirstPalettePageTab + static_cast<UINT>(tab), 0);
        }
    }
    CDragObjectBar::OnLButtonDown(flags, point);
}

// --- CBaseCodeDialog -----------------------------------------------------------------

CBaseCodeDialog::CBaseCodeDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CBaseCodeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template is the code editor's go-to-line box: no title here, and the base code's label.
    SetWindowText("");
    SetDlgItemText(IDC_LABEL, AfxLoadString(kIdsBaseCodeLabel));
    CenterWindow();
    return TRUE;
}

void CBaseCodeDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Works both ways: the caller's base code fills the field when the dialog opens, and OK brings
    // the edited text back into m_strBaseCode.
    DDX_Text(dx, IDC_BASE_CODE, m_strBaseCode);
}
