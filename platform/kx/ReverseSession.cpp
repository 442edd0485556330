/*
 * Carries one reverse-engineering run for an engine: it filters and counts the messages, reads a
 * DBMS type as the source writes it, maps it to a KX logical type and stores each column as a KX
 * attribute. The engine creates a ReverseSession, adds columns through AddReversedColumn, then
 * ends with Finish or FinishWithChoice, which hand KX the longest name noted on the way. The
 * options are one set for the whole process, written by VRKXInitOptionReverse and read again at
 * each use, so a change made during a run applies from the next message.
 */
#include "platform/kx/ReverseSession.h"

#include "platform/kx/KX.h"
#include "platform/kx/KxStoreInternal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kx {

namespace {

ReverseOptions g_options;

// Blanks between words become one, none at either end; ASCII letters upper.
std::string Canonical(const CString& name)
{
    std::string out;
    bool blank = false;
    for (const char c : name.Bytes()) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank only counts once some text is out, and it is written only when another word
            // follows. That drops the blanks at both ends: "  double   precision " becomes "DOUBLE
            // PRECISION".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += AsciiToUpper(c);
    }
    return out;
}

CString Number(unsigned value)
{
    CString text;
    text.Format("%u", value);
    return text;
}

} // namespace

const ReverseOptions& GetReverseOptions() { return g_options; }

ReverseSession::ReverseSession(const char* applicationName, void* mainWindow, void* textControl)
    : m_applicationName(CString::FromAnsi(applicationName ? applicationName : "")), m_mainWindow(mainWindow),
      m_textControl(textControl)
{
    // Until Finish stores the new length KX answers 0, so a run that breaks off does not show the
    // length of the run before it.
    KxSetLongestCode(0);
}

void ReverseSession::Send(const CString& line, int level)
{
    // A sink that fails loses its line, not the run.
    if (const VRKXTextSink sink = KxTextSink()) {
        try {
            sink(m_textControl, line.GetString(), level);
        } catch (...) {
        }
    }
}

void ReverseSession::Inform(Detail detail, const CString& line)
{
    // With detailLevel 1, Always (0) and MainObject (1) pass and AnyObject (2) is dropped.
    if (static_cast<int>(detail) <= g_options.detailLevel)
        Send(line, 0);
}

void ReverseSession::Warn(const CString& line)
{
    ++m_warnings;
    if (g_options.warnings)
        Send(line, 1);
}

void ReverseSession::Fail(const CString& line)
{
    ++m_errors;
    if (g_options.errors)
        Send(line, 2);
}

void ReverseSession::NoteName(const CString& name) { m_longestName = std::max(m_longestName, name.GetLength()); }

bool ReverseSession::ReadsTemporaryTable(bool global) const
{
    return global ? g_options.globalTemporary : g_options.localTemporary;
}

bool ReverseSession::ChooseTables()
{
    const int count = VRKXGetTablesCount();
    const VRKXWindowHook& hook = KxWindowHook();
    if (!g_options.chooseObjects || count < 2 || hook.objects == nullptr)
        return true;
    // Each name is copied at once: KX's answer lasts until its next one.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names.emplace_back(VRKXGetTableExtAttValue(i, kKeyCode, 0));
    // Taken once `names` is final: a c_str() pointer holds only while its string is neither moved
    // nor changed, and the window reads them all during the call.
    std::vector<const char*> pointers;
    pointers.reserve(names.size());
    for (const std::string& name : names)
        pointers.push_back(name.c_str());
    // Every table starts as kept, so an entry the window leaves alone keeps its table.
    std::vector<int> keep(names.size(), 1);
    // A window that fails counts as cancelled.
    int answer = 0;
    try {
        answer = hook.objects(ApplicationName(), m_mainWindow, count, pointers.data(), keep.data());
    } catch (...) {
        answer = 0;
    }
    if (answer == 0)
        return false;
    // From the last, so that the indexes still to visit do not move.
    for (int i = count - 1; i >= 0; --i)
        if (keep[static_cast<size_t>(i)] == 0)
            VRKXDeleteTable(i);
    return true;
}

void ReverseSession::InformRead(int tables, int views)
{
    CString counts;
    counts.Format("%d table(s), %d vue(s) lues.", tables, views);
    Inform(Detail::Always, counts);
}

void ReverseSession::InformCancelled() { Inform(Detail::Always, "Reverse engineering annulé."); }

int ReverseSession::FinishWithChoice()
{
    if (!ChooseTables()) {
        InformCancelled();
        return Finish(false);
    }
    return Finish(true);
}

int ReverseSession::Finish(bool read)
{
    KxSetLongestCode(m_longestName);
    CString line;
    line.Format("Reverse engineering terminé : %d erreur(s), %d avertissement(s)", m_errors, m_warnings);
    Send(line, 0);
    return read ? 1 : 0;
}

// The name is what stands before the first parenthesis, and what follows the closing one is
// ignored: "CHARACTER (20) FOR BIT DATA" gives CHARACTER with length 20 and decimals -1.
DbmsTypeText SplitDbmsType(const CString& text)
{
    DbmsTypeText type;
    const std::string& bytes = text.Bytes();
    const size_t open = bytes.find('(');
    const std::string name = open == std::string::npos ? bytes : bytes.substr(0, open);
    std::string squeezed;
    bool blank = false;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !squeezed.empty();
            continue;
        }
        if (blank)
            squeezed += ' ';
        blank = false;
        squeezed += c;
    }
    // Set before the size is looked at, because the early returns below must still give the name,
    // with -1 for both numbers.
    type.name = CString::FromAnsi(squeezed);
    if (open == std::string::npos)
        return type;
    // "(12,2)": at most two numbers of at most nine digits; anything else
    // inside gives no size.
    int values[2] = {-1, -1};
    int count = 0;
    int digits = 0;
    long long value = 0;
    for (size_t i = open + 1; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            // Nine digits give at most 999999999, which fits the int that the value is cast to.
            if (++digits > 9)
                return type;
            value = value * 10 + (c - '0');
        } else if (c == ',' || c == ')') {
            // An empty place or a third number voids the whole size: "(12,)" and "(1,2,3)" both
            // leave length and decimals at -1.
            if (digits == 0 || count == 2)
                return type;
            values[count++] = static_cast<int>(value);
            digits = 0;
            value = 0;
            if (c == ')')
                break;
        } else if (c != ' ' && c != '\t') {
            return type;
        }
    }
    // The numbers are copied only here, so a bad character after a good number discards both:
    // "(12,x)" does not give length 12.
    type.length = values[0];
    type.decimals = values[1];
    return type;
}

MappedType MapDbmsType(const CString& name)
{
    MappedType mapped;
    const std::string wanted = Canonical(name);
    // A blank name skips the list, so it can never match an entry whose own name is blank; it ends
    // as 388 with an empty free name.
    for (int i = 0; !wanted.empty() && i < VRKXGetCountExtTypes(); ++i) {
        const VRKXExtType* type = VRKXGetExtType(i);
        // A listed id outside 50 to 72 names no known logical type: 73 is
        // the free type, anything else is left as unlisted.
        if (type == nullptr || type->logicalType < 50 || type->logicalType > 73 || Canonical(type->name) != wanted)
            continue;
        // Ids 50 to 73 become 365 to 388. An entry listed as 73 therefore gives the free type, but
        // keeps its own defaultSize, which a name listed nowhere does not have.
        mapped.dataType = static_cast<DWORD>(type->logicalType) + 315;
        mapped.defaultSize = type->defaultSize != 0;
        if (mapped.dataType == 388)
            mapped.freeName = name;
        return mapped;
    }
    mapped.dataType = 388;
    mapped.freeName = name;
    mapped.freeName.TrimLeft();
    mapped.freeName.TrimRight();
    return mapped;
}

// A length or decimals given apart wins over the one in the type text, each on its own:
// "numeric(12,2)" with length 10 and decimals -1 is stored as 10 and 2.
int AddReversedColumn(ReverseSession& session, int table, const ReversedColumn& column)
{
    const DbmsTypeText written = SplitDbmsType(column.typeText);
    const MappedType mapped = MapDbmsType(written.name);
    const int length = column.length >= 0 ? column.length : written.length;
    const int decimals = column.decimals >= 0 ? column.decimals : written.decimals;

    const int attribute = VRKXCreateAttribute(table);
    VRKXSetAttributeExtAttValue(table, attribute, kKeyCode, column.name.GetString(), 1);
    VRKXSetAttributeExtAttValue(table, attribute, kKeyDataTypeId, Number(mapped.dataType).GetString(), 1);
    if (mapped.dataType == 388 && !mapped.freeName.IsEmpty())
        VRKXSetAttributeExtAttValue(table, attribute, kKeyFreeTypeName, mapped.freeName.GetString(), 1);
    if (!mapped.defaultSize) {
        // A size of 0 is stored, only a negative one counts as not given. Larger sizes are capped,
        // so 2147483647 is stored as 65535.
        if (length >= 0)
            VRKXSetAttributeExtAttValue(table, attribute, kKeyLength,
                                        Number(static_cast<unsigned>(std::min(length, 65535))).GetString(), 1);
        if (decimals >= 0)
            VRKXSetAttributeExtAttValue(table, attribute, kKeyDecimals,
                                        Number(static_cast<unsigned>(std::min(decimals, 65535))).GetString(), 1);
    }
    VRKXSetAttributeExtAttValue(table, attribute, kKeyMandatory, column.mandatory ? "T" : "F", 1);
    if (!column.defaultValue.IsEmpty())
        VRKXSetAttributeExtAttValue(table, attribute, kKeyDefaultValue, column.defaultValue.GetString(), 1);
    session.NoteName(column.name);
    session.Inform(Detail::AnyObject, CString("    Attribut ") + column.name);
    return attribute;
}

} // namespace kx

extern "C" void VRKXInitOptionReverse(int tabSpacing, int detailLevel, int warnings, int errors,
                                      int globalTemporary, int localTemporary, int chooseObjects)
{
    kx::ReverseOptions& options = kx::g_options;
    // Values out of range are pulled to the nearest bound rather than refused: a tab spacing of 0
    // becomes 1, a detail level of 7 becomes 2.
    options.tabSpacing = std::clamp(tabSpacing, 1, 50);
    options.detailLevel = std::clamp(detailLevel, 0, 2);
    options.warnings = warnings != 0;
    options.errors = errors != 0;
    options.globalTemporary = globalTemporary != 0;
    options.localTemporary = localTemporary != 0;
    options.chooseObjects = chooseObjects != 0;
}
