#include "platform/kx/KxSqlReader.h"

#include "platform/kx/KX.h"
#include "platform/kx/ReverseSession.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kx {

namespace {

// Parentheses deeper than this make a statement unreadable.
constexpr int kMaxDepth = 200;

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiToUpper(c);
    return out;
}

CString Ansi(std::string_view bytes) { return CString::FromAnsi(bytes); }

// The first character of a driver's separator, blanks aside; "," when it has none.
char SeparatorOf(const CString& separator)
{
    for (const char c : separator.Bytes())
        if (c != ' ' && c != '\t')
            return c == ';' ? ',' : c;
    return ',';
}

struct ParseError {
    const SqlToken* at;
    std::string expected; // French, as the messages say it
};

struct Name {
    std::string text;
    const SqlToken* at = nullptr;
    bool quoted = false; // written between double quotes: its case counts
};

// Names of one kind read so far. Unquoted names are the same whatever their
// case; a quoted one is only its own spelling, as the DBMS keeps it.
class NameSet {
public:
    bool Clashes(const Name& name) const
    {
        return m_exact.count(name.text) != 0 || (!name.quoted && m_unquoted.count(Upper(name.text)) != 0);
    }
    void Add(const Name& name)
    {
        m_exact.insert(name.text);
        m_folded.emplace(Upper(name.text), name.text);
        if (!name.quoted)
            m_unquoted.insert(Upper(name.text));
    }
    // The spelling a reference means: the same, else the first of any case.
    const std::string* Find(const std::string& text) const
    {
        if (const auto exact = m_exact.find(text); exact != m_exact.end())
            return &*exact;
        const auto folded = m_folded.find(Upper(text));
        return folded == m_folded.end() ? nullptr : &folded->second;
    }

private:
    std::unordered_set<std::string> m_exact;
    std::unordered_map<std::string, std::string> m_folded; // upper -> the first spelling
    std::unordered_set<std::string> m_unquoted;           // upper
};

struct KeyColumn {
    Name name;
    bool ascending = true;
};

struct KeyDef {
    std::string name; // the constraint's name, empty when unnamed
    std::vector<KeyColumn> columns;
    const SqlToken* at = nullptr;
};

struct ForeignKeyDef {
    std::string name;
    std::vector<KeyColumn> columns;
    Name referencedTable;
    std::vector<KeyColumn> referencedColumns;
    bool cascade = false;
    const SqlToken* at = nullptr;
};

struct ColumnDef {
    Name name;
    ReversedColumn column;
};

// What one statement adds to a table, kept until the statement has been
// read whole.
struct TableAdditions {
    std::vector<ColumnDef> columns;
    std::vector<KeyDef> primaryKeys;
    std::vector<KeyDef> uniques;
    std::vector<ForeignKeyDef> foreignKeys;
};

struct IndexDef {
    Name name;
    Name table;
    bool unique = false;
    std::vector<KeyColumn> columns;
};

// A table read so far.
struct KnownTable {
    std::string name;
    int kx = -1;
    NameSet columns;
    bool hasPrimaryKey = false;
    std::unordered_set<std::string> keyNames; // upper names of its alternate keys
};

bool IsColumnConstraintWord(const SqlToken& token)
{
    if (token.kind != SqlTokenKind::Word)
        return false;
    static const std::unordered_set<std::string> words{"NOT",   "NULL",    "DEFAULT", "PRIMARY",  "UNIQUE",
                                                       "CHECK", "COLLATE", "GENERATED", "REFERENCES", "CONSTRAINT"};
    return words.count(Upper(token.text)) != 0;
}

class ScriptReader {
public:
    ScriptReader(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view script)
        : m_script(script), m_session(session), m_itemSeparator(SeparatorOf(driver.attributeSeparator)),
          m_indexSeparator(SeparatorOf(driver.indexAttributeSeparator)),
          m_keySeparator(SeparatorOf(driver.constraintAttributeSeparator))
    {
    }

    void Read(SqlLexer& lexer)
    {
        SqlStatement statement;
        while (lexer.NextStatement(statement))
            ReadStatement(statement);
    }

private:
    // --- The tokens of the statement being read ---------------------------------------
    const SqlToken& Peek(size_t ahead = 0) const
    {
        return (*m_tokens)[std::min(m_index + ahead, m_tokens->size() - 1)];
    }
    const SqlToken& Take()
    {
        const SqlToken& token = Peek();
        if (m_index + 1 < m_tokens->size())
            ++m_index;
        return token;
    }
    bool AtEnd() const { return Peek().kind == SqlTokenKind::End; }
    bool IsWord(std::string_view word, size_t ahead = 0) const
    {
        const SqlToken& token = Peek(ahead);
        return token.kind == SqlTokenKind::Word && Upper(token.text) == word;
    }
    bool IsSymbol(char symbol, size_t ahead = 0) const
    {
        const SqlToken& token = Peek(ahead);
        return token.kind == SqlTokenKind::Symbol && token.text.size() == 1 && token.text[0] == symbol;
    }
    bool AcceptWord(std::string_view word)
    {
        if (!IsWord(word))
            return false;
        Take();
        return true;
    }
    bool AcceptSymbol(char symbol)
    {
        if (!IsSymbol(symbol))
            return false;
        Take();
        return true;
    }
    // `expected` is the program's text (UTF-8 in the source), perhaps with
    // the driver's characters: the message takes it in the code page.
    [[noreturn]] void Expected(const std::string& expected) const
    {
        throw ParseError{&Peek(), CString(expected.c_str()).Bytes()};
    }
    void ExpectWord(std::string_view word)
    {
        if (!AcceptWord(word))
            Expected("« " + std::string(word) + " »");
    }
    void ExpectSymbol(char symbol)
    {
        if (!AcceptSymbol(symbol))
            Expected(std::string("« ") + symbol + " »");
    }

    // A name, perhaps qualified by its schema: the last part counts.
    Name Identifier(const char* what)
    {
        Name name;
        for (;;) {
            const SqlToken& token = Peek();
            if (token.kind != SqlTokenKind::Word && token.kind != SqlTokenKind::Quoted)
                Expected(what);
            if (token.kind == SqlTokenKind::Quoted && token.text.empty())
                Expected(what);
            name.text = token.text;
            name.at = &token;
            name.quoted = token.kind == SqlTokenKind::Quoted;
            Take();
            if (!IsSymbol('.'))
                return name;
            Take();
        }
    }

    // Over one parenthesised group, the current token being its "(".
    void SkipGroup()
    {
        int depth = 0;
        do {
            if (AtEnd())
                Expected("« ) »");
            if (IsSymbol('(') && ++depth > kMaxDepth)
                Expected("moins de parenthèses imbriquées");
            if (IsSymbol(')'))
                --depth;
            Take();
        } while (depth > 0);
    }

    // Over what is left of a list item: up to its separator or the list's
    // ")" at the same depth, or the end.
    void SkipItem(char separator)
    {
        while (!AtEnd() && !IsSymbol(separator) && !IsSymbol(')')) {
            if (IsSymbol('('))
                SkipGroup();
            else
                Take();
        }
    }

    std::vector<KeyColumn> ColumnList(char separator)
    {
        ExpectSymbol('(');
        std::vector<KeyColumn> columns;
        do {
            KeyColumn column;
            column.name = Identifier("un nom de colonne");
            if (AcceptWord("DESC"))
                column.ascending = false;
            else
                AcceptWord("ASC");
            columns.push_back(std::move(column));
        } while (AcceptSymbol(separator));
        if (!AcceptSymbol(')'))
            Expected(std::string("« ") + separator + " » ou « ) »");
        return columns;
    }

    void References(ForeignKeyDef& key)
    {
        ExpectWord("REFERENCES");
        key.referencedTable = Identifier("un nom de table");
        const SqlToken& referencedColumns = Peek();
        if (IsSymbol('('))
            key.referencedColumns = ColumnList(m_keySeparator);
        for (;;) {
            if (AcceptWord("MATCH")) {
                Identifier("FULL, PARTIAL ou SIMPLE");
            } else if (IsWord("ON") && (IsWord("DELETE", 1) || IsWord("UPDATE", 1))) {
                Take();
                const bool onDelete = IsWord("DELETE");
                Take();
                if (AcceptWord("CASCADE")) {
                    key.cascade = key.cascade || onDelete;
                } else if (AcceptWord("RESTRICT")) {
                } else if (AcceptWord("NO")) {
                    ExpectWord("ACTION");
                } else if (AcceptWord("SET")) {
                    if (!AcceptWord("NULL") && !AcceptWord("DEFAULT"))
                        Expected("« NULL » ou « DEFAULT »");
                } else {
                    Expected("CASCADE, RESTRICT, NO ACTION, SET NULL ou SET DEFAULT");
                }
            } else if (IsWord("NOT") && IsWord("DEFERRABLE", 1)) {
                Take();
                Take();
            } else if (AcceptWord("DEFERRABLE")) {
            } else if (AcceptWord("INITIALLY")) {
                if (!AcceptWord("DEFERRED") && !AcceptWord("IMMEDIATE"))
                    Expected("« DEFERRED » ou « IMMEDIATE »");
            } else {
                break;
            }
        }
        if (!key.referencedColumns.empty() && key.referencedColumns.size() != key.columns.size())
            throw ParseError{&referencedColumns,
                             CString("autant de colonnes référencées que de colonnes de la clé").Bytes()};
    }

    // A table constraint, after its CONSTRAINT name if any. False when the
    // current token starts none.
    bool TableConstraint(TableAdditions& additions, const std::string& name)
    {
        const SqlToken& at = Peek();
        if (AcceptWord("PRIMARY")) {
            ExpectWord("KEY");
            additions.primaryKeys.push_back(KeyDef{name, ColumnList(m_keySeparator), &at});
        } else if (AcceptWord("UNIQUE")) {
            AcceptWord("KEY");
            additions.uniques.push_back(KeyDef{name, ColumnList(m_keySeparator), &at});
        } else if (AcceptWord("FOREIGN")) {
            ExpectWord("KEY");
            ForeignKeyDef key;
            key.name = name;
            key.at = &at;
            key.columns = ColumnList(m_keySeparator);
            References(key);
            additions.foreignKeys.push_back(std::move(key));
        } else if (AcceptWord("CHECK")) {
            if (IsSymbol('('))
                SkipGroup();
        } else {
            return false;
        }
        return true;
    }

    // The type of a column: its words, with the length and decimals of "(n,m)".
    void ColumnType(ReversedColumn& column)
    {
        if (Peek().kind != SqlTokenKind::Word || IsColumnConstraintWord(Peek()))
            Expected("un type de données");
        std::string words;
        while (Peek().kind == SqlTokenKind::Word && !IsColumnConstraintWord(Peek())) {
            if (!words.empty())
                words += ' ';
            words += Take().text;
            if (IsSymbol('(')) {
                if (Peek(1).kind == SqlTokenKind::Number && Peek(1).text.find('.') == std::string::npos &&
                    (IsSymbol(')', 2) ||
                     (IsSymbol(',', 2) && Peek(3).kind == SqlTokenKind::Number && IsSymbol(')', 4)))) {
                    Take();
                    column.length = Size(Take().text);
                    if (AcceptSymbol(','))
                        column.decimals = Size(Take().text);
                    Take();
                } else {
                    // "(MAX)", "(30 CHAR)": no size of ours.
                    SkipGroup();
                }
            }
            while (IsSymbol('[')) {
                Take();
                AcceptSymbol(']');
                words += "[]";
            }
        }
        column.typeText = Ansi(words);
    }

    static int Size(const std::string& digits)
    {
        if (digits.size() > 5)
            return 65535;
        return std::min(std::stoi(digits), 65535);
    }

    void ColumnDefinition(TableAdditions& additions)
    {
        ColumnDef def;
        def.name = Identifier("un nom de colonne");
        def.column.name = Ansi(def.name.text);
        ColumnType(def.column);
        std::string constraintName;
        while (!AtEnd() && !IsSymbol(m_itemSeparator) && !IsSymbol(')')) {
            const SqlToken& at = Peek();
            if (AcceptWord("CONSTRAINT")) {
                constraintName = Identifier("un nom de contrainte").text;
                continue;
            }
            if (AcceptWord("NOT")) {
                ExpectWord("NULL");
                def.column.mandatory = true;
            } else if (AcceptWord("NULL")) {
                def.column.mandatory = false;
            } else if (AcceptWord("DEFAULT")) {
                DefaultValue(def.column);
            } else if (AcceptWord("PRIMARY")) {
                ExpectWord("KEY");
                if (!AcceptWord("ASC"))
                    AcceptWord("DESC");
                additions.primaryKeys.push_back(KeyDef{constraintName, {KeyColumn{def.name}}, &at});
            } else if (AcceptWord("UNIQUE")) {
                additions.uniques.push_back(KeyDef{constraintName, {KeyColumn{def.name}}, &at});
            } else if (IsWord("REFERENCES")) {
                ForeignKeyDef key;
                key.name = constraintName;
                key.at = &at;
                key.columns.push_back(KeyColumn{def.name});
                References(key);
                additions.foreignKeys.push_back(std::move(key));
            } else if (AcceptWord("CHECK")) {
                if (IsSymbol('('))
                    SkipGroup();
            } else if (AcceptWord("COLLATE")) {
                Identifier("un nom de collation");
            } else if (AcceptWord("GENERATED")) {
                // Identity or computed: the column stays a plain one.
                if (AcceptWord("BY"))
                    ExpectWord("DEFAULT");
                else
                    AcceptWord("ALWAYS");
                ExpectWord("AS");
                if (AcceptWord("IDENTITY")) {
                    if (IsSymbol('('))
                        SkipGroup();
                } else if (IsSymbol('(')) {
                    SkipGroup();
                    AcceptWord("STORED");
                } else {
                    Expected("« IDENTITY » ou « ( »");
                }
            } else {
                // A clause of another system: passed over, the column kept.
                CString line;
                line.Format("Ligne %d, colonne %d : « %s » n'est pas lu.", at.line, at.column, at.text.c_str());
                m_session.Warn(line);
                if (IsSymbol('('))
                    SkipGroup();
                else
                    Take();
            }
            constraintName.clear();
        }
        additions.columns.push_back(std::move(def));
    }

    void DefaultValue(ReversedColumn& column)
    {
        if (AtEnd() || IsSymbol(m_itemSeparator) || IsSymbol(')'))
            Expected("une valeur par défaut");
        const SqlToken& first = Peek();
        const SqlToken* last = &first;
        bool firstToken = true;
        while (!AtEnd() && !IsSymbol(m_itemSeparator) && !IsSymbol(')') &&
               (firstToken || !IsColumnConstraintWord(Peek()))) {
            firstToken = false;
            if (IsSymbol('(')) {
                SkipGroup();
                last = &(*m_tokens)[m_index - 1];
            } else {
                last = &Take();
            }
        }
        const std::string text(m_script.substr(first.begin, last->end - first.begin));
        // DEFAULT NULL is no default.
        if (Upper(text) != "NULL")
            column.defaultValue = Ansi(text);
    }

    // The items of CREATE TABLE's parentheses, or one ALTER TABLE ... ADD.
    void TableItem(TableAdditions& additions)
    {
        std::string name;
        if (AcceptWord("CONSTRAINT")) {
            name = Identifier("un nom de contrainte").text;
            if (!TableConstraint(additions, name))
                Expected("PRIMARY KEY, UNIQUE, FOREIGN KEY ou CHECK");
        } else if (!TableConstraint(additions, name)) {
            if (IsWord("LIKE") || IsWord("EXCLUDE")) {
                SkipItem(m_itemSeparator);
                return;
            }
            ColumnDefinition(additions);
        }
        // What a constraint may carry further (USING INDEX ..., NOT VALID).
        SkipItem(m_itemSeparator);
    }

    // --- Statements ---------------------------------------------------------------------
    void ReadStatement(const SqlStatement& statement)
    {
        m_tokens = &statement.tokens;
        m_index = 0;
        for (const SqlLexProblem& problem : statement.problems) {
            Report(problem.line, problem.column, problem.expected, CString("la fin du script").Bytes());
            return;
        }
        if (statement.tooLong) {
            const SqlToken& first = Peek();
            Report(first.line, first.column, CString("une instruction plus courte").Bytes(),
                   CString("une instruction trop longue").Bytes());
            return;
        }
        try {
            if (AcceptWord("CREATE")) {
                if (AcceptWord("OR"))
                    ExpectWord("REPLACE");
                bool temporary = false;
                bool global = false;
                if (IsWord("GLOBAL") || IsWord("LOCAL")) {
                    if (!IsWord("TEMPORARY", 1) && !IsWord("TEMP", 1))
                        return;
                    global = IsWord("GLOBAL");
                    Take();
                }
                if (AcceptWord("TEMPORARY") || AcceptWord("TEMP"))
                    temporary = true;
                AcceptWord("UNLOGGED");
                if (AcceptWord("TABLE"))
                    CreateTable(temporary, global);
                else if (IsWord("UNIQUE") || IsWord("INDEX"))
                    CreateIndex();
                else if (AcceptWord("VIEW") || (AcceptWord("RECURSIVE") && AcceptWord("VIEW")))
                    CreateView();
            } else if (IsWord("ALTER") && IsWord("TABLE", 1)) {
                Take();
                Take();
                AlterTable();
            }
        } catch (const ParseError& error) {
            const SqlToken& at = *error.at;
            const CString found = at.kind == SqlTokenKind::End
                                      ? CString("la fin de l'instruction")
                                      : CString("« ") + Ansi(Shortened(at.text)) + CString(" »");
            Report(at.line, at.column, error.expected, found.Bytes());
        }
    }

    static std::string Shortened(const std::string& text)
    {
        return text.size() <= 40 ? text : text.substr(0, 40) + "...";
    }

    // `expected` and `found` in the code page.
    void Report(int line, int column, const std::string& expected, const std::string& found)
    {
        CString text;
        text.Format("Ligne %d, colonne %d : on attendait %s, trouvé %s.", line, column, expected.c_str(),
                    found.c_str());
        m_session.Fail(text);
    }

    KnownTable* FindTable(const std::string& name)
    {
        const std::string* spelling = m_tableNames.Find(name);
        return spelling == nullptr ? nullptr : &m_tables[m_tableByName.at(*spelling)];
    }

    // The table an ALTER or CREATE INDEX names: null, after a warning unless
    // it was a temporary table left out, when the script has not created it.
    KnownTable* TargetTable(const Name& name)
    {
        if (KnownTable* table = FindTable(name.text))
            return table;
        if (m_passedOver.count(Upper(name.text)) == 0) {
            CString line;
            line.Format("Ligne %d, colonne %d : la table « %s » n'a pas été créée par le script.", name.at->line,
                        name.at->column, name.text.c_str());
            m_session.Warn(line);
        }
        return nullptr;
    }

    void CreateTable(bool temporary, bool global)
    {
        if (IsWord("IF")) {
            Take();
            ExpectWord("NOT");
            ExpectWord("EXISTS");
        }
        const Name name = Identifier("un nom de table");
        ExpectSymbol('(');
        TableAdditions additions;
        if (!IsSymbol(')')) {
            do
                TableItem(additions);
            while (AcceptSymbol(m_itemSeparator));
        }
        if (!AcceptSymbol(')'))
            Expected(std::string("« ") + m_itemSeparator + " » ou « ) »");
        // What follows the parentheses (TABLESPACE, WITH, ON COMMIT) is not ours.

        const std::string key = Upper(name.text);
        if (temporary && !m_session.ReadsTemporaryTable(global)) {
            m_passedOver.insert(key);
            m_session.Inform(Detail::MainObject, CString("Table temporaire ") + Ansi(name.text) + " non lue");
            return;
        }
        if (m_tableNames.Clashes(name)) {
            CString line;
            line.Format("Ligne %d, colonne %d : la table « %s » est déjà créée, cette instruction n'est pas lue.",
                        name.at->line, name.at->column, name.text.c_str());
            m_session.Fail(line);
            return;
        }
        KnownTable table;
        table.name = name.text;
        for (const ColumnDef& column : additions.columns) {
            if (table.columns.Clashes(column.name)) {
                CString line;
                line.Format("Ligne %d, colonne %d : la colonne « %s » est déjà déclarée, la table n'est pas lue.",
                            column.name.at->line, column.name.at->column, column.name.text.c_str());
                m_session.Fail(line);
                return;
            }
            table.columns.Add(column.name);
        }
        table.kx = VRKXCreateTable();
        VRKXSetTableExtAttValue(table.kx, kKeyCode, Ansi(table.name).GetString(), 1);
        m_session.NoteName(Ansi(table.name));
        m_session.Inform(Detail::MainObject, CString("Table ") + Ansi(table.name));
        m_tableNames.Add(name);
        m_tableByName.emplace(name.text, m_tables.size());
        m_tables.push_back(std::move(table));
        Apply(m_tables.back(), additions);
    }

    void AlterTable()
    {
        AcceptWord("ONLY");
        if (IsWord("IF")) {
            Take();
            ExpectWord("EXISTS");
        }
        const Name name = Identifier("un nom de table");
        TableAdditions additions;
        do {
            if (AcceptWord("ADD")) {
                if (!IsWord("CONSTRAINT") && !IsWord("PRIMARY") && !IsWord("UNIQUE") && !IsWord("FOREIGN") &&
                    !IsWord("CHECK")) {
                    AcceptWord("COLUMN");
                    if (IsWord("IF")) {
                        Take();
                        ExpectWord("NOT");
                        ExpectWord("EXISTS");
                    }
                }
                TableItem(additions);
            } else {
                // DROP, ALTER COLUMN, OWNER TO...: changes a script builds
                // its tables with are additions only.
                SkipItem(',');
                if (IsSymbol(')'))
                    Expected("« , » ou la fin de l'instruction");
            }
        } while (AcceptSymbol(','));
        if (!AtEnd())
            Expected("« , » ou la fin de l'instruction");
        KnownTable* table = TargetTable(name);
        if (table == nullptr)
            return;
        NameSet added;
        for (const ColumnDef& column : additions.columns) {
            if (table->columns.Clashes(column.name) || added.Clashes(column.name)) {
                CString line;
                line.Format("Ligne %d, colonne %d : la colonne « %s » est déjà déclarée, cette instruction n'est "
                            "pas lue.",
                            column.name.at->line, column.name.at->column, column.name.text.c_str());
                m_session.Fail(line);
                return;
            }
            added.Add(column.name);
        }
        for (const ColumnDef& column : additions.columns)
            table->columns.Add(column.name);
        Apply(*table, additions);
    }

    // The columns of `table` a key names take the table's spellings; false,
    // after a warning, when it has one of them not.
    bool ResolveColumns(const KnownTable& table, std::vector<KeyColumn>& columns)
    {
        for (KeyColumn& column : columns) {
            const std::string* spelling = table.columns.Find(column.name.text);
            if (spelling == nullptr) {
                CString line;
                line.Format("Ligne %d, colonne %d : la table « %s » n'a pas de colonne « %s », la contrainte n'est "
                            "pas lue.",
                            column.name.at->line, column.name.at->column, table.name.c_str(),
                            column.name.text.c_str());
                m_session.Warn(line);
                return false;
            }
            column.name.text = *spelling;
        }
        return true;
    }

    void Apply(KnownTable& table, TableAdditions& additions)
    {
        // Keys first resolved, so that a primary key's columns are created mandatory.
        std::vector<KeyDef> primaryKeys;
        for (KeyDef& key : additions.primaryKeys) {
            if (!ResolveColumns(table, key.columns))
                continue;
            if (table.hasPrimaryKey || !primaryKeys.empty()) {
                CString line;
                line.Format("Ligne %d, colonne %d : la table « %s » a déjà une clé primaire, celle-ci n'est pas lue.",
                            key.at->line, key.at->column, table.name.c_str());
                m_session.Fail(line);
                continue;
            }
            primaryKeys.push_back(std::move(key));
        }
        std::unordered_set<std::string> mandatory;
        for (const KeyDef& key : primaryKeys)
            for (const KeyColumn& column : key.columns)
                mandatory.insert(Upper(column.name.text));

        for (ColumnDef& def : additions.columns) {
            if (mandatory.count(Upper(def.name.text)) != 0)
                def.column.mandatory = true;
            AddReversedColumn(m_session, table.kx, def.column);
        }

        for (const KeyDef& key : primaryKeys) {
            VRKXCreatePK(table.kx);
            table.hasPrimaryKey = true;
            if (!key.name.empty()) {
                VRKXSetPKExtAttValue(table.kx, kKeyCode, Ansi(key.name).GetString(), 1);
                m_session.NoteName(Ansi(key.name));
            }
            for (const KeyColumn& column : key.columns) {
                VRKXAddAttributeInPK(table.kx, Ansi(column.name.text).GetString());
                // A key made of columns declared before: they become mandatory now.
                const int attribute = VRKXFindIndexAttribute(table.kx, Ansi(column.name.text).GetString());
                if (attribute >= 0)
                    VRKXSetAttributeExtAttValue(table.kx, attribute, kKeyMandatory, "T", 1);
            }
            m_session.Inform(Detail::AnyObject, key.name.empty() ? CString("    Clé primaire")
                                                                   : CString("    Clé primaire ") + Ansi(key.name));
        }

        for (KeyDef& key : additions.uniques) {
            if (!ResolveColumns(table, key.columns))
                continue;
            std::string name = key.name;
            if (name.empty()) {
                // Unnamed: AK_ and the table, made unique in the table.
                const std::string base = "AK_" + table.name;
                name = base;
                for (int n = 1; table.keyNames.count(Upper(name)) != 0; ++n)
                    name = base + "_" + std::to_string(n);
            }
            table.keyNames.insert(Upper(name));
            const int ak = VRKXCreateAK(table.kx);
            VRKXSetAKExtAttValue(table.kx, ak, kKeyCode, Ansi(name).GetString(), 1);
            m_session.NoteName(Ansi(name));
            for (const KeyColumn& column : key.columns)
                VRKXAddAttributeInAK(table.kx, ak, Ansi(column.name.text).GetString());
            m_session.Inform(Detail::AnyObject, CString("    Clé alternative ") + Ansi(name));
        }

        for (ForeignKeyDef& key : additions.foreignKeys) {
            if (!ResolveColumns(table, key.columns))
                continue;
            // A table created before gives its own spellings; one created
            // later, or elsewhere, is taken as written.
            if (KnownTable* referenced = FindTable(key.referencedTable.text)) {
                key.referencedTable.text = referenced->name;
                if (!key.referencedColumns.empty() && !ResolveColumns(*referenced, key.referencedColumns))
                    continue;
            }
            const int fk = VRKXCreateFK(table.kx);
            if (!key.name.empty()) {
                VRKXSetFKExtAttValue(table.kx, fk, kKeyCode, Ansi(key.name).GetString(), 1);
                m_session.NoteName(Ansi(key.name));
            }
            VRKXSetFKTableRefCode(table.kx, fk, Ansi(key.referencedTable.text).GetString());
            for (size_t i = 0; i < key.columns.size(); ++i)
                VRKXAddCoupleAttributesInFK(
                    table.kx, fk, Ansi(key.columns[i].name.text).GetString(),
                    key.referencedColumns.empty() ? "" : Ansi(key.referencedColumns[i].name.text).GetString());
            if (key.cascade)
                VRKXSetFKExtAttValue(table.kx, fk, kKeyDeleteCascade, "T", 1);
            m_session.Inform(Detail::AnyObject, CString("    Clé étrangère ") + Ansi(key.name) +
                                                    (key.name.empty() ? "vers " : " vers ") +
                                                    Ansi(key.referencedTable.text));
        }
    }

    void CreateIndex()
    {
        IndexDef index;
        index.unique = AcceptWord("UNIQUE");
        ExpectWord("INDEX");
        AcceptWord("CONCURRENTLY");
        if (IsWord("IF")) {
            Take();
            ExpectWord("NOT");
            ExpectWord("EXISTS");
        }
        if (IsWord("ON"))
            Expected("un nom d'index");
        index.name = Identifier("un nom d'index");
        ExpectWord("ON");
        AcceptWord("ONLY");
        index.table = Identifier("un nom de table");
        if (AcceptWord("USING"))
            Identifier("une méthode d'index");
        ExpectSymbol('(');
        std::vector<const SqlToken*> expressions;
        do {
            const SqlToken& at = Peek();
            const bool named = (at.kind == SqlTokenKind::Word || at.kind == SqlTokenKind::Quoted) && !IsSymbol('(', 1) &&
                               !IsSymbol('.', 1);
            if (!named) {
                if (IsSymbol(')') || IsSymbol(m_indexSeparator) || AtEnd())
                    Expected("un nom de colonne");
                // An expression: not a column of ours.
                expressions.push_back(&at);
                SkipItem(m_indexSeparator);
                continue;
            }
            KeyColumn column;
            column.name = Identifier("un nom de colonne");
            if (AcceptWord("COLLATE"))
                Identifier("un nom de collation");
            // An operator class.
            if (Peek().kind == SqlTokenKind::Word && !IsWord("ASC") && !IsWord("DESC") && !IsWord("NULLS"))
                Take();
            if (AcceptWord("DESC"))
                column.ascending = false;
            else
                AcceptWord("ASC");
            if (AcceptWord("NULLS")) {
                if (!AcceptWord("FIRST") && !AcceptWord("LAST"))
                    Expected("« FIRST » ou « LAST »");
            }
            index.columns.push_back(std::move(column));
            if (!IsSymbol(m_indexSeparator) && !IsSymbol(')'))
                Expected(std::string("« ") + m_indexSeparator + " » ou « ) »");
        } while (AcceptSymbol(m_indexSeparator));
        ExpectSymbol(')');

        KnownTable* table = TargetTable(index.table);
        if (table == nullptr)
            return;
        // An index over an expression is no index of columns: kept with its
        // other columns only, a unique one would say more than it does.
        if (!expressions.empty()) {
            CString line;
            line.Format("Ligne %d, colonne %d : une expression n'est pas une colonne, l'index %s n'est pas lu.",
                        expressions.front()->line, expressions.front()->column, index.name.text.c_str());
            m_session.Warn(line);
            return;
        }
        if (!ResolveColumns(*table, index.columns))
            return;
        const int kxIndex = VRKXCreateIndex(table->kx);
        VRKXSetIndexExtAttValue(table->kx, kxIndex, kKeyCode, Ansi(index.name.text).GetString(), 1);
        VRKXSetIndexExtAttValue(table->kx, kxIndex, kKeyUnique, index.unique ? "T" : "F", 1);
        for (const KeyColumn& column : index.columns)
            VRKXAddAttributeIndex(table->kx, kxIndex, Ansi(column.name.text).GetString(), column.ascending ? 1 : 0);
        m_session.NoteName(Ansi(index.name.text));
        m_session.Inform(Detail::AnyObject, CString("    Index ") + Ansi(index.name.text));
    }

    void CreateView()
    {
        if (IsWord("IF")) {
            Take();
            ExpectWord("NOT");
            ExpectWord("EXISTS");
        }
        const Name name = Identifier("un nom de vue");
        if (IsSymbol('('))
            SkipGroup();
        if (AcceptWord("WITH") && IsSymbol('('))
            SkipGroup();
        ExpectWord("AS");
        if (AtEnd())
            Expected("une requête");
        const SqlToken& first = Peek();
        const SqlToken& last = (*m_tokens)[m_tokens->size() - 2];
        const std::string query(m_script.substr(first.begin, last.end - first.begin));
        // The check option stays in the text, which the view is made of.
        const size_t count = m_tokens->size() - 1;
        const bool checkOption = count >= 3 && Upper((*m_tokens)[count - 1].text) == "OPTION" &&
                                 Upper((*m_tokens)[count - 2].text) == "CHECK";
        const int vue = VRKXCreateVue();
        VRKXSetVueExtAttValue(vue, kKeyCode, Ansi(name.text).GetString(), 1);
        VRKXSetUserSqlVue(vue, 1);
        VRKXSetCodeSqlVue(vue, Ansi(query).GetString());
        VRKXSetCheckOptionsVue(vue, checkOption ? 1 : 0);
        m_session.NoteName(Ansi(name.text));
        m_session.Inform(Detail::MainObject, CString("Vue ") + Ansi(name.text));
    }

    std::string_view m_script;
    ReverseSession& m_session;
    const char m_itemSeparator;
    const char m_indexSeparator;
    const char m_keySeparator;
    const std::vector<SqlToken>* m_tokens = nullptr;
    size_t m_index = 0;
    std::vector<KnownTable> m_tables;
    NameSet m_tableNames;
    std::unordered_map<std::string, size_t> m_tableByName; // spelling -> position in m_tables
    std::unordered_set<std::string> m_passedOver;
};

} // namespace

SqlDialect DialectOf(const VRKXInterfaceDriver& driver)
{
    SqlDialect dialect;
    dialect.commentStart = driver.commentStart.Bytes();
    dialect.commentEnd = driver.commentEnd.Bytes();
    // Sections are texts of lines: a comment text ends at its first line.
    for (std::string* text : {&dialect.commentStart, &dialect.commentEnd}) {
        const size_t cut = text->find_first_of("\r\n");
        if (cut != std::string::npos)
            text->resize(cut);
        while (!text->empty() && (text->back() == ' ' || text->back() == '\t'))
            text->pop_back();
        const size_t first = text->find_first_not_of(" \t");
        text->erase(0, first == std::string::npos ? text->size() : first);
    }
    dialect.stringDelimiter = driver.stringDelimiter.Bytes();
    dialect.escape = driver.escape;
    dialect.continuation = driver.continuation;
    dialect.tabSpacing = GetReverseOptions().tabSpacing;
    return dialect;
}

std::string ScriptText(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view bytes)
{
    TextEncoding encoding = TextEncoding::Windows1252;
    if (HasUtf8Mark(bytes)) {
        encoding = TextEncoding::Utf8WithMark;
    } else if (driver.utf8Scripts) {
        encoding = TextEncoding::Utf8;
        if (!IsValidUtf8(bytes)) {
            session.Warn("Le script n'est pas en UTF-8, comme le driver " + driver.name +
                         " écrit les siens : il est lu en Windows-1252.");
            encoding = TextEncoding::Windows1252;
        }
    }
    size_t replaced = 0;
    CString text = DecodeFileText(bytes, encoding, &replaced);
    if (replaced > 0) {
        CString line;
        line.Format("%lu caractère(s) du script, que le programme ne sait pas représenter, sont lus « ? ».",
                    static_cast<unsigned long>(replaced));
        session.Warn(line);
    }
    return text.Bytes();
}

void ReadSqlScript(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view script)
{
    ScriptReader reader(session, driver, script);
    SqlLexer lexer(script, DialectOf(driver));
    reader.Read(lexer);
}

} // namespace kx
