/*
 * Turns a pattern into a byte program and runs it over a text by backtracking. Compiler reads the
 * pattern and writes nodes: an opcode, a 16-bit distance to the next node, then the operand if
 * there is one. The constructor adds hints, such as a first character, that let Match reject texts
 * or starting points cheaply. Match runs Matcher from one starting point after another; group
 * positions go into the CExpressionCompilee, so a record shared with another expression is copied
 * before the run. Errors travel as numbers that ErrorText turns into messages.
 */
#include "workspace/ExpressionReguliere.h"

#include <cstring>

namespace {

// What a compiled piece can match: something (not only the empty text), one
// character, or it starts with a repetition.
enum : int { kWorst = 0, kHasWidth = 1, kSimple = 2, kStartsWithRepeat = 4 };

// The program stays smaller than this, so the distance between two nodes fits the two bytes a node
// has for it.
constexpr int kMaxProgram = 32767;
// Matching limits: the depth of the node matcher's recursion and the nodes
// it visits over one Match, beyond which the text does not match.
constexpr int kMaxDepth = 4000;
constexpr long kMaxSteps = 2000000;

bool IsRepeat(char c) { return c == '*' || c == '+' || c == '?'; }
// Bytes from 128 up are not word characters, whatever the locale.
bool IsWordChar(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The case-insensitive form: each letter outside a list becomes the list of
// its two cases; a list is copied as it is.
std::string FoldCase(const char* pattern)
{
    std::string out;
    auto both = [&out](unsigned char c) {
        out += '[';
        out += AsciiToUpper(static_cast<char>(c));
        out += AsciiToLower(static_cast<char>(c));
        out += ']';
    };
    for (const char* p = pattern; *p;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\\' && p[1]) {
            // An escaped letter is that letter; anything else stays escaped.
            if (IsLetter(static_cast<unsigned char>(p[1])))
                both(static_cast<unsigned char>(p[1]));
            else
                out.append(p, 2);
            p += 2;
        } else if (c == '[') {
            const char* q = p + 1;
            if (*q == '^')
                ++q;
            // A "]" or "-" right after the opening is a member, not the end, just as
            // Compiler::List reads it: "[]a]" is copied whole.
            if (*q == ']' || *q == '-')
                ++q;
            while (*q && *q != ']')
                ++q;
            // An unclosed list is copied up to the end of the pattern, and List then fails with
            // 19.
            if (*q == ']')
                ++q;
            out.append(p, static_cast<size_t>(q - p));
            p = q;
        } else if (IsLetter(c)) {
            // "ab*" becomes "[Aa][Bb]*": a list is one atom, so the repetition still takes the b
            // alone.
            both(c);
            ++p;
        } else {
            out += static_cast<char>(c);
            ++p;
        }
    }
    return out;
}

// The compiler: one pass writing the nodes, the size checked as it grows.
// A failure leaves through CompileError with its code.
struct CompileError {
    int code;
};

// Recursive descent: Reg reads branches, Branch reads pieces, Piece an atom with its repetition,
// and Atom comes back to Reg for a group. Each returns the offset of its first node, and the
// caller joins the end of that chain to what follows with Tail. Offsets are used because m_prog
// may move as it grows.
class Compiler {
public:
    Compiler(const char* pattern, std::vector<unsigned char>& program) : m_p(pattern), m_prog(program) {}

    // 0, or the error code.
    int Compile()
    {
        // The magic byte takes offset 0, so the first node stands at 1, where Matcher::Try starts.
        m_prog.assign(1, CExpressionReguliere::kMagic);
        try {
            int flags = 0;
            Reg(false, flags);
        } catch (const CompileError& error) {
            // The half-written program stays in m_prog; the constructor empties it.
            return error.code;
        }
        return 0;
    }

private:
    using Op = unsigned char;
    using R = CExpressionReguliere;

    [[noreturn]] static void Fail(int code) { throw CompileError{code}; }
    void Grow(size_t bytes)
    {
        if (m_prog.size() + bytes >= kMaxProgram)
            Fail(11);
    }
    int Node(Op op)
    {
        Grow(3);
        const int at = static_cast<int>(m_prog.size());
        // The distance starts at 0, which Next reads as the end of the chain, until Tail fills it.
        m_prog.insert(m_prog.end(), {op, 0, 0});
        return at;
    }
    void Byte(unsigned char c)
    {
        Grow(1);
        m_prog.push_back(c);
    }
    // A node put in front of the operand that starts at `at`.
    void Insert(Op op, int at)
    {
        Grow(3);
        // Everything from at on moves up by three bytes. Distances inside the operand are relative
        // and stay right, and no earlier node links across the gap yet, because Branch calls Tail
        // only after Piece has returned.
        m_prog.insert(m_prog.begin() + at, {op, 0, 0});
    }
    int Next(int at) const
    {
        const int offset = m_prog[at + 1] | (m_prog[at + 2] << 8);
        if (!offset)
            return -1;
        // Distances are stored without a sign; kBack is the one opcode whose distance counts
        // backwards.
        return m_prog[at] == R::kBack ? at - offset : at + offset;
    }
    // Links the last node of the chain from `at` to `to`.
    void Tail(int at, int to)
    {
        // The walk to the end means that a second call with the same start lengthens the chain
        // instead of replacing a link.
        int scan = at;
        for (int next; (next = Next(scan)) >= 0;)
            scan = next;
        const int offset = m_prog[scan] == R::kBack ? scan - to : to - scan;
        m_prog[scan + 1] = static_cast<Op>(offset & 0xFF);
        m_prog[scan + 2] = static_cast<Op>((offset >> 8) & 0xFF);
    }
    // Tail on the alternative of a branch node.
    void OpTail(int at, int to)
    {
        // The alternative starts right after the branch's three bytes. Other opcodes are left
        // alone, so Reg can call this along a whole chain, the kOpen node included.
        if (m_prog[at] == R::kBranch)
            Tail(at + 3, to);
    }

    // An expression: branches separated by "|", inside a group when `group`.
    int Reg(bool group, int& flags)
    {
        flags = kHasWidth;
        int ret = -1;
        int number = 0;
        if (group) {
            // Groups are numbered by their opening parenthesis: "(a(b))(c)" gives 1, 2 and 3. A
            // tenth group fails, which also bounds how deep Reg can call itself.
            if (m_groups >= CExpressionCompilee::kGroups)
                Fail(12);
            number = m_groups++;
            ret = Node(static_cast<Op>(R::kOpen + number));
        }
        for (bool first = true; first || *m_p == '|'; first = false) {
            if (!first)
                ++m_p;
            int branchFlags = 0;
            const int branch = Branch(branchFlags);
            // The branches are linked in the order written, which is the order Matcher tries them
            // in.
            if (ret >= 0)
                Tail(ret, branch);
            else
                ret = branch;
            // One branch that can match the empty text is enough to take the width from the whole
            // expression.
            if (!(branchFlags & kHasWidth))
                flags &= ~kHasWidth;
            flags |= branchFlags & kStartsWithRepeat;
        }
        const int ender = Node(group ? static_cast<Op>(R::kClose + number) : Op(R::kEnd));
        // For "a" the branch is at 1, the literal at 4 with its text at 7, and kEnd at 9. Tail
        // stores 8 in the branch and the loop below stores 5 in the literal, so both lead to kEnd.
        Tail(ret, ender);
        for (int scan = ret; scan >= 0; scan = Next(scan))
            OpTail(scan, ender);
        if (group) {
            if (*m_p != ')')
                Fail(13);
            ++m_p;
        } else if (*m_p) {
            Fail(*m_p == ')' ? 14 : 15);
        }
        return ret;
    }

    // Links the pieces one after another behind a kBranch node. That node's own distance is left
    // at 0 for Reg, which leads it to the next branch or to the closing node.
    int Branch(int& flags)
    {
        flags = kWorst;
        const int ret = Node(R::kBranch);
        int chain = -1;
        while (*m_p && *m_p != '|' && *m_p != ')') {
            int pieceFlags = 0;
            const int latest = Piece(pieceFlags);
            flags |= pieceFlags & kHasWidth;
            if (chain < 0)
                flags |= pieceFlags & kStartsWithRepeat;
            else
                Tail(chain, latest);
            chain = latest;
        }
        // An empty branch, as in "a|" or "()", still gets a node that Reg can link to the end.
        if (chain < 0)
            Node(R::kNothing);
        return ret;
    }

    // The repetition is seen only after its atom is written, so kStar, kPlus or a branch is
    // inserted in front of the finished atom where one is needed.
    int Piece(int& flags)
    {
        int atomFlags = 0;
        const int ret = Atom(atomFlags);
        const char op = *m_p;
        if (!IsRepeat(op)) {
            flags = atomFlags;
            return ret;
        }
        // An operand that can match nothing would let a loop go round without advancing, so
        // "(a*)*" and "^+" fail; "?" does not loop and is let through.
        if (!(atomFlags & kHasWidth) && op != '?')
            Fail(16);
        flags = op != '+' ? (kWorst | kStartsWithRepeat) : (kWorst | kHasWidth);
        // A one-character operand needs no loop of nodes, since Matcher::Repeat counts its matches
        // in one go.
        if (op == '*' && (atomFlags & kSimple)) {
            Insert(R::kStar, ret);
        } else if (op == '*') {
            // A loop: branch (operand, back to the branch) or branch (nothing).
            Insert(R::kBranch, ret);
            // For "(a)*" the inserted branch is at 4, the group fills 7 to 20, kBack at 21 leads
            // back 17 bytes to 4, and a second branch at 24 leads to kNothing at 27. The two
            // OpTail calls must keep their order: the second walks through the operand to the
            // kBack node that the first has joined to it.
            OpTail(ret, Node(R::kBack));
            OpTail(ret, ret);
            Tail(ret, Node(R::kBranch));
            // The way out of the loop. It also keeps a following piece that starts with its own
            // branch, as in "(a)*(b)*", from being taken for a third alternative.
            Tail(ret, Node(R::kNothing));
        } else if (op == '+' && (atomFlags & kSimple)) {
            Insert(R::kPlus, ret);
        } else if (op == '+') {
            // The operand, then a loop back to it or nothing.
            const int next = Node(R::kBranch);
            Tail(ret, next);
            Tail(Node(R::kBack), ret);
            Tail(next, Node(R::kBranch));
            // From ret the chain now runs through the operand and both branches, so this lands on
            // the second branch.
            Tail(ret, Node(R::kNothing));
        } else {
            // Either the operand or nothing.
            Insert(R::kBranch, ret);
            Tail(ret, Node(R::kBranch));
            const int nothing = Node(R::kNothing);
            Tail(ret, nothing);
            // The operand leads on to kNothing instead of back, so it is taken once at most.
            OpTail(ret, nothing);
        }
        ++m_p;
        // "a**" is refused here with 17; left to the next Piece, the second sign would give 21.
        if (IsRepeat(*m_p))
            Fail(17);
        return ret;
    }

    // Anchors and word marks leave flags at kWorst, so "*" and "+" after them are refused by
    // Piece.
    int Atom(int& flags)
    {
        flags = kWorst;
        switch (*m_p) {
        case '^': ++m_p; return Node(R::kTextStart);
        case '$': ++m_p; return Node(R::kTextEnd);
        case '.':
            ++m_p;
            flags |= kHasWidth | kSimple;
            return Node(R::kAny);
        case '[':
            ++m_p;
            flags |= kHasWidth | kSimple;
            return List();
        case '(': {
            ++m_p;
            int groupFlags = 0;
            const int ret = Reg(true, groupFlags);
            flags |= groupFlags & (kHasWidth | kStartsWithRepeat);
            return ret;
        }
        case '\0':
        case '|':
        case ')': Fail(20); // the branch stops before these
        case '?':
        case '+':
        case '*': Fail(21);
        case '\\':
            if (!m_p[1])
                Fail(22);
            if (m_p[1] == '<' || m_p[1] == '>') {
                m_p += 2;
                // m_p is already past both characters, so m_p[-1] is the one after the backslash.
                // Every other escape goes to Run.
                return Node(m_p[-1] == '<' ? R::kWordStart : R::kWordEnd);
            }
            break;
        default: break;
        }
        return Run(flags);
    }

    // Called with m_p just behind the "[". Members are written one byte each with ranges spelled
    // out, "[a-d]" as "abcd", so that matching is a plain string search. A backslash is an
    // ordinary member here.
    int List()
    {
        const bool complement = *m_p == '^';
        if (complement)
            ++m_p;
        const int ret = Node(complement ? R::kNoneOf : R::kOneOf);
        if (*m_p == ']' || *m_p == '-')
            Byte(static_cast<unsigned char>(*m_p++));
        while (*m_p && *m_p != ']') {
            if (*m_p != '-') {
                Byte(static_cast<unsigned char>(*m_p++));
                continue;
            }
            ++m_p;
            // A "-" before the closing bracket stands for itself, as in "[a-]".
            if (*m_p == ']' || !*m_p) {
                Byte('-');
                continue;
            }
            // From the member before "-" (already in) through the one after.
            int from = static_cast<unsigned char>(m_p[-2]) + 1;
            const int to = static_cast<unsigned char>(*m_p++);
            // from is already one past the lower end. "[d-a]" compares 101 with 97 + 1 and fails;
            // "[a-a]" compares 98 with 98, passes and adds nothing.
            if (from > to + 1)
                Fail(18);
            for (; from <= to; ++from)
                Byte(static_cast<unsigned char>(from));
        }
        if (*m_p != ']')
            Fail(19);
        ++m_p;
        Byte(0);
        return ret;
    }

    // A run of plain characters ("\c" standing for c). Before a repetition a
    // run of several gives up its last character, which the repetition takes.
    int Run(int& flags)
    {
        std::string text;
        const char* last = m_p;
        auto take = [&] {
            last = m_p;
            if (*m_p == '\\') {
                if (!m_p[1])
                    Fail(22);
                ++m_p;
            }
            text += *m_p++;
        };
        // The first character is taken without a test, because Atom has dealt with those that have
        // a meaning.
        take();
        while (*m_p && !std::strchr("^$.[()|*+?\n", *m_p) && !(*m_p == '\\' && (m_p[1] == '<' || m_p[1] == '>')))
            take();
        // "abc*" writes "ab" and steps back to "c", which the next Piece takes together with the
        // "*". For an escaped character last points at its backslash, so the escape is read again
        // whole.
        if (text.size() > 1 && IsRepeat(*m_p)) {
            m_p = last;
            text.pop_back();
        }
        flags |= kHasWidth | (text.size() == 1 ? kSimple : 0);
        const int ret = Node(R::kLiteral);
        for (char c : text)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
        return ret;
    }

    // The next character to read, shared by all levels of the descent; only Run moves it back.
    const char* m_p;
    std::vector<unsigned char>& m_prog;
    // The next group number. 0 stands for the whole match, which has no nodes of its own.
    int m_groups = 1;
};

// One match run over a subject.
class Matcher {
public:
    // Borrows the text and the program, which must both outlive the matcher, and writes the groups
    // into compiled.
    Matcher(CExpressionCompilee& compiled, const char* subject)
        : m_c(compiled), m_prog(compiled.m_program), m_subject(subject), m_length(static_cast<int>(std::strlen(subject)))
    {
    }

    // Whether the program matches from `at`.
    bool Try(int at)
    {
        // Positions of an earlier try must not remain, and Match writes a slot only while it is
        // below 0.
        for (int i = 0; i < CExpressionCompilee::kGroups; ++i)
            m_c.m_start[i] = m_c.m_end[i] = -1;
        int pos = at;
        if (!Match(1, pos, 0))
            return false;
        m_c.m_start[0] = at;
        m_c.m_end[0] = pos;
        return true;
    }
    // Once this is true, no level tries its other choices and the loop over starting points ends.
    bool Stopped() const { return m_stopped || m_error; }
    int Error() const { return m_error; }
    int Length() const { return m_length; }

private:
    using R = CExpressionReguliere;

    unsigned char Op(int node) const { return m_prog[static_cast<size_t>(node)]; }
    const char* Operand(int node) const { return reinterpret_cast<const char*>(&m_prog[static_cast<size_t>(node) + 3]); }
    int Next(int node) const
    {
        const int offset = m_prog[node + 1] | (m_prog[node + 2] << 8);
        if (!offset)
            return -1;
        return Op(node) == R::kBack ? node - offset : node + offset;
    }
    // The first code is kept. The result is false so that a caller can fail and return in one
    // statement.
    bool Fail(int code)
    {
        if (!m_error)
            m_error = code;
        return false;
    }
    unsigned char At(int pos) const { return static_cast<unsigned char>(m_subject[pos]); }

    // How many times the one-character node matches from `pos`.
    int Repeat(int node, int pos)
    {
        const char* operand = Operand(node);
        int count = 0;
        switch (Op(node)) {
        // "." takes any character, a newline too, so everything left counts.
        case R::kAny: return m_length - pos;
        case R::kLiteral:
            // Looking at operand[0] is enough: only a literal of one character is marked kSimple
            // and so repeated this way.
            while (pos + count < m_length && m_subject[pos + count] == operand[0])
                ++count;
            return count;
        case R::kOneOf: return static_cast<int>(std::strspn(m_subject + pos, operand));
        case R::kNoneOf: return static_cast<int>(std::strcspn(m_subject + pos, operand));
        default: Fail(5); return 0;
        }
    }

    // Follows the chain from node. A recursive call covers the whole rest of the pattern, not just
    // its own part, so true means that kEnd was reached and pos is the end of the match. After
    // false pos may have moved, so a caller with another choice left passes a copy.
    bool Match(int node, int& pos, int depth)
    {
        if (depth > kMaxDepth) {
            // A limit sets no error code: the expression's Match then returns FALSE with code 0.
            m_stopped = true;
            return false;
        }
        int scan = node;
        while (scan >= 0) {
            // The count runs on over all starting points of one matcher; Try does not reset it.
            if (++m_steps > kMaxSteps) {
                m_stopped = true;
                return false;
            }
            // Next reads the two bytes after the opcode, so the node must lie wholly inside the
            // program.
            if (static_cast<size_t>(scan) + 3 > m_prog.size())
                return Fail(4);
            const int next = Next(scan);
            const unsigned char op = Op(scan);
            switch (op) {
            case R::kTextStart:
                if (pos != 0)
                    return false;
                break;
            case R::kTextEnd:
                if (pos != m_length)
                    return false;
                break;
            case R::kAny:
                if (pos >= m_length)
                    return false;
                ++pos;
                break;
            case R::kLiteral: {
                const char* operand = Operand(scan);
                const size_t length = std::strlen(operand);
                if (static_cast<size_t>(m_length - pos) < length || std::strncmp(operand, m_subject + pos, length) != 0)
                    return false;
                pos += static_cast<int>(length);
                break;
            }
            case R::kOneOf:
                // The length is tested first because strchr also finds the 0 that ends the list,
                // and would accept the end of the text as a member.
                if (pos >= m_length || !std::strchr(Operand(scan), m_subject[pos]))
                    return false;
                ++pos;
                break;
            case R::kNoneOf:
                if (pos >= m_length || std::strchr(Operand(scan), m_subject[pos]))
                    return false;
                ++pos;
                break;
            case R::kNothing:
            case R::kBack: break;
            case R::kWordStart:
                // For "\<cat" in "concat cat", position 3 fails because "n" stands before it, and
                // position 7 holds.
                if (pos >= m_length || !IsWordChar(At(pos)) || (pos > 0 && IsWordChar(At(pos - 1))))
                    return false;
                break;
            case R::kWordEnd:
                if (pos < m_length && IsWordChar(At(pos)))
                    return false;
                break;
            case R::kBranch: {
                if (next < 0 || Op(next) != R::kBranch) {
                    scan = scan + 3; // no choice: the one alternative
                    continue;
                }
                for (int alt = scan; alt >= 0 && Op(alt) == R::kBranch; alt = Next(alt)) {
                    int at = pos;
                    // Each round of a loop made of kBranch and kBack goes deeper through here, so
                    // kMaxDepth also limits how often a group can repeat.
                    if (Match(alt + 3, at, depth + 1)) {
                        pos = at;
                        return true;
                    }
                    if (Stopped())
                        return false;
                }
                return false;
            }
            case R::kStar:
            case R::kPlus: {
                if (next < 0)
                    return Fail(3);
                // When a literal follows, its first character rules out counts without a recursive
                // call.
                const char wanted = Op(next) == R::kLiteral ? Operand(next)[0] : '\0';
                const int minimum = op == R::kStar ? 0 : 1;
                const int start = pos;
                // The longest run is tried first. ".*b" on "abcb" starts at 4, where the text has
                // ended, then succeeds with 3, and the match ends at 4.
                for (int count = Repeat(scan + 3, start); count >= minimum; --count) {
                    if (m_error)
                        return false;
                    int at = start + count;
                    if (!wanted || (at < m_length && m_subject[at] == wanted)) {
                        if (Match(next, at, depth + 1)) {
                            pos = at;
                            return true;
                        }
                        if (Stopped())
                            return false;
                    }
                    if (++m_steps > kMaxSteps) {
                        m_stopped = true;
                        return false;
                    }
                }
                return false;
            }
            case R::kEnd: return true;
            default:
                // Groups 1 to 9 have the opcodes 21 to 29 for their start and 31 to 39 for their
                // end.
                if ((op > R::kOpen && op < R::kOpen + CExpressionCompilee::kGroups)
                    || (op > R::kClose && op < R::kClose + CExpressionCompilee::kGroups)) {
                    // Where the group starts or ends, once the rest matched.
                    const int here = pos;
                    if (!Match(next, pos, depth + 1))
                        return false;
                    // Written on the way back, so a path that fails leaves no trace and the
                    // deepest call writes first. With "(a)*" on "aa" the second round stores 1 and
                    // 2, and the first round finds both slots taken.
                    int& slot = op < R::kClose ? m_c.m_start[op - R::kOpen] : m_c.m_end[op - R::kClose];
                    if (slot < 0)
                        slot = here;
                    return true;
                }
                return Fail(6);
            }
            scan = next;
        }
        // The chain ended without reaching the end node.
        return Fail(4);
    }

    CExpressionCompilee& m_c;
    const std::vector<unsigned char>& m_prog;
    const char* m_subject;
    int m_length;
    long m_steps = 0;
    bool m_stopped = false;
    int m_error = 0;
};

} // namespace

// Codes count from 1: code 11 is kTexts[10], "regexp too big". The order of the texts must
// therefore follow the numbers given to Fail.
CString CExpressionReguliere::ErrorText(int code)
{
    static const char* const kTexts[] = {
        "NULL argument to regexec", "corrupted regexp", "regexp corruption", "corrupted pointers",
        "internal error: bad call of regrepeat", "corrupted opcode", "NULL parm to regsub",
        "damaged regexp fed to regsub", "damaged match string", "NULL argument to regcomp", "regexp too big",
        "too many ()", "unterminated ()", "unmatched ()", "internal error: junk on end",
        "*+ operand could be empty", "nested *?+", "invalid [] range", "unmatched []",
        "internal error: \\0|) unexpected", "?+* follows nothing", "trailing \\\\", "internal error: strcspn 0",
        "NULL regexp",
    };
    if (code >= 1 && code <= static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
        return CString(kTexts[code - 1]);
    return CString("Unknown error");
}

// The shared record gets the error as well, because Match clears the expression's own and takes a
// compile error back from there.
void CExpressionReguliere::Fail(int code)
{
    m_nError = code;
    m_strError = ErrorText(code);
    if (m_pCompiled) {
        m_pCompiled->m_nError = code;
        m_pCompiled->m_strError = m_strError;
    }
}

CExpressionReguliere::CExpressionReguliere(const char* pattern, BOOL ignoreCase)
    : m_pCompiled(std::make_shared<CExpressionCompilee>())
{
    if (!pattern) {
        Fail(10);
        return;
    }
    // Must live until Compile has returned, since the compiler reads it through a bare pointer.
    const std::string folded = ignoreCase ? FoldCase(pattern) : std::string();
    Compiler compiler(ignoreCase ? folded.c_str() : pattern, m_pCompiled->m_program);
    if (const int code = compiler.Compile()) {
        m_pCompiled->m_program.clear();
        Fail(code);
        return;
    }
    CExpressionCompilee& c = *m_pCompiled;
    c.m_bCompiled = TRUE;
    // What every match must begin with or contain, from a lone top-level branch.
    const auto& prog = c.m_program;
    auto next = [&prog](size_t node) -> long {
        const int offset = prog[node + 1] | (prog[node + 2] << 8);
        return offset ? static_cast<long>(node) + offset : -1;
    };
    const long afterBranch = next(1);
    // A first branch that leads straight to kEnd means no "|" at the top level. With "a|b" a hint
    // taken from one branch would wrongly reject texts that match the other.
    if (afterBranch >= 0 && prog[static_cast<size_t>(afterBranch)] == kEnd) {
        const size_t first = 4;
        // For "abc" the literal's text starts at 7 and the hint is "a". With ignoreCase a letter
        // has become a list and gives no first character.
        if (prog[first] == kLiteral)
            c.m_firstChar = prog[first + 3];
        else if (prog[first] == kTextStart)
            c.m_bAnchored = TRUE;
        if (prog[first] == kStar || prog[first] == kPlus) {
            // Operands of repetitions and the insides of groups are off this chain, so each
            // literal met is required. The longest is noted, and the later of equals: "cd" for
            // ".*ab.*cd".
            for (long scan = static_cast<long>(first); scan >= 0; scan = next(static_cast<size_t>(scan))) {
                if (prog[static_cast<size_t>(scan)] != kLiteral)
                    continue;
                const int length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(&prog[static_cast<size_t>(scan) + 3])));
                if (length >= c.m_nMustLength) {
                    // An offset rather than a pointer, so it stays good in the copy Match may
                    // make.
                    c.m_nMust = static_cast<int>(scan) + 3;
                    c.m_nMustLength = length;
                }
            }
        }
    }
}

BOOL CExpressionReguliere::Match(const char* text)
{
    m_strError.Empty();
    m_nError = 0;
    if (!m_pCompiled) {
        Fail(24);
        return FALSE;
    }
    if (!m_pCompiled->m_bCompiled) {
        // The compile error stays.
        m_nError = m_pCompiled->m_nError;
        m_strError = m_pCompiled->m_strError;
        return FALSE;
    }
    // The run writes groups and errors into the record, so a shared one is copied first and the
    // other expressions keep their results. The reference c must be bound after this exchange.
    if (m_pCompiled.use_count() > 1)
        m_pCompiled = std::make_shared<CExpressionCompilee>(*m_pCompiled);
    CExpressionCompilee& c = *m_pCompiled;
    c.m_strError.Empty();
    c.m_nError = 0;
    c.m_nGroupsMatched = 0;
    // Tested after the copy, because Fail writes into the record.
    if (!text) {
        Fail(1);
        return FALSE;
    }
    if (c.m_program.empty() || c.m_program[0] != kMagic) {
        Fail(2);
        return FALSE;
    }
    m_pSubject = text;
    if (c.m_nMust >= 0) {
        const std::string must(reinterpret_cast<const char*>(&c.m_program[static_cast<size_t>(c.m_nMust)]),
                               static_cast<size_t>(c.m_nMustLength));
        // Without the required literal no starting point can succeed, so none is tried.
        if (!std::strstr(text, must.c_str()))
            return FALSE;
    }
    Matcher matcher(c, text);
    bool found = false;
    if (c.m_bAnchored) {
        found = matcher.Try(0);
    } else {
        // The end of the text is a starting point too, for patterns such as "$". text[at] is then
        // the closing 0, which a set m_firstChar never equals.
        for (int at = 0; at <= matcher.Length() && !matcher.Stopped(); ++at) {
            if (c.m_firstChar && static_cast<unsigned char>(text[at]) != c.m_firstChar)
                continue;
            if ((found = matcher.Try(at)))
                break;
        }
    }
    if (matcher.Error()) {
        Fail(matcher.Error());
        return FALSE;
    }
    if (!found)
        return FALSE;
    // Slot 0 is set by every success, so set is at least 1. "(a)(b)" on "ab" fills slots 0 to 2
    // and gives 2 groups.
    int set = 0;
    while (set < CExpressionCompilee::kGroups && c.m_start[set] >= 0)
        ++set;
    c.m_nGroupsMatched = set - 1;
    return TRUE;
}

int CExpressionReguliere::GetGroupCount() const { return m_pCompiled ? m_pCompiled->m_nGroupsMatched : 0; }

// A number outside 0 to 9 gives -1, like a group that took no part.
int CExpressionReguliere::GetGroupStart(int group) const
{
    return m_pCompiled && group >= 0 && group < CExpressionCompilee::kGroups ? m_pCompiled->m_start[group] : -1;
}

int CExpressionReguliere::GetGroupEnd(int group) const
{
    return m_pCompiled && group >= 0 && group < CExpressionCompilee::kGroups ? m_pCompiled->m_end[group] : -1;
}

const std::vector<unsigned char>& CExpressionReguliere::GetProgram() const
{
    // Static, so that a reference to it can be returned.
    static const std::vector<unsigned char> none;
    return m_pCompiled ? m_pCompiled->m_program : none;
}
