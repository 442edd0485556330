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

inline std::string KxQuoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

inline void KxDumpKeys(std::string& out, const std::string& indent, VRKXObject kind, int first, int second = 0)
{
    for (const VRKXStoredText& text : VRKXGetStoredTexts(kind, first, second))
        out += indent + "key " + std::to_string(text.key) + (text.standard ? " std " : " ext ") +
               KxQuoted(text.text.c_str()) + "\n";
}

inline void KxDumpAttribute(std::string& out, const std::string& indent, int table, int attribute, const char* label)
{
    out += indent + label + " " + std::to_string(attribute) +
           " modified=" + std::to_string(VRKXIsAttributeModified(table, attribute)) + "\n";
    KxDumpKeys(out, indent + "  ", VRKXObject::Attribute, table, attribute);
    char buffer[1024];
    for (int v = 0; v < VRKXGetValeursCodeesCount(table, attribute); ++v) {
        VRKXGetValeurCodee(table, attribute, v, buffer);
        out += indent + "  coded " + KxQuoted(buffer) + "\n";
    }
}

inline void KxDumpIndex(std::string& out, const std::string& indent, int table, int index, const char* label)
{
    out += indent + label + " " + std::to_string(index) +
           " modified=" + std::to_string(VRKXIsIndexModified(table, index)) + "\n";
    KxDumpKeys(out, indent + "  ", VRKXObject::Index, table, index);
    for (int c = 0; c < VRKXGetIndexAttributesCount(table, index); ++c)
        out += indent + "  column " + KxQuoted(VRKXGetAttributeIndexCode(table, index, c)) +
               (VRKXIsAttributeIndexAscending(table, index, c) ? " asc\n" : " desc\n");
}

inline void KxDumpTable(std::string& out, int t)
{
    out += "table " + std::to_string(t) + " modified=" + std::to_string(VRKXIsTableModified(t)) + "\n";
    KxDumpKeys(out, "  ", VRKXObject::Table, t);
    for (int a = 0; a < VRKXGetTableAttributesCount(t); ++a)
        KxDumpAttribute(out, "  ", t, a, "attribute");
    for (int i = 0; i < VRKXGetTableIndexesCount(t); ++i)
        KxDumpIndex(out, "  ", t, i, "index");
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
    if (*VRKXGetTableTablespace(t) != '\0')
        out += "  tablespace " + KxQuoted(VRKXGetTableTablespace(t)) + "\n";
    for (int o = 0; o < VRKXGetTableStorageOptionsCount(t); ++o) {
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
    for (const int d : VRKXGetDocuments()) {
        out += "document " + std::to_string(d) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::Document, d);
    }
    for (int v = 0; v < VRKXGetVuesCount(); ++v) {
        out += "vue " + std::to_string(v) + " usersql=" + std::to_string(VRKXIsUserSqlVue(v)) +
               " check=" + std::to_string(VRKXWithCheckOptionsVue(v)) + "\n";
        KxDumpKeys(out, "  ", VRKXObject::Vue, v);
        if (*VRKXGetCodeSqlVue(v) != '\0')
            out += "  sql " + KxQuoted(VRKXGetCodeSqlVue(v)) + "\n";
        for (int c = 0; c < VRKXGetVueAttributesCount(v); ++c) {
            const std::string source = KxQuoted(VRKXGetAssociatedAttributeVue(v, c));
            const std::string alias = KxQuoted(VRKXGetAliasAttributeVue(v, c));
            out += "  column " + std::to_string(c) + " source " + source + " alias " + alias + " table alias " +
                   KxQuoted(VRKXGetAliasTableAttributeVue(v, c)) + "\n";
            KxDumpKeys(out, "    ", VRKXObject::VueColumn, v, c);
        }
        for (int f = 0; f < VRKXGetTableVueCount(v); ++f) {
            const std::string table = KxQuoted(VRKXGetTableFromVue(v, f));
            out += "  from " + table + " alias " + KxQuoted(VRKXGetTableAliasVue(v, VRKXGetTableFromVue(v, f))) + "\n";
        }
        for (int j = 0; j < VRKXGetJoinVueCount(v); ++j) {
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
        for (int o = 0; o < VRKXGetTablespaceStorageOptionsCount(s); ++o) {
            const std::string code = KxQuoted(VRKXGetTablespaceStorageOptionCode(s, o));
            out += "  storage " + code + " " + KxQuoted(VRKXGetTablespaceStorageOptionValeur(s, o)) + "\n";
        }
    }
    return out;
}

} // namespace vtest
