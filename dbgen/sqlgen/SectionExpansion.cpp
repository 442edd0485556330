// Expansion of driver sections, the writing of expanded texts and the value
// formats (type texts, literals, comment blocks) of the script run.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/VariableDriver.h"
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
#include <utility>

namespace {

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
constexpr long long kMaxExpandedBytes = 1 << 20;

BOOL IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

BOOL StartsAt(const CString& text, int at, const CString& part)
{
    return !part.IsEmpty() && text.Mid(at, part.GetLength()) == part;
}

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Moves the comment state over text[from, to): the driver's opening starts a
// comment, its closing (or, without one, the line end) ends it. Returns where
// the scan stopped.
int AdvanceCommentState(const CString& text, int from, int to, const CString& opening, const CString& closing,
                        BOOL& inComment)
{
    int i = from;
    while (i < to) {
        // A delimiter that the text so far only begins waits for what follows.
        const CString& awaited = inComment ? closing : opening;
        if (!awaited.IsEmpty() && to - i < awaited.GetLength() && awaited.Left(to - i) == text.Mid(i, to - i))
            return i;
        if (!inComment && StartsAt(text, i, opening)) {
            inComment = TRUE;
            i += opening.GetLength();
        } else if (inComment && closing.IsEmpty() && text[i] == '\n') {
            inComment = FALSE;
            ++i;
        } else if (inComment && StartsAt(text, i, closing)) {
            inComment = FALSE;
            i += closing.GetLength();
        } else {
            ++i;
        }
    }
    return i;
}

[[noreturn]] void RefuseEndlessExpansion(UINT label)
{
    CString message;
    message.Format(AfxLoadString(kIdpEndlessVariables).GetString(), GetDLLText(static_cast<int>(label)).GetString());
    AfxMessageBox(message, MB_OK);
    AfxThrowUserException();
}

} // namespace

BOOL CTransformationMLDMPD::ExpandSection(CString& text, UINT labelId)
{
    const UINT label = labelId ? labelId : m_nExpansionLabel;
    if (m_nExpansionDepth == 0) {
        m_nExpansionCount = 0;
        m_nExpandedBytes = 0;
        m_bInComment = FALSE;
    }
    if (m_nExpansionDepth >= kMaxNesting || ++m_nExpansionCount > kMaxNestedTexts)
        RefuseEndlessExpansion(label);
    // The outer expansion's state comes back however this one ends.
    struct Scope {
        CTransformationMLDMPD& run;
        UINT label;
        BOOL inComment;
        ~Scope()
        {
            --run.m_nExpansionDepth;
            run.m_nExpansionLabel = label;
            run.m_bInComment = inComment;
        }
    } scope{*this, m_nExpansionLabel, m_bInComment};
    ++m_nExpansionDepth;
    m_nExpansionLabel = label;

    if (!m_pVariables)
        CreateVariableList();
    const CString opening = m_pDriver ? Trimmed(m_pDriver->GetSectionText(0, kCommentOpening)) : CString();
    const CString closing = m_pDriver ? Trimmed(m_pDriver->GetSectionText(0, kCommentClosing)) : CString();
    BOOL inComment = scope.inComment;

    // The text is read once: what the variables give is never read again.
    CString expanded;
    int scanned = 0; // of `expanded`, for the comment state
    BOOL found = FALSE;
    BOOL anyValue = FALSE;
    int from = 0;
    for (;;) {
        const int start = text.Find("VR:", from);
        if (start < 0)
            break;
        found = TRUE;
        const int end = VariableTokenEnd(text, start);
        const CString token = text.Mid(start, end - start);
        const WORD id = m_pVariables->FindIdByName(token);
        if (id == 0) {
            CString message;
            message.Format(AfxLoadString(kIdpUnknownVariable).GetString(), GetDLLText(static_cast<int>(label)).GetString(),
                           token.GetString());
            AfxMessageBox(message, MB_OK);
            AfxThrowUserException();
        }
        expanded += text.Mid(from, start - from);
        if (!opening.IsEmpty())
            scanned = AdvanceCommentState(expanded, scanned, expanded.GetLength(), opening, closing, inComment);
        m_bInComment = inComment;
        // Values made of driver texts come back expanded; what the model
        // holds goes in as it is.
        CString value = EvaluateVariable(id);
        if (!value.IsEmpty()) {
            anyValue = TRUE;
            if (m_bReferenceMode && (id == 3 || id == 4 || id == 107))
                value = CString("§") + value + CString("§");
            if (inComment && !IsDriverValue(id))
                value = CRegleGestion::BreakCommentEnd(value, closing);
        }
        m_nExpandedBytes += value.GetLength();
        if (m_nExpandedBytes > kMaxExpandedBytes)
            RefuseEndlessExpansion(label);
        expanded += value;
        from = end;
    }
    if (found)
        text = expanded + text.Mid(from);
    return !found || anyValue;
}

int CTransformationMLDMPD::VariableTokenEnd(const CString& text, int start)
{
    int end = start + 3;
    while (end < text.GetLength() && IsCapital(text[end]))
        ++end;
    return end;
}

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

void CTransformationMLDMPD::Write(CString& text, BOOL toRules)
{
    if (m_options.UpperCase)
        text.MakeUpper();
    else if (m_options.LowerCase)
        text.MakeLower();
    const CString bytes = m_pDriver ? m_pDriver->ScriptBytes(text, m_options.Ansi) : text;
    CFile* file = m_pMainFile;
    if (toRules)
        file = m_pRulesFile;
    else if (m_bPerTablePhase && m_options.SeveralFiles)
        file = m_pTableFile;
    if (!file || bytes.IsEmpty())
        return;
    if (m_bGatheringTable) {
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
    CFile* file = std::exchange(m_pGatheredFile, nullptr);
    std::string bytes;
    bytes.swap(m_gatheredBytes);
    if (file && !bytes.empty())
        WriteBytes(file, bytes.data(), static_cast<UINT>(bytes.size()));
}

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
    if (at >= 0)
        value = wrap.Left(at) + value + wrap.Mid(at + 2);
}

void CTransformationMLDMPD::QuoteString(CString& value, BOOL enclose, BOOL strip) const
{
    const CString delimiter = m_pDriver ? m_pDriver->GetStringDelimiter() : CString();
    if (delimiter.IsEmpty())
        return;
    const CString escape = m_pDriver->m_cEscape ? CString(static_cast<char>(m_pDriver->m_cEscape))
                                                : delimiter;
    const int length = delimiter.GetLength();
    BOOL enclosed = FALSE;
    if (strip && value.GetLength() >= 2 * length && value.Left(length) == delimiter && value.Right(length) == delimiter) {
        value = value.Mid(length, value.GetLength() - 2 * length);
        enclosed = TRUE;
    }
    CString escaped;
    for (int i = 0; i < value.GetLength();) {
        if (StartsAt(value, i, delimiter)) {
            escaped += escape;
            escaped += delimiter;
            i += length;
        } else if (escape != delimiter && StartsAt(value, i, escape)) {
            // An escape character of the value escapes nothing: it would take the closing delimiter.
            escaped += escape;
            escaped += escape;
            i += escape.GetLength();
        } else {
            escaped += value[i];
            ++i;
        }
    }
    value = escaped;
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
        if ((c == ',' || c == '-') && (i == 0 || value[i - 1] != '\\'))
            escaped += '\\';
        escaped += c;
    }
    value = escaped;
}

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
            QuoteString(literal, !noQuotes, !noQuotes);
            enclosed = !noQuotes;
        } else if (family == 371 && !IsNumber(literal)) {
            // A numeric bound or default that is no number goes in as a string:
            // the database refuses it rather than running it.
            QuoteString(literal, TRUE, TRUE);
            enclosed = TRUE;
        }
    }
    if (quoted)
        *quoted = enclosed && m_pDriver && !m_pDriver->GetStringDelimiter().IsEmpty();
    return literal;
}

CString CTransformationMLDMPD::WrappedLiteral(const CString& value, BOOL literal, BOOL* quoted)
{
    CString text = value;
    const UINT family = m_pAttribute ? GetTypeFamily(m_pAttribute->GetDataType()) : 388;
    BOOL enclosed = FALSE;
    if (literal && family == 371 && !text.IsEmpty() && !IsNumber(text)) {
        QuoteString(text, TRUE, TRUE);
        enclosed = TRUE;
    } else if (!literal || family != 371) {
        QuoteString(text, FALSE, FALSE);
    }
    const CString before = text;
    WrapByTypeFamily(text);
    const CString delimiter = m_pDriver ? m_pDriver->GetStringDelimiter() : CString();
    if (quoted)
        *quoted = !delimiter.IsEmpty() &&
                  (enclosed || (text.GetLength() >= before.GetLength() + 2 * delimiter.GetLength() &&
                                text.Find(delimiter + before + delimiter) >= 0));
    return text;
}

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
    // The rule's text cannot end the comment it is put in.
    const CString bareClosing = Trimmed(closing);
    if (!bareClosing.IsEmpty())
        text = CRegleGestion::BreakCommentEnd(text, bareClosing);
    if (!closing.IsEmpty() && closing.Right(2) != "\r\n")
        closing += "\r\n";
    if (!opening.IsEmpty() && opening.Right(1) != " ")
        opening += " ";

    std::vector<CString> lines;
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
                piece = line.Left(space + 1);
                line = line.Mid(space + 1);
            } else {
                piece = line.Left(width);
                line = line.Mid(width);
            }
            result += opening + padded(piece) + closing;
        }
        result += opening + padded(line) + closing;
    }
    return result;
}
