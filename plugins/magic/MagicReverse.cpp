// The Magic export file reader.
//
// What it reads of an export file (keywords as the module's texts 31000 + n
// spell them; "v7" those version 6 does not read;
// pairs end with "," and a list with "}"; anything else is passed over):
//   TYP = { DESC = "name", PIC = "...", RNG = "min-max" or "a,b,...", ATTR = x,
//           v7: CTRL, STYLE, NUL_ALW, CTRL_STP, DBNAME }        a user type
//   FILE = { NAME = "code", DESC = "alias", v7: DBNAME = "...", DB = x,
//            FLD = { NAME, DESC, PIC, TYP (user type number), RNG, ATTR, SIZ,
//                    WHLE, DECI, RSRCE = { NUL_ALW = N (mandatory), v7: CTRL,
//                    CTRL_STP = "...", STYLE, MDFY }, v7: STRG, DEF },
//            KEY = { DESC = "code", MOD = S (unique), v7: DIR = x,
//                    SEG = { FLD = field number (from 1), DIR = A or D } } }

#include "plugins/magic/MagicReverse.h"

#include "plugins/magic/MagicCommon.h"
#include "plugins/magic/MagicPicture.h"

#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace magic {

namespace {

// Reads a Magic export script token by token and creates the matching user types, tables, fields
// and keys in KX. ReadScript hands each record to ReadUserType or ReadTable, which goes down
// through ReadField, ReadFieldGroup, ReadKey and ReadSegment; each loops over pairs until
// EndOfPair or SkipUnknown has taken the closing brace. The end of the script arrives as an
// exception, so some readers catch it to complete what they hold and throw it on. References are
// resolved when met: user types must come before the fields that use them, and fields before the
// keys.
bool EscapedAt(const CString& text, int i) { return i > 0 && text[i - 1] == '\\'; }

// `text` without its unescaped "-", but a leading one (a sign).
CString WithoutDashes(const CString& text)
{
    CString out;
    // A leading "-" is kept only when something follows it: "-10" stays, "10-" becomes "10", and
    // "-" alone becomes empty. Escaped dashes stay, with their backslash.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '-' || EscapedAt(text, i) || (i == 0 && text.GetLength() > 1))
            out += text[i];
    return out;
}

// The standard flag is the default; the callers pass kExtended for the values they read outside
// version 6 only.
void SetType(int type, short key, const CString& text, int flag = kStandard)
{
    VRKXSetExtTypeExtAttValue(type, key, text, flag);
}
void SetAttribute(int table, int attribute, short key, const CString& text, int flag = kStandard)
{
    VRKXSetAttributeExtAttValue(table, attribute, key, text, flag);
}

} // namespace

// Gives either coded values or bounds, never both, so callers can decide by whether the list is
// empty. "M,F" gives two codes, "1-10" gives bounds, "Y" gives one code, and an empty text leaves
// all three empty.
void SplitMagicRange(const CString& content, CString& minimum, CString& maximum, std::vector<CString>& codedValues)
{
    minimum.Empty();
    maximum.Empty();
    codedValues.clear();
    std::vector<CString> pieces;
    CString piece;
    for (int i = 0; i < content.GetLength(); ++i) {
        // An escaped comma belongs to the value and does not split it. The backslash stays in the
        // piece.
        if (content[i] == ',' && !EscapedAt(content, i)) {
            pieces.push_back(piece);
            piece.Empty();
        } else
            piece += content[i];
    }
    pieces.push_back(piece);
    for (CString& p : pieces) {
        p.TrimLeft(' ');
        p.TrimRight(' ');
    }
    // A comma at the end adds no empty code, so "A,B," is two values and "5-9," is still a range.
    // An empty piece in the middle is kept.
    if (!pieces.empty() && pieces.back().IsEmpty())
        pieces.pop_back();
    // With several pieces dashes are not looked at: "1-5,8" gives the codes "1-5" and "8".
    if (pieces.size() != 1) {
        codedValues = pieces;
        return;
    }
    const CString& only = pieces.front();
    std::vector<int> dashes;
    for (int i = 0; i < only.GetLength(); ++i)
        if (only[i] == '-' && !EscapedAt(only, i))
            dashes.push_back(i);
    if (dashes.empty()) {
        codedValues = pieces;
        return;
    }
    // "-5-10": the first "-" is the minimum's sign.
    const int separator = dashes.front() == 0 && dashes.size() > 1 ? dashes[1] : dashes.front();
    // "-5-10" splits at the second dash into -5 and 10. "-10" has a single dash, so the minimum is
    // empty and the maximum is 10; "5-" is the reverse case.
    minimum = only.Left(separator);
    maximum = WithoutDashes(only.Mid(separator + 1));
}

// The type map is handed over to the base, and LogicalCodeOf reads it back through GetTypeMap.
CMagicReverseReader::CMagicReverseReader(const CString& path)
    : CReverseReader(path, std::make_unique<CVRToMagicType>(), ReverseSettingsOfMagic())
{
}

// To be called right after its keyword was accepted. It takes everything up to and including the
// closing quote, which leaves the lexer where EndOfPair looks for the comma or brace.
CString CMagicReverseReader::QuotedValue()
{
    Expect("=", kReverseEqualExpected);
    Expect("\"", kReverseQuoteExpected);
    CString text = ReadQuotedContent();
    Expect("\"", kReverseQuoteExpected);
    return text;
}

// Takes a single token. Should more follow before the comma, the calling loop meets it in its next
// rounds and passes over it.
CString CMagicReverseReader::PlainValue()
{
    Expect("=", kReverseEqualExpected);
    return Lexer().Next();
}

void CMagicReverseReader::RangeValue(CString& minimum, CString& maximum, std::vector<CString>& codedValues)
{
    SplitMagicRange(QuotedValue(), minimum, maximum, codedValues);
}

// The comma is optional, so a last pair may end with "}" or ",}". TRUE means the brace closing the
// record has been consumed: the caller must leave its loop at once, or it would read on into the
// enclosing record.
BOOL CMagicReverseReader::EndOfPair()
{
    AcceptSymbol(",");
    return AcceptSymbol("}");
}

// Comes last in each chain, once no keyword has matched. It drops one token per call, so an
// unknown pair such as "X = 1" takes several rounds. TRUE has the same meaning as in EndOfPair.
BOOL CMagicReverseReader::SkipUnknown()
{
    if (AcceptSymbol("}"))
        return TRUE;
    Lexer().Next();
    return FALSE;
}

// The first suitable row wins, so the order of the map matters. Case is ignored, and an empty or
// unknown letter gives the first logical code.
int CMagicReverseReader::LogicalCodeOf(const CString& letter, BOOL decimals)
{
    if (letter.IsEmpty())
        return CVRTypeMap::kFirstLogicalCode;
    for (const TypeCorrespondence& row : GetTypeMap().m_targetToLogical) {
        const char rowLetter = TypeLetterOfName(row.targetName);
        if (CString(rowLetter).CompareNoCase(letter) != 0)
            continue;
        // With decimals, an "N" row is accepted only if its type name ends with ")"; the others
        // are passed over and the search goes on.
        if (decimals && rowLetter == 'N' &&
            (row.targetName.IsEmpty() || row.targetName[row.targetName.GetLength() - 1] != ')'))
            continue;
        return row.logicalCode;
    }
    return CVRTypeMap::kFirstLogicalCode;
}

// Any call may leave by an exception when the user cancels. Callers need no cleanup of their own,
// as ReadScript removes the table being read.
void CMagicReverseReader::ShowProgress()
{
    if (!UpdateReverseProgress(m_strCurrentTable, m_strCurrentAttribute, m_strCurrentIndex))
        ThrowCancelled();
}

void CMagicReverseReader::ReadScript()
{
    // The loop has no exit of its own: even a normal end leaves through the handler below.
    try {
        for (;;) {
            if (AcceptKeyword(kwFILE)) {
                // The progress window opens at the first table, so a script holding nothing but
                // user types is read without it.
                if (!m_bTablesRead)
                    OpenReverseProgress(kReverseProgressIds);
                m_bTablesRead = TRUE;
                ReadTable();
            } else if (AcceptKeyword(kwTYP))
                ReadUserType();
            else
                Lexer().Next();
        }
    } catch (...) {
        CloseReverseProgress();
        // This tells the normal end from an error or a cancel. At the end a table still being read
        // is kept, since its readers have completed it; in the other case it is deleted.
        if (Lexer().AtEnd()) {
            if (m_bUserTypesRead && !m_bTablesRead)
                AfxMessageBox(AfxLoadString(idsUserTypesRead), MB_OK | MB_ICONEXCLAMATION);
        } else if (m_tableInProgress >= 0) {
            // A table interrupted by an error or a cancel leaves KX again.
            VRKXDeleteTable(m_tableInProgress);
            m_tableInProgress = -1;
        }
        // The caller receives every outcome as an exception, the normal end included.
        throw;
    }
}

void CMagicReverseReader::ReadUserType()
{
    // The first TYP record clears the existing types, once, so that those created from the script
    // add up afterwards. A script without such a record leaves them alone.
    if (m_bClearUserTypes) {
        VRKXDeleteAllExtTypes();
        m_bClearUserTypes = FALSE;
    }
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    // The values are gathered first and the type is created after the closing brace. A script that
    // ends or fails inside the record therefore leaves no half-filled type behind.
    CString name, picture, letter, control, style, nullAllowed, step, dbName, minimum, maximum;
    std::vector<CString> codedValues;
    for (;;) {
        if (AcceptKeyword(kwDESC))
            name = QuotedValue();
        else if (AcceptKeyword(kwPIC))
            picture = QuotedValue();
        else if (AcceptKeyword(kwRNG))
            RangeValue(minimum, maximum, codedValues);
        else if (AcceptKeyword(kwATTR))
            letter = PlainValue();
        else if (!kVersion6 && AcceptKeyword(kwCTRL))
            control = PlainValue();
        else if (!kVersion6 && AcceptKeyword(kwSTYLE))
            style = PlainValue();
        else if (!kVersion6 && AcceptKeyword(kwNUL_ALW))
            nullAllowed = PlainValue();
        else if (!kVersion6 && AcceptKeyword(kwCTRL_STP))
            step = QuotedValue();
        else if (!kVersion6 && AcceptKeyword(kwDBNAME))
            dbName = QuotedValue();
        else if (SkipUnknown())
            break;
        if (EndOfPair())
            break;
    }
    // DESC supplies the code, so a record without it creates nothing and does not count as a type
    // read.
    if (name.IsEmpty())
        return;
    m_bUserTypesRead = TRUE;
    const int type = VRKXCreateExtType();
    SetType(type, kxCode, name);
    SetType(type, kxPicture, picture);
    SetType(type, kxLogicalType, IntToText(LogicalCodeOf(letter, FALSE)));
    CString length, whole, decimals;
    if (!picture.IsEmpty()) {
        // The letter is capitalised because the kinds are matched as capitals, and "A" stands in
        // when there is none. BuildMasque works on a copy. The picture "5.2" with the letter N
        // gives the length 7 and the decimals 2.
        CString kind = letter;
        kind.MakeUpper();
        CString built = picture;
        BuildMasque(built, kind.IsEmpty() ? 'A' : kind[0], length, whole, decimals);
    }
    SetType(type, kxLength, length);
    SetType(type, kxDecimals, decimals);
    // Coded values are cleared before those of the script are added. The bounds are set only when
    // the range gave no codes.
    VRKXRemoveTypeValeursCodees(type);
    if (!codedValues.empty()) {
        for (const CString& value : codedValues)
            VRKXAddTypeValeurCodee(type, value);
    } else {
        SetType(type, kxMinimum, minimum);
        SetType(type, kxMaximum, maximum);
    }
    if (!kVersion6) {
        SetType(type, kxControl, control, kExtended);
        SetType(type, kxStyle, style, kExtended);
        SetType(type, kxControlStep, step, kExtended);
        SetType(type, kxNullAllowed, nullAllowed, kExtended);
        SetType(type, kxDbName, dbName, kExtended);
    }
}

void CMagicReverseReader::ReadTable()
{
    const int table = VRKXCreateTable();
    // Noted before anything is parsed, so that an error at any later point lets ReadScript delete
    // the table. It goes back to -1 only after the closing brace.
    m_tableInProgress = table;
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    m_strCurrentTable.Empty();
    m_strCurrentAttribute.Empty();
    m_strCurrentIndex.Empty();
    BOOL nameRead = FALSE, descRead = FALSE;
    CString name, desc;
    // Either name stands in for the other: with only DESC = "CLIENT", code and alias are both
    // "CLIENT". It runs before each field or key, so that the table is named by then, and again at
    // the end. Repeating it is harmless, because a name that was read is not overwritten.
    const auto fallbacks = [&] {
        if (!nameRead)
            VRKXSetTableExtAttValue(table, kxCode, desc, kStandard);
        if (!descRead)
            VRKXSetTableExtAttValue(table, kxAlias, name, kStandard);
    };
    // The first of the two names to arrive is shown, and the second does not change it.
    const auto named = [&](const CString& text) {
        if (m_strCurrentTable.IsEmpty()) {
            m_strCurrentTable = text;
            ShowProgress();
        }
    };
    try {
        for (;;) {
            if (AcceptKeyword(kwNAME)) {
                name = QuotedValue();
                DotsToUnderscores(name);
                nameRead = TRUE;
                VRKXSetTableExtAttValue(table, kxCode, name, kStandard);
                named(name);
            } else if (AcceptKeyword(kwDESC)) {
                desc = QuotedValue();
                DotsToUnderscores(desc);
                descRead = TRUE;
                VRKXSetTableExtAttValue(table, kxAlias, desc, kStandard);
                named(desc);
            } else if (!kVersion6 && AcceptKeyword(kwDBNAME))
                VRKXSetTableExtAttValue(table, kxDbName, QuotedValue(), kExtended);
            else if (!kVersion6 && AcceptKeyword(kwDB))
                VRKXSetTableExtAttValue(table, kxDatabase, PlainValue(), kExtended);
            else if (AcceptKeyword(kwFLD)) {
                fallbacks();
                ReadField(table);
            } else if (AcceptKeyword(kwKEY)) {
                fallbacks();
                ReadKey(table);
            } else if (SkipUnknown())
                break;
            if (EndOfPair())
                break;
        }
    } catch (...) {
        // At the end of the script the table is kept and still needs its names. After an error it
        // is about to be deleted, so nothing is done.
        if (Lexer().AtEnd())
            fallbacks();
        throw;
    }
    fallbacks();
    m_tableInProgress = -1;
}

void CMagicReverseReader::ReadField(int table)
{
    VRKXSetCurrentTableIndex(table);
    const int attribute = VRKXCreateAttribute(table);
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    m_strCurrentAttribute.Empty();
    BOOL nameRead = FALSE, descRead = FALSE, wholeRead = FALSE, decimalsRead = FALSE;
    CString name, desc, userTypeNumber, letter, size, whole, decimals, storage, defined;
    const auto named = [&](const CString& text) {
        if (m_strCurrentAttribute.IsEmpty()) {
            m_strCurrentAttribute = text;
            ShowProgress();
        }
    };
    // These values wait until the whole record is read because they depend on one another and the
    // pairs may come in any order. The type needs both ATTR and DECI, and the length needs WHLE
    // and DECI: 5 and 2 give 7. Without WHLE the length is SIZ.
    const auto finish = [&] {
        if (!nameRead)
            SetAttribute(table, attribute, kxCode, desc);
        if (!descRead)
            SetAttribute(table, attribute, kxAlias, name);
        SetAttribute(table, attribute, kxLength,
                     wholeRead ? IntToText(TextToInt(whole) + TextToInt(decimals)) : size);
        SetAttribute(table, attribute, kxDecimals, decimals);
        // A DECI of "0" counts as no decimals, so such a field can take any "N" row of the type
        // map.
        const BOOL withDecimals = decimalsRead && !decimals.IsEmpty() && decimals != "0";
        SetAttribute(table, attribute, kxLogicalType, IntToText(LogicalCodeOf(letter, withDecimals)));
        if (!kVersion6) {
            SetAttribute(table, attribute, kxStorage, storage, kExtended);
            SetAttribute(table, attribute, kxDbSupported, defined, kExtended);
        }
    };
    try {
        for (;;) {
            if (AcceptKeyword(kwNAME)) {
                name = QuotedValue();
                DotsToUnderscores(name);
                nameRead = TRUE;
                SetAttribute(table, attribute, kxCode, name);
                named(name);
            } else if (AcceptKeyword(kwDESC)) {
                desc = QuotedValue();
                DotsToUnderscores(desc);
                descRead = TRUE;
                SetAttribute(table, attribute, kxAlias, desc);
                named(desc);
            } else if (AcceptKeyword(kwPIC))
                SetAttribute(table, attribute, kxPicture, QuotedValue());
            else if (AcceptKeyword(kwTYP))
                userTypeNumber = PlainValue();
            else if (AcceptKeyword(kwRNG)) {
                CString minimum, maximum;
                std::vector<CString> codedValues;
                RangeValue(minimum, maximum, codedValues);
                // As for a user type, codes and bounds exclude each other.
                if (!codedValues.empty()) {
                    for (const CString& value : codedValues)
                        VRKXAddValeurCodee(table, attribute, value);
                } else {
                    SetAttribute(table, attribute, kxMinimum, minimum);
                    SetAttribute(table, attribute, kxMaximum, maximum);
                }
            } else if (AcceptKeyword(kwATTR))
                letter = PlainValue();
            else if (AcceptKeyword(kwSIZ)) {
                // The value is read even when it is not used, since it must be consumed for the
                // next pair to be found. SIZ gives way to WHLE whichever comes first: a later one
                // is ignored here, an earlier one is passed over in `finish`.
                const CString value = PlainValue();
                if (!wholeRead)
                    size = value;
            } else if (AcceptKeyword(kwWHLE)) {
                whole = PlainValue();
                wholeRead = TRUE;
            } else if (AcceptKeyword(kwDECI)) {
                decimals = PlainValue();
                decimalsRead = TRUE;
            } else if (AcceptKeyword(kwRSRCE))
                ReadFieldGroup(table, attribute);
            else if (!kVersion6 && AcceptKeyword(kwSTRG))
                storage = PlainValue();
            else if (!kVersion6 && AcceptKeyword(kwDEF))
                defined = PlainValue();
            else if (SkipUnknown())
                break;
            if (EndOfPair())
                break;
        }
    } catch (...) {
        // The end of the script inside a field ends the field.
        if (Lexer().AtEnd())
            finish();
        throw;
    }
    finish();

    CString userType;
    // "0" means no user type. Numbers start at 1 while KX counts from 0, so 3 looks up index 2. A
    // field cut off by the end of the script does not get this far and has no user type set.
    if (!userTypeNumber.IsEmpty() && userTypeNumber != "0") {
        const int number = TextToInt(userTypeNumber);
        if (number >= 1 && number <= VRKXGetExtTypesCount())
            userType = KxText(VRKXGetExtTypeExtAttValue(number - 1, kxCode, kStandard));
        else if (!m_bUnknownTypeWarningShown) {
            m_bUnknownTypeWarningShown = TRUE;
            if (AfxMessageBox(AfxLoadString(idsUnknownUserTypes), MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) {
                SetAttribute(table, attribute, kxUserType, CString());
                ThrowCancelled();
            }
        }
    }
    SetAttribute(table, attribute, kxUserType, userType);
}

void CMagicReverseReader::ReadFieldGroup(int table, int attribute)
{
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    for (;;) {
        // The meaning is reversed: NUL_ALW = N, no null allowed, makes the field mandatory ("T"),
        // and any other value gives "F".
        if (AcceptKeyword(kwNUL_ALW))
            SetAttribute(table, attribute, kxMandatory, PlainValue().CompareNoCase("N") == 0 ? "T" : "F");
        else if (!kVersion6 && AcceptKeyword(kwCTRL))
            SetAttribute(table, attribute, kxControl, PlainValue(), kExtended);
        else if (!kVersion6 && AcceptKeyword(kwCTRL_STP)) {
            Expect("=", kReverseEqualExpected);
            Expect("\"", kReverseQuoteExpected);
            const CString step = Lexer().Next();
            Expect("\"", kReverseQuoteExpected);
            SetAttribute(table, attribute, kxControlStep, step, kExtended);
        } else if (!kVersion6 && AcceptKeyword(kwSTYLE))
            SetAttribute(table, attribute, kxStyle, PlainValue(), kExtended);
        else if (!kVersion6 && AcceptKeyword(kwMDFY))
            SetAttribute(table, attribute, kxModifiable, PlainValue(), kExtended);
        else if (SkipUnknown())
            return;
        // The brace taken here closes the group and not the field, whose own loop then looks for
        // its comma or brace.
        if (EndOfPair())
            return;
    }
}

void CMagicReverseReader::ReadKey(int table)
{
    VRKXSetCurrentTableIndex(table);
    const int index = VRKXCreateIndex(table);
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    // Segments are added as they are met, so their order in the key is that of the script.
    for (;;) {
        if (AcceptKeyword(kwDESC)) {
            Expect("=", kReverseEqualExpected);
            Expect("\"", kReverseQuoteExpected);
            CString code = ReadQuotedContent();
            DotsToUnderscores(code);
            m_strCurrentIndex = code;
            VRKXSetIndexExtAttValue(table, index, kxCode, code, kStandard);
            ShowProgress();
            Expect("\"", kReverseQuoteExpected);
        } else if (AcceptKeyword(kwMOD))
            VRKXSetIndexExtAttValue(table, index, kxUnique, PlainValue().CompareNoCase("S") == 0 ? "T" : "F",
                                    kStandard);
        else if (!kVersion6 && AcceptKeyword(kwDIR))
            VRKXSetIndexExtAttValue(table, index, kxKeyDirection, PlainValue(), kExtended);
        else if (AcceptKeyword(kwSEG))
            ReadSegment(table, index);
        else if (SkipUnknown())
            return;
        if (EndOfPair())
            return;
    }
}

void CMagicReverseReader::ReadSegment(int table, int index)
{
    Expect("=", kReverseEqualExpected);
    Expect("{", kReverseBraceExpected);
    CString code;
    BOOL ascending = TRUE;
    // Adding waits for the end of the segment because DIR may follow FLD. The direction is
    // ascending unless DIR says otherwise, and a segment without a field adds nothing.
    const auto add = [&] {
        if (!code.IsEmpty())
            VRKXAddAttributeIndex(table, index, code, ascending);
    };
    try {
        for (;;) {
            if (AcceptKeyword(kwFLD)) {
                const int number = TextToInt(PlainValue());
                // Field 1 is index 0 in KX. The code is looked up among the fields created so far,
                // so a key placed before its fields fails here, as does a number below 1.
                code = number >= 1 ? KxText(VRKXGetAttributeExtAttValue(table, number - 1, kxCode, kStandard))
                                   : CString();
                if (code.IsEmpty())
                    ReportAndThrow(kReverseBadFieldNumber);
                m_strCurrentAttribute = code;
                ShowProgress();
            } else if (AcceptKeyword(kwDIR))
                ascending = PlainValue().CompareNoCase("A") == 0;
            else if (SkipUnknown())
                break;
            if (EndOfPair())
                break;
        }
    } catch (...) {
        // A segment cut off by the end of the script is still added, in keeping with the table
        // being kept.
        if (Lexer().AtEnd())
            add();
        throw;
    }
    add();
}

} // namespace magic
