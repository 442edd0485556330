/*
 * Turns print settings into PDF output, and runs the print, print set-up and page set-up dialogs
 * that edit those settings. A dialog's DoModal builds a request, hands it to an installed hook or
 * else to a Qt dialog, then checks the answer and stores it in new DEVMODE and DEVNAMES objects.
 * CreatePrinterDC makes a CPrinterDC from these and registers it, so that DeleteDC can tell its
 * own handles from others. The device context measures from the start, but drawing reaches paper
 * only between StartDoc and EndDoc or AbortDoc, with StartPage and EndPage paired inside. LayoutOf
 * is the one source of page geometry, so measuring and the written PDF agree.
 */
#include "platform/ui/Printing.h"

#include "platform/core/Path.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CPrinterDC, CDC)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {

// Language 1 picks the English text and any other value the French one. Both arguments are string
// literals here, so the returned pointer stays valid for as long as a dialog or file box keeps it.
const char* Text(const char* french, const char* english) { return AfxGetResourceLanguage() == 1 ? english : french; }
QString ToQ(const char* utf8) { return QString::fromUtf8(utf8); }
QString ToQ(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

constexpr int kDefaultDpi = 300;
constexpr WORD kMaxCopies = 9999;

struct PaperSize {
    short code;
    QPageSize::PageSizeId id;
    const char* name;
};
// The order matters: A4 comes first and is the entry the paper list falls back to, as LayoutOf
// does too. A paper has to be in this table to be offered, accepted from an answer and laid out.
const PaperSize kPapers[] = {
    {DMPAPER_A4, QPageSize::A4, "A4"},          {DMPAPER_A3, QPageSize::A3, "A3"},
    {DMPAPER_A5, QPageSize::A5, "A5"},          {DMPAPER_LETTER, QPageSize::Letter, "Letter"},
    {DMPAPER_LEGAL, QPageSize::Legal, "Legal"},
};

bool KnownPaper(short code)
{
    return std::any_of(std::begin(kPapers), std::end(kPapers), [code](const PaperSize& p) { return p.code == code; });
}

// Values outside 72 to 1200, including zero and the negative quality codes Windows allows in this
// field, give 300. So 600 stays 600, while -4 becomes 300.
int DpiOf(const DEVMODE& mode)
{
    return mode.dmPrintQuality >= 72 && mode.dmPrintQuality <= 1200 ? mode.dmPrintQuality : kDefaultDpi;
}

// The page as the mode describes it. Margins are kept to less than 40% of the
// page each way, so that something is always printable.
QPageLayout LayoutOf(const DEVMODE& mode)
{
    // A paper code missing from the table leaves A4 in place, so there is a valid page size
    // whatever the mode holds.
    QPageSize::PageSizeId id = QPageSize::A4;
    for (const PaperSize& p : kPapers)
        if (p.code == mode.dmPaperSize)
            id = p.id;
    const QPageLayout::Orientation orientation =
        mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(QPageSize(id), orientation, QMarginsF(), QPageLayout::Millimeter);
    // The size is read after the orientation has been applied, so the margin limits follow the
    // turned page: the width of landscape A4 is 297 mm, not 210.
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size();
    // Mode margins are in tenths of a millimetre. On portrait A4 a left margin of 250 gives 25 mm,
    // while 1000 would be 100 mm and is cut to 210 * 0.4 = 84 mm. Negative margins become 0. Two
    // opposite margins take at most 80% of the page between them.
    const auto mm = [](LONG tenths, double limit) { return std::clamp(tenths / 10.0, 0.0, limit * 0.4); };
    layout.setMargins(QMarginsF(mm(mode.dmMargins.left, page.width()), mm(mode.dmMargins.top, page.height()),
                                mm(mode.dmMargins.right, page.width()), mm(mode.dmMargins.bottom, page.height())));
    return layout;
}

// Device contexts handed out as handles, so that DeleteDC deletes only those.
std::set<CDC*>& PrinterDCs()
{
    // Holds a CDC* for each handle not yet deleted. CreatePrinterDC adds to it and DeleteDC
    // removes; a CPrinterDC built directly is not in it and has to be deleted by its owner.
    static std::set<CDC*> dcs;
    return dcs;
}

int NextJob()
{
    // Job numbers start at 1 and grow for the life of the process, so a StartDoc that worked
    // returns a positive number.
    static int job = 0;
    return ++job;
}

// The upper bound is raised to lo when it lies below it, because std::clamp is undefined for
// reversed bounds. For example, page 5 with bounds 3 and 1 is clamped to 3..3 and gives 3.
WORD ClampPage(WORD page, WORD lo, WORD hi) { return std::clamp(page, lo, std::max(lo, hi)); }

// ---------------------------------------------------------------------------
// The dialog on the screen

// The paper group of the print and page-setup dialogs: size and orientation.
struct PaperChoice {
    QComboBox* size;
    QRadioButton* landscape;
};

// Adds the group to the dialog's layout and returns the two controls the caller reads after OK.
// Portrait needs no pointer, since a landscape button that is not checked means portrait. The
// widgets belong to the dialog through their Qt parents, so the pointers are good only while the
// dialog lives.
PaperChoice AddPaperGroup(QDialog& dialog, QVBoxLayout& layout, const PrintDialogChoices& in)
{
    auto* paper = new QGroupBox(ToQ(Text("Papier", "Paper")), &dialog);
    auto* paperForm = new QFormLayout(paper);
    auto* size = new QComboBox(paper);
    for (const PaperSize& p : kPapers)
        size->addItem(QString::fromLatin1(p.name), static_cast<int>(p.code));
    // findData gives -1 for a paper that is not in the list, and max turns that into entry 0, A4.
    size->setCurrentIndex(std::max(0, size->findData(static_cast<int>(in.paperSize))));
    paperForm->addRow(ToQ(Text("Taille :", "Size:")), size);
    auto* portrait = new QRadioButton(ToQ(Text("Portrait", "Portrait")), paper);
    auto* landscape = new QRadioButton(ToQ(Text("Paysage", "Landscape")), paper);
    (in.orientation == DMORIENT_LANDSCAPE ? landscape : portrait)->setChecked(true);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    paperForm->addRow(ToQ(Text("Orientation :", "Orientation:")), orientationRow);
    layout.addWidget(paper);
    return {size, landscape};
}

// Shows the dialog for both printing and set-up, and reports the choices without touching the
// CPrintDialog; Apply does that. With PD_PRINTSETUP the range and copies controls are not made,
// their pointers stay null, and the later reads are skipped under the same test.
CommonDialogAnswer ShowPrintDialog(const CommonDialogRequest& request)
{
    EnsureQtApplication();
    CWnd* ownerWnd = request.owner ? request.owner : AfxGetMainWnd();
    QWidget* owner = ownerWnd && ownerWnd->GetWidget() ? ownerWnd->GetWidget()->window() : nullptr;
    const bool setup = (request.flags & PD_PRINTSETUP) != 0;
    const PrintDialogChoices& in = request.print;

    const CActivationKeeper activation;
    QDialog dialog(owner);
    DecorateAsSystemDialog(&dialog);
    dialog.setWindowTitle(ToQ(request.title));
    auto* layout = new QVBoxLayout(&dialog);

    auto* printer = new QGroupBox(ToQ(Text("Imprimante", "Printer")), &dialog);
    auto* printerForm = new QFormLayout(printer);
    printerForm->addRow(ToQ(Text("Nom :", "Name:")), new QLabel(QStringLiteral("PDF"), printer));
    auto* output = new QLineEdit(ToQ(request.initialFile), printer);
    output->setObjectName(QStringLiteral("output"));
    auto* browse = new QPushButton(ToQ(Text("Parcourir...", "Browse...")), printer);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(output, 1);
    outputRow->addWidget(browse);
    printerForm->addRow(ToQ(Text("Fichier :", "File:")), outputRow);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, output] {
        QFileDialog files(&dialog, ToQ(Text("Imprimer dans un fichier", "Print to File")));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setNameFilter(ToQ(Text("Documents PDF (*.pdf)", "PDF documents (*.pdf)")));
        // Adds "pdf" to a name chosen in the file box without a suffix, so "report" becomes
        // "report.pdf". A name typed straight into the edit field does not pass through here and
        // is taken as written.
        files.setDefaultSuffix(QStringLiteral("pdf"));
        if (!output->text().isEmpty())
            files.selectFile(output->text());
        if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
            output->setText(files.selectedFiles().constFirst());
    });
    layout->addWidget(printer);

    const PaperChoice paper = AddPaperGroup(dialog, *layout, in);
    QComboBox* size = paper.size;
    QRadioButton* landscape = paper.landscape;

    QRadioButton* all = nullptr;
    QRadioButton* pages = nullptr;
    QRadioButton* selection = nullptr;
    QSpinBox* from = nullptr;
    QSpinBox* to = nullptr;
    QSpinBox* copies = nullptr;
    if (!setup) {
        auto* range = new QGroupBox(ToQ(Text("Étendue d'impression", "Print range")), &dialog);
        auto* rangeLayout = new QVBoxLayout(range);
        all = new QRadioButton(ToQ(Text("&Tout", "&All")), range);
        rangeLayout->addWidget(all);
        pages = new QRadioButton(ToQ(Text("&Pages", "&Pages")), range);
        from = new QSpinBox(range);
        to = new QSpinBox(range);
        // The range has to be set before the values: a new QSpinBox runs from 0 to 99 and setValue
        // clamps, so page 150 would otherwise be shown as 99.
        for (QSpinBox* box : {from, to})
            box->setRange(in.minPage, std::max(in.minPage, in.maxPage));
        from->setValue(in.fromPage);
        to->setValue(in.toPage);
        // The two boxes push each other so that "from" does not pass "to". With 2 to 5 shown,
        // setting "from" to 7 moves "to" to 7; the second connection then computes min(7, 7),
        // which changes nothing, and the exchange of signals stops there.
        QObject::connect(from, &QSpinBox::valueChanged, to, [to](int v) { to->setValue(std::max(to->value(), v)); });
        QObject::connect(to, &QSpinBox::valueChanged, from, [from](int v) { from->setValue(std::min(from->value(), v)); });
        auto* pagesRow = new QHBoxLayout;
        pagesRow->addWidget(pages);
        pagesRow->addWidget(new QLabel(ToQ(Text("de", "from")), range));
        pagesRow->addWidget(from);
        pagesRow->addWidget(new QLabel(ToQ(Text("à", "to")), range));
        pagesRow->addWidget(to);
        pagesRow->addStretch(1);
        rangeLayout->addLayout(pagesRow);
        const bool pageNumbers = !(request.flags & PD_NOPAGENUMS);
        pages->setEnabled(pageNumbers);
        from->setEnabled(pageNumbers);
        to->setEnabled(pageNumbers);
        selection = new QRadioButton(ToQ(Text("&Sélection", "&Selection")), range);
        selection->setEnabled(!(request.flags & PD_NOSELECTION));
        rangeLayout->addWidget(selection);
        // A requested range counts only if its button is enabled, and pages win over selection
        // when both bits are set. Otherwise the choice falls back to the whole document, so no
        // disabled button starts out checked.
        if ((in.range & PD_PAGENUMS) && pageNumbers)
            pages->setChecked(true);
        else if ((in.range & PD_SELECTION) && selection->isEnabled())
            selection->setChecked(true);
        else
            all->setChecked(true);
        layout->addWidget(range);

        auto* copiesRow = new QFormLayout;
        copies = new QSpinBox(&dialog);
        copies->setObjectName(QStringLiteral("copies"));
        copies->setRange(1, kMaxCopies);
        copies->setValue(std::max<int>(1, in.copies));
        copiesRow->addRow(ToQ(Text("Nombre de &copies :", "Number of &copies:")), copies);
        layout->addLayout(copiesRow);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQ(Text("Annuler", "Cancel")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    CommonDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    answer.paths.push_back(FromNativePath(output->text().toStdString()));
    // Starts from the incoming choices, so that fields this dialog does not ask for, such as the
    // page limits, or the range and copies in set-up mode, go back unchanged.
    answer.print = in;
    answer.print.paperSize = static_cast<short>(size->currentData().toInt());
    answer.print.orientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (!setup) {
        answer.print.range = pages->isChecked() ? PD_PAGENUMS : selection->isChecked() ? PD_SELECTION : PD_ALLPAGES;
        answer.print.fromPage = static_cast<WORD>(from->value());
        answer.print.toPage = static_cast<WORD>(to->value());
        answer.print.copies = static_cast<WORD>(copies->value());
    }
    return answer;
}

} // namespace

// ---------------------------------------------------------------------------
// CPrinterDC

struct CPrinterDC::Doc {
    // The file is declared before the writer because the writer is built on its address. Members
    // are destroyed in reverse order, so the painter goes first, then the writer it paints on,
    // then the file.
    explicit Doc(const QString& path) : file(path), writer(&file) {}
    QSaveFile file; // the PDF appears whole at the end, or not at all
    QPdfWriter writer;
    QPainter painter;
    bool pageOpen = false;
};

// Fixes the geometry for the life of the object; the copy of the mode is used again by StartDoc,
// so the PDF gets the same layout. Letter paper at 300 dots per inch is 2550 by 3300 pixels. With
// 25.4 mm margins on each side the offset is (300, 300) and the printable part 1950 by 2700.
CPrinterDC::CPrinterDC(const DEVMODE& mode, const CString& output) : m_mode(mode), m_output(output)
{
    m_bPrinting = TRUE;
    m_dpi = DpiOf(mode);
    const QPageLayout layout = LayoutOf(mode);
    const QRect full = layout.fullRectPixels(m_dpi);
    const QRect paint = layout.paintRectPixels(m_dpi);
    m_paper = CSize(full.width(), full.height());
    m_offset = CPoint(paint.left(), paint.top());
    m_printable = CSize(paint.width(), paint.height());
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    m_printableMm = CSize(static_cast<LONG>(std::lround(paintMm.width())), static_cast<LONG>(std::lround(paintMm.height())));
    AttachMeasuring();
}

CPrinterDC::~CPrinterDC()
{
    // A document still open here was not finished by EndDoc, so it is dropped and no PDF is left
    // from it. AbortDoc goes back to measuring, which is why the painter is detached afterwards in
    // both cases.
    if (m_doc)
        AbortDoc();
    DetachPainter();
}

void CPrinterDC::AttachMeasuring()
{
    // Outside a document there is no page to draw on: the device measures at
    // the printer's resolution and drawing goes nowhere.
    AttachPainter(nullptr, CRect(0, 0, m_printable.cx, m_printable.cy), DT_RASPRINTER, m_dpi);
}

// Proposes a file named after the document and lets the user change it. Slashes in the name would
// read as folders, so "a/b" is proposed as "a_b.pdf". On cancel it returns FALSE and leaves `path`
// as it was.
BOOL AfxAskPrintOutputFile(const CString& docName, CString& path)
{
    CString proposed = docName.IsEmpty() ? CString("document") : docName;
    proposed.Replace('/', '_');
    proposed.Replace('\\', '_');
    CFileDialog files(FALSE, "pdf", proposed + ".pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                      Text("Documents PDF (*.pdf)|*.pdf||", "PDF documents (*.pdf)|*.pdf||"));
    files.m_ofn.lpstrTitle = Text("Imprimer dans un fichier", "Print to File");
    if (files.DoModal() != IDOK)
        return FALSE;
    path = files.GetPathName();
    return TRUE;
}

int CPrinterDC::StartDoc(LPCTSTR docName)
{
    DOCINFO info;
    info.lpszDocName = docName;
    return StartDoc(&info);
}

int CPrinterDC::StartDoc(const DOCINFO* info)
{
    // One document at a time: a second StartDoc fails and leaves the open one as it is.
    if (m_doc)
        return SP_ERROR;
    const CString docName = info && info->lpszDocName ? CString(info->lpszDocName) : CString();
    // The output is looked for in three places: the file given in `info`, then the one the device
    // context was made with, then the user. Cancelling the question makes StartDoc fail before a
    // file is opened.
    CString output = info && info->lpszOutput && *info->lpszOutput ? CString(info->lpszOutput) : m_output;
    // As printing to a file does: the file is named when the document starts.
    if (output.IsEmpty() && !AfxAskPrintOutputFile(docName, output))
        return SP_ERROR;

    // The document is built in a local pointer and moved to m_doc only when file, writer and
    // painter are ready. A failure on the way therefore leaves the object measuring, with no
    // document open.
    auto doc = std::make_unique<Doc>(QString::fromStdString(ToNativePath(output)));
    if (!doc->file.open(QIODevice::WriteOnly))
        return SP_ERROR;
    // Resolution and layout have to be set before painter.begin, which starts the PDF and its
    // first page with them.
    doc->writer.setResolution(m_dpi);
    doc->writer.setPageLayout(LayoutOf(m_mode));
    doc->writer.setTitle(ToQ(docName));
    if (!doc->painter.begin(&doc->writer)) {
        doc->file.cancelWriting();
        return SP_ERROR;
    }
    m_doc = std::move(doc);
    m_pages = 0;
    DetachPainter();
    // The bounds and resolution are those of the measuring state, so text measured before StartDoc
    // has the same size on the page. The painter's origin is the top-left corner of the printable
    // part, not of the paper.
    AttachPainter(&m_doc->painter, CRect(0, 0, m_printable.cx, m_printable.cy), DT_RASPRINTER, m_dpi);
    m_bPrinting = TRUE;
    return NextJob();
}

int CPrinterDC::StartPage()
{
    // Pages do not nest: a page has to be closed by EndPage before the next one starts.
    if (!m_doc || m_doc->pageOpen)
        return SP_ERROR;
    // The writer opens the first page by itself.
    if (m_pages > 0 && !m_doc->writer.newPage())
        return SP_ERROR;
    m_doc->pageOpen = true;
    // Counts the pages started in this document. It is 0 at the first StartPage, so no newPage is
    // asked for; at the second it is 1 and the writer moves on to a new page.
    ++m_pages;
    return 1;
}

int CPrinterDC::EndPage()
{
    if (!m_doc || !m_doc->pageOpen)
        return SP_ERROR;
    // Only marks the page as closed. The break to a new sheet is made by the next StartPage, so
    // the last page is not followed by an empty one.
    m_doc->pageOpen = false;
    return 1;
}

// Finishes the PDF and puts it in place. The result is 1 only if the painter ended, the file had
// no error and the commit worked. Whatever the result, the document is closed and the object
// measures again, so another StartDoc can follow.
int CPrinterDC::EndDoc()
{
    if (!m_doc)
        return SP_ERROR;
    // The device context has to let go of the painter before it ends, since the painter is
    // destroyed with m_doc below.
    DetachPainter();
    const bool ended = m_doc->painter.end();
    // The order counts: ending the painter writes the rest of the PDF, so the file's error is
    // looked at after that, and commit, which gives the file its final name, comes last.
    bool written = ended && m_doc->file.error() == QFileDevice::NoError && m_doc->file.commit();
    if (!written && !ended)
        m_doc->file.cancelWriting();
    m_doc.reset();
    AttachMeasuring();
    return written ? 1 : SP_ERROR;
}

int CPrinterDC::AbortDoc()
{
    if (!m_doc)
        return SP_ERROR;
    DetachPainter();
    m_doc->painter.end();
    // Discards what was written, so a file that already had the chosen name keeps its old content.
    m_doc->file.cancelWriting();
    m_doc.reset();
    AttachMeasuring();
    return 1;
}

// HORZRES, VERTRES and the two sizes in millimetres describe the printable part, the PHYSICAL
// values the whole sheet. For Letter at 300 dots per inch with 25.4 mm margins, HORZRES is 1950,
// PHYSICALWIDTH 2550, PHYSICALOFFSETX 300 and HORZSIZE 165 (165.1 rounded).
int CPrinterDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return m_printable.cx;
    case VERTRES: return m_printable.cy;
    case HORZSIZE: return m_printableMm.cx;
    case VERTSIZE: return m_printableMm.cy;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_dpi;
    case PHYSICALWIDTH: return m_paper.cx;
    case PHYSICALHEIGHT: return m_paper.cy;
    case PHYSICALOFFSETX: return m_offset.x;
    case PHYSICALOFFSETY: return m_offset.y;
    default: return CDC::GetDeviceCaps(index);
    }
}

int CPrinterDC::Escape(int escape, int inputSize, const char* input, void*)
{
    // Answers only the question whether an escape is supported, and needs at least an int of input
    // for it. Anything else returns 0, which means not supported.
    if (escape != QUERYESCSUPPORT || !input || inputSize < static_cast<int>(sizeof(int)))
        return 0;
    int asked = 0;
    // Copied byte by byte because a char pointer need not be aligned for an int.
    std::memcpy(&asked, input, sizeof asked);
    return asked == SETLINECAP ? 1 : 0;
}

HDC CreatePrinterDC(const DEVMODE* mode, const DEVNAMES* names)
{
    // Null settings are allowed: without a mode the defaults of DEVMODE are used, and without
    // names the output is empty, so StartDoc asks for a file unless its caller names one.
    auto* dc = new CPrinterDC(mode ? *mode : DEVMODE(), names ? names->strOutput : CString());
    PrinterDCs().insert(dc);
    // The cast to CDC* comes first because DeleteDC reads the handle back as a CDC* and looks that
    // pointer up in the registry. The caller owns the handle and ends it with DeleteDC.
    return reinterpret_cast<HDC>(static_cast<CDC*>(dc));
}

BOOL DeleteDC(HDC handle)
{
    CDC* dc = CDC::FromHandle(handle);
    // Erasing and checking are one step: an unknown handle, or one that was already deleted, is
    // not in the set, so the function returns FALSE and nothing is deleted twice.
    if (!handle || PrinterDCs().erase(dc) == 0)
        return FALSE;
    delete dc;
    return TRUE;
}

// ---------------------------------------------------------------------------
// CPrintDialog

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    // PD_RETURNIC is dropped because no information context is made here; a full device context is
    // the one kind on offer.
    m_pd.Flags = flags & ~PD_RETURNIC;
    // The print dialog hands back a device context; the set-up dialog only settings.
    m_pd.Flags |= printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
}

int CPrintDialog::GetCopies() const
{
    // The copies live in one of two places, chosen by PD_USEDEVMODECOPIES; Apply and OnOK write by
    // the same flag. As long as there is no device mode, nCopies answers even with the flag set.
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode)
        return m_pd.hDevMode->dmCopies;
    return m_pd.nCopies;
}

CString CPrintDialog::GetDeviceName() const { return m_pd.hDevNames ? m_pd.hDevNames->strDevice : DEVNAMES().strDevice; }
CString CPrintDialog::GetDriverName() const { return m_pd.hDevNames ? m_pd.hDevNames->strDriver : DEVNAMES().strDriver; }

CString CPrintDialog::GetPortName() const
{
    const CString output = m_pd.hDevNames ? m_pd.hDevNames->strOutput : CString();
    // "FILE:" is the Windows port name for printing to a file, given when no output file has been
    // chosen yet.
    return output.IsEmpty() ? CString("FILE:") : output;
}

// Fills in default settings without showing a dialog. It replaces the settings held so far, and
// makes a device context only when PD_RETURNDC is set, so not for the set-up dialog.
BOOL CPrintDialog::GetDefaults()
{
    m_pd.hDevMode = std::make_shared<DEVMODE>();
    m_pd.hDevNames = std::make_shared<DEVNAMES>();
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    // The :: is needed because this method hides the free function of the same name. The handle
    // goes into m_pd for the dialog's user to release; CPrintInfo does so in its destructor.
    m_pd.hDC = ::CreatePrinterDC(m_pd.hDevMode.get(), m_pd.hDevNames.get());
    return m_pd.hDC;
}

// Runs in one of three ways: defaults without a dialog, the caller's own template, or the common
// dialog by hook or on the screen. On IDOK the settings are complete, and the device context
// exists if PD_RETURNDC asked for it.
INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;

    const DEVMODE mode = m_pd.hDevMode ? *m_pd.hDevMode : DEVMODE();
    const DEVNAMES names = m_pd.hDevNames ? *m_pd.hDevNames : DEVNAMES();

    if ((m_pd.Flags & PD_ENABLEPRINTTEMPLATE) && m_pd.nPrintTemplate != 0) {
        // The template's own class runs the dialog; this one only fills and
        // reads the standard controls it keeps. Working copies until OK.
        const auto oldMode = m_pd.hDevMode;
        const auto oldNames = m_pd.hDevNames;
        // OnOK writes the copies straight into hDevMode, so the dialog works on copies. Any result
        // but IDOK puts the old pointers back and is returned as it is.
        m_pd.hDevMode = std::make_shared<DEVMODE>(mode);
        m_pd.hDevNames = std::make_shared<DEVNAMES>(names);
        m_nIDTemplate = m_pd.nPrintTemplate;
        const INT_PTR result = CDialog::DoModal();
        if (result != IDOK) {
            m_pd.hDevMode = oldMode;
            m_pd.hDevNames = oldNames;
            return result;
        }
        return FinishOk() ? IDOK : IDCANCEL;
    }

    const bool setup = (m_pd.Flags & PD_PRINTSETUP) != 0;
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Print;
    request.owner = m_pParentWnd;
    request.title = setup ? Text("Configuration de l'impression", "Print Setup") : Text("Imprimer", "Print");
    request.flags = m_pd.Flags;
    request.initialFile = names.strOutput;
    request.print.range = m_pd.Flags & (PD_PAGENUMS | PD_SELECTION);
    request.print.minPage = m_pd.nMinPage;
    request.print.maxPage = std::max(m_pd.nMinPage, m_pd.nMaxPage);
    // "From" is clamped first, because it then serves as the lower bound for "to". With pages 1 to
    // 10, a request for 8 to 3 opens as 8 to 8; a "to" of 0xFFFF opens as 10.
    request.print.fromPage = ClampPage(m_pd.nFromPage, request.print.minPage, request.print.maxPage);
    request.print.toPage = ClampPage(m_pd.nToPage, request.print.fromPage, request.print.maxPage);
    // Clamped as int before narrowing to WORD: dmCopies is signed, and a negative count would
    // otherwise turn into a large one. Zero and negative counts open as 1.
    request.print.copies = static_cast<WORD>(std::clamp<int>((m_pd.Flags & PD_USEDEVMODECOPIES) ? mode.dmCopies : m_pd.nCopies, 1, kMaxCopies));
    request.print.orientation = mode.dmOrientation;
    request.print.paperSize = mode.dmPaperSize;

    const CCommonDialogHook hook = GetCommonDialogHook();
    // A hook takes the place of the screen dialog and returns the same kind of answer. Its values
    // need not have passed through the dialog's controls, which is why Apply checks them again.
    const CommonDialogAnswer answer = hook ? hook(request) : ShowPrintDialog(request);
    if (answer.result != IDOK)
        return IDCANCEL;
    Apply(answer);
    return FinishOk() ? IDOK : IDCANCEL;
}

void CPrintDialog::Apply(const CommonDialogAnswer& answer)
{
    // Edits copies and installs them at the end, so code sharing the old DEVMODE or DEVNAMES keeps
    // seeing the old values.
    auto mode = std::make_shared<DEVMODE>(m_pd.hDevMode ? *m_pd.hDevMode : DEVMODE());
    auto names = std::make_shared<DEVNAMES>(m_pd.hDevNames ? *m_pd.hDevNames : DEVNAMES());
    const PrintDialogChoices& c = answer.print;
    // An orientation or paper code that is not known leaves the earlier setting in place instead
    // of failing the dialog.
    if (c.orientation == DMORIENT_PORTRAIT || c.orientation == DMORIENT_LANDSCAPE)
        mode->dmOrientation = c.orientation;
    if (KnownPaper(c.paperSize))
        mode->dmPaperSize = c.paperSize;
    // An empty path is stored too; the device context then has no output of its own, and StartDoc
    // looks further or asks.
    if (!answer.paths.empty())
        names->strOutput = answer.paths.front();

    if (!(m_pd.Flags & PD_PRINTSETUP)) {
        // Set-up leaves copies and range alone. When the mode carries the copies, nCopies is set
        // to 1, so that the count is not held twice; 9999 fits in the mode's short.
        const WORD copies = std::clamp<WORD>(c.copies, 1, kMaxCopies);
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            mode->dmCopies = static_cast<short>(copies);
            m_pd.nCopies = 1;
        } else {
            m_pd.nCopies = copies;
        }
        DWORD range = PD_ALLPAGES;
        if ((c.range & PD_PAGENUMS) && !(m_pd.Flags & PD_NOPAGENUMS))
            range = PD_PAGENUMS;
        else if ((c.range & PD_SELECTION) && !(m_pd.Flags & PD_NOSELECTION))
            range = PD_SELECTION;
        // Both bits are cleared before one is set, so pages and selection exclude each other in
        // m_pd.Flags. A range the caller has forbidden with a PD_NO flag ends as all pages.
        m_pd.Flags = (m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | range;
        if (range == PD_PAGENUMS) {
            // An answer outside the document's pages is brought back inside them.
            const WORD hi = std::max(m_pd.nMinPage, m_pd.nMaxPage);
            WORD from = ClampPage(c.fromPage, m_pd.nMinPage, hi);
            WORD to = ClampPage(c.toPage, m_pd.nMinPage, hi);
            // Swapped after clamping. For a document of pages 1 to 10, an answer of 12 to 4
            // becomes 10 to 4 and is stored as 4 to 10.
            if (from > to)
                std::swap(from, to);
            m_pd.nFromPage = from;
            m_pd.nToPage = to;
        }
    }
    m_pd.hDevMode = std::move(mode);
    m_pd.hDevNames = std::move(names);
}

BOOL CPrintDialog::FinishOk()
{
    // Has to run after the new settings are stored, since the device context copies paper,
    // orientation, resolution and output file when it is made.
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

BOOL CPrintDialog::OnInitDialog()
{
    const BOOL result = CCommonDialog::OnInitDialog();
    // A template of the caller's need not have these controls: 1088 shows the printer's name and
    // 1154 the number of copies, and each is filled only if present.
    if (GetDlgItem(1088))
        SetDlgItemText(1088, GetDeviceName());
    if (GetDlgItem(1154))
        SetDlgItemInt(1154, static_cast<UINT>(std::max(1, GetCopies())), FALSE);
    return result;
}

void CPrintDialog::OnOK()
{
    if (GetDlgItem(1154)) {
        BOOL translated = FALSE;
        const UINT value = GetDlgItemInt(1154, &translated, FALSE);
        // Text that is not a number counts as one copy; 0 becomes 1 and 20000 becomes 9999.
        const WORD copies = static_cast<WORD>(translated ? std::clamp<UINT>(value, 1, kMaxCopies) : 1);
        if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode)
            m_pd.hDevMode->dmCopies = static_cast<short>(copies);
        else
            m_pd.nCopies = copies;
    }
    // Comes last, as the base class ends the dialog and the copies have to be stored by then.
    CCommonDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CPrintInfo

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    // The job starts with an open range: 0xFFFF is the largest page a WORD holds and stays the
    // last page until the caller sets the real one.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
    m_strPageDesc = "Page %u\nPages %u-%u\n";
}

CPrintInfo::~CPrintInfo()
{
    // The handle is kept inside the dialog object, so it has to be released before that object is
    // deleted. DeleteDC drops a document still open on it.
    if (m_pPD && m_pPD->m_pd.hDC)
        DeleteDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

// ---------------------------------------------------------------------------
// CPageSetupDialog

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

CommonDialogAnswer ShowPageSetupDialog(const CommonDialogRequest& request)
{
    EnsureQtApplication();
    CWnd* ownerWnd = request.owner ? request.owner : AfxGetMainWnd();
    QWidget* owner = ownerWnd && ownerWnd->GetWidget() ? ownerWnd->GetWidget()->window() : nullptr;
    const PrintDialogChoices& in = request.print;
    const bool metric = (request.flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;

    const CActivationKeeper activation;
    QDialog dialog(owner);
    DecorateAsSystemDialog(&dialog);
    dialog.setWindowTitle(ToQ(request.title));
    auto* layout = new QVBoxLayout(&dialog);

    const PaperChoice paper = AddPaperGroup(dialog, *layout, in);
    QComboBox* size = paper.size;
    QRadioButton* landscape = paper.landscape;

    // The four pointers stay null unless PSD_MARGINS is set. They are made together, so testing
    // the first one after OK is enough.
    QSpinBox* margins[4] = {};
    if (request.flags & PSD_MARGINS) {
        auto* group = new QGroupBox(ToQ(metric ? Text("Marges (1/100 mm)", "Margins (1/100 mm)")
                                               : Text("Marges (1/1000 pouce)", "Margins (1/1000 inch)")),
                                    &dialog);
        auto* form = new QFormLayout(group);
        const char* labels[4][2] = {{"&Gauche :", "&Left:"}, {"&Haut :", "&Top:"}, {"&Droite :", "&Right:"},
                                    {"&Bas :", "&Bottom:"}};
        const LONG values[4] = {request.margins.left, request.margins.top, request.margins.right,
                                request.margins.bottom};
        for (int i = 0; i < 4; ++i) {
            margins[i] = new QSpinBox(group);
            margins[i]->setRange(0, 99999);
            // The margin values are shown in the caller's unit without conversion; only the label
            // changes. 2500 means 25 mm under the metric flag, and 1000 means one inch otherwise.
            margins[i]->setValue(static_cast<int>(std::clamp<LONG>(values[i], 0, 99999)));
            margins[i]->setEnabled(!(request.flags & PSD_DISABLEMARGINS));
            form->addRow(ToQ(Text(labels[i][0], labels[i][1])), margins[i]);
        }
        layout->addWidget(group);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQ(Text("Annuler", "Cancel")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    CommonDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    answer.print = in;
    answer.print.paperSize = static_cast<short>(size->currentData().toInt());
    answer.print.orientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Without the margin group the caller's margins go back unchanged. Disabled boxes are still
    // read and return the values they were filled with.
    answer.margins = request.margins;
    if (margins[0]) {
        answer.margins.left = margins[0]->value();
        answer.margins.top = margins[1]->value();
        answer.margins.right = margins[2]->value();
        answer.margins.bottom = margins[3]->value();
    }
    return answer;
}

} // namespace

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_psd.Flags = flags;
    // Sets thousandths of an inch when the caller names no unit, so that the margins have a
    // defined unit. A unit the caller chose is kept.
    if (!(m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
        m_psd.Flags |= PSD_INTHOUSANDTHSOFINCHES;
}

void CPageSetupDialog::GetMargins(RECT* margins, RECT* minMargins) const
{
    // Either pointer may be null when that value is not wanted. The minimum margins are reported
    // as zero on each side.
    if (margins)
        *margins = m_psd.rtMargin;
    if (minMargins)
        *minMargins = RECT();
}

CString CPageSetupDialog::GetDeviceName() const
{
    return m_psd.hDevNames ? m_psd.hDevNames->strDevice : DEVNAMES().strDevice;
}

INT_PTR CPageSetupDialog::DoModal()
{
    // Gives default settings without a dialog and leaves the margins as they are.
    if (m_psd.Flags & PSD_RETURNDEFAULT) {
        m_psd.hDevMode = std::make_shared<DEVMODE>();
        m_psd.hDevNames = std::make_shared<DEVNAMES>();
        return IDOK;
    }
    const DEVMODE mode = m_psd.hDevMode ? *m_psd.hDevMode : DEVMODE();
    CommonDialogRequest request;
    request.kind = CommonDialogKind::PageSetup;
    request.owner = m_pParentWnd;
    request.title = Text("Mise en page", "Page Setup");
    request.flags = m_psd.Flags;
    request.print.orientation = mode.dmOrientation;
    request.print.paperSize = mode.dmPaperSize;
    request.margins = m_psd.rtMargin;

    const CCommonDialogHook hook = GetCommonDialogHook();
    const CommonDialogAnswer answer = hook ? hook(request) : ShowPageSetupDialog(request);
    if (answer.result != IDOK)
        return IDCANCEL;
    // Built as a new object from the mode the dialog opened with, so holders of the old one see no
    // change and a cancelled dialog alters nothing. Unlike the print dialog, this one makes no
    // device context.
    auto newMode = std::make_shared<DEVMODE>(mode);
    if (answer.print.orientation == DMORIENT_PORTRAIT || answer.print.orientation == DMORIENT_LANDSCAPE)
        newMode->dmOrientation = answer.print.orientation;
    if (KnownPaper(answer.print.paperSize))
        newMode->dmPaperSize = answer.print.paperSize;
    m_psd.hDevMode = std::move(newMode);
    m_psd.hDevNames = std::make_shared<DEVNAMES>(m_psd.hDevNames ? *m_psd.hDevNames : DEVNAMES());
    if (m_psd.Flags & PSD_MARGINS) {
        // A hook may answer with negative margins; each of those becomes 0, so -5 is stored as 0
        // and 100 stays 100. There is no upper limit at this point.
        const auto sound = [](LONG value) { return std::max<LONG>(0, value); };
        m_psd.rtMargin = RECT{sound(answer.margins.left), sound(answer.margins.top), sound(answer.margins.right),
                              sound(answer.margins.bottom)};
    }
    return IDOK;
}
