// A compiled ".BIN" file, its blocks read here (encodings of platform/core/Archive.cpp):
//   a template (CMaquetteDocument): WORD version (32), WORD header present,
//     WORD body present, WORD footer present; a page header and footer file
//     (CEntetePiedDocument): WORD header present, WORD footer present
//   each block present, in that order: WORD block id, count, then
//     the pieces, each an object CBlocCaracteristique:
//       [WORD 0xFFFF, WORD record version] WORD kind (0 literal, 1 placeholder);
//       literal: DWORD n (a WORD before version 8), n bytes of RTF;
//       placeholder: SHORT kind, SHORT code, WORD position, WORD length
#include "docgen/BlocMaquette.h"

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/ModelDialogHost.h"
#include "diagram/figures/PictureRecorder.h"
#include "document/MetaModelHost.h"
#include "document/TypeRegistryHost.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupRecords.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"

#include <algorithm>
#include <optional>

IMPLEMENT_SERIAL(CCaracteristique, CObject, 0)
IMPLEMENT_SERIAL(CBlocCaracteristique, CObject, 0)
IMPLEMENT_SERIAL(CBlocMaquette, CObject, 0)

namespace {

// Literal texts are archived in runs of this size at most.
constexpr UINT kLiteralRun = 16000;
// Kind and characteristic names hold at most this many characters.
constexpr int kMaxNameLength = 32;
constexpr int kMaxLengthDigits = 3;

// A capital letter of Windows-1252, accented ones included.
bool IsCapital(unsigned char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return true;
    if (ch == 0x8A || ch == 0x8C || ch == 0x8E || ch == 0x9F)
        return true; // S, OE and Z with their marks, Y with diaeresis
    return ch >= 0xC0 && ch <= 0xDE && ch != 0xD7;
}

bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The placeholder's characters without their RTF: "\'hh" gives its byte,
// another control word goes up to the next blank with the blanks after it,
// and blanks and braces go.
CString CleanPlaceholder(const std::string& raw)
{
    std::string clean;
    const size_t n = raw.size();
    size_t i = 0;
    while (i < n) {
        const char ch = raw[i];
        if (ch == '\\') {
            if (i + 3 < n && raw[i + 1] == '\'' && HexValue(raw[i + 2]) >= 0 && HexValue(raw[i + 3]) >= 0) {
                clean += static_cast<char>(HexValue(raw[i + 2]) * 16 + HexValue(raw[i + 3]));
                i += 4;
                continue;
            }
            while (i < n && raw[i] != ' ')
                ++i;
            while (i < n && raw[i] == ' ')
                ++i;
            continue;
        }
        if (ch != ' ' && ch != '{' && ch != '}')
            clean += ch;
        ++i;
    }
    return CString::FromAnsi(clean);
}

void WriteText(CFile& output, const CString& text)
{
    if (!text.IsEmpty())
        output.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

// The picture of an object: its icon in an RTF file made for this generation.
constexpr SHORT kCaractObjectPicture = 308;

// The INCLUDE field names the object's picture file, as the document format
// has it; its result holds the picture itself, for a word processor that does
// not resolve the field. The file goes once its bits are in the document.
void WriteObjectPicture(CFile& output, const CString& path)
{
    const CTemporaryFileRemover removed(path);
    const CString instruction = FieldPath(path);
    if (instruction.IsEmpty())
        return;
    WriteText(output, AfxLoadString(kIdsFieldInclude) + instruction + "}{\\fldrslt ");
    CopyRtfPictureGroup(path, output);
    WriteText(output, "}}");
}

} // namespace

// --- Placeholder -----------------------------------------------------------------------

void CCaracteristique::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nKind << m_nCode << static_cast<WORD>(m_nPosition) << static_cast<WORD>(m_nLength);
        return;
    }
    WORD position = 0;
    WORD length = 0;
    ar >> m_nKind >> m_nCode >> position >> length;
    m_nPosition = position;
    m_nLength = length;
}

// --- Piece -----------------------------------------------------------------------------

CBlocCaracteristique::CBlocCaracteristique(CCaracteristique* placeholder)
    : m_nKind(kPlaceholder), m_pPlaceholder(placeholder)
{
}

CBlocCaracteristique::CBlocCaracteristique(const CString& literal) : m_strLiteral(literal) {}

CBlocCaracteristique::~CBlocCaracteristique() { delete m_pPlaceholder; }

void CBlocCaracteristique::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(0xFFFF) << kRecordVersion << static_cast<WORD>(m_nKind);
        if (m_nKind == kPlaceholder) {
            m_pPlaceholder->Serialize(ar);
            return;
        }
        const DWORD count = static_cast<DWORD>(m_strLiteral.GetLength());
        ar << count;
        for (DWORD done = 0; done < count;) {
            const UINT run = std::min<DWORD>(kLiteralRun, count - done);
            ar.Write(m_strLiteral.GetString() + done, run);
            done += run;
        }
        return;
    }
    WORD first = 0;
    ar >> first;
    WORD version = 0;
    WORD kind = first;
    if (first == 0xFFFF)
        ar >> version >> kind;
    if (kind != kLiteral && kind != kPlaceholder)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    m_nKind = kind;
    delete m_pPlaceholder;
    m_pPlaceholder = nullptr;
    m_strLiteral.Empty();
    if (m_nKind == kPlaceholder) {
        m_pPlaceholder = new CCaracteristique;
        m_pPlaceholder->Serialize(ar);
        return;
    }
    DWORD count = 0;
    if (version >= 8) {
        ar >> count;
    } else {
        WORD shortCount = 0;
        ar >> shortCount;
        count = shortCount;
    }
    ar.CheckCount(count, 1);
    std::string bytes(count, '\0');
    for (DWORD done = 0; done < count;) {
        const UINT run = std::min<DWORD>(kLiteralRun, count - done);
        ar.ReadExact(bytes.data() + done, run);
        done += run;
    }
    m_strLiteral = CString::FromAnsi(bytes);
}

// --- Block -----------------------------------------------------------------------------

CBlocMaquette::CBlocMaquette(const CString& sourcePath, WORD blockId, CDossier* const* dossier)
    : m_strSourcePath(sourcePath), m_wBlockId(blockId), m_ppDossier(dossier)
{
}

CBlocMaquette::~CBlocMaquette() { RemoveItems(); }

void CBlocMaquette::RemoveItems()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        delete m_items.GetNext(pos);
    m_items.RemoveAll();
    m_pLastPlaceholder = nullptr;
}

void CBlocMaquette::SetText(const std::string& text, int first, int last)
{
    RemoveItems();
    m_text.clear();
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(text.size()) - 1);
    if (first <= last)
        m_text.assign(text, static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
}

void CBlocMaquette::AddLiteralItem(const std::string& text, int first, int last)
{
    const std::string piece =
        first <= last ? text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)) : std::string();
    m_items.AddTail(new CBlocCaracteristique(CString::FromAnsi(piece)));
}

void CBlocMaquette::AddPlaceholderItem(CCaracteristique* placeholder)
{
    m_items.AddTail(new CBlocCaracteristique(placeholder));
    m_pLastPlaceholder = placeholder;
}

BOOL CBlocMaquette::ScanPlaceholders()
{
    RemoveItems();
    const int n = static_cast<int>(m_text.size());
    int open = -1;
    int literalStart = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const char ch = m_text[static_cast<size_t>(i)];
        const char next = m_text[static_cast<size_t>(i + 1)];
        if (ch == '(' && next == '*') {
            if (open >= 0) {
                ReportError(CString(), kIdsNoPlaceholderEnd);
                return FALSE;
            }
            open = i;
        } else if (ch == '*' && next == ')') {
            if (open < 0) {
                ReportError(CString(), kIdsNoPlaceholderStart);
                return FALSE;
            }
            if (open > literalStart)
                AddLiteralItem(m_text, literalStart, open - 1);
            if (!ParsePlaceholder(open, i + 1))
                return FALSE;
            literalStart = i + 2;
            open = -1;
            ++i;
        }
    }
    // An opening left without its end stays in the literal text.
    if (literalStart < n)
        AddLiteralItem(m_text, literalStart, n - 1);
    return TRUE;
}

BOOL CBlocMaquette::ParsePlaceholder(int open, int close)
{
    // The characters between "(*" and "*)"; the star of "(*)" serves both.
    const int first = open + 2;
    const int last = close - 2;
    const std::string raw = first <= last
                                ? m_text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1))
                                : std::string();
    const CString text = CleanPlaceholder(raw);
    const std::string& s = text.Bytes();
    const size_t n = s.size();

    size_t i = 0;
    while (i < n && (IsCapital(static_cast<unsigned char>(s[i])) || s[i] == '_'))
        ++i;
    if (i == 0 || i > static_cast<size_t>(kMaxNameLength) || i >= n || s[i] != '.') {
        ReportError(text, kIdsBadKindName);
        return FALSE;
    }
    const CString kindName = CString::FromAnsi(s.substr(0, i));
    const size_t codeStart = ++i;
    while (i < n &&
           (IsCapital(static_cast<unsigned char>(s[i])) || IsDigit(static_cast<unsigned char>(s[i])) || s[i] == '_'))
        ++i;
    if (i == codeStart || i - codeStart > static_cast<size_t>(kMaxNameLength) || (i < n && s[i] != '(')) {
        ReportError(text, kIdsBadCharacteristicName);
        return FALSE;
    }
    const CString codeName = CString::FromAnsi(s.substr(codeStart, i - codeStart));
    int length = 0;
    if (i < n) {
        const size_t digitsStart = ++i;
        while (i < n && IsDigit(static_cast<unsigned char>(s[i])) &&
               i - digitsStart < static_cast<size_t>(kMaxLengthDigits) + 1)
            length = length * 10 + (s[i++] - '0');
        const size_t digits = i - digitsStart;
        if (digits == 0 || digits > static_cast<size_t>(kMaxLengthDigits) || (i < n && s[i] != ')')) {
            ReportError(text, kIdsBadLength);
            return FALSE;
        }
        // Whatever follows the ")" is ignored.
    }

    CMetaModelHost* app = GetMetaModelHost();
    const WORD kind = app ? app->FindMetaObjectCode(kindName) : 0;
    if (kind == 0) {
        ReportError(text, kIdsUnknownKind);
        return FALSE;
    }
    LONG maxLength = 0;
    const WORD code = app->FindMetaCaractCode(codeName, maxLength);
    if (code == 0) {
        ReportError(text, kIdsUnknownCharacteristic);
        return FALSE;
    }
    AddPlaceholderItem(new CCaracteristique(static_cast<SHORT>(kind), static_cast<SHORT>(code), open, length));
    return TRUE;
}

void CBlocMaquette::ReportError(const CString& placeholderText, UINT messageId) const
{
    CString last;
    if (m_pLastPlaceholder)
        if (CMetaModelHost* app = GetMetaModelHost())
            last = app->GetMetaObjectLabel(static_cast<WORD>(m_pLastPlaceholder->m_nKind)) + "." +
                   app->GetMetaCaractLabel(static_cast<WORD>(m_pLastPlaceholder->m_nCode));
    if (CModelDialogHost* host = GetModelDialogHost())
        host->ShowTemplateError(m_strSourcePath, AfxLoadString(m_wBlockId), placeholderText, last, messageId);
}

void CBlocMaquette::Fill(CEdition* edition, CMessageObject* object, CObject* other, int index) const
{
    CFile* output = edition ? edition->GetOutputFile() : nullptr;
    if (!output)
        return;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        const auto* piece = static_cast<const CBlocCaracteristique*>(m_items.GetNext(pos));
        if (piece->GetKind() != CBlocCaracteristique::kPlaceholder) {
            WriteText(*output, piece->GetLiteral());
            continue;
        }
        const CCaracteristique& placeholder = *piece->GetPlaceholder();
        const SHORT code = placeholder.m_nCode;
        if ((code == 7 || code == 8 || code == 9) && !edition->IsCharacteristicIncluded(code))
            continue;
        CString value;
        int result = 0;
        const bool context = placeholder.m_nKind == 51 || placeholder.m_nKind == 52;
        if (context)
            result = edition->GetContextCharacteristic(placeholder.m_nKind, code, value);
        else if (object)
            result = object->GetCharacteristic(other, static_cast<WORD>(placeholder.m_nKind), static_cast<WORD>(code),
                                               value, index, FALSE);
        else
            continue;
        switch (result) {
        case 0:
            break;
        case 5:
            if (code == kCaractObjectPicture && !context)
                WriteObjectPicture(*output, value);
            else
                WriteText(*output, MakeFieldInclude(value, FALSE));
            break;
        case 8:
            WriteText(*output, MakeFieldInclude(value, TRUE));
            break;
        case 6:
            WriteText(*output, TextToRtf(EscapeRtf(value)));
            break;
        case 9:
        case 15:
            WritePicture(object, result);
            break;
        default:
            if (placeholder.m_nLength > 0 && value.GetLength() > placeholder.m_nLength)
                value = value.Left(placeholder.m_nLength);
            WriteText(*output, EscapeRtf(value));
            break;
        }
    }
}

void CBlocMaquette::WritePicture(CMessageObject* object, int result) const
{
    CDossier* dossier = Dossier();
    if (!dossier || !object)
        return;
    // A mock-up object's file is read (an open mock-up as it stands); the
    // file another object names is opened, without being activated.
    const CString path = object->GetLinkedObjectName();
    std::optional<CMockupReading> reading;
    CDocument* mockup = nullptr;
    if (DYNAMIC_DOWNCAST(CMaquetteObject, object)) {
        reading.emplace(path);
        mockup = reading->GetDocument();
    } else if (CTypeRegistryHost* app = GetTypeRegistryHost(); app && !path.IsEmpty()) {
        mockup = app->OpenFile(path, FALSE);
    }
    if (result == 9) {
        // A tab's record pictures the mock-up that holds the tab (its page shown).
        if (const auto* tab = DYNAMIC_DOWNCAST(COngletEdition, object))
            mockup = tab->GetMockup();
        if (MockupStateOf(mockup))
            dossier->InsertPicture(mockup);
        return;
    }
    // A mock-up attached to a sub-model pictures that sub-model, shown in its
    // source model's first view; the diagram is then the source model's.
    const CMockupHost* host = GetMockupHost();
    const CMockupState* mockupState = MockupStateOf(mockup);
    CMessageDoc* source = host && mockupState && mockupState->GetSourceSubModelNumber() != 0
                              ? dynamic_cast<CMessageDoc*>(host->FindSourceModel(mockup, FALSE))
                              : nullptr;
    CDiagramState* state = source ? GetFirstDiagramState(modeldoc::AsDocument(source)) : nullptr;
    CVuePartielle* subModel =
        state ? source->FindSubModelByCode(static_cast<WORD>(mockupState->GetSourceSubModelNumber())) : nullptr;
    if (!subModel) {
        dossier->InsertPicture(nullptr);
        return;
    }
    CVuePartielle* shown = state->GetActiveSubModel();
    CMessageDoc* documented = dossier->GetModelDocument();
    state->ActivateSubModel(subModel);
    dossier->SetModelDocument(source);
    dossier->InsertPicture(nullptr);
    dossier->SetModelDocument(documented);
    if (shown && shown != subModel)
        state->ActivateSubModel(shown);
}

void CBlocMaquette::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_wBlockId;
        m_items.Serialize(ar);
        return;
    }
    RemoveItems();
    ar >> m_wBlockId;
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i) {
        CObject* piece = ar.ReadOwnedObject(RUNTIME_CLASS(CBlocCaracteristique));
        // Every piece is written: a null one is a damaged file.
        if (!piece)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        m_items.AddTail(piece);
    }
}

// --- RTF texts -------------------------------------------------------------------------

CString MakeFieldInclude(const CString& value, BOOL picture)
{
    const CString path = FieldPath(value);
    if (path.IsEmpty())
        return path;
    return AfxLoadString(picture ? kIdsFieldIncludePicture : kIdsFieldInclude) + path + AfxLoadString(kIdsFieldEnd);
}

CString FieldPath(const CString& value)
{
    // A quote would end the path early and let the rest of it act as switches.
    if (value.IsEmpty() || value.Find('"') >= 0)
        return CString();
    CString path;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char ch = value[i];
        if (ch == '\\')
            path += "\\\\\\\\";
        else if (ch == '{' || ch == '}')
            path += CString('\\') + ch;
        else
            path += ch;
    }
    // A path is its own short form: with short names it is left unquoted.
    const COptionsGenerales* options = GetOptionsGenerales();
    if (!(options && options->GetShortNames()) && path.Find(' ') >= 0)
        path = "\"" + path + "\"";
    return path;
}

CString EscapeRtf(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '\\' || ch == '{' || ch == '}')
            escaped += '\\';
        escaped += ch;
    }
    return escaped;
}

CString TextToRtf(const CString& text)
{
    CString rtf;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '\r' && i + 1 < text.GetLength() && text[i + 1] == '\n') {
            rtf += "\\par ";
            ++i;
        } else if (ch == '\t') {
            rtf += "\\tab ";
        } else {
            rtf += ch;
        }
    }
    return rtf;
}
