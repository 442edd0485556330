#pragma once
// The workbench's application object. Its profile operations forward to the
// model foundation's, which keep values under
// HKEY_CURRENT_USER\Software\Talmir\Vandrel\<registry version>\<section>, so
// that two installed versions keep their settings apart. It installs itself
// as each of the model's application hosts (document/ApplicationHosts.h)
// and the documentation's styles host when it is made.
//
// With the main frame (MainFrame.h) it is the program: start-up
// (AppStartup.cpp, which installs every host and the services), files,
// idle and automatic save. Start-up also copies the shipped drivers and
// dossiers where none are, never over a user's file (CopyShippedFile,
// foundation/FileUtilities.h).

#include "dbgen/DatabaseGenerationService.h"
#include "diagram/tools/LayoutService.h"
#include "docgen/ListeStyleRTF.h"
#include "exchange/ExchangeService.h"
#include "docgen/DocumentationStylesHost.h"
#include "document/ApplicationHosts.h"
#include "platform/core/Time.h"
#include "platform/ui/WinApp.h"
#include "transform/TransformationService.h"

#include <functional>
#include <memory>
#include <optional>

class CMessageDoc;
class CModeleTraitement;
class CMetaModele;
class CObjetType;
class CModeleType;
class CListObjetsTypes;
class CListModelesTypes;
class CCheckResultsOpener;
class CDocTemplate;
class CDrawingTool;
class CListDrawingTools;
class CCmdUI;
class CWindowDialogHosts;
class CDC;
struct DEVMODE;
struct DEVNAMES;

class CWorkbenchApp : public CWinApp,
                      public CUserHost,
                      public CPrinterPageHost,
                      public CMetaModelHost,
                      public CTypeRegistryHost,
                      public CTemplateChoiceHost,
                      public CTextEditorNotifier,
                      public CDocumentationStylesHost {
    DECLARE_DYNAMIC(CWorkbenchApp)
public:
    CWorkbenchApp();
    ~CWorkbenchApp() override;

    // --- Start-up, message loop, idle processing and shutdown (shell/AppStartup.cpp) ---
    // The program's arguments (the program's name first); the first argument
    // after it names a file to open.
    void SetCommandLine(int argc, char** argv);
    const CString& GetCommandLineFile() const { return m_strCommandLineFile; }
    BOOL InitInstance() override;
    int Run() override;
    // What the program's main does: the command line, the start, the message
    // loop and the end; the program's exit code. A start refused ends with 1;
    // so does an exception that reaches here, after it was reported in a
    // message box (never a silent end).
    int RunProgram(int argc, char** argv);
    BOOL OnIdle(LONG count) override;
    int ExitInstance() override;
    // Text-editor documents first, then the others, template by template;
    // FALSE as soon as one refuses.
    BOOL SaveAllModified() override;
    // The automatic save: the modified models (asking first when the general
    // options say so), else the workspace.
    void AutoSave();
    BOOL IsAutoSaving() const { return m_bAutoSaving; }
    DWORD MixWithStartTick(DWORD value) const { return value ^ m_dwStartStamp; }
    // The time the automatic save goes by; tests give their own clock.
    void SetClock(std::function<CTime()> clock) { m_clock = std::move(clock); }
    BOOL IsStarting() const { return m_bStarting; }

    // --- New and Open (shell/AppFiles.cpp) --------------------------------------------
    // A new document: of the kind the user chooses in "Nouveau modèle" when
    // asked or when nothing else decides; a processing model takes the
    // processing-model template named, else the first one, else one chosen.
    void NewModel(BOOL ask, LPCTSTR templateName);
    void NewModelOfLastType() { NewModel(FALSE, nullptr); }
    void SaveLastModelType();
    // Opens the file through the template that takes it (a project, a
    // workspace, or any other file in the text editor); an open document is
    // returned (and activated when asked). Null when nothing opened.
    CDocument* OpenFile(LPCTSTR path, BOOL activate) override;
    CDocTemplate* GetEditorTemplate() const override { return m_pEditTemplate; }
    CDocTemplate* GetCheckResultsTemplate() const { return m_pCheckTemplate; }
    int GetOpenFilterIndex() const { return m_nOpenFilterIndex; }
    // The filter of the Open dialog ("name|*.ext|" pairs) and its number of entries.
    CString BuildOpenFilter(int& count) const;
    void OnNewModel();
    void OnOpen();
    void OnAppAbout();     // 57664
    void OnChooseLanguage(); // 25982
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
    void OnOpenRecentWorkspace(UINT id);
    void OnUpdateRecentWorkspaceMenu(CCmdUI* cmdUI);

    // --- Profile ------------------------------------------------------------------
    // The application's profile operations (foundation/RegistryKey.h).
    static void ReadRegistryVersion();
    static BOOL WriteRegInt(LPCTSTR section, LPCTSTR key, int value);
    static BOOL WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
    static int GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue);
    static CString GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);

    // --- Recent-file lists ---------------------------------------------------------
    // Makes the models' and the workspaces' lists with `size` places each and
    // fills them from the profile, with the preview-page count; size 0 reads
    // the count only.
    void LoadRecentLists(int size);
    // Writes both lists (a free place removes its value) and the preview-page
    // count when it is not 0.
    void SaveRecentLists();
    void AddToWorkspaceRecentList(LPCTSTR path);
    CRecentFileList* GetWorkspaceRecentList() const { return m_pWksRecentList.get(); }

    // --- Printer page ----------------------------------------------------------------
    // The start-up page (197 x 287 mm, the printable area of A4 at 300 DPI)
    // with the page-size-read flag cleared.
    void SetDefaultPage();
    // Unit 1 millimetres, 2 printer pixels, 3 screen pixels (from the
    // millimetres), 4 twips; (1, 1) for any other unit.
    CSize GetPageSize(int unit) const override;
    BOOL IsPageSizeRead() const override { return m_bPageSizeRead; }
    BOOL GetLineCapsSupported() const override { return m_bLineCaps; }
    // The default printer's page (the start-up page without one); the saved
    // copy is dropped.
    void ReadDefaultPage() override;
    // While a document prints on a printer of its own: keeps the current page
    // aside unless `keep` is set, then takes that printer's page when names
    // are given.
    void UsePrinterPage(const DEVNAMES* names, const DEVMODE* mode, BOOL keep) override;
    // Puts back the page kept aside by UsePrinterPage; nothing without one.
    void RestorePage() override;
    BOOL HasSavedPage() const;
    // Margins in millimetres (left, top, right, bottom) on the default
    // printer's paper, each at least what the printer cannot print; answers
    // them and the printable size in twips and the printable size in screen
    // pixels. FALSE without a default printer.
    BOOL ComputePrintableArea(CRect& margins, CSize& printable, CSize& screen) const override;
    // The printer set-up command: the chosen printer becomes the
    // application's and gives the page.
    void OnFilePrintSetup();
    // The application's printer; null until the set-up dialog chose one (the default printer).
    const DEVMODE* GetDevMode() const { return m_hDevMode.get(); }
    const DEVNAMES* GetDevNames() const { return m_hDevNames.get(); }

    // --- RTF style lists -----------------------------------------------------------
    // The documentation's font and colour registries, in "FONTS.LST" and
    // "COLORS.LST" of the documentation templates' directory.
    void LoadStyleLists();
    void SaveStyleLists();
    CListeStyleRTF* GetFontList() override { return &m_fontList; }
    CListeStyleRTF* GetColorList() override { return &m_colorList; }

    // --- Identity ------------------------------------------------------------------
    const CString& GetUserName() const override { return m_strUserName; }
    const CString& GetOrganisation() const override { return m_strOrganisation; }
    // Reads the name and organisation from the profile; without a name asks
    // for them at once, so a user who cancels is asked again at the next start.
    void LoadUserIdentity();
    // The user command: the dialog starts with the current texts; OK keeps
    // and writes them as typed (empty allowed), Cancel changes nothing.
    void OnUtilisateur();

    // --- The model type chosen last for a new model --------------------------------
    void LoadLastModelType();
    WORD GetLastModelType() const { return m_nLastModelType; }
    // A 32-bit tick count taken when the application object was made.
    DWORD GetStartStamp() const override { return m_dwStartStamp; }

    // --- The template chosen for the next new processing model ----------------------
    // Takes the template (owned) and where the model's templates come from.
    void SetChosenTemplate(CModeleTraitement* chosen, int source);
    CDocument* NewProcessingModel(const CModeleTraitement* chosen) override;
    CModeleTraitement* GetChosenTemplate() const override { return m_pChosenTemplate.get(); }
    int GetTemplateSource() const override { return m_nTemplateSource; }
    void ForgetChosenTemplate() override;

    // --- Meta-model -----------------------------------------------------------------
    // Fills the meta-model made empty by the constructor; once, at start-up.
    void InitMetaModel();
    const CMetaModele& GetMetaModele() const { return *m_pMetaModele; }
    // Exact labels; 0 (and a length of 0) when none matches.
    WORD FindMetaObjectCode(const CString& label) const override;
    WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const override;
    const CLienMetaModele* FindMetaLink(WORD source, WORD target) const override;
    // Empty labels and a length of 0 for codes not in the tables.
    CString GetMetaObjectLabel(WORD code) const override;
    CString GetMetaCaractLabel(WORD code) const override;
    LONG GetMetaCaractMaxLength(WORD code) const override;

    // --- Object types and model types -------------------------------------------------
    // The registries, empty until start-up fills them (drawing tools first,
    // then the object types, then the model types).
    CListObjetsTypes& GetObjetTypes() { return *m_pObjetTypes; }
    CListModelesTypes& GetModelesTypes() { return *m_pModelesTypes; }
    CObjetType* GetObjetType(WORD code) const override;
    // The code must be registered.
    WORD GetObjetTypeNameId(WORD code) const override;
    CModeleType* GetModeleType(WORD kind) const override;
    CDocTemplate* GetDocTemplate(WORD kind) const override;
    CDrawingTool* GetDrawingTool(int toolId) const override;
    CListDrawingTools& GetDrawingTools() { return *m_pDrawingTools; }
    // The kind of the model type that owns the template, 0 when none.
    WORD GetModelTypeId(const CDocTemplate* docTemplate) const;
    // The kind whose template's filter extension (dot included) matches the
    // text without regard to case, 0 when none.
    WORD FindModelTypeByExtension(const CString& extension) const;
    const CObList& GetModelTypeList() const;
    void AddDocTemplate(CDocTemplate* docTemplate) override { CWinApp::AddDocTemplate(docTemplate); }

    // --- Text editors: the built-in editor's documents of objects' texts ----------------
    // (shell/WorkbenchAppEditor.cpp) The model reaches them through CTextEditorNotifier.
    void RetitleTextEditor(CEditDocument* editor) override;
    void CloseTextEditor(CEditDocument* editor) override;
    void OpenSqlTextEditor(CMessageObject* view, const CSQLFormater* formatter) override;

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strUserName;
    CString m_strOrganisation;
    WORD m_nLastModelType = 0;
    DWORD m_dwStartStamp = 0;
    std::unique_ptr<CModeleTraitement> m_pChosenTemplate;
    int m_nTemplateSource = kStandardTemplates;
    std::unique_ptr<CMetaModele> m_pMetaModele;
    std::unique_ptr<CListObjetsTypes> m_pObjetTypes;
    std::unique_ptr<CListModelesTypes> m_pModelesTypes;
    std::unique_ptr<CListDrawingTools> m_pDrawingTools;
    std::unique_ptr<CRecentFileList> m_pWksRecentList;
    CDocTemplate* m_pCheckTemplate = nullptr; // the application's
    std::unique_ptr<CCheckResultsOpener> m_pCheckResultsOpener;
    CCheckResultsOpener* m_pPreviousCheckResultsOpener = nullptr;
    CDocTemplate* m_pEditTemplate = nullptr;  // the application's
    int m_nOpenFilterIndex = 1;
    BOOL m_bStarting = FALSE;
    BOOL m_bAutoSaving = FALSE;
    CMessageDoc* m_pOpeningModel = nullptr;
    CString m_strCommandLineFile;
    std::function<CTime()> m_clock;
    // The automatic save's last time; unset until the first idle call that finds it on.
    BOOL m_bAutoSaveStamped = FALSE;
    CTime m_autoSaveStamp;
    std::unique_ptr<CWindowDialogHosts> m_pDialogHosts;
    CSize m_sizePageMm{0, 0};
    CSize m_sizePagePixels{0, 0};
    CSize m_sizePageTwips{0, 0};
    BOOL m_bPageSizeRead = FALSE;
    BOOL m_bLineCaps = FALSE;
    // The page kept aside while a document prints on another printer.
    struct SavedPage {
        CSize mm{0, 0}, pixels{0, 0}, twips{0, 0};
        BOOL lineCaps = FALSE;
    } m_savedPage;
    std::shared_ptr<DEVMODE> m_hDevMode;
    std::shared_ptr<DEVNAMES> m_hDevNames;
    CListeStyleRTF m_fontList;
    CListeStyleRTF m_colorList;

private:
    // The page of the printer the device context stands for.
    void ReadPage(CDC& printer);
    // Every open diagram lays its pages out again on the new page.
    void RecomputeViewPageLayouts();
    std::optional<CApplicationHostsInstallation> m_installedHosts;
    CDocumentationStylesHost* m_pPreviousStylesHost = nullptr;
    // What the diagram views reach of the model transformations.
    CTransformationService m_transformations;
    CTransformationHost* m_pPreviousTransformationHost = nullptr;
    // What the model reaches of the database generations.
    CDatabaseGenerationService m_databaseGenerations;
    CDatabaseGenerationHost* m_pPreviousDatabaseGenerationHost = nullptr;
    CExchangeService m_exchange;
    CExchangeHost* m_pPreviousExchangeHost = nullptr;
    // What the imports reach of the automatic layout.
    CLayoutService m_layout;
    CLayoutHost* m_pPreviousLayoutHost = nullptr;
};

// The running workbench application, null when the running application
// object is not one (tests of single classes).
CWorkbenchApp* GetWorkbenchApp();
