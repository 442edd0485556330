// The export of one mock-up: the form and every exportable control handed
// to KX as objects with numbered texts, fonts, colours, pictures, lists,
// ActiveX properties, grid columns, tab pages, rules and code; KX writes the
// files.
#include "mockup/document/MaquetteDoc.h"

#include "foundation/StatusHost.h"
#include "forms/kit/GenericOcx.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/kit/PropAx.h"
#include "forms/kit/PropOb.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleView.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "foundation/ProjectHost.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/GenOcxMAQ.h"
#include "mockup/controls/ListBoxMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/controls/WrapDataGrid.h"
#include "mockup/views/MaquetteView.h"
#include "mockup/views/MaquetteViewOb.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MockupFileHost.h"
#include "platform/core/File.h"
#include "platform/core/Guid.h"
#include "platform/core/Path.h"
#include "platform/draw/GdiObjects.h"
#include "platform/kx/KxMockup.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/WindowDC.h"
#include "forms/script/IdentifierRules.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kxmaq;

// ClassIds takes these for the slider and the tab control, whose class is fixed here; the grid and
// the generic ActiveX control hand over their own m_clsid instead. The font class goes out as a
// plain text under kKeyTabFont.
constexpr const char* kSliderClass = "{373FF7F0-EB8B-11CD-8820-08002B2F4F5A}";
constexpr const char* kTabControlClass = "{BDC217C5-ED16-11CD-956C-0000C04E4C0A}";
constexpr const char* kTabFontClass = "{0BE35203-8F91-11CE-9DE3-00AA004BB851}";
// The form's border style that lets the user resize it.
constexpr DWORD kResizingBorder = CHyperFrameOb::kThickFrame;

// The format must take exactly one long long, signed or unsigned. The longest 64-bit number has 20
// characters, so 32 bytes hold it with its terminator.
std::string Format(const char* format, long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
std::string Signed(long value) { return Format("%lld", value); }
// Narrowing to DWORD first keeps a negative value within 32 bits: -1 is written as 4294967295, not
// as a 20-digit number.
std::string Unsigned(long value) { return Format("%llu", static_cast<unsigned long long>(static_cast<DWORD>(value))); }
const char* Flag(bool on) { return on ? "1" : "0"; }

// Numbers, flags and texts all reach KX as strings under a numbered key. The const char* overload
// is needed beside the other two: a literal or the result of Flag converts equally well to CString
// and to std::string, so without it such calls would be ambiguous.
void Set(int handle, short key, const CString& text) { VRKXSetObjMaqExtAttValue(handle, key, text.Bytes().c_str()); }
void Set(int handle, short key, const std::string& text) { VRKXSetObjMaqExtAttValue(handle, key, text.c_str()); }
void Set(int handle, short key, const char* text) { VRKXSetObjMaqExtAttValue(handle, key, text); }

CString Identifier(CString text)
{
    CString out;
    MakeScriptIdentifier(&out, text);
    return text;
}

// Removes a temporary directory and what it holds, once KX is done with it.
class PictureDirectory {
public:
    // The files go before the directory because rmdir removes only an empty one. A name that was
    // handed out but never written is harmless here: its unlink just fails.
    ~PictureDirectory()
    {
        for (const std::string& file : m_files)
            ::unlink(file.c_str());
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }
    // A new file of its own for one picture; empty when none can be made.
    std::string NewFile()
    {
        // The directory is made at the first picture, so an export without pictures leaves the
        // disk alone. m_path is set only once mkdtemp has succeeded; after a failure the next
        // picture tries again and the destructor has nothing to remove.
        if (m_path.empty()) {
            // Private to the user: nobody else reads or swaps the pictures.
            std::string pattern = ToNativePath(GetSystemTempDirectory()) + "/vandrel-export-XXXXXX";
            // mkdtemp replaces the six X's in place, hence the writable buffer, and creates the
            // directory with access for its owner only.
            if (!::mkdtemp(pattern.data()))
                return std::string();
            m_path = pattern;
        }
        // The name is recorded before the file exists, so the destructor also removes a file whose
        // writing failed halfway. Names count up from pic1: the third picture is pic3.
        m_files.push_back(m_path + "/pic" + std::to_string(m_files.size() + 1));
        return m_files.back();
    }

private:
    static CString GetSystemTempDirectory()
    {
        // An unset or empty TMPDIR falls back to /tmp.
        const char* tmp = std::getenv("TMPDIR");
        return CString::FromAnsi(tmp && *tmp ? tmp : "/tmp");
    }
    std::string m_path;
    std::vector<std::string> m_files;
};

// Carries one export from the form to the last control. ExportForm, when wanted, must run first,
// since it sets m_formHandle, which ClassIds uses for later controls. ExportObject picks the KX
// kind from the control's class, creates one or more KX objects and gives them what is particular
// to that class, then Common adds what all controls share. The tab index runs on from one control
// to the next, and the pictures stay on disk as long as the exporter lives.
class CMockupExporter {
public:
    CMockupExporter(CMaquetteDoc& doc, CString dataSource) : m_doc(doc), m_dataSource(std::move(dataSource)) {}

    int ExportForm();
    void ExportObject(CHyperOb* object);

    // Stays -1 when the form is not exported; ClassIds then passes -1 in its first call as well as
    // in its second.
    int m_formHandle = -1;
    int m_tabIndex = 0;
    // Must be set before the first ExportObject, where it decides how a button with a picture goes
    // out.
    int m_target = 0;

private:
    void Common(CHyperOb* object, int handle, int index, int count);
    void Font(int handle, const LOGFONT* font);
    void Picture(int handle, const CDib& picture, const CString& sourcePath);
    void Events(CHyperBaseOb* object, int handle, const CString& firstLine, BOOL strip);
    void ClassIds(int handle, const CString& clsid);
    void AxProperties(CHyperOb* object, int handle);
    void Columns(CListCtrlMAQ* grid, int handle);
    void Tabs(CTabCtrlOb* tab, int handle, const CRect& rect);
    CString GotoTarget(const CString& path);

    // Makes the KX object whose handle all later calls refer to. A null type, as for the form,
    // leaves kKeyType unset.
    int Create(int kind, const CRect& rect, const char* type)
    {
        const int handle = VRKXCreateObjMaq(kind, rect.left, rect.top, rect.right, rect.bottom);
        if (type)
            Set(handle, kKeyType, type);
        return handle;
    }

    CMaquetteDoc& m_doc;
    CString m_dataSource;
    PictureDirectory m_pictures;
};

// The font rule: an empty font is none; a height in pixels becomes points.
void CMockupExporter::Font(int handle, const LOGFONT* font)
{
    // KX is told explicitly that there is no font, rather than the call being left out.
    if (!font || IsLogFontEmpty(font)) {
        VRKXSetFontObjMaq(handle, nullptr);
        return;
    }
    LOGFONT copy = *font;
    // A negative lfHeight is a character height in pixels, a positive one is left as it is. The
    // minus sign turns the result positive: -16 at 96 dpi gives -MulDiv(-16, 72, 96) = 12 points.
    // Without a form window there is no resolution to convert with, and the height goes as stored.
    if (copy.lfHeight < 0) {
        CWnd* window = m_doc.GetFormView();
        if (window && window->GetSafeHwnd()) {
            CClientDC dc(window);
            const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
            if (dpi > 0)
                copy.lfHeight = -MulDiv(copy.lfHeight, 72, dpi);
        }
    }
    VRKXSetFontObjMaq(handle, &copy);
}

// Hands a picture to KX as a temporary file, because KX takes a path and not the bits. KX hears of
// the file only once it is completely written and closed; on any failure before that the object
// simply goes out without a picture.
void CMockupExporter::Picture(int handle, const CDib& picture, const CString& sourcePath)
{
    if (picture.GetSize() == 0)
        return;
    const std::string path = m_pictures.NewFile();
    if (path.empty())
        return;
    CFile file;
    const CString name = FromNativePath(path);
    if (!file.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return;
    const BOOL written = picture.WriteToFile(&file);
    try {
        // Closing can still fail while the last bytes are flushed, so an exception here counts as
        // a failed write. It comes before the test of written so that the file is closed in both
        // cases.
        file.Close();
    } catch (...) {
        return;
    }
    if (!written)
        return;
    // The temporary file has no extension of its own, so KX gets one separately: that of the
    // picture's source path, or BMP when there is no path or it has no extension.
    CString extension = GetFileExtension(sourcePath);
    if (sourcePath.IsEmpty() || extension.IsEmpty())
        extension = "BMP";
    VRKXSetFichierBitmapObjMaq(handle, name.Bytes().c_str());
    VRKXSetFichierBitmapObjMaqExt(handle, extension.Bytes().c_str());
}

// The event rule: declarations, then the procedures with their parameters.
void CMockupExporter::Events(CHyperBaseOb* object, int handle, const CString& firstLine, BOOL strip)
{
    if (!VRKXIsGenerateEvent())
        return;
    CHyperRecordArray records;
    // The array is filled for this call and its records are freed by DeleteAll below, so the loop
    // skips records with continue and must not return early.
    object->GetEventTable(records);
    for (int i = 0; i < records.GetSize(); ++i) {
        const HyperEventRecord* record = records.GetRecord(i);
        if (!record || !record->value)
            continue;
        CString body = record->value->GetValueText();
        if (strip) {
            body.TrimLeft();
            body.TrimRight();
        }
        if (body.IsEmpty())
            continue;
        // Declarations go without a header, set apart by three line breaks, and with 1 as last
        // argument where a procedure passes 0.
        if (record->returnType == 0) {
            VRKXAddCodeObjMaq(handle, ("\n\n\n" + body).Bytes().c_str(), 1);
        } else if (record->returnType == 24) {
            CString name;
            record->value->GetEventName(&name, static_cast<int>(record->eventNameId));
            CString parameters = "()";
            // The parameter list is chosen by the id of the event's name; an id not listed here
            // keeps the empty "()".
            switch (record->eventNameId) {
            case 27434: parameters = "(Button As Integer, Shift As Integer,  X As Single, Y As Single)"; break;
            case 27436:
            case 27438: parameters = "(Button As Integer, Shift As Integer, X As Single, Y As Single)"; break;
            case 27466:
                parameters = "(ByVal Data As String, ByVal Effect As Object, ByVal Button As Integer, ByVal Shift As "
                             "Integer, ByVal X As Single, ByVal Y As Single)";
                break;
            case 27468:
                parameters = "(ByVal Data As String, ByVal Effect As Integer, ByVal Button As Integer, ByVal Shift As "
                             "Integer, ByVal X As Single, ByVal Y As Single)";
                break;
            case 27470:
                parameters = "(ByVal Data As String, ByVal Button As Integer, ByVal Shift As Integer, ByVal X As "
                             "Single, ByVal Y As Single)";
                break;
            default: break;
            }
            // The order is fixed: the object's code, the event name, the parameter list, then the
            // body, each starting on a new line. For a control with code Ok and an event Click,
            // the text starts "Ok", "Click", "()", and the body follows from the fourth line.
            const CString text = firstLine + "\n" + name + "\n" + parameters + "\n" + body;
            VRKXAddCodeObjMaq(handle, text.Bytes().c_str(), 0);
        }
    }
    records.DeleteAll();
}

// Records the class under three handles: the form, -1 and the object itself. The form's handle
// must therefore be known before any control is exported.
void CMockupExporter::ClassIds(int handle, const CString& clsid)
{
    VRKXAddCLSIDObjMaq(m_formHandle, clsid.Bytes().c_str());
    VRKXAddCLSIDObjMaq(-1, clsid.Bytes().c_str());
    VRKXAddCLSIDObjMaq(handle, clsid.Bytes().c_str());
}

// Walks the control's property descriptors, keeps those of the ActiveX page and hands each live
// value to the KX call for its type. A descriptor of a class not tested here is left out. The
// callers make sure the native control exists first.
void CMockupExporter::AxProperties(CHyperOb* object, int handle)
{
    CAutoObArray descriptors;
    object->GetProperties(descriptors, 1);
    for (int i = 0; i < descriptors.GetSize(); ++i) {
        auto* descriptor = dynamic_cast<CPropOb*>(descriptors.GetAt(i));
        if (!descriptor || descriptor->GetPage() != kPropPageActiveX)
            continue;
        const std::string name = descriptor->GetLabel().Bytes();
        if (auto* combo = dynamic_cast<CPropAxCombo*>(descriptor)) {
            // The same combo class serves booleans and enumerations; a type of 11 selects the
            // boolean call, any other the integer one.
            if (combo->m_vt == 11)
                VRKXAddPropAxObjMaq_bool(handle, name.c_str(), combo->m_live);
            else
                VRKXAddPropAxObjMaq_int(handle, name.c_str(), combo->m_live);
        } else if (auto* colour = dynamic_cast<CPropAxColor*>(descriptor)) {
            VRKXAddPropAxObjMaq_color(handle, name.c_str(), colour->m_live);
        } else if (auto* font = dynamic_cast<CPropAxFont*>(descriptor)) {
            const LOGFONT* live = font->m_live.GetLogFont();
            // An empty font becomes null, as in Font, but here the height is passed on without
            // conversion to points.
            VRKXAddPropAxObjMaq_font(handle, name.c_str(), live && !IsLogFontEmpty(live) ? live : nullptr);
        } else if (auto* image = dynamic_cast<CPropAxImage*>(descriptor)) {
            VRKXAddPropAxObjMaq_image(handle, name.c_str(), image->m_live.Bytes().c_str());
        } else if (auto* number = dynamic_cast<CPropAxLong*>(descriptor)) {
            VRKXAddPropAxObjMaq_long(handle, name.c_str(), number->m_live);
        } else if (auto* real = dynamic_cast<CPropAxDbl*>(descriptor)) {
            VRKXAddPropAxObjMaq_double(handle, name.c_str(), real->m_live);
        } else if (auto* text = dynamic_cast<CPropAxStr*>(descriptor)) {
            VRKXAddPropAxObjMaq_str(handle, name.c_str(), text->m_live.Bytes().c_str());
        }
    }
    // The descriptors were filled in for this call and are released here, after their values have
    // been handed over.
    descriptors.DeleteAll();
}

// The grid's columns: the live grid's, else the mirrored ones.
void CMockupExporter::Columns(CListCtrlMAQ* grid, int handle)
{
    // A live grid settles the matter even when it has no columns: the mirrored ones are not looked
    // at then.
    if (CWrapDataGrid* live = grid->GetDataGrid()) {
        for (int i = 0; i < live->GetColumnCount(); ++i)
            if (const CDataGridColumn* column = live->GetColumn(i))
                VRKXCreateColTableau(handle, column->m_strCaption.Bytes().c_str(), column->m_fWidth,
                                     column->m_strDataField.Bytes().c_str());
        return;
    }
    CMirrorColonnes* columns = grid->GetColumns();
    // The test of columns in the loop condition covers a grid that has no mirror, which gets no
    // columns.
    for (int i = 0; columns && i < columns->GetColumnCount(); ++i) {
        const CMirrorCol* column = columns->GetColumn(i);
        if (!column)
            continue;
        // A mirrored column has no width of its own, so one is derived from the field length at 9
        // units per character: a length of 10 gives 90.
        VRKXCreateColTableau(handle, column->GetTitle().Bytes().c_str(),
                             static_cast<float>(column->GetAssoc().m_nLength * 9),
                             column->GetAssoc().m_strSourceName.Bytes().c_str());
    }
}

// Completes a tab control already created by ExportObject, then creates one KX object per page.
// These page handles are not returned, so Common never runs on them: they take no tab index and
// carry no font or events.
void CMockupExporter::Tabs(CTabCtrlOb* tab, int handle, const CRect& rect)
{
    // The window has to exist before the layout is asked for its rows; without one the row count
    // is taken as 0 and perRow stays equal to count.
    const BOOL hasWindow = tab->EnsureTabWindow();
    CArrayTabButton& pages = tab->GetTabs();
    const int count = static_cast<int>(pages.GetSize());
    Set(handle, kKeyTabCount, Signed(count));
    int perRow = count;
    const int rows = hasWindow ? tab->GetLayout().GetRowCount() : 0;
    // With no row reported, every tab is on one row.
    if (rows > 0)
        perRow = (count + rows / 2) / rows;
    Set(handle, kKeyTabsPerRow, Signed(perRow));
    Set(handle, kKeyOrientation, Unsigned(tab->m_nLayout));
    const int current = tab->GetCurrentTabPosition();
    Set(handle, kKeyCurrentTab, Unsigned(current));
    Set(handle, kKeyTabStyle, Unsigned(tab->m_nStyleOnglet));
    Set(handle, kKeyTabFont, kTabFontClass);
    for (int k = 0; k < count; ++k) {
        const CTabButton* page = pages.GetTab(k);
        if (!page)
            continue;
        // Every page gets the rectangle of the whole tab control.
        const int p = Create(kKindTabPage, rect, "TabPage");
        Set(p, kKeyCode, Identifier(page->m_strCaption));
        // The tab control's id ties the page to its control, for which ExportObject made the same
        // call with page id 0.
        VRKXSetThisIdTabCtrl(p, static_cast<int>(tab->GetTabControlId()), page->m_nPageId, current);
        // The index is the place in the full list, so a null page that was skipped leaves a gap in
        // the numbering.
        Set(p, kKeyPageIndex, Signed(k));
        Set(p, kKeyCaption, page->m_strCaption);
        Set(p, kKeyToolTip, page->m_strToolTip);
    }
}

// The goto rule: the code KX knows for the target, else its form caption, else the path.
CString CMockupExporter::GotoTarget(const CString& path)
{
    CString target;
    // A mock-up that KX already has a code for is answered from there, without reading its file.
    if (GetFileExtension(path).CompareNoCase("MAQ") == 0)
        target = CString::FromAnsi(VRKXGetCodeMaq(path.Bytes().c_str()));
    // Only a mock-up has a form caption: its file is read, no window opened.
    if (target.IsEmpty() && GetFileExtension(path).CompareNoCase(GetMaquetteFileExtension()) == 0) {
        // The reading owns the document, so mockup is valid only inside this block; what is kept
        // is a copy of its caption as an identifier.
        const CMockupReading reading(path);
        if (auto* mockup = dynamic_cast<CMaquetteDoc*>(reading.GetDocument())) {
            target = Identifier(mockup->GetFormCaption());
            // Registers the code under its path, the same pairing that ExportForm makes for the
            // mock-up being exported.
            VRKXSetCheminMaqToCodeMaq(path.Bytes().c_str(), target.Bytes().c_str(), 1);
        }
    }
    return target.IsEmpty() ? path : target;
}

// Creates the form object and gives it its texts, frame settings, look and code. View, form object
// and frame may each be missing; the parts that depend on them are then left out, but the form
// itself is still created.
int CMockupExporter::ExportForm()
{
    CHyperOleView* view = m_doc.GetFormView();
    auto* form = view ? dynamic_cast<CMaquetteViewOb*>(view->GetFormOb()) : nullptr;
    CHyperFrame* frame = m_doc.GetFormFrame();
    CHyperFrameOb* frameObject = frame ? frame->GetFrameObject() : nullptr;
    CRect rect(0, 0, 0, 0);
    // A scrolling form is exported at its full scroll size, not at the part on screen. Otherwise
    // the view's window gives the size, less 4 in each direction: 404 by 304 becomes 400 by 300.
    // With neither, the rectangle stays empty.
    if (form && form->m_nScrollBars) {
        rect = CRect(0, 0, form->m_nScrollWidth, form->m_nScrollHeight);
    } else if (view && view->GetSafeHwnd()) {
        CRect screen;
        view->GetWindowRect(&screen);
        rect = CRect(0, 0, screen.Width() - 4, screen.Height() - 4);
    }
    const int handle = Create(kKindForm, rect, nullptr);
    // Set at once, because ClassIds needs it for the controls that follow.
    m_formHandle = handle;
    const CString caption = Identifier(frameObject ? frameObject->m_strTitle : CString());
    const CString code = m_doc.GetFormIdentifier();
    // Registered before any control is exported, so that a button leading back to this same
    // mock-up can find the code in GotoTarget.
    VRKXSetCheminMaqToCodeMaq(m_doc.GetPathOrTitle().Bytes().c_str(), code.Bytes().c_str(), 1);
    Set(handle, kKeyCode, code);
    VRKXAddCodeObjMaq(-1, code.Bytes().c_str(), 0);
    Set(handle, kKeyCaption, caption);
    if (form) {
        Set(handle, kKeyToolTip, form->m_strToolTipText);
        Set(handle, kKeyHelpContext, Signed(form->m_nHelpContextID));
        Set(handle, kKeyTag, form->m_strTag);
    }
    if (frameObject) {
        Set(handle, kKeyMinimizeBox, Flag(frameObject->m_dwMinimizeBox != 0));
        Set(handle, kKeyMaximizeBox, Flag(frameObject->m_dwMaximizeBox != 0));
        // A border the user can drag goes as "2", any other as "1".
        Set(handle, kKeyBorder, (frameObject->m_dwBorderStyle & kResizingBorder) ? "2" : "1");
        Set(handle, kKeyWhatsThis, Flag((frameObject->m_dwWhatsThisHelp & WS_EX_CONTEXTHELP) != 0));
    }
    if (form) {
        Set(handle, kKeyCursor, Unsigned(form->m_nCursorPointer));
        // -1, the system's button face, goes as it is stored.
        VRKXSetBkColorObjMaq(handle, form->m_crColor);
        Font(handle, form->m_font.GetLogFont());
        Picture(handle, form->Picture(), form->Picture().m_strPath);
        Events(form, handle, code, FALSE);
    }
    return handle;
}

// Adds what does not depend on the control's class: code, tab order, colours, font, tab page,
// state, data binding and events. index counts from 1 and matters only when one control became
// several KX objects.
void CMockupExporter::Common(CHyperOb* object, int handle, int index, int count)
{
    CString code = object->GetObjectCode();
    // Objects made from the same control need distinct codes: a control Choice with three buttons
    // gives Choice_1, Choice_2 and Choice_3, while a single object keeps the plain code.
    if (count > 1) {
        CString numbered;
        numbered.Format("%s_%d", static_cast<LPCTSTR>(code), index);
        code = numbered;
    }
    code = Identifier(code);
    Set(handle, kKeyCode, code);
    if (auto* control = dynamic_cast<CHyperCtrl*>(object)) {
        // The counter moves once per KX object, not per control, so three radio buttons made from
        // one control take three successive places. Objects that are not a CHyperCtrl take none.
        Set(handle, kKeyTabIndex, Signed(m_tabIndex++));
        Set(handle, kKeyTabStop, Flag(control->m_nTabStop != 0));
    }
    // A control without colours of its own (a slider, an ActiveX control)
    // hands none: the page and the frames keep their own.
    COLORREF colour = 0;
    if (object->GetBackColor(&colour))
        VRKXSetBkColorObjMaq(handle, colour);
    if (object->GetForeColor(&colour))
        VRKXSetFrColorObjMaq(handle, colour);
    // Left uninitialised until GetLogFont fills it, so its address is passed on only when that
    // call returned TRUE; otherwise Font receives null and tells KX there is no font.
    LOGFONT own;
    const BOOL hasOwn = object->GetLogFont(&own, FALSE);
    Font(handle, hasOwn ? &own : nullptr);
    VRKXSetTabCtrl(handle, object->m_nTabCtrlId, static_cast<WORD>(object->m_nTabPage));
    Set(handle, kKeyVisible, object->m_bvVisible.GetValueText());
    Set(handle, kKeyEnabled, object->m_bvEnable.GetValueText());
    Set(handle, kKeyToolTip, object->m_strToolTip);
    Set(handle, kKeyHelpContext, Signed(object->m_nHelpContextId));
    Set(handle, kKeyTag, object->m_strTag);
    Set(handle, kKeyCursor, Unsigned(object->m_nCursor));
    // Only a control tied to a source gets the data keys, m_dataSource included.
    if (auto* assoc = dynamic_cast<CAssocRun*>(m_doc.GetDataSourceOf(2, object))) {
        const CString& name = assoc->m_strSourceName;
        // The name is cut at its first dot: CLIENT.NAME gives record source CLIENT and field NAME,
        // and A.B.C gives A and B.C. A name without a dot is all field, with an empty record
        // source.
        const int dot = name.Find('.');
        Set(handle, kKeyDataField, dot < 0 ? name : name.Mid(dot + 1));
        Set(handle, kKeyRecordSource, dot < 0 ? CString() : name.Left(dot));
        Set(handle, kKeyDataSource, m_dataSource);
        if (VRKXIsGenerateRegle())
            VRKXSetRegleValidationObjMaq(handle, assoc->m_ruleText.GetText().Bytes().c_str(),
                                         assoc->m_strRuleName.Bytes().c_str());
    }
    // The numbered code heads the procedures, so each object made from one control gets its own
    // set of them.
    Events(object, handle, code, TRUE);
}

// The first class that matches wins, so a class derived from another in this chain has to be
// tested before its base. An object that matches none creates no handle and is left out of the
// export without an error.
void CMockupExporter::ExportObject(CHyperOb* object)
{
    std::vector<int> handles;
    const CRect rect = object->GetDrawRect();
    CString text;
    // Fetches the text only in the branches that need it; the buffer is emptied first.
    const auto textOf = [&]() {
        text.Empty();
        object->GetText(text);
        return text;
    };
    if (auto* button = dynamic_cast<CBtnRteMAQ*>(object)) {
        int h;
        // For target 2 a button with a picture becomes a picture box and loses its caption,
        // default flag and button type. The picture and the goto target below are set in both
        // cases.
        if (m_target == 2 && button->HasPicture()) {
            h = Create(kKindPicture, rect, "PictureBox");
        } else {
            h = Create(kKindButton, rect, "Button");
            Set(h, kKeyCaption, textOf());
            Set(h, kKeyDefault, Flag(button->m_nDefault != 0));
            Set(h, kKeyButtonType, Unsigned(button->m_nButtonType));
        }
        Picture(h, button->m_picture, button->m_picture.m_strPath);
        if (!button->m_strGotoPath.IsEmpty())
            Set(h, kKeyGotoTarget, GotoTarget(button->m_strGotoPath));
        handles.push_back(h);
    } else if (auto* radio = dynamic_cast<CRadioMAQ*>(object)) {
        CStringArray choices;
        const int count = radio->GetChoiceTexts(choices);
        // One radio control holds a whole group, and each choice becomes a KX radio button of its
        // own. A control without choices exports nothing, and the test also protects the division.
        if (count > 0) {
            // The height is shared in whole units and the remainder stays unused at the bottom: 50
            // over 3 choices gives slices of 16, ending at 48.
            const int slice = rect.Height() / count;
            for (int k = 0; k < count; ++k) {
                const int h = Create(kKindRadio, CRect(rect.left, rect.top + k * slice, rect.right, rect.top + (k + 1) * slice),
                                     "RadioButton");
                Set(h, kKeyCaption, choices[k]);
                Set(h, kKeyAlignment, Flag(radio->m_nAlignLeft != 0));
                handles.push_back(h);
            }
        }
    } else if (auto* check = dynamic_cast<CCheckMAQ*>(object)) {
        const int h = Create(kKindCheckBox, rect, "CheckBox");
        Set(h, kKeyCaption, textOf());
        Set(h, kKeyAlignment, Flag(check->m_nAlignLeft != 0));
        handles.push_back(h);
    } else if (auto* edit = dynamic_cast<CEditCtrlMAQ*>(object)) {
        const int h = Create(kKindEdit, rect, "Edit");
        Set(h, kKeyCaption, textOf());
        Set(h, kKeyAlignment, Unsigned(edit->m_nAlignment));
        Set(h, kKeyReadOnly, Unsigned(edit->m_nReadOnly));
        handles.push_back(h);
    } else if (auto* multiLine = dynamic_cast<CMLEditMAQ*>(object)) {
        // Shares the type text "Edit" with the single-line field; the kind is what tells the two
        // apart.
        const int h = Create(kKindMultiLineEdit, rect, "Edit");
        Set(h, kKeyAlignment, Unsigned(multiLine->m_nAlignment));
        Set(h, kKeyReadOnly, Unsigned(multiLine->m_nReadOnly));
        handles.push_back(h);
    } else if (auto* combo = dynamic_cast<CComboMAQ*>(object)) {
        const int h = Create(kKindCombo, rect, "ComboBox");
        Set(h, kKeySort, Flag(combo->m_nSort != 0));
        Set(h, kKeyComboType, Unsigned(combo->m_nComboType));
        // Text and item data are added as a pair, and a null record skips both, so the two lists
        // in KX stay in step.
        for (int i = 0; i < combo->m_items.GetCount(); ++i)
            if (const CChoiceRecord* item = combo->m_items.GetRecord(i)) {
                VRKXAddListObjMaq(h, item->m_strText.Bytes().c_str());
                VRKXAddItemDataObjMaq(h, Unsigned(static_cast<long>(item->m_dwValue)).c_str());
            }
        handles.push_back(h);
    } else if (auto* list = dynamic_cast<CListBoxMAQ*>(object)) {
        const int h = Create(kKindListBox, rect, "ListBox");
        Set(h, kKeySort, Flag(list->m_nSort != 0));
        // The items go over in one call, as the single string they are stored in, accompanied by
        // one item data of "0".
        VRKXAddListObjMaq(h, list->m_strItems.Bytes().c_str());
        VRKXAddItemDataObjMaq(h, "0");
        handles.push_back(h);
    } else if (auto* picture = dynamic_cast<CBitmapMAQ*>(object)) {
        const int h = Create(kKindPicture, rect, "PictureBox");
        Picture(h, picture->m_picture, picture->m_picture.m_strPath);
        handles.push_back(h);
    } else if (auto* grid = dynamic_cast<CListCtrlMAQ*>(object)) {
        const int h = Create(kKindDataGrid, rect, "DataGrid");
        ClassIds(h, StringFromCLSID(grid->m_clsid));
        // As for the generic ActiveX control below, properties are read only from a control that
        // exists. The columns do not depend on it, since Columns can fall back on the mirror.
        if (grid->GetNativeControl())
            AxProperties(grid, h);
        Columns(grid, h);
        handles.push_back(h);
    } else if (auto* ocx = dynamic_cast<CGenOcxMAQ*>(object)) {
        const int h = Create(kKindOcx, rect, "OCX");
        ClassIds(h, StringFromCLSID(ocx->m_clsid));
        // A control without its window has no live properties to give.
        if (ocx->GetNativeControl())
            AxProperties(ocx, h);
        handles.push_back(h);
    } else if (auto* slider = dynamic_cast<CSliderMAQ*>(object)) {
        const int h = Create(kKindTrackBar, rect, "TrackBar");
        ClassIds(h, kSliderClass);
        Set(h, kKeyOrientation, Unsigned(slider->m_nOrientation));
        Set(h, kKeyTickFrequency, Unsigned(slider->m_nTickFrequency));
        Set(h, kKeyTickStyle, Unsigned(slider->m_nTickStyle));
        handles.push_back(h);
    } else if (auto* spinner = dynamic_cast<CSpinnerMAQ*>(object)) {
        const int h = Create(kKindUpDown, rect, "UpDown");
        Set(h, kKeyIncrAccelerator, Signed(spinner->m_nIncrAccelerator));
        handles.push_back(h);
    } else if (auto* label = dynamic_cast<CTextMAQ*>(object)) {
        const int h = Create(kKindLabel, rect, "Label");
        Set(h, kKeyCaption, textOf());
        // Only 0 and 2 pass unchanged; every other alignment is written as "1".
        Set(h, kKeyAlignment, label->m_nAlignment == 0 ? "0" : label->m_nAlignment == 2 ? "2" : "1");
        Set(h, kKeyPenWidth, Signed(label->m_nPenWidth));
        Set(h, kKeyLabelBorder, Unsigned(label->m_nBorderStyle));
        handles.push_back(h);
    } else if (auto* group = dynamic_cast<CRectMAQ*>(object)) {
        (void)group;
        const int h = Create(kKindGroupBox, rect, "GroupBox");
        Set(h, kKeyCaption, textOf());
        handles.push_back(h);
    } else if (auto* tab = dynamic_cast<CTabCtrlMAQ*>(object)) {
        const int h = Create(kKindTabControl, rect, "TabControl");
        ClassIds(h, kTabControlClass);
        VRKXSetThisIdTabCtrl(h, static_cast<int>(tab->GetTabControlId()), 0, tab->GetCurrentTabPosition());
        // Only the control's own handle is kept for Common; the pages made by Tabs stay out,
        // otherwise they would be numbered as copies of the control.
        handles.push_back(h);
        Tabs(tab, h, rect);
    }
    const int count = static_cast<int>(handles.size());
    // Runs after the branch above, once for each handle, with index i + 1 so that suffixes start
    // at _1.
    for (int i = 0; i < count; ++i)
        Common(object, handles[static_cast<size_t>(i)], i + 1, count);
}

} // namespace

// Lists the controls, opens the KX export, describes the form if asked and then each control, and
// finally lets KX write. FALSE means that KX refused to start, in which case nothing has been
// described and no end call is made.
BOOL CMaquetteDoc::ExportMaquette(int target, CString exportDir, CString filePath, CString dataSource,
                                  BOOL exportForm, BOOL single)
{
    // The objects from the last of the view's list to the first.
    CObList objects;
    // Without a view the list stays empty, and at most the form is exported.
    if (CMaquetteView* view = GetMaquetteView())
        view->ListControls(&objects, FALSE, FALSE);
    CStatusHost* frame = GetStatusHost();
    if (!VRKXStartExportMAQ(target, exportDir.Bytes().c_str(), filePath.Bytes().c_str(), single ? 1 : 0,
                            static_cast<void*>(frame)))
        return FALSE;
    // Declared in the function's own scope on purpose: its destructor deletes the temporary
    // pictures, which have to last until VRKXExportGo and VRKXEndExportMAQ are done. A narrower
    // scope ending before those calls would take the files away from KX.
    CMockupExporter exporter(*this, dataSource);
    exporter.m_target = target;
    // The form goes before the controls, which need its handle for their class ids.
    if (exportForm)
        exporter.ExportForm();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* object = dynamic_cast<CHyperOb*>(objects.GetNext(pos)))
            exporter.ExportObject(object);
    // Up to here the objects were only described; this call starts the writing, so whatever
    // belongs in the files must have been handed over before it.
    VRKXExportGo();
    VRKXEndExportMAQ();
    return TRUE;
}
