#pragma once
// The common dialogs: open and save a file, choose a colour, a font or a
// folder. Results come back in the original forms (a path with its title and
// extension and the filter index; a COLORREF; a LOGFONT). Qt's own widget
// dialogs are shown (never the desktop's native ones, so they also run
// offscreen). A test installs a hook with SetCommonDialogHook that answers in
// place of the user; no dialog is shown then.

#include "platform/ui/Dialog.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Options of the open and save dialogs. OFN_READONLY also comes back in the
// flags when the read-only box was ticked.
enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008, // our dialogs never change the current directory
    OFN_SHOWHELP = 0x00000010,
    OFN_ENABLETEMPLATE = 0x00000040,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000,
};

// Options of the colour dialog (Qt's dialog is always the full one and takes any colour).
enum : DWORD { CC_RGBINIT = 0x00000001, CC_FULLOPEN = 0x00000002, CC_ANYCOLOR = 0x00000100 };

// Options of the font dialog. Printer fonts, the Apply button and the style
// choice have no counterpart in Qt's dialog: those flags are carried to the
// hook and otherwise change nothing.
enum : DWORD {
    CF_SCREENFONTS = 0x00000001,
    CF_PRINTERFONTS = 0x00000002,
    CF_BOTH = 0x00000003,
    CF_INITTOLOGFONTSTRUCT = 0x00000040,
    CF_EFFECTS = 0x00000100, // underline, strike-out and colour can be chosen
    CF_APPLY = 0x00000200,
    CF_FORCEFONTEXIST = 0x00010000,
    CF_NOSTYLESEL = 0x00100000,
};

// What a common dialog is about to ask, as a test hook sees it.
enum class CommonDialogKind { FileOpen, FileSave, Color, Font, Folder, Print, PageSetup };

// The print dialog's choices (Printing.h gives the meaning of the values).
struct PrintDialogChoices {
    DWORD range = 0; // PD_ALLPAGES, PD_PAGENUMS or PD_SELECTION
    WORD fromPage = 1;
    WORD toPage = 1;
    WORD minPage = 1;
    WORD maxPage = 0xFFFF;
    WORD copies = 1;
    short orientation = 1; // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE
    short paperSize = 9;   // a DMPAPER_ size
};

struct CommonDialogRequest {
    CommonDialogKind kind = CommonDialogKind::FileOpen;
    CWnd* owner = nullptr;
    CString title; // as the dialog shows it (the default title when the caller gave none)
    DWORD flags = 0;

    // File dialogs: (label, patterns separated by ';') in order; filterIndex
    // counts from 1 (0 when there are no filters).
    std::vector<std::pair<CString, CString>> filters;
    int filterIndex = 0;
    CString initialDir;  // file dialogs and folder choice: where it opens (empty: the current directory)
    CString initialFile; // the file name proposed, possibly with a folder
    CString defaultExt;  // appended, with a dot, to a chosen name without extension
    BOOL readOnlyBox = FALSE; // the read-only box is shown (open dialog without OFN_HIDEREADONLY)
    BOOL readOnly = FALSE;    // and is ticked at the start
    CString readOnlyText;     // its label
    // Answers refused so far (file not found, replacement declined...): the
    // dialog stays open and asks again.
    int refused = 0;

    // Folder choice: the text above the folders and the folder the choice is kept under.
    CString prompt;
    CString rootFolder;

    // Colour dialog: the initial colour; font dialog: the text colour.
    COLORREF color = 0;
    std::array<COLORREF, 16> customColors{};
    // Font dialog: the initial font (all zero when the caller gave none).
    LOGFONT font;
    // Print dialog (PD_PRINTSETUP in the flags for the set-up variant): the
    // choices it starts from; initialFile is the output file.
    PrintDialogChoices print;
    // Page setup (paper and orientation in `print`): the margins it starts
    // from, in thousandths of an inch or hundredths of a millimetre as the flags say.
    RECT margins;
    // Font and file dialogs: push buttons the caller adds beside OK and
    // Cancel (id, caption with "&"); pressing one ends the dialog with its id.
    std::vector<std::pair<UINT, CString>> extraButtons;
};

struct CommonDialogAnswer {
    int result = IDCANCEL; // IDOK, IDCANCEL or the id of one of the request's extra buttons
    std::vector<CString> paths; // chosen files (several with OFN_ALLOWMULTISELECT), or the folder
    int filterIndex = 0;        // 0: the filter shown at the start
    BOOL readOnly = FALSE;
    COLORREF color = 0;
    std::optional<std::array<COLORREF, 16>> customColors; // when the user changed them
    LOGFONT font;
    PrintDialogChoices print; // the output file is paths[0]
    RECT margins;             // page setup, in the request's unit
};

using CCommonDialogHook = std::function<CommonDialogAnswer(const CommonDialogRequest&)>;
// Installs the hook (empty: the real dialogs) and returns the previous one.
CCommonDialogHook SetCommonDialogHook(CCommonDialogHook hook);
// The hook installed (empty when the real dialogs are shown).
CCommonDialogHook GetCommonDialogHook();

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* parent) : CDialog(0, parent) {}

    // A push button of the caller's beside OK and Cancel (font and file
    // dialogs): pressing it ends the dialog, and DoModal answers `id`.
    void AddExtraButton(UINT id, const CString& caption) { m_extraButtons.emplace_back(id, caption); }

protected:
    std::vector<std::pair<UINT, CString>> m_extraButtons;
};

// The open and save dialogs' parameters, as the original's structure holds them.
struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrFilter = nullptr; // "label\0patterns\0...\0\0"
    DWORD nFilterIndex = 1;        // from 1; the filter chosen comes back here
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    LPCTSTR lpstrDefExt = nullptr;
    // With OFN_ENABLETEMPLATE: the program's dialog template (MAKEINTRESOURCE id)
    // run in place of the standard dialog; see CFileDialog.
    LPCTSTR lpTemplateName = nullptr;
};

// The standard controls of a file dialog template (the old-style dialog's):
// the file name, the files and folders of the current folder, the current
// folder shown, the file types, the drives and the read-only box.
enum : UINT {
    IDC_FILE_NAME = 1152, IDC_FILE_LIST = 1120, IDC_FOLDER_LIST = 1121, IDC_FOLDER_SHOWN = 1088,
    IDC_FILE_TYPES = 1136, IDC_DRIVES = 1137, IDC_READ_ONLY = 1040,
};

// A file dialog given no folder (m_ofn.lpstrInitialDir) and a file name
// without one opens in the folder of the document the user works in (the
// main window's active one), when that document has a file; else in the
// current directory.
class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is given as "Modèles (*.mcd)|*.mcd|Tous (*.*)|*.*||" (several
    // patterns of one entry separated by ';').
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK once a name passed the checks the flags ask for, else IDCANCEL.
    INT_PTR DoModal() override;

    CString GetPathName() const; // the first file chosen (before: the initial file name)
    CString GetFileName() const; // its name with extension
    CString GetFileExt() const;  // its extension without the dot
    CString GetFileTitle() const; // its name without extension
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The files chosen with OFN_ALLOWMULTISELECT.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    OPENFILENAME m_ofn;

protected:
    // With OFN_ENABLETEMPLATE the template's own dialog runs: this class fills
    // its standard controls, moves between folders on a double click or a
    // folder typed as the name, and on OK checks the name as the flags ask
    // before closing. A derived class adds its controls' handlers.
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFileSelected();
    void OnFileChosen();
    void OnFolderChosen();
    void OnTypeChosen();
    DECLARE_MESSAGE_MAP()
    // The folder a template's lists show.
    const CString& GetFolder() const { return m_strFolder; }

    BOOL m_bOpenFileDialog;
    CString m_strReadOnlyText; // label of the read-only box

private:
    CommonDialogRequest BuildRequest() const;
    // Appends the default extension and runs the checks of the flags; FALSE
    // (after telling the user) when the dialog must stay open.
    BOOL AcceptPaths(const CommonDialogRequest& request, std::vector<CString>& paths) const;

    // The template's folder lists: the folder shown and the patterns listed.
    void FillTemplateLists();
    UINT TemplateId() const;

    bool m_bRunningTemplate = false;
    CString m_strFolder;
    CString m_strPatterns; // a pattern typed as the name, else the chosen type's

    CString m_strDefExt;
    CString m_strFilter; // with NULs, as m_ofn.lpstrFilter points to it
    CString m_strFileName;
    std::vector<CString> m_paths;
};

struct CHOOSECOLOR {
    DWORD Flags = 0;
    COLORREF rgbResult = 0;       // initial colour in, chosen colour out
    COLORREF* lpCustColors = nullptr; // 16 colours, updated by the dialog
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // The custom colours are shared by the whole run unless the caller points
    // m_cc.lpCustColors at its own 16.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;
};

struct CHOOSEFONT {
    DWORD Flags = 0;
    LOGFONT* lpLogFont = nullptr; // initial font in (CF_INITTOLOGFONTSTRUCT), chosen font out
    COLORREF rgbColors = 0;       // text colour in and out (CF_EFFECTS)
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // With `initial`, the dialog starts from that font and writes the chosen
    // one back into it on OK.
    explicit CFontDialog(LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    void GetCurrentFont(LOGFONT* font) const { *font = m_lf; }
    COLORREF GetColor() const { return m_cf.rgbColors; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;
};

// Asks for a folder. `caption` titles the dialog (a default title when
// empty), `prompt` is shown above the folders, `rootFolder` (when given)
// keeps the choice inside that folder, and `validate` (when given) is asked
// at each selection whether OK may be pressed, with a status text to show.
// TRUE with `chosen` set (no trailing separator) when the user chose one.
using FolderValidator = std::function<BOOL(const CString& path, CString& statusText)>;
BOOL AfxBrowseForFolder(CWnd* owner, const CString& caption, const CString& initialFolder, CString& chosen,
                        const CString& prompt = CString(), const CString& rootFolder = CString(),
                        FolderValidator validate = {});
