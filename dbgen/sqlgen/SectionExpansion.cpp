// Expansion of driver sections, the writing of expanded texts and the value
// formats (type texts, literals, comment blocks) of the script run.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/host/VariableDriver.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "platform/core/CodePage.h"
#include "platform/core/DataTypes.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Turns driver section texts into script text by replacing each "VR:" variable with its value,
// then sends the result to the file it belongs in; it also formats type texts, literals and
// comment blocks. ExpandSection is the centre: it feeds a reader with the text produced so far, so
// that a value can be fitted to the comment, string or code it lands in. Nested expansions share
// the depth, count and byte members, which only the outermost call resets. Write picks the target
// file and either writes at once or gathers the bytes until WriteGathered flushes them.
constexpr WORD kCommentOpening = 34;
constexpr WORD kCommentClosing = 35;
constexpr WORD kCharacterWrap = 80;
constexpr WORD kDateWrap = 81;
constexpr WORD kNumericWrap = 82;
constexpr WORD kFirstTypeSection = 50;
constexpr SHORT kMagicDriver = 26;

// A driver text that names itself, directly or through others, would expand
// without end; deeper nesting than any driver needs, or more section texts in
// one statement than any model gives, or more text put into one statement
// than any script holds, is such a loop.
constexpr int kMaxNesting = 64;
constexpr int kMaxNestedTexts = 8192;
// 1,048,576 bytes, and exactly that many still pass. Only values are counted, not the fixed driver
// text, and a value handed up through several nested expansions counts again at each level.
constexpr long long kMaxExpandedBytes = 1 << 20;

BOOL IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Each tag of the dollar-quoted texts around the reader's point is broken up
// after its first character, as a comment's end is.
CString BreakTags(const CString& text, const sqltext::Reader& reader)
{
    if (reader.Tags().empty())
        return text;
    CString broken;
    const std::string& bytes = text.Bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        broken += bytes[i];
        // The test runs on the original bytes, so the blanks put in cannot disturb later matches.
        // A tag $a$ comes out as "$ a$".
        if (reader.TagAt(bytes, i))
            broken += ' ';
    }
    return broken;
}

// The length is passed along, so the text does not end at an embedded zero byte.
CString FromBytes(const std::string& bytes) { return CString(bytes.data(), static_cast<int>(bytes.size())); }

// The reader as if its text ended here: itself when nothing waits, else
// `settled`, made so.
const sqltext::Reader& SettledReader(const sqltext::Reader& reader, std::optional<sqltext::Reader>& settled)
{
    // The result may refer to the object inside `settled`, so the caller's optional must live as
    // long as the returned reference is used.
    return reader.Waits() ? settled.emplace(reader.Settled()) : reader;
}

// Shows the message with the section's label, then leaves by a user exception, so callers need no
// path for a return.
[[noreturn]] void RefuseEndlessExpansion(UINT label)
{
    CString message;
    message.Format(AfxLoadString(kIdpEndlessVariables).GetString(), GetDLLText(static_cast<int>(label)).GetString());
    AfxMessageBox(message, MB_OK);
    AfxThrowUserException();
}

} // namespace

// Replaces the variables in `text` and returns FALSE only when there were variables and all came
// out empty; a text without variables gives TRUE. The text is assigned once, at the end, so an
// exception on the way leaves the caller's text as it was.
BOOL CTransformationMLDMPD::ExpandSection(CString& text, UINT labelId)
{
    // A label of 0 takes over the label of the enclosing expansion, so messages raised from a
    // nested text still name a section.
    const UINT label = labelId ? labelId : m_nExpansionLabel;
    // Only the outermost call starts the counts afresh; resetting them in a nested call would let
    // a loop run on without reaching the limits.
    if (m_nExpansionDepth == 0) {
        m_nExpansionCount = 0;
        m_nExpandedBytes = 0;
    }
    // This stands before the depth is raised and before the scope object exists, so a refusal here
    // has nothing to undo at this level. Depths 0 to 63 may enter, which makes 64 levels.
    if (m_nExpansionDepth >= kMaxNesting || ++m_nExpansionCount > kMaxNestedTexts)
        RefuseEndlessExpansion(label);
    // The outer expansion's state comes back however this one ends.
    struct Scope {
        CTransformationMLDMPD& run;
        UINT label;
        const sqltext::Reader* place;
        // Runs on exceptions as well. Without it, a refusal caught further up would leave the
        // depth above zero, and the next statement would inherit the old counts.
        ~Scope()
        {
            --run.m_nExpansionDepth;
            run.m_nExpansionLabel = label;
            // The member may point at this call's local reader, so the earlier pointer must be
            // back before the call returns.
            run.m_pPlace = place;
        }
    } scope{*this, m_nExpansionLabel, m_pPlace};
    ++m_nExpansionDepth;
    m_nExpansionLabel = label;

    if (!m_pVariables)
        CreateVariableList();
    // A driver text met inside another starts where its variable stands.
    sqltext::Reader reader = scope.place          ? *scope.place
                             : m_scriptStart ? *m_scriptStart
                                             : sqltext::Reader(ScriptSyntax(m_pDriver));

    // The text is read once: what the variables give is never read again.
    // Nothing a variable evaluates touches the text: it is the caller's own.
    const std::string& source = text.Bytes();
    // The result is built apart from the source, since `source` refers to the bytes of `text` and
    // the offsets below must stay valid throughout the loop.
    std::string expanded;
    BOOL found = FALSE;
    BOOL anyValue = FALSE;
    size_t from = 0;
    for (;;) {
        const size_t start = source.find("VR:", from);
        if (start == std::string::npos)
            break;
        found = TRUE;
        const size_t end = static_cast<size_t>(VariableTokenEnd(text, static_cast<int>(start)));
        // The token includes its "VR:" prefix. In "A VR:X B" the text before is "A ", the token is
        // "VR:X", and " B" is left for the next search or the final append.
        const std::string_view token(source.data() + start, end - start);
        const WORD id = m_pVariables->FindId(token);
        if (id == 0) {
            CString message;
            message.Format(AfxLoadString(kIdpUnknownVariable).GetString(), GetDLLText(static_cast<int>(label)).GetString(),
                           CString::FromAnsi(token).GetString());
            AfxMessageBox(message, MB_OK);
            AfxThrowUserException();
        }
        const std::string_view before(source.data() + from, start - from);
        expanded += before;
        // The reader must have read everything up to the variable before the value is evaluated,
        // because nested texts start from this place and the value is fitted to it.
        reader.Read(before);
        m_pPlace = &reader;
        // Values made of driver texts come back expanded; what the model
        // holds comes fit for where it stands.
        CString value = EvaluateVariable(id);
        if (!value.IsEmpty()) {
            // One value that is not empty is enough to make the whole section count as filled.
            anyValue = TRUE;
            if (m_bReferenceMode && (id == 3 || id == 4 || id == 107))
                value = CString("§") + value + CString("§");
            // A driver text may open and close comments of its own, so its delimiters must not be
            // broken up here. Model values within it were handled while it was being expanded.
            if (!IsDriverValue(id))
                value = SafeInComment(value, reader);
        }
        m_nExpandedBytes += value.GetLength();
        if (m_nExpandedBytes > kMaxExpandedBytes)
            RefuseEndlessExpansion(label);
        expanded += value.Bytes();
        // Nested expansions work on a copy of the reader, so this one has to read the finished
        // value itself to know where the following text stands.
        reader.Read(value.Bytes());
        from = end;
    }
    if (found) {
        // Adds the fixed text after the last variable.
        expanded.append(source, from, std::string::npos);
        text = CString::FromAnsi(expanded);
    }
    return !found || anyValue;
}

// Collects what a reader needs to tell code, strings and comments apart for this driver. Without a
// driver, the delimiters, the escape and the comment marks keep their defaults.
sqltext::Syntax CTransformationMLDMPD::ScriptSyntax(const CDriverSGBD* driver)
{
    sqltext::Syntax syntax;
    if (driver) {
        // Read where they stand: outside a run, at each outer expansion.
        const auto trimmedSection = [driver](WORD id) {
            const CBlocDriverSGBD* section = driver->FindSection(0, id);
            // A missing section gives an empty mark. The trimmed view is copied into a string, so
            // the syntax does not depend on the driver's text afterwards.
            return std::string(section ? TrimmedBytes(section->GetText().Bytes()) : std::string_view());
        };
        syntax.stringDelimiter = driver->m_strStringDelimiter.Bytes();
        syntax.escape = static_cast<char>(driver->m_cEscape);
        syntax.commentOpening = trimmedSection(kCommentOpening);
        syntax.commentClosing = trimmedSection(kCommentClosing);
    }
    syntax.postgres = IsPostgresDriver(driver);
    syntax.sqlite = IsSqliteDriver(driver);
    return syntax;
}

// Returns the value unchanged unless the reader stands in a comment; there, whatever could end the
// comment, open a nested one or match a surrounding dollar tag is broken up.
CString CTransformationMLDMPD::SafeInComment(const CString& value, const sqltext::Reader& reader)
{
    const auto inComment = [](const sqltext::Reader& at) {
        return at.Where() == sqltext::Place::kLineComment || at.Where() == sqltext::Place::kBlockComment;
    };
    // Most values stand in the code, where nothing waits.
    if (!reader.Waits() && !inComment(reader))
        return value;
    // A waiting reader has not settled its place yet, so the comment test is repeated on the
    // settled one.
    std::optional<sqltext::Reader> settled;
    const sqltext::Reader& at = SettledReader(reader, settled);
    if (!inComment(at))
        return value;
    // Without a closing (the line end closes it) the value stays on its line.
    CString safe = CRegleGestion::BreakCommentEnd(value, FromBytes(at.Closing()));
    // A target that nests comments would take an opening for another one.
    if (at.Where() == sqltext::Place::kBlockComment)
        safe = CRegleGestion::BreakCommentEnd(safe, FromBytes(at.Opening()));
    return BreakTags(safe, at);
}

// Fits a model text to the place where the reader stands: broken up in comments, escaped in
// strings, turned into a name between name quotes, and checked according to its kind in code. The
// owner is asked for only when a text is refused, so a caller may pass a costly lookup.
CString CTransformationMLDMPD::PlacedText(const CString& text, ModelText kind, const sqltext::Reader& reader,
                                         const CDriverSGBD* driver, const std::function<CString()>& owner)
{
    if (text.IsEmpty())
        return text;
    std::optional<sqltext::Reader> settled;
    const sqltext::Reader& at = SettledReader(reader, settled);
    CString placed = text;
    sqltext::Fault fault = sqltext::Fault::kNone;
    const auto asName = [&](const CString& forbiddenToo) {
        CString name = text;
        // Without a driver, a fixed set stands in for its forbidden characters: both quotes, the
        // semicolon, the backquote and the backslash. Within a quoted name the closing quote is
        // added to the set, since it would end the name.
        ApplyNameSyntax(name, 0, (driver ? GetForbiddenNameCharacters(*driver) : CString("\"';`\\")) + forbiddenToo,
                        driver && driver->m_cReplacement ? CString(static_cast<char>(driver->m_cReplacement))
                                                         : CString());
        return name;
    };
    switch (at.Where()) {
    case sqltext::Place::kLineComment:
    case sqltext::Place::kBlockComment: return SafeInComment(text, reader);
    case sqltext::Place::kString:
        placed = FromBytes(sqltext::EscapedInString(text.Bytes(), at.Closing(), at.Escape()));
        break;
    case sqltext::Place::kQuotedName: placed = asName(FromBytes(at.Closing())); break;
    case sqltext::Place::kCode:
        if (kind == ModelText::kLabel) {
            // A driver that forbids few characters may leave a "--" or a "/*" in the name: no name then.
            placed = asName(CString());
            fault = ModelTextFault(placed, driver, ModelText::kValue);
        } else if (kind != ModelText::kLiteral) {
            fault = ModelTextFault(text, driver, kind);
        }
        break;
    }
    // Tests the placed text, not the original, because that is what goes into the script. Comments
    // have returned already; there tags are broken up instead of refused.
    if (fault == sqltext::Fault::kNone && at.HoldsTag(placed.Bytes()))
        fault = sqltext::Fault::kDollarQuote;
    if (fault != sqltext::Fault::kNone)
        RefuseModelText(fault, owner(), driver);
    return placed;
}

// `start` must be the index of a "VR:". The name is the run of capitals after it, so "VR:TAB1" at
// 0 ends at 6 and the digit stays fixed text; a capital directly after a name would be taken as
// part of it.
int CTransformationMLDMPD::VariableTokenEnd(const CString& text, int start)
{
    const std::string& bytes = text.Bytes();
    size_t end = static_cast<size_t>(start) + 3;
    while (end < bytes.size() && IsCapital(bytes[end]))
        ++end;
    return static_cast<int>(end);
}

// Expands a copy and leaves the caller's text alone. An empty text is not expanded and so does not
// count towards the limits.
CString CTransformationMLDMPD::ExpandNested(const CString& text, UINT labelId)
{
    CString expanded = text;
    if (!expanded.IsEmpty())
        ExpandSection(expanded, labelId);
    return expanded;
}

CString CTransformationMLDMPD::NestedSection(int list, WORD sectionId, UINT labelId)
{
    return m_pDriver ? ExpandNested(m_pDriver->GetSectionText(list, sectionId), labelId) : CString();
}

CString CTransformationMLDMPD::ExpandedSection(int list, WORD sectionId, UINT labelId)
{
    CString text = m_pDriver ? m_pDriver->GetSectionText(list, sectionId) : CString();
    // The result is not used, so fixed text around variables that came out empty is kept.
    if (!text.IsEmpty())
        ExpandSection(text, labelId);
    return text;
}

void CTransformationMLDMPD::WriteSection(int list, WORD sectionId, UINT labelId, BOOL toRules)
{
    CString text = ExpandedSection(list, sectionId, labelId);
    if (!text.IsEmpty())
        Write(text, toRules);
}

// Changes the case in the caller's own string, then converts it to the script's bytes. Upper case
// wins when both options are set.
void CTransformationMLDMPD::Write(CString& text, BOOL toRules)
{
    if (m_options.UpperCase)
        text.MakeUpper();
    else if (m_options.LowerCase)
        text.MakeLower();
    const CString bytes = m_pDriver ? m_pDriver->ScriptBytes(text, m_options.Ansi) : text;
    CFile* file = m_pMainFile;
    // Rules come first, then the table file, which is used only in the per-table phase with
    // several files; everything else goes to the main file. Where the chosen file is null, the
    // text is dropped without a message.
    if (toRules)
        file = m_pRulesFile;
    else if (m_bPerTablePhase && m_options.SeveralFiles)
        file = m_pTableFile;
    if (!file || bytes.IsEmpty())
        return;
    if (m_bGatheringTable) {
        // A change of file flushes what was gathered for the former one, so the buffer holds bytes
        // for a single file. The last batch stays there until WriteGathered is called.
        if (file != m_pGatheredFile)
            WriteGathered();
        m_pGatheredFile = file;
        m_gatheredBytes.append(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
        return;
    }
    WriteBytes(file, bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
}

void CTransformationMLDMPD::WriteGathered()
{
    // File and buffer are taken out of the members before writing, so a write that throws leaves
    // nothing behind to be written a second time.
    CFile* file = std::exchange(m_pGatheredFile, nullptr);
    std::string bytes;
    bytes.swap(m_gatheredBytes);
    if (file && !bytes.empty())
        WriteBytes(file, bytes.data(), static_cast<UINT>(bytes.size()));
}

// Callers never see the file exception: it is reported here, the file is aborted, and a user
// exception goes on in its place.
void CTransformationMLDMPD::WriteBytes(CFile* file, const char* bytes, UINT count)
{
    try {
        file->Write(bytes, count);
    } catch (const CFileException& error) {
        ReportFileError(file->GetFilePath().IsEmpty() ? error.m_strFileName : file->GetFilePath(), error);
        // A script cut short by a failed write never replaces the former one.
        file->Abort();
        AfxThrowUserException();
    }
}

// Type codes map one to one onto consecutive sections from 50, so the type two above the first
// uses section 52. A code outside the range falls back to section 50, the same as the first type.
CString CTransformationMLDMPD::GetSqlTypeText(UINT logicalType) const
{
    WORD section = kFirstTypeSection;
    if (logicalType >= CDataItem::kFirstDataType && logicalType <= CDataItem::kOtherDataType)
        section = static_cast<WORD>(kFirstTypeSection + (logicalType - CDataItem::kFirstDataType));
    CString text;
    if (m_pDriver)
        m_pDriver->GetTypeText(section, text);
    return text;
}

// Reduces a type code to the code that stands for its family: 365 for characters, 371 for numbers,
// 376 for dates and 388 for the rest. For instance 380 gives 371 and 377 gives 376. The character
// test comes first and so takes precedence.
UINT CTransformationMLDMPD::GetTypeFamily(UINT logicalType)
{
    if (IsCharacterDataType(logicalType))
        return 365;
    if ((logicalType >= 369 && logicalType <= 375) || (logicalType >= 379 && logicalType <= 381))
        return 371;
    if (logicalType >= 376 && logicalType <= 378)
        return 376;
    return 388;
}

void CTransformationMLDMPD::WrapByTypeFamily(CString& value) const
{
    if (!m_pAttribute || !m_pDriver)
        return;
    WORD section = 0;
    switch (GetTypeFamily(m_pAttribute->GetDataType())) {
    case 365: section = kCharacterWrap; break;
    case 376: section = kDateWrap; break;
    case 371: section = kNumericWrap; break;
    default: return;
    }
    const CString wrap = m_pDriver->GetSectionText(3, section);
    const int at = wrap.Find("%%");
    // The value replaces the first "%%" of the driver's pattern: "F(%%)" with 5 gives "F(5)". A
    // pattern without "%%" leaves the value as it is.
    if (at >= 0)
        value = wrap.Left(at) + value + wrap.Mid(at + 2);
}

// Escapes the value as the content of a string and encloses it if asked. With `strip`, delimiters
// already around the value are taken off first and put back afterwards, so 'abc' stays 'abc';
// without it they are escaped as content. A driver without a delimiter changes nothing.
void CTransformationMLDMPD::QuoteString(CString& value, BOOL enclose, BOOL strip) const
{
    const CString delimiter = m_pDriver ? m_pDriver->GetStringDelimiter() : CString();
    if (delimiter.IsEmpty())
        return;
    const int length = delimiter.GetLength();
    BOOL enclosed = FALSE;
    // The length test keeps a single delimiter from being taken for both the opening and the
    // closing one.
    if (strip && value.GetLength() >= 2 * length && value.Left(length) == delimiter && value.Right(length) == delimiter) {
        value = value.Mid(length, value.GetLength() - 2 * length);
        enclosed = TRUE;
    }
    value = FromBytes(
        sqltext::EscapedInString(value.Bytes(), delimiter.Bytes(), static_cast<char>(m_pDriver->m_cEscape)));
    if (enclose || enclosed)
        value = delimiter + value + delimiter;
}

void CTransformationMLDMPD::EscapeListCharacters(CString& value) const
{
    if (!m_pDriver || m_pDriver->GetType() != kMagicDriver)
        return;
    CString escaped;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char c = value[i];
        // Looks back in the original value, so "a,b" becomes "a\,b" while an already escaped
        // "a\,b" is kept.
        if ((c == ',' || c == '-') && (i == 0 || value[i - 1] != '\\'))
            escaped += '\\';
        escaped += c;
    }
    value = escaped;
}

// Accepts an optional sign, digits with an optional point, and an optional exponent: "5.", ".5"
// and "-1e3" pass, while "", ".", "1e" and " 1" do not. Blanks are not skipped.
BOOL CTransformationMLDMPD::IsNumber(const CString& value)
{
    const int length = value.GetLength();
    int i = 0;
    if (i < length && (value[i] == '+' || value[i] == '-'))
        ++i;
    int digits = 0;
    while (i < length && value[i] >= '0' && value[i] <= '9')
        ++i, ++digits;
    if (i < length && value[i] == '.') {
        ++i;
        while (i < length && value[i] >= '0' && value[i] <= '9')
            ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so either side may be empty but not
    // both.
    if (digits == 0)
        return FALSE;
    if (i < length && (value[i] == 'e' || value[i] == 'E')) {
        ++i;
        if (i < length && (value[i] == '+' || value[i] == '-'))
            ++i;
        int exponent = 0;
        while (i < length && value[i] >= '0' && value[i] <= '9')
            ++i, ++exponent;
        if (exponent == 0)
            return FALSE;
    }
    return i == length;
}

CString CTransformationMLDMPD::LiteralValue(const CString& value, UINT family, BOOL noQuotes, BOOL* quoted) const
{
    CString literal = value;
    BOOL enclosed = FALSE;
    if (!literal.IsEmpty()) {
        if (family == 365) {
            // With `noQuotes`, delimiters already in the value are escaped, not stripped, because
            // nothing will enclose it again.
            QuoteString(literal, !noQuotes, !noQuotes);
            enclosed = !noQuotes;
        } else if (family == 371 && !IsNumber(literal)) {
            // A numeric bound or default that is no number goes in as a string:
            // the database refuses it rather than running it.
            QuoteString(literal, TRUE, TRUE);
            enclosed = TRUE;
        }
    }
    // QuoteString does nothing without a delimiter, so the value is reported as quoted only when
    // the driver has one.
    if (quoted)
        *quoted = enclosed && m_pDriver && !m_pDriver->GetStringDelimiter().IsEmpty();
    return literal;
}

// Prepares a value and puts it into the driver's pattern for the current attribute's family.
// Without an attribute the family is 388, which has no pattern, so the value is only escaped.
CString CTransformationMLDMPD::WrappedLiteral(const CString& value, BOOL literal, BOOL* quoted)
{
    CString text = value;
    const UINT family = m_pAttribute ? GetTypeFamily(m_pAttribute->GetDataType()) : 388;
    BOOL enclosed = FALSE;
    if (literal && family == 371 && !text.IsEmpty() && !IsNumber(text)) {
        QuoteString(text, TRUE, TRUE);
        enclosed = TRUE;
    } else if (!literal || family != 371) {
        // Escapes without enclosing, since the pattern may bring its own delimiters. Only a
        // literal that is a valid number, or an empty one of the numeric family, skips this.
        QuoteString(text, FALSE, FALSE);
    }
    const CString before = text;
    WrapByTypeFamily(text);
    const CString delimiter = m_pDriver ? m_pDriver->GetStringDelimiter() : CString();
    // True if the value was enclosed above or the pattern put delimiters right around it: abc in a
    // pattern "DATE '%%'" gives "DATE 'abc'", where 'abc' is found.
    if (quoted)
        *quoted = !delimiter.IsEmpty() &&
                  (enclosed || (text.GetLength() >= before.GetLength() + 2 * delimiter.GetLength() &&
                                text.Find(delimiter + before + delimiter) >= 0));
    return text;
}

// Puts each line of the rule's text into a comment of its own, wrapped and padded to the driver's
// line length. No rule, or a rule without text, gives an empty result.
CString CTransformationMLDMPD::FormatComment(CRegleGestion* rule) const
{
    if (!rule)
        return CString();
    CString text;
    rule->GetConceptualText(text, TRUE, nullptr);
    if (text.IsEmpty())
        return CString();
    text = CMessageDoc::StripReferenceMarkers(text);
    CString opening = m_pDriver ? m_pDriver->GetSectionText(0, kCommentOpening) : CString();
    CString closing = m_pDriver ? m_pDriver->GetSectionText(0, kCommentClosing) : CString();
    // The rule's text cannot end the comment it is put in, nor open another where comments nest.
    const CString bareClosing = Trimmed(closing);
    if (!bareClosing.IsEmpty()) {
        text = CRegleGestion::BreakCommentEnd(text, bareClosing);
        if (!Trimmed(opening).IsEmpty())
            text = CRegleGestion::BreakCommentEnd(text, Trimmed(opening));
    }
    if (!closing.IsEmpty() && closing.Right(2) != "\r\n")
        closing += "\r\n";
    if (!opening.IsEmpty() && opening.Right(1) != " ")
        opening += " ";

    std::vector<CString> lines;
    // Each piece keeps its line end. A text ending in a line end yields a last empty piece, which
    // becomes a blank comment line.
    for (int from = 0;;) {
        const int at = text.Find("\r\n", from);
        if (at < 0) {
            lines.push_back(text.Mid(from));
            break;
        }
        lines.push_back(text.Mid(from, at + 2 - from));
        from = at + 2;
    }
    const int width = (m_pDriver ? m_pDriver->m_nCommentWrapLength : 80) - opening.GetLength() - closing.GetLength();
    const auto padded = [width](CString piece) {
        if (piece.GetLength() < width)
            piece += CString(' ', width - piece.GetLength());
        return piece;
    };
    CString result;
    for (CString line : lines) {
        // The delimiters leave no room for text, so wrapping would never advance; the line goes in
        // whole.
        if (width <= 0) {
            result += opening + line + closing;
            continue;
        }
        if (line.Right(2) == "\r\n")
            line = line.Left(line.GetLength() - 2);
        while (line.GetLength() > width) {
            CString piece;
            // A character past the end counts as part of a word.
            const BOOL inWord = line[width] != ' ' && (width + 1 >= line.GetLength() || line[width + 1] != ' ');
            const int space = inWord ? line.Left(width).ReverseFind(' ') : -1;
            if (space >= 0) {
                // The blank stays with the piece before it. At width 8, "alpha beta gamma" gives
                // "alpha ", "beta " and "gamma". At least one character is taken each time, so the
                // loop ends.
                piece = line.Left(space + 1);
                line = line.Mid(space + 1);
            } else {
                // A word longer than the width has no blank to break at and is cut at the width.
                piece = line.Left(width);
                line = line.Mid(width);
            }
            result += opening + padded(piece) + closing;
        }
        result += opening + padded(line) + closing;
    }
    return result;
}
