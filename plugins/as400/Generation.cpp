// The generation run, its frames, its progress window and its end dialog.

#include "plugins/as400/Generation.h"

#include "plugins/as400/AS400Ids.h"
#include "plugins/as400/Connexion.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/ScriptGenerator.h"
#include "plugins/framework/TypeMaps.h"

#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/StartProgram.h"
#include "platform/kx/KX.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// A code fills positions 0 to 2 of its frame, so the data that follows starts at 3. Here the
// second number separates the dictionary (0x00) from the physical files (0x01), and the third
// numbers the step within the group, 0xFF closing it. Three times 0xFF ends the whole run.
constexpr DWORD kCodeCreateDictionary = AS400Request(0x00, 0x00, 0x00);
constexpr DWORD kCodeDictionaryFormat = AS400Request(0x00, 0x00, 0x01);
constexpr DWORD kCodeFieldDefinition = AS400Request(0x00, 0x00, 0x02);
constexpr DWORD kCodeEndDictionary = AS400Request(0x00, 0x00, 0xFF);
constexpr DWORD kCodeCreatePhysicalFile = AS400Request(0x00, 0x01, 0x00);
constexpr DWORD kCodePhysicalFileRecord = AS400Request(0x00, 0x01, 0x01);
constexpr DWORD kCodeFileField = AS400Request(0x00, 0x01, 0x02);
constexpr DWORD kCodeAccessKey = AS400Request(0x00, 0x01, 0x03);
constexpr DWORD kCodeEndPhysicalFiles = AS400Request(0x00, 0x01, 0xFF);
constexpr DWORD kCodeEndGeneration = AS400Request(0xFF, 0xFF, 0xFF);

// The AS/400 type ids (strings 26000 to 26008).
enum : int { kAlpha = 26000, kPacked, kZoned, kFloat, kBinary, kHex, kDate, kTime, kTimestamp };

// The run stops when the user cancelled it.
struct RunCancelled {};

// The ids are consecutive, so the distance from kAlpha is the index into the letters: kBinary is
// 26004, index 4, letter 'B'. The enum and the string must keep the same order and length. An id
// outside the range is sent as 'A'.
char TypeLetter(int id)
{
    static const char letters[] = "APSFBHLTZ";
    return id >= kAlpha && id <= kTimestamp ? letters[id - kAlpha] : 'A';
}

// The numeric types travel without apostrophes.
BOOL IsQuoted(int id) { return id < kPacked || id > kBinary; }

// Takes the logical type number as KX stores it, not an AS/400 id, so it has to be asked with the
// value from before the mapping.
BOOL IsVariableLength(int logical) { return logical == 366 || logical == 368 || logical == 383; }

// The code has three characters in every row, blanks included, because the frame gives it exactly
// three positions and the separator the one after them. A blank separator goes with the formats
// that name none here.
struct FormatCode {
    const char* code;
    char separator;
};

// Only dates and timestamps get a format; other types send blanks. The pattern is compared without
// regard to case, so "DD/MM/YY" gives DMY with '/'. A pattern not in the table, or an empty one,
// gives ISO.
FormatCode DateFormat(int id, const CString& pattern)
{
    if (id != kDate && id != kTimestamp)
        return {"   ", ' '};
    static const struct {
        const char* pattern;
        FormatCode format;
    } formats[] = {
        {"mm/dd/yy", {"MDY", '/'}},    {"dd/mm/yy", {"DMY", '/'}},   {"yy/mm/dd", {"YMD", '/'}},
        {"yy/ddd", {"JUL", '/'}},      {"mm/dd/yyyy", {"USA", ' '}}, {"dd.mm.yyyy", {"EUR", ' '}},
        {"yyyy-mm-dd", {"JIS", ' '}},
    };
    for (const auto& f : formats)
        if (pattern.CompareNoCase(f.pattern) == 0)
            return f.format;
    return {"ISO", ' '};
}

// A timestamp goes through both DateFormat and this function with the same pattern, and each falls
// back to ISO when the pattern is not one of its own: "dd/mm/yy" gives DMY for the date half and
// ISO for the time half.
FormatCode TimeFormat(int id, const CString& pattern)
{
    if (id != kTime && id != kTimestamp)
        return {"   ", ' '};
    if (pattern.CompareNoCase("hh:mm:ss") == 0)
        return {"HMS", ':'};
    if (pattern.CompareNoCase("hh:mm AM") == 0 || pattern.CompareNoCase("hh:mm PM") == 0)
        return {"USA", ' '};
    return {"ISO", ' '};
}

CString TypeText(int type, short key) { return VRKXGetExtTypeExtAttValue(type, key, 0); }
CString TableText(int table, short key) { return VRKXGetTableExtAttValue(table, key, 0); }
CString AttributeText(int table, int attribute, short key, int flag)
{
    return VRKXGetAttributeExtAttValue(table, attribute, key, flag);
}

CString Quoted(const CString& text, BOOL quoted) { return quoted ? "'" + text + "'" : text; }

// The length of a value as sent: with its apostrophes; 0 when empty.
int SentLength(const CString& value, BOOL quoted)
{
    // ABC counts 5 when quoted and 3 when not. An empty value counts 0 and not 2, since
    // SendFieldDefinition appends nothing for it, not even the apostrophes.
    return value.IsEmpty() ? 0 : value.GetLength() + (quoted ? 2 : 0);
}

} // namespace

// --- Progress window -------------------------------------------------------------------------

CDialogGenerationAS400::CDialogGenerationAS400() : CDialog(as400::kDialogGeneration) {}

// The flag is tested twice: on entry for a press taken in earlier, and after the messages for one
// made during this call. Without a window, for instance when Create failed, it answers 1 and the
// run goes on unseen.
int CDialogGenerationAS400::Update(int line, const CString& text)
{
    if (m_bCancelled) {
        if (GetSafeHwnd())
            DestroyWindow();
        return 0;
    }
    if (!GetSafeHwnd())
        return 1;
    if (line == 0) {
        for (int i = 0; i < 3; ++i)
            SetDlgItemText(as400::IDC_PROGRESS_LINE1 + i, "");
    } else if (line >= 1 && line <= 3) {
        SetDlgItemText(as400::IDC_PROGRESS_LINE1 + line - 1, text);
    }
    // The run keeps the thread busy between two calls, so the new text is painted at once, and the
    // click on the cancel button is let in by pumping the messages here.
    UpdateWindow();
    PumpMessages();
    if (!m_bCancelled)
        return 1;
    DestroyWindow();
    return 0;
}

// The flag is what stops the run: Update reads it and answers 0, and Step turns that into an
// exception. It stays set, so every later Update answers 0 as well.
void CDialogGenerationAS400::OnCancel()
{
    m_bCancelled = TRUE;
    CDialog::OnCancel();
}

// --- End dialog ------------------------------------------------------------------------------

CDialogFinGenerationAS400::CDialogFinGenerationAS400(CWnd* parent) : CDialog(as400::kDialogEndGeneration, parent) {}

INT_PTR CDialogFinGenerationAS400::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CDialogFinGenerationAS400::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    return TRUE;
}

// The base OnOK is left out on purpose of the dialog staying open: calling it would close the
// window. The viewer can therefore be started again from the same dialog.
void CDialogFinGenerationAS400::OnOK() { StartAS400Viewer(); }

void StartAS400Viewer()
{
    // Read at each press, so a changed setting counts without reopening the dialog.
    const CString viewer = CPrivateProfile(L4GProfilePath()).GetString("Options", "Viewer", "");
    // Only an absolute path: a bare name would be looked up along PATH.
    const UINT started = !viewer.IsEmpty() && viewer[0] == '/' ? StartProgram(viewer, CStringArray()) : 2;
    // As with WinExec, a value above 32 means the program started; 32 and below are error codes,
    // and the rest of the function turns them into a text. The 2 set above for an empty or
    // relative path takes the same road and ends as the not-found text.
    if (started > 32)
        return;
    UINT textId = as400::kTextStartOther;
    switch (started) {
    case 0:
    case 8: textId = as400::kTextStartMemory; break;
    case 2: textId = as400::kTextStartNotFound; break;
    case 3: textId = as400::kTextStartPath; break;
    case 10: textId = as400::kTextStartVersion; break;
    case 12: textId = as400::kTextStartNotExecutable; break;
    case 14: textId = as400::kTextStartUnknownType; break;
    case 21: textId = as400::kTextStart32Bits; break;
    default: break;
    }
    CString reason = AfxLoadString(textId);
    // Only this text is used as a format, with the code as its argument, so it is the one text
    // that may hold a number placeholder. The others are shown as they are loaded.
    if (textId == as400::kTextStartOther) {
        CString formatted;
        formatted.Format(reason.GetString(), static_cast<int>(started));
        reason = formatted;
    }
    // The message starts with the path that was tried, or with a general name when no viewer is
    // set.
    const CString name = viewer.IsEmpty() ? AfxLoadString(as400::kTextViewerName) : viewer + ".";
    L4GMessageBox(name + "\n" + reason, MB_OK | MB_ICONSTOP);
}

// --- The run ---------------------------------------------------------------------------------

CAS400Generation::CAS400Generation(CAS400Connexion& connexion, int document)
    : m_connexion(connexion), m_document(document), m_typeMap(std::make_unique<CVRToAS400Type>())
{
}

// Run normally destroys the window itself. This covers an exception that Run does not catch, so
// that the window does not outlive the object behind it.
CAS400Generation::~CAS400Generation()
{
    if (m_progress && m_progress->GetSafeHwnd())
        m_progress->DestroyWindow();
}

// The connection belongs to the caller: Run connects it but does not close it. The stages must
// keep this order, the dictionary before the files whose fields name its entries. Everything
// thrown as RunCancelled or std::exception becomes a Result here.
CAS400Generation::Result CAS400Generation::Run()
{
    m_progress = std::make_unique<CDialogGenerationAS400>();
    // A window that cannot be created does not stop the run, since Update then simply answers 1.
    if (m_progress->Create(as400::kDialogGeneration, AfxGetMainWnd()))
        m_progress->ShowWindow(SW_SHOW);
    Result result = Result::Done;
    try {
        if (!m_connexion.Connect()) {
            result = Result::Failed;
        } else {
            SendDictionary();
            SendPhysicalFiles();
            // Reached only when both stages have run to their end. A cancel or an exception jumps
            // over it, so the host gets no end-of-generation frame for a partial run.
            m_connexion.Clear();
            m_connexion.PutCode(kCodeEndGeneration);
            SendFrame();
        }
    } catch (const RunCancelled&) {
        // RunCancelled does not derive from std::exception, so it needs its own handler; a cancel
        // is thus answered without an error report.
        result = Result::Cancelled;
    } catch (const std::exception& e) {
        L4GReportException(&e);
        result = Result::Failed;
    }
    // After a cancel Update has already destroyed the window, hence the test of the handle.
    if (m_progress->GetSafeHwnd())
        m_progress->DestroyWindow();
    m_progress.reset();
    return result;
}

// Throws instead of returning a flag, so the nested loops need no test after each call. Keep the
// calls outside the stretch from Clear to SendFrame, as they are now: a cancel then falls between
// two frames and never inside one.
void CAS400Generation::Step(int line, const CString& text)
{
    if (m_progress && !m_progress->Update(line, text))
        throw RunCancelled();
}

void CAS400Generation::Step(int line, UINT textId) { Step(line, AfxLoadString(textId)); }

// Sends what has been put since the last Clear, so each frame must begin with one. No result is
// looked at here: a failed exchange ends the run only by throwing, and Run then answers Failed.
void CAS400Generation::SendFrame() { m_connexion.Exchange(m_connexion.GetLength()); }

void CAS400Generation::SendDictionary()
{
    // The three values come from the document, where the options dialog stored them. Both ends of
    // a range in PutText are counted: 5 to 14 is ten characters, the limit that dialog sets for
    // the name.
    const CString name = VRKXGetDocumentExtAttValue(m_document, as400::kKeyDictionaryName, 0);
    const CString library = VRKXGetDocumentExtAttValue(m_document, as400::kKeyDictionaryLibrary, 0);
    const CString format = VRKXGetDocumentExtAttValue(m_document, as400::kKeyDictionaryFormat, 0);

    Step(1, as400::kTextDictionary);
    Step(2, as400::kTextDictionaryRequest);
    m_connexion.Clear();
    m_connexion.PutCode(kCodeCreateDictionary);
    m_connexion.PutText("DC", 3, 4);
    m_connexion.PutText(name, 5, 14);
    m_connexion.PutText(library, 15, 24);
    SendFrame();

    Step(2, as400::kTextDictionaryFormat);
    m_connexion.Clear();
    m_connexion.PutCode(kCodeDictionaryFormat);
    m_connexion.PutText(format, 3, 12);
    m_connexion.PutText(CString(), 13, 62);
    SendFrame();

    Step(2, as400::kTextFieldDefinition);
    const int types = VRKXGetExtTypesCount();
    for (int type = 0; type < types; ++type) {
        Step(3, TypeText(type, as400::kKeyCode));
        SendFieldDefinition(type);
    }

    m_connexion.Clear();
    m_connexion.PutCode(kCodeEndDictionary);
    SendFrame();
    // These calls also take in a cancel. It still stops the run before the physical files,
    // although the dictionary has been closed on the host by then.
    Step(0, CString());
    Step(1, as400::kTextDictionaryEnd);
}

// The frame has a fixed part, positions 0 to 200, and a tail of variable length with the default,
// the coded values, the minimum and the maximum. The tail has no marks of its own: the four
// lengths in the fixed part tell where each piece ends.
BOOL CAS400Generation::SendFieldDefinition(int type)
{
    const CString code = TypeText(type, as400::kKeyCode);
    const CString heading = TypeText(type, as400::kKeyHeading);
    const CString pattern = TypeText(type, as400::kKeyEditCode);
    // An empty or non-numeric text gives 0, which then goes through the type map like any other
    // number.
    const int logical = std::atoi(TypeText(type, as400::kKeyLogicalType));
    const int id = m_typeMap->GetTargetCodeByLogicalCode(logical);
    const BOOL quoted = IsQuoted(id);

    const CString defaultValue = TypeText(type, as400::kKeyDefault);
    const CString minimum = TypeText(type, as400::kKeyMinimum);
    const CString maximum = TypeText(type, as400::kKeyMaximum);
    // Every coded value, one blank between two.
    CString values;
    const int count = VRKXGetTypeValeursCodeesCount(type);
    for (int i = 0; i < count; ++i) {
        std::vector<char> buffer(1024, '\0');
        VRKXGetTypeValeurCodee(type, i, buffer.data());
        if (i > 0)
            values += ' ';
        // The apostrophes are added here, value by value, so the joined text is later appended
        // with FALSE. A, B and C give 'A' 'B' 'C', 11 characters with the two blanks; the numbers
        // 1 and 2 give 1 2, 3 characters.
        values += Quoted(CString::FromAnsi(buffer.data()), quoted);
    }
    const int defaultLength = SentLength(defaultValue, quoted);
    const int minimumLength = SentLength(minimum, quoted);
    const int maximumLength = SentLength(maximum, quoted);
    // 201 is the fixed part, positions 0 to 200. A default of ABC in apostrophes (5) and coded
    // values of 11 characters, with no minimum or maximum, make 217. The test comes before Clear,
    // so a frame that does not fit is never begun.
    const long long total =
        201LL + defaultLength + values.GetLength() + minimumLength + maximumLength;
    if (total > CAS400Connexion::kFrameSize) {
        CString text;
        text.Format(AfxLoadString(as400::kTextFrameTooLong).GetString(), code.GetString());
        L4GMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    m_connexion.Clear();
    m_connexion.PutCode(kCodeFieldDefinition);
    m_connexion.PutText(code, 3, 12);
    m_connexion.PutChar(TypeLetter(id), 13);
    m_connexion.PutRightText(TypeText(type, as400::kKeyLength), 14, 18);
    m_connexion.PutRightText(TypeText(type, as400::kKeyDecimals), 19, 20);
    m_connexion.PutText(TypeText(type, as400::kKeyDescription), 21, 70);
    // The heading is cut into three lines of 20 characters: one of 45 gives 20, 20 and 5. What
    // lies beyond 60 is not sent.
    m_connexion.PutText(heading.Mid(0, 20), 71, 90);
    m_connexion.PutText(heading.Mid(20, 20), 91, 110);
    m_connexion.PutText(heading.Mid(40, 20), 111, 130);
    m_connexion.PutChar(IsVariableLength(logical) ? 'O' : 'N', 131);
    const FormatCode date = DateFormat(id, pattern);
    m_connexion.PutText(date.code, 132, 134);
    m_connexion.PutChar(date.separator, 135);
    const FormatCode time = TimeFormat(id, pattern);
    m_connexion.PutText(time.code, 136, 138);
    m_connexion.PutChar(time.separator, 139);
    // The edit codes 5 to 9 are the user's: their format travels instead.
    CString editCode = pattern;
    // Only the first character decides. Code 7 reads the key kKeyFirstUserFormat + 2, the same
    // place that CDialogValeursEtendues stores its third user format in; both sides must count
    // from '5'.
    if (!editCode.IsEmpty() && editCode[0] >= '5' && editCode[0] <= '9')
        editCode = TypeText(type, static_cast<short>(as400::kKeyFirstUserFormat + (editCode[0] - '5')));
    m_connexion.PutText(editCode, 140, 149);
    m_connexion.PutText(TypeText(type, as400::kKeyEditWord), 150, 183);
    m_connexion.PutText(CString(), 184, 188);
    // Each length takes two positions. They must follow the order of the tail and equal what is
    // appended below, apostrophes included, or the pieces would be split in the wrong place.
    m_connexion.PutWord(defaultLength, 189);
    m_connexion.PutWord(values.GetLength(), 191);
    m_connexion.PutWord(minimumLength, 193);
    m_connexion.PutWord(maximumLength, 195);
    m_connexion.PutWord(0, 197);
    m_connexion.PutText(CString(), 199, 200);
    // An empty value is left out altogether, which agrees with its length of 0. The quoted flag is
    // the one SentLength counted with.
    if (!defaultValue.IsEmpty())
        m_connexion.AppendText(defaultValue, quoted);
    if (!values.IsEmpty())
        m_connexion.AppendText(values, FALSE);
    if (!minimum.IsEmpty())
        m_connexion.AppendText(minimum, quoted);
    if (!maximum.IsEmpty())
        m_connexion.AppendText(maximum, quoted);
    SendFrame();
    return TRUE;
}

// Each table sends its file, its record, its fields and then its keys, one frame apiece: three
// attributes of which one is a key make 1 + 1 + 3 + 1 = 6 frames. With no table, only the closing
// frame goes out.
void CAS400Generation::SendPhysicalFiles()
{
    Step(1, as400::kTextPhysicalFiles);
    const int tables = VRKXGetTablesCount();
    for (int table = 0; table < tables; ++table) {
        const CString code = TableText(table, as400::kKeyCode);
        Step(2, as400::kTextPhysicalFileRequest);
        Step(3, code);
        m_connexion.Clear();
        m_connexion.PutCode(kCodeCreatePhysicalFile);
        m_connexion.PutText("PF", 3, 4);
        m_connexion.PutText(code, 5, 14);
        m_connexion.PutText(TableText(table, as400::kKeyFileLibrary), 15, 24);
        m_connexion.PutText(TableText(table, as400::kKeyFileDictionary), 25, 34);
        m_connexion.PutText(TableText(table, as400::kKeyFileDictionaryLibrary), 35, 44);
        SendFrame();

        const int attributes = VRKXGetTableAttributesCount(table);
        // Collected ahead of their own frames because the record frame must already say, at
        // position 13, whether keys will follow. They keep the order of the attributes, and only
        // the exact text "T" marks one.
        std::vector<CString> keys;
        for (int attribute = 0; attribute < attributes; ++attribute)
            if (AttributeText(table, attribute, as400::kKeyAccessKey, 1) == "T")
                keys.push_back(AttributeText(table, attribute, as400::kKeyCode, 1));

        m_connexion.Clear();
        m_connexion.PutCode(kCodePhysicalFileRecord);
        m_connexion.PutText(TableText(table, as400::kKeyFileFormat), 3, 12);
        m_connexion.PutChar(keys.empty() ? 'N' : 'O', 13);
        m_connexion.PutText(TableText(table, as400::kKeyDescription), 14, 63);
        SendFrame();

        Step(2, as400::kTextFileFields);
        for (int attribute = 0; attribute < attributes; ++attribute) {
            const CString field = AttributeText(table, attribute, as400::kKeyCode, 0);
            CString userType = AttributeText(table, attribute, as400::kKeyUserType, 0);
            // A field without a user type refers to the dictionary entry of its own name: field
            // CODE with no type sends CODE at both 3 to 12 and 13 to 22.
            if (userType.IsEmpty())
                userType = field;
            Step(3, field);
            m_connexion.Clear();
            m_connexion.PutCode(kCodeFileField);
            m_connexion.PutText(field, 3, 12);
            m_connexion.PutText(userType, 13, 22);
            SendFrame();
        }

        Step(2, as400::kTextAccessKeys);
        for (const CString& key : keys) {
            Step(3, key);
            m_connexion.Clear();
            m_connexion.PutCode(kCodeAccessKey);
            m_connexion.PutText(key, 3, 12);
            m_connexion.PutText(CString(), 13, 14);
            SendFrame();
        }
    }
    m_connexion.Clear();
    // Sent once after the last table, not once per table.
    m_connexion.PutCode(kCodeEndPhysicalFiles);
    SendFrame();
    Step(0, CString());
    Step(1, as400::kTextPhysicalFilesEnd);
}
