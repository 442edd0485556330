/*
 * Turns what KX holds into text: KxDump walks the current list, and KxDumpMockupExport walks the
 * mock-up objects. Both append to one string, which the helpers take by reference, so the order of
 * the loops is the order of the lines and moving a loop changes the text that tests compare.
 * Quoted texts go through KxQuoted. Stored keys of the current list are printed by KxDumpKeys,
 * while mock-up objects carry their keys with them.
 */
#pragma once
// What KX's current list holds, printed as text that tests compare with files:
// one line an item, objects in index order, keys in ascending order with the
// kind of their last write ("std" handed over, "ext" extended), then members,
// couples, coded values and marks. Texts are quoted, with \", \\ and \xNN for
// every byte outside printable ASCII, so that a dump is plain ASCII whatever
// the Windows-1252 bytes.
//
//   table 0 modified=0
//     key 1 std "CLIENT"
//     attribute 0 modified=0
//       key 1 std "NUM"
//       coded "A"
//     index 0 modified=0
//       column "NUM" asc
//     primary key
//       member "NUM"
//     foreign key 0 references "PAYS"
//       couple "PAYS" "CODE"
//     alternate key 0
//       member "NOM"
//     tablespace "TS"
//     storage "INITIAL" "10K"
//   pending attribute 0 ...          (objects created under table −1)
//   type 0 modified=0 ...            (user types, with their coded values)
//   document 0 ...
//   vue 0 usersql=0 check=0 ...      (sql, columns, from, joins)
//   rule 0 kind=1 implementation=0 table "T" ...
//   tablespace 0 "TS" ...            (options, storage)

#include "platform/kx/KX.h"

#include <cstdio>
#include <string>

namespace vtest {

// Null gives the same empty pair of quotes as an empty text. Bytes are handled one at a time, so
// the byte 0xE9 becomes \xE9 and a"b becomes a\"b inside the outer quotes.
inline std::string KxQuoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p != '\0'; ++p) {
        // Without the unsigned cast, a byte from 0x80 up could be negative and reach %02X
        // sign-extended, as FFFFFFE9 instead of E9.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // The backslash, the x, two hex digits and the terminator take five of the eight
            // bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// Prints the texts in the order VRKXGetStoredTexts returns them, without sorting. The second
// number picks a part within the first, such as an attribute within a table; kinds addressed by
// one number leave it at 0.
inline void KxDumpKeys(std::string& out, const std::string& indent, VRKXObject kind, int first, int second = 0)
{
    for (const VRKXStoredText& text : VRKXGetStoredTexts(kind, first, second))
        out += indent + "key " + std::to_string(text.key) + (text.standard ? " std " : " ext ") +
               KxQuoted(text.text.c_str()) + "\n";
}

// Indent and label come from the caller because attributes stand at two depths: under a table with
// two spaces, and at the margin as "pending attribute" when the table is -1.
inline void KxDumpAttribute(std::string& out, const std::string& indent, int table, int attribute, const char* label)
{
    out += indent + label + " " + std::to_string(attribute) +
           " modified=" + std::to_string(VRKXIsAttributeModified(table, attribute)) + "\n";
    KxDumpKeys(out, indent + "  ", VRKXObject::Attribute, table, attribute);
    char buffer[1024];
    for (int v = 0; v < VRKXGetValeursCodeesCount(table, attribute); ++v) {
        // The buffer is refilled on each pass; KxQuoted copies it into the line before the next
        // value arrives.
        VRKXGetValeurCodee(table, attribute, v, buffer);
        out += indent + "  coded " + KxQuoted(buffer) + "\n";
    }
}

inline void KxDumpIndex(std::string& out, const std::string& indent, int table, int index, const char* label)
{
    out += indent + label + " " + std::to_string(index) +
           " modified=" + std::to_string(VRKXIsIndexModified(table, index)) + "\n";
    KxDumpKeys(out, indent + "  ", VRKXObject::Index, table, index);
    // Columns are printed by position in the index, so the same columns in another order give a
    // different dump.
    for (int c = 0; c < VRKXGetIndexAttributesCount(table, index); ++c)
        out += indent + "  column " + KxQuoted(VRKXGetAttributeIndexCode(table, index, c)) +
               (VRKXIsAttributeIndexAscending(table, index, c) ? " asc\n" : " desc\n");
}

// The table's own keys are indented by two spaces. Keys of its attributes, indexes and key
// constraints go in by four, so they can't be read as the table's own.
inline void KxDumpTable(std::string& out, int t)
{
    out += "table " + std::to_string(t) + " modified=" + std::to_string(VRKXIsTableModified(t)) + "\n";
    KxDumpKeys(out, "  ", VRKXObject::Table, t);
    for (int a = 0; a < VRKXGetTableAttributesCount(t); ++a)
        KxDumpAttribute(out, "  ", t, a, "attribute");
    for (int i = 0; i < VRKXGetTableIndexesCount(t); ++i)
        KxDumpIndex(out, "  ", t, i, "index");
    // A table without a primary key prints no block, while a key without members still prints its
    // heading, so the two cases differ in the dump.
    if (VRKXTableHavePrimayKey(t)) {
        out += "  primary key\n";
        KxDumpKeys(out, "    ", VRKXObject::PrimaryKey, t);
        for (int m = 0; m < VRKXGetPKAttributesCount(t); ++m)
            out += "    member " + KxQuoted(VRKXGetPKAttributeCode(t, m)) + "\n";
    }
    for (int k = 0; k < VRKXGetTableFKCount(t); ++k) {
        out += "  foreign key " + std::to_string(k) + " references " + KxQuoted(VRKXGetFKTableRefCode(t, k)) + "\n";
        KxDumpKeys(out, "    ", VRKXObject::ForeignKey, t, k);
        const int codes = VRKXGetFKAttributesCount(t, k);
        const int referenced = VRKXGetFKRefAttributesCount(t, k);
        // The two sides may differ in length, so the loop runs to the longer one and fills the gap
        // with a dash. With two codes and one referenced column, the second line ends in a dash;
        // it is unquoted, so it differs from a column really named "-".
        for (int m = 0; m < codes || m < referenced; ++m)
            out += "    couple " + (m < codes ? KxQuoted(VRKXGetFKAttributeCode(t, k, m)) : std::string("-")) + " " +
                   (m < referenced ? KxQuoted(VRKXGetFKRefAttributeCode(t, k, m)) : std::string("-")) + "\n";
    }
    for (int k = 0; k < VRKXGetTableAKCount(t); ++k) {
        out += "  alternate key " + std::to_string(k) + "\n";
        KxDumpKeys(out, "    ", VRKXObject::AlternateKey, t, k);
        for (int m = 0; m < VRKXGetAKAttributesCount(t, k); ++m)
            out += "    member " + KxQuoted(VRKXGetAKAttributeCode(t, k, m)) + "\n";
    }
    // An empty tablespace code prints no line rather than an empty pair of quotes.
    if (*VRKXGetTableTablespace(t) != '\0')
        out += "  tablespace " + KxQuoted(VRKXGetTableTablespace(t)) + "\n";
    for (int o = 0; o < VRKXGetTableStorageOptionsCount(t); ++o) {
        // Quoting the code in its own statement copies it before the value is fetched, so the line
        // comes out right even if both calls return the same buffer.
        const std::string code = KxQuoted(VRKXGetTableDefaultStorageOptionCode(t, o));
        out += "  storage " + code + " " + KxQuoted(VRKXGetTableDefaultStorageOptionValeur(t, o)) + "\n";
    }
}

// The dump of KX's current list.
inline std::string KxDump()
{
    std::string out;
    for (int t = 0; t < VRKXGetTablesCount(); ++t)
        KxDumpTable(out, t);
    // Pending items get an empty indent, so that they don't read as children of the last table
    // printed above them.
    for (int a = 0; a < VRKXGetTableAttributesCount(-1); ++a)
        KxDumpAttribute(out, "", -1, a, "pending attribute");
    for (int i = 0; i < VRKXGetTableIndexesCount(-1); ++i)
        KxDumpIndex(out, "", -1, i, "pending index");

    char buffer[1024];
    for (int u = 0; u < VRKXGetExtTypesCount(); ++u) {
        out += "type " + std::to_string(u) + " modified=" + std::to_string(VRKXIsExtTypeModified(u)) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::ExtType, u);
        for (int v = 0; v < VRKXGetTypeValeursCodeesCount(u); ++v) {
            VRKXGetTypeValeurCodee(u, v, buffer);
            out += "  coded " + KxQuoted(buffer) + "\n";
        }
    }
    // Documents go by the numbers the call returns, not by counting up to a total, so a gap in the
    // numbering shows in the dump.
    for (const int d : VRKXGetDocuments()) {
        out += "document " + std::to_string(d) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::Document, d);
    }
    for (int v = 0; v < VRKXGetVuesCount(); ++v) {
        out += "vue " + std::to_string(v) + " usersql=" + std::to_string(VRKXIsUserSqlVue(v)) +
               " check=" + std::to_string(VRKXWithCheckOptionsVue(v)) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::Vue, v);
        // A statement of several lines stays on one line of the dump, because KxQuoted writes a
        // line feed as \x0A. The same goes for the source of a rule further down.
        if (*VRKXGetCodeSqlVue(v) != '\0')
            out += "  sql " + KxQuoted(VRKXGetCodeSqlVue(v)) + "\n";
        for (int c = 0; c < VRKXGetVueAttributesCount(v); ++c) {
            const std::string source = KxQuoted(VRKXGetAssociatedAttributeVue(v, c));
            const std::string alias = KxQuoted(VRKXGetAliasAttributeVue(v, c));
            out += "  column " + std::to_string(c) + " source " + source + " alias " + alias + " table alias " +
                   KxQuoted(VRKXGetAliasTableAttributeVue(v, c)) + "\n";
            // A view column is addressed by view and position, and its keys go one level below the
            // column line.
            KxDumpKeys(out, "    ", VRKXObject::VueColumn, v, c);
        }
        for (int f = 0; f < VRKXGetTableVueCount(v); ++f) {
            const std::string table = KxQuoted(VRKXGetTableFromVue(v, f));
            // The alias is looked up by the table's code and not by the position f, so two entries
            // naming the same table ask for their alias with the same arguments.
            out += "  from " + table + " alias " + KxQuoted(VRKXGetTableAliasVue(v, VRKXGetTableFromVue(v, f))) + "\n";
        }
        for (int j = 0; j < VRKXGetJoinVueCount(v); ++j) {
            // A finished line reads like "CLIENT"."ID" "=" "ORDERS"."CLIENT_ID" (0,0) "AND". The
            // logical operator is quoted even when it is empty, so each join line has the same
            // number of parts.
            std::string line = "  join " + KxQuoted(VRKXGetTableColumnPKJoinVue(v, j));
            line += "." + KxQuoted(VRKXGetColumnPKJoinVue(v, j));
            line += " " + KxQuoted(VRKXGetOperateurJoinVue(v, j));
            line += " " + KxQuoted(VRKXGetTableColumnFKJoinVue(v, j));
            line += "." + KxQuoted(VRKXGetColumnFKJoinVue(v, j));
            line += " (" + std::to_string(VRKXGetLPVue(v, j)) + "," + std::to_string(VRKXGetRPVue(v, j)) + ") ";
            out += line + KxQuoted(VRKXGetOperateurLogiqueVue(v, j)) + "\n";
        }
    }
    for (int r = 0; r < VRKXGetReglesCount(); ++r) {
        // Kind and implementation are printed as plain numbers, so renumbering either one changes
        // the dump even if the rules stay the same.
        out += "rule " + std::to_string(r) + " kind=" + std::to_string(VRKXGetTypeRegle(r)) +
               " implementation=" + std::to_string(VRKXGetTypeImplementation(r)) + " table " +
               KxQuoted(VRKXGetRegleTableRef(r)) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::Regle, r);
        if (*VRKXGetCodeSourceRegle(r) != '\0')
            out += "  source " + KxQuoted(VRKXGetCodeSourceRegle(r)) + "\n";
        for (int a = 0; a < VRKXGetReglesAttributsRefCount(r); ++a)
            out += "  attribute " + KxQuoted(VRKXGetRegleAttributRef(r, a)) + "\n";
    }
    for (int s = 0; s < VRKXGetTablespacesCount(); ++s) {
        out += "tablespace " + std::to_string(s) + " " + KxQuoted(VRKXGetTablespaceCode(s)) + "\n";
        for (int o = 0; o < VRKXGetTablespaceOptionsCount(s); ++o) {
            const std::string code = KxQuoted(VRKXGetTablespaceOptionCode(s, o));
            out += "  option " + code + " " + KxQuoted(VRKXGetTablespaceOptionValeur(s, o)) + "\n";
        }
        // These lines look like a table's storage lines; the unindented tablespace heading above
        // them tells the two apart.
        for (int o = 0; o < VRKXGetTablespaceStorageOptionsCount(s); ++o) {
            const std::string code = KxQuoted(VRKXGetTablespaceStorageOptionCode(s, o));
            out += "  storage " + code + " " + KxQuoted(VRKXGetTablespaceStorageOptionValeur(s, o)) + "\n";
        }
    }
    return out;
}

} // namespace vtest

// --- The mock-up export --------------------------------------------------------------------------
// What KX holds of a mock-up export: the project (handle -1), then each
// object in creation order; texts as above, a line each.
//
//   project
//     code 0 "CLIENT"
//     list "CLIENT.htm"
//     path "/x/CLIENT.maq" "CLIENT"
//   object 0 kind=0 rect=(0,0,400,300)
//     key 1004 "CLIENT"
//     back 0x00FFFFFF fore -  font 10 0 700 0 0 0 0 "Arial"
//     picture "/tmp/pic1" "BMP"
//     list "A" / data "1" / clsid "{...}" / ax int "Value" "3" / column "NOM" 270 "NOM"
//     tab id=5 page=0 current=0 / in tab 5 page 2 / rule "text" "name"

#include "platform/kx/KxMockup.h"

namespace vtest {

// A dash marks a colour that was not set, which keeps it apart from black, printed as 0x00000000.
// A COLORREF has red in its lowest byte, so RGB(255, 0, 0) prints as 0x000000FF.
inline std::string KxMaqColour(bool has, COLORREF colour)
{
    if (!has)
        return "-";
    char buffer[16];
    // The cast gives %08X the unsigned argument it requires. The result is ten characters and a
    // terminator, within the sixteen of the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(colour));
    return buffer;
}

// Serves the project and the ordinary objects alike. A part that the object doesn't have leaves no
// line, so an object without any adds nothing below its heading.
inline void KxDumpMaqObject(std::string& out, const VRKXMaqObject& object, bool withPicturePaths)
{
    const std::string in = "  ";
    for (const auto& [key, text] : object.texts)
        out += in + "key " + std::to_string(key) + " " + KxQuoted(text.c_str()) + "\n";
    for (const VRKXMaqCode& code : object.code)
        out += in + "code " + std::to_string(code.flag) + " " + KxQuoted(code.text.c_str()) + "\n";
    // One colour is enough to print both halves: a white background alone gives "back 0x00FFFFFF
    // fore -".
    if (object.hasBackColor || object.hasForeColor)
        out += in + "back " + KxMaqColour(object.hasBackColor, object.backColor) + " fore " +
               KxMaqColour(object.hasForeColor, object.foreColor) + "\n";
    // There are three cases: no font call leaves no line, a call without a font prints "font
    // null", and a call with one prints its fields.
    if (object.fontSet) {
        if (!object.hasFont)
            out += in + "font null\n";
        else {
            const LOGFONT& f = object.font;
            char buffer[200];
            // The casts match %ld whatever integer type LONG is on the platform; the byte fields
            // are promoted to int and match %d. The face name stays out of this buffer because it
            // needs quoting.
            std::snprintf(buffer, sizeof buffer, "font %ld %ld %ld %d %d %d %d ", static_cast<long>(f.lfHeight),
                          static_cast<long>(f.lfWidth), static_cast<long>(f.lfWeight), f.lfItalic, f.lfUnderline,
                          f.lfStrikeOut, f.lfCharSet);
            out += in + buffer + KxQuoted(f.lfFaceName) + "\n";
        }
    }
    // Either the path or the extension is enough for the line. The extension is shown even when
    // the path is hidden, so a change of picture format is still noticed.
    if (!object.picturePath.empty() || !object.pictureExtension.empty())
        out += in + "picture " + (withPicturePaths ? KxQuoted(object.picturePath.c_str()) : std::string("<file>")) +
               " " + KxQuoted(object.pictureExtension.c_str()) + "\n";
    for (const std::string& item : object.listItems)
        out += in + "list " + KxQuoted(item.c_str()) + "\n";
    // Items and their data are printed as two separate runs, so lists of different lengths need no
    // special case.
    for (const std::string& item : object.itemData)
        out += in + "data " + KxQuoted(item.c_str()) + "\n";
    for (const std::string& clsid : object.clsids)
        out += in + "clsid " + KxQuoted(clsid.c_str()) + "\n";
    for (const VRKXMaqAxProperty& property : object.axProperties)
        out += in + "ax " + property.type + " " + KxQuoted(property.name.c_str()) + " " +
               KxQuoted(property.value.c_str()) + "\n";
    for (const VRKXMaqColumn& column : object.columns) {
        char width[32];
        // %g drops trailing zeros and keeps six significant digits: 270.0 prints as 270 and 12.5
        // as 12.5.
        std::snprintf(width, sizeof width, "%g", static_cast<double>(column.width));
        out += in + "column " + KxQuoted(column.caption.c_str()) + " " + width + " " +
               KxQuoted(column.dataField.c_str()) + "\n";
    }
    if (object.hasTabIdentity)
        out += in + "tab id=" + std::to_string(object.tabControlId) + " page=" + std::to_string(object.pageId) +
               " current=" + std::to_string(object.currentTab) + "\n";
    // This test is independent of the one above: an object with both flags prints its own tab line
    // and then the page that holds it.
    if (object.inTab)
        out += in + "in tab " + std::to_string(object.holderTabControlId) + " page " +
               std::to_string(object.holderPageId) + "\n";
    if (object.hasRule)
        out += in + "rule " + KxQuoted(object.ruleText.c_str()) + " " + KxQuoted(object.ruleName.c_str()) + "\n";
}

// The dump of the mock-up export; picture files, which are temporary, show
// as <file> unless `withPicturePaths`.
inline std::string KxDumpMockupExport(bool withPicturePaths = false)
{
    std::string out;
    const std::vector<VRKXMaqObject> objects = VRKXGetMaqObjects();
    for (const VRKXMaqObject& object : objects) {
        // The project gets a heading without kind or rectangle. The path codes belong to the
        // export as a whole and are printed under it, so an export without a project object shows
        // none. The continue keeps the project from being printed again as an object.
        if (object.handle == -1) {
            out += "project\n";
            KxDumpMaqObject(out, object, withPicturePaths);
            for (const auto& [path, code] : VRKXGetMaqPathCodes())
                out += "  path " + KxQuoted(path.c_str()) + " " + KxQuoted(code.c_str()) + "\n";
            continue;
        }
        out += "object " + std::to_string(object.handle) + " kind=" + std::to_string(object.kind) + " rect=(" +
               std::to_string(object.left) + "," + std::to_string(object.top) + "," + std::to_string(object.right) +
               "," + std::to_string(object.bottom) + ")\n";
        KxDumpMaqObject(out, object, withPicturePaths);
    }
    return out;
}

} // namespace vtest
