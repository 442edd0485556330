// The schema file of a Porvel 4.30 export (the export file's schema record
// names it), little-endian, positions in characters and lines:
//   header      62 bytes, then LONG objects, LONG links, LONG free texts (each
//               at most kMaxRecords)
//   then the model kind's object and link records (Import430MCD.cpp,
//   Import430MGA.cpp, Import430MLR.cpp), then free texts + 1 records of 72
//   bytes: the text, 61 bytes at 2 (zero-ended), LONG left at 63,
//   LONG top at 67
#include "exchange/Import430.h"
#include "exchange/Import430Texts.h"

#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelProgress.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/Text.h"
#include "document/MessageDoc.h"
#include "exchange/ImportFichier.h"
#include "document/TypeRegistryHost.h"
#include "foundation/DataItem.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Characteristic codes and link types are separate number sets, which is why 301 and 302 each
// appear twice: the first pair is compared while characteristics are read, the second in
// CreateLink.
constexpr short kCaractModelKind = 301;
constexpr short kCaractExtension = 302;
constexpr short kObjectRule = 20;
constexpr short kObjectSubModel = 304;
constexpr short kLinkCodedValue = 301;
constexpr short kLinkResult = 302;
constexpr short kLinkTerm = 303;
// A free text's figure before it takes the size of its text.
constexpr int kFreeTextWidth = 50;
constexpr int kFreeTextHeight = 20;
// A counted section never holds more records than this, whatever its count says.
constexpr std::int32_t kMaxRecords = 1 << 20;

CString Ansi(const char* text) { return CString::FromAnsi(text ? text : ""); }

// Up to the first '.', the whole name without one.
CString BeforeDot(const CString& name)
{
    const int dot = name.Find('.');
    return dot < 0 ? name : name.Left(dot);
}

const char* ExtensionOf(short kind)
{
    switch (kind) {
    case 1:
        return ".MCD";
    case 3:
        return ".MLR";
    case 4:
        return ".MGA";
    default:
        return "";
    }
}

} // namespace

CImport430::CImport430(const CString& path, short kind)
    : m_strPath(path), m_nModelKind(kind), m_text(new char[kImport430TextBufferSize]())
{
    // The separator stays in m_strFolder, so a file name can be appended directly; a bare file
    // name leaves the folder empty.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    m_strFolder = slash < 0 ? CString() : path.Left(slash + 1);
    // Widths and heights of the schema file count characters and lines of
    // the default font on a 96 DPI screen.
    TEXTMETRIC metrics{};
    try {
        LOGFONT font{};
        CReferenceTextMeasurer::Instance().GetMetrics(font, metrics);
    } catch (const std::exception&) {
        // Whatever a failed measurement left behind is dropped, so the fallbacks of 7 and 16
        // apply.
        metrics = TEXTMETRIC{};
    }
    m_nCharWidth = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 7;
    m_nLineHeight = metrics.tmHeight > 0 ? metrics.tmHeight + metrics.tmExternalLeading : 16;
}

CImport430::~CImport430() = default;

CMessageDoc* CImport430::GetDocument() const { return m_pView ? m_pView->GetDiagramDocument() : nullptr; }

// Compares without regard to case. A text that is none of the three kinds answers the kind passed
// in, so Header then keeps the kind the import was started with.
int CImport430::KindOfName(const char* text, int kind)
{
    const CString name = Ansi(text);
    if (name.CompareNoCase(GetDLLText(kDllKindConceptual)) == 0)
        return 1;
    if (name.CompareNoCase(GetDLLText(kDllKindLogical)) == 0)
        return 3;
    if (name.CompareNoCase(GetDLLText(kDllKindProcessing)) == 0)
        return 4;
    return kind;
}

// The type takes five digits and the name follows: type 20 and "R1" give "00020R1". The key is cut
// at kMaxKey characters, so storing and searching must both go through here for long names to
// match.
std::string CImport430::MakeKey(short type, const char* name)
{
    char key[kMaxKey + 1] = {};
    std::snprintf(key, sizeof key, "%05u%s", static_cast<unsigned>(static_cast<unsigned short>(type)), name ? name : "");
    return key;
}

CString CImport430::GetSchemaPath() const
{
    // Only a file beside the export: a name that leads elsewhere is taken as missing.
    const CString& name = m_strSchemaName;
    if (name.IsEmpty() || name == "." || name == ".." || name.FindOneOf("\\/:") >= 0)
        return CString();
    return m_strFolder + name;
}

// --- Progress and messages ------------------------------------------------------------------

CString CImport430::PvText(int pvreaderTextId) { return Ansi(GetImpexpDLLString(pvreaderTextId)); }

CString CImport430::FormatText(int pvreaderTextId, int first, int second)
{
    CString text;
    text.Format(PvText(pvreaderTextId).GetString(), first, second);
    return text;
}

void CImport430::SetStep(int pvreaderTextId)
{
    if (m_progress)
        m_progress->SetLine(2, PvText(pvreaderTextId));
}

void CImport430::ClearStep()
{
    if (m_progress)
        m_progress->SetLine(2, CString());
}

void CImport430::SetItem(const CString& text)
{
    if (m_progress)
        m_progress->SetLine(3, text);
}

void CImport430::ClearItem() { SetItem(CString()); }

void CImport430::ShowObjectItem(short type, const CString& name)
{
    CTypeRegistryHost* application = GetTypeRegistryHost();
    UINT label = kIdsUnknownObjectKind;
    if (application && type > 0 && application->GetObjetType(static_cast<WORD>(type)))
        label = application->GetObjetTypeNameId(static_cast<WORD>(type));
    SetItem(AfxLoadString(label) + " : " + name);
}

void CImport430::CheckCancel()
{
    // A cancel travels as a user exception, which Run catches without a message before it resets
    // the target.
    if (PumpMessagesCheckCancel())
        AfxThrowUserException();
}

// Does not return. The message has to be shown here, because Run stays silent on a user exception.
void CImport430::Fail(int pvreaderTextId)
{
    AfxMessageBox(PvText(pvreaderTextId), MB_OK);
    AfxThrowUserException();
}

// --- Reading records ------------------------------------------------------------------------

BOOL CImport430::ReadNextObject(short& type)
{
    // Cleared first, so a failed read does not leave the previous type. The name lands in
    // TextBuffer, which later reads reuse: take what is needed from it before reading on.
    type = 0;
    return ReadObject(&type, TextBuffer()) != 0;
}

BOOL CImport430::ReadAndCreateObject(short& type)
{
    if (!ReadNextObject(type))
        return FALSE;
    CreateObject(type, Ansi(TextBuffer()));
    return TRUE;
}

// The characteristics are read even with a null object, as the reader must move past them to reach
// the next record.
void CImport430::ReadObjectCaracts(CMessageObject* object)
{
    ReadCaracts(::EndOfObject, [&](short code, const char* text) {
        if (object)
            object->SetImportedCharacteristic(static_cast<WORD>(code), Ansi(text));
    });
}

void CImport430::SkipObjectCaracts()
{
    ReadCaracts(::EndOfObject, [](short, const char*) {});
}

void CImport430::SkipLinkCaracts()
{
    ReadCaracts(::EndOfLink, [](short, const char*) {});
}

// CreateLink may already have taken the first characteristic (the label of a coded value);
// SkipLinkCaracts then passes over what is left, so the next turn starts after this link's
// characteristics.
void CImport430::ReadObjectLinks()
{
    while (!EndOfImport430() && IsLink()) {
        Import430LinkRecord link{};
        short type = 0;
        if (ReadLink(&type, &link))
            CreateLink(type, link);
        SkipLinkCaracts();
    }
}

CString CImport430::ReadNextLinkCaract()
{
    short code = 0;
    if (EndOfImport430() || EndOfLink() || !ReadCaract(&code, TextBuffer()))
        return CString();
    return Ansi(TextBuffer());
}

// --- Shared objects and links ---------------------------------------------------------------

BOOL CImport430::ReadSchemaRecord(short& type, const CString&) { return ReadNextObject(type); }

// Makes rules and sub-models; another type only shows in the progress window. It has to run while
// TextBuffer still holds the record's name, since the key of a rule is built from it.
void CImport430::CreateObject(short type, const CString& name)
{
    CMessageDoc* document = GetDocument();
    ShowObjectItem(type, name);
    if (type == kObjectRule) {
        auto* rule = new CRegleGestion;
        m_pCurrentRule = rule;
        // Filed under the name from the file, before CheckObjectName can change it, because links
        // refer to the rule by that name.
        m_namedObjects[MakeKey(type, TextBuffer())] = rule;
        CString checked = name;
        document->CheckObjectName(m_nModelKind, nullptr, &checked, FALSE);
        rule->SetName(checked);
        document->AddObject(rule);
    } else if (type == kObjectSubModel) {
        auto* subModel = new CVuePartielle(name);
        document->AddSubModel(subModel);
        // Becomes the sub-model that receives the free texts read later.
        m_pSubModel = subModel;
    }
    ClearItem();
}

void CImport430::CreateLink(short type, const Import430LinkRecord& link)
{
    if (type == kLinkCodedValue) {
        const auto found = m_objects.find(MakeKey(link.firstType, link.firstName));
        auto* item = found == m_objects.end() ? nullptr : DYNAMIC_DOWNCAST(CDataItem, found->second);
        // The label is read only when the item is found; otherwise the caller skips it with the
        // link's other characteristics.
        if (item) {
            const CString label = ReadNextLinkCaract();
            item->AddCodedValue(new CValeurCodee(Ansi(link.secondName), label));
        }
    } else if (type == kLinkResult || type == kLinkTerm) {
        // In a model of kind 4 a rule is linked only to objects of type 12; other links are
        // dropped without a message.
        if (m_nModelKind == 4 && link.secondType != 12)
            return;
        const auto rule = m_namedObjects.find(MakeKey(kObjectRule, link.firstName));
        const auto object = m_objects.find(MakeKey(link.secondType, link.secondName));
        auto* first = rule == m_namedObjects.end() ? nullptr : DYNAMIC_DOWNCAST(CMethodObject, rule->second);
        auto* second = object == m_objects.end() ? nullptr : DYNAMIC_DOWNCAST(CMethodObject, object->second);
        if (!first || !second)
            return;
        auto* leg = new CPatteRegle;
        leg->SetDataItemTarget(TRUE);
        leg->SetUpdated(type == kLinkResult);
        leg->SetRead(type == kLinkTerm);
        leg->SetFirstFlag(0);
        CMessageObject* made = leg;
        BOOL reuse = FALSE;
        ConnectLink(made, first, second, reuse);
    }
}

BOOL CImport430::IsTargetCurrentModel()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    return current && current->GetModelKind() == static_cast<WORD>(m_nModelKind);
}

// --- Schema file ----------------------------------------------------------------------------

void CImport430::ReadSchemaBytes(void* buffer, std::size_t size)
{
    // A short read counts as a failure, so a truncated file stops the import instead of leaving
    // part of a record unset.
    if (!m_schema || m_schema->Read(buffer, static_cast<UINT>(size)) != size)
        Fail(kTextSchemaRead);
}

// Assembled byte by byte because offsets such as 63 are not aligned; this also fixes the order as
// little-endian whatever the machine. The bytes 10 27 00 00 in hexadecimal give 10000.
std::int32_t CImport430::Int32At(const unsigned char* record, std::size_t offset)
{
    const std::uint32_t value = std::uint32_t(record[offset]) | std::uint32_t(record[offset + 1]) << 8 |
                                std::uint32_t(record[offset + 2]) << 16 | std::uint32_t(record[offset + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// The bytes FF FF give -1: the cast brings the sign back after the unsigned assembly.
std::int16_t CImport430::Int16At(const unsigned char* record, std::size_t offset)
{
    return static_cast<std::int16_t>(std::uint16_t(record[offset]) | std::uint16_t(record[offset + 1]) << 8);
}

CString CImport430::TextAt(const unsigned char* record, std::size_t offset, std::size_t size)
{
    // A field filled to its last byte has no ending zero, so the search for one stops at `size`.
    const char* text = reinterpret_cast<const char*>(record + offset);
    return CString::FromAnsi(std::string_view(text, ::strnlen(text, size)));
}

// Left and top are used as they are; only width and height are scaled from characters and lines.
// With 7 and 16 as units, left 100, top 50, width 10 and height 2 give 100, 50, 170, 82. The
// products are made in 64 bits, so a large value cannot overflow before Coordinate limits it.
CRect CImport430::RecordRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const
{
    return CRect(Coordinate(left), Coordinate(top),
                 Coordinate(static_cast<long long>(left) + static_cast<long long>(width) * m_nCharWidth),
                 Coordinate(static_cast<long long>(top) + static_cast<long long>(height) * m_nLineHeight));
}

int CImport430::Coordinate(long long value) const
{
    // Inside the drawing area, where the figures' geometry holds.
    const long long limit = m_pView ? m_pView->GetDrawingAreaSize().cx : 16000;
    // Without a view, 20000 becomes 16000; a negative value becomes 0. The width of the area
    // limits both axes.
    return static_cast<int>(std::clamp(value, 0LL, limit));
}

void CImport430::ShapeFigure(CFigure* figure)
{
    if (!figure)
        return;
    if (auto* item = DYNAMIC_DOWNCAST(CViewerMessageObject, figure); item && figure->IsItemViewer())
        if (CViewerMessageObject* box = item->GetOptionsHolder())
            figure = box;
    figure->Invalidate();
}

CFigure* CImport430::PlacedFigureAt(const std::vector<CFigure*>& placed, POINT point)
{
    // Searched from the last placed figure back, so where figures overlap the latest one is found;
    // null entries are passed over.
    for (auto figure = placed.rbegin(); figure != placed.rend(); ++figure)
        if (*figure && (*figure)->ContainsPoint(CPoint(point)))
            return *figure;
    return nullptr;
}

void CImport430::ReadFreeTexts(int count)
{
    // The file holds one record more than its count, hence the `<=`: a count of 3 reads four
    // records, and a negative count reads none.
    for (int i = 0; i <= count; ++i) {
        SetItem(FormatText(kTextFreeTextItem, i, count));
        CheckCancel();
        unsigned char record[kFreeTextRecordSize];
        ReadSchemaBytes(record, sizeof record);
        const CString text = TextAt(record, 2, 61);
        // The record has already been read whole, so skipping it keeps the next one in step.
        if (text.IsEmpty() || !m_pSubModel)
            continue;
        const int left = Int32At(record, 63);
        const int top = Int32At(record, 67);
        auto* figure = new CText;
        figure->SetText(text);
        if (CFigure* added = m_pSubModel->AddFigure(figure, FALSE)) {
            const CRect rect = RecordRect(left, top, 0, 0);
            added->SetRect(rect.left, rect.top, rect.left + kFreeTextWidth, rect.top + kFreeTextHeight);
            figure->FitToText();
        }
    }
}

void CImport430::SchemaFile()
{
    SetStep(kTextSchemaStep);
    const CString path = GetSchemaPath();
    auto file = std::make_unique<CFile>();
    CFileException error;
    const bool opened = !path.IsEmpty() && IsRegularFile(path) &&
                        file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error);
    if (!opened) {
        CString question;
        question.Format(GetDLLText(kDllSchemaFileMissing).GetString(), (m_strFolder + m_strSchemaName).GetString());
        // A missing schema file does not end the import by itself: on Yes it goes on without the
        // figures, on another answer it stops as if cancelled.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            AfxThrowUserException();
        ClearStep();
        return;
    }
    m_schema = std::move(file);
    try {
        unsigned char header[kSchemaHeaderSize + 12];
        ReadSchemaBytes(header, sizeof header);
        CheckCancel();
        // Limits only the upper end, to 1048576 records; a negative count stays negative.
        const auto count = [](std::int32_t value) { return std::min(value, kMaxRecords); };
        m_nObjectCount = count(Int32At(header, kSchemaHeaderSize));
        m_nLinkCount = count(Int32At(header, kSchemaHeaderSize + 4));
        m_nTextCount = count(Int32At(header, kSchemaHeaderSize + 8));
        ReadLayout();
        // The figures are complete: the window shows them at its next painting.
        m_pView->Notifier().InvalidateWindow();
    } catch (...) {
        // The file is let go on both ways out; here the exception then goes on to Run, which
        // resets the target.
        m_schema->Abort();
        m_schema.reset();
        ClearStep();
        throw;
    }
    m_schema->Abort();
    m_schema.reset();
    ClearStep();
}

// --- The run --------------------------------------------------------------------------------

void CImport430::ChooseTarget()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    // The current model is reused when it is of the right kind, so Header must have settled
    // m_nModelKind first. Otherwise a new document is opened from the template of that kind.
    if (IsTargetCurrentModel()) {
        CMessageDoc* current = frame->GetCurrentModelDocument();
        CDiagramState* state = GetFirstDiagramState(current);
        if (!state) {
            // m_pView does not own what it points to, so m_ownView has to keep this state alive
            // for the rest of the import.
            m_ownView = std::make_unique<CDiagramState>(current);
            state = m_ownView.get();
        }
        if (current->GetObjectCount() > 0) {
            // A refusal throws before m_pView names the current model, so ResetTarget does not
            // empty what the user chose to keep.
            if (AfxMessageBox(GetDLLText(kDllEmptyCurrentModel), MB_YESNO | MB_ICONQUESTION) != IDYES)
                AfxThrowUserException();
            ReleaseEmptiedModelFile(*current);
            current->ResetToEmptyModel();
            state->Notifier().ResetScrollAndZoom();
            current->UpdateAllViews(nullptr);
        }
        m_pView = state;
        OnTargetReady();
        return;
    }
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* models = application ? application->GetDocTemplate(static_cast<WORD>(m_nModelKind)) : nullptr;
    auto* document = models ? dynamic_cast<CMessageDoc*>(models->OpenDocumentFile(nullptr)) : nullptr;
    if (!document)
        Fail(kTextNoDocument);
    m_pView = GetFirstDiagramState(document);
    if (!m_pView) {
        // A model that no window shows is filled all the same.
        m_ownView = std::make_unique<CDiagramState>(document);
        m_pView = m_ownView.get();
    }
}

void CImport430::Header()
{
    // The records come in a fixed order: domain, model, schema. The model record can change the
    // kind, and the target is chosen only afterwards.
    SetStep(kTextModelStep);
    short type = 0;
    if (!ReadNextObject(type) || type != kImport430Domain)
        Fail(kTextNoDomain);
    SkipObjectCaracts();
    if (!ReadNextObject(type) || type != kImport430Model)
        Fail(kTextNoModel);
    CString extension;
    ReadCaracts(::EndOfObject, [&](short code, const char* text) {
        if (code == kCaractModelKind)
            m_nModelKind = static_cast<short>(KindOfName(text, m_nModelKind));
        else if (code == kCaractExtension) {
            extension = Ansi(text);
        }
    });
    if (!ReadSchemaRecord(type, extension) || type != kImport430Schema)
        Fail(kTextNoSchema);
    m_strSchemaName = Ansi(TextBuffer());
    ChooseTarget();
    CMessageDoc* document = GetDocument();
    // A model that no window showed yet has no sub-model: it gets its first one.
    if (document->GetSubModels().IsEmpty())
        document->ResetToEmptyModel();
    m_pSubModel = m_pView->GetActiveSubModel();
    if (!m_pSubModel && !document->GetSubModels().IsEmpty())
        m_pSubModel = DYNAMIC_DOWNCAST(CVuePartielle, document->GetSubModels().GetHead());
    if (m_pSubModel) {
        document->RenameSubModel(m_pSubModel->GetName(), BeforeDot(m_strSchemaName));
        ReadCaracts(::EndOfObject, [&](short code, const char* text) { m_pSubModel->SetCharacteristic(code, Ansi(text)); });
    } else {
        SkipObjectCaracts();
    }
    ClearStep();
    CheckCancel();
}

void CImport430::CheckAliases()
{
    SetStep(kTextAliasStep);
    CMessageDoc* document = GetDocument();
    int position = 0;
    const int count = document->GetObjectCount();
    for (CVRObject* object : document->GetObjects()) {
        SetItem(FormatText(kTextObjectItem, ++position, count));
        auto* named = DYNAMIC_DOWNCAST(CMethodObject, object);
        if (!named)
            continue;
        // CheckObjectAlias works on a copy, and the object is written only when that copy was
        // changed.
        CString alias = named->GetAlias();
        document->CheckObjectAlias(m_nModelKind, nullptr, &alias, FALSE);
        if (alias != named->GetAlias())
            named->SetAlias(alias);
    }
    CheckCancel();
    ClearStep();
    ClearItem();
}

void CImport430::NameResult()
{
    CMessageDoc* document = GetDocument();
    const CString base = BeforeDot(m_strSchemaName);
    const CString extension = ExtensionOf(m_nModelKind);
    if (document->GetPathName().IsEmpty()) {
        CString candidate = base + extension;
        CProjectHost& workspace = GetProjectHost();
        WORD kind = 0;
        CString name;
        // With base "CUSTOMER" and that name taken, counter 1 gives "CUSTOMER_1", cut to
        // "CUSTOME_1" and then "CUSTOM_1", each character going from just before the last
        // underscore. The first candidate is not cut. The test for 0 ends the search if the
        // counter wraps round.
        for (unsigned counter = 1; workspace.FindProjectEntry(candidate, kind, name) && counter != 0; ++counter) {
            CString numbered;
            numbered.Format("%s_%u", base.GetString(), counter);
            // Eight characters at most: the name loses the characters before its counter.
            while (numbered.GetLength() > 8) {
                const int underscore = numbered.ReverseFind('_');
                // Nothing is left before the underscore, so the counter itself is kept whole.
                if (underscore <= 0)
                    break;
                numbered.Delete(underscore - 1);
            }
            candidate = numbered + extension;
        }
        // A name the user has not chosen: it stays out of the recent files until saved.
        document->SetPathName(candidate, FALSE);
    }
    document->UpdateAllViews(nullptr);
    OnTargetReady();
}

void CImport430::ResetTarget()
{
    CMessageDoc* document = GetDocument();
    if (!document || (!document->IsModified() && document->GetObjectCount() == 0))
        return;
    document->ResetToEmptyModel();
    m_pView->Notifier().ResetScrollAndZoom();
    m_pSubModel = nullptr;
}

BOOL CImport430::Run()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    if (CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr)
        current->SetModifiedFlag(FALSE);
    CWnd* main = AfxGetMainWnd();
    if (main)
        main->EnableWindow(FALSE);
    CWinApp* app = AfxGetApp();
    if (app)
        app->BeginWaitCursor();

    // Starts as true and is cleared only after the last step, so leaving the sequence early in
    // whatever way counts as a failure.
    bool failed = true;
    bool started = false;
    // An unexpected exception is held here until the reader is ended and the cursor and main
    // window are restored, then thrown again.
    std::exception_ptr failure;
    try {
        if (m_openProgress) {
            m_progress.reset(m_openProgress(main));
            // An opener that opens no window ends the import; with no opener at all it runs
            // without progress.
            if (!m_progress)
                Fail(kTextNoProgress);
            m_progress->SetLine(0, PvText(kTextTitle));
            m_progress->SetLine(1, PvText(kTextFile) + m_strPath);
        }
        SetStep(kTextHeaderStep);
        // Kept so that EndImport430 is called only after a start that succeeded.
        started = StartImport430(ToNativePath(m_strPath).c_str(), app ? app->m_pszAppName.GetString() : "", main) != 0;
        if (!started)
            Fail(kTextCannotStart);
        Header();
        ReadObjects();
        SetStep(kTextEndStep);
        ConnectObjects();
        SchemaFile();
        CheckAliases();
        failed = false;
    } catch (const CUserException&) {
        // Told already, or cancelled.
    } catch (...) {
        failure = std::current_exception();
    }
    if (failed)
        ResetTarget();
    if (started)
        EndImport430();
    m_progress.reset();
    // The document's name is built from the schema name, so an import that stopped before Header
    // read that name gives none.
    if (CMessageDoc* document = GetDocument(); document && document->IsModified() && !m_strSchemaName.IsEmpty())
        NameResult();
    if (app)
        app->EndWaitCursor();
    if (main)
        main->EnableWindow(TRUE);
    if (failure)
        std::rethrow_exception(failure);
    // Runs last, once the main window is enabled again, and only for a complete import.
    if (!failed)
        AfterRun();
    return failed ? FALSE : TRUE;
}
