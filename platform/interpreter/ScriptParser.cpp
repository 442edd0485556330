/*
 * Turns script text into the syntax tree and name tables of a ScriptProgram, by recursive descent
 * over the token list from TokenizeScript. Reading goes forward in one pass, with a short step
 * back where a parenthesis after a name can be read two ways. Names in use are bound late: a scope
 * collects pointers to its name nodes, and at its end they become locals, class members, globals
 * or procedures, or are left for a lookup at run time. A whole text adds to the program and is
 * undone on failure, while a lone expression or statements are bound against a procedure that
 * already exists. Errors leave as ScriptSyntaxError, and the parser object is then abandoned.
 */
#include "platform/interpreter/ScriptParser.h"

#include "platform/interpreter/BuiltinTable.h"

#include <unordered_set>

// Names are compared without regard to case by comparing these keys: "Total" and "TOTAL" both give
// "TOTAL". The name tables here are filled with such keys, so a lookup with the raw spelling would
// miss.
std::string ScriptNameKey(const CString& name)
{
    std::string key = name.Bytes();
    for (char& c : key)
        c = AsciiToUpper(c);
    return key;
}

namespace {

// Syntax error numbers.
constexpr int kErrSyntax = 1002;
constexpr int kErrExpectLParen = 1005;
constexpr int kErrExpectRParen = 1006;
constexpr int kErrExpectIdent = 1010;
constexpr int kErrExpectEq = 1011;
constexpr int kErrExpectIf = 1012;
constexpr int kErrExpectTo = 1013;
constexpr int kErrExpectEnd = 1014;
constexpr int kErrExpectFunction = 1015;
constexpr int kErrExpectSub = 1016;
constexpr int kErrExpectThen = 1017;
constexpr int kErrExpectWend = 1018;
constexpr int kErrExpectLoop = 1019;
constexpr int kErrExpectNext = 1020;
constexpr int kErrExpectCase = 1021;
constexpr int kErrExpectSelect = 1022;
constexpr int kErrExpectExpression = 1023;
constexpr int kErrExpectStatement = 1024;
constexpr int kErrExpectEndOfStatement = 1025;
constexpr int kErrExpectWith = 1029;
constexpr int kErrNameRedefined = 1041;
constexpr int kErrExpectClass = 1047;
constexpr int kErrNotInClass = 1048;
constexpr int kErrExpectPropertyKind = 1049;
constexpr int kErrExpectProperty = 1050;
constexpr int kErrTwoDefaults = 1052;
constexpr int kErrClassEventArguments = 1053;
constexpr int kErrPropertyNeedsArgument = 1054;
constexpr int kErrDefaultNotPublic = 1057;
constexpr int kErrDefaultNotGet = 1058;
constexpr int kErrParensCallingSub = 1044;
constexpr int kErrExpectLiteral = 1045;
constexpr int kErrInvalidExit = 1039;
// Raised by Nest and Grow when a text nests, or an expression tree grows, past its limit.
constexpr int kErrOutOfStack = 28;

// Per procedure (or module) scope while parsing.
struct Scope {
    // Also decides where Declare puts a name: in this procedure's slots, or in the program's
    // globals when null.
    ScriptProcedure* proc = nullptr;  // null: module level
    int procIndex = -1;
    // Declared names only. Implicit ones are kept apart, since they may still turn out to be
    // globals, procedures or class members.
    std::unordered_map<std::string, int> locals; // key -> slot
    // Borrowed pointers into tree nodes that unique_ptrs own. Moving a unique_ptr leaves its node
    // in place, so they stay valid while the tree is assembled; when an expression is thrown away
    // to be read again, its entries have to be cut off this list first.
    std::vector<ScriptNameExpr*> names;           // every name written in the scope
    bool lone = false;                            // statements of Execute in a running procedure
    std::unordered_set<std::string> declared;     // names a lone text declares
};

// One instance reads one text. The parse functions share the token index m_i and expect it on
// their first token; they leave it just after the construct they read, without taking the
// separator that ends a statement.
class Parser {
public:
    // Keeps references only, so the token vector must outlive the parser. The count of procedures
    // is taken before anything is read, so an index at or above it marks a procedure of this text.
    Parser(const std::vector<ScriptToken>& tokens, ScriptProgram& program)
        : m_t(tokens), m_program(program), m_firstProc(static_cast<int>(program.procedures.size()))
    {
    }

    // Reads a whole text: module statements first, names last. Binding waits for the end of the
    // text so that code can call a procedure or use a global written further down.
    void ParseText()
    {
        Scope module;
        m_scope = &module;
        ScriptBlock code;
        SkipSeparators();
        while (Kind() != ScriptTok::End) {
            ParseModuleStatement(code);
            EndStatement();
            SkipSeparators();
        }
        // The program gets its block only once each statement has parsed, so a syntax error adds
        // nothing to globalCode and ParseScript has nothing to take back there.
        m_program.globalCode.push_back(std::move(code));
        // Module-level names join those left over from procedures and classes, and all are then
        // looked up in the finished tables.
        ResolvePending(module.names);
        for (ScriptNameExpr* n : m_pending)
            ResolveModuleName(*n);
    }

    // Reads a single expression in the scope of `proc`, or at module level when it is null. The
    // expression must run up to a line end or the end of the text; a colon after it is an error.
    ScriptExprPtr ParseLoneExpression(ScriptProcedure* proc)
    {
        Scope scope;
        std::unordered_map<std::string, int> implicit;
        EnterLoneScope(scope, implicit, proc);
        ScriptExprPtr e = ParseExpr();
        if (Kind() != ScriptTok::End && Kind() != ScriptTok::NewLine)
            FailWith(kErrExpectEndOfStatement);
        BindLoneNames(scope, implicit, proc);
        return e;
    }

    // Reads statements to be run inside an existing frame of `proc`, or at module level when it is
    // null. Marking the scope as lone makes Declare record new names instead of adding slots to
    // the procedure.
    ScriptBlock ParseLoneStatements(ScriptProcedure* proc)
    {
        Scope scope;
        scope.lone = true;
        std::unordered_map<std::string, int> implicit;
        EnterLoneScope(scope, implicit, proc);
        ScriptBlock code;
        SkipSeparators();
        while (Kind() != ScriptTok::End) {
            code.push_back(ParseStatement());
            EndStatement();
            SkipSeparators();
        }
        BindLoneNames(scope, implicit, proc);
        return code;
    }

private:
    // Rebuilds the name tables of a procedure parsed earlier from its slot list. Slots below
    // declaredSlots hold the result, parameters and declared variables; those from there on are
    // implicit. With declaredSlots 2 and the names a, b, x, the locals are a and b, and x goes to
    // `implicit` as slot 2.
    void EnterLoneScope(Scope& scope, std::unordered_map<std::string, int>& implicit, ScriptProcedure* proc)
    {
        scope.proc = proc;
        // Declared names are the frame's; the implicit ones are looked up
        // when run, as in the procedure itself.
        if (proc) {
            for (size_t i = 0; i < proc->slotNames.size(); ++i) {
                auto& table = static_cast<int>(i) < proc->declaredSlots ? scope.locals : implicit;
                table.emplace(ScriptNameKey(proc->slotNames[i]), static_cast<int>(i));
            }
        }
        // The scope belongs to the caller, which must keep it alive for as long as the parser uses
        // it.
        m_scope = &scope;
    }

    // Binds names in the order locals, Me and class members, implicit slots, then globals and
    // procedures. It runs after the whole text is read, so `declared` already holds each name the
    // text declares.
    void BindLoneNames(Scope& scope, const std::unordered_map<std::string, int>& implicit, ScriptProcedure* proc)
    {
        for (ScriptNameExpr* n : scope.names) {
            std::string key = ScriptNameKey(n->name);
            auto it = scope.locals.find(key);
            if (it != scope.locals.end()) {
                n->bind = ScriptNameBind::Local;
                n->slot = it->second;
                // A name can only be found in `locals` when there is a procedure, because
                // EnterLoneScope fills that table from one; `proc` is therefore not null here.
                n->isConst = proc->slotConst[static_cast<size_t>(it->second)];
                // Slot 0 of a function is its result under the function's own name. The
                // procedure's index is kept beside the slot, so the same word can also stand for
                // the function itself.
                if (proc->isFunction && it->second == 0)
                    n->resultOf = IndexOf(proc);
                continue;
            }
            // In a class's procedure, its class's members and Me, as in the procedure itself.
            if (proc && proc->classIndex >= 0) {
                const ScriptClass& cls = *m_program.classes[static_cast<size_t>(proc->classIndex)];
                if (key == "ME") {
                    n->bind = ScriptNameBind::Me;
                    continue;
                }
                if (auto m = cls.memberIndex.find(key); m != cls.memberIndex.end()) {
                    n->bind = ScriptNameBind::Member;
                    n->slot = m->second;
                    continue;
                }
            }
            // No new implicit slot can be made in a running frame.
            auto im = implicit.find(key);
            if (im != implicit.end()) {
                // A known implicit slot is kept on the node even though the name may still become
                // a global or a procedure; ResolveModuleName replaces it only when it finds one.
                n->slot = im->second;
            } else {
                // Two marker values stand in for a slot number: one for a name this text declares
                // itself, the other for a name that has no slot at all.
                n->slot = scope.declared.count(key) ? kScriptSlotDeclaredHere : kScriptSlotLone;
                if (proc) {
                    // Looked up when run: an earlier Execute may have made it a local.
                    n->bind = ScriptNameBind::Dynamic;
                    continue;
                }
            }
            // Reached by names with an implicit slot, and by names that have no slot when the text
            // runs at module level.
            ResolveModuleName(*n);
        }
    }

    // A procedure's index (a class's are not in the program's index of names).
    int IndexOf(const ScriptProcedure* proc) const
    {
        // Searches by address, not by name, so it also finds class procedures and procedures whose
        // name was later taken over. Gives -1 for a procedure the program does not own.
        for (size_t i = 0; i < m_program.procedures.size(); ++i)
            if (m_program.procedures[i].get() == proc)
                return static_cast<int>(i);
        return -1;
    }

    // --- tokens ------------------------------------------------------------
    const ScriptToken& Tok(int ahead = 0) const
    {
        // Looking past the end gives the last token again, so lookahead needs no bounds check at
        // the call. The list must not be empty, and its last token has to be End, on which the
        // reading loops stop.
        size_t i = m_i + static_cast<size_t>(ahead);
        return i < m_t.size() ? m_t[i] : m_t.back();
    }
    ScriptTok Kind(int ahead = 0) const { return Tok(ahead).kind; }
    bool Is(ScriptTok k) const { return Kind() == k; }
    // Takes the current token if it is of kind `k`; otherwise leaves the position alone, so that
    // calls can be chained as alternatives.
    bool Accept(ScriptTok k)
    {
        if (!Is(k))
            return false;
        ++m_i;
        return true;
    }
    void ExpectToken(ScriptTok k, int error)
    {
        if (!Accept(k))
            FailWith(error);
    }
    // Reports the current token's place. Code that has already moved on, and wants to point at an
    // earlier token, throws ScriptSyntaxError itself. Since this does not return, switch cases can
    // end with it and need no break.
    [[noreturn]] void FailWith(int number) const
    {
        const ScriptToken& t = Tok();
        throw ScriptSyntaxError{number, t.line, t.column};
    }

    // Inside a one-line If, Else ends a statement too, so that in "If c Then a Else b" the
    // arguments of a do not run into Else. Elsewhere Else gets no such treatment.
    bool AtStatementEnd() const
    {
        ScriptTok k = Kind();
        return k == ScriptTok::NewLine || k == ScriptTok::Colon || k == ScriptTok::End ||
               (m_inlineIf > 0 && k == ScriptTok::KwElse);
    }
    // Only checks and takes nothing. The separator stays for SkipSeparators or, in a one-line If,
    // for ParseInlineStatements, which needs to see whether it is a colon or a line end.
    void EndStatement()
    {
        if (!AtStatementEnd())
            FailWith(kErrExpectEndOfStatement);
    }
    void SkipSeparators()
    {
        while (Is(ScriptTok::NewLine) || Is(ScriptTok::Colon))
            ++m_i;
    }
    // Words that are keywords only where a statement gives them a meaning
    // (On Error, Option Explicit, a For loop's increment) and names anywhere else.
    static bool IsNameWord(ScriptTok k)
    {
        return k == ScriptTok::Ident || k == ScriptTok::KwError || k == ScriptTok::KwExplicit || k == ScriptTok::KwStep;
    }
    CString TakeName()
    {
        if (!IsNameWord(Kind()))
            FailWith(kErrExpectIdent);
        // The text is returned as written, so messages and slot names keep the script's spelling;
        // comparing it needs ScriptNameKey.
        return m_t[m_i++].text;
    }
    // A word that is no keyword of the lexer (Default, Get, Let), compared without regard to case.
    bool IsWord(const char* upper) const { return Is(ScriptTok::Ident) && ScriptNameKey(Tok().text) == upper; }

    // Counts one level of recursion for as long as the object lives. Functions that can call
    // themselves through nested text hold one, so deeply nested input ends in a syntax error at a
    // fixed depth.
    struct Nest {
        explicit Nest(Parser& p) : parser(p)
        {
            if (++parser.m_depth > kScriptMaxNesting)
                parser.FailWith(kErrOutOfStack);
        }
        ~Nest() { --parser.m_depth; }
        Parser& parser;
    };

    // Records that `child` hangs under `parent`.
    void Grow(ScriptExpr& parent, const ScriptExpr& child)
    {
        if (child.height + 1 > parent.height) {
            parent.height = child.height + 1;
            if (parent.height > kScriptMaxExprHeight)
                throw ScriptSyntaxError{kErrOutOfStack, parent.line, parent.column};
        }
    }

    // Creates a node placed at token `at`, which is the position that errors about the node will
    // show.
    template <class T>
    std::unique_ptr<T> Make(const ScriptToken& at)
    {
        auto n = std::make_unique<T>();
        n->line = at.line;
        n->column = at.column;
        return n;
    }

    // Creates a name that still has to be bound and enters it in the current scope. A node made
    // with Make alone is not on that list, so its creator must set bind and slot itself.
    std::unique_ptr<ScriptNameExpr> MakeName(const ScriptToken& at, const CString& name)
    {
        auto n = Make<ScriptNameExpr>(at);
        n->name = name;
        m_scope->names.push_back(n.get());
        return n;
    }

    // --- declarations --------------------------------------------------------
    int Declare(const CString& name, bool isConst, const ScriptToken& at)
    {
        std::string key = ScriptNameKey(name);
        if (m_scope->lone) {
            // The running frame's slots are fixed: the name is made when run.
            if (m_scope->locals.count(key) || !m_scope->declared.insert(key).second)
                throw ScriptSyntaxError{kErrNameRedefined, at.line, at.column};
            return -1;
        }
        if (m_scope->proc) {
            ScriptProcedure& p = *m_scope->proc;
            // Only this procedure's own names are checked, so a local may hide a global or a
            // procedure of the same name.
            if (m_scope->locals.count(key))
                throw ScriptSyntaxError{kErrNameRedefined, at.line, at.column};
            // The slot is the position in slotNames. slotConst is indexed the same way, so both
            // must grow together. After "Function F(a)", a first "Dim x" gets slot 2, behind the
            // result in 0 and the parameter in 1.
            int slot = static_cast<int>(p.slotNames.size());
            p.slotNames.push_back(name);
            p.slotConst.push_back(isConst);
            m_scope->locals.emplace(key, slot);
            return slot;
        }
        // At module level variables and procedures share one set of names; ParseProcedure makes
        // the matching check in the other direction.
        if (m_program.globalIndex.count(key) || m_program.procedureIndex.count(key))
            throw ScriptSyntaxError{kErrNameRedefined, at.line, at.column};
        int slot = static_cast<int>(m_program.globalNames.size());
        m_program.globalNames.push_back(name);
        m_program.globalConst.push_back(isConst);
        m_program.globalIndex.emplace(key, slot);
        return slot;
    }

    // --- module level ----------------------------------------------------------
    void ParseModuleStatement(ScriptBlock& code)
    {
        const ScriptToken& t = Tok();
        switch (t.kind) {
        case ScriptTok::KwOption:
            ++m_i;
            if (!Accept(ScriptTok::KwExplicit))
                FailWith(kErrSyntax);
            m_program.optionExplicit = true;
            return;
        case ScriptTok::KwSub:
        case ScriptTok::KwFunction:
            ParseProcedure();
            return;
        case ScriptTok::KwClass:
            ParseClass();
            return;
        case ScriptTok::KwPublic:
        case ScriptTok::KwPrivate:
            // The scope word has no effect here beyond being accepted: it is passed over, and what
            // follows decides between a procedure, constants and variables.
            ++m_i;
            if (Is(ScriptTok::KwSub) || Is(ScriptTok::KwFunction)) {
                ParseProcedure();
                return;
            }
            if (Is(ScriptTok::KwConst)) {
                code.push_back(ParseConst());
                return;
            }
            if (Is(ScriptTok::KwProperty))
                FailWith(kErrNotInClass);
            // Public or Private has already been taken. ParseDimList gets that token for its
            // position and steps over it only if it is Dim.
            code.push_back(ParseDimList(t));
            return;
        default:
            code.push_back(ParseStatement());
        }
    }

    // A Sub, a Function or (in a class) a Property Get, Let or Set.
    void ParseProcedure(bool isPublic = true, bool isDefault = false)
    {
        const ScriptToken& head = Tok();
        bool isProperty = head.kind == ScriptTok::KwProperty;
        ++m_i;
        // A plain Sub or Function stays at Get, so in a class its index is stored in the same
        // field of the member as a Property Get.
        enum { Get, Let, Set } accessor = Get;
        if (isProperty) {
            if (!m_class)
                throw ScriptSyntaxError{kErrNotInClass, head.line, head.column};
            if (IsWord("LET"))
                accessor = Let;
            else if (Is(ScriptTok::KwSet))
                accessor = Set;
            else if (!IsWord("GET"))
                FailWith(kErrExpectPropertyKind);
            ++m_i;
        }
        bool isFunction = isProperty ? accessor == Get : head.kind == ScriptTok::KwFunction;
        bool classEvent = false;
        const ScriptToken& nameTok = Tok();
        CString name = TakeName();
        std::string key = ScriptNameKey(name);
        // The index the procedure will have once it is pushed below. It is entered in the tables
        // before the body is read, and nothing may be added to `procedures` in between.
        int index = static_cast<int>(m_program.procedures.size());
        if (m_class) {
            if (isDefault && !isPublic)
                throw ScriptSyntaxError{kErrDefaultNotPublic, head.line, head.column};
            if (isDefault && isProperty && accessor != Get)
                throw ScriptSyntaxError{kErrDefaultNotGet, head.line, head.column};
            // For the second accessor of a property the member already exists: `added` is false
            // and the new index goes into the same member.
            auto [it, added] = m_class->memberIndex.emplace(key, static_cast<int>(m_class->members.size()));
            if (added) {
                m_class->members.emplace_back();
                m_class->members.back().name = name;
                m_class->members.back().isPublic = isPublic;
            }
            ScriptClassMember& member = m_class->members[static_cast<size_t>(it->second)];
            int& slot = accessor == Get ? member.get : accessor == Let ? member.let : member.set;
            // Only a property's accessors share a name.
            if (member.field >= 0 || slot >= 0 || (!added && !isProperty))
                throw ScriptSyntaxError{kErrNameRedefined, nameTok.line, nameTok.column};
            slot = index;
            if (isDefault) {
                if (m_class->defaultMember >= 0)
                    throw ScriptSyntaxError{kErrTwoDefaults, head.line, head.column};
                m_class->defaultMember = it->second;
            }
            // Only a Sub counts as one of the two class events; a Function or Property of that
            // name is an ordinary member. Its parameters are checked later, once they have been
            // read.
            if (!isProperty && !isFunction && (key == "CLASS_INITIALIZE" || key == "CLASS_TERMINATE")) {
                (key == "CLASS_INITIALIZE" ? m_class->initialize : m_class->terminate) = index;
                classEvent = true;
            }
        } else {
            // Defined again in the same text, the later procedure is the one the
            // name calls; the earlier one stays, unreachable, for the names
            // already pending in it.
            auto known = m_program.procedureIndex.find(key);
            // With 5 procedures in the program before this text, an entry with index 3 comes from
            // an earlier text and makes the name an error, while index 6 was defined in this one
            // and is replaced.
            bool again = known != m_program.procedureIndex.end() && known->second >= m_firstProc;
            if ((known != m_program.procedureIndex.end() && !again) || m_program.globalIndex.count(key))
                throw ScriptSyntaxError{kErrNameRedefined, nameTok.line, nameTok.column};
            if (again)
                m_program.procedureIndex.erase(known);
            m_program.procedureIndex.emplace(key, index);
        }
        auto proc = std::make_unique<ScriptProcedure>();
        proc->name = name;
        proc->isFunction = isFunction;
        proc->line = head.line;
        proc->classIndex = m_class ? m_classNumber : -1;
        // Remains valid after the move, and while the vector grows, because the vector holds
        // pointers and the procedure itself stays where it is.
        ScriptProcedure* p = proc.get();
        m_program.procedures.push_back(std::move(proc));

        Scope scope;
        scope.proc = p;
        scope.procIndex = index;
        Scope* outer = m_scope;
        m_scope = &scope;
        // The result lives in slot 0 under the function's name, so "F = 3" inside F is an ordinary
        // assignment to a local. This has to come before the parameters: in "Function F(a, b)" F
        // is slot 0, a is 1, b is 2 and firstParam is 1, while for a Sub firstParam is 0.
        if (isFunction) {
            p->slotNames.push_back(name);
            p->slotConst.push_back(false);
            scope.locals.emplace(key, 0);
        }
        p->firstParam = static_cast<int>(p->slotNames.size());
        if (Accept(ScriptTok::LParen)) {
            if (!Is(ScriptTok::RParen)) {
                do {
                    bool byVal = false;
                    // Without a keyword, a parameter is taken by reference.
                    if (Accept(ScriptTok::KwByVal))
                        byVal = true;
                    else
                        Accept(ScriptTok::KwByRef);
                    const ScriptToken& pt = Tok();
                    CString pname = TakeName();
                    // Empty parentheses after a parameter's name are accepted and leave no trace
                    // in the tree.
                    if (Accept(ScriptTok::LParen))
                        ExpectToken(ScriptTok::RParen, kErrExpectRParen);
                    p->params.push_back({pname, byVal});
                    // Parameters are declared in order, so their slots follow one another from
                    // firstParam. This also refuses a parameter named twice, or named like its own
                    // function.
                    Declare(pname, false, pt);
                } while (Accept(ScriptTok::Comma));
            }
            ExpectToken(ScriptTok::RParen, kErrExpectRParen);
        }
        if (classEvent && !p->params.empty())
            throw ScriptSyntaxError{kErrClassEventArguments, head.line, head.column};
        // Let and Set receive the assigned value as a parameter, so they need at least one.
        if (isProperty && accessor != Get && p->params.empty())
            throw ScriptSyntaxError{kErrPropertyNeedsArgument, head.line, head.column};
        EndStatement();
        // Tells the Exit statement which kind of procedure surrounds it. It has to be set before
        // the body is read and is cleared after it, so that module code accepts no Exit Sub or the
        // like.
        m_procKind = isProperty   ? ScriptExitStmt::Property
                     : isFunction ? ScriptExitStmt::Function
                                  : ScriptExitStmt::Sub;
        // Any End stops the body here. Those of If, Select and With inside it are taken by their
        // own parse functions, so the one seen is the procedure's.
        p->body = ParseBlock([&] { return Is(ScriptTok::KwEnd); });
        m_procKind = -1;
        if (!Accept(ScriptTok::KwEnd))
            FailWith(kErrExpectEnd);
        if (isProperty) {
            if (!Accept(ScriptTok::KwProperty))
                FailWith(kErrExpectProperty);
        } else if (!Accept(isFunction ? ScriptTok::KwFunction : ScriptTok::KwSub)) {
            FailWith(isFunction ? kErrExpectFunction : kErrExpectSub);
        }
        // Must be stored before the implicit slots are appended below: EnterLoneScope uses this
        // number to tell the two kinds apart.
        p->declaredSlots = static_cast<int>(p->slotNames.size());

        // Names not declared here: implicit slots, resolved at the end.
        std::unordered_map<std::string, int> implicit;
        // Binding waits for the end of the body, so a name used above its Dim, or declared inside
        // a nested block, is still the same local throughout the procedure.
        for (ScriptNameExpr* n : scope.names) {
            std::string k = ScriptNameKey(n->name);
            auto it = scope.locals.find(k);
            if (it != scope.locals.end()) {
                n->bind = ScriptNameBind::Local;
                n->slot = it->second;
                n->isConst = p->slotConst[static_cast<size_t>(it->second)];
                if (isFunction && it->second == 0)
                    n->resultOf = index;
                continue;
            }
            if (m_class && k == "ME") {
                n->bind = ScriptNameBind::Me;
                continue;
            }
            // Each distinct undeclared name gets one further slot, shared by its uses: with 3
            // declared slots, x gets 3, y gets 4, and a second x gets 3 again. If the name later
            // proves to be a global, a procedure or a member, the node's slot is overwritten and
            // the reserved one stays in the frame.
            auto [slot, added] = implicit.emplace(k, static_cast<int>(p->slotNames.size()));
            if (added) {
                p->slotNames.push_back(n->name);
                p->slotConst.push_back(false);
            }
            n->slot = slot->second;
            // In a class, the class's members come first: known at its end.
            (m_class ? m_classNames : m_pending).push_back(n);
        }
        // `scope` ends with this function, so the outer scope must be back in place before
        // anything else is read.
        m_scope = outer;
    }

    // Reads a class up to End Class. While m_class is set, ParseProcedure files its procedures as
    // members. The names those procedures leave open are matched here at the end, so a method may
    // use a member written below it.
    void ParseClass()
    {
        const ScriptToken& head = Tok();
        ++m_i;
        const ScriptToken& nameTok = Tok();
        CString name = TakeName();
        std::string key = ScriptNameKey(name);
        if (m_program.classIndex.count(key))
            throw ScriptSyntaxError{kErrNameRedefined, nameTok.line, nameTok.column};
        auto cls = std::make_unique<ScriptClass>();
        cls->name = name;
        m_classNumber = static_cast<int>(m_program.classes.size());
        m_program.classIndex.emplace(key, m_classNumber);
        // Points at the object, not at the unique_ptr, and so stays good after the move on the
        // next line.
        m_class = cls.get();
        m_program.classes.push_back(std::move(cls));
        m_classNames.clear();
        EndStatement();
        SkipSeparators();
        while (!Is(ScriptTok::KwEnd)) {
            // Text that ends inside the class is reported at the word Class, which tells more than
            // the position of the last line.
            if (Is(ScriptTok::End))
                throw ScriptSyntaxError{kErrExpectEnd, head.line, head.column};
            ParseClassMember();
            EndStatement();
            SkipSeparators();
        }
        ++m_i;
        ExpectToken(ScriptTok::KwClass, kErrExpectClass);
        // Members go before globals and procedures of the same name. Names that match no member
        // move to m_pending and are looked up at the end of the text.
        for (ScriptNameExpr* n : m_classNames) {
            auto it = m_class->memberIndex.find(ScriptNameKey(n->name));
            if (it != m_class->memberIndex.end()) {
                n->bind = ScriptNameBind::Member;
                n->slot = it->second;
                n->isConst = m_class->members[static_cast<size_t>(it->second)].constant != nullptr;
            } else {
                m_pending.push_back(n);
            }
        }
        m_classNames.clear();
        // From here on a Sub or Function is a module procedure again, and a Property is an error.
        m_class = nullptr;
    }

    // [Public [Default] | Private] Sub/Function/Property, or variables:
    // Public, Private or Dim name[(bounds)], ...
    void ParseClassMember()
    {
        const ScriptToken& t = Tok();
        bool isPublic = true, isDefault = false, scoped = false;
        if (Accept(ScriptTok::KwPublic)) {
            scoped = true;
            if (IsWord("DEFAULT")) {
                ++m_i;
                isDefault = true;
            }
        } else if (Accept(ScriptTok::KwPrivate)) {
            scoped = true;
            isPublic = false;
            if (IsWord("DEFAULT"))
                throw ScriptSyntaxError{kErrDefaultNotPublic, t.line, t.column};
        }
        if (Is(ScriptTok::KwSub) || Is(ScriptTok::KwFunction) || Is(ScriptTok::KwProperty)) {
            ParseProcedure(isPublic, isDefault);
            return;
        }
        // Default can only mark a procedure, so "Public Default x" is refused here.
        if (isDefault)
            FailWith(kErrExpectProperty);
        // A constant is stored as a member with a ready value expression and takes a field number
        // like a variable. `member.constant` being set is what marks it as read-only when names
        // are bound.
        if (Accept(ScriptTok::KwConst)) {
            do {
                const ScriptToken& nt = Tok();
                ScriptClassMember member;
                member.name = TakeName();
                member.isPublic = isPublic;
                ExpectToken(ScriptTok::Eq, kErrExpectEq);
                member.constant = ParseConstValue();
                AddField(std::move(member), nt);
            } while (Accept(ScriptTok::Comma));
            return;
        }
        // Public or Private alone can introduce variables; without either of them the word Dim is
        // required.
        if (!scoped && !Accept(ScriptTok::KwDim))
            FailWith(kErrExpectStatement);
        do {
            const ScriptToken& nt = Tok();
            CString name = TakeName();
            ScriptClassMember member;
            member.name = name;
            member.isPublic = isPublic;
            if (Accept(ScriptTok::LParen)) {
                member.isArray = true;
                if (!Is(ScriptTok::RParen)) {
                    do {
                        // Bounds in a class have to be whole-number literals from 0 up to the
                        // largest value a LONG holds, whereas ParseDimList accepts expressions.
                        // Empty parentheses leave `bounds` empty.
                        if (!Is(ScriptTok::Integer) || Tok().intValue < 0 || Tok().intValue > 0x7FFFFFFF)
                            FailWith(kErrExpectLiteral);
                        member.bounds.push_back(static_cast<LONG>(Tok().intValue));
                        ++m_i;
                    } while (Accept(ScriptTok::Comma));
                }
                ExpectToken(ScriptTok::RParen, kErrExpectRParen);
            }
            AddField(std::move(member), nt);
        } while (Accept(ScriptTok::Comma));
    }

    // Gives the member two numbers: its position among all members, and a field number that counts
    // variables and constants only. In a class with a Sub followed by a variable x, x is member 1
    // and field 0.
    void AddField(ScriptClassMember member, const ScriptToken& at)
    {
        int index = static_cast<int>(m_class->members.size());
        auto [it, added] = m_class->memberIndex.emplace(ScriptNameKey(member.name), index);
        if (!added)
            throw ScriptSyntaxError{kErrNameRedefined, at.line, at.column};
        member.field = m_class->fieldCount++;
        m_class->members.push_back(std::move(member));
    }

    // Module-level names have no frame, so their slot is cleared to -1. Names queued by
    // ParseProcedure keep their implicit slot instead.
    void ResolvePending(const std::vector<ScriptNameExpr*>& names)
    {
        for (ScriptNameExpr* n : names) {
            n->slot = -1;
            m_pending.push_back(n);
        }
    }

    // Looks among the globals first, then the procedures. A name found in neither becomes Dynamic
    // and keeps the slot it came with, for the lookup at run time.
    void ResolveModuleName(ScriptNameExpr& n)
    {
        std::string key = ScriptNameKey(n.name);
        if (auto g = m_program.globalIndex.find(key); g != m_program.globalIndex.end()) {
            n.bind = ScriptNameBind::Global;
            n.slot = g->second;
            n.isConst = m_program.globalConst[static_cast<size_t>(g->second)];
        } else if (auto pr = m_program.procedureIndex.find(key); pr != m_program.procedureIndex.end()) {
            n.bind = ScriptNameBind::Proc;
            n.slot = pr->second;
        } else {
            n.bind = ScriptNameBind::Dynamic;
        }
    }

    // --- blocks and statements ---------------------------------------------
    template <class Stop>
    ScriptBlock ParseBlock(Stop stop)
    {
        Nest nest(*this);
        ScriptBlock block;
        SkipSeparators();
        while (!stop()) {
            if (Is(ScriptTok::End))
                return block; // the caller reports what it expected
            // At module level a procedure may stand inside a block. A scope word before it is
            // skipped so that the next test sees Sub or Function.
            if (!m_scope->proc && (Is(ScriptTok::KwPublic) || Is(ScriptTok::KwPrivate)) &&
                (Kind(1) == ScriptTok::KwSub || Kind(1) == ScriptTok::KwFunction))
                ++m_i;
            if (!m_scope->proc && (Is(ScriptTok::KwSub) || Is(ScriptTok::KwFunction))) {
                ParseNestedProcedure();
                EndStatement();
                SkipSeparators();
                continue;
            }
            block.push_back(ParseStatement());
            EndStatement();
            SkipSeparators();
        }
        return block;
    }

    // A procedure written inside a block of module code (If, a loop) is
    // defined with the text, whether the block runs or not.
    void ParseNestedProcedure()
    {
        // The procedure starts with no loops around it: an Exit For in its body must not count the
        // module-level For that happens to enclose the definition. The counts come back afterwards
        // for the rest of the block.
        int loops = m_loops, doDepth = m_doDepth, forDepth = m_forDepth;
        m_loops = m_doDepth = m_forDepth = 0;
        ParseProcedure();
        m_loops = loops;
        m_doDepth = doDepth;
        m_forDepth = forDepth;
    }

    // Statements up to the end of the line (or Else) of a one-line If.
    ScriptBlock ParseInlineStatements()
    {
        // Reads at least one statement, then one more after each colon. A colon directly before
        // the line end or Else closes the list, as in "If c Then a : Else b". No line end is
        // taken.
        ScriptBlock block;
        ++m_inlineIf;
        while (true) {
            block.push_back(ParseStatement());
            if (Accept(ScriptTok::Colon)) {
                if (Is(ScriptTok::NewLine) || Is(ScriptTok::End) || Is(ScriptTok::KwElse))
                    break;
                continue;
            }
            break;
        }
        --m_inlineIf;
        return block;
    }

    // Reads one statement, choosing by its first token, and leaves its separator in place. The
    // caller is expected to check with EndStatement, because what may follow depends on where the
    // statement stands.
    ScriptStmtPtr ParseStatement()
    {
        Nest nest(*this);
        const ScriptToken& t = Tok();
        switch (t.kind) {
        case ScriptTok::Ident:
        case ScriptTok::KwError:
        case ScriptTok::KwExplicit:
        case ScriptTok::KwStep:
            return ParseNameStatement();
        case ScriptTok::KwCall: {
            ++m_i;
            auto s = Make<ScriptCallStmt>(t);
            ScriptExprPtr e = ParsePostfix(ParseHeadName());
            // In "Call f(a, b)" the outermost argument list becomes the statement's own. Its
            // arguments stay as written, unlike those of "f(a)" without Call, which
            // ParseNameStatement wraps so that they pass by value.
            if (e->kind == ScriptExprKind::Call) {
                auto* c = static_cast<ScriptCallExpr*>(e.get());
                s->target = std::move(c->target);
                s->args = std::move(c->args);
            } else {
                s->target = std::move(e);
            }
            return s;
        }
        case ScriptTok::KwSet: {
            ++m_i;
            auto s = Make<ScriptAssignStmt>(t);
            s->kind = ScriptStmtKind::Set;
            s->target = ParsePostfix(ParseHeadName());
            ExpectToken(ScriptTok::Eq, kErrExpectEq);
            s->value = ParseExpr();
            return s;
        }
        case ScriptTok::KwDim:
            return ParseDimList(t);
        case ScriptTok::KwReDim:
            return ParseReDim();
        case ScriptTok::KwErase: {
            ++m_i;
            auto s = Make<ScriptDimStmt>(t);
            s->kind = ScriptStmtKind::Erase;
            do {
                ScriptDimItem item;
                // Erase takes plain names here, neither elements nor members.
                const ScriptToken& nt = Tok();
                item.name = MakeName(nt, TakeName());
                s->items.push_back(std::move(item));
            } while (Accept(ScriptTok::Comma));
            return s;
        }
        case ScriptTok::KwConst:
            return ParseConst();
        case ScriptTok::KwIf:
            return ParseIf();
        case ScriptTok::KwSelect:
            return ParseSelect();
        case ScriptTok::KwFor:
            return ParseFor();
        case ScriptTok::KwDo:
            return ParseDo();
        case ScriptTok::KwWith:
            return ParseWith();
        case ScriptTok::Dot:
            if (IsWithMember())
                return ParseNameStatement();
            FailWith(kErrExpectStatement);
        case ScriptTok::KwWhile: {
            ++m_i;
            auto s = Make<ScriptLoopStmt>(t);
            s->kind = ScriptStmtKind::While;
            s->test = ScriptLoopStmt::WhileTop;
            s->condition = ParseExpr();
            EndStatement();
            // A While loop does not raise m_doDepth, so an Exit Do inside it needs a Do further
            // out and is refused if there is none.
            ++m_loops;
            s->body = ParseBlock([&] { return Is(ScriptTok::KwWend); });
            --m_loops;
            ExpectToken(ScriptTok::KwWend, kErrExpectWend);
            return s;
        }
        case ScriptTok::KwExit: {
            ++m_i;
            auto s = Make<ScriptExitStmt>(t);
            if (Accept(ScriptTok::KwDo)) {
                // An Exit without a matching loop around it is a syntax error at the word Exit,
                // found before anything runs.
                if (m_doDepth == 0)
                    throw ScriptSyntaxError{kErrInvalidExit, t.line, t.column};
                s->what = ScriptExitStmt::Do;
            } else if (Accept(ScriptTok::KwFor)) {
                if (m_forDepth == 0)
                    throw ScriptSyntaxError{kErrInvalidExit, t.line, t.column};
                s->what = ScriptExitStmt::For;
            } else if (Is(ScriptTok::KwSub) || Is(ScriptTok::KwFunction) || Is(ScriptTok::KwProperty)) {
                ScriptExitStmt::What w = Is(ScriptTok::KwSub)        ? ScriptExitStmt::Sub
                                         : Is(ScriptTok::KwFunction) ? ScriptExitStmt::Function
                                                                     : ScriptExitStmt::Property;
                ++m_i;
                // The kind has to match exactly: Exit Sub inside a Function is refused, and so is
                // either of them in module code.
                if (m_procKind != w)
                    throw ScriptSyntaxError{kErrInvalidExit, t.line, t.column};
                s->what = w;
            } else {
                FailWith(kErrSyntax);
            }
            return s;
        }
        case ScriptTok::KwOn: {
            ++m_i;
            auto s = Make<ScriptOnErrorStmt>(t);
            ExpectToken(ScriptTok::KwError, kErrSyntax);
            // Two forms are accepted: On Error Resume Next and On Error GoTo 0.
            if (Accept(ScriptTok::KwResume)) {
                ExpectToken(ScriptTok::KwNext, kErrSyntax);
                s->resumeNext = true;
            } else if (Accept(ScriptTok::KwGoTo)) {
                if (!(Is(ScriptTok::Integer) && Tok().intValue == 0))
                    FailWith(kErrSyntax);
                ++m_i;
                s->resumeNext = false;
            } else {
                FailWith(kErrSyntax);
            }
            return s;
        }
        case ScriptTok::KwExecute:
        case ScriptTok::KwExecuteGlobal: {
            ++m_i;
            auto s = Make<ScriptExecuteStmt>(t);
            s->global = t.kind == ScriptTok::KwExecuteGlobal;
            s->text = ParseExpr();
            return s;
        }
        case ScriptTok::KwRandomize: {
            ++m_i;
            auto s = Make<ScriptRandomizeStmt>(t);
            // Without an argument `seed` is left unset.
            if (!AtStatementEnd())
                s->seed = ParseExpr();
            return s;
        }
        case ScriptTok::KwOption:
            FailWith(kErrExpectStatement); // only at the top of the text
        case ScriptTok::KwSub:
        case ScriptTok::KwFunction:
        case ScriptTok::KwPublic:
        case ScriptTok::KwPrivate:
            if (m_scope->proc)
                FailWith(kErrExpectStatement);
            FailWith(kErrSyntax);
        case ScriptTok::KwProperty:
            if (m_scope->proc)
                FailWith(kErrExpectStatement);
            FailWith(kErrNotInClass);
        default:
            FailWith(kErrExpectStatement);
        }
    }

    // A statement that starts with a name: an assignment or a call.
    ScriptStmtPtr ParseNameStatement()
    {
        // A name can begin "a = 1", "f x, y", "f(x)" or "f (x) + 1, y", and these look alike up to
        // the closing parenthesis. The chain is therefore read as if the parenthesis were an
        // argument list; if what follows does not fit, the position goes back to that parenthesis
        // and the arguments are read from there.
        const ScriptToken& t = Tok();
        size_t start = m_i;
        size_t lastParen = 0;
        size_t namesBeforeParen = 0;
        ScriptExprPtr name = ParseHeadName();
        size_t namesAfterName = m_scope->names.size();
        ScriptExprPtr e = ParsePostfix(std::move(name), &lastParen, &namesBeforeParen);
        // The first "=" after the chain assigns; any later one compares. "a = b = c" stores the
        // outcome of b = c in a.
        if (Is(ScriptTok::Eq)) {
            ++m_i;
            auto s = Make<ScriptAssignStmt>(t);
            s->target = std::move(e);
            s->value = ParseExpr();
            return s;
        }
        auto s = Make<ScriptCallStmt>(t);
        if (m_t[start + 1].kind == ScriptTok::LParen && m_t[start + 1].spaceBefore && IsCallOfCall(*e)) {
            // "Print (x)(1), 2": the first parenthesis opens the first
            // argument, an element of (x).
            while (e->kind == ScriptExprKind::Call)
                e = std::move(static_cast<ScriptCallExpr&>(*e).target);
            // Back to the first parenthesis, keeping only the name in front. The names met in the
            // discarded lists must leave the scope, as their nodes are gone and would otherwise be
            // bound through dangling pointers.
            m_i = start + 1;
            m_scope->names.resize(namesAfterName);
            s->target = std::move(e);
            ParseArgumentList(s->args);
            return s;
        }
        if (AtStatementEnd()) {
            if (e->kind == ScriptExprKind::Call && lastParen) {
                // f(x) as a statement: one argument, passed by value; more
                // need Call.
                auto* c = static_cast<ScriptCallExpr*>(e.get());
                // "f(a, b)" as a statement is refused with the place of the parenthesis, while
                // "f(a)" and "f()" pass.
                if (c->args.size() > 1) {
                    const ScriptToken& at = m_t[lastParen];
                    throw ScriptSyntaxError{kErrParensCallingSub, at.line, at.column};
                }
                s->target = std::move(c->target);
                for (ScriptExprPtr& a : c->args) {
                    if (a->kind == ScriptExprKind::Missing) {
                        s->args.push_back(std::move(a));
                        continue;
                    }
                    // The Paren node makes the argument a value of its own, so that "f(x)" or "f
                    // (x)" gives f no way to change x.
                    auto p = std::make_unique<ScriptUnaryExpr>(ScriptExprKind::Paren);
                    p->line = a->line;
                    p->column = a->column;
                    p->operand = std::move(a);
                    s->args.push_back(std::move(p));
                }
                return s;
            }
            s->target = std::move(e);
            return s;
        }
        if (e->kind == ScriptExprKind::Call && lastParen) {
            // "f (a) + 1, b": the parenthesis opened the first argument.
            auto* c = static_cast<ScriptCallExpr*>(e.get());
            ScriptExprPtr target = std::move(c->target);
            // For "f (a) + 1, b" the reading resumes at "(", so (a) + 1 becomes the first argument
            // and b the second. The scope's list is cut back to the names before the parenthesis,
            // which keeps f and drops a; reading again enters a anew.
            m_i = lastParen;
            e = std::move(target); // the arguments' names go with them
            m_scope->names.resize(namesBeforeParen);
        }
        s->target = std::move(e);
        ParseArgumentList(s->args);
        return s;
    }

    // ".name" inside a With block: a member of its object.
    bool IsWithMember() const
    {
        // After the dot keywords count as names too, so an object's member may be called Next or
        // Loop.
        return m_withDepth > 0 && Is(ScriptTok::Dot) && (Kind(1) == ScriptTok::Ident || IsScriptKeyword(Kind(1)));
    }

    // The name a statement or an operand starts with: a plain name or a
    // member of the With object.
    ScriptExprPtr ParseHeadName()
    {
        const ScriptToken& t = Tok();
        if (!IsWithMember())
            return MakeName(t, TakeName());
        auto with = std::make_unique<ScriptExpr>(ScriptExprKind::WithObject);
        with->line = t.line;
        with->column = t.column;
        // IsWithMember has already looked at both tokens, so the dot and the name can be taken
        // together.
        const ScriptToken& nt = Tok(1);
        m_i += 2;
        auto m = Make<ScriptMemberExpr>(nt);
        Grow(*m, *with);
        // The member's name stays as text and is not entered in the scope, because it belongs to
        // the object and not to the script's variables.
        m->object = std::move(with);
        m->name = nt.text;
        return m;
    }

    // name(a)(b)...: argument lists only, more than one.
    static bool IsCallOfCall(const ScriptExpr& e)
    {
        // True for f(1)(2), false for f(1), and false for o.m(1)(2), whose innermost target is a
        // member and not a plain name.
        if (e.kind != ScriptExprKind::Call)
            return false;
        const ScriptExpr* inner = static_cast<const ScriptCallExpr&>(e).target.get();
        if (inner->kind != ScriptExprKind::Call)
            return false;
        while (inner->kind == ScriptExprKind::Call)
            inner = static_cast<const ScriptCallExpr*>(inner)->target.get();
        return inner->kind == ScriptExprKind::Name;
    }

    // Arguments of a call without parentheses, up to the statement's end.
    void ParseArgumentList(std::vector<ScriptExprPtr>& args)
    {
        // A place left empty between commas becomes a Missing node, so later arguments keep their
        // positions: "f a, , b" gives a, Missing, b, and "f a," gives a, Missing.
        while (true) {
            if (Is(ScriptTok::Comma)) {
                args.push_back(MakeMissing());
            } else {
                args.push_back(ParseExpr());
            }
            if (!Accept(ScriptTok::Comma))
                break;
            if (AtStatementEnd()) {
                args.push_back(MakeMissing());
                break;
            }
        }
    }

    ScriptExprPtr MakeMissing()
    {
        auto m = std::make_unique<ScriptExpr>(ScriptExprKind::Missing);
        m->line = Tok().line;
        m->column = Tok().column;
        return m;
    }

    // Declares variables and also produces a statement for them. `t` is either the Dim still to be
    // taken, or a Public or Private that the caller has already passed.
    ScriptStmtPtr ParseDimList(const ScriptToken& t)
    {
        if (t.kind == ScriptTok::KwDim)
            ++m_i;
        auto s = Make<ScriptDimStmt>(t);
        s->kind = ScriptStmtKind::Dim;
        do {
            ScriptDimItem item;
            const ScriptToken& nt = Tok();
            CString name = TakeName();
            if (Accept(ScriptTok::LParen)) {
                item.isArray = true;
                if (!Is(ScriptTok::RParen)) {
                    do {
                        item.bounds.push_back(ParseExpr());
                    } while (Accept(ScriptTok::Comma));
                }
                ExpectToken(ScriptTok::RParen, kErrExpectRParen);
            }
            int slot = Declare(name, false, nt);
            // In lone text there is no slot yet, so the name is entered in the scope for
            // BindLoneNames, which marks it as declared here.
            if (slot < 0) {
                item.name = MakeName(nt, name);
                s->items.push_back(std::move(item));
                continue;
            }
            // The slot is known, so the node is bound at once and kept off the scope's list.
            item.name = Make<ScriptNameExpr>(nt);
            item.name->name = name;
            item.name->bind = m_scope->proc ? ScriptNameBind::Local : ScriptNameBind::Global;
            item.name->slot = slot;
            s->items.push_back(std::move(item));
        } while (Accept(ScriptTok::Comma));
        return s;
    }

    // ReDim declares nothing: its names are bound like any other use, and an undeclared one in a
    // procedure gets an implicit slot. Unlike with Dim, at least one bound is required.
    ScriptStmtPtr ParseReDim()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        auto s = Make<ScriptDimStmt>(t);
        s->kind = ScriptStmtKind::ReDim;
        s->preserve = Accept(ScriptTok::KwPreserve);
        do {
            ScriptDimItem item;
            const ScriptToken& nt = Tok();
            item.name = MakeName(nt, TakeName());
            item.isArray = true;
            ExpectToken(ScriptTok::LParen, kErrExpectLParen);
            do {
                item.bounds.push_back(ParseExpr());
            } while (Accept(ScriptTok::Comma));
            ExpectToken(ScriptTok::RParen, kErrExpectRParen);
            s->items.push_back(std::move(item));
        } while (Accept(ScriptTok::Comma));
        return s;
    }

    // Declares the names as constant, which is how later uses of them get isConst. As in
    // ParseDimList, lone text gets unbound names and other scopes get names bound on the spot.
    ScriptStmtPtr ParseConst()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        auto s = Make<ScriptConstStmt>(t);
        do {
            const ScriptToken& nt = Tok();
            CString name = TakeName();
            ExpectToken(ScriptTok::Eq, kErrExpectEq);
            ScriptExprPtr value = ParseConstValue();
            int slot = Declare(name, true, nt);
            if (slot < 0) {
                s->items.emplace_back(MakeName(nt, name), std::move(value));
                continue;
            }
            auto n = Make<ScriptNameExpr>(nt);
            n->name = name;
            n->bind = m_scope->proc ? ScriptNameBind::Local : ScriptNameBind::Global;
            n->slot = slot;
            s->items.emplace_back(std::move(n), std::move(value));
        } while (Accept(ScriptTok::Comma));
        return s;
    }

    // A constant's value: a literal, possibly negated or parenthesised.
    ScriptExprPtr ParseConstValue()
    {
        // Signs and parentheses may be stacked: "-(5)" gives Negate over 5. A plus and the
        // parentheses leave no node behind. Operators such as "1 + 2" are not read, so the caller
        // stops at the sign.
        const ScriptToken& t = Tok();
        if (Accept(ScriptTok::Minus)) {
            auto n = Make<ScriptUnaryExpr>(t);
            n->kind = ScriptExprKind::Negate;
            n->operand = ParseConstValue();
            return n;
        }
        if (Accept(ScriptTok::Plus))
            return ParseConstValue();
        if (Accept(ScriptTok::LParen)) {
            ScriptExprPtr e = ParseConstValue();
            ExpectToken(ScriptTok::RParen, kErrExpectRParen);
            return e;
        }
        switch (t.kind) {
        case ScriptTok::Integer:
        case ScriptTok::Real:
        case ScriptTok::String:
        case ScriptTok::Date:
        case ScriptTok::KwTrue:
        case ScriptTok::KwFalse:
        case ScriptTok::KwEmpty:
        case ScriptTok::KwNull:
        case ScriptTok::KwNothing:
            return ParsePrimary();
        case ScriptTok::Ident:
            // A name is accepted only when it is one of the built-in constants; variables and the
            // script's own constants are refused.
            if (FindScriptConstant(t.text))
                return ParsePrimary();
            [[fallthrough]];
        default:
            FailWith(kErrExpectLiteral);
        }
    }

    ScriptStmtPtr ParseIf()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        auto s = Make<ScriptIfStmt>(t);
        ScriptExprPtr cond = ParseExpr();
        ExpectToken(ScriptTok::KwThen, kErrExpectThen);
        // What follows Then selects the form: a line end, a colon or the end of the text begins a
        // block that needs End If, and anything else is a one-line If.
        if (!Is(ScriptTok::NewLine) && !Is(ScriptTok::Colon) && !Is(ScriptTok::End)) {
            // One line: If c Then a : b Else d
            s->branches.emplace_back(std::move(cond), ParseInlineStatements());
            if (Accept(ScriptTok::KwElse)) {
                // An Else with nothing behind it on the line gives an empty else part. A second
                // Else directly after the first is passed on to ParseStatement, which refuses it.
                if (!AtStatementEnd() || Is(ScriptTok::KwElse))
                    s->elseBlock = ParseInlineStatements();
            }
            // A one-line If needs no End If, but one on the same line is accepted.
            if (Is(ScriptTok::KwEnd) && Kind(1) == ScriptTok::KwIf)
                m_i += 2;
            return s;
        }
        // End counts only when If follows, so a stray "End Sub" in the block is reported as a bad
        // statement at its own place.
        auto stop = [&] {
            return Is(ScriptTok::KwElseIf) || Is(ScriptTok::KwElse) || (Is(ScriptTok::KwEnd) && Kind(1) == ScriptTok::KwIf);
        };
        s->branches.emplace_back(std::move(cond), ParseBlock(stop));
        while (Accept(ScriptTok::KwElseIf)) {
            ScriptExprPtr c = ParseExpr();
            ExpectToken(ScriptTok::KwThen, kErrExpectThen);
            s->branches.emplace_back(std::move(c), ParseBlock(stop));
        }
        // Past Else only End If closes the block; another ElseIf or Else is then an error.
        if (Accept(ScriptTok::KwElse))
            s->elseBlock = ParseBlock([&] { return Is(ScriptTok::KwEnd) && Kind(1) == ScriptTok::KwIf; });
        if (!Accept(ScriptTok::KwEnd))
            FailWith(kErrExpectEnd);
        ExpectToken(ScriptTok::KwIf, kErrExpectIf);
        return s;
    }

    ScriptStmtPtr ParseSelect()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        ExpectToken(ScriptTok::KwCase, kErrExpectCase);
        auto s = Make<ScriptSelectStmt>(t);
        s->subject = ParseExpr();
        EndStatement();
        SkipSeparators();
        // Both a new Case and End Select close a branch. Neither is taken here, so the loop below
        // sees the next Case itself.
        auto stop = [&] { return Is(ScriptTok::KwCase) || (Is(ScriptTok::KwEnd) && Kind(1) == ScriptTok::KwSelect); };
        while (Accept(ScriptTok::KwCase)) {
            // Case Else has to be the last branch.
            if (s->hasElse)
                FailWith(kErrExpectEnd);
            if (Accept(ScriptTok::KwElse)) {
                s->hasElse = true;
                s->elseBlock = ParseBlock(stop);
                continue;
            }
            // One Case line may hold several tests: "Case 1, 3 To 5, Is > 9" gives a single value,
            // a range and a relation, all leading to the same block.
            std::vector<ScriptCaseTest> tests;
            do {
                ScriptCaseTest test;
                if (Accept(ScriptTok::KwIs)) {
                    test.kind = ScriptCaseTest::Is;
                    switch (Kind()) {
                    case ScriptTok::Eq: test.relation = ScriptRelation::Equal; break;
                    case ScriptTok::Ne: test.relation = ScriptRelation::NotEqual; break;
                    case ScriptTok::Lt: test.relation = ScriptRelation::Less; break;
                    case ScriptTok::Le: test.relation = ScriptRelation::LessEqual; break;
                    case ScriptTok::Gt: test.relation = ScriptRelation::Greater; break;
                    case ScriptTok::Ge: test.relation = ScriptRelation::GreaterEqual; break;
                    default: FailWith(kErrSyntax);
                    }
                    ++m_i;
                    // Reads an operand above the level of comparisons, so that a second relation
                    // in the same test is not absorbed.
                    test.first = ParseConcat();
                } else {
                    test.first = ParseExpr();
                    if (Accept(ScriptTok::KwTo)) {
                        test.kind = ScriptCaseTest::Range;
                        test.last = ParseExpr();
                    }
                }
                tests.push_back(std::move(test));
            } while (Accept(ScriptTok::Comma));
            s->cases.emplace_back(std::move(tests), ParseBlock(stop));
        }
        // Reached with something other than End when the text stops early, or when a statement
        // stands between Select Case and the first Case; the error number tells these two apart.
        if (!Accept(ScriptTok::KwEnd))
            FailWith(Is(ScriptTok::End) ? kErrExpectEnd : kErrExpectCase);
        ExpectToken(ScriptTok::KwSelect, kErrExpectSelect);
        return s;
    }

    ScriptStmtPtr ParseFor()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        if (Accept(ScriptTok::KwEach)) {
            auto s = Make<ScriptForStmt>(t);
            s->kind = ScriptStmtKind::ForEach;
            const ScriptToken& nt = Tok();
            // The loop variable is an ordinary name use. The loop does not declare it, so it may
            // be a local, a global or an implicit variable.
            s->variable = MakeName(nt, TakeName());
            ExpectToken(ScriptTok::KwIn, kErrSyntax);
            s->from = ParseExpr();
            EndStatement();
            ++m_forDepth;
            s->body = ParseBlock([&] { return Is(ScriptTok::KwNext); });
            --m_forDepth;
            ExpectToken(ScriptTok::KwNext, kErrExpectNext);
            // A name after Next is skipped without being compared with the loop's variable.
            if (Is(ScriptTok::Ident))
                ++m_i;
            return s;
        }
        auto s = Make<ScriptForStmt>(t);
        s->kind = ScriptStmtKind::For;
        const ScriptToken& nt = Tok();
        s->variable = MakeName(nt, TakeName());
        ExpectToken(ScriptTok::Eq, kErrExpectEq);
        s->from = ParseExpr();
        ExpectToken(ScriptTok::KwTo, kErrExpectTo);
        s->to = ParseExpr();
        // Step is a word the expression before it cannot continue with, so "To 10 Step 2" ends the
        // limit at 10. Where an operand is expected, the same word is a name. Without it `step`
        // stays unset.
        if (Accept(ScriptTok::KwStep))
            s->step = ParseExpr();
        EndStatement();
        ++m_forDepth;
        s->body = ParseBlock([&] { return Is(ScriptTok::KwNext); });
        --m_forDepth;
        ExpectToken(ScriptTok::KwNext, kErrExpectNext);
        if (Is(ScriptTok::Ident))
            ++m_i;
        return s;
    }

    // The condition stands after Do or after Loop, or is left out altogether for a loop that only
    // Exit or an error ends.
    ScriptStmtPtr ParseDo()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        auto s = Make<ScriptLoopStmt>(t);
        s->kind = ScriptStmtKind::Do;
        if (Accept(ScriptTok::KwWhile)) {
            s->test = ScriptLoopStmt::WhileTop;
            s->condition = ParseExpr();
        } else if (Accept(ScriptTok::KwUntil)) {
            s->test = ScriptLoopStmt::UntilTop;
            s->condition = ParseExpr();
        }
        EndStatement();
        ++m_doDepth;
        s->body = ParseBlock([&] { return Is(ScriptTok::KwLoop); });
        --m_doDepth;
        ExpectToken(ScriptTok::KwLoop, kErrExpectLoop);
        // The bottom condition is read only when there was none at the top. With both, the second
        // is left unread and the caller's EndStatement reports it.
        if (s->test == ScriptLoopStmt::None) {
            if (Accept(ScriptTok::KwWhile)) {
                s->test = ScriptLoopStmt::WhileBottom;
                s->condition = ParseExpr();
            } else if (Accept(ScriptTok::KwUntil)) {
                s->test = ScriptLoopStmt::UntilBottom;
                s->condition = ParseExpr();
            }
        }
        return s;
    }

    ScriptStmtPtr ParseWith()
    {
        const ScriptToken& t = Tok();
        ++m_i;
        auto s = Make<ScriptWithStmt>(t);
        // Read before the depth goes up, so a leading dot here means the object of an enclosing
        // With: "With .Font" is valid inside another With block and an error outside one.
        s->object = ParseExpr();
        EndStatement();
        ++m_withDepth;
        s->body = ParseBlock([&] { return Is(ScriptTok::KwEnd); });
        --m_withDepth;
        if (!Accept(ScriptTok::KwEnd))
            FailWith(kErrExpectEnd);
        ExpectToken(ScriptTok::KwWith, kErrExpectWith);
        return s;
    }

    // --- expressions -------------------------------------------------------------
    ScriptExprPtr ParseExpr()
    {
        // Entry for a full expression, starting at the loosest operator. From loose to tight the
        // levels are Imp, Eqv, Xor, Or, And, Not, comparisons and Is, &, + and -, Mod, \, * and /,
        // unary signs, ^. Each level reads its operands with the next one.
        Nest nest(*this);
        return ParseImp();
    }

    ScriptExprPtr Binary(ScriptBinary op, const ScriptToken& at, ScriptExprPtr l, ScriptExprPtr r)
    {
        auto b = Make<ScriptBinaryExpr>(at);
        b->op = op;
        // The heights are taken before the operands move into the node, as `l` and `r` are null
        // afterwards.
        Grow(*b, *l);
        Grow(*b, *r);
        b->left = std::move(l);
        b->right = std::move(r);
        return b;
    }

    template <class Next>
    ScriptExprPtr LeftAssoc(ScriptTok tok, ScriptBinary op, Next next)
    {
        ScriptExprPtr l = (this->*next)();
        while (Is(tok)) {
            const ScriptToken& at = Tok();
            ++m_i;
            l = Binary(op, at, std::move(l), (this->*next)());
        }
        return l;
    }

    ScriptExprPtr ParseImp() { return LeftAssoc(ScriptTok::KwImp, ScriptBinary::Imp, &Parser::ParseEqv); }
    ScriptExprPtr ParseEqv() { return LeftAssoc(ScriptTok::KwEqv, ScriptBinary::Eqv, &Parser::ParseXor); }
    ScriptExprPtr ParseXor() { return LeftAssoc(ScriptTok::KwXor, ScriptBinary::Xor, &Parser::ParseOr); }
    ScriptExprPtr ParseOr() { return LeftAssoc(ScriptTok::KwOr, ScriptBinary::Or, &Parser::ParseAnd); }
    ScriptExprPtr ParseAnd() { return LeftAssoc(ScriptTok::KwAnd, ScriptBinary::And, &Parser::ParseNot); }

    // Not covers a whole comparison: "Not a = b" means Not (a = b). It calls itself for the
    // operand, so "Not Not a" works, and each one counts as a level of nesting.
    ScriptExprPtr ParseNot()
    {
        const ScriptToken& t = Tok();
        if (Accept(ScriptTok::KwNot)) {
            Nest nest(*this);
            auto n = Make<ScriptUnaryExpr>(t);
            n->kind = ScriptExprKind::Not;
            n->operand = ParseNot();
            Grow(*n, *n->operand);
            return n;
        }
        return ParseCompare();
    }

    // A number with minus signs in front still counts as a literal; one in parentheses does not,
    // because of the Paren node.
    static bool IsLiteral(const ScriptExpr& e)
    {
        if (e.kind == ScriptExprKind::Literal)
            return true;
        if (e.kind == ScriptExprKind::Negate)
            return IsLiteral(*static_cast<const ScriptUnaryExpr&>(e).operand);
        return false;
    }

    // Comparisons and Is share one level and group from the left, so "a = b = c" compares the
    // outcome of a = b with c. They have node types of their own, which is why LeftAssoc does not
    // serve here.
    ScriptExprPtr ParseCompare()
    {
        ScriptExprPtr l = ParseConcat();
        while (true) {
            const ScriptToken& at = Tok();
            ScriptRelation rel;
            switch (at.kind) {
            case ScriptTok::Eq: rel = ScriptRelation::Equal; break;
            case ScriptTok::Ne: rel = ScriptRelation::NotEqual; break;
            case ScriptTok::Lt: rel = ScriptRelation::Less; break;
            case ScriptTok::Le: rel = ScriptRelation::LessEqual; break;
            case ScriptTok::Gt: rel = ScriptRelation::Greater; break;
            case ScriptTok::Ge: rel = ScriptRelation::GreaterEqual; break;
            case ScriptTok::KwIs: {
                ++m_i;
                auto is = Make<ScriptIsExpr>(at);
                is->left = std::move(l);
                is->right = ParseConcat();
                Grow(*is, *is->left);
                Grow(*is, *is->right);
                l = std::move(is);
                continue;
            }
            default:
                return l;
            }
            ++m_i;
            auto c = Make<ScriptCompareExpr>(at);
            c->relation = rel;
            c->left = std::move(l);
            c->right = ParseConcat();
            Grow(*c, *c->left);
            Grow(*c, *c->right);
            // Notes which side was written as a literal, since that can no longer be told from the
            // values once the expression runs.
            c->literalFlags = (IsLiteral(*c->left) ? kScriptLeftIsLiteral : 0) | (IsLiteral(*c->right) ? kScriptRightIsLiteral : 0);
            l = std::move(c);
        }
    }

    ScriptExprPtr ParseConcat() { return LeftAssoc(ScriptTok::Amp, ScriptBinary::Concat, &Parser::ParseAdd); }

    // Plus and minus are read in one loop to keep them on the same level: "8 - 3 + 2" is (8 - 3) +
    // 2 = 7. With separate levels it would become 8 - (3 + 2) = 3.
    ScriptExprPtr ParseAdd()
    {
        ScriptExprPtr l = ParseMod();
        while (Is(ScriptTok::Plus) || Is(ScriptTok::Minus)) {
            const ScriptToken& at = Tok();
            ++m_i;
            l = Binary(at.kind == ScriptTok::Plus ? ScriptBinary::Add : ScriptBinary::Subtract, at, std::move(l), ParseMod());
        }
        return l;
    }

    ScriptExprPtr ParseMod() { return LeftAssoc(ScriptTok::KwMod, ScriptBinary::Modulo, &Parser::ParseIntDiv); }
    ScriptExprPtr ParseIntDiv() { return LeftAssoc(ScriptTok::Backslash, ScriptBinary::IntDivide, &Parser::ParseMul); }

    ScriptExprPtr ParseMul()
    {
        ScriptExprPtr l = ParseUnary();
        while (Is(ScriptTok::Star) || Is(ScriptTok::Slash)) {
            const ScriptToken& at = Tok();
            ++m_i;
            l = Binary(at.kind == ScriptTok::Star ? ScriptBinary::Multiply : ScriptBinary::Divide, at, std::move(l), ParseUnary());
        }
        return l;
    }

    // Unary minus binds less than ^: -2 ^ 2 is -4.
    ScriptExprPtr ParseUnary()
    {
        const ScriptToken& t = Tok();
        if (Accept(ScriptTok::Minus)) {
            Nest nest(*this);
            auto n = Make<ScriptUnaryExpr>(t);
            n->kind = ScriptExprKind::Negate;
            n->operand = ParseUnary();
            Grow(*n, *n->operand);
            return n;
        }
        // A leading plus is read and dropped, with no node for it.
        if (Accept(ScriptTok::Plus)) {
            Nest nest(*this);
            return ParseUnary();
        }
        return ParsePower();
    }

    // Powers group from the left: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64.
    ScriptExprPtr ParsePower()
    {
        ScriptExprPtr l = ParsePrimary();
        while (Is(ScriptTok::Caret)) {
            const ScriptToken& at = Tok();
            ++m_i;
            l = Binary(ScriptBinary::Power, at, std::move(l), ParsePowerOperand());
        }
        return l;
    }

    // The right side of ^ may carry its own sign, which then binds tighter than the next ^: "2 ^
    // -2 ^ 2" is (2 ^ -2) ^ 2 = 0.0625. Using ParseUnary here would take the rest of the chain
    // into the exponent.
    ScriptExprPtr ParsePowerOperand()
    {
        const ScriptToken& t = Tok();
        if (Accept(ScriptTok::Minus)) {
            Nest nest(*this);
            auto n = Make<ScriptUnaryExpr>(t);
            n->kind = ScriptExprKind::Negate;
            n->operand = ParsePowerOperand();
            Grow(*n, *n->operand);
            return n;
        }
        if (Accept(ScriptTok::Plus)) {
            Nest nest(*this);
            return ParsePowerOperand();
        }
        return ParsePrimary();
    }

    ScriptExprPtr Literal(const ScriptToken& at, ScriptValue value)
    {
        auto l = Make<ScriptLiteralExpr>(at);
        l->value = std::move(value);
        return l;
    }

    // Reads an operand with its argument lists and members. Literals return directly; names and
    // parentheses go on through ParsePostfix.
    ScriptExprPtr ParsePrimary()
    {
        const ScriptToken& t = Tok();
        switch (t.kind) {
        case ScriptTok::Integer:
            ++m_i;
            // The smallest type that fits is chosen: 32767 becomes a SHORT and 32768 a LONG,
            // unless the token asks for a LONG itself. The sign is a separate token, so -32768 is
            // a negated LONG.
            if (t.intValue >= -32768 && t.intValue <= 32767 && !t.isLong)
                return Literal(t, ScriptValue(static_cast<SHORT>(t.intValue)));
            return Literal(t, ScriptValue(static_cast<LONG>(t.intValue)));
        case ScriptTok::Real:
            ++m_i;
            return Literal(t, ScriptValue(t.realValue));
        case ScriptTok::String:
            ++m_i;
            return Literal(t, ScriptValue(t.text));
        case ScriptTok::Date:
            ++m_i;
            return Literal(t, ScriptValue::Date(t.realValue));
        case ScriptTok::KwTrue:
            ++m_i;
            return Literal(t, ScriptValue(true));
        case ScriptTok::KwFalse:
            ++m_i;
            return Literal(t, ScriptValue(false));
        case ScriptTok::KwEmpty:
            ++m_i;
            return Literal(t, ScriptValue());
        case ScriptTok::KwNull:
            ++m_i;
            return Literal(t, ScriptValue::Null());
        case ScriptTok::KwNothing:
            ++m_i;
            return Literal(t, ScriptValue(static_cast<IScriptObject*>(nullptr)));
        case ScriptTok::LParen: {
            ++m_i;
            auto p = Make<ScriptUnaryExpr>(t);
            // The parentheses stay in the tree as a node, because "(x)" as an argument passes a
            // value and IsLiteral treats "(5)" differently from "5".
            p->kind = ScriptExprKind::Paren;
            p->operand = ParseExpr();
            Grow(*p, *p->operand);
            ExpectToken(ScriptTok::RParen, kErrExpectRParen);
            return ParsePostfix(std::move(p)); // (a)(0): an element of the value
        }
        case ScriptTok::KwGetRef:
            // A built-in under a reserved word.
            ++m_i;
            return ParsePostfix(MakeName(t, t.text));
        case ScriptTok::KwNew: {
            ++m_i;
            auto n = Make<ScriptNewExpr>(t);
            // The class is kept by name and not looked up here, so it may be defined further down
            // in the text.
            n->className = TakeName();
            return n;
        }
        case ScriptTok::Ident: {
            if (const ScriptConstant* c = FindScriptConstant(t.text)) {
                // A global already declared under the constant's name hides the built-in one, and
                // the word is then read as an ordinary name.
                if (!m_program.globalIndex.count(ScriptNameKey(t.text))) {
                    ++m_i;
                    return Literal(t, ConstantValue(*c));
                }
            }
            ++m_i;
            return ParsePostfix(MakeName(t, t.text));
        }
        case ScriptTok::Dot:
            if (IsWithMember())
                return ParsePostfix(ParseHeadName());
            FailWith(kErrExpectExpression);
        case ScriptTok::KwError:
        case ScriptTok::KwExplicit:
        case ScriptTok::KwStep:
            ++m_i;
            return ParsePostfix(MakeName(t, t.text));
        default:
            FailWith(kErrExpectExpression);
        }
    }

    static ScriptValue ConstantValue(const ScriptConstant& c)
    {
        switch (c.kind) {
        case ScriptConstantKind::Integer:
            return ScriptValue(static_cast<SHORT>(c.value));
        case ScriptConstantKind::Long:
            return ScriptValue(static_cast<LONG>(c.value));
        case ScriptConstantKind::String:
            return ScriptValue(CString(c.text, c.textLength));
        }
        return ScriptValue();
    }

    // name(args).member(args)... ; `lastParen` receives the token index of
    // the last argument list's "(" when the chain ends with one.
    ScriptExprPtr ParsePostfix(ScriptExprPtr e, size_t* lastParen = nullptr, size_t* namesBeforeParen = nullptr)
    {
        // Zero means that the chain does not end with an argument list. It cannot be confused with
        // a real index, since the name in front comes before any parenthesis.
        if (lastParen)
            *lastParen = 0;
        while (true) {
            const ScriptToken& t = Tok();
            if (t.kind == ScriptTok::LParen) {
                Nest nest(*this);
                size_t at = m_i;
                // The count is taken before the arguments are read, so ParseNameStatement can cut
                // the scope's list back to this point if it decides to read them again. It
                // describes the same list as `lastParen` and means nothing when that is 0.
                size_t names = m_scope->names.size();
                ++m_i;
                auto c = Make<ScriptCallExpr>(t);
                c->target = std::move(e);
                if (!Is(ScriptTok::RParen)) {
                    while (true) {
                        if (Is(ScriptTok::Comma) || Is(ScriptTok::RParen))
                            c->args.push_back(MakeMissing());
                        else
                            c->args.push_back(ParseExpr());
                        if (!Accept(ScriptTok::Comma))
                            break;
                        if (Is(ScriptTok::RParen))
                            c->args.push_back(MakeMissing());
                    }
                }
                ExpectToken(ScriptTok::RParen, kErrExpectRParen);
                // Done once the arguments are complete, since the height of the call follows from
                // its tallest part.
                Grow(*c, *c->target);
                for (const ScriptExprPtr& a : c->args)
                    Grow(*c, *a);
                e = std::move(c);
                if (lastParen)
                    *lastParen = at;
                if (namesBeforeParen)
                    *namesBeforeParen = names;
                continue;
            }
            // A dot after a space does not continue the chain. Inside a With block, "f .x"
            // therefore passes the member x of the With object to f.
            if (t.kind == ScriptTok::Dot && !t.spaceBefore) {
                Nest nest(*this);
                ++m_i;
                const ScriptToken& nt = Tok();
                if (nt.kind != ScriptTok::Ident && !IsScriptKeyword(nt.kind))
                    FailWith(kErrExpectIdent);
                ++m_i;
                auto m = Make<ScriptMemberExpr>(nt);
                Grow(*m, *e);
                m->object = std::move(e);
                m->name = nt.text;
                e = std::move(m);
                // A member after the list, as in "f(a).b", means the chain no longer ends with
                // arguments, so the index noted before is withdrawn.
                if (lastParen)
                    *lastParen = 0;
                continue;
            }
            return e;
        }
    }

    const std::vector<ScriptToken>& m_t;
    ScriptProgram& m_program;
    size_t m_i = 0;
    Scope* m_scope = nullptr;
    // Names that are neither local nor class members, waiting for the tables of the whole text.
    // The nodes belong to the trees already stored in the program.
    std::vector<ScriptNameExpr*> m_pending;
    // Current recursion depth, changed only by Nest.
    int m_depth = 0;
    // Greater than 0 while the statements of a one-line If are read. It is a count because such
    // Ifs can nest on one line.
    int m_inlineIf = 0;
    int m_loops = 0;
    // The numbers of Do and of For loops around the current statement are kept apart, so that each
    // Exit is checked against its own kind.
    int m_doDepth = 0;
    int m_forDepth = 0;
    int m_withDepth = 0;
    // The ScriptExitStmt kind of the procedure being read, or -1 outside any.
    int m_procKind = -1;
    int m_firstProc = 0; // the first procedure of this text
    ScriptClass* m_class = nullptr; // the class being read
    int m_classNumber = -1;
    std::vector<ScriptNameExpr*> m_classNames; // names its procedures use and do not declare
};

} // namespace

// Adds a text to the program, all or nothing. The sizes are noted first; if tokenizing or parsing
// throws, the tables are cut back to them and the error goes on to the caller, so earlier texts
// remain usable.
void ParseScript(const CString& text, ScriptProgram& program)
{
    size_t procs = program.procedures.size();
    size_t globals = program.globalNames.size();
    size_t classes = program.classes.size();
    bool explicitBefore = program.optionExplicit;
    try {
        std::vector<ScriptToken> tokens = TokenizeScript(text);
        Parser(tokens, program).ParseText();
    } catch (...) {
        program.procedures.resize(procs);
        // The index tables are cleared by value, not by name: with 3 procedures before, the
        // entries for 3 and above came from the failed text. Entries of earlier texts are
        // untouched, because a text cannot replace a procedure defined before it.
        std::erase_if(program.procedureIndex, [&](const auto& kv) { return kv.second >= static_cast<int>(procs); });
        program.globalNames.resize(globals);
        // globalConst runs parallel to globalNames, so both go back to the same length.
        program.globalConst.resize(globals);
        std::erase_if(program.globalIndex, [&](const auto& kv) { return kv.second >= static_cast<int>(globals); });
        program.classes.resize(classes);
        std::erase_if(program.classIndex, [&](const auto& kv) { return kv.second >= static_cast<int>(classes); });
        program.optionExplicit = explicitBefore;
        throw;
    }
}

// Parses one expression, with names seen as `proc` sees them, or at module level when `proc` is
// null. An expression declares nothing, so there is nothing to undo if it fails.
ScriptExprPtr ParseScriptExpression(const CString& text, ScriptProgram& program, ScriptProcedure* proc)
{
    std::vector<ScriptToken> tokens = TokenizeScript(text);
    return Parser(tokens, program).ParseLoneExpression(proc);
}

// Parses statements for a frame that already exists: the slots of `proc` are read but not
// extended, and variables the text declares at its own level are marked on their nodes for the run
// to create.
ScriptBlock ParseScriptStatements(const CString& text, ScriptProgram& program, ScriptProcedure* proc)
{
    std::vector<ScriptToken> tokens = TokenizeScript(text);
    return Parser(tokens, program).ParseLoneStatements(proc);
}
