/*
 * Reads an export file section by section and builds the model from its records. CAmcReader holds
 * what the sections share: the file buffer, the target view, the progress window and the maps of
 * objects read. A CAmcObjectReader looks for one section from the top of the file, notes its
 * columns, then collects the values of each record and calls Build. The two Run methods give
 * RunSections their own order of sections, in which objects come before the records that refer to
 * them. A cancel or a refusal to go on travels as a CUserException up to RunSections, which then
 * returns 0.
 */
#include "exchange/AmcReader.h"
#include "exchange/AmcSectionReaders.h"
#include "exchange/ImportFichier.h"

#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelProgress.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/PatteCle.h"
#include "platform/core/DataTypes.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "transform/ReferenceRebuild.h"

#include <climits>

namespace {

enum : UINT {
    kDllConceptualTitle = 51016,
    kDllLogicalTitle = 51001,
    kDllFileLine = 51004,
    kDllBrokenSection = 51014,
    kDllContinueImport = 51015,
    kDllEndOfFileInRecord = 51017,
};
constexpr UINT kIdsSearching = 257; // "Recherche en cours..."

constexpr std::size_t kFileChunk = 64 * 1024;

// The progress lines.
enum : int { kLineTitle = 0, kLineFile = 1, kLineSection = 2, kLineObject = 3 };

CDiagramState* FirstDiagramOf(CMessageDoc* document)
{
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CDiagramState*>(document->GetNextView(pos)))
            return view;
    return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// --- CAmcReader --------------------------------------------------------------------------------

CAmcReader::CAmcReader(short subKind, const CString& path, CFile* file)
    : m_nSubKind(subKind), m_strPath(path), m_pFile(file)
{
}

CAmcReader::~CAmcReader() { ReleaseLooseAmcProperties(*this); }

// Null until OpenTarget has chosen a view, or a view was given.
CMessageDoc* CAmcReader::GetDocument() const { return m_pView ? m_pView->GetDiagramDocument() : nullptr; }

// The buffer has to go together with the seek, or the next lines would still come from the old
// position. Clearing m_bEnd allows reading again after a search that ran to the end of the file.
void CAmcReader::Rewind()
{
    m_buffer.clear();
    m_bufferPos = 0;
    m_bEnd = FALSE;
    if (m_pFile)
        m_pFile->SeekToBegin();
}

// Returns the next line without its line break, and FALSE only when nothing is left. A line is cut
// at kLineBuffer - 1 characters, line break included, and its rest comes back as the next line.
// The last line needs no line break.
BOOL CAmcReader::ReadFileLine(std::string& line)
{
    line.clear();
    while (line.size() < CAmcObjectReader::kLineBuffer - 1) {
        if (m_bufferPos >= m_buffer.size()) {
            if (m_bEnd || !m_pFile)
                break;
            m_buffer.resize(kFileChunk);
            const UINT read = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_buffer.resize(read);
            m_bufferPos = 0;
            // An empty read is the end of the file; the flag prevents further reads until Rewind.
            if (read == 0) {
                m_bEnd = TRUE;
                break;
            }
        }
        const char c = m_buffer[m_bufferPos++];
        line += c;
        if (c == '\n')
            break;
    }
    // Tested before the line break is removed: a blank line still holds its '\n' here and so
    // returns TRUE with an empty text.
    if (line.empty())
        return FALSE;
    if (line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return TRUE;
}

void CAmcReader::ShowSection(const CString& text)
{
    if (m_progress)
        m_progress->SetLine(kLineSection, text);
}

void CAmcReader::ShowObject(const CString& text)
{
    if (m_progress)
        m_progress->SetLine(kLineObject, text);
}

// A given target is used as it stands. Otherwise the current model is taken over if it is of the
// right kind and has a diagram, after a question when it holds objects; failing that, a new
// document is opened. FALSE ends the run before the progress window appears.
BOOL CAmcReader::OpenTarget()
{
    if (m_bTargetGiven)
        return m_pView != nullptr;
    const WORD kind = static_cast<WORD>(m_nSubKind);
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    CDiagramState* state = current && current->GetModelKind() == kind ? FirstDiagramOf(current) : nullptr;
    if (state) {
        if (current->GetObjectCount() > 0) {
            if (AfxMessageBox(GetDLLText(kDllEmptyCurrentModel), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
            // Set before EmptyModel, which reaches the document through this view.
            m_pView = state;
            ReleaseEmptiedModelFile(*current);
            EmptyModel();
        }
        m_pView = state;
        return TRUE;
    }
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* models = application ? application->GetDocTemplate(kind) : nullptr;
    auto* document = models ? dynamic_cast<CMessageDoc*>(models->OpenDocumentFile(nullptr)) : nullptr;
    if (!document)
        return FALSE;
    m_pView = FirstDiagramOf(document);
    if (!m_pView) {
        // A model opened without a window (headless): its own diagram state.
        m_ownedView = std::make_unique<CDiagramState>(document);
        // m_pView does not own the view; m_ownedView keeps this one alive as long as the reader.
        m_pView = m_ownedView.get();
    }
    return TRUE;
}

// Without an opener, or when it returns null, the run goes on with no progress window; ShowSection
// and ShowObject check for that.
void CAmcReader::OpenProgress()
{
    if (!m_openProgress)
        return;
    m_progress.reset(m_openProgress(m_pView ? m_pView->Notifier().GetDiagramWindow() : nullptr));
    if (!m_progress)
        return;
    m_progress->SetLine(kLineTitle, GetDLLText(m_nSubKind == kConceptual ? kDllConceptualTitle : kDllLogicalTitle));
    m_progress->SetLine(kLineFile, GetDLLText(kDllFileLine) + m_strPath);
}

void CAmcReader::CloseProgress()
{
    m_progress.reset();
    PumpWaitingMessages();
}

void CAmcReader::EmptyModel()
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    document->ResetToEmptyModel();
    m_pView->Notifier().ResetScrollAndZoom();
    document->UpdateAllViews(nullptr);
}

// Does not return: it ends with a user exception. The loose properties are released while the maps
// are still filled, and the maps are cleared before the model is emptied so that no pointer to a
// deleted object stays behind.
void CAmcReader::CancelAndEmpty()
{
    ReleaseLooseAmcProperties(*this);
    // What the maps point to goes with the model.
    m_objects.clear();
    m_properties.clear();
    m_entities.clear();
    m_relations.clear();
    m_legs.clear();
    m_tables.clear();
    m_attributes.clear();
    m_references.clear();
    m_indexes.clear();
    m_shownItems.clear();
    m_subModels.clear();
    m_domains.clear();
    EmptyModel();
    AfxThrowUserException();
}

void CAmcReader::PumpOrCancel()
{
    if (PumpMessagesCheckCancel())
        CancelAndEmpty();
}

// Returns 0 when the section or the end of its column list is not found, 1 when its records broke
// off and the import goes on, and 2 when it was read to its closing line. A cancel leaves by
// exception instead.
int CAmcReader::ReadSection(CAmcObjectReader& section, UINT captionId)
{
    section.m_nCaptionId = captionId;
    ShowSection(GetDLLText(captionId));
    int result = 0;
    if (section.FindSection())
        result = section.ReadRecords() ? 2 : 1;
    ShowSection(CString());
    PumpOrCancel();
    return result;
}

int CAmcReader::ReadSectionOfKind(WORD kind, UINT captionId)
{
    // The section reader lives for this call only, so whatever later sections need must be kept in
    // the CAmcReader. ReadGraphicSections creates its readers itself to keep them longer.
    std::unique_ptr<CAmcObjectReader> section = CreateAmcSectionReader(*this, kind);
    return section ? ReadSection(*section, captionId) : 0;
}

// Gives the data items that came without a length the default of their type from the model's
// options. Items of type code 12 are treated along with those of itemType.
void CAmcReader::FinishModel(short itemType)
{
    m_pView->SetVisibleSetDirty(TRUE);
    m_pView->UpdateAllFigures();
    CMessageDoc* document = GetDocument();
    const CTypeSizes* sizes = nullptr;
    if (m_nSubKind == kConceptual)
        sizes = document->GetOptionsMCD();
    else
        sizes = document->GetOptionsMLDR();
    if (!sizes)
        return;
    for (CVRObject* object : document->GetObjects()) {
        auto* item = dynamic_cast<CDataItem*>(object);
        if (!item || (item->GetTypeCode() != itemType && item->GetTypeCode() != 12))
            continue;
        const DWORD type = item->GetDataType();
        // The range test also protects the index below, which counts from kDataTypeCharacter.
        if (item->GetLength() != 0 || type == kDataTypeOther || type < kDataTypeCharacter ||
            type > kDataTypeSound)
            continue;
        const int index = static_cast<int>(type - kDataTypeCharacter);
        const int length = sizes->GetTypeLength(index);
        // The length is stored in a WORD, so a default of 0 or 70000 becomes 1 and is not cut to
        // its low 16 bits.
        item->SetLength(static_cast<WORD>(length > 0 && length <= 0xFFFF ? length : 1));
        const int decimals = sizes->GetTypeDecimals(index);
        if (item->GetDecimals() == 0 && decimals > 0 && decimals <= 0xFFFF)
            item->SetDecimals(static_cast<WORD>(decimals));
    }
}

// --- CAmcObjectReader --------------------------------------------------------------------------

CAmcObjectReader::CAmcObjectReader(CAmcReader& reader, WORD kind) : m_reader(reader), m_nKind(kind)
{
    // The words needed to find a section and its records. An id is also the number of its text in
    // the DLL, and that text is what the file is compared with.
    Register({kSectionMarker, kRecordMarker, kColumnsEnd, kind});
}

void CAmcObjectReader::Register(WORD id) { m_keywords[id] = GetDLLText(id); }

void CAmcObjectReader::Register(std::initializer_list<WORD> ids)
{
    for (WORD id : ids)
        Register(id);
}

// A kept line is handed out again from its first character; otherwise the next one is read from
// the file.
BOOL CAmcObjectReader::ReadLine()
{
    m_linePos = 0;
    if (m_bLineKept) {
        m_bLineKept = FALSE;
        return TRUE;
    }
    return m_reader.ReadFileLine(m_line);
}

// The line stays pending until m_bLineKept is cleared, so a ReadLine before that sees the same
// line again.
BOOL CAmcObjectReader::PeekLine()
{
    if (!ReadLine())
        return FALSE;
    m_bLineKept = TRUE;
    return TRUE;
}

// Splits at spaces and tabs: "  NAME CODE" gives NAME, then CODE, then FALSE with an empty token.
BOOL CAmcObjectReader::NextToken()
{
    while (m_linePos < m_line.size() && IsBlank(m_line[m_linePos]))
        ++m_linePos;
    const std::size_t start = m_linePos;
    while (m_linePos < m_line.size() && !IsBlank(m_line[m_linePos]))
        ++m_linePos;
    m_token = CString(m_line.data() + start, static_cast<int>(m_linePos - start));
    return m_linePos > start;
}

// Joins a value that runs over several lines, as told by the backslashes at the end of each. One
// stands for a line break: "Street" with one, then "City", gives the two words on two lines. Two
// join directly: "Str" with two, then "eet", gives "Street". Three or more are kept as text, and
// reading still goes on. FALSE means that the file ended first.
BOOL CAmcObjectReader::ReadValue(CString& value)
{
    value.Empty();
    while (ReadLine()) {
        std::size_t backslashes = 0;
        while (backslashes < m_line.size() && m_line[m_line.size() - 1 - backslashes] == '\\')
            ++backslashes;
        const auto part = [&](std::size_t drop) {
            return CString(m_line.data(), static_cast<int>(m_line.size() - drop));
        };
        if (backslashes == 0) {
            value += part(0);
            return TRUE;
        }
        if (backslashes == 1)
            value += part(1) + "\r\n";
        else if (backslashes == 2)
            value += part(2);
        else
            value += part(0);
    }
    return FALSE;
}

// An id that was not registered matches nothing, and neither does an empty token, even if the
// keyword's text is empty.
BOOL CAmcObjectReader::IsKeyword(const CString& token, WORD id) const
{
    const auto keyword = m_keywords.find(id);
    return keyword != m_keywords.end() && !token.IsEmpty() && token.CompareNoCase(keyword->second) == 0;
}

WORD CAmcObjectReader::FindKeyword(const CString& token) const
{
    for (const auto& [id, text] : m_keywords)
        if (token.CompareNoCase(text) == 0)
            return id;
    return kUnknownColumn;
}

const CString& CAmcObjectReader::GetValue(WORD column) const
{
    const auto value = m_values.find(column);
    return value == m_values.end() ? m_empty : value->second;
}

// Skips leading blanks, takes one sign and stops at the first other character: " -12abc" gives
// -12, while "abc" or a missing column gives 0.
int CAmcObjectReader::GetNumber(WORD column) const
{
    // As the C library reads an integer, but saturated rather than wrapped.
    const CString& text = GetValue(column);
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (IsBlank(text.GetAt(i)) || text.GetAt(i) == '\r' || text.GetAt(i) == '\n'))
        ++i;
    bool negative = false;
    if (i < n && (text.GetAt(i) == '-' || text.GetAt(i) == '+'))
        negative = text.GetAt(i++) == '-';
    long long number = 0;
    for (; i < n && text.GetAt(i) >= '0' && text.GetAt(i) <= '9'; ++i) {
        number = number * 10 + (text.GetAt(i) - '0');
        // Capped one above INT_MAX, so that -2147483648 still comes out exactly, while a longer
        // number cannot overflow the sum.
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-number);
    return number > INT_MAX ? INT_MAX : static_cast<int>(number);
}

// Starts from the top of the file each time, so sections are found whatever their order there. On
// success the next line to be read is the first one after the column list.
BOOL CAmcObjectReader::FindSection()
{
    m_reader.Rewind();
    m_bLineKept = FALSE;
    m_reader.ShowObject(AfxLoadString(kIdsSearching));
    while (ReadLine()) {
        BOOL header = FALSE;
        while (!header && NextToken()) {
            // Words before the section marker are skipped. After the marker the kind may stand
            // anywhere on the rest of the line; if it does not, the line is given up.
            if (!IsKeyword(m_token, kSectionMarker))
                continue;
            while (!header && NextToken())
                header = IsKeyword(m_token, m_nKind);
            break;
        }
        if (!header)
            continue;
        m_columns.clear();
        m_accepted.clear();
        while (ReadLine()) {
            if (!NextToken())
                continue;
            if (IsKeyword(m_token, kColumnsEnd))
                return TRUE;
            const WORD id = FindKeyword(m_token);
            // An unknown column is noted as well, because a record has one value for each column
            // in this order; leaving it out would shift the values after it.
            m_columns.push_back(id);
            m_accepted.push_back(id != kUnknownColumn && Accepts(id));
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CAmcObjectReader::AskBrokenSection() const
{
    const CString question = GetDLLText(kDllBrokenSection) + GetDLLText(m_nCaptionId) + GetDLLText(kDllContinueImport);
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Reads records until the closing line. TRUE means that this line was reached; FALSE means that
// the file ended, a record broke off or the user accepted a broken section.
BOOL CAmcObjectReader::ReadRecords()
{
    for (;;) {
        if (!PeekLine())
            return FALSE;
        if (!NextToken()) {
            m_bLineKept = FALSE; // a blank line between records
            continue;
        }
        if (IsKeyword(m_token, kRecordMarker)) {
            m_bLineKept = FALSE;
            if (!ReadRecord(m_nCaptionId))
                return FALSE;
            continue;
        }
        m_bLineKept = FALSE;
        // The first word of the line is already taken, so the section's kind must follow it for
        // the line to count as the end.
        while (NextToken())
            if (IsKeyword(m_token, m_nKind))
                return TRUE;
        // Yes gives up the rest of this section and lets the import go on; no ends the whole run.
        if (!AskBrokenSection())
            AfxThrowUserException();
        return FALSE;
    }
}

// Takes one value for each column, then calls Build if the required ones are filled. TRUE means go
// on with the next record, even if this one was dropped.
BOOL CAmcObjectReader::ReadRecord(UINT captionId)
{
    (void)captionId;
    m_values.clear();
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        if (!ReadValue(m_value)) {
            AfxMessageBox(GetDLLText(kDllEndOfFileInRecord), MB_ICONSTOP);
            AfxThrowUserException();
        }
        // A value line that starts a record: this one was short. The line
        // is given back so that the next record is read whole.
        m_linePos = 0;
        // m_line still holds the last line that ReadValue took, so it can be split again here. Its
        // text in m_value is not stored.
        if (NextToken() && IsKeyword(m_token, kRecordMarker)) {
            m_bLineKept = TRUE;
            if (GoesOnAfterBrokenRecord()) {
                OnBrokenRecord();
                return TRUE;
            }
            // Yes leaves the rest of the section unread, so ReadSection returns 1.
            if (AskBrokenSection())
                return FALSE;
            AfxThrowUserException();
        }
        if (m_accepted[column])
            m_values[m_columns[column]] = m_value;
    }
    BOOL complete = TRUE;
    // A record with an empty required column is dropped without a message.
    for (WORD column : m_columns)
        if (column != kUnknownColumn && Required(column) && GetValue(column).IsEmpty())
            complete = FALSE;
    if (complete) {
        try {
            Build();
        } catch (const CAMCException&) {
            // A record naming an object that was not read is dropped.
        } catch (const CUserException&) {
            // Must come before the general handler, or a cancel raised inside Build would be
            // turned into a question.
            throw;
        } catch (...) {
            if (CancelRequested())
                throw;
            // After a yes only this record is lost and the section goes on.
            if (!AskBrokenSection())
                throw;
        }
    }
    m_reader.PumpOrCancel();
    return TRUE;
}

// --- The two runs ------------------------------------------------------------------------------

using namespace amc;

// The symbols are read only when the sub-models were read whole.
void CAmcReader::ReadSubModelSections()
{
    if (ReadSectionOfKind(kSubModels, 51025) == 2)
        ReadSectionOfKind(kSymbols, 51026);
}

namespace {

// Closes the progress however the run ends.
template <typename Close>
class AtExit {
public:
    explicit AtExit(Close close) : m_close(std::move(close)) {}
    ~AtExit() { m_close(); }
    // Not copyable, so the action runs once for each guard.
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    Close m_close;
};

} // namespace

// Only the header is compulsory; the model and domain sections may be absent. The type table is
// built before the domains are read, and just the one for the run's kind.
BOOL CAmcReader::ReadHeaderAndModel()
{
    if (ReadSectionOfKind(kHeader, 51005) != 2) {
        AfxMessageBox(GetDLLText(kDllNotAnExportFile), MB_ICONSTOP);
        return FALSE;
    }
    ReadSectionOfKind(kModel, 51006);
    if (m_nSubKind == kConceptual) {
        m_logicalTypes = std::make_unique<CAmcTypeTable>();
        m_logicalTypes->Build();
    } else {
        m_physicalTypes = std::make_unique<CAmcPhysicalTypeTable>(m_strDefinitionFile, m_strPath);
        m_physicalTypes->Build();
    }
    ReadSectionOfKind(kDomains, 51007);
    return TRUE;
}

// Returns 1 when the run went through and 0 when no target was opened, a compulsory section was
// not read whole or a user exception came up.
int CAmcReader::RunSections(short itemType, const std::function<BOOL()>& modelSections)
{
    if (!OpenTarget())
        return 0;
    OpenProgress();
    try {
        {
            // The inner block ends the guard's life before AfterSections and FinishModel, so the
            // progress window is closed by then. It is closed just the same on an early return or
            // an exception.
            AtExit closing([this] { CloseProgress(); });
            if (!ReadHeaderAndModel() || !modelSections())
                return 0;
            ReadSubModelSections();
            ReadGraphicSections();
        }
        AfterSections();
        FinishModel(itemType);
        return 1;
    } catch (const CUserException&) {
        return 0;
    }
}

int CAmcReaderMCD::Run()
{
    return RunSections(4, [this] {
        ReadSectionOfKind(kProperties, 51019);
        // Without complete entities the run stops; the results of the other sections are not
        // checked. Relations and entities come ahead of the legs and property lists, since a
        // record naming an object not yet read is dropped.
        if (ReadSectionOfKind(kEntities, 51020) != 2)
            return FALSE;
        ReadSectionOfKind(kRelations, 51021);
        ReadSectionOfKind(kLegs, 51022);
        ReadSectionOfKind(kEntityProperties, 51023);
        ReadSectionOfKind(kRelationProperties, 51024);
        return TRUE;
    });
}

int CAmcReaderMLR::Run()
{
    return RunSections(6, [this] {
        if (ReadSectionOfKind(kTables, 51008) != 2)
            return FALSE;
        ReadSectionOfKind(kAttributes, 51009);
        // Incomplete references alone are completed afterwards from those already read. If one of
        // the two pair sections is not read whole, both flags are set, and AfterSections deletes
        // the references before building them anew.
        if (ReadSectionOfKind(kReferences, 51010) != 2) {
            m_bReferencesIncomplete = TRUE;
        } else if (ReadSectionOfKind(kColumnPairs, 51033) != 2) {
            m_bReferencesIncomplete = m_bPairsIncomplete = TRUE;
        } else {
            if (ReadSectionOfKind(kReferencePairs, 51034) != 2)
                m_bReferencesIncomplete = m_bPairsIncomplete = TRUE;
            // The pairs are dropped once the reference pairs have been read, whole or not.
            m_columnPairs.clear();
        }
        if (ReadSectionOfKind(kIndexes, 51011) == 2)
            ReadSectionOfKind(kIndexColumns, 51032);
        return TRUE;
    });
}

void CAmcReaderMLR::AfterSections()
{
    CMessageDoc* document = GetDocument();
    if (m_bPairsIncomplete) {
        for (auto& [id, reference] : m_references) {
            (void)id;
            // A reference that is not in the document is not deleted through it.
            if (document->ContainsObject(static_cast<CVRObject*>(reference)))
                document->DeleteObject(static_cast<CVRObject*>(reference), 1);
        }
        // The map would otherwise keep pointers to deleted references.
        m_references.clear();
    }
    if (m_bReferencesIncomplete) {
        CWaitCursor wait;
        CReverseReferences(m_pView, TRUE).Run(TRUE);
    }
    // Comes after the rebuilding, so that links made there are shown too. Each link is offered to
    // each sub-model of the document.
    for (CVRObject* object : document->GetObjects()) {
        auto* link = dynamic_cast<CMessageLink*>(object);
        if (!link)
            continue;
        for (POSITION pos = document->GetFirstSubModelPosition(); pos;)
            link->ShowInSubModel(static_cast<CVuePartielle*>(document->GetNext(pos)), FALSE);
    }
}
