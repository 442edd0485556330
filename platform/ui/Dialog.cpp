/*
 * Builds dialogs from templates on Qt widgets, runs them modal or modeless, and exchanges data
 * between their controls and variables. DoModal and CreateIndirect both go through
 * CreateFromTemplate, which creates the window, then its controls, then sends WM_INITDIALOG, whose
 * default handling loads the controls through UpdateData(FALSE). OK calls UpdateData(TRUE):
 * DoDataExchange runs the DDX functions, which move values, and the DDV functions, which check
 * them. A refused entry throws a CUserException that UpdateData catches, so the dialog stays open.
 * EndDialog records the result, which DoModal returns once the window is destroyed.
 */
#include "platform/ui/Dialog.h"

#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

CDialog::ShownHook& Hook()
{
    // A local static is built on first use, so a hook can be installed even during static
    // initialisation.
    static CDialog::ShownHook hook;
    return hook;
}

// The dialog's window: Escape and the close box ask the dialog, as Windows
// sends them as IDCANCEL, instead of closing it behind its back.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    // EndDialog closes a modal dialog with done(), which does not come back through reject(), so
    // the cancel command cannot loop.
    void reject() override { m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }
    void closeEvent(QCloseEvent* event) override
    {
        // The event is refused first because Qt would otherwise close the widget on return. Only
        // what the dialog does with WM_CLOSE may end it, so an OnCancel that declines keeps the
        // window open.
        event->ignore();
        m_owner->SendMessage(WM_CLOSE);
    }

private:
    // Not owned. The dialog object must outlive this widget, which is why ~CDialog destroys the
    // window.
    CDialog* m_owner;
};

// Windows' family names of the dialog fonts have no files here; the metrics
// of a sans-serif face of the same size stand for them.
QFont DialogFont(const DialogTemplate& t)
{
    QFont font(QString::fromUtf8(t.fontName.ToUtf8()));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(t.fontSize > 0 ? t.fontSize : 8);
    return font;
}

// Help is left out of the program: every help button of a template (by its
// id, or by its caption, "&Aide", where a template gives it another id) is
// made disabled, so that no dialog needs to see to it.
bool IsHelpButton(const DialogControlTemplate& c)
{
    if (CString(c.className).CompareNoCase("BUTTON") != 0)
        return false;
    if (c.id == ID_HELP || c.id == IDHELP)
        return true;
    // Only the first line of the caption counts, without its mnemonic mark: "&Aide" followed by a
    // newline and more text is compared as "Aide". An empty caption never matches, even if the
    // loaded string were empty too.
    CString caption = c.text;
    if (const int end = caption.Find('\n'); end >= 0)
        caption = caption.Left(end);
    caption.Remove('&');
    return !caption.IsEmpty() && caption.CompareNoCase(AfxLoadString(AFX_IDS_HELP_CAPTION)) == 0;
}

} // namespace

// Returns the hook that was installed before, so that a caller can put it back when done.
CDialog::ShownHook CDialog::SetShownHook(ShownHook hook)
{
    ShownHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    // By now the derived parts of the object are gone, so virtual calls made during this
    // destruction reach no override of a derived class. A dialog that needs its own handling at
    // that point must destroy its window earlier.
    if (m_pWidget)
        DestroyWindow();
}

QWidget* CDialog::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* widget = new DialogWidget(this, parent);
    // A dialog window to the window manager, with the title bar and buttons of its style.
    if (!(cs.style & WS_CHILD))
        widget->setWindowFlags(TopLevelWindowFlags(cs.style, cs.dwExStyle, Qt::Dialog));
    return widget;
}

// Keeps the pointer, not a copy: the template must live as long as the dialog uses it. A null
// parent leaves the one given to the constructor in place.
BOOL CDialog::InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    m_pTemplate = dialogTemplate;
    m_nIDTemplate = dialogTemplate ? dialogTemplate->id : 0;
    if (parent)
        m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

BOOL CDialog::CreateFromTemplate(CWnd* parent, bool modal)
{
    // Comes first because the font metrics below need a running Qt application.
    EnsureQtApplication();
    if (!m_pTemplate)
        m_pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (!m_pTemplate)
        return FALSE;
    const DialogTemplate& t = *m_pTemplate;
    m_bModal = modal;

    const QFontMetrics metrics(DialogFont(t));
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average letter width rounded to the nearest pixel, in whole numbers: 338 pixels for the
    // 52 letters give 338 / 26 = 13, then (13 + 1) / 2 = 7. MapDialogRect depends on both base
    // units, so they are set before any rectangle is converted.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();

    CRect frame(t.x, t.y, t.x + t.cx, t.y + t.cy);
    MapDialogRect(&frame);
    const DWORD style = TemplateStyle(t);
    CWnd* const owner = parent ? parent : GetDefaultOwner();
    // A modeless pop-up's place in its template is in its owner's client
    // area, as the window system reads it: over the window that opened it,
    // not at the screen's corner over the menus.
    const bool placedByTemplate = !(style & WS_CHILD) && !modal && !(t.style & DS_CENTER);
    if (placedByTemplate && owner && owner->GetSafeHwnd()) {
        CPoint origin(0, 0);
        owner->ClientToScreen(&origin);
        frame.OffsetRect(origin.x, origin.y);
    }
    // Controls need their parent window, so this comes before the loop. The style passed is the
    // one from TemplateStyle, not the template's raw style.
    if (!CreateEx(t.exStyle, "#32770", t.caption, style, frame, owner, 0))
        return FALSE;
    if (placedByTemplate)
        KeepWithinScreen();
    m_pWidget->setFont(DialogFont(t));
    if (auto* dialog = qobject_cast<QDialog*>(m_pWidget))
        dialog->setModal(modal);
    m_pWidget->setFixedSize(frame.right - frame.left, frame.bottom - frame.top);

    for (const DialogControlTemplate& c : t.controls) {
        // A class name without an object of its own gets a plain CWnd. The dialog owns each
        // control through m_controls once it has been created; until then the local pointer frees
        // it on failure.
        std::unique_ptr<CWnd> control(CreateWindowObject(c.className));
        if (!control)
            control = std::make_unique<CWnd>();
        RECT r{c.x, c.y, c.x + c.cx, c.y + c.cy};
        MapDialogRect(&r);
        const DWORD disabled = IsHelpButton(c) ? WS_DISABLED : 0;
        if (!control->CreateEx(c.exStyle, c.className, c.text, c.style | WS_CHILD | WS_VISIBLE | disabled, r, this,
                               c.id))
            return FALSE;
        // The class is checked too, because the low style bits mean something else in other
        // classes: ES_CENTER of an edit control has the same value as BS_DEFPUSHBUTTON. If several
        // buttons qualify, the last one wins.
        if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && CString(c.className).CompareNoCase("BUTTON") == 0)
            m_defId = c.id;
        m_controls.push_back(std::move(control));
    }
    // A window opens with the focus on its first tab stop, unless its
    // initialisation put it elsewhere and said so; a page's focus is its sheet's.
    if (SendMessage(WM_INITDIALOG, 0, 0) && !(style & WS_CHILD))
        if (CWnd* first = GetFirstTabStop())
            first->GetWidget()->setFocus(Qt::TabFocusReason);
    // For a window that is not a child, this is the exact opposite of placedByTemplate, so a
    // dialog is placed one way or the other. It runs after WM_INITDIALOG, so that a size changed
    // there counts.
    if (!(style & WS_CHILD) && (t.style & DS_CENTER || modal))
        CenterWindow();
    return TRUE;
}

// Before creation the template may not be loaded yet, hence the lookup by id. Callers must expect
// null.
const DialogTemplate* CDialog::GetDialogTemplate() const
{
    return m_pTemplate ? m_pTemplate : AfxFindDialogTemplate(m_nIDTemplate);
}

// Dropping WS_VISIBLE keeps the window from being shown half built. DoModal shows it afterwards,
// and CreateIndirect does so if the template itself asks for it.
DWORD CDialog::TemplateStyle(const DialogTemplate& t) const { return (t.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP; }

INT_PTR CDialog::DoModal()
{
    const CActivationKeeper activation;
    // -1 stands for "not ended yet". It is reset here so that a second DoModal on the same object
    // does not see the earlier result.
    m_nModalResult = -1;
    if (!CreateFromTemplate(m_pParentWnd, true))
        return -1;
    auto* dialog = static_cast<QDialog*>(m_pWidget);
    dialog->show();
    if (const ShownHook& hook = Hook())
        hook(*this);
    // OnInitDialog or the hook may already have ended the dialog. exec() would then show it again
    // and wait for an end that has already happened. The visibility test also covers
    // EndDialog(-1), whose result looks like "not ended". m_pWidget is tested before the local
    // pointer is used.
    if (m_pWidget && dialog->isVisible() && m_nModalResult == -1)
        dialog->exec();
    // Copied before the window goes, so that nothing run during its destruction can alter the
    // returned value.
    const int result = m_nModalResult;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    return CreateIndirect(AfxFindDialogTemplate(templateId), parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate)
        return FALSE;
    m_pTemplate = dialogTemplate;
    m_nIDTemplate = dialogTemplate->id;
    if (!CreateFromTemplate(parent ? parent : m_pParentWnd, false))
        return FALSE;
    // Reads the template's own style, since TemplateStyle removed WS_VISIBLE from the window's.
    // The hook below runs whether or not the dialog is shown.
    if (m_pTemplate->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    if (const ShownHook& hook = Hook())
        hook(*this);
    return TRUE;
}

// For a modal dialog, done() hides it and ends the exec() loop in DoModal. A modeless one is
// merely hidden: its window and controls remain until DestroyWindow, and a derived class that
// wants them gone must do so itself.
void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    if (m_bModal && m_pWidget)
        static_cast<QDialog*>(m_pWidget)->done(result);
    else if (m_pWidget)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE:
        // WM_CLOSE becomes the cancel command and is not passed on to CWnd, so the close box
        // follows the same path as the Cancel button and OnCancel decides.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnInitDialog()
{
    // The controls all exist by now, so this first exchange can both fill them and attach the
    // DDX_Control members. An override should call this version before using such members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // On failure the user has already seen the message and the focus is on the faulty control, so
    // simply staying open is enough.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// No exchange takes place, so the variables keep the values they had before the user's edits.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        control->SetFocus();
}

// Tests isHidden() rather than isVisible(): during creation the dialog itself is not shown yet,
// and isVisible() would then be false for every control in it.
CWnd* CDialog::GetFirstTabStop() const
{
    const DialogTemplate* t = GetDialogTemplate();
    if (!t || !m_pWidget)
        return nullptr;
    // By id: a control may be another object's now (subclassed).
    for (const DialogControlTemplate& c : t->controls)
        if (CWnd* control = GetDlgItem(static_cast<int>(c.id)); control && control->GetWidget() &&
            (control->GetStyle() & WS_TABSTOP) && !control->GetWidget()->isHidden() && control->GetWidget()->isEnabled())
            return control;
    return nullptr;
}

// Qt remembers a window's focus widget even while the window is inactive. That widget may lie
// inside a control, as an edit field does in a combo box, so the walk goes up the parents until it
// meets an object whose parent is this dialog. A hidden or disabled widget falls back to the first
// tab stop.
CWnd* CDialog::GetFocusControl() const
{
    if (QWidget* last = m_pWidget ? m_pWidget->focusWidget() : nullptr;
        last && last != m_pWidget && last->isVisibleTo(m_pWidget) && last->isEnabled())
        for (QWidget* w = last; w && w != m_pWidget; w = w->parentWidget())
            if (CWnd* control = FromHandle(reinterpret_cast<HWND>(w)); control && control->GetParent() == this)
                return control;
    return GetFirstTabStop();
}

void CDialog::NextDlgCtrl()
{
    // Qt's focus chain is a ring, so the last widget leads back to the first and the next pointer
    // is not null.
    if (QWidget* focus = m_pWidget ? m_pWidget->focusWidget() : nullptr)
        focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    else if (m_pWidget)
        m_pWidget->setFocus(Qt::TabFocusReason);
}

void CDialog::PrevDlgCtrl()
{
    if (QWidget* focus = m_pWidget ? m_pWidget->focusWidget() : nullptr)
        focus->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void CDialog::SetDefID(UINT id) { m_defId = id; }
// The id travels in the low word, so only its low 16 bits come back: 70000 would return as 4464.
DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(m_defId), 0x534B); }

// A horizontal unit is a quarter of m_baseX, a vertical one an eighth of m_baseY. Edges are
// rounded, not sizes, so neighbours that share an edge still meet. With m_baseX 7, edges 10 and 15
// become 18 and 26, a width of 8, although 5 units alone would round to 9. It is meaningful only
// after CreateFromTemplate has set the base units.
void CDialog::MapDialogRect(RECT* rect) const
{
    auto mapX = [this](LONG v) { return static_cast<LONG>(std::lround(static_cast<double>(v) * m_baseX / 4.0)); };
    auto mapY = [this](LONG v) { return static_cast<LONG>(std::lround(static_cast<double>(v) * m_baseY / 8.0)); };
    *rect = RECT{mapX(rect->left), mapY(rect->top), mapX(rect->right), mapY(rect->bottom)};
}

// ---------------------------------------------------------------------------
// Data exchange

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // TRUE moves data from the controls to the variables, FALSE the other way. An exchange that
    // fails stops at the faulty entry: variables stored before it keep their new values, later
    // ones are untouched. Other exception types pass through to the caller.
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

CWnd* CDataExchange::PrepareCtrl(int id)
{
    // Remembered for Fail, which returns the focus there, and for DDV_MaxChars. A DDV call must
    // therefore directly follow the DDX call of the control it checks.
    m_idLastControl = id;
    return m_pDlgWnd->GetDlgItem(id);
}

// Leaves by exception, so the rest of DoDataExchange is skipped. Any message must be shown before
// calling it.
void CDataExchange::Fail()
{
    if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl))
        control->SetFocus();
    AfxThrowUserException();
}

namespace {

void FailWith(CDataExchange* dx, UINT promptId, const CString& argument = CString())
{
    CString text = AfxLoadString(promptId);
    // Without an argument the prompt is shown as it stands and any percent sign in it is harmless.
    // With one, the prompt serves as a format string taking a single string.
    if (!argument.IsEmpty()) {
        CString formatted;
        formatted.Format(static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(argument));
        text = formatted;
    }
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

// Trailing blanks must go because the number parsers stop at them, and the callers refuse any text
// left over: "42 " would fail where "42" passes.
CString TrimmedText(CDataExchange* dx, int id)
{
    dx->PrepareEditCtrl(id);
    CString text = dx->m_pDlgWnd->GetDlgItemText(id);
    text.TrimLeft();
    text.TrimRight();
    return text;
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (!dx->m_bSaveAndValidate) {
        dx->PrepareEditCtrl(id);
        CString text;
        text.Format("%d", value);
        dx->m_pDlgWnd->SetDlgItemText(id, text);
        return;
    }
    const CString text = TrimmedText(dx, id);
    char* end = nullptr;
    const long long v = std::strtoll(text.GetString(), &end, 10);
    // An empty text parses as 0 with nothing left over, so it needs its own test. "12a" stops at
    // the "a". Parsing in 64 bits lets 3000000000 be seen as too large, and still longer numbers
    // saturate and are refused as well. FailWith throws, so `value` keeps its old content.
    if (text.IsEmpty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        FailWith(dx, AFX_IDP_PARSE_INT);
    value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    if (!dx->m_bSaveAndValidate) {
        dx->PrepareEditCtrl(id);
        CString text;
        text.Format("%u", value);
        dx->m_pDlgWnd->SetDlgItemText(id, text);
        return;
    }
    const CString text = TrimmedText(dx, id);
    char* end = nullptr;
    // Parsed as signed, so that "-1" is seen as negative and refused instead of wrapping to a
    // large unsigned number.
    const long long v = std::strtoll(text.GetString(), &end, 10);
    if (text.IsEmpty() || *end != '\0' || v < 0 || v > UINT32_MAX)
        FailWith(dx, AFX_IDP_PARSE_INT);
    value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    if (!dx->m_bSaveAndValidate) {
        dx->PrepareEditCtrl(id);
        CString text;
        // Fifteen significant digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
        text.Format("%.*g", 15, value);
        dx->m_pDlgWnd->SetDlgItemText(id, text);
        return;
    }
    CString text = TrimmedText(dx, id);
    text.Replace(',', '.'); // the French decimal comma is accepted too
    char* end = nullptr;
    const double v = std::strtod(text.GetString(), &end);
    // strtod also accepts "inf" and "nan", and turns "1e999" into infinity; the finite test
    // refuses them all. "1,5" reads as 1.5, but "1,234.5" becomes "1.234.5" and fails on the
    // leftover text.
    if (text.IsEmpty() || *end != '\0' || !std::isfinite(v))
        FailWith(dx, AFX_IDP_PARSE_REAL);
    value = v;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    // The state passes as a number, so a three-state button can give 2 as well as 0 and 1.
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    CWnd* first = dx->PrepareCtrl(id);
    if (!first || !first->GetParent())
        return;
    // The group: from this button up to the next control that starts a group.
    std::vector<CWnd*> group;
    bool inGroup = false;
    // Relies on the children being listed in the order they were created, which is the template's.
    // `id` must name the first button of the group. That button is recognised before the WS_GROUP
    // test, so its own group style does not end the loop.
    for (QWidget* w : first->GetParent()->GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(w));
        if (!wnd)
            continue;
        if (wnd == first)
            inGroup = true;
        else if (inGroup && (wnd->GetStyle() & WS_GROUP))
            break;
        // Every control object in the range takes an index, not just radio buttons, so a caption
        // placed between two buttons shifts the numbers after it.
        if (inGroup)
            group.push_back(wnd);
    }
    if (dx->m_bSaveAndValidate) {
        // -1 means that no button is checked. When loading, -1 equals no index, so it unchecks the
        // whole group.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED)
                value = static_cast<int>(i);
    } else {
        for (size_t i = 0; i < group.size(); ++i)
            group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    // With no selection the list answers -1, and sending -1 back clears the selection, so the
    // value survives a round trip.
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(LB_GETCURSEL));
    else
        control->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(CB_GETCURSEL));
    else
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_LBString(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        const auto index = static_cast<int>(control->SendMessage(LB_GETCURSEL));
        value.Empty();
        if (index >= 0) {
            // The length excludes the terminator, hence the extra character in the buffer. Without
            // a selection this is skipped and the value stays empty.
            const auto length = static_cast<int>(control->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
            char* buffer = value.GetBuffer(length + 1);
            control->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
            value.ReleaseBuffer();
        }
    } else if (control->SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
        // A value the list does not contain clears the selection, so that an earlier one is not
        // mistaken for it.
        control->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
    }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else if (control->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        // Text that matches no item is put in the edit field instead. Saving reads the window text
        // too, so free text survives the round trip.
        control->SetWindowText(value);
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // Attaches on the first exchange, in whichever direction; later ones find a window handle and
    // do nothing. `control` takes over the existing window, which is why other code looks controls
    // up by id.
    if (control.GetSafeHwnd() == nullptr) {
        CWnd* existing = dx->PrepareCtrl(id);
        if (existing)
            control.SubclassWindow(existing->GetSafeHwnd());
    }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > maxChars) {
            // Saving checks the length; loading instead tells the edit control to stop the typing
            // at the limit.
            CString count;
            count.Format("%d", maxChars);
            FailWith(dx, AFX_IDP_PARSE_STRING_SIZE, count);
        }
    } else if (CWnd* control = dx->m_pDlgWnd->GetDlgItem(dx->m_idLastControl)) {
        control->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both limits are themselves accepted, and nothing is checked while loading.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        CString text;
        text.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), minValue, maxValue);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

namespace {

// The prompt `promptId` with its "%1" and "%2" replaced by the two limits.
[[noreturn]] void FailWithRange(CDataExchange* dx, UINT promptId, const CString& minText, const CString& maxText)
{
    // The limits arrive as text, so integers and reals can share this function. Its [[noreturn]]
    // holds because Fail leaves by exception.
    CString text = AfxLoadString(promptId);
    text.Replace("%1", minText);
    text.Replace("%2", maxText);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

} // namespace

void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG minValue, LONG maxValue)
{
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    low.Format("%ld", static_cast<long>(minValue));
    high.Format("%ld", static_cast<long>(maxValue));
    FailWithRange(dx, AFX_IDP_PARSE_LONG_RANGE, low, high);
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue)
{
    // A value that compares with nothing (not a number) is outside every range.
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    // %g keeps six significant digits, so a limit of 1234567 is shown as 1.23457e+06, while the
    // comparison uses the exact value.
    low.Format("%g", minValue);
    high.Format("%g", maxValue);
    FailWithRange(dx, AFX_IDP_PARSE_REAL_RANGE, low, high);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue)
{
    // The comparison is unsigned, and the prompt is the one DDV_MinMaxInt uses.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        CString text;
        text.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), static_cast<int>(minValue),
                    static_cast<int>(maxValue));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
