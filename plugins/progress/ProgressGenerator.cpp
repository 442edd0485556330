// The Progress .df writer.

#include "plugins/progress/ProgressGenerator.h"

#include "plugins/progress/ProgressRules.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <memory>
#include <string>
#include <vector>

namespace progress {

namespace {

// The keywords, loaded once per module current at the time (the module's texts).
const std::vector<CString>& Keywords()
{
    // The position in the vector is the keyword number, and the string id is kFirstKeywordId plus
    // that number, so Keyword can index it directly.
    static std::vector<CString> keywords;
    if (keywords.empty())
        for (int i = 0; i < kKeywordCount; ++i)
            keywords.push_back(AfxLoadString(kFirstKeywordId + static_cast<UINT>(i)));
    return keywords;
}

// A procedure file name without any directory: a name from the model never
// sends a file outside the script's folder.
CString BaseName(const CString& name)
{
    const std::string& s = name.Bytes();
    // Both separators count: ..\proc\cust.p gives cust.p, and a name ending in a separator gives
    // an empty text, which WriteTriggerProcedure refuses.
    const size_t at = s.find_last_of("/\\");
    return at == std::string::npos ? name : CString::FromAnsi(s.substr(at + 1));
}

// Keeps the final separator so that a file name can be appended as it is: out\model.df gives out\,
// and a bare model.df gives an empty text, which leaves the appended name relative.
CString DirectoryOf(const CString& path)
{
    const std::string& s = path.Bytes();
    const size_t at = s.find_last_of("/\\");
    return at == std::string::npos ? CString() : CString::FromAnsi(s.substr(0, at + 1));
}

// A text with CRLF line ends as lines of "\n" (the writer adds the CR back).
CString WithoutCarriageReturns(const CString& text)
{
    std::string out;
    const std::string& s = text.Bytes();
    out.reserve(s.size());
    // Drops a CR only when an LF follows: a, CR, LF, b, CR, c keeps its second CR. The length test
    // stops the look-ahead when a CR is the last character.
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            out += s[i];
    return CString::FromAnsi(out);
}

} // namespace

CString TableValue(int table, short key) { return KxText(VRKXGetTableExtAttValue(table, key, key < 110)); }
CString AttributeValue(int table, int attribute, short key)
{
    return KxText(VRKXGetAttributeExtAttValue(table, attribute, key, key < 110));
}
CString IndexValue(int table, int index, short key)
{
    return KxText(VRKXGetIndexExtAttValue(table, index, key, key < 1000));
}
// ADD TABLE, the OF of a field and the ON of an index all take the name from here, so they spell
// it alike even when ValidateCode changes it.
CString TableName(int table) { return ValidateCode(TableValue(table, keyCode)); }
CString AttributeName(int table, int attribute) { return ValidateCode(AttributeValue(table, attribute, keyCode)); }
CString IndexName(int table, int index) { return ValidateCode(IndexValue(table, index, keyCode)); }

CProgressScriptGenerator::CProgressScriptGenerator(const CString& path, int document)
    : CScriptGenerator(path, std::make_unique<CVRToProgressType>(), document)
{
    // Fills the shared keyword list now, from the resources current at construction, rather than
    // at the first written line.
    Keywords();
}

CString CProgressScriptGenerator::Keyword(int number) const
{
    const std::vector<CString>& keywords = Keywords();
    return number >= 0 && number < static_cast<int>(keywords.size()) ? keywords[static_cast<size_t>(number)]
                                                                      : CString();
}

void CProgressScriptGenerator::WriteLine(const CString& line)
{
    // The script is in the OEM code page; the reverse reader undoes this with OemToAnsi in
    // ReadToken and ReadValue.
    Write(AnsiToOem(line));
    Write("\n");
}

void CProgressScriptGenerator::WriteRawLine(const CString& line)
{
    Write(line);
    Write("\n");
}

void CProgressScriptGenerator::WriteScript()
{
    // Has to run before the first WriteTable, since WriteField consults the option. Without a
    // document the value stays as it was, 0 by default, and no column label is made up.
    if (m_document != -1)
        m_autoColumnLabel = ReadAutoColumnLabel(m_document);
    WriteLine(AfxLoadString(idsHeader));
    WriteLine("");
    const int count = VRKXGetTablesCount();
    for (int t = 0; t < count; ++t)
        WriteTable(t);
}

void CProgressScriptGenerator::WriteQuotedClause(const CString& value, int keyword)
{
    // An empty value means no clause at all, so callers can pass whatever KX holds. With the
    // keyword text LABEL and the value City, the line is two blanks, LABEL and the quoted City.
    if (!value.IsEmpty())
        WriteLine("  " + Keyword(keyword) + " " + Quoted(value));
}

void CProgressScriptGenerator::WritePlainClause(const CString& value, int keyword)
{
    if (!value.IsEmpty())
        WriteLine("  " + Keyword(keyword) + " " + value);
}

void CProgressScriptGenerator::WriteFlagClause(const CString& value, int keyword)
{
    if (IsFlagSet(value))
        WriteLine("  " + Keyword(keyword));
}

void CProgressScriptGenerator::WriteTable(int t)
{
    const CString name = TableName(t);
    WriteLine(Keyword(kwAdd) + " " + Keyword(kwTable) + " " + Quoted(name));
    WriteQuotedClause(TableValue(t, keyLabel), kwLabel);
    WriteQuotedClause(TableValue(t, keyLabelSa), kwLabelSa);
    WriteQuotedClause(TableValue(t, keyDescription), kwDescription);
    WriteQuotedClause(TableValue(t, keyValExp), kwValExp);
    CString valMsg = TableValue(t, keyValMsg);
    // A stored message wins; one is built from the table name only when none is stored. The dump
    // name below follows the same rule.
    if (valMsg.IsEmpty())
        BuildDeleteValMsg(name, valMsg);
    WriteQuotedClause(valMsg, kwValMsg);
    WriteQuotedClause(TableValue(t, keyValMsgSa), kwValMsgSa);
    WriteFlagClause(TableValue(t, keyFrozen), kwFrozen);
    WriteFlagClause(TableValue(t, keyHidden), kwHidden);
    CString dumpName = TableValue(t, keyDumpName);
    if (dumpName.IsEmpty())
        MakeDumpName(name, dumpName);
    WriteQuotedClause(dumpName, kwDumpName);
    WriteQuotedClause(TableValue(t, keyCanRead), kwCanRead);
    WriteQuotedClause(TableValue(t, keyCanWrite), kwCanWrite);
    WriteQuotedClause(TableValue(t, keyCanCreate), kwCanCreate);
    WriteQuotedClause(TableValue(t, keyCanDelete), kwCanDelete);
    WriteQuotedClause(TableValue(t, keyCanDump), kwCanDump);
    WriteQuotedClause(TableValue(t, keyCanLoad), kwCanLoad);
    // Triggers are clauses of the ADD TABLE statement, so they must come before the blank line and
    // the first ADD FIELD.
    for (int event : {evCreate, evWrite, evDelete, evFind})
        WriteTableTrigger(t, event);
    WriteLine("");
    const int attributes = VRKXGetTableAttributesCount(t);
    for (int a = 0; a < attributes; ++a)
        WriteField(t, a);
    const int indexes = VRKXGetTableIndexesCount(t);
    for (int i = 0; i < indexes; ++i)
        WriteIndex(t, i);
    WriteLine("");
}

void CProgressScriptGenerator::WriteTableTrigger(int t, int event)
{
    const TriggerKeys& keys = KeysOfEvent(event);
    const CString text = TableValue(t, keys.text);
    // The trigger's text decides: without it neither the clause nor the procedure file is written,
    // even if a procedure name is stored.
    if (text.IsEmpty())
        return;
    CString procedure = TableValue(t, keys.procedure);
    if (procedure.IsEmpty())
        MakeTriggerProcName(event, TableValue(t, keyCode), procedure);
    // Anything but "T", an empty value included, gives the NO-OVERRIDE keyword.
    const CString override = TableValue(t, keys.override) == "T" ? Keyword(kwOverride) : Keyword(kwNoOverride);
    WriteLine("  " + Keyword(kwTableTrigger) + " " + Quoted(Keyword(keys.keyword)) + " " + override + " " +
              Keyword(kwProcedure) + " " + Quoted(procedure) + " " + Keyword(kwCrc) + " " + Quoted("?"));
    // The clause above keeps the name with its directory, while the file goes beside the script
    // under its base name. ReadProcedureFile drops the directory in the same way, so a script read
    // back looks for its procedures where they were put.
    WriteTriggerProcedure(procedure, text);
}

void CProgressScriptGenerator::WriteTriggerProcedure(const CString& name, const CString& text)
{
    const CString base = BaseName(name);
    // These names stand for no procedure file: nothing at all, the folder itself or its parent.
    if (base.IsEmpty() || base == "." || base == "..")
        return;
    try {
        AddFile(DirectoryOf(m_strPath) + base, AnsiToOem(WithoutCarriageReturns(text)));
    } catch (const CFileException&) {
        // A procedure that cannot be written is left out; the script stands.
    }
}

int CProgressScriptGenerator::ProgressTypeOf(int t, int a)
{
    const CString logical = AttributeValue(t, a, keyLogicalType);
    // No logical type means the map's first logical code. The cast keeps the low 16 bits, so 65901
    // would become 365.
    const int code = logical.IsEmpty() ? CVRTypeMap::kFirstLogicalCode : static_cast<unsigned short>(ToNumber(logical));
    return GetTypeMap().GetTargetCodeByLogicalCode(code);
}

void CProgressScriptGenerator::WriteField(int t, int a)
{
    const CString table = TableName(t);
    const CString field = AttributeName(t, a);
    const int type = ProgressTypeOf(t, a);
    WriteLine(Keyword(kwAdd) + " " + Keyword(kwField) + " " + Quoted(field) + " " + Keyword(kwOf) + " " +
              Quoted(table) + " " + Keyword(kwAs) + " " + AfxLoadString(static_cast<UINT>(type)));
    const CString minimum = AttributeValue(t, a, keyMinimum);
    const CString maximum = AttributeValue(t, a, keyMaximum);
    const CodedValues coded = ReadCodedValues(t, a);

    const CString label = AttributeValue(t, a, keyLabel);
    WriteQuotedClause(label, kwLabel);
    WriteQuotedClause(AttributeValue(t, a, keyLabelSa), kwLabelSa);
    WriteQuotedClause(AttributeValue(t, a, keyDescription), kwDescription);
    // A stored expression wins; otherwise one is derived from the minimum, the maximum and the
    // coded values. The message below is built from the same inputs, so that the two can describe
    // the same rule.
    CString valExp = AttributeValue(t, a, keyValExp);
    if (valExp.IsEmpty())
        BuildValExp(field, type, minimum, maximum, coded.joined, valExp);
    WriteQuotedClause(valExp, kwValExp);
    CString valMsg = AttributeValue(t, a, keyValMsg);
    if (valMsg.IsEmpty())
        BuildValMsg(field, type, minimum, maximum, coded.joined, valMsg);
    WriteQuotedClause(valMsg, kwValMsg);
    WriteQuotedClause(AttributeValue(t, a, keyValMsgSa), kwValMsgSa);
    CString format = AttributeValue(t, a, keyFormat);
    if (format.IsEmpty())
        DefaultProgressFormat(format, type, ToNumber(AttributeValue(t, a, keyLength)),
                              ToNumber(AttributeValue(t, a, keyDecimals)), coded.first, coded.second);
    WriteQuotedClause(format, kwFormat);
    WriteQuotedClause(AttributeValue(t, a, keyFormatSa), kwFormatSa);
    WriteQuotedClause(AttributeValue(t, a, keyInitial), kwInitial);
    WriteQuotedClause(AttributeValue(t, a, keyInitialSa), kwInitialSa);
    WriteQuotedClause(AttributeValue(t, a, keyCanRead), kwCanRead);
    WriteQuotedClause(AttributeValue(t, a, keyCanWrite), kwCanWrite);
    CString columnLabel = AttributeValue(t, a, keyColumnLabel);
    // With the option on, an empty column label repeats the label, so a field labelled City also
    // gets City as its column label. With it off the value stays empty and the clause is left out.
    if (columnLabel.IsEmpty() && m_autoColumnLabel != 0)
        columnLabel = label;
    WriteQuotedClause(columnLabel, kwColumnLabel);
    WriteQuotedClause(AttributeValue(t, a, keyColumnLabelSa), kwColumnLabelSa);
    WriteQuotedClause(AttributeValue(t, a, keyHelp), kwHelp);
    WriteQuotedClause(AttributeValue(t, a, keyHelpSa), kwHelpSa);
    // ORDER, DECIMALS and EXTENT go out without quotes; the reverse reader takes these three as
    // single bare tokens.
    WritePlainClause(EffectiveOrder(t, a), kwOrder);
    WriteFlagClause(AttributeValue(t, a, keyMandatory), kwMandatory);
    WriteFlagClause(AttributeValue(t, a, keyCaseSensitive), kwCaseSensitive);
    WritePlainClause(AttributeValue(t, a, keyDecimals), kwDecimals);
    WritePlainClause(AttributeValue(t, a, keyExtent), kwExtent);
    WriteQuotedClause(AttributeValue(t, a, keyViewAs), kwViewAs);
    WriteLine("");
}

void CProgressScriptGenerator::WriteIndex(int t, int i)
{
    WriteLine(Keyword(kwAdd) + " " + Keyword(kwIndex) + " " + Quoted(IndexName(t, i)) + " " + Keyword(kwOn) + " " +
              Quoted(TableName(t)));
    WriteQuotedClause(IndexValue(t, i, keyDescription), kwDescription);
    WriteFlagClause(IndexValue(t, i, keyPrimary), kwPrimary);
    WriteFlagClause(IndexValue(t, i, keyUnique), kwUnique);
    WriteFlagClause(IndexValue(t, i, keyInactive), kwInactive);
    WriteFlagClause(IndexValue(t, i, keyWordIndex), kwWord);
    // The flag belongs to the whole index, but the keyword is written on a member's line: with
    // three members only m = 2 gets it, and an index without members shows none.
    const BOOL abbreviated = IsFlagSet(IndexValue(t, i, keyAbbreviated));
    const int members = VRKXGetIndexAttributesCount(t, i);
    for (int m = 0; m < members; ++m)
        WriteIndexField(t, i, m, abbreviated && m == members - 1);
    WriteLine("");
}

void CProgressScriptGenerator::WriteIndexField(int t, int i, int m, BOOL abbreviated)
{
    // The member's name passes through ValidateCode as in AttributeName, so it matches the ADD
    // FIELD line. One of the two directions is written in either case, because the reverse reader
    // stops with an error on an INDEX-FIELD that has neither word.
    CString line = "  " + Keyword(kwIndexField) + " " + Quoted(ValidateCode(KxText(VRKXGetAttributeIndexCode(t, i, m)))) +
                   " " + (VRKXIsAttributeIndexAscending(t, i, m) ? Keyword(kwAscending) : Keyword(kwDescending));
    if (abbreviated)
        line += " " + Keyword(kwAbbreviated);
    WriteLine(line);
}

} // namespace progress
