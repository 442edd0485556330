#pragma once
// Printing. The one printer is a PDF writer: a document's pages go to a PDF
// file, chosen in the print dialog or asked for when the document starts.
//  - CPrinterDC draws a document page by page; its device is the printable
//    part of the page at the printer's resolution, so mapping modes work as
//    on the screen.
//  - DEVMODE and DEVNAMES carry the printer settings (paper, orientation,
//    copies, resolution, margins; the output file as the port).
//  - CPrintDialog asks for them, CPrintInfo carries a print job's pages and
//    state between the view and its print loop.
//
// No Qt header is included here.

#include "platform/draw/DC.h"
#include "platform/ui/CommonDialogs.h"

#include <memory>

// GetDeviceCaps indexes of the paper (device pixels): its whole size and where
// the printable part starts on it.
enum : int { PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };

// DEVMODE fields, orientations and paper sizes.
enum : DWORD { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_COPIES = 0x100, DM_PRINTQUALITY = 0x400 };
enum : short { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : short { DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11 };

// The printer mode.
struct DEVMODE {
    CString dmDeviceName = "PDF";
    DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4; // an unknown size prints on A4
    short dmCopies = 1;
    short dmPrintQuality = 300; // dots per inch on both axes (72 to 1200, else 300)
    // This printer's own part: the unprinted margins of the paper, in tenths
    // of a millimetre (left, top, right, bottom of the page as it is printed).
    RECT dmMargins;
};

// The printer's names. The port is the output file; empty: asked for when a document starts.
struct DEVNAMES {
    CString strDriver = "PDF";
    CString strDevice = "PDF";
    CString strOutput;
    BOOL bDefault = TRUE;
};

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCTSTR lpszDocName = nullptr;
    LPCTSTR lpszOutput = nullptr; // the file to write, in place of the printer's port
    LPCTSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};

// What the document calls answer when they fail.
constexpr int SP_ERROR = -1;

// Asks for the PDF file that the document `docName` is printed to (the
// print-to-file dialog, proposing the document's name); FALSE when declined.
BOOL AfxAskPrintOutputFile(const CString& docName, CString& path);

// A device context on the printer. Drawing between StartPage and EndPage
// lands on that page; outside a document it only measures, at the printer's
// resolution. A document not ended (destruction, failure) leaves no file.
class CPrinterDC : public CDC {
    DECLARE_DYNAMIC(CPrinterDC)
public:
    explicit CPrinterDC(const DEVMODE& mode = DEVMODE(), const CString& output = CString());
    ~CPrinterDC() override;

    // A job number above 0, or SP_ERROR: a document already started, no
    // output file (the user declined to name one), or a file that cannot be written.
    int StartDoc(const DOCINFO* info);
    int StartDoc(LPCTSTR docName);
    int StartPage();
    int EndPage();
    // Above 0 once the file holds the whole document; SP_ERROR (and no file
    // written) when it could not be completed.
    int EndDoc();
    int AbortDoc();

    // Answers the paper's sizes and offsets too; the rest as any device context.
    int GetDeviceCaps(int index) const override;
    // The printer draws the ends of wide lines as the pen asks: it supports SETLINECAP.
    int Escape(int escape, int inputSize, const char* input, void* output) override;

    const DEVMODE& GetDevMode() const { return m_mode; }
    CString GetOutput() const { return m_output; }
    int GetPageCount() const { return m_pages; }

private:
    struct Doc;
    DEVMODE m_mode;
    CString m_output;
    void AttachMeasuring();

    int m_dpi = 300;
    CSize m_paper;     // the whole paper, in device pixels
    CPoint m_offset;   // where the printable part starts on it
    CSize m_printable; // the printable part: HORZRES × VERTRES
    CSize m_printableMm;
    std::unique_ptr<Doc> m_doc;
    int m_pages = 0;
};

// A device context for a printer's settings (the default ones for null);
// deleted with DeleteDC. The handle is the CPrinterDC's.
HDC CreatePrinterDC(const DEVMODE* mode, const DEVNAMES* names);
// Deletes a device context made by CreatePrinterDC; FALSE for any other handle.
BOOL DeleteDC(HDC dc);

// Print dialog flags.
enum : DWORD {
    PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8,
    PD_COLLATE = 0x10, PD_PRINTTOFILE = 0x20, PD_PRINTSETUP = 0x40, PD_NOWARNING = 0x80, PD_RETURNDC = 0x100,
    PD_RETURNIC = 0x200, PD_RETURNDEFAULT = 0x400, PD_SHOWHELP = 0x800, PD_ENABLEPRINTTEMPLATE = 0x4000,
    PD_USEDEVMODECOPIES = 0x40000, PD_DISABLEPRINTTOFILE = 0x80000, PD_HIDEPRINTTOFILE = 0x100000,
};

// The print dialog's parameters. The mode and names are shared handles: the
// dialog replaces them with new ones on OK, so that whoever gave them keeps
// theirs until they take the new ones. Null: the default printer.
struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 1;
    WORD nToPage = 1;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
    HDC hDC = nullptr; // with PD_RETURNDC, the printer's device context after OK
    std::shared_ptr<DEVMODE> hDevMode;
    std::shared_ptr<DEVNAMES> hDevNames;
    // With PD_ENABLEPRINTTEMPLATE: the dialog template shown in place of the standard dialog.
    UINT nPrintTemplate = 0;
};

// The print dialog, or with `printSetupOnly` the print set-up dialog.
// Controls of a custom template that this class fills and reads: the printer
// description (1088) and the number of copies (1154).
class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);

    // IDOK with the choices in m_pd (and a new device context with
    // PD_RETURNDC), or IDCANCEL with nothing changed. PD_RETURNDEFAULT takes
    // the default printer without showing anything.
    INT_PTR DoModal() override;
    // The default printer's settings, without a dialog; with PD_RETURNDC its device context too.
    BOOL GetDefaults();
    // A device context for the settings in m_pd, kept in m_pd.hDC (delete it with DeleteDC).
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    DEVMODE* GetDevMode() const { return m_pd.hDevMode.get(); }

    int GetCopies() const;
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;

    PRINTDLG m_pd;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Takes the answer's choices into m_pd.
    void Apply(const CommonDialogAnswer& answer);
    BOOL FinishOk();
};

// A print job as the view's print loop passes it around. It owns its dialog
// (which a view may replace) and deletes the device context the dialog made.
class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;  // printed without asking
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;
    CString m_strPageDesc; // format of the page indication: "Page %u\nPages %u-%u\n"
    void* m_lpUserData = nullptr;
    CRect m_rectDraw; // the page's drawing area, in logical units
};

// Page setup flags.
enum : DWORD {
    PSD_MARGINS = 0x2, PSD_INTHOUSANDTHSOFINCHES = 0x4, PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
    PSD_DISABLEMARGINS = 0x10, PSD_DISABLEPRINTER = 0x20, PSD_RETURNDEFAULT = 0x400,
};

// The page setup dialog's parameters: the margins (with PSD_MARGINS, in the
// unit the flags name, thousandths of an inch by default) and the printer, shared as in PRINTDLG.
struct PAGESETUPDLG {
    DWORD Flags = 0;
    RECT rtMargin;
    std::shared_ptr<DEVMODE> hDevMode;
    std::shared_ptr<DEVNAMES> hDevNames;
};

// The page setup dialog: paper, orientation and the four margins.
class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES, CWnd* parent = nullptr);

    // IDOK with the choices in m_psd (new mode and names handles), or
    // IDCANCEL with nothing changed. Margins the user cannot mean (negative)
    // come back as 0.
    INT_PTR DoModal() override;
    void GetMargins(RECT* margins, RECT* minMargins) const;
    CString GetDeviceName() const;

    PAGESETUPDLG m_psd;
};
