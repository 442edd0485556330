// The Progress .df grammar.
//
// What it reads of a data definition (keywords as the module's texts 31000 + n
// spell them; three passes over the whole script; a clause it does not know
// is passed over):
//   ADD TABLE "name" (or ADD FILE)  TYPE, FROZEN, HIDDEN, LABEL, DESCRIPTION,
//       VALEXP, VALMSG, DUMP-NAME, CAN-READ, -WRITE, -CREATE, -DELETE, -DUMP,
//       -LOAD, the -SA texts, and
//       TABLE-TRIGGER "event" [OVERRIDE | NO-OVERRIDE] PROCEDURE "p" [CRC "c"]
//   ADD FIELD "name" OF "table" AS type  FORMAT, INITIAL, MANDATORY,
//       CASE-SENSITIVE, LABEL, DESCRIPTION, VALEXP, VALMSG, CAN-READ,
//       CAN-WRITE, COLUMN-LABEL, HELP, VIEW-AS, ORDER, DECIMALS, EXTENT, the
//       -SA texts, FIELD-TRIGGER (passed over)
//   ADD [PRIMARY] [UNIQUE [PRIMARY]] INDEX "name" ON "table"  DESCRIPTION, PRIMARY,
//       UNIQUE, INACTIVE, WORD, INDEX-FIELD "field" [ASCENDING | DESCENDING]
//       [ABBREVIATED]

#include "plugins/progress/ProgressReverse.h"

#include "plugins/progress/ProgressRules.h"

#include "platform/core/CodePage.h"
#include "platform/core/File.h"
#include "platform/kx/KX.h"

#include <memory>
#include <string>

namespace progress {

namespace {

// Reads a Progress definition into the KX model in three passes over the same script: tables, then
// fields, then indexes, because fields and indexes look up their table by name. RunPass drives
// each pass and turns an exception raised at the end of the script into a normal finish. Fields
// and indexes are built under table number -1 and attached when their statement ends;
// m_pendingTable tells the end-of-script step where an unfinished one belongs. Statements are
// consumed token by token through AcceptKeyword, ReadValue and ReadToken, with the texts converted
// from OEM to ANSI.
constexpr size_t kMaxProcedureSize = 32000;

// Ends a pass: at the end of the script the pending object is finished by
// `atEnd`; on an error or a cancel it is thrown away by `onError` and the
// exception goes on.
template <class Body, class AtEnd, class OnError>
void RunPass(CScriptLexer& lexer, Body body, AtEnd atEnd, OnError onError)
{
    try {
        // The bodies are endless loops, so the way out is an exception. A CUserException caught
        // with the lexer at its end is the ordinary finish, which is why it is not passed on.
        body();
    } catch (const CUserException&) {
        if (lexer.AtEnd()) {
            atEnd();
            return;
        }
        onError();
        throw;
    } catch (...) {
        // Exceptions of other types get the same cleanup, so that a half-built field or index does
        // not stay behind in the model.
        onError();
        throw;
    }
}

} // namespace

ReverseSettings CProgressReverseReader::Settings()
{
    ReverseSettings settings;
    settings.delimiters = "\"";
    settings.keywordCount = kKeywordCount;
    settings.firstKeywordId = kFirstKeywordId;
    settings.firstErrorTextId = 2000;
    settings.resultAfterError = 0;
    return settings;
}

CProgressReverseReader::CProgressReverseReader(const CString& path)
    : CReverseReader(path, std::make_unique<CVRToProgressType>(), Settings())
{
}

void CProgressReverseReader::ReadScript()
{
    L4GReverseProgressIds ids;
    OpenReverseProgress(ids);
    // A field or index whose table cannot be found stops the reading with an error, so the tables
    // have to exist first, wherever the script puts them. Each Rewind restarts the script for the
    // next pass.
    ReadTables();
    Lexer().Rewind();
    ReadFields();
    Lexer().Rewind();
    ReadIndexes();
}

BOOL CProgressReverseReader::IsKeyword(int number)
{
    const CString& keyword = Keyword(number);
    // Looks without consuming. Case is ignored, and an empty keyword text matches nothing, so a
    // keyword whose string did not load cannot match an empty token.
    return !keyword.IsEmpty() && Lexer().Peek().CompareNoCase(keyword) == 0;
}

BOOL CProgressReverseReader::IsText(const char* text) { return Lexer().Peek().Bytes() == text; }

CString CProgressReverseReader::ReadToken() { return OemToAnsi(Lexer().Next()); }

CString CProgressReverseReader::ReadValue()
{
    if (IsText("?")) {
        Lexer().Next();
        return CString();
    }
    if (!IsText("\""))
        ReportAndThrow(kReverseQuoteExpected);
    Lexer().Next();
    // Blanks are tokens inside the quotes, kept one by one.
    const CBlanksAsTokens blank(*this);
    CString text;
    for (;;) {
        text += ReadQuotedContent();
        Lexer().Next(); // the closing quote
        // With blanks visible, a second quote directly after the closing one can only be a doubled
        // quote: "a""b" gives a"b, while "a" "b" has a blank between and ends after a.
        if (!IsText("\""))
            break;
        Lexer().Next(); // a doubled quote stands for one
        text += '"';
    }
    if (IsText(" "))
        Lexer().Next();
    return OemToAnsi(text);
}

BOOL CProgressReverseReader::AtStatementEnd()
{
    // ADD is peeked at and left for the pass loop, which needs it to start the next statement,
    // whereas a period is consumed. A statement without a final period therefore ends at the next
    // ADD.
    if (IsKeyword(kwAdd))
        return TRUE;
    if (IsText(".")) {
        Lexer().Next();
        return TRUE;
    }
    return FALSE;
}

void CProgressReverseReader::SkipToken()
{
    // A string is skipped as a whole, so the word ADD inside a description is not mistaken for the
    // start of a statement.
    if (IsText("\""))
        ReadValue();
    else
        Lexer().Next();
}

void CProgressReverseReader::SkipUnknownClause()
{
    // An unknown keyword is taken to carry one value: a quoted string, a question mark or a single
    // token.
    Lexer().Next();
    if (IsText("\"") || IsText("?"))
        ReadValue();
    else
        Lexer().Next();
}

void CProgressReverseReader::ShowProgress(const CString& table, const CString& attribute, const CString& index)
{
    // A false result is treated as a cancel; the exception passes through RunPass, whose error
    // step removes the object being built.
    if (!UpdateReverseProgress(table, attribute, index))
        ThrowCancelled();
}

// --- Tables ----------------------------------------------------------------------------

void CProgressReverseReader::ReadTables()
{
    int created = -1;
    RunPass(
        Lexer(),
        [&] {
            for (;;) {
                if (AcceptKeyword(kwAdd)) {
                    if (AcceptKeyword(kwTable) || AcceptKeyword(kwFile)) {
                        // The table is created at once and filled clause by clause, so a script
                        // that ends inside the statement needs no finishing work: the end step
                        // below is empty.
                        created = VRKXCreateTable();
                        ReadTableStatement(created);
                    }
                    continue;
                }
                SkipToken();
            }
        },
        [] {},
        [&] {
            if (created >= 0)
                VRKXDeleteTable(created);
        });
}

void CProgressReverseReader::ReadTableStatement(int table)
{
    const CString name = ReadValue();
    VRKXSetTableExtAttValue(table, keyCode, name.GetString(), 1);
    m_strCurrentTable = name;
    ShowProgress(name, "", "");
    struct Clause {
        int keyword;
        short key;
        int flag;
    };
    // Clauses made of a keyword and a quoted value; another of that form needs just a row here.
    // The last column is the flag handed on to VRKXSetTableExtAttValue.
    static const Clause values[] = {
        {kwLabel, keyLabel, 1},         {kwLabelSa, keyLabelSa, 0},   {kwDescription, keyDescription, 1},
        {kwValExp, keyValExp, 0},       {kwValMsg, keyValMsg, 0},     {kwValMsgSa, keyValMsgSa, 0},
        {kwDumpName, keyDumpName, 0},   {kwCanRead, keyCanRead, 0},   {kwCanWrite, keyCanWrite, 0},
        {kwCanCreate, keyCanCreate, 0}, {kwCanDelete, keyCanDelete, 0}, {kwCanDump, keyCanDump, 0},
        {kwCanLoad, keyCanLoad, 0},
    };
    while (!AtStatementEnd()) {
        if (AcceptKeyword(kwType)) {
            Lexer().Next();
            continue;
        }
        if (AcceptKeyword(kwFrozen)) {
            VRKXSetTableExtAttValue(table, keyFrozen, "T", 0);
            continue;
        }
        if (AcceptKeyword(kwHidden)) {
            VRKXSetTableExtAttValue(table, keyHidden, "T", 0);
            continue;
        }
        if (AcceptKeyword(kwTableTrigger)) {
            ReadTableTrigger(table);
            continue;
        }
        BOOL known = FALSE;
        for (const Clause& clause : values) {
            if (AcceptKeyword(clause.keyword)) {
                VRKXSetTableExtAttValue(table, clause.key, ReadValue().GetString(), clause.flag);
                known = TRUE;
                break;
            }
        }
        if (!known)
            SkipUnknownClause();
    }
}

void CProgressReverseReader::ReadTableTrigger(int table)
{
    const CString event = ReadValue();
    int number = -1;
    // The event name is compared, ignoring case, with the same keyword texts that
    // WriteTableTrigger writes; an unknown event ends the reading with an error.
    for (int e : {evCreate, evWrite, evDelete, evFind})
        if (event.CompareNoCase(Keyword(KeysOfEvent(e).keyword)) == 0)
            number = e;
    if (number < 0)
        ReportAndThrow(8);
    BOOL override = FALSE;
    if (AcceptKeyword(kwOverride))
        override = TRUE;
    if (AcceptKeyword(kwNoOverride))
        override = FALSE;
    if (!AcceptKeyword(kwProcedure))
        ReportAndThrow(9);
    const CString procedure = ReadValue();
    const TriggerKeys& keys = KeysOfEvent(number);
    // A lambda because the trigger is stored from two places: after the optional CRC, or in the
    // handler when the script ends while looking for it.
    auto store = [&] {
        if (keys.lock)
            VRKXSetTableExtAttValue(table, keys.lock, "T", 0);
        VRKXSetTableExtAttValue(table, keys.procedure, procedure.GetString(), 0);
        VRKXSetTableExtAttValue(table, keys.override, override ? "T" : "F", 0);
        // When the file cannot be read the text is stored empty, and WriteTableTrigger then leaves
        // this trigger out of a generated script.
        VRKXSetTableExtAttValue(table, keys.text, ReadProcedureFile(procedure).GetString(), 0);
    };
    try {
        if (AcceptKeyword(kwCrc))
            ReadValue();
    } catch (const CUserException&) {
        // The script ends here: the trigger is whole all the same.
        if (Lexer().AtEnd())
            store();
        throw;
    }
    store();
}

CString CProgressReverseReader::ReadProcedureFile(const CString& name) const
{
    // Only a file beside the script is read, whatever directory the script
    // names: a script from elsewhere cannot pull other files into the model.
    const std::string& n = name.Bytes();
    // The name proc\cust.p becomes cust.p. A question mark in place of the name was read as an
    // empty text and stops at the test below.
    const size_t slash = n.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? n : n.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return CString();
    const std::string& p = m_strPath.Bytes();
    const size_t at = p.find_last_of("/\\");
    const CString path = CString::FromAnsi((at == std::string::npos ? std::string() : p.substr(0, at + 1)) + base);
    if (!IsRegularFile(path))
        return CString();
    std::string bytes;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return CString();
        // A refused read gives an empty text, not a part of the procedure.
        if (!file.ReadRest(bytes, kMaxProcedureSize))
            return CString();
    } catch (const CException&) {
        return CString();
    }
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    return OemToAnsi(CString::FromAnsi(text));
}

// --- Fields ----------------------------------------------------------------------------

void CProgressReverseReader::ReadFields()
{
    int pending = -1;
    RunPass(
        Lexer(),
        [&] {
            for (;;) {
                if (AcceptKeyword(kwAdd)) {
                    if (AcceptKeyword(kwField)) {
                        VRKXSetCurrentTableIndex(-1);
                        pending = VRKXCreateAttribute(-1);
                        // Cleared for each new field. Otherwise a script ending before this
                        // field's table is known would attach it to the table of the previous one.
                        m_pendingTable = -1;
                        ReadFieldStatement(pending);
                        // The field now belongs to its table; forgetting the number keeps the end
                        // and error steps from attaching or deleting it again.
                        pending = -1;
                    }
                    continue;
                }
                SkipToken();
            }
        },
        [&] {
            // The script ended inside a field statement: it counts as ended.
            if (pending >= 0 && m_pendingTable >= 0)
                VRKXSetAttributeInTable(m_pendingTable, pending);
            else if (pending >= 0)
                VRKXDeleteAttribute(-1, pending);
        },
        [&] {
            if (pending >= 0)
                VRKXDeleteAttribute(-1, pending);
        });
}

void CProgressReverseReader::ReadFieldStatement(int attribute)
{
    const CString name = ReadValue();
    m_strCurrentAttribute = name;
    VRKXSetAttributeExtAttValue(-1, attribute, keyCode, name.GetString(), 1);
    if (!AcceptKeyword(kwOf))
        ReportAndThrow(5);
    m_strCurrentTable = ReadValue();
    const int table = VRKXFindIndexTable(m_strCurrentTable.GetString());
    if (table < 0)
        ReportAndThrow(2);
    if (!AcceptKeyword(kwAs))
        ReportAndThrow(6);
    // Set only after the name, OF, a known table and AS have been accepted. A script that ends
    // after this point keeps the field; one that ends before it has the field deleted.
    m_pendingTable = table;
    ShowProgress(m_strCurrentTable, name, "");
    // Read before the clauses because FORMAT needs the type to work out the length.
    const int type = ReadFieldType(attribute);

    struct Clause {
        int keyword;
        short key;
        int flag;
    };
    static const Clause values[] = {
        {kwLabel, keyLabel, 1},         {kwLabelSa, keyLabelSa, 0},
        {kwDescription, keyDescription, 1}, {kwValExp, keyValExp, 0},
        {kwValMsg, keyValMsg, 0},       {kwValMsgSa, keyValMsgSa, 0},
        {kwFormatSa, keyFormatSa, 0},   {kwInitialSa, keyInitialSa, 0},
        {kwCanRead, keyCanRead, 0},     {kwCanWrite, keyCanWrite, 0},
        {kwColumnLabel, keyColumnLabel, 0}, {kwColumnLabelSa, keyColumnLabelSa, 0},
        {kwHelp, keyHelp, 1},           {kwHelpSa, keyHelpSa, 0},
        {kwViewAs, keyViewAs, 0},
    };
    static const Clause tokens[] = {
        {kwOrder, keyOrder, 0}, {kwDecimals, keyDecimals, 1}, {kwExtent, keyExtent, 1}};
    auto set = [&](short key, const CString& text, int flag) {
        VRKXSetAttributeExtAttValue(-1, attribute, key, text.GetString(), flag);
    };
    while (!AtStatementEnd()) {
        if (AcceptKeyword(kwFormat)) {
            const CString format = ReadValue();
            set(keyFormat, format, 1);
            int length = 0, decimals = 0;
            FormatFieldLength(type, format, length, decimals);
            if (length != 0) {
                CString text;
                text.Format("%d", length);
                set(keyLength, text, 1);
            }
            continue;
        }
        // A bare question mark is kept as text here: only a quoted value goes through ReadValue,
        // which would turn the mark into an empty text.
        if (AcceptKeyword(kwInitial)) {
            set(keyInitial, IsText("\"") ? ReadValue() : ReadToken(), 1);
            continue;
        }
        if (AcceptKeyword(kwMandatory)) {
            set(keyMandatory, "T", 1);
            continue;
        }
        if (AcceptKeyword(kwCaseSensitive)) {
            set(keyCaseSensitive, "T", 1);
            continue;
        }
        // The same shape as a table trigger, with event, override, procedure and CRC, but nothing
        // is stored. The words still have to be consumed one by one, or they would be taken for
        // clauses of the field.
        if (AcceptKeyword(kwFieldTrigger)) {
            ReadValue();
            AcceptKeyword(kwOverride);
            AcceptKeyword(kwNoOverride);
            AcceptKeyword(kwProcedure);
            ReadValue();
            if (AcceptKeyword(kwCrc))
                ReadValue();
            continue;
        }
        BOOL known = FALSE;
        for (const Clause& clause : values) {
            if (AcceptKeyword(clause.keyword)) {
                set(clause.key, ReadValue(), clause.flag);
                known = TRUE;
                break;
            }
        }
        for (const Clause& clause : tokens) {
            if (!known && AcceptKeyword(clause.keyword)) {
                set(clause.key, ReadToken(), clause.flag);
                known = TRUE;
            }
        }
        if (!known)
            SkipUnknownClause();
    }
    // The setters above address the attribute under table -1, so it is attached only after the
    // last of them.
    VRKXSetAttributeInTable(table, attribute);
}

int CProgressReverseReader::ReadFieldType(int attribute)
{
    const CString name = ReadToken();
    // The first row with this type name wins, so where several logical types share one Progress
    // type, the earliest row decides which logical type comes back.
    for (const TypeCorrespondence& row : GetTypeMap().m_targetToLogical) {
        if (name.CompareNoCase(row.targetName) == 0) {
            CString code;
            code.Format("%d", row.logicalCode);
            VRKXSetAttributeExtAttValue(-1, attribute, keyLogicalType, code.GetString(), 1);
            return row.targetCode;
        }
    }
    // An unknown type name is read as character: logical code 365 is stored and ptCharacter
    // returned, so the field is kept and its FORMAT is measured as a character format.
    VRKXSetAttributeExtAttValue(-1, attribute, keyLogicalType, "365", 1);
    return ptCharacter;
}

// --- Indexes ---------------------------------------------------------------------------

void CProgressReverseReader::ReadIndexes()
{
    int pending = -1;
    RunPass(
        Lexer(),
        [&] {
            for (;;) {
                if (AcceptKeyword(kwAdd)) {
                    // These words are only peeked at, because ReadIndexStatement consumes them
                    // itself to set the flags.
                    if (IsKeyword(kwIndex) || IsKeyword(kwPrimary) || IsKeyword(kwUnique)) {
                        VRKXSetCurrentTableIndex(-1);
                        pending = VRKXCreateIndex(-1);
                        m_pendingTable = -1;
                        ReadIndexStatement(pending);
                        pending = -1;
                    }
                    continue;
                }
                SkipToken();
            }
        },
        [&] {
            if (pending >= 0 && m_pendingTable >= 0)
                VRKXSetIndexInTable(m_pendingTable, pending);
            else if (pending >= 0)
                VRKXDeleteIndex(-1, pending);
        },
        [&] {
            if (pending >= 0)
                VRKXDeleteIndex(-1, pending);
        });
}

void CProgressReverseReader::ReadIndexStatement(int index)
{
    const char* primary = "F";
    const char* unique = "F";
    if (AcceptKeyword(kwPrimary))
        primary = "T";
    // PRIMARY may stand before or after UNIQUE: PRIMARY UNIQUE INDEX and UNIQUE PRIMARY INDEX both
    // give "T" for the two flags.
    if (AcceptKeyword(kwUnique)) {
        unique = "T";
        if (AcceptKeyword(kwPrimary))
            primary = "T";
    }
    AcceptKeyword(kwIndex);
    const CString name = ReadValue();
    m_strCurrentIndex = name;
    VRKXSetIndexExtAttValue(-1, index, keyCode, name.GetString(), 1);
    if (!AcceptKeyword(kwOn))
        ReportAndThrow(7);
    m_strCurrentTable = ReadValue();
    const int table = VRKXFindIndexTable(m_strCurrentTable.GetString());
    if (table < 0)
        ReportAndThrow(2);
    m_pendingTable = table;
    // The flags are known at the statement's end only: kept up to date on the
    // pending index, so that a script ending here keeps them too.
    auto storeFlags = [&] {
        VRKXSetIndexExtAttValue(-1, index, keyPrimary, primary, 1);
        VRKXSetIndexExtAttValue(-1, index, keyUnique, unique, 1);
    };
    storeFlags();
    ShowProgress(m_strCurrentTable, "", name);
    while (!AtStatementEnd()) {
        if (AcceptKeyword(kwDescription)) {
            VRKXSetIndexExtAttValue(-1, index, keyDescription, ReadValue().GetString(), 1);
        } else if (AcceptKeyword(kwIndexField)) {
            const CString field = ReadValue();
            int ascending = 1;
            if (AcceptKeyword(kwAscending))
                ascending = 1;
            else if (AcceptKeyword(kwDescending))
                ascending = 0;
            else
                ReportAndThrow(3);
            m_strCurrentAttribute = field;
            ShowProgress(m_strCurrentTable, field, name);
            // The member is added before ABBREVIATED is looked for, so a script ending right after
            // the direction still has it.
            VRKXAddAttributeIndex(-1, index, field.GetString(), ascending);
            // The word stands on a member but is stored for the index as a whole; WriteIndex puts
            // it back on the last member.
            if (AcceptKeyword(kwAbbreviated))
                VRKXSetIndexExtAttValue(-1, index, keyAbbreviated, "T", 0);
        } else if (AcceptKeyword(kwPrimary)) {
            // PRIMARY and UNIQUE may also follow as clauses and then add to what the heading gave;
            // nothing in the loop sets a flag back to "F".
            primary = "T";
            storeFlags();
        } else if (AcceptKeyword(kwUnique)) {
            unique = "T";
            storeFlags();
        } else if (AcceptKeyword(kwInactive)) {
            VRKXSetIndexExtAttValue(-1, index, keyInactive, "T", 0);
        } else if (AcceptKeyword(kwWord)) {
            VRKXSetIndexExtAttValue(-1, index, keyWordIndex, "T", 0);
        } else
            SkipUnknownClause();
    }
    storeFlags();
    VRKXSetIndexInTable(table, index);
}

} // namespace progress
