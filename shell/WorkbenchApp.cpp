/*
 * Runs the application object: it installs itself and its members as the hosts other modules call,
 * and owns the meta-model, the type lists and the drawing tools that its lookups search. The
 * constructor remembers each host it replaces and the destructor puts it back. Recent lists, user
 * identity and last model type go through the registry helpers. The printer page is kept in
 * millimetres, device pixels and twips; ReadPage fills all three together, and the views are told
 * to lay out again after a printer is chosen.
 */
#include "shell/WorkbenchApp.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/tools/DrawingTool.h"
#include "diagram/view/MessageView.h"
#include "diagram/view/ViewDialogHost.h"

#include "dialogs/WindowDialogHost.h"
#include "dialogs/general/DialogInformationsUtilisateur.h"
#include "dialogs/general/LanguageAboutDialogs.h"
#include "docgen/TemplateText.h"
#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "foundation/RegistryKey.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "diagram/view/CheckResultsWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CWorkbenchApp, CWinApp)

BEGIN_MESSAGE_MAP(CWorkbenchApp, CWinApp)
    ON_COMMAND(kCmdUser, OnUtilisateur)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    // New and Open, the recent-file lists, About.
    ON_COMMAND(ID_FILE_NEW, OnNewModel)
    ON_COMMAND(kCmdNewModel, OnNewModel)
    ON_COMMAND(ID_FILE_OPEN, OnOpen)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(kCmdFirstRecentWorkspace, kCmdLastRecentWorkspace, OnOpenRecentWorkspace)
    ON_UPDATE_COMMAND_UI(kCmdFirstRecentWorkspace, OnUpdateRecentWorkspaceMenu)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(kCmdChooseLanguage, OnChooseLanguage)
END_MESSAGE_MAP()

CWorkbenchApp::CWorkbenchApp()
    : CWinApp("Vandrel"), m_pMetaModele(std::make_unique<CMetaModele>()),
      m_pObjetTypes(std::make_unique<CListObjetsTypes>()), m_pModelesTypes(std::make_unique<CListModelesTypes>()),
      m_pDrawingTools(std::make_unique<CListDrawingTools>())
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits of the millisecond count, which wrap after about 49.7 days,
    // so the stamp is of use for differences, not as a time of day.
    m_dwStartStamp = static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    m_installedHosts.emplace(this);
    m_pPreviousStylesHost = SetDocumentationStylesHost(this);
    m_pPreviousTransformationHost = SetTransformationHost(&m_transformations);
    m_pPreviousDatabaseGenerationHost = SetDatabaseGenerationHost(&m_databaseGenerations);
    // The dialog host is looked up when progress is opened, not now, so one installed later is
    // still found. With no host the opener returns null.
    m_exchange.SetProgressOpener([](CWnd* parent) -> CModelProgress* {
        CViewDialogHost* dialogs = GetViewDialogHost();
        return dialogs ? dialogs->OpenProgress(parent, 0) : nullptr;
    });
    m_pPreviousExchangeHost = SetExchangeHost(&m_exchange);
    m_pPreviousLayoutHost = SetLayoutHost(&m_layout);
}

CWorkbenchApp::~CWorkbenchApp()
{
    // Each host is put back only if ours is still the installed one; otherwise a host set later by
    // someone else would be overwritten.
    if (GetTypeRegistryHost() == this) {
        SetDocumentationStylesHost(m_pPreviousStylesHost);
        m_installedHosts.reset();
    } else {
        m_installedHosts->Keep();
    }
    if (GetTransformationHost() == &m_transformations)
        SetTransformationHost(m_pPreviousTransformationHost);
    if (GetDatabaseGenerationHost() == &m_databaseGenerations)
        SetDatabaseGenerationHost(m_pPreviousDatabaseGenerationHost);
    if (GetExchangeHost() == &m_exchange)
        SetExchangeHost(m_pPreviousExchangeHost);
    if (GetLayoutHost() == &m_layout)
        SetLayoutHost(m_pPreviousLayoutHost);
    if (m_pCheckResultsOpener && GetCheckResultsOpener() == m_pCheckResultsOpener.get())
        SetCheckResultsOpener(m_pPreviousCheckResultsOpener);
    m_pDialogHosts.reset();
    // The model types go first: they share the object types' entries.
    m_pModelesTypes.reset();
    if (m_pObjetTypes)
        m_pObjetTypes->DeleteEntries();
    if (m_pDrawingTools)
        m_pDrawingTools->DeleteAllTools();
}

// The leading :: in this group selects the free registry functions. Without it each member would
// call itself without end.
void CWorkbenchApp::ReadRegistryVersion() { ::ReadRegistryVersion(); }

BOOL CWorkbenchApp::WriteRegInt(LPCTSTR section, LPCTSTR key, int value) { return ::WriteRegInt(section, key, value); }

BOOL CWorkbenchApp::WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    return ::WriteRegString(section, key, value);
}

int CWorkbenchApp::GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    return ::GetRegInt(section, key, defaultValue);
}

CString CWorkbenchApp::GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    return ::GetRegString(section, key, defaultValue);
}

// --- Recent-file lists --------------------------------------------------------------

namespace {

constexpr int kRecentDisplayLength = 30;
constexpr const char* kPreviewSection = "Settings";
constexpr const char* kPreviewEntry = "PreviewPages";

void LoadRecentList(CRecentFileList& list)
{
    // Section and entry names come from the list itself. A value not found becomes an empty place,
    // so the places keep their numbers.
    for (int i = 0; i < list.GetSize(); ++i)
        list.SetEntry(i, ::GetRegString(list.GetSectionName(), list.GetEntryName(i), ""));
}

// Every place is written: a value left behind by a removed entry would come
// back at the next start.
void SaveRecentList(const CRecentFileList& list)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i].IsEmpty())
            ::DeleteRegValue(list.GetSectionName(), list.GetEntryName(i));
        else
            ::WriteRegString(list.GetSectionName(), list.GetEntryName(i), list[i]);
    }
}

} // namespace

void CWorkbenchApp::LoadRecentLists(int size)
{
    // With a size of zero or less neither list is created, which is why saving and adding test the
    // pointers first. The preview page count is read in either case.
    if (size > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                              size, kRecentDisplayLength);
        LoadRecentList(*m_pRecentFileList);
    }
    m_nNumPreviewPages = static_cast<UINT>(::GetRegInt(kPreviewSection, kPreviewEntry, 0));
    if (size > 0) {
        // Section and entry format come from the string table here, so the strings must be
        // available before this runs.
        m_pWksRecentList = std::make_unique<CRecentFileList>(kCmdFirstRecentWorkspace, AfxLoadString(32920),
                                                             AfxLoadString(32921), size, kRecentDisplayLength);
        LoadRecentList(*m_pWksRecentList);
    }
}

void CWorkbenchApp::SaveRecentLists()
{
    if (m_pRecentFileList)
        SaveRecentList(*m_pRecentFileList);
    if (m_nNumPreviewPages != 0)
        ::WriteRegInt(kPreviewSection, kPreviewEntry, static_cast<int>(m_nNumPreviewPages));
    if (m_pWksRecentList)
        SaveRecentList(*m_pWksRecentList);
}

void CWorkbenchApp::AddToWorkspaceRecentList(LPCTSTR path)
{
    if (m_pWksRecentList)
        m_pWksRecentList->Add(path);
}

// --- Identity --------------------------------------------------------------------------

namespace {
// Profile names of the user's identity and of the last model type.
constexpr UINT kUserNameKey = 1174;
// These are string table ids, not the names themselves; AfxLoadString turns them into the section
// and key each time.
constexpr UINT kUserSection = 1175;
constexpr UINT kOrganisationKey = 1176;
constexpr UINT kProductSection = kIdsProfileSection;
constexpr UINT kLastModelTypeKey = kIdsLastModelTypeKey;
} // namespace

void CWorkbenchApp::LoadUserIdentity()
{
    const CString section = AfxLoadString(kUserSection);
    m_strOrganisation = ::GetRegString(section, AfxLoadString(kOrganisationKey), "");
    m_strUserName = ::GetRegString(section, AfxLoadString(kUserNameKey), "");
    // An empty name opens the dialog at once. If the user cancels, nothing is stored and the next
    // load asks again.
    if (m_strUserName.IsEmpty())
        OnUtilisateur();
}

void CWorkbenchApp::OnUtilisateur()
{
    CDialogInformationsUtilisateur dialog(m_pMainWnd);
    // The dialog works on copies, so members and registry change only after OK.
    dialog.m_strUserName = m_strUserName;
    dialog.m_strOrganisation = m_strOrganisation;
    if (dialog.DoModal() != IDOK)
        return;
    m_strUserName = dialog.m_strUserName;
    m_strOrganisation = dialog.m_strOrganisation;
    const CString section = AfxLoadString(kUserSection);
    ::WriteRegString(section, AfxLoadString(kUserNameKey), m_strUserName);
    ::WriteRegString(section, AfxLoadString(kOrganisationKey), m_strOrganisation);
}

void CWorkbenchApp::LoadLastModelType()
{
    m_nLastModelType =
        static_cast<WORD>(::GetRegInt(AfxLoadString(kProductSection), AfxLoadString(kLastModelTypeKey), 0));
}

// --- Printer page ------------------------------------------------------------------------

void CWorkbenchApp::SetDefaultPage()
{
    m_bPageSizeRead = FALSE;
    m_sizePageMm = CSize(197, 287);
    m_sizePagePixels = CSize(2320, 3384);
    // The twips agree with the pixels at 300 to the inch: 2320 * 1440 / 300 = 11136, and 3384 *
    // 1440 / 300 = 16243.2, cut to 16243. Change one pair and the other must follow.
    m_sizePageTwips = CSize(11136, 16243);
}

CSize CWorkbenchApp::GetPageSize(int unit) const
{
    switch (unit) {
    case 1: return m_sizePageMm;
    case 2: return m_sizePagePixels;
    // Millimetres become screen pixels through tenths of a millimetre, 254 to the inch. A width of
    // 197 mm at 96 pixels per inch gives 96 * 1970 / 254 = 744.6, which MulDiv rounds to 745.
    case 3: {
        CClientDC screen(nullptr);
        return CSize(MulDiv(screen.GetDeviceCaps(LOGPIXELSX), m_sizePageMm.cx * 10, 254),
                     MulDiv(screen.GetDeviceCaps(LOGPIXELSY), m_sizePageMm.cy * 10, 254));
    }
    case 4: return m_sizePageTwips;
    // An unknown unit yields 1 by 1 rather than zero, so a caller can still divide by the result.
    default: return CSize(1, 1);
    }
}

void CWorkbenchApp::ReadPage(CDC& printer)
{
    // QUERYESCSUPPORT takes the address of the escape number, hence the local variable.
    const int lineCaps = SETLINECAP;
    m_bLineCaps = printer.Escape(QUERYESCSUPPORT, sizeof lineCaps, reinterpret_cast<const char*>(&lineCaps), nullptr) > 0;
    m_sizePageMm = CSize(printer.GetDeviceCaps(HORZSIZE), printer.GetDeviceCaps(VERTSIZE));
    m_sizePagePixels = CSize(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    // DPtoLP converts by the current mapping mode, so MM_TWIPS must be set first; the old mode is
    // put back because the DC belongs to the caller. The y axis points up in this mode, so a
    // height can come out negative, which std::abs undoes.
    const int previousMode = printer.SetMapMode(MM_TWIPS);
    CSize twips = m_sizePagePixels;
    printer.DPtoLP(&twips);
    printer.SetMapMode(previousMode);
    m_sizePageTwips = CSize(std::abs(twips.cx), std::abs(twips.cy));
}

BOOL CWorkbenchApp::HasSavedPage() const
{
    auto set = [](const CSize& size) { return size.cx != 0 || size.cy != 0; };
    // All three sizes must be filled, though one nonzero side is enough for each. RestorePage
    // relies on this to tell a page set aside from a cleared one.
    return set(m_savedPage.mm) && set(m_savedPage.pixels) && set(m_savedPage.twips);
}

void CWorkbenchApp::ReadDefaultPage()
{
    // Reading the default printer anew drops any page that UsePrinterPage had set aside.
    m_savedPage = SavedPage();
    CPrintDialog defaults(FALSE, PD_RETURNDC);
    // Without a default printer the built-in page is used, and SetDefaultPage leaves
    // m_bPageSizeRead FALSE to show that the sizes are not a printer's own.
    if (!defaults.GetDefaults() || !defaults.GetPrinterDC()) {
        SetDefaultPage();
        return;
    }
    // FromHandle only wraps the handle, so the DC must be deleted by hand, and not before ReadPage
    // has finished with it.
    ReadPage(*CDC::FromHandle(defaults.GetPrinterDC()));
    ::DeleteDC(defaults.GetPrinterDC());
    m_bPageSizeRead = TRUE;
}

void CWorkbenchApp::UsePrinterPage(const DEVNAMES* names, const DEVMODE* mode, BOOL keep)
{
    // The page is set aside before ReadPage overwrites it. This happens even when names is null,
    // so such a call saves the current page and changes nothing else.
    if (!keep)
        m_savedPage = SavedPage{m_sizePageMm, m_sizePagePixels, m_sizePageTwips, m_bLineCaps};
    if (!names)
        return;
    const HDC printer = ::CreatePrinterDC(mode, names);
    ReadPage(*CDC::FromHandle(printer));
    ::DeleteDC(printer);
    RecomputeViewPageLayouts();
}

void CWorkbenchApp::RestorePage()
{
    if (!HasSavedPage())
        return;
    m_sizePageMm = m_savedPage.mm;
    m_sizePagePixels = m_savedPage.pixels;
    m_sizePageTwips = m_savedPage.twips;
    m_bLineCaps = m_savedPage.lineCaps;
    // Clearing the copy makes the restore a one-time step: a second call finds nothing set aside
    // and returns.
    m_savedPage = SavedPage();
}

// Margins arrive in millimetres and leave in twips; printable is in twips, screen in display
// pixels. On FALSE none of the three has been touched.
BOOL CWorkbenchApp::ComputePrintableArea(CRect& margins, CSize& printable, CSize& screen) const
{
    CPrintDialog defaults(FALSE, PD_RETURNDC);
    if (!defaults.GetDefaults() || !defaults.GetPrinterDC())
        return FALSE;
    CDC& printer = *CDC::FromHandle(defaults.GetPrinterDC());
    constexpr double kInchesPerMm = 0.03937008;
    const double leftIn = margins.left * kInchesPerMm, topIn = margins.top * kInchesPerMm;
    const double rightIn = margins.right * kInchesPerMm, bottomIn = margins.bottom * kInchesPerMm;
    const int dpiX = printer.GetDeviceCaps(LOGPIXELSX), dpiY = printer.GetDeviceCaps(LOGPIXELSY);
    const CSize physical(printer.GetDeviceCaps(PHYSICALWIDTH), printer.GetDeviceCaps(PHYSICALHEIGHT));
    const CPoint offset(printer.GetDeviceCaps(PHYSICALOFFSETX), printer.GetDeviceCaps(PHYSICALOFFSETY));
    const CSize printableArea(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    // No margin is narrower than the part of the paper the printer cannot reach.
    CRect pixels(std::max(static_cast<int>(leftIn * dpiX), static_cast<int>(offset.x)),
                 std::max(static_cast<int>(topIn * dpiY), static_cast<int>(offset.y)),
                 std::max(static_cast<int>(rightIn * dpiX), static_cast<int>(physical.cx - printableArea.cx - offset.x)),
                 std::max(static_cast<int>(bottomIn * dpiY), static_cast<int>(physical.cy - printableArea.cy - offset.y)));
    CSize size(physical.cx - pixels.left - pixels.right, physical.cy - pixels.top - pixels.bottom);

    const int previousMode = printer.SetMapMode(MM_TWIPS);
    // Valid only while the printer is in MM_TWIPS, so all three conversions sit between the two
    // SetMapMode calls. The 236 pixels above are 236 * 1440 / 600 = 566.4 twips, before rounding
    // to a whole number.
    auto toTwips = [&printer](LONG cx, LONG cy) {
        CSize s(cx, cy);
        printer.DPtoLP(&s);
        return CSize(std::abs(s.cx), std::abs(s.cy));
    };
    const CSize leftTop = toTwips(pixels.left, pixels.top);
    const CSize rightBottom = toTwips(pixels.right, pixels.bottom);
    printable = toTwips(size.cx, size.cy);
    printer.SetMapMode(previousMode);
    // Overwriting margins is harmless to the screen size below, which works from the inch values
    // copied at the start.
    margins = CRect(leftTop.cx, leftTop.cy, rightBottom.cx, rightBottom.cy);

    CClientDC display(nullptr);
    // The screen size uses the margins as asked, not as widened for the printer. Paper 4960 dots
    // wide at 600 per inch is 8.267 inches; less two margins of 0.394 that leaves 7.479, or 718
    // pixels at 96 per inch.
    screen = CSize(static_cast<int>((static_cast<double>(physical.cx) / dpiX - leftIn - rightIn) *
                                    display.GetDeviceCaps(LOGPIXELSX)),
                   static_cast<int>((static_cast<double>(physical.cy) / dpiY - topIn - bottomIn) *
                                    display.GetDeviceCaps(LOGPIXELSY)));
    ::DeleteDC(defaults.GetPrinterDC());
    return TRUE;
}

void CWorkbenchApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE, PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION, m_pMainWnd);
    // Passing the stored handles in makes the dialog open on the printer chosen last.
    dialog.m_pd.hDevMode = m_hDevMode;
    dialog.m_pd.hDevNames = m_hDevNames;
    if (dialog.DoModal() == IDOK) {
        // The DC the dialog made is not used; a new one is created from the chosen handles and
        // deleted after reading.
        if (dialog.m_pd.hDC)
            ::DeleteDC(dialog.m_pd.hDC);
        m_hDevMode = dialog.m_pd.hDevMode;
        m_hDevNames = dialog.m_pd.hDevNames;
        const HDC printer = ::CreatePrinterDC(m_hDevMode.get(), m_hDevNames.get());
        ReadPage(*CDC::FromHandle(printer));
        ::DeleteDC(printer);
        // The new choice replaces any page set aside, so a later RestorePage cannot bring back
        // sizes of the former printer.
        m_savedPage = SavedPage();
        m_bPageSizeRead = TRUE;
    }
    // Runs after Cancel too; the views then lay out again with unchanged sizes.
    RecomputeViewPageLayouts();
}

void CWorkbenchApp::RecomputeViewPageLayouts()
{
    // GetNextModelView advances pos itself. Views of another class fail the cast and are skipped,
    // and without a host there is nothing to do.
    if (CModelViewsHost* frame = GetModelViewsHost())
        for (POSITION pos = frame->GetFirstModelViewPosition(); pos;)
            if (auto* view = dynamic_cast<CMessageView*>(frame->GetNextModelView(pos)))
                view->OnPrinterChanged();
}

// --- RTF style lists -------------------------------------------------------------------------

void CWorkbenchApp::LoadStyleLists()
{
    m_fontList.Load(kFontRegistryFile);
    m_colorList.Load(kColorRegistryFile);
}

void CWorkbenchApp::SaveStyleLists()
{
    m_fontList.Save(kFontRegistryFile);
    m_colorList.Save(kColorRegistryFile);
}

void CWorkbenchApp::SetChosenTemplate(CModeleTraitement* chosen, int source)
{
    // Takes ownership: the template chosen before is destroyed here, so no one may go on using its
    // pointer, and the caller must not delete the new one.
    m_pChosenTemplate.reset(chosen);
    m_nTemplateSource = source;
}

void CWorkbenchApp::ForgetChosenTemplate()
{
    m_pChosenTemplate.reset();
    m_nTemplateSource = kStandardTemplates;
}

// --- Meta-model ------------------------------------------------------------------------

void CWorkbenchApp::InitMetaModel() { m_pMetaModele->Init(); }

WORD CWorkbenchApp::FindMetaObjectCode(const CString& label) const { return m_pMetaModele->FindKindByLabel(label); }

WORD CWorkbenchApp::FindMetaCaractCode(const CString& label, LONG& maxLength) const
{
    // The code is the return value; maxLength is passed by reference for the lookup to fill.
    return m_pMetaModele->FindCaractByLabel(label, maxLength);
}

const CLienMetaModele* CWorkbenchApp::FindMetaLink(WORD source, WORD target) const
{
    return m_pMetaModele->FindLink(source, target);
}

CString CWorkbenchApp::GetMetaObjectLabel(WORD code) const { return m_pMetaModele->GetKindLabel(code); }

CString CWorkbenchApp::GetMetaCaractLabel(WORD code) const { return m_pMetaModele->GetCaractLabel(code); }

LONG CWorkbenchApp::GetMetaCaractMaxLength(WORD code) const { return m_pMetaModele->GetCaractMaxLength(code); }

// --- Object types and model types -----------------------------------------------------------

CObjetType* CWorkbenchApp::GetObjetType(WORD code) const { return m_pObjetTypes->FindByCode(code); }

WORD CWorkbenchApp::GetObjetTypeNameId(WORD code) const { return m_pObjetTypes->GetLabelId(code); }

CModeleType* CWorkbenchApp::GetModeleType(WORD kind) const { return m_pModelesTypes->FindByKind(kind); }

CDocTemplate* CWorkbenchApp::GetDocTemplate(WORD kind) const { return m_pModelesTypes->GetDocTemplate(kind); }

CDrawingTool* CWorkbenchApp::GetDrawingTool(int toolId) const
{
    // The pointer is borrowed. The tools stay with the list until the destructor calls
    // DeleteAllTools.
    return m_pDrawingTools->FindTool(toolId);
}

WORD CWorkbenchApp::GetModelTypeId(const CDocTemplate* docTemplate) const
{
    // The reverse of GetDocTemplate: from a document's template back to its kind.
    // CMessageView::OnInitialUpdate uses it to give a new model its kind.
    return m_pModelesTypes->GetKindOfTemplate(docTemplate);
}

WORD CWorkbenchApp::FindModelTypeByExtension(const CString& extension) const
{
    return m_pModelesTypes->GetKindOfExtension(extension);
}

// This is the live list, not a copy, and it must not be used after the application object is gone.
const CObList& CWorkbenchApp::GetModelTypeList() const { return m_pModelesTypes->GetList(); }

// Null when there is no application object or it is of another class, so callers test the result.
CWorkbenchApp* GetWorkbenchApp() { return DYNAMIC_DOWNCAST(CWorkbenchApp, AfxGetApp()); }

void CWorkbenchApp::OnAppAbout()
{
    CDialogAPropos().DoModal();
}

void CWorkbenchApp::OnChooseLanguage()
{
    // The dialog's result is not read, so this handler does nothing more once it closes.
    CDialogChoixLangue(AfxGetMainWnd()).DoModal();
}
