/*
 * Runs a form inside a scroll view: the objects, the form object and the frame object sit in a
 * CFormContent that the view shows, with object index 0 at the front. StartRun compiles the script
 * through SetRunMode, then ResetForm registers names, binds and prepares the objects, fires
 * Initialize and pumps data; StopRun fires Terminate before it takes the script down. Calls into
 * objects and scripts go through the variable server's lock, and when that fails EndRun posts the
 * re-run command. The busy count marks changes the view makes itself, so that they are not handled
 * as user input.
 */
#include "forms/views/HyperRunView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/script/HyperServer.h"
#include "forms/kit/HyperListFmt.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/Variables.h"
#include "forms/views/AnchorLayout.h"
#include "forms/views/FrameWindow.h"
#include "forms/views/HyperFrame.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialog.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CHyperRunView, CScrollView, 1)

BEGIN_MESSAGE_MAP(CHyperRunView, CScrollView)
    ON_WM_SETFOCUS()
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, UpdateEditCopyCmd)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, UpdateEditPasteCmd)
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(kRerunFormCommand, OnRerunForm)
    ON_COMMAND(ID_EDIT_COPY, OnRunCopyCommand)
    ON_COMMAND(ID_EDIT_PASTE, OnRunPasteCommand)
    ON_WM_SIZE()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    // Id 0: the request of any tool.
    ON_NOTIFY(TTN_NEEDTEXTA, 0, OnNeedToolTipText)
    ON_MESSAGE(WM_HSCROLL, OnRunHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnRunVScrollMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnRunRButtonDblClk)
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_EDIT_CLEAR, OnRunClearCommand)
    ON_COMMAND(ID_EDIT_CUT, OnRunCutCommand)
    ON_COMMAND(ID_EDIT_UNDO, OnRunUndoCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, UpdateEditCopyCmd)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, UpdateEditCopyCmd)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, UpdateEditUndoCmd)
    ON_MESSAGE(kMsgMoveFocus, OnMoveFocusRequest)
    ON_MESSAGE(kMsgChildQueryValue, OnChildQueryValue)
END_MESSAGE_MAP()

namespace {

// The palette commands of the kit's object classes, by class name.
struct ObjectClassEntry {
    UINT command;
    const char* className;
};
// Several commands may name one class, as 60450 and 60472 do for CLineOb, so the table can be
// searched from command to class but not back.
constexpr ObjectClassEntry kObjectClasses[] = {
    {60448, "CTextOb"},     {60449, "CTextRt"},    {60481, "CConnectOb"},  {60450, "CLineOb"},
    {60472, "CLineOb"},     {60473, "CBorderOb"},  {60478, "CArcOb"},      {60471, "CCircleOb"},
    {60451, "CRectOb"},     {60462, "CBitmapOb"},  {60480, "CHiliteOb"},   {60459, "CPointerRt"},
    {60452, "CGaugeRt"},    {60458, "CGraphRt"},   {60454, "CBtnRteOb"},   {60466, "CCheckRt"},
    {60460, "CRadioRt"},    {60461, "CComboRt"},   {60467, "CListBoxRt"},  {60453, "CEditCtrlOb"},
    {60456, "CEditLongOb"}, {60457, "CEditDblOb"}, {60468, "CMLEditOb"},   {60464, "CSliderRt"},
    {60465, "CSpinnerRt"},  {60469, "CGenericOcx"},
};

// Null and an object of another class both give null, so a caller needs one test. The static cast
// is reached only after the class check.
CHyperOb* AsHyperOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

CHyperBaseOb* AsBaseOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperBaseOb)) ? static_cast<CHyperBaseOb*>(object) : nullptr;
}

} // namespace

// --- the view's script object ---

void CHyperViewScriptObject::AddEntry(const CString& name, CScriptObjectBase* object)
{
    // An object that is missing still gets an entry, with a null proxy, because the id of an entry
    // is its position plus one. ClearEntries releases each proxy once, so the entry counts as
    // holder of one reference.
    m_entries.push_back({name, object ? object->GetProxy() : nullptr});
}

void CHyperViewScriptObject::ClearEntries()
{
    std::vector<Entry> entries;
    // The list is emptied before the first Release. Should a release lead back into this object,
    // it finds no entries and cannot release one twice.
    entries.swap(m_entries);
    for (Entry& entry : entries)
        if (entry.proxy)
            entry.proxy->Release();
}

// The comparison ignores case and the first match wins when two entries share a name. The first
// entry has id 1, the second id 2. When nothing matches, the id is left untouched.
HRESULT CHyperViewScriptObject::GetIDsOfNames(const CString& name, DISPID* id)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].proxy && HyperCompareNoCase(m_entries[i].name, name) == 0) {
            *id = static_cast<DISPID>(i + 1);
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT CHyperViewScriptObject::Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep)
{
    (void)excep;
    // Valid ids run from 1 to the number of entries. An id obtained before ClearEntries can be out
    // of range by now, and an entry without a proxy is refused as well.
    if (id < 1 || static_cast<size_t>(id) > m_entries.size() || !m_entries[static_cast<size_t>(id - 1)].proxy)
        return DISP_E_MEMBERNOTFOUND;
    // An entry is read either as a property or as a call without arguments; both answer the object
    // itself. Assignments are refused.
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)))
        return DISP_E_MEMBERNOTFOUND;
    if (params.cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    if (result) {
        // Clearing reads the variant's type, so a caller must hand over an initialised result.
        // Whatever it held is released before the new value goes in.
        VariantClear(result);
        result->vt = VT_DISPATCH;
        IScriptObject* proxy = m_entries[static_cast<size_t>(id - 1)].proxy;
        // The reference put into the result belongs to the caller, who releases it. The entry
        // keeps its own.
        proxy->AddRef();
        result->pdispVal = proxy;
    }
    return S_OK;
}

// --- construction ---

CHyperRunView::CHyperRunView() : m_pContent(std::make_shared<CFormContent>())
{
    m_pContent->SetSite(this);
    m_pScriptObject = new CHyperViewScriptObject;
    // With FALSE this only clears the entries, and it does so through the script object, which
    // must therefore exist by now.
    BuildDispatchMap(FALSE);
    ReloadDefaultFonts();
    // The list is shared by all run views. ReleaseForm or the destructor takes the view out again.
    HyperSettings()->m_aRunViews.Add(this);
}

CHyperRunView::~CHyperRunView()
{
    CObArray& views = HyperSettings()->m_aRunViews;
    const int index = FindObjectIndex(&views, this);
    // ReleaseForm has usually removed the view when its window went, so a missing index is normal
    // here.
    if (index >= 0)
        views.RemoveAt(index);
    // The script goes first: its named items hold the objects' proxies.
    CHyperRunView::ShutdownScript(FALSE);
    m_nScriptCalls = 1;
    LeaveScriptCall();
    // The entries are dropped before the reference is given back: if somebody else still holds the
    // script object, it would otherwise keep the proxies of objects that are deleted just below.
    m_pScriptObject->ClearEntries();
    m_pScriptObject->Release();
    // The objects go with the view that showed them: they hold its windows,
    // control ids and accelerators. A content the document still holds is
    // left empty and shown nowhere.
    m_pContent->DeleteAll();
    // The content is shared and may outlive the view, so it must not keep a pointer to it.
    m_pContent->SetSite(nullptr);
}

// Writes into the settings shared by all views, each time a view is constructed. A font whose
// string cannot be turned into a font leaves the previous setting in place.
void CHyperRunView::ReloadDefaultFonts()
{
    CHyperLogFont font;
    if (font.SetFromStringId(kIdsDefaultObjectFont))
        HyperSettings()->m_lfControlFont = *font.GetLogFont();
    CHyperLogFont fixed;
    if (fixed.SetFromStringId(kIdsDefaultFixedFont))
        HyperSettings()->m_lfSecondFont = *fixed.GetLogFont();
}

// --- the form and frame objects ---

CHyperBaseOb* CHyperRunView::FormBase() const { return GetFormOb(); }
BOOL CHyperRunView::FormScrollBars() const { return GetFormOb() && GetFormOb()->m_nScrollBars != 0; }
CSize CHyperRunView::FormScrollSize() const { return GetFormOb() ? GetFormOb()->GetFormSize() : CSize(0, 0); }
// The value -1 stands for no colour of its own, and a view without a form object answers the same.
// OnEraseBkgnd then paints in the system's button face colour.
COLORREF CHyperRunView::FormBackColor() const
{
    return GetFormOb() ? GetFormOb()->m_crColor : static_cast<COLORREF>(-1);
}
void CHyperRunView::SetFormBackColor(COLORREF colour)
{
    if (GetFormOb())
        GetFormOb()->m_crColor = colour;
}
// Without a form object the factor is 1.0, which leaves the size computed in OnPrepareDC
// unchanged.
double CHyperRunView::FormPrintScale() const { return GetFormOb() ? GetFormOb()->m_dPrintScale : 1.0; }

void CHyperRunView::CreateFormOb() { m_pContent->CreateFormOb(); }

CHyperBaseOb* CHyperRunView::FrameBase() const { return GetFrameOb(); }

// Null and the content already shown are ignored, so the view has a content at all times and
// callers may use it without a test.
void CHyperRunView::ShowContent(std::shared_ptr<CFormContent> content)
{
    if (!content || content == m_pContent)
        return;
    // Another view may have become the site of the old content meanwhile; its registration must
    // survive this view's change.
    if (m_pContent->GetSite() == this)
        m_pContent->SetSite(nullptr);
    // This drops the view's share of the old content, which is destroyed here if nobody else holds
    // it.
    m_pContent = std::move(content);
    m_pContent->SetSite(this);
}

// The methods on local variables all read the frame object. Without one they answer base 0, count
// 0, type -1 and an empty name.
LONG CHyperRunView::GetVarBlockBase() const { return GetFrameOb() ? GetFrameOb()->GetLocalsBase() : 0; }

int CHyperRunView::GetLocalCount() const { return GetFrameOb() ? GetFrameOb()->GetLocals().GetCount() : 0; }

int CHyperRunView::GetLocalType(int index) const { return GetFrameOb() ? GetFrameOb()->GetLocals().GetEntryType(index) : -1; }

CString CHyperRunView::GetLocalName(int index) const
{
    return GetFrameOb() ? GetFrameOb()->GetLocals().GetEntryName(index) : CString();
}

// --- objects, names and classes ---

void CHyperRunView::RegisterObjectClasses()
{
    // A class the runtime does not know is skipped, and GetObjectClass then answers null for its
    // command.
    for (const ObjectClassEntry& entry : kObjectClasses)
        if (const CRuntimeClass* cls = CRuntimeClass::FromName(entry.className))
            RegisterObjectClass(entry.command, cls);
}

// The key is the low 16 bits of the command. Registering a command a second time replaces its
// class. The map holds plain pointers, so the const is cast away here and put back by
// GetObjectClass.
void CHyperRunView::RegisterObjectClass(UINT command, const CRuntimeClass* cls)
{
    m_classMap.SetAt(static_cast<WORD>(command), const_cast<CRuntimeClass*>(cls));
}

const CRuntimeClass* CHyperRunView::GetObjectClass(UINT command) const
{
    void* cls = nullptr;
    return m_classMap.Lookup(static_cast<WORD>(command), cls) ? static_cast<const CRuntimeClass*>(cls) : nullptr;
}

CString* CHyperRunView::GetObjectTypeName(CString* out, CObject* object)
{
    if (!object) {
        out->Empty();
        return out;
    }
    return GetClassDisplayName(out, object->GetRuntimeClass());
}

CString* CHyperRunView::GetClassDisplayName(CString* out, const CRuntimeClass* cls)
{
    *out = cls ? CString::FromAnsi(cls->m_lpszClassName) : CString();
    return out;
}

// Answers TRUE when the codes are unique. Otherwise the answer of ReportDuplicateCodes counts,
// which is FALSE in this class, so that SetRunMode refuses to start the run.
BOOL CHyperRunView::CheckObjectCodes()
{
    CString codes;
    CObArray duplicates;
    // The scope operator picks the free function; without it the call would mean this method.
    if (::CheckObjectCodes(GetObjects(), codes, duplicates))
        return TRUE;
    return ReportDuplicateCodes(codes, &duplicates);
}

BOOL CHyperRunView::ReportDuplicateCodes(const char* codes, CObArray* objects)
{
    (void)codes, (void)objects;
    return FALSE;
}

// A number is used up by each call, also for a null object. Only window-based objects enter the
// map, so ObjectFromControlId finds nothing for the others. ResetForm starts the numbers over when
// it empties the map.
UINT CHyperRunView::AllocControlId(CHyperOb* object)
{
    const UINT id = static_cast<UINT>(m_nNextControlId++);
    if (object && object->m_nClassFlag)
        m_controlIdMap.SetAt(static_cast<WORD>(id), object);
    return id;
}

CHyperOb* CHyperRunView::ObjectFromControlId(UINT id)
{
    CObject* object = nullptr;
    return m_controlIdMap.Lookup(static_cast<WORD>(id), object) ? AsHyperOb(object) : nullptr;
}

// Letters are stored in upper case: 'a' is 97, less 32 gives 65, 'A'. Registering, removing and
// looking up all fold the key alike, or a key would not be found again. The last object to
// register a key holds it.
void CHyperRunView::RegisterAccelerator(UINT key, CHyperOb* object)
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    m_acceleratorMap.SetAt(static_cast<WORD>(key), object);
}

// With an object given, the key goes only if that object still holds it, so an object that lost
// its key to a later one does not take it away. A null object removes the key whoever holds it.
void CHyperRunView::RemoveAccelerator(UINT key, CHyperOb* object)
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    CObject* held = nullptr;
    if (m_acceleratorMap.Lookup(static_cast<WORD>(key), held) && (!object || held == object))
        m_acceleratorMap.RemoveKey(static_cast<WORD>(key));
}

// Removes the key without asking who holds it, unlike RemoveAccelerator with an object.
void CHyperRunView::UnregisterAccelerator(UINT key)
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    m_acceleratorMap.RemoveKey(static_cast<WORD>(key));
}

// Adds an id chosen by the caller; an id already in the map passes to the new object. Null is
// ignored, so it does not clear an entry.
void CHyperRunView::MapControlId(UINT id, CHyperOb* object)
{
    if (object)
        m_controlIdMap.SetAt(static_cast<WORD>(id), object);
}

CHyperOb* CHyperRunView::ObjectFromAccelerator(UINT key) const
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    CObject* object = nullptr;
    return m_acceleratorMap.Lookup(static_cast<WORD>(key), object) ? AsHyperOb(object) : nullptr;
}

// --- coordinates ---

RECT* CHyperRunView::GetFormRect(RECT* out, BOOL useForm)
{
    // A form with scroll bars has its designed size whatever the window shows. In the other case
    // the rectangle is the visible client area, converted to document coordinates.
    if (useForm && HasScrollBars()) {
        const CSize size = FormScrollSize();
        *out = CRect(0, 0, size.cx, size.cy);
    } else {
        *out = CRect(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(out);
        ClientToDocRect(out);
    }
    // The margins narrow either rectangle: 600 by 400 with margins of 10 on each side becomes (10,
    // 10, 590, 390). Margins wider than the area would leave right below left.
    RECT margins;
    GetPrintMargins(&margins);
    out->left += margins.left;
    out->top += margins.top;
    out->right -= margins.right;
    out->bottom -= margins.bottom;
    return out;
}

// Takes the extent in unzoomed units and sets the scroll range in zoomed ones: at zoom 150 a width
// of 600 scrolls over 900. The page and line steps grow by the same factor, so one step covers the
// same part of the form at each zoom.
void CHyperRunView::SetFormExtent(int cx, int cy)
{
    const CSize total(cx * m_nZoom / 100, cy * m_nZoom / 100);
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    // Half the client area, on the grid.
    int pageX = client.Width() / 2, pageY = client.Height() / 2;
    SnapToGrid(&pageX, GetGridX());
    SnapToGrid(&pageY, GetGridY());
    const CSize page(pageX * m_nZoom / 100, pageY * m_nZoom / 100);
    const CSize line(GetGridX() * m_nZoom / 100, GetGridY() * m_nZoom / 100);
    // A running form without scroll bars gets its scroll sizes from OnSize instead, which ties
    // them to the window.
    if (IsDesignMode() || HasScrollBars())
        SetScrollSizes(MM_TEXT, total, page, line);
}

// GetKeyState is negative while a key is down, so this asks for Alt pressed and Shift not pressed.
BOOL CHyperRunView::IsAltKeyDrag()
{
    return IsDesignMode() && GetKeyState(VK_MENU) < 0 && GetKeyState(VK_SHIFT) >= 0;
}

// --- zoom ---

int CHyperRunView::GetMinZoom()
{
    // The zoom methods treat a table of fewer than two entries as no choice at all and answer 100.
    return m_zoomTable.GetSize() < 2 ? 100 : static_cast<int>(m_zoomTable[0]);
}

// Needs a table in ascending order. It finds the first entry that is not below the current zoom
// and answers the one after it: in a table 50, 100, 200 the zoom 100 leads to 200. At the top
// entry the answer stays there.
int CHyperRunView::NextZoom(int current)
{
    const INT_PTR n = m_zoomTable.GetSize();
    if (n < 2)
        return 100;
    for (INT_PTR k = 0; k < n; ++k)
        if (static_cast<int>(m_zoomTable[k]) >= current)
            return static_cast<int>(k + 1 < n ? m_zoomTable[k + 1] : m_zoomTable[n - 1]);
    return static_cast<int>(m_zoomTable[n - 1]);
}

// The mirror of NextZoom, searching from the top: in a table 50, 100, 200 the zoom 100 leads to
// 50, and 50 stays 50.
int CHyperRunView::PrevZoom(int current)
{
    const INT_PTR n = m_zoomTable.GetSize();
    if (n < 2)
        return 100;
    for (INT_PTR k = n - 1; k >= 0; --k)
        if (static_cast<int>(m_zoomTable[k]) <= current)
            return static_cast<int>(k - 1 >= 0 ? m_zoomTable[k - 1] : m_zoomTable[0]);
    return static_cast<int>(m_zoomTable[0]);
}

int CHyperRunView::GetMaxZoom()
{
    const CSize size = GetFormOb() ? FormScrollSize() : CSize(0, 0);
    return MaxZoomForSide(std::max(size.cx, size.cy));
}

int CHyperRunView::MaxZoomForSide(int side) const
{
    const INT_PTR n = m_zoomTable.GetSize();
    const int largest = n < 2 ? 100 : static_cast<int>(m_zoomTable[n - 1]);
    const int smallest = n < 2 ? 100 : static_cast<int>(m_zoomTable[0]);
    // A form of size 0 sets no limit.
    if (side <= 0)
        return largest;
    // Keeps side times zoom divided by 100 at or below 32768. A side of 10000 allows 327, one of
    // 20000 allows 163.
    int d = 3276800 / side;
    if (d >= largest)
        return largest;
    // Rounds down to even steps that grow with the zoom: 163 becomes 150, 327 becomes 300 and 655
    // becomes 600. Rounding up would pass the limit just computed.
    if (d < 200)
        d -= d % 25;
    else if (d < 500)
        d -= d % 50;
    else
        d -= d % 100;
    // For a very long side the smallest table entry wins over the limit, so the answer does not
    // drop below what GetMinZoom gives.
    return std::max(d, smallest);
}

// --- drawing ---

void CHyperRunView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // The base class runs first because it sets the scroll origin and a mapping mode of its own;
    // the mode must be replaced afterwards, not before.
    CScrollView::OnPrepareDC(dc, info);
    // The extents below count only in a mode that lets them be set; in MM_TEXT they would be
    // ignored. This mode also allows different scales across and down.
    dc->SetMapMode(MM_ANISOTROPIC);
    // A device that reports 0 dots per inch would make the window extent 0, so 1 is the least that
    // is used.
    const int dpiX = std::max(dc->GetDeviceCaps(LOGPIXELSX), 1);
    const int dpiY = std::max(dc->GetDeviceCaps(LOGPIXELSY), 1);
    if (dc->IsPrinting()) {
        // A logical unit is one screen pixel at true size, times the print scale.
        const int screenX = 96, screenY = 96;
        // A print job can bring its own scale through the user data, which must then point to a
        // double. Without it the form's print scale applies.
        const double scale = info && info->m_lpUserData ? *static_cast<const double*>(info->m_lpUserData)
                                                        : FormPrintScale();
        // With 600 dots per inch this gives 600 * 600 / 96 = 3750. Against the window extent of
        // 600 one unit becomes 6.25 printer dots, which is 600 / 96.
        const int extX = MulDiv(dpiX, dpiX, screenX);
        const int extY = MulDiv(dpiY, dpiY, screenY);
        dc->SetViewportExt(static_cast<int>(std::floor(extX * scale + 0.5)),
                           static_cast<int>(std::floor(extY * scale + 0.5)));
    } else {
        // At zoom 150 and 96 dots per inch the viewport extent is 144 against a window extent of
        // 96, so one unit covers 1.5 pixels.
        dc->SetViewportExt(m_nZoom * dpiX / 100, m_nZoom * dpiY / 100);
    }
    dc->SetWindowExt(dpiX, dpiY);
}

void CHyperRunView::OnDraw(CDC* dc)
{
    if (!GetFormOb())
        return;
    // Printed forms have a white background.
    const BOOL printing = dc->IsPrinting();
    const COLORREF colour = FormBackColor();
    // The colour is changed in the form object itself, because the drawing reads it from there. It
    // is a loan: both the normal end and the exception path have to put the old colour back.
    if (printing)
        SetFormBackColor(0xFFFFFF);
    CRect clip;
    dc->GetClipBox(&clip);
    if (!printing)
        DocToClientRect(&clip, dc);
    try {
        DrawForm(dc, clip);
    } catch (...) {
        if (printing)
            SetFormBackColor(colour);
        throw;
    }
    if (printing) {
        SetFormBackColor(colour);
        // Opens the clipping to the whole page after the objects were drawn. Clip regions are in
        // device units, so the size comes from the device and not from the form.
        CRgn page;
        page.CreateRectRgn(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->SelectClipRgn(&page);
    }
}

// A non-zero hint is taken as the address of a rectangle in client coordinates, not as a code, so
// whoever updates the views must pass nothing else. Zero redraws everything. The sender is not
// left out.
void CHyperRunView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    (void)sender, (void)hintObject;
    if (!GetSafeHwnd())
        return;
    if (hint)
        InvalidateRect(reinterpret_cast<const RECT*>(hint), TRUE);
    else
        Invalidate(TRUE);
}

// Answers TRUE even when nothing was painted, which tells Windows the background is done and keeps
// it from erasing with a brush of its own.
BOOL CHyperRunView::OnEraseBkgnd(CDC* dc)
{
    if (!GetFormOb() || !dc)
        return TRUE;
    CRect clip;
    dc->GetClipBox(&clip);
    const COLORREF colour = FormBackColor();
    dc->FillSolidRect(&clip, colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : colour);
    return TRUE;
}

BOOL CHyperRunView::PaintBackground(CDC* dc, const RECT* rect)
{
    if (!GetFormOb())
        return FALSE;
    dc->FillSolidRect(rect, 0xFFFFFF);
    return TRUE;
}

void CHyperRunView::DrawForm(CDC* dc, RECT clip) { DrawRunObjects(dc, clip); }

void CHyperRunView::DrawRunObjects(CDC* dc, RECT clip) { DrawObjectsEx(dc, clip, 0); }

// Works in two steps: collect the visible objects that touch the clip, front to back, then hand
// the list to one of two drawing methods. A value of first above 0 leaves out the objects in front
// of that index.
void CHyperRunView::DrawObjectsEx(CDC* dc, RECT clip, int first)
{
    if (GetObjects().GetSize() == 0)
        return;
    const CRect area(clip);
    CObArray toDraw, windowBased;
    for (int i = std::max(first, 0); i < GetObjectCount() && !area.IsRectEmpty(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsShown())
            continue;
        CRect bounds;
        object->GetBoundingRect(&bounds, dc);
        // An object's corners may come in reversed order, and intersecting works only with left
        // before right and top before bottom.
        bounds.NormalizeRect();
        CRect common;
        // An empty rectangle intersects nothing, so an object whose bounds have no width or no
        // height is not drawn.
        if (!common.IntersectRect(bounds, area))
            continue;
        toDraw.Add(object);
        // Window-based objects are listed a second time only for the buffered drawing;
        // DrawObjectList ignores that list.
        if (m_bPumpDrawing && object->m_nClassFlag)
            windowBased.Add(object);
    }
    if (m_bPumpDrawing)
        DrawPumpedObjects(dc, clip, &toDraw, &windowBased);
    else
        DrawObjectList(dc, clip, &toDraw, &windowBased);
    toDraw.RemoveAll();
    windowBased.RemoveAll();
}

// Answers 1 when the objects were painted and 0 when there was nothing to paint or the call under
// the server's lock failed. One lock covers the whole list rather than each object.
int CHyperRunView::DrawObjectList(CDC* dc, RECT clip, CObArray* toDraw, CObArray* pumped)
{
    (void)pumped;
    if (CRect(clip).IsRectEmpty() || !toDraw || toDraw->GetSize() == 0)
        return 0;
    const BOOL drawn = CallUnderServerLock(GetServer(), [&] {
        // Back first: the front object (index 0) is painted last, on top.
        for (INT_PTR i = toDraw->GetSize() - 1; i >= 0; --i)
            static_cast<CHyperOb*>(toDraw->GetAt(i))->Paint(dc);
    });
    // A failed call ends the run. EndRun only posts its command, so it may be called in the middle
    // of painting.
    if (!drawn) {
        EndRun();
        return 0;
    }
    return 1;
}



BOOL CHyperRunView::PaintsDirectly() const { return !IsDesignMode() && m_bDirectPaint && m_bUpdating; }

// --- run mode ---

BOOL CHyperRunView::RunEventProcedure(CBoundValue* binding, DISPPARAMS* args)
{
    // No procedure to run counts as success. Callers can therefore fire any binding and stop only
    // on FALSE, which means the run is ending.
    if (!binding || binding->IsInactive())
        return TRUE;
    // The leave sits in a destructor so that the calls stay paired when the procedure throws.
    struct CallScope {
        CHyperRunView& view;
        explicit CallScope(CHyperRunView& v) : view(v) { view.EnterScriptCall(); }
        ~CallScope() { view.LeaveScriptCall(); }
    } scope(*this);
    return CallUnderLock([&] { binding->Execute(args); });
}

// The common way into objects and scripts during a run. FALSE means the call did not complete and
// EndRun was already called, so the caller should just back out and restore its own state.
// Exceptions can still pass through, which is why callers guard their busy count.
BOOL CHyperRunView::CallUnderLock(const std::function<void()>& call)
{
    // The end-run signal ends the run once the lock is given back.
    const BOOL ran = CallUnderServerLock(GetServer(), [&] {
        call();
        // An abort requested during the call takes effect here, after the call has returned, and
        // not in the middle of it.
        ThrowIfAborted();
    });
    if (!ran)
        EndRun();
    return ran;
}

// This only raises the flag. FALSE leaves an earlier request as it is.
void CHyperRunView::AbortRun(BOOL abort)
{
    if (abort)
        m_bAbort = TRUE;
}

void CHyperRunView::ThrowIfAborted()
{
    if (m_bAbort)
        AfxThrowNotSupportedException();
}

// Works once per run: the flag it sets blocks further calls until ResetForm clears it for the next
// run. So several failing calls in a row post one re-run command.
void CHyperRunView::EndRun()
{
    if (m_bEndRequested)
        return;
    SetStateFlag(FALSE);
    // The re-run command releases the form and makes a fresh form object.
    if (GetSafeHwnd())
        PostMessage(WM_COMMAND, kRerunFormCommand, 0);
    m_bEndRequested = TRUE;
}

// Sets the same flag as EndRun but posts nothing, so a later EndRun returns at once and the form
// is not run again.
BOOL CHyperRunView::CancelRun(BOOL cancel)
{
    if (cancel)
        m_bEndRequested = TRUE;
    return TRUE;
}

void CHyperRunView::CloseForm(BOOL cancel)
{
    if (cancel) {
        // The document has agreed already and the caller closes the frame:
        // no event of this form runs any more.
        CancelRun(TRUE);
        return;
    }
    // The frame closes through its document, which asks what to do with
    // data not yet recorded.
    if (GetSafeHwnd())
        if (CFrameWnd* frame = GetParentFrame())
            frame->PostMessage(WM_CLOSE, 0, 0);
}

// Answers the previous value so that nested users can put it back. Restoring that value, rather
// than zero, matters because GUIEvent runs inside other work that may be busy already. While it is
// set, OnValueChanged does nothing and DispatchControlCommand leaves the controls' objects alone.
int CHyperRunView::SetBusy(int busy)
{
    const int previous = m_nBusy;
    m_nBusy = busy;
    return previous;
}

// Duplicate object codes are found before anything is changed, so a refused start leaves the
// layout and the script as they were.
BOOL CHyperRunView::SetRunMode(BOOL run)
{
    if (run && !CheckObjectCodes())
        return FALSE;
    // Stopping forgets the anchored objects even when the script cannot be
    // shut down: the objects may go with the form right after.
    if (!run)
        m_pAnchorLayout = std::make_unique<CAnchorLayout>(this);
    if (!CompileScript(run))
        return FALSE;
    // Each run lays its anchored objects out afresh, from the size the form
    // was designed for: the frame's window size, else the client area.
    m_pAnchorLayout = std::make_unique<CAnchorLayout>(this);
    if (GetFrameOb()) {
        m_pAnchorLayout->SetBaseSize(GetFrameOb()->m_nWidth, GetFrameOb()->m_nHeight);
    } else if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_pAnchorLayout->SetBaseSize(client.Width(), client.Height());
    }
    return TRUE;
}

// Serves both directions. With FALSE it builds the run state in a fixed order: names and bindings,
// layout, preparation, control values, then the events. With TRUE it resets the bindings and the
// layout's base size, updates the windows and fires nothing.
void CHyperRunView::ResetForm(BOOL design)
{
    SetZoom(100, 0);
    if (HasScrollBars() && GetSafeHwnd())
        ScrollToPosition(CPoint(0, 0));
    m_nToolTipIndex = -1;
    // The ids start over together with the map that is cleared below; keeping one without the
    // other would let an id lead to an object of the earlier run.
    SetNextControlId(static_cast<int>(kFirstRunControlId));
    m_hFocusWnd = nullptr;
    m_controlIdMap.RemoveAll();
    m_acceleratorMap.RemoveAll();
    GetNameMap().RemoveAll();

    // Filling the controls makes them send change notifications. The busy count keeps these from
    // running click events or marking the data as changed.
    const int busy = SetBusy(TRUE);
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CHyperBaseOb* object = AsBaseOb(GetObjects().GetAt(i));
        if (!object)
            continue;
        if (!design)
            RegisterObjectName(object->GetObjectCode(), object);
        object->ResetBindings(design);
    }
    CHyperBaseOb* form = FormBase();
    CHyperBaseOb* frame = FrameBase();
    if (!design) {
        // Either part may be missing. They are registered after the objects, under their own
        // codes, and are reset here only for a run.
        for (CHyperBaseOb* part : {form, frame}) {
            if (!part)
                continue;
            RegisterObjectName(part->GetObjectCode(), part);
            part->ResetBindings(FALSE);
        }
    }
    // The anchored objects (registered by their reset) take the window's size;
    // back in design the next run measures its base size again.
    if (m_pAnchorLayout) {
        if (design) {
            m_pAnchorLayout->SetBaseSize(0, 0);
        } else if (GetSafeHwnd()) {
            CRect client;
            GetClientRect(&client);
            m_pAnchorLayout->Layout(client.Width(), client.Height());
        }
    }
    if (!design) {
        // A pass of its own, started when all names are registered and all bindings reset, so that
        // preparing one object can rely on the others whatever their order.
        for (int i = 0; i < GetObjectCount(); ++i)
            if (CHyperBaseOb* object = AsBaseOb(GetObjects().GetAt(i)))
                object->PrepareRun();
        for (CHyperBaseOb* part : {form, frame})
            if (part)
                part->PrepareRun();
        BindNamedItems(nullptr);
        m_bRunPrepared = TRUE;
    }
    // The control windows take their objects' values.
    UpdateData(FALSE);
    SetBusy(busy);
    if (design)
        return;
    // Cleared before the first script code runs. From here on EndRun works again, and an
    // Initialize procedure can already end the run.
    m_bEndRequested = FALSE;
    // Lifted so that the first PumpData below gets through. The form's report lock decides
    // afterwards whether pumping stays allowed.
    SetPumpSuspended(FALSE);
    MoveFocus(-1, 0);
    if (!RunScriptStart())
        return;
    // The form's Initialize first, then the objects' from the last to the first.
    if (CHyperViewOb* form = GetFormOb())
        RunEventProcedure(&form->m_bvInitialize, nullptr);
    // Objects run from the back to the front. When one procedure ends the run, its result is not
    // looked at here and the loop goes on.
    for (int i = GetObjectCount() - 1; i >= 0; --i)
        if (CHyperOb* object = GetObjectAt(i))
            RunEventProcedure(&object->m_bvInitialize, nullptr);
    PumpData(0);
    if (CHyperViewOb* form = GetFormOb())
        SetPumpSuspended(form->m_nReportLock != 0);
}

// With keepFrame the frame object's local variables are left as they are and not declared anew.
// The answer is FALSE when the codes or the script were refused, and the locals are then released
// in both cases.
BOOL CHyperRunView::StartRun(BOOL keepFrame)
{
    // Closes a properties box that is open (the design view's).
    if (GetSafeHwnd())
        SendMessage(kMsgClosePropertyBox);
    // Nothing may be pumped into a form that is only half set up; ResetForm lifts this once the
    // objects are prepared.
    SetPumpSuspended(TRUE);
    // The frame object's local variables go into the server for the run.
    if (!keepFrame && GetFrameOb())
        GetFrameOb()->DeclareLocals(this, FALSE);
    if (SetRunMode(TRUE)) {
        ResetForm(FALSE);
        if (GetSafeHwnd())
            EnableWindow(TRUE);
        return TRUE;
    }
    if (GetFrameOb())
        GetFrameOb()->ReleaseLocals();
    if (!keepFrame)
        AbortRun(FALSE);
    return FALSE;
}

// The order matters: Terminate needs the script, so it fires before SetRunMode shuts the script
// down, and the bindings are reset last. The result of SetRunMode is not used, so a stop goes
// through to the end and answers TRUE.
BOOL CHyperRunView::StopRun(BOOL keepFrame)
{
    FireFormTerminate();
    SetRunMode(FALSE);
    if (!keepFrame && GetFrameOb())
        GetFrameOb()->ReleaseLocals();
    ResetForm(TRUE);
    if (GetSafeHwnd())
        EnableWindow(TRUE);
    return TRUE;
}

// Puts another form into this view: stop, delete the objects, read the file, start again. Refusals
// before StopRun leave the running form alone; after it the old form is gone, also when FALSE is
// answered.
BOOL CHyperRunView::ReplaceForm(const char* name)
{
    // The name is copied first. The caller's string may belong to the form being replaced, and it
    // is not read any more after StopRun.
    const CString given = name ? CString::FromAnsi(name) : CString();
    if (IsDesignMode() || given.IsEmpty())
        return FALSE;
    if (!IsMDIApplication())
        return OpenDoc(name);
    // Only the file name: the form is looked for in the forms directory, and
    // a script reaches no file outside it.
    const int cut = std::max({given.ReverseFind('\\'), given.ReverseFind('/'), given.ReverseFind(':')});
    // Cuts after the last backslash, slash or colon: "..\forms\b" gives "b". Without any of them
    // each search answers -1, and the cut at 0 keeps the whole name.
    const CString fileName = given.Mid(cut + 1);
    if (fileName.IsEmpty() || fileName == "." || fileName == "..")
        return FALSE;
    // The design frame's frame object goes with the form it belonged to; the
    // form read next fills a fresh one.
    auto* frame = dynamic_cast<CHyperFrame*>(GetParentFrame());
    BOOL rulers = FALSE;
    if (frame) {
        // The rulers are off while the form is exchanged, and the state found here is put back at
        // the end whether or not the new form started.
        rulers = frame->AreRulersOn();
        frame->SetRulersOn(FALSE);
    }
    StopRun(FALSE);
    // Only the frame's main view owns this exchange; replacing the form in another view leaves the
    // frame object as it is.
    if (frame && frame->GetMainView() == this) {
        frame->DestroyFrameObject();
        frame->CreateFrameObject();
    }
    GetObjects().DeleteAll();
    CString path = HyperSettings()->m_strDocumentDirectory;
    if (!path.IsEmpty() && path.Right(1) != "/" && path.Right(1) != "\\")
        path += "/";
    path += fileName;
    BOOL result = LoadFormFile(path);
    CString found;
    // The file may have been read from the forms directory although the path built above does not
    // exist. The document then gets the place where it was found.
    if (!IsRegularFile(path) && FindFormFileInFormsDirectory(path, found))
        path = found;
    CDocument* doc = GetDocument();
    if (doc && result)
        doc->SetPathName(path);
    result = result && StartRun(FALSE);
    if (doc) {
        if (result) {
            if (GetFrameOb())
                doc->SetTitle(GetFrameOb()->m_strTitle);
            doc->UpdateAllViews(nullptr);
        } else {
            // A form that could not be read or started leaves the document without a path, so a
            // later save cannot write over the file by that name.
            doc->SetPathName(CString());
        }
    }
    if (frame)
        frame->SetRulersOn(rulers);
    RememberFramePosition(FALSE);
    return result;
}

// Answers whether this frame is being closed. An MDI frame that should close takes the new form in
// place instead, and only if that fails is it closed after all. Without a name nothing is opened,
// and closeThis alone decides.
BOOL CHyperRunView::GotoForm(const char* name, BOOL closeThis)
{
    if (IsDesignMode())
        return FALSE;
    if (name && *name) {
        CWaitCursor wait;
        RememberFramePosition(TRUE);
        if (IsMDIApplication() && closeThis && GetDocument()) {
            if (auto* frame = dynamic_cast<CHyperFrame*>(GetParentFrame()))
                closeThis = !frame->OpenFormInPlace(name);
            else
                closeThis = !ReplaceForm(name);
        } else if (OpenDoc(name) && IsSDIApplication()) {
            // With a single document window the new form has taken over this very frame, so
            // closing it would close the new form.
            closeThis = FALSE;
        }
    }
    if (closeThis)
        if (CFrameWnd* frame = GetParentFrame())
            frame->PostMessage(WM_CLOSE);
    return closeThis;
}

// TRUE means the command is dealt with. During a busy phase, or for an id without an object,
// nothing is run, but ids from the run range are still claimed so that they do not reach the base
// class as menu commands.
BOOL CHyperRunView::DispatchControlCommand(UINT id, UINT code)
{
    // The control's object handles its own commands (CHyperCtrl::OnControlCommand).
    if (!IsDesignMode() && !m_nBusy)
        if (CHyperOb* object = ObjectFromControlId(id); object && RunViewOf(object) == this) {
            RunControlNotification(object, id, code);
            return TRUE;
        }
    // The view claims the ids it hands out, owned or not.
    return id >= kFirstRunControlId && id <= kLastRunControlId;
}

BOOL CHyperRunView::ForgetControlWindow(HWND window)
{
    (void)window;
    return TRUE;
}

// Collects the rules of an anchored object during a run. SetRunMode makes a new layout before the
// bindings are reset, so entries do not pile up from one run to the next.
void CHyperRunView::SetFlexRules(CHyperOb* object, int horizontal, int vertical)
{
    if (IsDesignMode() || !object)
        return;
    if (!m_pAnchorLayout)
        m_pAnchorLayout = std::make_unique<CAnchorLayout>(this);
    m_pAnchorLayout->AddEntry(object, *CAnchorLayout::HorizontalRule(horizontal),
                              *CAnchorLayout::VerticalRule(vertical));
}

// FALSE tells the caller that the rectangle was not changed; a running form puts no limits on it.
BOOL CHyperRunView::ConstrainTrackRect(RECT* rect, int flip, BOOL resizing, BOOL freePlacement)
{
    (void)rect, (void)flip, (void)resizing, (void)freePlacement;
    return FALSE;
}

// Takes over the state in any case, so the caller must not touch it afterwards.
void CHyperRunView::PushUndo(CHyperUndoState* state, BOOL keepRedo)
{
    (void)keepRedo;
    // A running form keeps no undo steps.
    delete state;
}

// The state is used up: it is deleted after restoring and cannot be applied twice. Null is
// allowed.
void CHyperRunView::RestoreUndoState(CHyperUndoState* state, int flags)
{
    (void)flags;
    if (!state)
        return;
    state->Restore(this);
    delete state;
}

// Answers as if the user had cancelled, so a caller leaves the binding unchanged.
int CHyperRunView::EditBinding(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                               CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line)
{
    (void)binding, (void)varType, (void)valueType, (void)eventId, (void)procNumber, (void)owner, (void)scriptAllowed,
        (void)templateId, (void)line;
    return IDCANCEL;
}

// LoadFormFile and Serialize come with the form archive (FormArchive.cpp).

int CHyperRunView::GetWindowBasedCount() const
{
    // Window-based objects lead the array.
    int n = 0;
    // Counting stops at the first object without the flag, or at a gap. The loops over the
    // controls use this as their upper bound, so a window-based object placed behind another kind
    // would be left out of focus, exchange and enabling.
    while (n < GetObjectCount() && GetObjectAt(n) && GetObjectAt(n)->m_nClassFlag)
        ++n;
    return n;
}

// Called when the user changed a control's value. The object's click procedure runs first, then
// the value is recorded at once or only marked as pending, and last the controls update their
// enabled state, which may depend on the new value.
void CHyperRunView::OnValueChanged(CHyperOb* object)
{
    if (IsDesignMode() || m_nBusy)
        return;
    if (object && !RunEventProcedure(&object->m_bvClick, nullptr))
        return;
    if (CHyperViewOb* form = GetFormOb(); form && form->m_nAutoRecord == 1) {
        if (!Record(TRUE))
            return;
    } else {
        SetStateFlag(TRUE);
    }
    for (int i = 0, n = GetWindowBasedCount(); i < n; ++i)
        if (CHyperOb* control = GetObjectAt(i); control && control->GetControlWindow(FALSE))
            control->UpdateEnable();
}

// Takes the control values into the variables. FALSE means a control refused its value; the
// refusing object is then still held in m_pExchangingOb, because DoDataExchange clears that only
// when it gets through all controls.
BOOL CHyperRunView::Record(BOOL all)
{
    CWaitCursor wait;
    if (!UpdateData(TRUE)) {
        if (m_pExchangingOb) {
            // The refused value keeps the focus; what follows it may have changed state.
            if (CWnd* window = m_pExchangingOb->GetControlWindow(FALSE))
                window->SetFocus();
            // The exchange runs from the highest index down, so the objects from the refused one
            // to the end of the window-based range are those already visited.
            const int from = FindObjectIndex(&GetObjects(), m_pExchangingOb);
            for (int i = std::max(0, from); i < GetWindowBasedCount(); ++i)
                if (CHyperOb* control = GetObjectAt(i))
                    control->UpdateEnable();
        }
        return FALSE;
    }
    CWnd* focus = CWnd::GetFocus();
    CHyperOb* focused = focus ? ObjectFromControlId(static_cast<UINT>(focus->GetDlgCtrlID())) : nullptr;
    // Recording may have disabled the control that was in use, and a disabled window cannot take
    // keys, so the focus moves on. An OLE control is left with the focus even if its window
    // reports itself disabled.
    if (!focus || (!(focused && focused->IsOleControl()) && !focus->IsWindowEnabled()))
        MoveFocus(-1, 0);
    // In a run-only view the recorded values are passed on to the other open views as well: data
    // first, then the GUI event.
    if (all && IsRunOnlyView()) {
        HyperPumpAllViews(0);
        HyperGUIEventAllViews(0);
    }
    return TRUE;
}

// A from of -1 starts at the last window-based object and goes down; otherwise the search starts
// step places from the given index. It tries at most n places, so it ends when no control can take
// the focus.
void CHyperRunView::MoveFocus(int from, int step)
{
    const int n = GetWindowBasedCount();
    if (n == 0)
        return;
    int index = from;
    if (from == -1) {
        index = n - 1;
        step = -1;
    } else {
        index = from + step;
    }
    for (int tries = 0; tries < n; ++tries) {
        // The remainder of a negative number is negative in C++, hence the second step: with 4
        // controls, -1 gives -1, then 3, then 3. So stepping below 0 wraps to the last one.
        index = ((index % n) + n) % n;
        if (CHyperOb* object = GetObjectAt(index)) {
            CWnd* window = object->GetControlWindow(FALSE);
            // A disabled control is accepted when it reports its own changes, the same test
            // DoDataExchange uses for taking part.
            if (window && window->GetSafeHwnd() && (window->IsWindowEnabled() || object->HasChangeEvent())) {
                window->SetFocus();
                return;
            }
        }
        // A step of 0 would test the same control each time, so the search moves forward by one
        // instead.
        index += step == 0 ? 1 : step;
    }
}

// Goes over the controls twice. The first pass moves the values between controls and variables,
// the second asks each object what changed, when all values are in place. Only when saving do the
// follow-up steps run: GUI event, locals, group files.
void CHyperRunView::DoDataExchange(CDataExchange* dx)
{
    if (IsDesignMode())
        return;
    const int busy = SetBusy(TRUE);
    const int n = GetWindowBasedCount();
    CHyperServer* server = GetServer();
    // The controls that take part: a window, enabled unless it reports its own changes.
    const auto takesPart = [](CHyperOb* object) {
        CWnd* window = object ? object->GetControlWindow(FALSE) : nullptr;
        return window && window->GetSafeHwnd() && (window->IsWindowEnabled() || object->HasChangeEvent());
    };
    for (int i = n - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAt(i);
        if (!takesPart(object))
            continue;
        // Set before the exchange so that Record can find the object when it refuses. It is not
        // cleared on the error paths.
        m_pExchangingOb = object;
        CWnd* window = object->GetControlWindow(FALSE);
        const UINT id = static_cast<UINT>(window->GetDlgCtrlID());
        // An edit control is announced as such so that a failure can put the focus there and
        // select its text.
        if (IsEditWindow(window))
            dx->PrepareEditCtrl(static_cast<int>(id));
        else
            dx->PrepareCtrl(static_cast<int>(id));
        BOOL ok = TRUE;
        BOOL called = FALSE;
        try {
            // The flag ok is the object's verdict, while the returned value only says whether the
            // call took place. They lead to different ends: a refused value throws, a failed call
            // returns because the run is ending.
            called = CallUnderLock([&] { ok = object->ExchangeData(dx); });
        } catch (...) {
            SetBusy(busy);
            throw;
        }
        if (!called) {
            SetBusy(busy);
            return;
        }
        if (!ok) {
            // The exchanging object stays on the refused control.
            SetBusy(busy);
            // The user exception stops the exchange and makes UpdateData answer FALSE, which
            // Record relies on.
            AfxThrowUserException();
        }
    }
    DWORD groups = 0;
    BOOL locals = FALSE;
    for (int i = n - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAt(i);
        if (!takesPart(object))
            continue;
        // A negative answer reports changed local variables; any other is a mask of changed
        // groups. Answers of 1 and 4 add up to 5, so the group files for 1 and for 4 are exchanged
        // below.
        const int changed = object->OnRunIdle(dx);
        if (changed < 0)
            locals = TRUE;
        else
            groups |= static_cast<DWORD>(changed);
    }
    m_pExchangingOb = nullptr;
    SetBusy(busy);
    // Loading values into the controls ends here. The busy count is already restored, so the steps
    // below run as part of normal work.
    if (!dx->m_bSaveAndValidate)
        return;
    if (groups)
        GUIEvent(0);
    if (locals && GetFrameOb() && server)
        GetFrameOb()->LocalsChanged();
    for (int bit = 0; bit < 32; ++bit)
        if (groups & (1u << bit))
            if (server)
                server->ExchangeGroupFile(static_cast<LONG>(1u << bit), FALSE);
    SetStateFlag(FALSE);
}

// PumpData and the buffered drawing of what it changed are in HyperRunViewRun.cpp.

BOOL CHyperRunView::ClearData()
{
    if (IsPumpSuspended())
        return FALSE;
    if (CHyperServer* server = GetServer()) {
        POSITION position = server->GetFirstPosition();
        while (position) {
            WORD id = 0;
            CVarGet* variable = nullptr;
            server->GetNextVariable(position, id, variable);
            // Only arrays of doubles have their history cleared; variables of other kinds are
            // passed over.
            if (auto* array = dynamic_cast<CVarDoubleArray*>(variable))
                array->ClearHistory();
        }
    }
    // Every object empties its run-time data; one that had some shows it.
    BOOL any = FALSE;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i); object && object->ClearData()) {
            object->InvalidateSelection();
            any = TRUE;
        }
    return any;
}

// Prepares all parts again: the objects first, then the form, then the frame object if this view
// is the active one. It stops at the first call that fails, since the run is ending then.
void CHyperRunView::GUIEvent(int value)
{
    if (IsDesignMode())
        return;
    const int busy = SetBusy(TRUE);
    const BOOL active = IsActiveView();
    // Declares the frame's locals again only for a non-zero value and only from the active view.
    // The GUIEvent(0) that follows an exchange leaves them alone.
    if (active && value != 0 && GetFrameOb())
        GetFrameOb()->DeclareLocals(this, value);
    std::vector<CHyperBaseOb*> parts;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperBaseOb* object = AsBaseOb(GetObjects().GetAt(i)))
            parts.push_back(object);
    if (CHyperBaseOb* form = FormBase())
        parts.push_back(form);
    if (active)
        if (CHyperBaseOb* frame = FrameBase())
            parts.push_back(frame);
    for (CHyperBaseOb* part : parts) {
        BOOL called = FALSE;
        try {
            called = CallUnderLock([&] { part->PrepareRun(); });
        } catch (...) {
            SetBusy(busy);
            throw;
        }
        if (!called) {
            SetBusy(busy);
            return;
        }
    }
    SetBusy(busy);
}

void CHyperRunView::RememberFramePosition(BOOL remember)
{
    CPoint& stored = HyperSettings()->m_ptRunFramePosition;
    // The value (-1, -1) means that nothing is remembered. It is stored first, so FALSE, a missing
    // frame or a missing main window all clear an earlier position.
    stored = CPoint(-1, -1);
    CFrameWnd* frame = remember ? GetParentFrame() : nullptr;
    CWnd* main = AfxGetMainWnd();
    if (!frame || !main)
        return;
    // The next form frame opens where this one is, in the main window's client
    // area, less the border and caption the frame adds around its corner.
    CRect placed;
    frame->GetWindowRect(&placed);
    CPoint corner = placed.TopLeft();
    main->ScreenToClient(&corner);
    // A frame whose corner is at (100, 60) in the main window's client area is stored as (98, 52).
    stored = CPoint(corner.x - 2, corner.y - 8);
}

void CHyperRunView::ReleaseForm()
{
    // The view leaves the shared list before it is emptied, so that operations over all views no
    // longer reach it. The method may run more than once; a view that is already out of the list
    // is no error.
    CObArray& open = HyperSettings()->m_aRunViews;
    const int index = FindObjectIndex(&open, this);
    if (index >= 0)
        open.RemoveAt(index);
    ShutdownScript(FALSE);
    GetObjects().DeleteAll();
    SetFormOb(nullptr);
    if (GetFrameOb())
        GetFrameOb()->ReleaseLocals();
}

void CHyperRunView::RunCopy()
{
    if (IsDesignMode())
        return;
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(WM_COPY);
}

void CHyperRunView::RunPaste()
{
    if (IsDesignMode())
        return;
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(WM_PASTE);
}

void CHyperRunView::OnRunCopyCommand() { RunCopy(); }

void CHyperRunView::OnRunPasteCommand()
{
    // The old value is kept and restored on both ways out, so a paste started during another one
    // does not end the outer one's state.
    const BOOL pasting = m_bPasting;
    m_bPasting = TRUE;
    try {
        RunPaste();
    } catch (...) {
        m_bPasting = pasting;
        throw;
    }
    m_bPasting = pasting;
}

// The message map uses this for copy, cut and clear alike, since all three need a selection in an
// edit control.
void CHyperRunView::UpdateEditCopyCmd(CCmdUI* cmdUI)
{
    CWnd* focus = CWnd::GetFocus();
    BOOL enable = FALSE;
    if (IsEditWindow(focus)) {
        DWORD start = 0, end = 0;
        // The selection is fetched through the two variables because the message's return value
        // holds only 16 bits for each end. An insertion point without selected text has start
        // equal to end.
        focus->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        enable = start != end;
    }
    cmdUI->Enable(enable);
}

void CHyperRunView::UpdateEditPasteCmd(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsEditWindow(CWnd::GetFocus()) && IsClipboardFormatAvailable(CF_TEXT));
}

// --- activation, focus, end ---

void CHyperRunView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    if (!IsDesignMode()) {
        if (activate && !m_hFocusWnd)
            MoveFocus(-1, 0);
        // The control that has the focus gets it back when the view does.
        RememberRunFocus();
    }
    // On activation the base class gives the focus to the view itself, so the control had to be
    // remembered before this call. OnSetFocus then hands the focus back to it.
    CScrollView::OnActivateView(activate, activateView, deactiveView);
    const int active = activate || KeepsActiveState() ? 1 : 0;
    // Both sides are reduced to 0 or 1, so different non-zero values do not count as a change. A
    // design view is redrawn only when the state really changes.
    if (active != (m_nActiveState ? 1 : 0)) {
        m_nActiveState = active;
        if (IsDesignMode())
            OnUpdate(nullptr, 0, nullptr);
    }
}

// While a control is remembered the view does not keep the focus itself but passes it on, and the
// default handling is skipped.
void CHyperRunView::OnSetFocus(CWnd* oldWnd)
{
    (void)oldWnd;
    if (!IsDesignMode() && m_hFocusWnd) {
        if (CWnd* remembered = CWnd::FromHandle(m_hFocusWnd)) {
            remembered->SetFocus();
            return;
        }
        m_hFocusWnd = nullptr;
    }
    Default();
}

LRESULT CHyperRunView::OnNcDestroyMessage(WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    // The window goes before the view object: nothing of the form outlives it.
    // The destructor finds everything released already.
    ReleaseForm();
    m_hFocusWnd = nullptr;
    return Default();
}

// --- tool tips ---

namespace {
// Snap point tools: 0x10000 + object index * 256 + snap point index.
constexpr int kSnapTipBase = 0x10000;
// Object 3 with snap point 5 gets 65536 + 3 * 256 + 5 = 66309. ToolHitTest stops at 256 snap
// points for one object, so that the numbers of two objects cannot overlap.
constexpr int kSnapTipsPerObject = 256;
// The snap point marker the tip answers for, around the point.
constexpr int kSnapTipHalf = 8;
// The class library's own tool flags, kept on the view's tool.
constexpr UINT kFrameworkToolFlags = 0x80000000U | 0x40000000U;
} // namespace

// Finds the tip under the mouse and leaves its text in m_strToolTip. The index remembers whose it
// is: an object's index, the object count for the bare form, -1 for a covered place without tip,
// -(index + 2) for a control with its own tips, and from 0x10000 on a snap point. TRUE means the
// view itself has a tip to show.
BOOL CHyperRunView::ToolHitTest(CPoint point)
{
    CPoint at = point;
    ClientToDoc(&at);
    m_strToolTip.Empty();
    BOOL changed = FALSE, shown = FALSE, covered = FALSE;
    const int previous = m_nToolTipIndex;
    const int count = GetObjectCount();
    // Goes from the front to the back and ends with the first tip text found, so an object in
    // front hides the tips behind it only if it has one itself.
    for (int i = 0; i < count && m_strToolTip.IsEmpty(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object)
            continue;
        if (IsDesignMode()) {
            // The snap points' tips, while designing.
            CAnchorHolder* holder = object->GetAnchorHolder(1);
            CRect bounds;
            if (holder)
                object->GetBoundingRect(&bounds);
            for (int s = 0; holder && bounds.PtInRect(at) && s < holder->GetCount() && s < kSnapTipsPerObject; ++s) {
                const CAnchorSnap* snap = holder->GetFormat()->GetSnap(s);
                POINT place{};
                int ref = s;
                if (!snap || snap->m_strTip.IsEmpty())
                    continue;
                // The number goes in as the snap point's index and may come back negative, which
                // rules the point out.
                holder->GetSnapPoint(&place, &ref, nullptr, TRUE);
                if (ref < 0)
                    continue;
                const CRect marker(place.x - kSnapTipHalf, place.y - kSnapTipHalf, place.x + kSnapTipHalf,
                                   place.y + kSnapTipHalf);
                if (!marker.PtInRect(at))
                    continue;
                const int index = kSnapTipBase + i * kSnapTipsPerObject + s;
                if (index != previous)
                    changed = TRUE;
                m_nToolTipIndex = index;
                m_strToolTip = snap->m_strTip;
                shown = TRUE;
                break;
            }
            if (!m_strToolTip.IsEmpty())
                break;
        }
        BOOL hit = object->HitTest(at.x, at.y) >= 0;
        // For an object in a group, any point inside the group's rectangle counts as a hit, also
        // between its members.
        if (!hit && object->m_nGroupId >= 0)
            if (CGroupInfo* group = object->GetGroupInfo())
                hit = CRect(group->m_rect).PtInRect(at);
        if (!hit)
            continue;
        CString text;
        object->GetToolTip(text, at.x, at.y);
        if (text.IsEmpty() || !object->IsShown()) {
            // The objects behind may have a tip; the bare form's is hidden.
            covered = TRUE;
            continue;
        }
        // An index below -1 means a control was showing its own tip, so there is no tip of the
        // view to take down.
        if (previous >= -1 && previous != i)
            changed = TRUE;
        if (IsDesignMode() || !object->m_nClassFlag) {
            m_nToolTipIndex = i;
            shown = TRUE;
        } else {
            // The object at index 0 gives -2, the next -3, which keeps clear of -1. The shown flag
            // stays FALSE, so OnToolHitTest leaves the point to the base class.
            m_nToolTipIndex = -(i + 2); // the control shows its own tips
        }
        m_strToolTip = text;
    }
    if (m_strToolTip.IsEmpty()) {
        if (covered) {
            if (previous >= -1)
                changed = TRUE;
            m_nToolTipIndex = -1;
        } else {
            if (previous >= -1 && previous != count)
                changed = TRUE;
            m_nToolTipIndex = count;
            shown = TRUE;
            if (GetFormOb())
                m_strToolTip = GetFormOb()->m_strToolTipText;
        }
    }
    if (m_strToolTip.IsEmpty())
        shown = FALSE;
    // A new tool's tip replaces the one on show.
    if (changed)
        CWnd::CancelToolTips();
    return shown;
}

// The whole view is one tool with one id, so the id does not tell when the mouse moves from one
// object to another; that is why ToolHitTest cancels the old tip itself. The text is requested
// later and comes from m_strToolTip, as the last hit test left it.
INT_PTR CHyperRunView::OnToolHitTest(CPoint point, TOOLINFO* info)
{
    if (!ToolHitTest(point))
        return CScrollView::OnToolHitTest(point, info);
    if (info) {
        info->hwnd = m_hWnd;
        info->uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        info->uFlags |= TTF_IDISHWND | kFrameworkToolFlags;
        info->lpszText = LPSTR_TEXTCALLBACK;
    }
    return 1;
}

void CHyperRunView::OnNeedToolTipText(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (header && header->code == TTN_NEEDTEXTA && (reinterpret_cast<TOOLTIPTEXTA*>(header)->uFlags & TTF_IDISHWND))
        SetToolTipRequestText(header, m_strToolTip);
}

// --- window kinds ---

BOOL IsWindowOfClass(CWnd* window, const char* className)
{
    if (!window || !window->GetSafeHwnd() || !className)
        return FALSE;
    constexpr int kLongestClassName = 256;
    // Compares the registered class name without regard to case. A control of a class derived
    // under another name is not recognised.
    return window->GetWindowClassName().Left(kLongestClassName).CompareNoCase(className) == 0;
}

BOOL IsEditWindow(CWnd* window) { return IsWindowOfClass(window, "edit"); }

// The platform's push buttons, check boxes and radio buttons are all of this class.
BOOL IsButtonWindow(CWnd* window) { return IsWindowOfClass(window, "button"); }

void CHyperRunView::OnInitialUpdate()
{
    CWaitCursor wait;
    CScrollView::OnInitialUpdate();
    if (HasScrollBars()) {
        const CSize extent = FormScrollSize();
        SetFormExtent(extent.cx, extent.cy);
    }
    RegisterScriptFunctions();
    // The frames start a run-only form running and set a design view up.
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i))
            object->StorePosition();
}

void CHyperRunView::OnSize(UINT type, int cx, int cy)
{
    // A form without scroll bars is as large as the window shows it.
    if (!HasScrollBars())
        SetScrollSizes(MM_TEXT, CSize(std::max(cx, 0), std::max(cy, 0)));
    CScrollView::OnSize(type, cx, cy);
    // Minimising reports a size of 0 by 0. Laying out for that would squeeze the anchored objects,
    // so it is skipped. In design the objects stay where they were drawn.
    if (type != SIZE_MINIMIZED && m_pAnchorLayout && !IsDesignMode())
        m_pAnchorLayout->Layout(cx, cy);
}

int CHyperRunView::OnCreate(CREATESTRUCT* cs)
{
    // The first creation takes drops and learns the kit's classes; a view
    // made again keeps the classes it was given.
    if (m_classMap.IsEmpty()) {
        m_dropTarget.Register(this);
        RegisterObjectClasses();
    }
    CreateFormOb();
    return CScrollView::OnCreate(cs);
}

// The chosen command arrives after the menu loop has ended, so the owner is handed on to
// m_pCommandTarget, where OnCommand picks it up. wParam is non-zero for a tracked popup and zero
// for the menu bar.
LRESULT CHyperRunView::OnExitMenuLoop(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // A tracked popup closed: its object is offered the command it chose.
    if (wParam && m_pContextMenuOwner)
        m_pCommandTarget = std::exchange(m_pContextMenuOwner, nullptr);
    return Default();
}

LRESULT CHyperRunView::OnChildQueryValue(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // The answer is written to the LONG whose address the sender passes, since the return value is
    // 0 in any case.
    if (lParam)
        *reinterpret_cast<LONG*>(lParam) = GetChildQueryValue();
    return 0;
}

// Asks in turn the object whose context menu was just used, the run controls and the base class.
// The target is taken out as it is read, so it is offered one command at most. It is searched for
// in the object array by address before it is used, because the pointer may belong to a deleted
// object.
BOOL CHyperRunView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const UINT code = HIWORD(static_cast<DWORD>(wParam));
    // An object deleted since its menu closed is not asked.
    if (CObject* target = std::exchange(m_pCommandTarget, nullptr); target && FindObjectIndex(&GetObjects(), target) >= 0)
        if (CHyperOb* object = AsHyperOb(target); object && object->OnViewMessage(id, code))
            return TRUE;
    if (!IsDesignMode() && DispatchControlCommand(id, code))
        return TRUE;
    return CScrollView::OnCommand(wParam, lParam);
}

BOOL CHyperRunView::OpenDoc(const char* path)
{
    // A form that may only run opens no other.
    if (IsRunOnly())
        return FALSE;
    // The path as given (a relative one in the forms directory), then its
    // file name in the forms directory; never beside the working directory.
    CString found;
    BOOL opened = FALSE;
    if (path && FindFormFileToOpen(CString::FromAnsi(path), found))
        if (CWinApp* app = AfxGetApp())
            opened = app->OpenDocumentFile(found) != nullptr;
    // GotoForm may have stored a position for the frame opened here. It is used up now and must
    // not place later frames.
    RememberFramePosition(FALSE);
    return opened;
}

void CHyperRunView::PumpMessages(UINT first, UINT last) { DispatchWaitingMessages(first, last); }

// Loads the menu into the caller's object and shows its first submenu; FALSE means that one of
// them is missing. The point is in client coordinates of the object's view.
BOOL CHyperRunView::TrackContextMenu(CHyperOb* object, int x, int y, CMenu* menu, UINT menuId, BOOL notify)
{
    if (!menu || !menu->LoadMenu(menuId))
        return FALSE;
    CMenu* popup = menu->GetSubMenu(0);
    if (!popup)
        return FALSE;
    // The object's view shows the menu and remembers whose it is.
    CHyperRunView* view = RunViewOf(object);
    if (!view)
        view = this;
    // Set before the menu is shown, because TrackPopupMenu runs the menu loop itself and
    // WM_EXITMENULOOP arrives before it returns.
    view->m_pContextMenuOwner = object;
    CPoint at(x, y);
    view->ClientToScreen(&at);
    // The owner window receives the menu's messages. With notify that is the frame, which has a
    // handler of its own for the end of the menu loop.
    CWnd* owner = view;
    if (notify)
        if (CFrameWnd* frame = view->GetParentFrame())
            owner = frame;
    return popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, owner);
}

// --- script: assembly, compilation and named items are in HyperRunViewScript.cpp ---

void CHyperRunView::BuildDispatchMap(BOOL withObjects)
{
    // The old entries go in any case, so a rebuild for the next run does not leave names of the
    // previous one behind.
    m_pScriptObject->ClearEntries();
    if (!withObjects)
        return;
    // The form and the frame object first (a missing one is never matched),
    // then every object: the codes are copied now, as the run starts.
    for (CHyperBaseOb* part : {FormBase(), FrameBase()})
        m_pScriptObject->AddEntry(part ? part->GetObjectCode() : CString(), part);
    // The form has id 1 and the frame id 2, also when missing, so the first object gets 3. Empty
    // places in the array are skipped and take no id.
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i)
        if (CHyperVBPSOb* object = GetObjects().GetObject(static_cast<int>(i)))
            m_pScriptObject->AddEntry(object->GetObjectCode(), object);
}

// --- events ---

UINT CHyperRunView::GetRunCursorAt(int x, int y, UINT message)
{
    if (IsDesignMode())
        return 0;
    // The front object with a cursor for this point wins, and 0 means there is none. Unlike
    // ObjectFromPoint this takes the point as it is, without converting it to document
    // coordinates.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsEnabledAndShown())
            continue;
        if (const int cursor = object->GetHotSpotCursor(x, y, message, TRUE))
            return static_cast<UINT>(cursor);
    }
    return 0;
}

// Takes client coordinates and answers the first enabled and shown object from the front, or null
// for the bare form.
CHyperOb* CHyperRunView::ObjectFromPoint(int x, int y, UINT message)
{
    CPoint point(x, y);
    ClientToDoc(&point);
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsEnabledAndShown())
            continue;
        // Hot spots count for buttons but not for plain mouse moves. The hit test must answer
        // exactly 8 here, while ToolHitTest is content with any value from 0 up.
        if ((message != WM_MOUSEMOVE && object->GetHotSpotCursor(point.x, point.y, message, TRUE) != 0) ||
            object->HitTest(point.x, point.y) == 8)
            return object;
    }
    return nullptr;
}

// The Fire methods accept null and answer 0 for it, so the result of ObjectFromPoint can be passed
// on without a test.
int CHyperRunView::FireObjectClick(CHyperOb* object) { return object ? object->FireClick() : 0; }

int CHyperRunView::FireObjectDblClick(CHyperOb* object) { return object ? object->FireDblClick() : 0; }

int CHyperRunView::FireObjectMouseMove(CHyperOb* object, int button, DWORD keyState, int x, int y)
{
    return object ? object->FireMouseMove(button, static_cast<int>(keyState), x, y) : 0;
}

int CHyperRunView::FireObjectMouseDown(CHyperOb* object, int button, DWORD keyState, int x, int y)
{
    return object ? object->FireMouseDown(button, static_cast<int>(keyState), x, y) : 0;
}

int CHyperRunView::FireObjectMouseUp(CHyperOb* object, int button, DWORD keyState, int x, int y)
{
    return object ? object->FireMouseUp(button, static_cast<int>(keyState), x, y) : 0;
}

int CHyperRunView::FireObjectDragOver(CHyperOb* object, COleDataObject* data, DWORD keyState, int x, int y)
{
    return object ? object->FireDragOver(data, keyState, x, y) : 0;
}

int CHyperRunView::FireObjectDragDrop(CHyperOb* object, COleDataObject* data, DWORD keyState, int x, int y,
                                      LONG* effect)
{
    return object ? object->FireDragDrop(data, keyState, x, y, effect) : 0;
}

// The form object's events.
int CHyperRunView::FireFormClick(CHyperViewOb* form) { return form ? form->FireClick() : 0; }

int CHyperRunView::FireFormDblClick(CHyperViewOb* form) { return form ? form->FireDblClick() : 0; }

int CHyperRunView::FireFormMouseMove(CHyperViewOb* form, int button, DWORD keyState, int x, int y)
{
    return form ? form->FireMouseMove(button, keyState, x, y) : 0;
}

int CHyperRunView::FireFormMouseDown(CHyperViewOb* form, int button, DWORD keyState, int x, int y)
{
    return form ? form->FireMouseDown(button, keyState, x, y) : 0;
}

int CHyperRunView::FireFormMouseUp(CHyperViewOb* form, int button, DWORD keyState, int x, int y)
{
    return form ? form->FireMouseUp(button, keyState, x, y) : 0;
}

int CHyperRunView::FireFormDragOver(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y)
{
    return form ? form->FireDragOver(data, keyState, x, y) : 0;
}

int CHyperRunView::FireFormDragDrop(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y,
                                    LONG* effect)
{
    return form ? form->FireDragDrop(data, keyState, x, y, effect) : 0;
}

int CHyperRunView::FireFormDragEnter(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y)
{
    return form ? form->FireDragEnter(data, keyState, x, y) : 0;
}

void CHyperRunView::FireFormTerminate()
{
    if (GetFormOb())
        GetFormOb()->FireTerminate();
}

// --- what the variable server asks ---

void CHyperRunView::InvalidateAll()
{
    // The request may come before the window exists or after it has gone.
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CHyperRunView::BeginWaitCursor()
{
    // Wait cursor calls are counted, so each one needs its EndWaitCursor.
    if (CWinApp* app = AfxGetApp())
        app->BeginWaitCursor();
}

void CHyperRunView::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->EndWaitCursor();
}

// The print command is posted and runs after the current call has returned. A non-zero answer
// means it was queued, not that anything was printed; without a window or frame the answer is 0.
LONG CHyperRunView::PostPrintCommand()
{
    CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr;
    return frame ? frame->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0) : 0;
}
