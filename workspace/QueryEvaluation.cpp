// The evaluation of a compiled query: its operators, the values of its
// operands and the run over one model.

#include "workspace/QueryCompiled.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "document/MetaModelHost.h"
#include "foundation/MessageObject.h"
#include "objects/mockup/MaquetteMGA.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/ExpressionReguliere.h"
#include "workspace/QueryReceiver.h"
#include "workspace/QuerySymbols.h"
#include "workspace/QueryTree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Q = CRequeteCompilee;

// --- Conversions ------------------------------------------------------------------------

// The standard decimal conversion, on 64 bits (saturating).
long long ToInteger(const CString& text) { return std::strtoll(text, nullptr, 10); }
// Reads the longest leading number and ignores what follows, so "2.5kg" gives 2.5 and a text
// without a number gives 0, with no error told to the caller.
double ToReal(const CString& text) { return std::strtod(text, nullptr); }

// A day/month/year text as a count of days, or false when it is none (a
// day from 1 to 31 and a month from 1 to 12 needed). A day past the end of
// its month counts on into the next, as calendar arithmetic does.
bool ToDay(const CString& text, long long& days)
{
    int day = 0;
    int month = 0;
    int year = 0;
    // Text after the year is ignored, and the year is taken as written: "1/1/24" is in the year
    // 24, not 2024.
    if (std::sscanf(text, "%d/%d/%d", &day, &month, &year) != 3 || day < 1 || day > 31 || month < 1 || month > 12)
        return false;
    // Days from the civil date (proleptic Gregorian calendar).
    long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted by 399 to round down: y = -1
    // gives era -1 and yearOfEra 399, which never goes negative.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // The year starts on 1 March here, so the leap day comes last and shifts no other month: 1
    // March is 0, 1 January 306 and 29 February 365. 31/2/2023 gives 367 in the year begun in
    // March 2022, the same day count as 3/3/2023.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years always have 146097 days. Day 0 is 1 March of year 0; the origin does not matter,
    // since counts are only compared with each other.
    days = era * 146097 + dayOfEra;
    return true;
}

// Compares instead of subtracting, so 64-bit values at the ends of their range cannot overflow.
template <class T> int Sign(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

bool IsYesOrNo(const CString& text)
{
    // Both words are loaded at the first call and kept for the rest of the program.
    static const CString yes = AfxLoadString(kIdsYes);
    static const CString no = AfxLoadString(kIdsNo);
    return text.CompareNoCase(yes) == 0 || text.CompareNoCase(no) == 0;
}

const CNoeudRequete* Operand(const CNoeudRequete& node, int index) { return node.GetChild(index); }

// --- Comparisons -------------------------------------------------------------------------

// The sign of left against right; false when they cannot be compared.
bool CompareOperands(Q& query, const CNoeudRequete& node, int& sign)
{
    const CNoeudRequete* left = Operand(node, 0);
    const CNoeudRequete* right = Operand(node, 1);
    if (!left || !right)
        return false;
    CString a;
    CString b;
    const int leftType = query.GetValue(left, a);
    const int rightType = query.GetValue(right, b);
    // An operand without a value, such as a characteristic whose type has no object bound, makes
    // the comparison fail instead of counting as empty text.
    if (leftType == Q::kNoValue || rightType == Q::kNoValue)
        return false;
    // Constants and parameters are mostly untyped and adapt to the other side; two different known
    // types are never converted into each other.
    if (leftType != rightType && leftType != Q::kUntyped && rightType != Q::kUntyped)
        return false;
    // The typed side chooses the conversion: an integer characteristic "10" against the constant
    // "9" compares as 10 and 9, so sign is 1.
    const int type = leftType != Q::kUntyped ? leftType : rightType;
    switch (type) {
    case Q::kText:
    case Q::kYesNo: sign = a.CompareNoCase(b); break;
    case Q::kInteger: sign = Sign(ToInteger(a), ToInteger(b)); break;
    case Q::kReal: sign = Sign(ToReal(a), ToReal(b)); break;
    case Q::kDate: {
        long long x = 0;
        long long y = 0;
        if (!ToDay(a, x) || !ToDay(b, y))
            return false;
        sign = Sign(x, y);
        break;
    }
    // Two untyped operands compare as text with case kept, so the constants "10" and "9" order by
    // their first character and "10" comes first.
    default: sign = a.Compare(b); break; // both untyped, or another type
    }
    return true;
}

// Operands that cannot be compared give 0 whatever the test, so "<" and ">=" can both be 0 for the
// same pair.
template <class Test> LONG Comparison(Q& query, const CNoeudRequete& node, Test test)
{
    int sign = 0;
    return CompareOperands(query, node, sign) && test(sign) ? 1 : 0;
}

LONG Equal(Q& q, const CNoeudRequete& n) { return Comparison(q, n, [](int s) { return s == 0; }); }
// The negation of Equal, not a test of its own: operands that are missing or cannot be compared
// count as different and give 1.
LONG Different(Q& q, const CNoeudRequete& n) { return Equal(q, n) ? 0 : 1; }
LONG Less(Q& q, const CNoeudRequete& n) { return Comparison(q, n, [](int s) { return s < 0; }); }
LONG LessOrEqual(Q& q, const CNoeudRequete& n) { return Comparison(q, n, [](int s) { return s <= 0; }); }
LONG Greater(Q& q, const CNoeudRequete& n) { return Comparison(q, n, [](int s) { return s > 0; }); }
LONG GreaterOrEqual(Q& q, const CNoeudRequete& n) { return Comparison(q, n, [](int s) { return s >= 0; }); }

LONG Between(Q& query, const CNoeudRequete& node)
{
    CString value;
    CString low;
    CString high;
    const CNoeudRequete* operands[3] = {Operand(node, 0), Operand(node, 1), Operand(node, 2)};
    if (!operands[0] || !operands[1] || !operands[2])
        return 0;
    const int type = query.GetValue(operands[0], value);
    const int lowType = query.GetValue(operands[1], low);
    const int highType = query.GetValue(operands[2], high);
    if (type == Q::kNoValue || lowType == Q::kNoValue || highType == Q::kNoValue)
        return 0;
    // The tested value alone chooses the conversion; the types of the bounds are not checked
    // against it. Both bounds are included, and bounds given in reverse order match nothing. Text
    // and untyped values give 0.
    switch (type) {
    case Q::kInteger: {
        const long long v = ToInteger(value);
        return ToInteger(low) <= v && v <= ToInteger(high) ? 1 : 0;
    }
    case Q::kReal: {
        const double v = ToReal(value);
        return ToReal(low) <= v && v <= ToReal(high) ? 1 : 0;
    }
    case Q::kDate: {
        long long v = 0;
        long long l = 0;
        long long h = 0;
        if (!ToDay(value, v) || !ToDay(low, l) || !ToDay(high, h))
            return 0;
        return l <= v && v <= h ? 1 : 0;
    }
    default: return 0;
    }
}

// --- Patterns -------------------------------------------------------------------------------

LONG Pattern(Q& query, const CNoeudRequete& node, BOOL ignoreCase)
{
    const CNoeudRequete* operands[3] = {Operand(node, 0), Operand(node, 1), Operand(node, 2)};
    if (!operands[0] || !operands[1] || !operands[2])
        return 0;
    CString value;
    CString pattern;
    CString escapeText;
    const int type = query.GetValue(operands[0], value);
    const int patternType = query.GetValue(operands[1], pattern);
    const int escapeType = query.GetValue(operands[2], escapeText);
    // Only a characteristic can have the text type, so a constant or parameter as the tested value
    // never matches. The pattern itself may have any type.
    if (type != Q::kText || patternType == Q::kNoValue || escapeType == Q::kNoValue)
        return 0;
    // Only the first byte of the escape text counts. An empty text turns escaping off, but the
    // operand must still be there.
    const char escape = escapeText.IsEmpty() ? '\0' : escapeText.GetAt(0);
    // With "?", which an escape may bring in: it then stands for itself.
    static const char kSpecial[] = "$()*+.?[\\]^|";
    auto literal = [&](std::string& out, char c) {
        // The test of c comes first because strchr also finds the terminating zero of kSpecial.
        if (c && std::strchr(kSpecial, c))
            out += '\\';
        out += c;
    };
    // The anchors make the pattern cover the whole value: "a.b%" becomes "^a\.b.*$". With "!" as
    // the escape, "50!%" becomes "^50%$", where the percent sign is an ordinary character.
    std::string expression = "^";
    const std::string& text = pattern.Bytes();
    for (size_t i = 0; i < text.size() && text[i]; ++i) {
        const char c = text[i];
        // Tested before the wildcards, so that an escaped "%" or "?" loses its special meaning.
        // The index moves past the escaped character, which is then not read again.
        if (escape && c == escape) {
            // The next character as itself; at the end, the escape itself.
            literal(expression, i + 1 < text.size() && text[i + 1] ? text[++i] : c);
        } else if (c == '%') {
            expression += ".*"; // no group: ten "%" are still a valid expression
        } else if (c == '?') {
            expression += '.';
        } else {
            literal(expression, c);
        }
    }
    expression += '$';
    CExpressionReguliere regex(expression.c_str(), ignoreCase);
    return regex.Match(value) ? 1 : 0;
}

LONG Like(Q& q, const CNoeudRequete& n) { return Pattern(q, n, FALSE); }
LONG LikeNoCase(Q& q, const CNoeudRequete& n) { return Pattern(q, n, TRUE); }

// --- Logic, links and counts ------------------------------------------------------------------

LONG And(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    const CNoeudRequete* b = Operand(node, 1);
    // The right side is evaluated only when the left is not 0. Any non-zero result, a count
    // included, is true, and the answer is reduced to 1 or 0. The null tests matter: Evaluate
    // takes a null node as true.
    return a && b && query.Evaluate(a) && query.Evaluate(b) ? 1 : 0;
}

LONG Or(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    const CNoeudRequete* b = Operand(node, 1);
    return a && b && (query.Evaluate(a) || query.Evaluate(b)) ? 1 : 0;
}

LONG Not(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    // A missing operand gives 0, but a comparison that could not be made gives 0 itself and so
    // becomes 1 here.
    return a && !query.Evaluate(a) ? 1 : 0;
}

LONG Null(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    if (!a)
        return 0;
    CString text;
    // No value is not the same as an empty one: without a bound object the answer is 0, while a
    // number equal to 0 or an empty text gives 1.
    switch (query.GetValue(a, text)) {
    case Q::kNoValue: return 0;
    case Q::kInteger: return ToInteger(text) == 0 ? 1 : 0;
    case Q::kReal: return ToReal(text) == 0.0 ? 1 : 0;
    default: return text.IsEmpty() ? 1 : 0;
    }
}

LONG LinkedBy(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    const CNoeudRequete* b = Operand(node, 1);
    CMetaModelHost* host = GetMetaModelHost();
    if (!a || !b || !host)
        return 0;
    // That direction only: a link declared the other way is not followed back.
    const CLienMetaModele* link = host->FindMetaLink(a->GetFirst(), b->GetFirst());
    if (!link)
        return 0;
    // The links start from the object of the first type bound in the current combination; without
    // one there is nothing to follow.
    CProjectObject* from = query.GetBinding(a->GetFirst());
    CMessageObject* object = from ? from->GetObject() : nullptr;
    if (!object)
        return 0;
    CResultatRequete linked;
    object->CollectLinkedObjects(&linked, const_cast<CLienMetaModele*>(link));
    CProjectObject* to = query.GetBinding(b->GetFirst());
    // Without a bound object of the second type there is no particular target to look for, so the
    // number of linked objects answers: three links give 3, which And and Or take as true. With a
    // target bound, only that object counts, unless Count asks for the number.
    if (query.IsCountMode() || !to)
        return static_cast<LONG>(linked.GetResults().GetCount());
    CMessageObject* target = to->GetObject();
    return target && linked.Contains(target) ? 1 : 0;
}

LONG Count(Q& query, const CNoeudRequete& node)
{
    const CNoeudRequete* a = Operand(node, 0);
    if (!a)
        return 0;
    // The mode belongs to the whole query and reaches LinkedBy through the evaluation. Only a link
    // test placed directly under Count gives its full number; one inside And or Or is reduced to 1
    // or 0 before it gets here.
    query.SetCountMode(TRUE);
    const LONG count = query.Evaluate(a);
    query.SetCountMode(FALSE);
    return count;
}

} // namespace

// --- The symbol table's operators -----------------------------------------------------------

void CTableSymbolesRequete::RegisterOperators()
{
    // The arity must cover the operands a function reads: Like and LikeNoCase take three because
    // the escape text is one of them. Both spellings of "different" share one function.
    static const struct {
        const char* name;
        int arity;
        QueryOperatorFunction function;
    } kOperators[] = {
        {"Linked_By", 2, LinkedBy}, {"And", 2, And},       {"Or", 2, Or},
        {"Not", 1, Not},            {"=", 2, Equal},       {"!=", 2, Different},
        {"<>", 2, Different},       {"<", 2, Less},        {"<=", 2, LessOrEqual},
        {">", 2, Greater},          {">=", 2, GreaterOrEqual}, {"Between", 3, Between},
        {"Like", 3, Like},          {"LikeNoCase", 3, LikeNoCase}, {"Count", 2, Count},
        {"Null", 1, Null},
    };
    for (const auto& op : kOperators)
        AddOperator(CString(op.name), op.arity, op.function);
}

// --- Result rows ------------------------------------------------------------------------------

CString CLigneResultat::GetCellText(int index) const
{
    // An index outside the row gives an empty text, as GetCellType gives 0, so callers need not
    // check the range first.
    POSITION pos = index >= 0 ? m_texts.FindIndex(index) : nullptr;
    return pos ? m_texts.GetAt(pos) : CString();
}

WORD CLigneResultat::GetCellType(int index) const
{
    return index >= 0 && index < m_types.GetSize() ? m_types[index] : WORD(0);
}

void CLigneResultat::AddCell(const CString& text, WORD type)
{
    // Texts and types are two parallel containers matched by index; a cell must be added to both.
    m_texts.AddTail(text);
    m_types.Add(type);
}

// --- The compiled query -----------------------------------------------------------------------

CRequeteCompilee::CRequeteCompilee(std::unique_ptr<CTableSymbolesRequete> symbols) : m_pSymbols(std::move(symbols))
{
    // The table is never null after construction; Evaluate and GetValue use it without a test.
    if (!m_pSymbols)
        m_pSymbols = std::make_unique<CTableSymbolesRequete>();
}

CRequeteCompilee::~CRequeteCompilee()
{
    // The query owns the nodes of its columns, kinds and condition. The bindings are only borrowed
    // and are not deleted. GetNext moves the position on before the node is deleted.
    for (CObList* list : {&m_columns, &m_kinds})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            delete list->GetNext(pos);
    delete m_pCondition;
}

void CRequeteCompilee::AddColumn(CNoeudRequete* node) { m_columns.AddTail(node); }

// The order matters: the first kind added is the main one, whose objects identify the result rows
// in Run.
void CRequeteCompilee::AddKind(CNoeudRequete* node) { m_kinds.AddTail(node); }

void CRequeteCompilee::SetCondition(CNoeudRequete* node)
{
    // Setting the same node again must not delete it, as it stays in use.
    if (node != m_pCondition)
        delete m_pCondition;
    m_pCondition = node;
}

CString CRequeteCompilee::GetColumnTitle(const CNoeudRequete& column) const
{
    CMetaModelHost* host = GetMetaModelHost();
    if (!host)
        return CString();
    const CString caract = host->GetMetaCaractLabel(column.GetSecond());
    // With a single kind the characteristic's label is clear alone; from two kinds on, the
    // object's label goes in front, since both kinds may have a characteristic of the same label.
    if (m_kinds.GetCount() < 2)
        return caract;
    return host->GetMetaObjectLabel(column.GetFirst()) + "." + caract;
}

CProjectObject* CRequeteCompilee::GetBinding(WORD typeCode) const
{
    CObject* registration = nullptr;
    return m_bindings.Lookup(typeCode, registration) ? static_cast<CProjectObject*>(registration) : nullptr;
}

void CRequeteCompilee::Bind(WORD typeCode, CProjectObject* registration)
{
    // A null registration removes the entry, so that the object of an earlier combination does not
    // stay bound to the type.
    if (registration)
        m_bindings.SetAt(typeCode, registration);
    else
        m_bindings.RemoveKey(typeCode);
}

LONG CRequeteCompilee::Evaluate(const CNoeudRequete* node)
{
    // A query without a condition keeps every combination. Operators must therefore test for a
    // missing operand before they call this.
    if (!node)
        return 1;
    // Only operators have a truth value; a constant, parameter or characteristic used directly as
    // a condition gives 0.
    if (node->GetKind() != CNoeudRequete::kOperator)
        return 0;
    COperateurRequete* op = m_pSymbols->FindOperatorByCode(node->GetFirst());
    return op && op->GetFunction() ? op->GetFunction()(*this, *node) : 0;
}

int CRequeteCompilee::GetValue(const CNoeudRequete* node, CString& text)
{
    // Emptied first, so a caller's earlier text does not survive when there is no value.
    text.Empty();
    if (!node)
        return kNoValue;
    switch (node->GetKind()) {
    // Operators can stand as operands: a count of 3 becomes the text "3" of integer type, which a
    // comparison with the constant "3" converts back.
    case CNoeudRequete::kOperator: text.Format("%ld", static_cast<long>(Evaluate(node))); return kInteger;
    case CNoeudRequete::kParameter: {
        if (CParametreRequete* parameter = m_pSymbols->FindParameterByCode(node->GetFirst()))
            text = parameter->GetValue();
        return IsYesOrNo(text) ? kYesNo : kUntyped;
    }
    case CNoeudRequete::kConstant: text = node->GetText(); return IsYesOrNo(text) ? kYesNo : kUntyped;
    case CNoeudRequete::kCharacteristic: {
        CProjectObject* registration = GetBinding(node->GetFirst());
        CMessageObject* object = registration ? registration->GetObject() : nullptr;
        if (!object)
            return kNoValue;
        // A processing model's mock-up object answers without opening its file.
        auto* mockup = DYNAMIC_DOWNCAST(CMaquetteMGA, object);
        const int status =
            mockup ? mockup->GetCharacteristicEx(nullptr, node->GetFirst(), node->GetSecond(), text, -1, FALSE, TRUE)
                   : object->GetCharacteristic(nullptr, node->GetFirst(), node->GetSecond(), text, -1, FALSE);
        // Only the low word of the status is kept as the value's type, on which the comparisons
        // choose their conversion.
        return static_cast<WORD>(status);
    }
    default: return kNoValue;
    }
}

void CRequeteCompilee::Run(CMessageDoc* document)
{
    if (!document || !m_pReceiver || m_kinds.IsEmpty())
        return;
    CDocumentHeader* header = document->GetHeader();
    const WORD mainKind = static_cast<CNoeudRequete*>(m_kinds.GetHead())->GetFirst();
    // One list per kind; the odometer steps over the empty ones.
    std::vector<CObList> lists(static_cast<size_t>(m_kinds.GetCount()));
    std::vector<size_t> used;
    size_t index = 0;
    for (POSITION pos = m_kinds.GetHeadPosition(); pos; ++index) {
        document->CollectObjectsOfType(static_cast<CNoeudRequete*>(m_kinds.GetNext(pos))->GetFirst(), &lists[index]);
        if (!lists[index].IsEmpty())
            used.push_back(index);
    }
    m_bindings.RemoveAll();
    // The main kind must have objects, or there is no row to make. Another kind without objects is
    // left out and stays unbound, so its characteristics have no value and the run still goes on.
    if (!used.empty() && used.front() == 0) {
        std::vector<POSITION> at(used.size());
        for (size_t i = 0; i < used.size(); ++i)
            at[i] = lists[used[i]].GetHeadPosition();
        for (;;) {
            for (size_t i = 0; i < used.size(); ++i) {
                auto* object = static_cast<CMessageObject*>(lists[used[i]].GetAt(at[i]));
                // Bound under the type code the object itself reports. Without a header or a
                // registration the type becomes unbound for this combination.
                Bind(object->GetTypeCode(), header ? header->FindRegistrationById(object->GetId()) : nullptr);
            }
            if (Evaluate(m_pCondition)) {
                // A row needs the main object's registration for its identifier. The same main
                // object gets one row for each combination that meets the condition, so its rows
                // can repeat.
                if (CProjectObject* registration = GetBinding(mainKind)) {
                    auto row = std::make_unique<CLigneResultat>(registration->GetObjectId(), mainKind);
                    for (POSITION pos = m_columns.GetHeadPosition(); pos;) {
                        CString text;
                        const int type = GetValue(static_cast<CNoeudRequete*>(m_columns.GetNext(pos)), text);
                        row->AddCell(text, static_cast<WORD>(type));
                    }
                    m_pReceiver->AddRow(std::move(row));
                }
            }
            // The last list moves on; an exhausted one starts again and moves the one before.
            size_t i = used.size();
            // With lists of 2 and 3 objects the order is 1-1, 1-2, 1-3, 2-1, 2-2, 2-3. The
            // condition is evaluated once for each combination, so the work grows with the product
            // of the list sizes.
            while (i > 0) {
                --i;
                lists[used[i]].GetNext(at[i]);
                if (at[i])
                    break;
                // The first list is not started again: its null position is what ends the outer
                // loop.
                if (i == 0)
                    break;
                at[i] = lists[used[i]].GetHeadPosition();
            }
            if (!at[0])
                break;
        }
    }
    // The registrations belong to the document, which may go after the run.
    m_bindings.RemoveAll();
}
