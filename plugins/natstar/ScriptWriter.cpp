/*
 * Turns the tables and user types held in KX into two NatStar texts: a class script and the
 * library of user types it goes with. CClassScriptGenerator::WriteScript drives both, walking the
 * KX objects by index and reading their extended attributes as text. The line forms of
 * CNatstarLines append that text to one growing buffer, so the order of the calls is the order of
 * the file. Nothing checks the nesting: a writer that opens a block with one keyword line has to
 * close it with the matching one.
 */
#include "plugins/natstar/ScriptWriter.h"

#include "plugins/natstar/Drivers.h"
#include "plugins/natstar/NatstarIds.h"
#include "plugins/natstar/NatstarText.h"

#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstdlib>

namespace natstar {

namespace {

constexpr int kBannerWidth = 80;
constexpr int kIndentStep = 6;

// These accessors read one extended attribute of a KX object as text; `key` chooses the attribute.
// An empty result matters to the callers: most line forms then write no line at all.
CString TableValue(int table, short key) { return KxText(VRKXGetTableExtAttValue(table, key, 0)); }
CString AttributeValue(int table, int attribute, short key)
{
    return KxText(VRKXGetAttributeExtAttValue(table, attribute, key, 0));
}
CString FKValue(int table, int fk, short key) { return KxText(VRKXGetFKExtAttValue(table, fk, key, 0)); }
CString IndexValue(int table, int index, short key) { return KxText(VRKXGetIndexExtAttValue(table, index, key, 0)); }
CString PKValue(int table, short key) { return KxText(VRKXGetPKExtAttValue(table, key, 0)); }
CString TypeValue(int type, short key) { return KxText(VRKXGetExtTypeExtAttValue(type, key, 0)); }

// Label, then "|" and the alias. The reader takes what follows the last
// "|" for the alias: a label holding one is closed by a "|" of its own even
// without an alias, and an alias holding one cannot be read back, so it is
// told and left out.
CString LabelWithAlias(const CString& owner, const CString& label, const CString& alias)
{
    CString written = alias;
    if (written.Find('|') >= 0) {
        CString text;
        text.Format(AfxLoadString(IDS_BAR_IN_ALIAS).GetString(), owner.GetString(), written.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        written.Empty();
    }
    return written.IsEmpty() && label.Find('|') < 0 ? label : label + "|" + written;
}

} // namespace

// Keyword numbers are offsets from kFirstKeywordId in the string table, so the enumeration and the
// table's entries must stay in the same order.
CString KeywordText(int keyword) { return AfxLoadString(kFirstKeywordId + static_cast<UINT>(keyword)); }

// --- Line forms --------------------------------------------------------------------------

void CNatstarLines::Indent(int level)
{
    if (level > 0)
        m_text += CString(' ', level * kIndentStep);
}

// The argument is optional: an empty one leaves the keyword alone on its line, without a trailing
// blank. This is the form for the lines that open and close blocks.
void CNatstarLines::KeywordLine(int level, int keyword, const CString& argument)
{
    Indent(level);
    m_text += KeywordText(keyword);
    if (!argument.IsEmpty())
        m_text += " " + argument;
    m_text += "\n";
}

// An empty value drops the whole line, which lets callers pass optional attributes without testing
// them. The value is written as it comes, so one that needs apostrophes must bring them.
void CNatstarLines::ValueLine(int level, int keyword, const CString& value)
{
    if (value.IsEmpty())
        return;
    Indent(level);
    m_text += KeywordText(keyword) + " = " + value + "\n";
}

// Drops the line when the value is empty, as ValueLine does; to get an explicit empty text,
// callers pass "''" to ValueLine instead.
void CNatstarLines::QuotedLine(int level, int keyword, const CString& value)
{
    if (value.IsEmpty())
        return;
    CString quoted = value;
    // The reader takes a doubled apostrophe for one, so "l'an" is written 'l''an'; a single one
    // would end the text early.
    quoted.Replace("'", "''");
    Indent(level);
    m_text += KeywordText(keyword) + " = '" + quoted + "'\n";
}

// Centres the text between dashes in a comment line of kBannerWidth characters. The 3 counts the
// ";" and the two blanks around the text. A text over 77 characters gets the short form, and its
// line runs past the width.
CString BannerLine(const CString& text)
{
    const int length = text.GetLength();
    if (length > kBannerWidth - 3)
        return ";- " + text + " -";
    const int dashes = (kBannerWidth - 3 - length) / 2;
    CString line = ";" + CString('-', dashes) + " " + text + " " + CString('-', dashes);
    // Halving loses a dash when 77 - length is odd: a text of 20 gives 28 dashes a side and 79
    // characters, so one more is added. A text of 21 fills the 80 at once.
    if (line.GetLength() < kBannerWidth)
        line += CString('-', kBannerWidth - line.GetLength());
    return line;
}

void CNatstarLines::Banner(const CString& text) { m_text += BannerLine(text) + "\n"; }

// Adds a stored block of script as it is, without indentation or keyword.
void CNatstarLines::Verbatim(const CString& text)
{
    if (text.IsEmpty())
        return;
    // Stored with CRLF (as read back); the file's line ends are written for "\n".
    CString lines = text;
    // CRLF pairs go first: replacing lone CRs before them would turn each pair into two line ends
    // and double the lines.
    lines.Replace("\r\n", "\n");
    lines.Replace('\r', '\n');
    m_text += lines;
    // The next keyword starts a line of its own.
    if (lines[lines.GetLength() - 1] != '\n')
        m_text += "\n";
}

// Takes the stored text apart and writes one EXTERNAL block for each target found. The fields go
// through the usual line forms, so the empty ones leave no line.
void CNatstarLines::ExternalBlocks(int level, const CString& text)
{
    if (text.IsEmpty())
        return;
    for (const ExternalTarget& target : ParseExternalTargets(text)) {
        KeywordLine(level, kwExternal, target.name);
        ValueLine(level + 1, kwTarget, target.target);
        QuotedLine(level + 1, kwShortText, target.shortText);
        QuotedLine(level + 1, kwLongText, target.longText);
        QuotedLine(level + 1, kwRest, target.rest);
        KeywordLine(level, kwEndExternal);
    }
}

// The block is written even for an empty annotation. DescriptionToDocument rewrites `body` in
// place and sets `count`, the argument of the DOC line, so it has to run before that line is
// written. The body gets no indentation and no added line end here.
void CNatstarLines::DocBlock(int level, const CString& annotation)
{
    CString body = annotation;
    CString count;
    DescriptionToDocument(body, count);
    KeywordLine(level, kwDoc, count);
    m_text += body;
    KeywordLine(level, kwEndDoc);
}

// --- User-type library ----------------------------------------------------------------------

CString CUserTypeLibraryGenerator::WriteLibrary()
{
    const CString& name = m_strLibraryName;
    m_lines.KeywordLine(0, kwModeGrammar);
    m_lines.Banner(CString::FromUtf8("Début de la librairie des types utilisateurs ") + name);
    m_lines.KeywordLine(0, kwLibrary, name);
    m_lines.KeywordLine(0, kwDoc, "0");
    m_lines.KeywordLine(0, kwEndDoc);
    const int count = VRKXGetExtTypesCount();
    for (int type = 0; type < count; ++type)
        WriteUserType(type);
    m_lines.KeywordLine(0, kwEndLibrary);
    m_lines.Banner(CString::FromUtf8("Fin de la librairie des types utilisateurs ") + name);
    return m_lines.Text();
}

void CUserTypeLibraryGenerator::WriteUserType(int type)
{
    const CString code = ValidateCode(TypeValue(type, kCode));
    m_lines.Banner(CString::FromUtf8("Début du type utilisateur ") + code);
    m_lines.KeywordLine(1, kwTypeDef, code);
    m_lines.QuotedLine(2, kwDescr, TypeValue(type, kLabel));

    const CString logical = TypeValue(type, kLogicalType);
    // The target code serves twice: as the string id of the type's NatStar name, and, less
    // kFirstTargetCode, as the case below that picks the size properties to write. An empty
    // logical type reaches the map as 0.
    const int target = m_typeMap.GetTargetCodeByLogicalCode(std::atoi(logical));
    m_lines.ValueLine(2, kwType, AfxLoadString(static_cast<UINT>(target)));
    switch (target - CVRTypeMap::kFirstTargetCode) {
    case 1: // INTEGER
        m_lines.ValueLine(2, kwMin, TypeValue(type, kMinimum));
        m_lines.ValueLine(2, kwMax, TypeValue(type, kMaximum));
        break;
    case 3: // DECIMAL
        m_lines.ValueLine(2, kwMin, TypeValue(type, kMinimum));
        m_lines.ValueLine(2, kwMax, TypeValue(type, kMaximum));
        m_lines.ValueLine(2, kwDecimals, TypeValue(type, kDecimals));
        break;
    case 4:  // STRING
    case 6:  // PASSWORD
    case 10: // TEXT
    case 13: // GRAPHIC
        m_lines.ValueLine(2, kwLength, TypeValue(type, kLength));
        break;
    default:
        break;
    }

    const CString length = TypeValue(type, kLength);
    const CString decimals = TypeValue(type, kDecimals);
    // Each external database gets its block, even when its driver has no named type for this
    // logical type; `rest` then stays empty and only the REST line is missing.
    for (const CExternalDatabase& database : ExternalDatabases()) {
        CString rest;
        const CTypeItem* dbmsType = FindDriverType(database, logical);
        if (dbmsType && !dbmsType->name.IsEmpty()) {
            // The apostrophes are part of the value, since ValueLine adds none. For a driver type
            // NUMBER with length 10 and decimals 2 the text ends in "NUMBER(10,2)'". Decimals are
            // written only inside the parentheses, so they need a length as well as a driver type
            // that takes both.
            rest = "'?NAME? " + dbmsType->name;
            if (!length.IsEmpty() && dbmsType->hasLength) {
                rest += "(" + length;
                if (!decimals.IsEmpty() && dbmsType->hasDecimals)
                    rest += "," + decimals;
                rest += ")";
            }
            rest += "'";
        }
        m_lines.KeywordLine(2, kwExternal, code);
        m_lines.ValueLine(3, kwTarget, "DB." + database.name);
        m_lines.ValueLine(3, kwShortText, "''");
        m_lines.ValueLine(3, kwLongText, "''");
        m_lines.ValueLine(3, kwRest, rest);
        m_lines.KeywordLine(2, kwEndExternal);
    }
    m_lines.DocBlock(2, TypeValue(type, kAnnotation));
    m_lines.KeywordLine(1, kwEndTypeDef);
    m_lines.Banner(CString::FromUtf8("Fin du type utilisateur ") + code);
    m_lines.EmptyLine();
}

// --- Class script --------------------------------------------------------------------------

CClassScriptGenerator::CClassScriptGenerator(const CString& path, const CString& libraryPath,
                                             const CString& libraryName)
    : CScriptGenerator(path, std::make_unique<CVRToNatstarType>()), m_strLibraryPath(libraryPath),
      m_strLibraryName(libraryName)
{
}

// The class script goes to the generator's own path, the library to a second file. Both use the
// type map that the constructor handed to the base class.
void CClassScriptGenerator::WriteScript()
{
    Write(WriteClasses());
    CUserTypeLibraryGenerator library(GetTypeMap(), m_strLibraryName);
    AddFile(m_strLibraryPath, library.WriteLibrary());
}

CString CClassScriptGenerator::WriteClasses()
{
    // Starts from an empty buffer, so that a second run does not repeat the classes of the first.
    m_lines = CNatstarLines();
    m_lines.KeywordLine(0, kwModeGrammar);
    const int count = VRKXGetTablesCount();
    for (int table = 0; table < count; ++table)
        WriteClass(table);
    return m_lines.Text();
}

// Writes a table as a class block: its properties, the variables, the keys, then the stored
// methods just before the end of the class. Keys name variables, and these are all written ahead
// of them.
void CClassScriptGenerator::WriteClass(int table)
{
    const CString code = ValidateCode(TableValue(table, kCode));
    m_lines.Banner(CString::FromUtf8("Début de la classe ") + code);
    m_lines.KeywordLine(0, kwClass, code);
    m_lines.QuotedLine(1, kwDescr, LabelWithAlias(code, TableValue(table, kLabel), TableValue(table, kAlias)));
    m_lines.ValueLine(1, kwUses, TableValue(table, kUses));
    const CString generate = TableValue(table, kGenNsClass);
    // GenNsClass and Inherit always get a line: an empty attribute is replaced by a default
    // keyword, where ValueLine alone would drop it.
    m_lines.ValueLine(1, kwGenNsClass, generate.IsEmpty() ? KeywordText(kwNo) : generate);
    const CString inherit = TableValue(table, kInherit);
    m_lines.ValueLine(1, kwInherit, inherit.IsEmpty() ? KeywordText(kwThing) : inherit);
    m_lines.ValueLine(1, kwAlias, TableValue(table, kNsAlias));
    m_lines.ValueLine(1, kwKeyword, TableValue(table, kNsKeyword));
    m_lines.ExternalBlocks(1, TableValue(table, kExternal));
    m_lines.DocBlock(1, TableValue(table, kAnnotation));
    for (int i = 0, n = VRKXGetTableAttributesCount(table); i < n; ++i)
        WriteAttributeVar(table, i);
    for (int i = 0, n = VRKXGetTableFKCount(table); i < n; ++i)
        WriteForeignKeyVar(table, i);
    for (int i = 0, n = VRKXGetTableIndexesCount(table); i < n; ++i)
        WriteIndexKey(table, i);
    WritePrimaryKey(table);
    m_lines.Verbatim(TableValue(table, kMethod));
    m_lines.KeywordLine(0, kwEndClass);
    m_lines.Banner("Fin de la classe " + code);
    m_lines.EmptyLine();
}

// The properties that attribute and foreign key variables share. `get` maps an attribute key to
// its text for one object, so the same lines serve both kinds. The order of the calls is the order
// in the script.
template <class Get>
void CClassScriptGenerator::WriteVariableProperties(Get get)
{
    m_lines.QuotedLine(2, kwText, get(kText));
    m_lines.ValueLine(2, kwInit, get(kInit));
    m_lines.ValueLine(2, kwLike, get(kLike));
    m_lines.ValueLine(2, kwOrder, get(kOrder));
    m_lines.ValueLine(2, kwVisibility, get(kVisibility));
    m_lines.ValueLine(2, kwAutomatic, get(kAutomatic));
    m_lines.ValueLine(2, kwMemory, get(kMemory));
    // Written only when set; an attribute that is not mandatory has no NOT NULL line rather than a
    // negative one.
    if (get(kMandatory) == "T")
        m_lines.ValueLine(2, kwNotNull, KeywordText(kwYes));
    m_lines.ValueLine(2, kwLocked, get(kLocked));
    m_lines.ValueLine(2, kwStoreExtract, get(kStoreExtract));
    m_lines.ValueLine(2, kwRemote, get(kRemote));
    m_lines.ValueLine(2, kwOnUpdateRestrict, get(kOnUpdateRestrict));
    m_lines.ValueLine(2, kwOnDeleteRestrict, get(kOnDeleteRestrict));
    m_lines.ValueLine(2, kwOnCascadeRestrict, get(kOnCascadeRestrict));
}

void CClassScriptGenerator::WriteAttributeVar(int table, int attribute)
{
    const auto get = [&](short key) { return AttributeValue(table, attribute, key); };
    // An attribute of a foreign key goes with that key's reference variable.
    if (get(kInForeignKey) == "T")
        return;
    const CString code = ValidateCode(get(kCode));
    m_lines.KeywordLine(1, kwVar, code);
    m_lines.QuotedLine(2, kwDescr, LabelWithAlias(code, get(kLabel), get(kAlias)));
    WriteVariableProperties(get);
    // The type name passes through ValidateCode, as the codes of the TYPEDEF blocks in the library
    // do, so that both files spell it alike.
    m_lines.ValueLine(2, kwRefClass, ValidateCode(get(kUserTypeName)));
    m_lines.ValueLine(2, kwBackRef, get(kBackRef));
    m_lines.ValueLine(2, kwAlias, get(kNsAlias));
    m_lines.ValueLine(2, kwKeyword, get(kNsKeyword));
    m_lines.ExternalBlocks(2, get(kExternal));
    m_lines.DocBlock(2, get(kAnnotation));
    m_lines.Verbatim(get(kVarMethod));
    m_lines.KeywordLine(1, kwEndVar);
    m_lines.EmptyLine();
}

// Writes a foreign key as one reference variable standing for all its attributes, which
// WriteAttributeVar leaves out.
void CClassScriptGenerator::WriteForeignKeyVar(int table, int fk)
{
    const auto get = [&](short key) { return FKValue(table, fk, key); };
    const CString code = ValidateCode(get(kCode));
    m_lines.KeywordLine(1, kwVar, code);
    // A reference variable's DESCR is read as the attribute's: its label is split the same way.
    m_lines.QuotedLine(2, kwDescr, LabelWithAlias(code, get(kLabel), CString()));
    WriteVariableProperties(get);
    m_lines.ValueLine(2, kwKind, KeywordText(kwRefTo));
    const CString referenced = get(kReferencedClass);
    // A stored class name wins; without one the code of the table the key refers to is used.
    m_lines.ValueLine(2, kwRefClass,
                      ValidateCode(referenced.IsEmpty() ? KxText(VRKXGetFKTableRefCode(table, fk)) : referenced));
    m_lines.ValueLine(2, kwBackRef, get(kBackRef));
    m_lines.ValueLine(2, kwAlias, get(kNsAlias));
    m_lines.ValueLine(2, kwKeyword, get(kNsKeyword));
    const CString external = get(kExternal);
    if (!external.IsEmpty()) {
        m_lines.ExternalBlocks(2, external);
    } else {
        // Without stored external blocks, one is made for each external database. Its argument
        // lists the key's columns, as in "CUS_NO,CUS_SITE": they have no variable of their own, so
        // this is where their codes appear.
        CString members;
        for (int i = 0, n = VRKXGetFKAttributesCount(table, fk); i < n; ++i) {
            if (i > 0)
                members += ",";
            members += ValidateCode(KxText(VRKXGetFKAttributeCode(table, fk, i)));
        }
        for (const CExternalDatabase& database : ExternalDatabases()) {
            m_lines.KeywordLine(2, kwExternal, members);
            m_lines.ValueLine(3, kwTarget, "DB." + database.name);
            m_lines.ValueLine(3, kwShortText, "''");
            m_lines.ValueLine(3, kwLongText, "''");
            m_lines.ValueLine(3, kwRest, "''");
            m_lines.KeywordLine(2, kwEndExternal);
        }
    }
    m_lines.DocBlock(2, get(kAnnotation));
    m_lines.KeywordLine(1, kwEndVar);
    m_lines.EmptyLine();
}

void CClassScriptGenerator::WriteIndexKey(int table, int index)
{
    const auto get = [&](short key) { return IndexValue(table, index, key); };
    m_lines.KeywordLine(1, kwKey, ValidateCode(get(kCode)));
    m_lines.QuotedLine(2, kwDescr, get(kLabel));
    // A where clause decides both the kind of the key and its VARIABLE text: the clause itself is
    // written there, and the index's attributes are not listed.
    const CString where = get(kWhereClause);
    m_lines.ValueLine(2, kwKind, KeywordText(where.IsEmpty() ? kwSimple : kwWhereClause));
    if (get(kUnique) == "T")
        m_lines.ValueLine(2, kwUnique, KeywordText(kwYes));
    CString variable = where;
    if (variable.IsEmpty()) {
        // An index on a foreign key names the reference variable, since its attributes have no
        // variables in the script.
        if (get(kIsForeignKeyIndex) == "T") {
            variable = ValidateCode(get(kForeignKeyOfIndex));
        } else {
            std::vector<CString> members;
            for (int i = 0, n = VRKXGetIndexAttributesCount(table, index); i < n; ++i)
                members.emplace_back(KxText(VRKXGetAttributeIndexCode(table, index, i)));
            variable = MemberList(table, members);
        }
    }
    m_lines.QuotedLine(2, kwVariable, variable);
    m_lines.ValueLine(2, kwAlias, get(kNsAlias));
    m_lines.ValueLine(2, kwKeyword, get(kNsKeyword));
    m_lines.ExternalBlocks(2, get(kExternal));
    m_lines.DocBlock(2, get(kAnnotation));
    m_lines.KeywordLine(1, kwEndKey);
    m_lines.EmptyLine();
}

// Has the same layout as an index key, but the kind and UNIQUE are fixed instead of being read
// from KX.
void CClassScriptGenerator::WritePrimaryKey(int table)
{
    const auto get = [&](short key) { return PKValue(table, key); };
    m_lines.KeywordLine(1, kwKey, ValidateCode(get(kCode)));
    m_lines.QuotedLine(2, kwDescr, get(kLabel));
    m_lines.ValueLine(2, kwKind, KeywordText(kwPrimary));
    m_lines.ValueLine(2, kwUnique, KeywordText(kwYes));
    std::vector<CString> members;
    for (int i = 0, n = VRKXGetPKAttributesCount(table); i < n; ++i)
        members.emplace_back(KxText(VRKXGetPKAttributeCode(table, i)));
    m_lines.QuotedLine(2, kwVariable, MemberList(table, members));
    m_lines.ValueLine(2, kwAlias, get(kNsAlias));
    m_lines.ValueLine(2, kwKeyword, get(kNsKeyword));
    m_lines.ExternalBlocks(2, get(kExternal));
    m_lines.DocBlock(2, get(kAnnotation));
    m_lines.KeywordLine(1, kwEndKey);
    m_lines.EmptyLine();
}

// The code without the table's attribute prefix: with prefix "CUS_", "CUS_ID" gives "ID". Only the
// length of the prefix counts, taken after ValidateCode. A code no longer than the prefix gives an
// empty text.
CString CClassScriptGenerator::ShortCode(int table, const CString& code)
{
    const int prefix = ValidateCode(TableValue(table, kAttributePrefix)).GetLength();
    return prefix >= code.GetLength() ? CString() : code.Mid(prefix);
}

// Builds the comma list of a key's VARIABLE line. An attribute held by a foreign key is replaced
// by that key's code, because only the reference variable exists in the script. With CUS_NO and
// CUS_SITE both in key CUST, the members CUS_NO, CUS_SITE, DAY give "CUST,DAY".
CString CClassScriptGenerator::MemberList(int table, const std::vector<CString>& members)
{
    std::vector<CString> kept;
    for (const CString& member : members) {
        // The member's own code stands when it is not an attribute of the table, is in no foreign
        // key, or matches none below.
        CString name = member;
        const int attribute = VRKXFindIndexAttribute(table, member);
        if (attribute >= 0 && AttributeValue(table, attribute, kInForeignKey) == "T") {
            const CString shortMember = ShortCode(table, member);
            // The last foreign key holding the attribute names it.
            for (int fk = 0, n = VRKXGetTableFKCount(table); fk < n; ++fk) {
                for (int i = 0, m = VRKXGetFKAttributesCount(table, fk); i < m; ++i) {
                    if (ShortCode(table, KxText(VRKXGetFKAttributeCode(table, fk, i))) == shortMember) {
                        name = FKValue(table, fk, kCode);
                        // Leaves only the loop over this key's attributes; the search goes on, so
                        // a later foreign key can still replace the name.
                        break;
                    }
                }
            }
        }
        name = ValidateCode(name);
        // Compared after ValidateCode, so names that become equal count as one. The first
        // occurrence keeps its place, which preserves the order of the key.
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            kept.push_back(name);
    }
    CString list;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            list += ",";
        list += kept[i];
    }
    return list;
}

} // namespace natstar
