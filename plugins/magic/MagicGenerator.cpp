// The Magic export file writer.

#include "plugins/magic/MagicGenerator.h"

#include "plugins/magic/MagicCommon.h"
#include "plugins/magic/MagicPicture.h"

#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace magic {

namespace {

// Each of the four readers below fetches one extended value as text. The writers take an empty
// text to mean that nothing was set, then either put a default in its place or let the Append
// methods drop the pair.
CString TableValue(int table, short key) { return KxText(VRKXGetTableExtAttValue(table, key, kStandard)); }
CString AttributeValue(int table, int attribute, short key)
{
    return KxText(VRKXGetAttributeExtAttValue(table, attribute, key, kStandard));
}
CString TypeValue(int type, short key) { return KxText(VRKXGetExtTypeExtAttValue(type, key, kStandard)); }
CString IndexValue(int table, int index, short key) { return KxText(VRKXGetIndexExtAttValue(table, index, key, kStandard)); }

// The single buffer is refilled for each value, so every entry is turned into its own CString
// before the next read. The model's order is kept and shows in the joined range.
std::vector<CString> TypeCodedValues(int type)
{
    std::vector<CString> values;
    char buffer[1024];
    for (int v = 0; v < VRKXGetTypeValeursCodeesCount(type); ++v) {
        VRKXGetTypeValeurCodee(type, v, buffer);
        values.push_back(KxText(buffer));
    }
    return values;
}

std::vector<CString> AttributeCodedValues(int table, int attribute)
{
    std::vector<CString> values;
    char buffer[1024];
    for (int v = 0; v < VRKXGetValeursCodeesCount(table, attribute); ++v) {
        VRKXGetValeurCodee(table, attribute, v, buffer);
        values.push_back(KxText(buffer));
    }
    return values;
}

// The storage of a Magic type when the attribute has none of its own.
CString DefaultStorage(int magicType)
{
    // These are used only when an attribute's own storage is empty: a kDate attribute gets "17". A
    // type that is not listed yields an empty text, so AppendPlain writes no storage pair at all.
    switch (magicType) {
    case kAlpha: return "1";
    case kNumeric:
    case kNumericLP: return "4";
    case kLogical: return "15";
    case kDate: return "17";
    case kTime: return "23";
    case kMemo: return "27";
    case kBlob: return "29";
    default: return CString();
    }
}

// Keeps the value only if it matches one of the two accepted codes exactly. With "Y", "N" and
// default "N", the value "Y" stays, while an empty or unknown text becomes "N".
CString OneOf(const CString& value, const char* first, const char* second, const char* otherwise)
{
    return value == first || value == second ? value : CString(otherwise);
}

} // namespace

// Bounds win over coded values, which count only when both bounds are empty. Minimum 1 and maximum
// 10 give "1-10", a lone maximum 10 gives "-10", and coded values A, B, C give "A,B,C". With
// nothing set the result is empty and the caller writes no range pair.
CString MagicRangeValue(const CString& minimum, const CString& maximum, const std::vector<CString>& codedValues)
{
    if (!minimum.IsEmpty())
        return minimum + "-" + maximum;
    if (!maximum.IsEmpty())
        return "-" + maximum;
    CString joined;
    for (size_t i = 0; i < codedValues.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += codedValues[i];
    }
    return joined;
}

// Keywords are loaded from consecutive string ids and later indexed by the kw constants. The
// position of a constant, its string id and kKeywordCount must therefore stay in step: adding a
// keyword in the middle shifts every one after it.
CMagicGenerator::CMagicGenerator(const CString& path) : CScriptGenerator(path, std::make_unique<CVRToMagicType>())
{
    for (int k = 0; k < kKeywordCount; ++k)
        m_keywords.push_back(AfxLoadString(kFirstKeywordId + static_cast<UINT>(k)));
}

// An empty value drops the whole pair, so callers can pass optional values unchecked. Callers
// never handle the comma for pairs either: it is added unless the record ends in '{', where the
// pair is the first of its group.
void CMagicGenerator::AppendPlain(CString& record, const CString& keyword, const CString& value)
{
    if (value.IsEmpty())
        return;
    if (record.IsEmpty() || record[record.GetLength() - 1] != '{')
        record += ',';
    record += keyword + "=" + value;
}

// Works like AppendPlain but puts the value between quotes. The owner goes only into the warning,
// to tell the user which type, table, attribute or key holds the value.
void CMagicGenerator::AppendQuoted(CString& record, const CString& keyword, const CString& value,
                                   const CString& owner)
{
    if (value.IsEmpty())
        return;
    // A quote inside the value would end the quoted text early. The user is told, this pair alone
    // is left out, and the export goes on with the rest of the record.
    if (value.Find('"') >= 0) {
        CString text;
        // The string resource must take its arguments in this order: keyword, owner, value.
        // GetString is needed because the arguments are formatted as plain character pointers.
        text.Format(AfxLoadString(idsQuoteInValue).GetString(), keyword.GetString(), owner.GetString(),
                    value.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (record.IsEmpty() || record[record.GetLength() - 1] != '{')
        record += ',';
    // A value stands on its record's line: a line break of the model's text
    // would start what the reader takes for another record.
    CString oneLine = value;
    // The pair "\r\n" is replaced first, so that a Windows line break becomes one space and not
    // two.
    oneLine.Replace("\r\n", " ");
    oneLine.Replace('\r', ' ');
    oneLine.Replace('\n', ' ');
    record += keyword + "=\"" + oneLine + "\"";
}

// Goes from the logical type code, stored as text, to the Magic type and then to its letter. The
// Magic type itself is handed back only on request; FieldRecord needs it to pick the default
// storage.
char CMagicGenerator::LetterOf(const CString& logicalCode, int* magicType)
{
    const int type = GetTypeMap().GetTargetCodeByLogicalCode(TextToInt(logicalCode));
    if (magicType)
        *magicType = type;
    return TypeLetterOfMagicType(type);
}

void CMagicGenerator::WriteScript()
{
    Write(AfxLoadString(idsHeader));
    if (!kVersion6)
        Write("\n");
    // User types come first and each gets a record, in index order. Attributes refer to them by
    // one-based number, so skipping or reordering a type here would make those references point to
    // the wrong one.
    for (int type = 0; type < VRKXGetExtTypesCount(); ++type)
        WriteUserType(type);
    for (int table = 0; table < VRKXGetTablesCount(); ++table)
        WriteTable(table);
}

// Shared by user types and attributes, which call it while their nested group is open. Letter 'O'
// defaults to control "O" with nulls allowed, any other letter to control "E" with nulls refused.
// An empty step becomes "0.00000".
void CMagicGenerator::AppendVisualPairs(CString& record, char letter, const CString& control, const CString& step,
                                        const CString& nullAllowed, const CString& owner)
{
    AppendPlain(record, m_keywords[kwCTRL], !control.IsEmpty() ? control : CString(letter == 'O' ? "O" : "E"));
    AppendQuoted(record, m_keywords[kwCTRL_STP], !step.IsEmpty() ? step : CString("0.00000"), owner);
    AppendPlain(record, m_keywords[kwNUL_ALW], OneOf(nullAllowed, "Y", "N", letter == 'O' ? "Y" : "N"));
}

void CMagicGenerator::WriteUserType(int type)
{
    const CString name = TypeValue(type, kxCode);
    CString record = m_keywords[kwTYP] + "={";
    AppendQuoted(record, m_keywords[kwDESC], name, name);
    const char letter = LetterOf(TypeValue(type, kxLogicalType));
    CString picture = TypeValue(type, kxPicture);
    CString length = TypeValue(type, kxLength);
    CString decimals = TypeValue(type, kxDecimals);
    CString whole;
    // This must run before the pairs are appended, since the picture written below is the variable
    // passed here. The whole part and the decimals are not written for a user type.
    BuildMasque(picture, letter, length, whole, decimals);
    const CString range =
        MagicRangeValue(TypeValue(type, kxMinimum), TypeValue(type, kxMaximum), TypeCodedValues(type));
    AppendQuoted(record, m_keywords[kwPIC], picture, name);
    // The version 6 record puts the range before the letter, has no nested group, and so closes
    // with a single brace.
    if (kVersion6) {
        AppendQuoted(record, m_keywords[kwRNG], range, name);
        AppendPlain(record, m_keywords[kwATTR], CString(letter));
        Write(record + "}\n");
        return;
    }
    AppendPlain(record, m_keywords[kwATTR], CString(letter));
    AppendQuoted(record, m_keywords[kwRNG], range, name);
    // The nested group is opened by hand. The record now ends in '{', so the next pair gets no
    // comma, and the final Write has to close two braces.
    record += "," + m_keywords[kwRSRCE] + "={";
    AppendPlain(record, m_keywords[kwMOD], "B");
    AppendVisualPairs(record, letter, TypeValue(type, kxControl), TypeValue(type, kxControlStep),
                      TypeValue(type, kxNullAllowed), name);
    AppendQuoted(record, m_keywords[kwDBNAME], TypeValue(type, kxDbName), name);
    const CString style = TypeValue(type, kxStyle);
    AppendPlain(record, m_keywords[kwSTYLE], style.IsEmpty() ? CString("2") : style);
    AppendPlain(record, m_keywords[kwIDX_COLOR], "1");
    AppendPlain(record, m_keywords[kwIDX_FONT], "1");
    Write(record + "}}\n");
}

void CMagicGenerator::WriteTable(int table)
{
    const CString code = TableValue(table, kxCode);
    const CString alias = TableValue(table, kxAlias);
    CString record = m_keywords[kwFILE] + "={";
    AppendQuoted(record, m_keywords[kwNAME], code, code);
    AppendQuoted(record, m_keywords[kwDESC], alias.IsEmpty() ? code : alias, code);
    if (!kVersion6) {
        const CString dbName = TableValue(table, kxDbName);
        AppendQuoted(record, m_keywords[kwDBNAME], dbName.IsEmpty() ? CString("Default Database") : dbName, code);
        AppendPlain(record, m_keywords[kwENCR], "N");
        AppendPlain(record, m_keywords[kwDB], TableValue(table, kxDatabase));
        AppendPlain(record, m_keywords[kwRESIDENT], "78");
    }
    const int attributes = VRKXGetTableAttributesCount(table);
    // The comma after the table's own pairs is written only if a field follows. Fields are then
    // separated by ",\n" with nothing after the last one, because WriteKey brings its own leading
    // separator. The final "}" closes the group opened at the top of this method.
    if (attributes > 0)
        record += ',';
    Write(record + "\n");
    for (int attribute = 0; attribute < attributes; ++attribute) {
        if (attribute > 0)
            Write(",\n");
        Write(FieldRecord(table, attribute));
    }
    for (int index = 0; index < VRKXGetTableIndexesCount(table); ++index)
        WriteKey(table, index);
    Write("}\n");
}

// Returns the record without separator or line break, which WriteTable adds between fields.
CString CMagicGenerator::FieldRecord(int table, int attribute)
{
    const CString code = AttributeValue(table, attribute, kxCode);
    const CString alias = AttributeValue(table, attribute, kxAlias);
    int magicType = kAlpha;
    const char letter = LetterOf(AttributeValue(table, attribute, kxLogicalType), &magicType);
    CString length = AttributeValue(table, attribute, kxLength);
    CString decimals = AttributeValue(table, attribute, kxDecimals);
    CString picture = AttributeValue(table, attribute, kxPicture);
    int userType = -1;
    const CString userTypeName = AttributeValue(table, attribute, kxUserType);
    // A user type that is found replaces the attribute's picture, even with an empty one, while
    // length and decimals remain the attribute's own. If the name is unknown, userType stays -1:
    // the attribute keeps its picture and no type reference is written.
    if (!userTypeName.IsEmpty()) {
        userType = VRKXFindIndexExtType(userTypeName);
        if (userType >= 0)
            picture = TypeValue(userType, kxPicture);
    }
    CString whole;
    // The whole part has no source other than this call, so it must come before the size, whole
    // and decimals pairs.
    BuildMasque(picture, letter, length, whole, decimals);

    CString record = m_keywords[kwFLD] + "={";
    // The condition groups as (kVersion6 || alias.IsEmpty()): version 6 always describes the field
    // by its code, otherwise the alias is used when there is one.
    AppendQuoted(record, m_keywords[kwDESC], kVersion6 || alias.IsEmpty() ? code : alias, code);
    AppendQuoted(record, m_keywords[kwPIC], picture, code);
    AppendQuoted(record, m_keywords[kwRNG],
                 MagicRangeValue(AttributeValue(table, attribute, kxMinimum),
                                 AttributeValue(table, attribute, kxMaximum), AttributeCodedValues(table, attribute)),
                 code);
    if (!kVersion6) {
        const CString storage = AttributeValue(table, attribute, kxStorage);
        AppendPlain(record, m_keywords[kwSTRG], storage.IsEmpty() ? DefaultStorage(magicType) : storage);
    }
    AppendPlain(record, m_keywords[kwATTR], CString(letter));
    AppendPlain(record, m_keywords[kwSIZ], length);
    if (letter == 'N') {
        AppendPlain(record, m_keywords[kwWHLE], whole);
        AppendPlain(record, m_keywords[kwDECI], decimals);
    }
    // The index is zero-based and the reference one-based: the first user type written by
    // WriteScript, index 0, is referred to as 1.
    if (userType >= 0)
        AppendPlain(record, m_keywords[kwTYP], IntToText(userType + 1));
    if (kVersion6) {
        // The loaded string is the complete value of the group, so it goes in unquoted. Unless the
        // attribute is mandatory, version 6 writes no such group.
        if (AttributeValue(table, attribute, kxMandatory) == "T")
            AppendPlain(record, m_keywords[kwRSRCE], AfxLoadString(idsMandatoryGroup));
        return record + "}";
    }
    AppendQuoted(record, m_keywords[kwNAME], code, code);
    record += "," + m_keywords[kwRSRCE] + "={";
    AppendPlain(record, m_keywords[kwMDFY], OneOf(AttributeValue(table, attribute, kxModifiable), "Y", "N", "Y"));
    AppendPlain(record, m_keywords[kwTRNS], "S");
    AppendPlain(record, m_keywords[kwDEF], OneOf(AttributeValue(table, attribute, kxDbSupported), "N", "S", "N"));
    AppendPlain(record, m_keywords[kwMOD], "B");
    AppendVisualPairs(record, letter, AttributeValue(table, attribute, kxControl),
                      AttributeValue(table, attribute, kxControlStep),
                      AttributeValue(table, attribute, kxNullAllowed), code);
    const CString style = AttributeValue(table, attribute, kxStyle);
    AppendPlain(record, m_keywords[kwSTYLE], style.IsEmpty() ? CString("2") : style);
    AppendPlain(record, m_keywords[kwIDX_COLOR], "1");
    AppendPlain(record, m_keywords[kwIDX_FONT], "1");
    return record + "}}";
}

void CMagicGenerator::WriteKey(int table, int index)
{
    // A key without members has no record, and so no separator either.
    const int members = VRKXGetIndexAttributesCount(table, index);
    if (members <= 0)
        return;
    const CString code = IndexValue(table, index, kxCode);
    CString record = m_keywords[kwKEY] + "={";
    AppendQuoted(record, m_keywords[kwDESC], code, code);
    // Only "T" counts as unique and gives "S"; an empty value gives "N" like any other.
    AppendPlain(record, m_keywords[kwMOD], IndexValue(table, index, kxUnique) == "T" ? "S" : "N");
    if (!kVersion6) {
        AppendPlain(record, m_keywords[kwDIR], OneOf(IndexValue(table, index, kxKeyDirection), "T", "O", "T"));
        AppendPlain(record, m_keywords[kwRNG], "Q");
        AppendPlain(record, m_keywords[kwKEY_TYPE], "R");
    }
    // The key's group is left open here, so that the segments land inside it, each with its own
    // leading separator. The Write after the loop closes it.
    Write(",\n" + record);
    for (int member = 0; member < members; ++member) {
        // A member whose attribute is gone has no segment, nor its separator.
        const int attribute = VRKXFindIndexAttribute(table, VRKXGetAttributeIndexCode(table, index, member));
        if (attribute < 0)
            continue;
        CString segment = m_keywords[kwSEG] + "={";
        AppendPlain(segment, m_keywords[kwSIZ], AttributeValue(table, attribute, kxLength));
        // Fields are numbered from 1 in the order WriteTable writes them, so attribute index 2
        // becomes 3. This holds because that method writes a record for every attribute.
        AppendPlain(segment, m_keywords[kwFLD], IntToText(attribute + 1));
        AppendPlain(segment, m_keywords[kwDIR], VRKXIsAttributeIndexAscending(table, index, member) ? "A" : "D");
        Write(",\n" + segment + "}");
    }
    Write("}");
}

} // namespace magic
