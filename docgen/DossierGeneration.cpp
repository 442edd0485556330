// The generation of a dossier's RTF document: the result file, the head, the
// presentation parts as INCLUDE fields, the diagrams as INCLUDEPICTURE
// fields of picture files written for the occasion, and the editions of the
// order between them. The result is written whole: a generation that fails
// keeps the file as it was before.

#include "docgen/Dossier.h"

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/PictureRecorder.h"
#include "docgen/BlocMaquette.h"
#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/ListeStyleRTF.h"
#include "docgen/ModelDialogHost.h"
#include "docgen/TemplateText.h"
#include "document/DocumentDialogHost.h"
#include "document/MessageDoc.h"
#include "docgen/DocumentationStylesHost.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupDocumentationHost.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"

#include <system_error>
#include <vector>

namespace {

constexpr UINT kIdsDocumentHead = 47028;   // the page and section defaults, "%s" before "VANDREL.DOT"
constexpr UINT kIdsGenerationDone = 47022; // "La génération du dossier %s dans le fichier %s ..."
constexpr UINT kIdsChooseResult = 47023;   // "Sélection d'un fichier résultat"
constexpr UINT kIdsRtfFilter = 320;        // "Rich Text Format (*.RTF)|*.rtf||"
constexpr UINT kIdsNoEdition = 47045;      // "Le dossier %s ne contient aucune édition ..."
constexpr UINT kIdsNothingWritten = 47046; // "La génération du dossier %s n'a rien écrit ..."

// The model's diagram presentation (CMessageDoc::GetPageLayout).
constexpr WORD kLandscape = 8162;
constexpr WORD kFrameSingle = 8234, kFrameDouble = 8235, kFrameThick = 8236, kFrameThin = 8237;
constexpr WORD kAlignLeft = 310, kAlignRight = 312;

// The code of the sub-model sheet edition.
constexpr SHORT kSheetEdition = 7;

// Dossier margins are millimetres; sections take twips (56.7 to the mm).
constexpr int kTwipsPerMillimetre = 56;

// The placeable header of the metafiles the diagram view writes.
constexpr UINT kPlaceableHeaderBytes = 22;
constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

WORD WordAt(const BYTE* bytes) { return static_cast<WORD>(bytes[0] | (bytes[1] << 8)); }

// The field's result of a mock-up's picture: the bitmap file's sizes and,
// as hex digits, its picture after the file header (header, colour table
// and bits, as the document format holds a device-independent bitmap).
// Nothing for a file that is no usable bitmap.
void WriteBitmapPictureBits(const CString& path, CFile& out)
{
    CFile picture;
    CFileException error;
    if (!picture.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return;
    const std::uint64_t length = picture.GetLength();
    if (length < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || length > (std::uint64_t(1) << 26))
        return;
    std::vector<BYTE> image(static_cast<size_t>(length));
    if (picture.Read(image.data(), static_cast<UINT>(image.size())) != image.size())
        return;
    DIBFORMAT format;
    if (!DibCheckFileImage(image.data(), image.size(), &format))
        return;
    // Pixels at 96 per inch: 1440 / 96 = 15 twips each.
    CString sizes;
    sizes.Format("\\picw%ld\\pich%ld\\picwgoal%ld\\pichgoal%ld ", static_cast<long>(format.width),
                 static_cast<long>(format.height), static_cast<long>(format.width) * 15,
                 static_cast<long>(format.height) * 15);
    out.Write(sizes.GetString(), static_cast<UINT>(sizes.GetLength()));
    picture.Seek(static_cast<LONG>(sizeof(BITMAPFILEHEADER)), CFile::begin);
    CopyAsHexDigits(picture, out);
}

// Makes `subModel` the one the diagram shows, when there is a diagram.
void ShowSubModel(CDiagramState* state, CVuePartielle* subModel)
{
    if (state && subModel)
        state->SetSubModelIndex(subModel->GetCode());
}

} // namespace

// --- Generation ------------------------------------------------------------------------------

int CDossier::CountOpenModels() const
{
    const CDiagramState* state = GetFirstDiagramState(m_pDocument);
    return state ? state->Notifier().CountOpenWorkspaceModels() : 0;
}

CFile* CDossier::GetOutputFile() const { return m_pOutput; }

int CDossier::Generate(CMessageDoc* document, CWnd* dialog)
{
    m_pDocument = document;
    if (!document)
        return 0;
    if (m_order.GetSize() == 0) {
        // Graphics alone are written with the editions: there would be nothing.
        CString message;
        message.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsNoEdition)), static_cast<LPCTSTR>(m_strName));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    m_bWritten = FALSE;
    try {
        if (!BeginDocument(dialog))
            return 0;
        {
            CWaitCursor wait;
            if (dialog && dialog->GetSafeHwnd())
                dialog->UpdateWindow();
            WriteEditions();
        }
        if (!m_bWritten && !(m_bIndex && !m_strIndexFile.IsEmpty())) {
            // A document without a part is no result: the file stays as it was.
            const CString path = m_strResultPath;
            ReleaseOutput(FALSE);
            CString message;
            message.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsNothingWritten)), static_cast<LPCTSTR>(m_strName),
                           static_cast<LPCTSTR>(path));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        Finish(dialog);
    } catch (const CFileException& e) {
        StatusProgressEnd();
        const CString path = m_strResultPath;
        ReleaseOutput(FALSE);
        ReportFileError(e.m_strFileName.IsEmpty() ? path : e.m_strFileName, e);
    } catch (const CUserException&) {
        // Shown where it was raised.
        StatusProgressEnd();
        ReleaseOutput(FALSE);
    } catch (const CException& e) {
        StatusProgressEnd();
        ReleaseOutput(FALSE);
        e.ReportError();
    }
    return 1;
}

void CDossier::GenerateEdition(SHORT code)
{
    // An order code without its edition is passed over; an edition without
    // levels writes nothing, and the dossier goes on either way.
    if (CEdition* edition = FindEdition(code))
        edition->Generate(m_pDocument, this);
}

void CDossier::WriteEditions()
{
    CMessageDoc* document = m_pDocument;
    CDiagramState* state = GetFirstDiagramState(document);
    CObList& selected = document->GetScopeSubModels();
    CVuePartielle* current = state ? state->GetActiveSubModel() : nullptr;
    if (selected.IsEmpty() && current)
        selected.AddTail(current);
    std::vector<CVuePartielle*> subModels;
    for (POSITION pos = selected.GetHeadPosition(); pos;)
        subModels.push_back(static_cast<CVuePartielle*>(selected.GetNext(pos)));

    BOOL hasSheet = FALSE;
    for (INT_PTR i = 0; i < m_order.GetSize(); ++i)
        hasSheet = hasSheet || static_cast<SHORT>(m_order[i]) == kSheetEdition;
    // In sheet mode each diagram follows the sub-model sheet instead of preceding the editions.
    const BOOL sheetMode = m_bGraphics && m_bGraphicsAfterSheet && hasSheet;

    // The selection and the diagram's sub-model are put back whatever happens.
    struct Restore {
        CObList& selected;
        const std::vector<CVuePartielle*>& subModels;
        CDiagramState* state;
        CVuePartielle* current;
        BOOL restoreList = FALSE;
        ~Restore()
        {
            ShowSubModel(state, current);
            if (restoreList) {
                selected.RemoveAll();
                for (CVuePartielle* subModel : subModels)
                    selected.AddTail(subModel);
            }
            // A list that only held the sub-model added above goes back to empty.
            if (selected.GetCount() == 1 && current && selected.GetHead() == current)
                selected.RemoveAll();
        }
    } restore{selected, subModels, state, current};

    if (m_nFormat == 0) {
        restore.restoreList = TRUE;
        document->SetWholeModelScope(FALSE);
        for (CVuePartielle* subModel : subModels) {
            selected.RemoveAll();
            selected.AddTail(subModel);
            ShowSubModel(state, subModel);
            if (m_bGraphics && !sheetMode) {
                InsertPicture(nullptr);
                m_bWritten = TRUE;
            }
            for (INT_PTR i = 0; i < m_order.GetSize(); ++i) {
                const SHORT code = static_cast<SHORT>(m_order[i]);
                GenerateEdition(code);
                if (sheetMode && code == kSheetEdition) {
                    InsertPicture(nullptr);
                    m_bWritten = TRUE;
                }
            }
        }
        return;
    }

    BOOL sheetWritten = FALSE;
    if (m_bGraphics) {
        for (CVuePartielle* subModel : subModels) {
            ShowSubModel(state, subModel);
            if (sheetMode)
                GenerateEdition(kSheetEdition);
            InsertPicture(nullptr);
            m_bWritten = TRUE;
        }
        sheetWritten = sheetMode;
    }
    ShowSubModel(state, current);
    document->SetWholeModelScope(m_nFormat == 2);
    for (INT_PTR i = 0; i < m_order.GetSize(); ++i) {
        const SHORT code = static_cast<SHORT>(m_order[i]);
        if (sheetWritten && code == kSheetEdition)
            continue;
        GenerateEdition(code);
    }
}

void CDossier::ReleaseOutput(BOOL keep)
{
    if (m_pOutput) {
        // Without a commit the result file stays as it was and the partial one goes.
        if (keep)
            m_pOutput->Commit();
        else
            m_pOutput->Abort();
        delete m_pOutput;
        m_pOutput = nullptr;
    }
    delete m_pHeaderFooter;
    m_pHeaderFooter = nullptr;
}

// --- The document's beginning --------------------------------------------------------------------

BOOL CDossier::BeginDocument(CWnd* dialog)
{
    if (!OpenOutput(dialog))
        return FALSE;
    CWaitCursor wait;
    if (m_bHeader || m_bFooter) {
        delete m_pHeaderFooter;
        m_pHeaderFooter = nullptr;
        if (!m_strHeaderFooterFile.IsEmpty() && AcceptPlainFileName(m_strHeaderFooterFile)) {
            // A missing or unreadable compiled file leaves it without blocks.
            m_pHeaderFooter = new CEntetePiedDocument(m_strHeaderFooterFile, &m_pSelf);
            m_pHeaderFooter->LoadCompiled();
        }
    }
    WriteHead();
    const struct {
        BOOL included;
        const CString& file;
    } frontParts[] = {{m_bCoverPage, m_strCoverFile}, {m_bTableOfContents, m_strTableOfContentsFile}};
    for (const auto& part : frontParts)
        WritePresentationPart(part.included, part.file);
    return TRUE;
}

void CDossier::WritePresentationPart(BOOL included, const CString& file)
{
    if (!included || file.IsEmpty())
        return;
    if (m_bWritten)
        SectionBreak(FALSE);
    EmptyHeaderFooter();
    IncludeFile(file);
    m_bWritten = TRUE;
}

BOOL CDossier::OpenOutput(CWnd* dialog)
{
    (void)dialog; // the host's save dialog takes the active window as its parent
    COptionsGenerales* options = GetOptionsGenerales();
    const CString folder = options ? options->GetDossierDirectory() : CString();
    const CString proposed = GetFileBaseName(m_strFileName) + ".rtf";
    CDocumentDialogHost* host = GetDocumentDialogHost();
    CString path;
    int filterIndex = 1;
    if (!host
        || !host->ChooseFileToSave(AfxLoadString(kIdsChooseResult), AfxLoadString(kIdsRtfFilter), "rtf", proposed,
                                   folder, path, filterIndex)
        || path.IsEmpty())
        return FALSE;
    m_strResultPath = path;
    if (options) {
        // The result directory is the text before the path's last separator.
        const int slash = path.ReverseFind('/');
        options->SetDossierDirectory(slash >= 0 ? path.Left(slash) : CString());
        options->SaveToProfile();
    }
    auto* output = new CAtomicFile;
    CFileException error;
    if (!output->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                      &error)) {
        delete output;
        ReportFileError(path, error);
        return FALSE;
    }
    delete m_pOutput;
    m_pOutput = output;
    return TRUE;
}

void CDossier::WriteText(const CString& text)
{
    if (m_pOutput && !text.IsEmpty())
        m_pOutput->Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

void CDossier::WriteHead()
{
    if (!m_pOutput)
        return;
    WriteText("{\\rtf1\\ansi \\deff0");
    if (CDocumentationStylesHost* app = GetDocumentationStylesHost()) {
        if (const CListeStyleRTF* fonts = app->GetFontList())
            fonts->WriteFontTable(*m_pOutput);
        if (const CListeStyleRTF* colours = app->GetColorList())
            colours->WriteColorTable(*m_pOutput);
    }
    // The document template is named alone: a path is its own short form and
    // no directory of this system is one the word processor would look in.
    CString head;
    head.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsDocumentHead)), "");
    WriteText(head + "\n");
}

BOOL CDossier::IncludeFile(const CString& name)
{
    if (name.IsEmpty() || !AcceptPlainFileName(name))
        return FALSE;
    CString directory;
    if (!GetConfiguredDirectory(kDirDocuments, directory))
        return FALSE;
    const CString field = MakeFieldInclude(directory + name, FALSE);
    if (field.IsEmpty())
        return FALSE;
    WriteText(field);
    return TRUE;
}

void CDossier::SectionBreak(BOOL landscape)
{
    WriteText("\\sect \\sectd ");
    if (landscape)
        WriteText("\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\marglsxn1418\\margrsxn1418\\margtsxn1418\\margbsxn1418");
    SectionDefaults();
}

void CDossier::SectionDefaults() { WriteText("\\linex0\\headery709\\footery709\\colsx709 "); }

void CDossier::EmptyHeaderFooter() { WriteText("{\\header }{\\footer }"); }

// --- Pictures --------------------------------------------------------------------------------

void CDossier::InsertPicture(CDocument* mockup)
{
    if (!m_pOutput)
        return;
    const CMessageDoc* document = m_pDocument;
    // A diagram starts a section of its own; the document's first section
    // when nothing is written yet, so that no empty page comes before it.
    if (!mockup)
        WriteText(m_bWritten ? "\\sect \\sectd " : "\\sectd ");
    if (document && document->GetPageLayout(3) == kLandscape)
        WriteText("\\lndscpsxn\\pgwsxn16840\\pghsxn11907");
    CString margins;
    margins.Format("\\marglsxn%d\\margrsxn%d\\margtsxn%d\\margbsxn%d", m_margins.left * kTwipsPerMillimetre,
                   m_margins.right * kTwipsPerMillimetre, m_margins.top * kTwipsPerMillimetre,
                   m_margins.bottom * kTwipsPerMillimetre);
    WriteText(margins);
    SectionDefaults();
    WritePicturePageHeaderFooter();
    const WORD alignment = document ? document->GetPageLayout(2) : 0;
    WriteText("\\pard\\plain ");
    const char* paragraph = alignment == kAlignLeft ? "\\ql " : alignment == kAlignRight ? "\\qr " : "\\qc ";
    WriteText(paragraph);
    WriteText("\\f4\\fs20\\lang1036 ");

    // The picture's bits go into the document: its file goes once they are written.
    CString path;
    if (!CreateTemporaryFile("met", path))
        return;
    const CTemporaryFileRemover removed(path);
    BOOL drawn = FALSE;
    // A mock-up's form goes into a bitmap file named after the temporary one.
    const CString picturePath = mockup ? path + ".BMP" : path;
    const CTemporaryFileRemover removedPicture(picturePath);
    if (mockup) {
        const CMockupDocumentationHost* host = GetMockupDocumentationHost();
        drawn = host && host->SaveFormPicture(mockup, picturePath);
    } else if (CDiagramState* state = GetFirstDiagramState(m_pDocument)) {
        drawn = state->Notifier().ExportMetafile(path, m_bBlackAndWhite);
    }
    const CString instruction = FieldPath(picturePath);
    if (instruction.IsEmpty())
        return;
    WriteText(AfxLoadString(kIdsFieldIncludePicture) + instruction + "}");
    WriteText(mockup ? "{\\fldrslt {\\pict\\dibitmap0" : "{\\fldrslt {\\pict\\wmetafile8");
    if (document && document->GetPageLayout(0))
        WriteText("\\brdrdot ");
    switch (document ? document->GetPageLayout(1) : 0) {
    case kFrameSingle:
        WriteText("\\brdrs ");
        break;
    case kFrameDouble:
        WriteText("\\brdrdb ");
        break;
    case kFrameThick:
        WriteText("\\brdrth ");
        break;
    case kFrameThin:
        WriteText("\\brdrhair ");
        break;
    default:
        break;
    }
    if (drawn && mockup)
        WriteBitmapPictureBits(picturePath, *m_pOutput);
    else if (drawn)
        WritePictureBits(path);
    WriteText("}}}");
}

void CDossier::WritePicturePageHeaderFooter()
{
    // The dossier's page header and footer as the editions write them, for
    // no edition in particular; empty ones when the dossier has none.
    CEdition context;
    context.SetDossier(this);
    context.SetDocument(m_pDocument);
    context.SetOutputFile(m_pOutput);
    context.SetInclusions(m_bAnnotation, m_bFreeText, m_bAssociatedFile);
    if (m_pHeaderFooter && m_bHeader && m_pHeaderFooter->GetHeaderBlock())
        m_pHeaderFooter->WriteHeader(&context);
    else
        WriteText("{\\header }");
    if (m_pHeaderFooter && m_bFooter && m_pHeaderFooter->GetFooterBlock())
        m_pHeaderFooter->WriteFooter(&context);
    else
        WriteText("{\\footer }");
}

void CDossier::WritePictureBits(const CString& path)
{
    // The field's result shows the picture where the word processor does not
    // resolve the field: the metafile's bits after its placeable header.
    CFile picture;
    CFileException error;
    if (!picture.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return;
    BYTE header[kPlaceableHeaderBytes] = {};
    if (picture.Read(header, kPlaceableHeaderBytes) != kPlaceableHeaderBytes
        || (WordAt(header) | (static_cast<DWORD>(WordAt(header + 2)) << 16)) != kPlaceableKey)
        return;
    const int width = static_cast<SHORT>(WordAt(header + 10)) - static_cast<SHORT>(WordAt(header + 6));
    const int height = static_cast<SHORT>(WordAt(header + 12)) - static_cast<SHORT>(WordAt(header + 8));
    const int unitsPerInch = WordAt(header + 14);
    if (width <= 0 || height <= 0 || unitsPerInch <= 0)
        return;
    // Extents in hundredths of a millimetre, the goal in twips.
    CString sizes;
    sizes.Format("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d ", MulDiv(width, 2540, unitsPerInch),
                 MulDiv(height, 2540, unitsPerInch), MulDiv(width, 1440, unitsPerInch),
                 MulDiv(height, 1440, unitsPerInch));
    WriteText(sizes);
    CopyMetafileAsHexDigits(picture, *m_pOutput);
}

// --- The document's end ------------------------------------------------------------------------

BOOL CDossier::Finish(CWnd* dialog)
{
    WritePresentationPart(m_bIndex, m_strIndexFile);
    WriteText("}");
    ReleaseOutput(TRUE);

    CString message;
    message.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsGenerationDone)), static_cast<LPCTSTR>(m_strName),
                   static_cast<LPCTSTR>(m_strResultPath));
    CModelDialogHost* host = GetModelDialogHost();
    if (host && host->AskShowGeneratedDocument(dialog, message)) {
        if (dialog && dialog->GetSafeHwnd())
            dialog->UpdateWindow();
        // A path is its own short form: the short-names option changes nothing.
        CWaitCursor wait;
        OpenInWordProcessor(m_strResultPath);
    }
    return TRUE;
}
