#pragma once
// What the ODBC and database-file reverse tests share: a registered driver
// with the shipped drivers' reverse types, the windows answered in the
// user's place, the messages the run sent, one schema written for both
// PostgreSQL and SQLite, and a summary of KX's tables that leaves out what a
// source may or may not name (key names), so that sources compare.

#include "platform/kx/KX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vtest {

// Tables, keys, indexes of every kind, a UNIQUE constraint and foreign keys
// of one and two columns.
inline const char* const kReverseSchema =
    "CREATE TABLE client (id INTEGER NOT NULL, nom VARCHAR(30) NOT NULL, solde NUMERIC(12,2), code CHAR(5),"
    " CONSTRAINT pk_client PRIMARY KEY (id), CONSTRAINT uq_client_code UNIQUE (code));\n"
    "CREATE UNIQUE INDEX ux_client_nom ON client (nom);\n"
    "CREATE TABLE commande (num INTEGER NOT NULL, client INTEGER NOT NULL, CONSTRAINT pk_commande PRIMARY KEY (num),"
    " CONSTRAINT fk_commande_client FOREIGN KEY (client) REFERENCES client (id) ON DELETE CASCADE);\n"
    "CREATE INDEX ix_commande ON commande (client DESC, num);\n"
    "CREATE TABLE ligne (num INTEGER NOT NULL, pos INTEGER NOT NULL, CONSTRAINT pk_ligne PRIMARY KEY (num, pos),"
    " CONSTRAINT fk_ligne_commande FOREIGN KEY (num) REFERENCES commande (num));\n"
    "CREATE TABLE detail (num INTEGER, pos INTEGER, note TEXT,"
    " CONSTRAINT fk_detail_ligne FOREIGN KEY (num, pos) REFERENCES ligne (num, pos));\n";

// The schema as KX holds it, whichever source it was read from.
inline const char* const kReverseSchemaSummary =
    "table client\n"
    "  column id type=370 length= decimals= mandatory=T\n"
    "  column nom type=366 length=30 decimals= mandatory=T\n"
    "  column solde type=372 length=12 decimals=2 mandatory=F\n"
    "  column code type=365 length=5 decimals= mandatory=F\n"
    "  primary key id\n"
    "  index ux_client_nom unique=T nom+\n"
    "  alternate key code\n"
    "table commande\n"
    "  column num type=370 length= decimals= mandatory=T\n"
    "  column client type=370 length= decimals= mandatory=T\n"
    "  primary key num\n"
    "  index ix_commande unique=F client- num+\n"
    "  foreign key -> client client=id cascade=T\n"
    "table detail\n"
    "  column num type=370 length= decimals= mandatory=F\n"
    "  column pos type=370 length= decimals= mandatory=F\n"
    "  column note type=368 length= decimals= mandatory=F\n"
    "  foreign key -> ligne num=num pos=pos cascade=\n"
    "table ligne\n"
    "  column num type=370 length= decimals= mandatory=T\n"
    "  column pos type=370 length= decimals= mandatory=T\n"
    "  primary key num pos\n"
    "  foreign key -> commande num=num cascade=\n";

// The windows and the sink a reverse run reaches, answered here.
struct ReverseAnswers {
    std::string dataSource;
    std::string user = "vandrel";
    std::string password = "Pw-9f3k!secret";
    int sourceAnswer = 1;
    int sourceAsked = 0;
    std::set<std::string> keep; // tables the objects window keeps; empty keeps all
    int objectsAsked = 0;
    // The run's password buffer, while the run lasts, and whether it held
    // nothing any more when the objects window was asked (after the connection).
    const char* passwordBuffer = nullptr;
    bool passwordWipedBeforeObjects = false;
    std::vector<std::pair<std::string, int>> lines;

    static ReverseAnswers*& Current()
    {
        static ReverseAnswers* current = nullptr;
        return current;
    }
    bool Said(const std::string& part, int level) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return l.second == level && l.first.find(part) != std::string::npos;
        });
    }
    bool SaidAnywhere(const std::string& part) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first.find(part) != std::string::npos; });
    }
    std::string All() const
    {
        std::string all;
        for (const auto& [line, level] : lines)
            all += std::to_string(level) + " " + line + "\n";
        return all;
    }
};

inline void CopyInto(char* buffer, size_t size, const std::string& text)
{
    std::strncpy(buffer, text.c_str(), size - 1);
    buffer[size - 1] = '\0';
}

// The reverse type list of the shipped PostgreSQL driver, in its order.
inline const std::vector<std::pair<WORD, const char*>> kPostgresTypes = {
    {50, "CHAR"},    {51, "VARCHAR"},  {51, "CHARACTER VARYING"}, {53, "TEXT"},   {54, "SMALLINT"},
    {55, "INTEGER"}, {56, "BIGINT"},   {57, "NUMERIC"},           {57, "DECIMAL"}, {58, "REAL"},
    {59, "DOUBLE PRECISION"},          {61, "DATE"},              {62, "TIME"},    {63, "TIMESTAMP"},
    {65, "BIT"},     {66, "BOOLEAN"},  {68, "BYTEA"}};
// Those of the shipped SQLite drivers that the schema above uses.
inline const std::vector<std::pair<WORD, const char*>> kSchemaTypes = {
    {50, "CHAR"}, {51, "VARCHAR"}, {53, "TEXT"}, {55, "INTEGER"}, {57, "NUMERIC"}, {57, "DECIMAL"},
    {59, "DOUBLE"}, {63, "DATETIME"}};

// Installs the answers for the life of the object, with the driver of the
// reverse (the PostgreSQL driver's writing, with `types`) and options that
// show every message and choose no tables unless asked.
class ReverseRunScope {
public:
    explicit ReverseRunScope(ReverseAnswers& answers, bool chooseObjects = false,
                             const std::vector<std::pair<WORD, const char*>>& types = kSchemaTypes)
    {
        ReverseAnswers::Current() = &answers;
        VRKXWindowHook hook{};
        hook.odbcSource = [](const char*, void*, char* source, char* user, char* password) {
            ReverseAnswers& a = *ReverseAnswers::Current();
            ++a.sourceAsked;
            CopyInto(source, 256, a.dataSource);
            CopyInto(user, 129, a.user);
            CopyInto(password, 129, a.password);
            a.passwordBuffer = password;
            return a.sourceAnswer;
        };
        hook.objects = [](const char*, void*, int count, const char* const* names, int* keep) {
            ReverseAnswers& a = *ReverseAnswers::Current();
            ++a.objectsAsked;
            a.passwordWipedBeforeObjects =
                a.passwordBuffer && std::all_of(a.passwordBuffer, a.passwordBuffer + 129, [](char c) { return c == '\0'; });
            for (int i = 0; i < count; ++i)
                keep[i] = a.keep.empty() || a.keep.count(names[i]) ? 1 : 0;
            return 1;
        };
        m_hook = VRKXSetWindowHook(hook);
        m_sink = VRKXSetTextSink([](void*, const char* line, int level) {
            ReverseAnswers::Current()->lines.emplace_back(line ? line : "", level);
        });
        VRKXInitOptionReverse(8, 2, 1, 1, 1, 1, chooseObjects ? 1 : 0);
        VRKXCreateInterfaceDriver("PostgreSQL", 33, '\0', "'", '\0', ",", ", ", ", ", "/*", "*/");
        for (const auto& [id, name] : types)
            VRKXAddType(id, name, 0);
    }
    ~ReverseRunScope()
    {
        VRKXDeleteAllTables();
        VRKXDeleteAllVues();
        VRKXDeleteInterfaceDriver();
        VRKXDeleteAllExtTypes();
        VRKXSetTextSink(m_sink);
        VRKXSetWindowHook(m_hook);
        VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, 1);
        ReverseAnswers::Current() = nullptr;
    }
    ReverseRunScope(const ReverseRunScope&) = delete;
    ReverseRunScope& operator=(const ReverseRunScope&) = delete;

private:
    VRKXWindowHook m_hook{};
    VRKXTextSink m_sink = nullptr;
};

inline std::string KxIndexColumns(int table, int index)
{
    std::string columns;
    for (int c = 0; c < VRKXGetIndexAttributesCount(table, index); ++c)
        columns += std::string(" ") + VRKXGetAttributeIndexCode(table, index, c) +
                   (VRKXIsAttributeIndexAscending(table, index, c) ? "+" : "-");
    return columns;
}

// KX's tables by name: columns (type, length, decimals, mandatory), primary
// key members, indexes, alternate keys and foreign keys with their couples.
inline std::string KxTablesSummary()
{
    std::vector<std::pair<std::string, std::string>> tables;
    for (int t = 0; t < VRKXGetTablesCount(); ++t) {
        std::string out = std::string("table ") + VRKXGetTableExtAttValue(t, 1, 0) + "\n";
        for (int a = 0; a < VRKXGetTableAttributesCount(t); ++a) {
            out += std::string("  column ") + VRKXGetAttributeExtAttValue(t, a, 1, 0);
            out += std::string(" type=") + VRKXGetAttributeExtAttValue(t, a, 109, 0);
            out += std::string(" length=") + VRKXGetAttributeExtAttValue(t, a, 107, 0);
            out += std::string(" decimals=") + VRKXGetAttributeExtAttValue(t, a, 108, 0);
            out += std::string(" mandatory=") + VRKXGetAttributeExtAttValue(t, a, 102, 0) + "\n";
        }
        if (VRKXTableHavePrimayKey(t)) {
            out += "  primary key";
            for (int m = 0; m < VRKXGetPKAttributesCount(t); ++m)
                out += std::string(" ") + VRKXGetPKAttributeCode(t, m);
            out += "\n";
        }
        for (int i = 0; i < VRKXGetTableIndexesCount(t); ++i)
            out += std::string("  index ") + VRKXGetIndexExtAttValue(t, i, 1, 0) + " unique=" +
                   VRKXGetIndexExtAttValue(t, i, 201, 0) + KxIndexColumns(t, i) + "\n";
        for (int k = 0; k < VRKXGetTableAKCount(t); ++k) {
            out += "  alternate key";
            for (int m = 0; m < VRKXGetAKAttributesCount(t, k); ++m)
                out += std::string(" ") + VRKXGetAKAttributeCode(t, k, m);
            out += "\n";
        }
        for (int k = 0; k < VRKXGetTableFKCount(t); ++k) {
            out += std::string("  foreign key -> ") + VRKXGetFKTableRefCode(t, k);
            for (int m = 0; m < VRKXGetFKAttributesCount(t, k); ++m)
                out += std::string(" ") + VRKXGetFKAttributeCode(t, k, m) + "=" + VRKXGetFKRefAttributeCode(t, k, m);
            out += std::string(" cascade=") + VRKXGetFKExtAttValue(t, k, 600, 0) + "\n";
        }
        tables.emplace_back(VRKXGetTableExtAttValue(t, 1, 0), out);
    }
    std::sort(tables.begin(), tables.end());
    std::string all;
    for (const auto& [name, out] : tables)
        all += out;
    return all;
}

// The summary without names a DBMS makes for what a script leaves unnamed,
// its tables in upper case (PostgreSQL folds unquoted names to lower case).
inline std::string KxTablesSummaryIgnoringCase()
{
    std::string summary = KxTablesSummary();
    for (char& c : summary)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    std::vector<std::string> tables;
    size_t start = 0;
    while (start < summary.size()) {
        size_t next = summary.find("\nTABLE ", start);
        next = next == std::string::npos ? summary.size() : next + 1;
        tables.push_back(summary.substr(start, next - start));
        start = next;
    }
    std::sort(tables.begin(), tables.end());
    std::string all;
    for (const std::string& table : tables)
        all += table;
    return all;
}

// The columns of the KX table named `name`, or "missing".
inline std::string KxColumnsOf(const std::string& name)
{
    const int t = VRKXFindIndexTable(name.c_str());
    if (t < 0)
        return "missing";
    std::string columns;
    for (int a = 0; a < VRKXGetTableAttributesCount(t); ++a)
        columns += std::string(columns.empty() ? "" : " ") + VRKXGetAttributeExtAttValue(t, a, 1, 0);
    return columns;
}

} // namespace vtest
