// What the two readers take of NatStar's export files (keywords as the module's
// texts 31000 + n spell them; "x = value" pairs; a name follows its opening
// keyword on its line; anything else is passed over):
//   user types   TYPEDEF name  DESCR, TYPE, LENGTH, DECIMALS, MIN, MAX,
//                DOC ... ENDDOC  ENDTYPEDEF
//   classes      CLASS name  DESCR, GENNSCLASS, INHERIT, USES, ALIAS, KEYWORD,
//                DOC, METHOD ...
//                  VAR name  DESCR, TEXT, NOTNULL, KIND, REFCLASS, ALIAS,
//                    KEYWORD, EXTERNAL ... ENDEXTERNAL, DOC, VARMETHOD, and
//                    INIT, LIKE, ORDER, VISIBILITY, AUTOMATIC, MEMORY, LOCKED,
//                    STOREEXTRACT, REMOTE, ON*RESTRICT kept as they are  ENDVAR
//                  KEY name  DESCR, KIND, UNIQUE, ORDER, VARIABLE = 'members'
//                    or a quoted where clause, DOC  ENDKEY
//                ENDCLASS
#include "plugins/natstar/Readers.h"

#include "plugins/natstar/NatstarIds.h"
#include "plugins/natstar/NatstarText.h"

#include "plugins/framework/TypeMaps.h"

#include "platform/core/Exception.h"
#include "platform/kx/KX.h"

namespace natstar {

namespace {

// Last argument of the VRKXSet...ExtAttValue calls. Standard KX values go with kStandard and
// NatStar's own with kExtended; kOrder, though numbered 110, belongs to the second group.
constexpr int kStandard = 1;
constexpr int kExtended = 0;
// Bytes kept of one raw line; ReadRawUntil cuts the rest.
constexpr int kMaxRawLine = 4095;

// Label and alias of "label|alias" (split at the last "|").
void SplitDescription(const CString& text, CString& label, CString& alias)
{
    // "A|B|C" gives the label "A|B" and the alias "C". Without a bar the alias is emptied, and the
    // callers still store it, which replaces an earlier one.
    const int bar = text.ReverseFind('|');
    if (bar < 0) {
        label = text;
        alias.Empty();
    } else {
        label = text.Left(bar);
        alias = text.Mid(bar + 1);
    }
}

} // namespace

// Keyword n is looked up as string 31000 + n, so the order of the Keyword enumeration and that of
// the module's strings must stay in step. The delimiters are the ones ParseExternalTargets uses.
ReverseSettings NatstarReverseSettings()
{
    ReverseSettings settings;
    settings.delimiters = ",='";
    settings.keywordCount = kKeywordCount;
    settings.firstKeywordId = kFirstKeywordId;
    settings.firstErrorTextId = IDS_FIRST_ERROR;
    settings.resultAfterError = 1;
    return settings;
}

L4GReverseProgressIds NatstarProgressIds()
{
    L4GReverseProgressIds ids;
    ids.templateId = IDD_REVERSE_PROGRESS;
    ids.tableText = 1048;
    ids.attributeText = 1049;
    ids.indexText = 1050;
    ids.centreOnScreen = TRUE;
    return ids;
}

// --- Primitives ------------------------------------------------------------------------------

CNatstarReader::CNatstarReader(const CString& path)
    : CReverseReader(path, std::make_unique<CVRToNatstarType>(), NatstarReverseSettings())
{
}

// Each ReadScript calls this before its first token; otherwise a ";" comment at the top of the
// file would be read as script.
void CNatstarReader::StartScript() { Lexer().SetCommentStart(';'); }

// Leaves the token in place, so that a loop can choose a method such as ReadClass, which then
// accepts the opening keyword itself.
BOOL CNatstarReader::PeekKeyword(int number) { return Lexer().Peek().CompareNoCase(Keyword(number)) == 0; }

// Reads a text between apostrophes, where a doubled apostrophe stands for one: 'l''an' gives l'an.
// It works directly on the lexer's line and relies on the position being just after the opening
// apostrophe. The closing one is the only way out other than an exception.
CString CNatstarReader::ReadQuotedText()
{
    if (!AcceptSymbol("'"))
        ReportAndThrow(kErrorQuoteExpected);
    // Character by character from the opening apostrophe, so that blanks,
    // commas and "=" come back as written.
    CScriptLexer& lexer = Lexer();
    std::string text;
    for (;;) {
        // Line and position are taken again on each turn, because ReadLine below replaces them.
        const std::string& line = lexer.GetLine();
        size_t position = lexer.GetPosition();
        while (position < line.size()) {
            const char c = line[position++];
            if (c == '\'') {
                if (position < line.size() && line[position] == '\'') {
                    text += '\'';
                    ++position;
                    continue;
                }
                // Moves the lexer past the closing apostrophe, so that the next token is what
                // follows the text.
                lexer.SetPosition(position);
                return CString::FromAnsi(text);
            }
            text += c;
        }
        // The line's end was read as a blank; the text goes on on the next line.
        lexer.ReadLine();
    }
}

// Position of the word in the line without regard to case, or -1. The word must be followed by a
// blank or a line end: in "/ENDDOCUMENT" the letters ENDDOC are followed by "U", so the last mark
// of a DOC body does not close the block too early.
int CNatstarReader::FindWord(const std::string& line, const CString& word)
{
    if (word.IsEmpty())
        return -1;
    CString upperLine = CString::FromAnsi(line);
    upperLine.MakeUpper();
    CString upperWord = word;
    upperWord.MakeUpper();
    const int at = upperLine.Find(upperWord.GetString());
    if (at < 0)
        return -1;
    const size_t after = static_cast<size_t>(at + upperWord.GetLength());
    // A word that touches the very end of the line is not accepted, hence the "\n" that
    // ReadRawUntil adds before searching.
    if (after >= line.size())
        return -1;
    const char c = line[after];
    return (c == ' ' || c == '\t' || c == '\r' || c == '\n') ? at : -1;
}

// Returns whole lines joined by CRLF, from the current one, opening keyword included, to the one
// holding the end keyword. DocumentToDescription needs that first line for its "DOC n", and method
// blocks are stored with their delimiting lines. The end keyword is looked for from the next line
// on.
CString CNatstarReader::ReadRawUntil(int endKeyword)
{
    CScriptLexer& lexer = Lexer();
    const CString& keyword = Keyword(endKeyword);
    std::string first = lexer.GetLine();
    // Its line end was turned into a blank by the lexer.
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    std::string text = first + "\r\n";
    std::string raw;
    for (;;) {
        // Raised with the end-of-script code, which CNatstarClassesReader::ReadScript recognises,
        // so foreign key types are still resolved when a block is cut short.
        if (!lexer.ReadRawLine(raw))
            ReportAndThrow(kReverseEndOfScript);
        // The cut comes before the search: an end keyword beyond byte 4095 would not be found.
        if (raw.size() > static_cast<size_t>(kMaxRawLine))
            raw.resize(kMaxRawLine);
        text += raw + "\r\n";
        const int at = FindWord(raw + "\n", keyword);
        if (at >= 0) {
            // Puts the line in the form the lexer works on, with blanks for tabs and carriage
            // returns and one blank at its end. CodeOnLine, for one, skips spaces only.
            std::string current = raw;
            for (char& c : current)
                if (c == '\t' || c == '\r')
                    c = ' ';
            current += ' ';
            // Reading resumes just after the end keyword, so anything else on that line is still
            // read as tokens.
            lexer.SetLine(current, static_cast<size_t>(at + keyword.GetLength()));
            return CString::FromAnsi(text);
        }
    }
}

CString CNatstarReader::TokenValue()
{
    Expect("=", kErrorEqualExpected);
    return Lexer().Next();
}

// Joins the items without the blanks around the commas: "= A , B" gives "A,B". The token after the
// list stays unread.
CString CNatstarReader::ListValue()
{
    Expect("=", kErrorEqualExpected);
    CString value = Lexer().Next();
    while (Lexer().Peek() == ",") {
        Lexer().Next();
        value += ",";
        value += Lexer().Next();
    }
    return value;
}

CString CNatstarReader::QuotedValue()
{
    Expect("=", kErrorEqualExpected);
    return ReadQuotedText();
}

// The name is taken only if something other than spaces is left on the current line. A keyword
// alone on its line gives an empty code, and the first word of the next line is not mistaken for a
// name.
CString CNatstarReader::CodeOnLine()
{
    const std::string& line = Lexer().GetLine();
    for (size_t i = Lexer().GetPosition(); i < line.size(); ++i)
        if (line[i] != ' ')
            return Lexer().Next();
    return CString();
}

// --- User types -------------------------------------------------------------------------------

void CNatstarUserTypesReader::ReadScript()
{
    StartScript();
    BOOL opened = FALSE;
    // Endless on purpose of its structure: the exception raised at the end of the script leads out
    // of it, through the caller.
    for (;;) {
        if (PeekKeyword(kwTypeDef)) {
            // The progress window opens at the first TYPEDEF, so a file without user types does
            // not show it.
            if (!opened) {
                OpenReverseProgress(NatstarProgressIds());
                opened = TRUE;
            }
            ReadUserType();
        } else {
            Lexer().Next();
        }
    }
}

// The first row with the same target name wins, so the order of the type map matters when several
// logical types share one NatStar type. An unknown name falls back on the first logical code.
int CNatstarUserTypesReader::LogicalCodeOf(const CString& natstarType)
{
    for (const TypeCorrespondence& row : GetTypeMap().m_targetToLogical)
        if (row.targetName.CompareNoCase(natstarType) == 0)
            return row.logicalCode;
    return CVRTypeMap::kFirstLogicalCode; // "Caractère"
}

// Reads one TYPEDEF block and writes each item to KX as it comes, since the object exists from the
// start. The code is not searched for first: every block creates a user type.
void CNatstarUserTypesReader::ReadUserType()
{
    if (!AcceptKeyword(kwTypeDef))
        ReportAndThrow(kErrorTypeDefExpected);
    const CString code = CodeOnLine();
    const int type = VRKXCreateExtType();
    VRKXSetExtTypeExtAttValue(type, kCode, code, kStandard);
    // Set before the progress call, which may end in a cancellation: by then a user type has
    // already been created.
    m_bUserTypesRead = TRUE;
    if (!UpdateReverseProgress(code, "", ""))
        ThrowCancelled();
    const auto set = [type](short key, const CString& text) { VRKXSetExtTypeExtAttValue(type, key, text, kStandard); };
    while (!AcceptKeyword(kwEndTypeDef)) {
        if (AcceptKeyword(kwDescr)) {
            set(kLabel, QuotedValue());
        } else if (AcceptKeyword(kwType)) {
            CString logical;
            // KX receives the logical type as decimal text, not as a number.
            logical.Format("%d", LogicalCodeOf(TokenValue()));
            set(kLogicalType, logical);
        } else if (AcceptKeyword(kwLength)) {
            set(kLength, TokenValue());
        } else if (AcceptKeyword(kwDecimals)) {
            set(kDecimals, TokenValue());
        } else if (AcceptKeyword(kwMin)) {
            set(kMinimum, TokenValue());
        } else if (AcceptKeyword(kwMax)) {
            set(kMaximum, TokenValue());
        } else if (AcceptKeyword(kwDoc)) {
            // The block is taken raw, because its text may contain apostrophes, commas or words
            // that the lexer would split.
            CString doc = ReadRawUntil(kwEndDoc);
            DocumentToDescription(doc);
            set(kAnnotation, doc);
        } else {
            Lexer().Next();
        }
    }
}

// --- Classes -----------------------------------------------------------------------------------

void CNatstarClassesReader::ReadScript()
{
    StartScript();
    // The end of the script arrives as an exception, and only then are all classes known. Foreign
    // key types are resolved at that moment because a class may refer to one that stands later in
    // the file. The exception is then thrown again, so the caller still sees how the reading
    // ended.
    try {
        BOOL opened = FALSE;
        for (;;) {
            if (PeekKeyword(kwClass)) {
                if (!opened) {
                    OpenReverseProgress(NatstarProgressIds());
                    opened = TRUE;
                }
                ReadClass();
            } else {
                Lexer().Next();
            }
        }
    } catch (const CReverseException& e) {
        // Another code, such as a syntax error, leaves the types unresolved.
        if (e.m_code == kReverseEndOfScript)
            ResolveForeignKeyTypes();
        throw;
    } catch (const CUserException&) {
        if (Lexer().AtEnd())
            ResolveForeignKeyTypes();
        throw;
    }
}

// Reads one CLASS block into a table. A table that already has this code is reused and its values
// are overwritten item by item; otherwise a new one is created.
void CNatstarClassesReader::ReadClass()
{
    if (!AcceptKeyword(kwClass))
        ReportAndThrow(kErrorClassExpected);
    const CString code = CodeOnLine();
    int table = VRKXFindIndexTable(code);
    if (table < 0)
        table = VRKXCreateTable();
    m_bTablesRead = TRUE;
    VRKXSetTableExtAttValue(table, kCode, code, kStandard);
    // Kept for ReadVar and ReadKey, which show the class beside their own name in the progress
    // window.
    m_strCurrentTable = code;
    if (!UpdateReverseProgress(code, "", ""))
        ThrowCancelled();
    const auto set = [table](short key, const CString& text, int flag) {
        VRKXSetTableExtAttValue(table, key, text, flag);
    };
    while (!AcceptKeyword(kwEndClass)) {
        // VAR and KEY are only peeked at, because ReadVar and ReadKey report an error unless they
        // find their keyword themselves.
        if (PeekKeyword(kwVar)) {
            ReadVar(table);
        } else if (PeekKeyword(kwKey)) {
            ReadKey(table);
        } else if (AcceptKeyword(kwDescr)) {
            CString label, alias;
            SplitDescription(QuotedValue(), label, alias);
            set(kLabel, label, kStandard);
            set(kAlias, alias, kStandard);
        } else if (AcceptKeyword(kwGenNsClass)) {
            set(kGenNsClass, TokenValue(), kExtended);
        } else if (AcceptKeyword(kwInherit)) {
            set(kInherit, TokenValue(), kExtended);
        } else if (AcceptKeyword(kwUses)) {
            set(kUses, ListValue(), kExtended);
        } else if (AcceptKeyword(kwAlias)) {
            set(kNsAlias, ListValue(), kExtended);
        } else if (AcceptKeyword(kwKeyword)) {
            set(kNsKeyword, ListValue(), kExtended);
        } else if (AcceptKeyword(kwDoc)) {
            CString doc = ReadRawUntil(kwEndDoc);
            DocumentToDescription(doc);
            set(kAnnotation, doc, kStandard);
        } else if (AcceptKeyword(kwMethod)) {
            // Every method block of the class, one after the other.
            const CString methods = KxText(VRKXGetTableExtAttValue(table, kMethod, 0)) + ReadRawUntil(kwEndMethod);
            set(kMethod, methods, kExtended);
        } else {
            Lexer().Next();
        }
    }
}

// Reads at least one member and stops before the first token that no comma introduces: "A, B
// TARGET" gives A and B and leaves TARGET for the caller.
std::vector<CString> CNatstarClassesReader::ReadMemberList()
{
    std::vector<CString> members;
    members.push_back(Lexer().Next());
    while (Lexer().Peek() == ",") {
        Lexer().Next();
        members.push_back(Lexer().Next());
    }
    return members;
}

// Reads one VAR block, which becomes either an attribute or a foreign key. KIND, which decides it,
// may come anywhere in the block, so the items wait in `pending` until ENDVAR. The exception is an
// EXTERNAL block met once the variable is known to be a reference: its foreign key is created at
// once.
void CNatstarClassesReader::ReadVar(int table)
{
    VRKXSetCurrentTableIndex(table);
    if (!AcceptKeyword(kwVar))
        ReportAndThrow(kErrorVarExpected);
    // Keyed by value id, so an item given twice keeps its last value.
    std::map<short, Pending> pending;
    const CString code = CodeOnLine();
    pending[kCode] = {code, kStandard};
    m_strCurrentAttribute = code;
    if (!UpdateReverseProgress(m_strCurrentTable, code, ""))
        ThrowCancelled();

    // Items with the same treatment: one token after "=", stored as an extended value without
    // interpretation.
    static constexpr struct {
        int keyword;
        short key;
    } kTokenItems[] = {
        {kwInit, kInit},
        {kwLike, kLike},
        {kwOrder, kOrder},
        {kwVisibility, kVisibility},
        {kwAutomatic, kAutomatic},
        {kwMemory, kMemory},
        {kwLocked, kLocked},
        {kwStoreExtract, kStoreExtract},
        {kwRemote, kRemote},
        {kwOnUpdateRestrict, kOnUpdateRestrict},
        {kwOnDeleteRestrict, kOnDeleteRestrict},
        {kwOnCascadeRestrict, kOnCascadeRestrict},
    };
    BOOL reference = FALSE;
    BOOL userType = FALSE;
    int fk = -1;
    BOOL externalSeen = FALSE;
    std::vector<CString> firstMembers; // of the first EXTERNAL block
    CString methods;
    while (!AcceptKeyword(kwEndVar)) {
        BOOL done = FALSE;
        for (const auto& item : kTokenItems) {
            if (AcceptKeyword(item.keyword)) {
                pending[item.key] = {TokenValue(), kExtended};
                done = TRUE;
                break;
            }
        }
        // A `continue` inside the inner loop would only move to the next table entry, hence the
        // flag.
        if (done)
            continue;
        if (AcceptKeyword(kwDescr)) {
            CString label, alias;
            SplitDescription(QuotedValue(), label, alias);
            pending[kLabel] = {label, kStandard};
            pending[kAlias] = {alias, kStandard};
        } else if (AcceptKeyword(kwText)) {
            pending[kText] = {QuotedValue(), kExtended};
        } else if (AcceptKeyword(kwNotNull)) {
            // Any value other than the YES keyword counts as "F".
            pending[kMandatory] = {TokenValue().CompareNoCase(Keyword(kwYes)) == 0 ? "T" : "F", kStandard};
        } else if (AcceptKeyword(kwKind)) {
            reference = TokenValue().CompareNoCase(Keyword(kwRefTo)) == 0;
        } else if (AcceptKeyword(kwRefClass)) {
            // Has two uses: for an attribute it is the name of its user type, for a reference the
            // code of the class referred to. The last loop of this method tells them apart.
            pending[kUserTypeName] = {TokenValue(), kStandard};
            userType = TRUE;
        } else if (AcceptKeyword(kwAlias)) {
            pending[kNsAlias] = {ListValue(), kExtended};
        } else if (AcceptKeyword(kwKeyword)) {
            pending[kNsKeyword] = {ListValue(), kExtended};
        } else if (AcceptKeyword(kwExternal)) {
            std::vector<CString> members = ReadMemberList();
            // Kept in case KIND comes later and shows that the variable is a reference.
            if (!externalSeen)
                firstMembers = members;
            externalSeen = TRUE;
            if (reference) {
                // The first block defines the members; later blocks of the same reference are
                // skipped up to ENDEXTERNAL.
                if (fk < 0) {
                    fk = VRKXCreateFK(table);
                    for (const CString& member : members) {
                        // A member may already be an attribute of the class, which is then reused.
                        // Creating it again would give two attributes with one code.
                        int attribute = VRKXFindIndexAttribute(table, member);
                        if (attribute < 0)
                            attribute = VRKXCreateAttribute(table);
                        VRKXSetAttributeExtAttValue(table, attribute, kCode, member, kStandard);
                        // Both sides of the couple bear the same code, and ResolveForeignKeyTypes
                        // relies on this to find the source attribute.
                        VRKXAddCoupleAttributesInFK(table, fk, member, member);
                    }
                }
                while (!AcceptKeyword(kwEndExternal))
                    Lexer().Next();
            }
            // Otherwise the block's tokens are read as the variable's items.
        } else if (AcceptKeyword(kwDoc)) {
            CString doc = ReadRawUntil(kwEndDoc);
            DocumentToDescription(doc);
            pending[kAnnotation] = {doc, kStandard};
        } else if (AcceptKeyword(kwVarMethod)) {
            methods += ReadRawUntil(kwEndVarMethod);
        } else {
            Lexer().Next();
        }
    }
    // Stored even when there was no VARMETHOD, as an empty text.
    pending[kVarMethod] = {methods, kExtended};

    if (!reference) {
        const int attribute = VRKXCreateAttribute(table);
        for (const auto& [key, value] : pending)
            VRKXSetAttributeExtAttValue(table, attribute, key, value.text, value.flag);
        // Without REFCLASS the variable has no type of its own, so it gets logical type 365 with
        // length 32. In the numbering of the drivers' types that is 365 - 315 = 50, the first one.
        if (!userType) {
            VRKXSetAttributeExtAttValue(table, attribute, kLogicalType, "365", kStandard);
            VRKXSetAttributeExtAttValue(table, attribute, kLength, "32", kStandard);
            VRKXSetAttributeExtAttValue(table, attribute, kDecimals, "", kStandard);
        }
        return;
    }
    // A reference whose KIND came after its EXTERNAL block, or that has
    // none, gets its foreign key here, with the members of that block.
    if (fk < 0) {
        fk = VRKXCreateFK(table);
        // With no EXTERNAL block at all the list is empty and the foreign key has no couples.
        for (const CString& member : firstMembers) {
            int attribute = VRKXFindIndexAttribute(table, member);
            if (attribute < 0)
                attribute = VRKXCreateAttribute(table);
            VRKXSetAttributeExtAttValue(table, attribute, kCode, member, kStandard);
            VRKXAddCoupleAttributesInFK(table, fk, member, member);
        }
    }
    for (const auto& [key, value] : pending) {
        // For a reference the REFCLASS text is the code of the table referred to, so it goes to
        // its own call and not among the values.
        if (key == kUserTypeName)
            VRKXSetFKTableRefCode(table, fk, value.text);
        else
            VRKXSetFKExtAttValue(table, fk, key, value.text, value.flag);
    }
}

// Reads one KEY block. KIND decides what is created: a primary key, or an index for the simple and
// where-clause kinds. Items that need the kind have an effect only after it; before it, their
// values are read and dropped.
void CNatstarClassesReader::ReadKey(int table)
{
    VRKXSetCurrentTableIndex(table);
    // Reset for each key; AddKeyMember sets it when a member of a simple key names a foreign key.
    m_keyForeignKey = -1;
    if (!AcceptKeyword(kwKey))
        ReportAndThrow(kErrorKeyExpected);
    const CString code = CodeOnLine();
    m_strCurrentIndex = code;
    if (!UpdateReverseProgress(m_strCurrentTable, "", code))
        ThrowCancelled();

    KeyKind kind = KeyKind::Unknown;
    int index = -1;
    BOOL ascending = TRUE;
    CString label;
    while (!AcceptKeyword(kwEndKey)) {
        if (AcceptKeyword(kwDescr)) {
            label = QuotedValue();
        } else if (AcceptKeyword(kwKind)) {
            const CString value = TokenValue();
            // The value has already been consumed here, so a second KIND is passed over without
            // creating another key.
            if (kind != KeyKind::Unknown)
                continue; // the key is made once
            if (value.CompareNoCase(Keyword(kwPrimary)) == 0) {
                kind = KeyKind::Primary;
                VRKXCreatePK(table);
                VRKXSetPKExtAttValue(table, kCode, code, kStandard);
            } else if (value.CompareNoCase(Keyword(kwSimple)) == 0 ||
                       value.CompareNoCase(Keyword(kwWhereClause)) == 0) {
                kind = value.CompareNoCase(Keyword(kwSimple)) == 0 ? KeyKind::Simple : KeyKind::Where;
                index = VRKXCreateIndex(table);
                VRKXSetIndexExtAttValue(table, index, kCode, code, kStandard);
            }
        } else if (AcceptKeyword(kwUnique)) {
            const CString value = TokenValue();
            if (kind == KeyKind::Simple)
                VRKXSetIndexExtAttValue(table, index, kUnique, value.CompareNoCase(Keyword(kwYes)) == 0 ? "T" : "F",
                                        kStandard);
        } else if (AcceptKeyword(kwOrder)) {
            const CString value = TokenValue();
            // Applies to the members read after it, since the direction is handed over with each
            // one. Any word but ASCENDING means descending.
            if (kind == KeyKind::Simple)
                ascending = value.CompareNoCase(Keyword(kwAscending)) == 0;
        } else if (AcceptKeyword(kwVariable)) {
            Expect("=", kErrorEqualExpected);
            if (kind == KeyKind::Primary || kind == KeyKind::Simple) {
                Expect("'", kErrorQuoteExpected);
                // An empty list '' is allowed; without this test the closing apostrophe would be
                // taken for a member.
                if (!(Lexer().Peek() == "'"))
                    ReadKeyMembers(table, kind, index, ascending);
                Expect("'", kErrorQuoteExpected);
            } else if (kind == KeyKind::Where) {
                // Read as quoted text and not as tokens, so the blanks, commas and "=" of the
                // clause are preserved.
                VRKXSetIndexExtAttValue(table, index, kWhereClause, ReadQuotedText(), kExtended);
            }
        } else if (AcceptKeyword(kwDoc)) {
            CString doc = ReadRawUntil(kwEndDoc);
            DocumentToDescription(doc);
            if (kind == KeyKind::Primary)
                VRKXSetPKExtAttValue(table, kAnnotation, doc, kStandard);
            else if (index >= 0)
                VRKXSetIndexExtAttValue(table, index, kAnnotation, doc, kStandard);
        } else {
            Lexer().Next();
        }
    }

    // Marks the index as that of a foreign key when it holds no attribute from elsewhere. With a
    // foreign key on A and B, a key listing only its name gets A and B and is marked; one that
    // also lists C is not.
    if (kind == KeyKind::Simple && m_keyForeignKey >= 0) {
        // The index of a foreign key: its attributes are all the key's.
        BOOL all = TRUE;
        const int fkCount = VRKXGetFKAttributesCount(table, m_keyForeignKey);
        for (int i = 0, n = VRKXGetIndexAttributesCount(table, index); i < n && all; ++i) {
            const CString member = KxText(VRKXGetAttributeIndexCode(table, index, i));
            BOOL found = FALSE;
            for (int k = 0; k < fkCount && !found; ++k)
                found = member == KxText(VRKXGetFKAttributeCode(table, m_keyForeignKey, k));
            all = found;
        }
        if (all) {
            VRKXSetIndexExtAttValue(table, index, kForeignKeyOfIndex,
                                    KxText(VRKXGetFKExtAttValue(table, m_keyForeignKey, kCode, 0)), kStandard);
            VRKXSetIndexExtAttValue(table, index, kIsForeignKeyIndex, "T", kStandard);
        }
    }
    // The label waits until here because DESCR may come before KIND, when there is no key or index
    // to receive it. If no KIND was recognised, it is dropped.
    if (!label.IsEmpty()) {
        if (kind == KeyKind::Primary)
            VRKXSetPKExtAttValue(table, kLabel, label, kStandard);
        else if (index >= 0)
            VRKXSetIndexExtAttValue(table, index, kLabel, label, kStandard);
    }
}

void CNatstarClassesReader::ReadKeyMembers(int table, KeyKind kind, int index, BOOL ascending)
{
    BOOL known = AddKeyMember(table, kind, index, Lexer().Next(), ascending);
    // Goes on consuming the list even after an unknown member, so that ReadKey finds the closing
    // apostrophe next.
    while (Lexer().Peek() == ",") {
        Lexer().Next();
        const CString member = Lexer().Next();
        // After an unknown member the rest of the list is dropped.
        if (known)
            known = AddKeyMember(table, kind, index, member, ascending);
    }
}

// Adds one name of the list, which may be an attribute or a foreign key; FALSE when it is neither.
// Both are looked up in what has been read so far, so a key finds only variables that precede it
// or were already in the table.
BOOL CNatstarClassesReader::AddKeyMember(int table, KeyKind kind, int index, const CString& code, BOOL ascending)
{
    const auto add = [&](const CString& member) {
        if (kind == KeyKind::Primary)
            VRKXAddAttributeInPK(table, member);
        else
            VRKXAddAttributeIndex(table, index, member, ascending);
    };
    // Attributes are tried first: if a foreign key has the same code, the attribute wins.
    if (VRKXFindIndexAttribute(table, code) >= 0) {
        add(code);
        return TRUE;
    }
    const int fk = VRKXFindIndexFK(table, code);
    if (fk < 0)
        return FALSE;
    // A foreign key stands for all its attributes, added in its own order.
    for (int i = 0, n = VRKXGetFKAttributesCount(table, fk); i < n; ++i)
        add(KxText(VRKXGetFKAttributeCode(table, fk, i)));
    // Only the last foreign key named is remembered. If the list names two, the attributes of the
    // first normally fail the test in ReadKey.
    if (kind == KeyKind::Simple)
        m_keyForeignKey = fk;
    return TRUE;
}

// Gives the attributes of each foreign key the type of the attribute with the same code in the
// referenced table. ReadVar creates these attributes with a code only, so this pass completes
// them. It goes through every table KX holds, not just those of this script.
void CNatstarClassesReader::ResolveForeignKeyTypes()
{
    for (int table = 0, tables = VRKXGetTablesCount(); table < tables; ++table) {
        for (int fk = 0, fks = VRKXGetTableFKCount(table); fk < fks; ++fk) {
            const int referenced = VRKXFindIndexTable(KxText(VRKXGetFKTableRefCode(table, fk)));
            // The class referred to is not in the model, so there is no type to copy and the
            // attributes stay as they are.
            if (referenced < 0)
                continue;
            for (int i = 0, n = VRKXGetFKAttributesCount(table, fk); i < n; ++i) {
                const CString code = KxText(VRKXGetFKAttributeCode(table, fk, i));
                const int source = VRKXFindIndexAttribute(referenced, code);
                const int attribute = VRKXFindIndexAttribute(table, code);
                if (source < 0 || attribute < 0)
                    continue;
                const CString userType = KxText(VRKXGetAttributeExtAttValue(referenced, source, kUserTypeName, 0));
                if (!userType.IsEmpty()) {
                    VRKXSetAttributeExtAttValue(table, attribute, kUserTypeName, userType, kStandard);
                } else {
                    // The source has no user type, so the member gets the same default as a
                    // variable without REFCLASS in ReadVar; the two must stay alike for both ends
                    // of the key to match.
                    VRKXSetAttributeExtAttValue(table, attribute, kLogicalType, "365", kStandard);
                    VRKXSetAttributeExtAttValue(table, attribute, kLength, "32", kStandard);
                    VRKXSetAttributeExtAttValue(table, attribute, kDecimals, "", kStandard);
                }
            }
        }
    }
}

} // namespace natstar
