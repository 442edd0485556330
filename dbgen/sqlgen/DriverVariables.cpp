// The value of each driver variable of the script run, from its generation
// context. Values that are driver sections come back expanded; names come
// normalised, values quoted by their type; every other text of the model
// comes fit for where the driver put its variable: escaped in a string,
// unable to end a comment, a name where a label stands in the code, and an
// expression (a value its type leaves unquoted, a type or an option, a
// view's query, a rule's text) as it is once it is known to stay inside its
// statement.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "diagram/VuePartielle.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Time.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsBase.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The one type family for which variable 83 writes a section; other families get an empty text
// there.
constexpr UINT kCharacterFamily = 365;

// "The text of the object %s holds %s: it cannot go as it is into the script of %s."
constexpr UINT kIdsModelTextRefused = 13424;
// What it holds, by fault.
constexpr UINT kIdsTextSemicolon = 13425;
constexpr UINT kIdsTextBackslash = 13426;
constexpr UINT kIdsTextLineBreak = 13427;
constexpr UINT kIdsTextClientLine = 13428;
constexpr UINT kIdsTextParentheses = 13429;
constexpr UINT kIdsTextUnclosed = 13430;
constexpr UINT kIdsTextQuoteEscape = 13431;
constexpr UINT kIdsTextDollarQuote = 13432;

// A fault without a case of its own is reported with the "unclosed" text, so a new fault in the
// enum needs a case here to get its own wording.
UINT FaultText(sqltext::Fault fault)
{
    switch (fault) {
    case sqltext::Fault::kSemicolon: return kIdsTextSemicolon;
    case sqltext::Fault::kBackslash: return kIdsTextBackslash;
    case sqltext::Fault::kQuoteEscape: return kIdsTextQuoteEscape;
    case sqltext::Fault::kLineBreak: return kIdsTextLineBreak;
    case sqltext::Fault::kClientLine: return kIdsTextClientLine;
    case sqltext::Fault::kParentheses: return kIdsTextParentheses;
    case sqltext::Fault::kDollarQuote: return kIdsTextDollarQuote;
    default: return kIdsTextUnclosed;
    }
}

// A 64-bit value takes at most 20 characters with its sign, so the buffer cannot overflow.
// to_chars writes no terminator, hence the length worked out from the end pointer.
CString Number(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return CString(digits, static_cast<int>(end - digits));
}

// Only minutes and seconds are padded to two digits: nine hours, seven minutes and three seconds
// end the text as "9:07:03".
CString DateTimeText(const CTime& time)
{
    CString text;
    text.Format("%d/%d/%d %d:%02d:%02d", time.GetDay(), time.GetMonth(), time.GetYear(), time.GetHour(),
                time.GetMinute(), time.GetSecond());
    return text;
}

CString NameOf(const CMessageObject* object) { return object ? object->GetGeneratedName() : CString(); }

// After the last "/"; the directory before it (empty without one).
CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind('/') + 1); }
// For "a/b.sql" the slash is at 1, giving "a" here and "b.sql" from FileNameOf. Without a slash
// ReverseFind gives -1, so FileNameOf takes Mid(0), the whole path.
CString DirectoryOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash);
}

// An attribute without a table counts as outside any foreign key. The cast only fits the parameter
// type of CountForeignKeysWith; this method itself changes nothing.
BOOL InForeignKey(const CAttribut* attribute)
{
    CTable* table = attribute->GetTable();
    return table && table->CountForeignKeysWith(const_cast<CAttribut*>(attribute)) > 0;
}

// A counter attribute of a table that no foreign key of its table holds.
BOOL IsOwnCounter(const CAttribut* attribute)
{
    return attribute->IsCounter() && attribute->GetTable() && !InForeignKey(attribute);
}

// Prefers the first index of kind 2 wherever it stands, else takes the first one that is not null.
// With kinds 1, 3, 2 the third is returned; with 1, 3 the first. A link without indexes gives
// null.
CIndex* ForeignKeyIndexOf(const CPatteCle* link)
{
    CIndex* first = nullptr;
    for (int i = 0; i < link->GetIndexCount(); ++i) {
        CIndex* index = link->GetIndexAt(i);
        if (index && index->GetKind() == 2)
            return index;
        if (!first)
            first = index;
    }
    return first;
}

// Whether the name holds the word (lower case ASCII), in any case of its letters.
BOOL NameHolds(const CString& name, std::string_view word)
{
    const std::string& bytes = name.Bytes();
    const auto equal = [](char a, char b) { return AsciiToLower(a) == b; };
    return std::search(bytes.begin(), bytes.end(), word.begin(), word.end(), equal) != bytes.end() ? TRUE : FALSE;
}

// "VARCHAR()" becomes "VARCHAR": a last "(" followed by no digit before its ")" goes.
CString WithoutEmptyArguments(const CString& type)
{
    // Digits are looked for only up to the first ")" after the last "(". "DECIMAL(10,2)" meets a
    // digit at once and stays whole, while "NUMBER(,)" meets none and becomes "NUMBER". A type
    // without "(" comes back unchanged.
    const int open = type.ReverseFind('(');
    if (open < 0)
        return type;
    for (int i = open + 1; i < type.GetLength() && type[i] != ')'; ++i)
        if (type[i] >= '0' && type[i] <= '9')
            return type;
    return type.Left(open);
}

} // namespace

// The driver's name alone decides, wherever the word stands in it, and a null driver answers
// FALSE. The answer switches on the sqliteShell rule in ModelTextFault.
BOOL CTransformationMLDMPD::IsSqliteDriver(const CDriverSGBD* driver)
{
    return driver && NameHolds(driver->GetName(), "sqlite");
}

BOOL CTransformationMLDMPD::IsPostgresDriver(const CDriverSGBD* driver)
{
    return driver && NameHolds(driver->GetName(), "postgres");
}

// Translates the kind of place into the rules for sqltext::Check. Only kCode sets the statements
// rule, kText and kCode set the rule for several lines, and other kinds set neither, which makes
// them the strictest. A new ModelText kind falls into that strict group until it is named here.
sqltext::Fault CTransformationMLDMPD::ModelTextFault(const CString& text, const CDriverSGBD* driver, ModelText kind)
{
    sqltext::Rules rules;
    rules.script = true;
    rules.statements = kind == ModelText::kCode;
    rules.severalLines = kind == ModelText::kText || kind == ModelText::kCode;
    rules.sqliteShell = IsSqliteDriver(driver);
    return sqltext::Check(text.Bytes(), rules);
}

// Does not return: after the message it throws the user exception, so the expansion under way is
// abandoned and no partial value reaches the script.
void CTransformationMLDMPD::RefuseModelText(sqltext::Fault fault, const CString& owner, const CDriverSGBD* driver)
{
    CString message;
    // Format receives plain character pointers through the casts. The temporary strings behind
    // them live until the end of this statement, so the call must stay one expression.
    message.Format(AfxLoadString(kIdsModelTextRefused), static_cast<LPCTSTR>(owner),
                   static_cast<LPCTSTR>(AfxLoadString(FaultText(fault))),
                   static_cast<LPCTSTR>(driver ? driver->GetName() : CString()));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    AfxThrowUserException();
}

// Lists ids whose value EvaluateVariable takes mainly from the driver, such as expanded sections,
// type texts and separators. Keep it in step when a case there changes its source. Variable 44 is
// absent because its value is the rule's own text, with sections used only when that text is
// empty.
BOOL CTransformationMLDMPD::IsDriverValue(UINT id)
{
    switch (id & 0xFFFF) {
    case 5: case 8: case 12: case 13: case 14: case 17: case 27: case 28: case 29: case 30: case 31: case 32:
    case 33: case 34: case 41: case 51: case 80: case 83: case 84: case 85: case 87: case 88: case 89: case 101:
    case 106: case 108: case 109: case 110: case 111: case 113: case 116: case 121: case 128: case 129:
    case 130: case 131: case 132: case 134: case 135: case 136: case 137: case 145: case 146: case 147:
    case 153: case 156: case 159: case 168: case 169: case 178:
        return TRUE;
    default:
        return FALSE;
    }
}

std::vector<CMessageLink*> CTransformationMLDMPD::ProcedureParameterLegs(CRegleGestion* procedure)
{
    // The position of each information is collected once per document and reused for the next
    // procedures. The document pointer is the key, so the map holds good as long as the document's
    // informations stay the same.
    if (m_pInformationOrderDocument != m_pDocument) {
        m_informationOrder.clear();
        int position = 0;
        for (CObject* information : CollectObjects(m_pDocument, CInformation::kTypeCode))
            m_informationOrder.emplace(information, position++);
        m_pInformationOrderDocument = m_pDocument;
    }
    // The first leg to each information, in the model's order of the informations.
    std::vector<std::pair<int, CMessageLink*>> legs;
    std::unordered_set<const CObject*> met;
    // GetNextRuleLink moves `position` on, and a negative position ends the walk.
    for (int position = procedure->GetFirstCompositionPosition(); position >= 0;) {
        CMessageLink* leg = procedure->GetNextRuleLink(position);
        const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
        const auto order = end ? m_informationOrder.find(end) : m_informationOrder.end();
        // A leg whose second end is not an information of the document is dropped. insert reports
        // false for an end already met, so a second leg to it is dropped too; it runs only after
        // the order is found.
        if (order != m_informationOrder.end() && met.insert(end).second)
            legs.emplace_back(order->second, leg);
    }
    // No two entries share an order, so the sort has no ties to settle. With informations A, B, C
    // at 0, 1, 2 and legs to C, A, C, the result is the leg to A, then the first leg to C.
    std::sort(legs.begin(), legs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CMessageLink*> ordered;
    for (const auto& [order, leg] : legs)
        ordered.push_back(leg);
    return ordered;
}

// Works from the current objects that the run keeps in members; a case whose object is missing
// gives an empty text. List cases make one item current, expand its section, and clear the member
// at the end. Some storage cases also change members that later variables read, so the order in
// which a section names its variables can matter.
CString CTransformationMLDMPD::EvaluateVariable(UINT fullId)
{
    // Only the low 16 bits select the variable: 65541 is variable 5.
    const WORD id = static_cast<WORD>(fullId & 0xFFFF);
    CDriverSGBD* const driver = m_pDriver;
    CMessageDoc* const doc = m_pDocument;
    // These copies are taken on entry. A list case may change m_pAttribute while it runs, but
    // `attribute` keeps the object that was current at the call.
    CAttribut* const attribute = m_pAttribute;
    CTable* const table = m_pTable;
    CUserTypesMap* const userTypes = doc ? doc->GetUserTypes() : nullptr;
    CUserType* const attributeType =
        attribute && attribute->GetUserType() && userTypes ? userTypes->FindByCode(attribute->GetUserType()) : nullptr;
    // True as soon as the attribute has a type code and user types are being created, even if the
    // code is not in the map. attributeType is then null, and variable 5 comes back empty rather
    // than falling back to the SQL type.
    const BOOL typedByUser = attribute && attribute->GetUserType() != 0 && m_options.CreateUserTypes;
    // With this driver flag the default sections (13 and 145) are written even when the model has
    // no default, while the values of 50 and 148 are left empty.
    const BOOL force = driver && driver->m_bForceDefaultValue;
    // The parameter is a copy because EscapeListCharacters changes its argument in place.
    const auto listEscaped = [this](CString text) {
        EscapeListCharacters(text);
        return text;
    };
    const auto attributeFamily = [&]() { return attribute ? GetTypeFamily(attribute->GetDataType()) : 388U; };
    // A text of the model, fit for where the variable stands.
    static const sqltext::Reader inCode;
    // With no current place set, the text is treated as standing where a default-constructed
    // reader is.
    const sqltext::Reader& place = m_pPlace ? *m_pPlace : inCode;
    const auto placed = [&](const CString& text, const std::function<CString()>& owner, ModelText kind) {
        return PlacedText(text, kind, place, driver, owner);
    };
    // Names for the messages, asked for only when one is shown.
    const auto nameOf = [](const CObject* object) {
        // dynamic_cast accepts null, so a missing object gives an empty name. The pointer is
        // captured when the lambda is made; changing a current member later does not change the
        // name reported.
        return [object]() {
            const auto* named = dynamic_cast<const CMessageObject*>(object);
            return named ? named->GetName() : CString();
        };
    };
    const auto attributeName = nameOf(attribute);
    const auto userTypeName = [&]() { return m_pUserType ? m_pUserType->m_strName : CString(); };
    // A value its type leaves unquoted is an expression of the user's.
    const auto literal = [&](const CString& value, UINT family, const std::function<CString()>& owner,
                             BOOL noQuotes = FALSE) {
        // LiteralValue must run first, since it sets `quoted`, which then chooses the rules the
        // text is held to.
        BOOL quoted = FALSE;
        const CString text = LiteralValue(value, family, noQuotes, &quoted);
        return placed(text, owner, quoted ? ModelText::kLiteral : ModelText::kValue);
    };
    // Reports the attribute as the owner of a refused text, so it fits only the cases that have a
    // current attribute.
    const auto wrapped = [&](const CString& value) {
        BOOL quoted = FALSE;
        const CString text = WrappedLiteral(value, TRUE, &quoted);
        return placed(text, attributeName, quoted ? ModelText::kLiteral : ModelText::kValue);
    };
    // Items of a list, each with its context member set, joined by `separator`
    // (between every two items, or only after a non-empty text).
    const auto joined = [](int count, const std::function<CString(int)>& item, const CString& separator,
                           BOOL whenNotEmpty) {
        // For the items "a", "" and "c" with a comma, whenNotEmpty FALSE gives "a,,c" and TRUE
        // gives "a,c". The first form keeps one place per item, the second hides items that expand
        // to nothing.
        CString text;
        for (int i = 0; i < count; ++i) {
            const CString piece = item(i);
            if (whenNotEmpty) {
                if (!text.IsEmpty() && !piece.IsEmpty())
                    text += separator;
            } else if (i > 0) {
                text += separator;
            }
            text += piece;
        }
        return text;
    };
    // Entries of another class are left out before counting, so they leave no stray separator in
    // the joined list. The vector also gives `joined` the access by index it needs.
    const auto coded = [](const CObList& values) {
        std::vector<CValeurCodee*> list;
        for (POSITION pos = values.GetHeadPosition(); pos;)
            if (auto* value = dynamic_cast<CValeurCodee*>(values.GetNext(pos)))
                list.push_back(value);
        return list;
    };
    CVuePartielle* const subModel = doc ? doc->GetFirstSubModel() : nullptr;
    const auto modelName = [subModel]() { return subModel ? subModel->GetName() : CString(); };
    const auto label = [&](const CString& text, const std::function<CString()>& owner) {
        return placed(text, owner, ModelText::kLabel);
    };
    const auto option = [&](const CString& text, const std::function<CString()>& owner) {
        return placed(text, owner, ModelText::kValue);
    };

    switch (id) {
    // --- Model, files and driver ---
    case 2: return driver ? GeneratedDatabaseName(m_strDatabaseCode, *driver) : CString();
    case 18: return subModel ? label(subModel->GetProjectName(), modelName) : CString();
    case 19: return subModel ? label(subModel->GetAuthor(), modelName) : CString();
    case 20: return subModel ? label(subModel->GetVersion(), modelName) : CString();
    case 21: return DateTimeText(CTime::GetCurrentTime());
    case 22: return subModel ? DateTimeText(subModel->GetModificationTime()) : CString();
    // The model's name as its sub-model keeps it: the sub-model's name.
    case 77: return subModel ? label(subModel->GetName(), modelName) : CString();
    case 32: return NestedSection(0, 34);
    case 33: return NestedSection(0, 35);
    case 34: return driver ? driver->GetAttributeSeparator() : CString();
    case 35: return FileNameOf(m_strTablesScriptPath);
    case 36: return DirectoryOf(m_strTablesScriptPath);
    case 45: return FileNameOf(m_strRulesScriptPath);
    case 156: return NestedSection(10, 187, 9595);

    // --- Current table ---
    case 3: return NameOf(table);
    case 10: return table ? NameOf(table->GetPrimaryKey()) : CString();
    case 158: {
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        return key ? label(key->GetLibelle(), nameOf(key)) : CString();
    }
    case 24: return table ? label(table->GetLibelle(), nameOf(table)) : CString();
    case 70: return table ? label(table->GetAlias(), nameOf(table)) : CString();
    // The free texts are placed as values, not as labels like the two above: they are meant to
    // stand in the statement as they are.
    case 90: return table ? option(table->GetCaractLibre1(), nameOf(table)) : CString();
    case 91: return table ? option(table->GetCaractLibre2(), nameOf(table)) : CString();
    case 92: return table ? option(table->GetCaractLibre3(), nameOf(table)) : CString();
    case 138: return table ? Number(table->GetOccurrences()) : CString();
    case 139: return table ? Number(table->GetCalculatedSize()) : CString();
    case 140: return table ? Number(table->GetEstimatedSize()) : CString();
    // The name of the file the table went to: a shorter one would include
    // no file, or another table's.
    case 96: return table ? TableFileName(table->GetGeneratedName()) : CString();
    case 27: {
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        if (!key || !driver)
            return CString();
        const CString text = joined(key->GetAttributeCount(), [&](int i) {
            // Section 41 is expanded with this key attribute current, so the attribute variables
            // inside it describe the column being listed.
            m_pAttribute = key->GetAttribute(i);
            return NestedSection(5, 41, 12355);
        }, driver->m_strConstraintAttributeSeparator, FALSE);
        // The member is cleared, not put back to what it was. Code that needs a current attribute
        // after this variable must set it again.
        m_pAttribute = nullptr;
        return text;
    }
    case 74: {
        if (!table || !attribute)
            return CString();
        // Counts from 1 in the table's own order: the third column gives 3. An attribute that the
        // table does not hold gets the number after the last one, 6 for a table of five columns.
        int number = 1;
        for (int position = table->GetFirstAttributePos(); position >= 0; ++number)
            if (table->GetNextAttribute(position) == attribute)
                return Number(number);
        return Number(table->GetAttributeCount() + 1);
    }
    case 76: {
        if (!table || !m_pIndex)
            return CString();
        // Same counting for indexes: one not yet in a table of two indexes gives 3.
        int number = 1;
        for (int position = table->GetFirstIndexPos(); position >= 0; ++number)
            if (table->GetNextIndex(position) == m_pIndex)
                return Number(number);
        return Number(table->GetIndexCount() + 1);
    }

    // --- Current attribute (or parameter, or user type) ---
    case 4: {
        if (attribute)
            return attribute->GetGeneratedName();
        // A parameter is named by its information, which no normalisation named.
        const CMessageObject* item = m_pParameter ? m_pParameter->GetSecondEnd() : nullptr;
        return item ? label(item->GetName(), nameOf(item)) : CString();
    }
    case 5: {
        if (attribute) {
            // This test comes before the user type, so for these two driver types an own counter
            // gets section 172 even if the user gave it a type. A counter held by a foreign key of
            // its table goes on to the ordinary type.
            if (driver && (driver->GetType() == 33 || driver->GetType() == 7) && IsOwnCounter(attribute))
                return NestedSection(3, 172, 12406);
            if (typedByUser)
                return attributeType ? attributeType->GetGeneratedName() : CString();
            return ExpandNested(GetSqlTypeText(attribute->GetDataType()));
        }
        // A parameter without a length can leave "VARCHAR()", because variables 6 and 7 write
        // nothing for a zero; the empty parentheses are cut off here. Attributes and user types do
        // not pass through this trimming.
        if (const auto* item = m_pParameter ? dynamic_cast<const CDataItem*>(m_pParameter->GetSecondEnd()) : nullptr)
            return WithoutEmptyArguments(ExpandNested(GetSqlTypeText(item->GetDataType()), 13335));
        return m_pUserType ? ExpandNested(GetSqlTypeText(m_pUserType->m_wDataType)) : CString();
    }
    case 6:
    case 7: {
        // An attribute writes its zero as "0", unlike the parameter below.
        if (attribute)
            return Number(id == 6 ? attribute->GetLength() : attribute->GetDecimals());
        if (const auto* item = m_pParameter ? dynamic_cast<const CDataItem*>(m_pParameter->GetSecondEnd()) : nullptr) {
            const WORD value = id == 6 ? item->GetLength() : item->GetDecimals();
            return value ? Number(value) : CString();
        }
        // A user type keeps its length and decimals as texts, not numbers, so they go through the
        // check of a value like other text of the model.
        return m_pUserType ? option(id == 6 ? m_pUserType->m_strLength : m_pUserType->m_strDecimals, userTypeName)
                           : CString();
    }
    case 73: return attribute ? Number(attribute->GetLength() + attribute->GetDecimals()) : CString();
    case 82: {
        if (!attribute)
            return CString();
        // Digits before the decimal point: length 10 with 2 decimals gives 8. Equal values give
        // "0", and more decimals than length gives an empty text.
        const int difference = attribute->GetLength() - attribute->GetDecimals();
        return difference < 0 ? CString() : Number(difference);
    }
    case 8:
    case 168:
    case 128: {
        if (!attribute || !driver)
            return CString();
        // Variables 8 and 168 leave the clause out when a created user type stands as the column's
        // type; 128 writes it all the same.
        if (id != 128 && typedByUser)
            return CString();
        const SHORT kind = driver->GetType();
        // For driver type 27 an attribute with a default gets no clause, unless the driver forces
        // defaults.
        if (kind == 27 && !attribute->GetDefaultValue().IsEmpty() && !force)
            return CString();
        // For these two driver types an own counter gets neither the mandatory nor the optional
        // section; one that belongs to a foreign key still does.
        if ((kind == 20 || kind == 21) && IsOwnCounter(attribute))
            return CString();
        return attribute->IsMandatory() ? NestedSection(3, 15) : NestedSection(3, 74);
    }
    case 13:
        // A column typed by a created user type gets no default section of its own, even when the
        // driver forces defaults.
        if (!attribute || typedByUser)
            return CString();
        return !attribute->GetDefaultValue().IsEmpty() || force ? NestedSection(3, 43) : CString();
    case 14:
        if (!attribute)
            return CString();
        // Exactly one section is chosen, and the order decides. A list of values wins over bounds,
        // so with a list and a minimum only section 21 is written. Both bounds must be tested
        // before a single one, or section 18 would be taken and the maximum lost.
        if (!attribute->GetCodedValueList().IsEmpty())
            return NestedSection(3, 21);
        if (!attribute->GetMinValue().IsEmpty() && !attribute->GetMaxValue().IsEmpty())
            return NestedSection(3, 20);
        if (!attribute->GetMinValue().IsEmpty())
            return NestedSection(3, 18);
        return !attribute->GetMaxValue().IsEmpty() ? NestedSection(3, 19) : CString();
    case 101:
        if (!attribute)
            return CString();
        // The same three properties as in case 14: section 17 is written just when that case has a
        // section to choose.
        return !attribute->GetCodedValueList().IsEmpty() || !attribute->GetMinValue().IsEmpty() ||
                       !attribute->GetMaxValue().IsEmpty()
                   ? NestedSection(3, 17, 12306)
                   : CString();
    // These two look at one bound each and ignore the list of values, so a maximum is still
    // written here when case 14 would choose the list.
    case 135: return attribute && !attribute->GetMinValue().IsEmpty() ? NestedSection(3, 18) : CString();
    case 136: return attribute && !attribute->GetMaxValue().IsEmpty() ? NestedSection(3, 19) : CString();
    case 15:
    case 16: {
        if (!attribute)
            return CString();
        // Only these two bounds pass the driver's flag on; the default (37) and the listed values
        // (38) are quoted by their type alone.
        const BOOL noQuotes = driver && driver->m_bNoQuotesInAlphaChecks;
        return listEscaped(literal(id == 15 ? attribute->GetMinValue() : attribute->GetMaxValue(), attributeFamily(),
                                   attributeName, noQuotes));
    }
    case 37: return attribute ? literal(attribute->GetDefaultValue(), attributeFamily(), attributeName) : CString();
    case 17: {
        if (!attribute || !driver)
            return CString();
        const auto values = coded(attribute->GetCodedValueList());
        const CString text = joined(static_cast<int>(values.size()), [&](int i) {
            // The current value is what variables 38, 49 and 81 read, so it has to be set before
            // section 44 is expanded.
            m_pValue = values[static_cast<size_t>(i)];
            return NestedSection(3, 44, 12358);
        }, driver->m_strValuesSeparator, FALSE);
        m_pValue = nullptr;
        return text;
    }
    case 46: return attribute ? WrappedLiteral(attribute->GetGeneratedName(), FALSE) : CString();
    case 47: return attribute ? wrapped(attribute->GetMinValue()) : CString();
    case 48: return attribute ? wrapped(attribute->GetMaxValue()) : CString();
    case 49: return attribute && m_pValue ? wrapped(m_pValue->GetValue()) : CString();
    // Empty when the driver forces defaults, even if the attribute has one.
    case 50: return attribute && !force ? wrapped(attribute->GetDefaultValue()) : CString();
    case 23: return attribute ? label(attribute->GetLibelle(), attributeName) : CString();
    case 71: return attribute ? label(attribute->GetAlias(), attributeName) : CString();
    case 72: return attribute ? option(attribute->GetFormat(), attributeName) : CString();
    case 75:
        if (!attribute)
            return CString();
        // A format given by the user replaces the length.
        return attribute->GetFormat().IsEmpty() ? Number(attribute->GetLength())
                                                : option(attribute->GetFormat(), attributeName);
    case 83:
        // Case sensitivity is written for the character family only. There one of the two sections
        // is chosen, so a column without the property gets section 110 rather than nothing.
        if (!attribute || attributeFamily() != kCharacterFamily)
            return CString();
        return attribute->IsCaseSensitive() ? NestedSection(3, 107) : NestedSection(3, 110);
    case 84: return attribute && attribute->IsUpperCase() ? NestedSection(3, 108) : CString();
    case 85: return attribute && attribute->IsLowerCase() ? NestedSection(3, 109) : CString();
    case 87: return attribute && !attribute->GetFormat().IsEmpty() ? NestedSection(3, 111, 13494) : CString();
    case 88: return attribute && !attribute->GetLibelle().IsEmpty() ? NestedSection(3, 112, 13495) : CString();
    case 89: return attribute && !attribute->GetAlias().IsEmpty() ? NestedSection(3, 113, 13496) : CString();
    case 93: return attribute ? option(attribute->GetCaractLibre1(), attributeName) : CString();
    case 94: return attribute ? option(attribute->GetCaractLibre2(), attributeName) : CString();
    case 95: return attribute ? option(attribute->GetCaractLibre3(), attributeName) : CString();
    case 131: return attribute && InForeignKey(attribute) ? NestedSection(3, 125) : CString();
    case 132:
        if (!attribute || !driver)
            return CString();
        // This driver gets nothing for a column held by a foreign key. The whole name must match,
        // in any case, unlike the search for a word in IsSqliteDriver.
        if (driver->GetName().CompareNoCase("natstar") == 0 && InForeignKey(attribute))
            return CString();
        // Depends on the type code alone: neither the option to create user types nor a failed
        // lookup of the code matters here.
        return attribute->GetUserType() ? NestedSection(3, 126) : CString();
    case 133: return attributeType ? attributeType->GetGeneratedName() : CString();
    // What the conceptual-to-logical passage built carries its transformation code.
    case 134: return attribute && attribute->GetTransformCode() != 0 ? NestedSection(3, 127) : CString();
    case 161: return attribute && driver ? GeneratedConstraintName(attribute->GetConstraintName(), *driver) : CString();
    case 167: return attribute ? option(attribute->GetOtherTypeName(), attributeName) : CString();
    // Unlike IsOwnCounter this also accepts a counter that has no table, since InForeignKey
    // answers no for it.
    case 169: return attribute && attribute->IsCounter() && !InForeignKey(attribute) ? NestedSection(3, 172, 12406)
                                                                                      : CString();
    case 170:
    case 171:
        if (attribute)
            return Number(id == 170 ? attribute->GetCounterInitialValue() : attribute->GetCounterIncrement());
        return m_pUserType ? Number(id == 170 ? m_pUserType->m_lInitialValue : m_pUserType->m_lIncrement) : CString();
    case 26:
    case 53: {
        // Needs a foreign key column and its link current together, as they are while case 28
        // expands section 42 for each couple.
        CAttribut* referenced = attribute && m_pForeignKey ? m_pForeignKey->FindReferencedAttribute(attribute) : nullptr;
        if (!referenced)
            return CString();
        return id == 26 ? referenced->GetGeneratedName() : WrappedLiteral(referenced->GetGeneratedName(), FALSE);
    }

    // --- Current foreign key ---
    case 11: return NameOf(m_pForeignKey);
    case 79: return m_pForeignKey ? label(m_pForeignKey->GetLabel(), nameOf(m_pForeignKey)) : CString();
    case 25: return m_pForeignKey ? NameOf(m_pForeignKey->GetSecondEnd()) : CString();
    case 28:
    case 52: {
        if (!m_pForeignKey || !driver)
            return CString();
        CPatteCle* link = m_pForeignKey;
        const CString text = joined(link->GetCoupleCount(), [&](int i) {
            CCoupleAttributs* couple = link->GetCoupleAt(i);
            // Variable 52 takes the referenced names directly and expands no section, so the
            // current attribute is not touched. A missing couple gives an empty name but keeps its
            // separator.
            if (id == 52)
                return NameOf(couple ? couple->GetReferencedAttribute() : nullptr);
            m_pAttribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
            return NestedSection(5, 42, 12356);
        }, driver->m_strConstraintAttributeSeparator, FALSE);
        // Only 28 made attributes current, so only 28 clears the member; for 52 the caller's
        // attribute stays.
        if (id == 28)
            m_pAttribute = nullptr;
        return text;
    }
    case 80: {
        if (!m_pForeignKey || !m_options.DeclarativeConstraints)
            return CString();
        // The update part comes first, always one of two sections. The deletion part is appended
        // with no separator of its own, and a rule outside the three cases adds nothing, so any
        // space between the parts has to come from the sections.
        CString text = m_pForeignKey->IsPrimaryKeyUpdateRestricted() ? NestedSection(5, 99, 12383)
                                                                     : NestedSection(5, 100, 12384);
        switch (m_pForeignKey->GetDeletionRule()) {
        case CPatteCle::kRestrict: text += NestedSection(5, 103, 12387); break;
        case CPatteCle::kCascade: text += NestedSection(5, 104, 12388); break;
        case CPatteCle::kSetNull: text += NestedSection(5, 105, 12389); break;
        default: break;
        }
        return text;
    }

    // --- Current index ---
    case 9: return NameOf(m_pIndex);
    case 78: return m_pIndex ? label(m_pIndex->GetLibelle(), nameOf(m_pIndex)) : CString();
    case 12: return m_pIndex && m_pIndex->IsUnique() ? NestedSection(6, 27) : CString();
    case 29: return m_pIndex ? " " + NestedSection(6, 28) : CString();
    case 30: return m_pIndex ? " " + NestedSection(6, 29) : CString();
    case 51: {
        if (!m_pIndex)
            return CString();
        int position = m_pIndex->GetFirstColumnPos();
        CItemIndex* first = position >= 0 ? m_pIndex->GetNextColumn(position) : nullptr;
        // The first column speaks for the whole index: an order other than 1 gives section 29. An
        // index without columns gets section 28.
        return " " + (first && first->GetOrder() != 1 ? NestedSection(6, 29) : NestedSection(6, 28));
    }
    case 31:
    case 178: {
        if (!m_pIndex || !driver)
            return CString();
        CIndex* index = m_pIndex;
        // The order section is written per column only if the driver wants it, and never for an
        // index of kind 4.
        const BOOL ordered = driver->m_bSortOrderEachAttribute && index->GetKind() != 4;
        std::vector<CItemIndex*> columns;
        for (int position = index->GetFirstColumnPos(); position >= 0;)
            columns.push_back(index->GetNextColumn(position));
        const CString text = joined(static_cast<int>(columns.size()), [&](int i) {
            CItemIndex* column = columns[static_cast<size_t>(i)];
            // A missing column still expands section 40, with no current attribute, so the pieces
            // and separators keep matching the columns.
            m_pAttribute = column ? column->GetAttribute() : nullptr;
            CString piece = NestedSection(6, 40, 12354);
            // Added inside the piece, so the order stands before the separator and belongs to its
            // own column.
            if (ordered && column)
                piece += column->GetOrder() == 1 ? NestedSection(6, 28) : NestedSection(6, 29);
            return piece;
        }, driver->m_strIndexAttributeSeparator, FALSE);
        m_pAttribute = nullptr;
        return text;
    }

    // --- Current value ---
    case 38: {
        if (!m_pValue || (!attribute && !m_pUserType))
            return CString();
        // A current attribute wins over a current user type, for the type family as for the
        // owner's name. The values of a user type are therefore quoted by its own type only while
        // no attribute is current.
        const UINT family = attribute ? attributeFamily() : GetTypeFamily(m_pUserType->m_wDataType);
        const auto owner = [&]() { return attribute ? attributeName() : userTypeName(); };
        return listEscaped(literal(m_pValue->GetValue(), family, owner));
    }
    case 81:
        if (!m_pValue || (!attribute && !m_pUserType))
            return CString();
        // The two lambdas have different types; wrapping one in std::function gives the
        // conditional a common type.
        return label(m_pValue->GetMeaning(), attribute ? attributeName : std::function<CString()>(userTypeName));
    // The listed value as the user wrote it, with no quotes added, unlike variable 38.
    case 152: return m_pValue && m_pUserType ? option(m_pValue->GetValue(), userTypeName) : CString();

    // --- Current rule ---
    case 39: return NameOf(m_pRule);
    case 40: return m_pRule ? label(m_pRule->GetLibelle(), nameOf(m_pRule)) : CString();
    case 41: return FormatComment(m_pRule);
    case 42: return m_pRule ? label(m_pRule->GetRuleTypeLabel(), nameOf(m_pRule)) : CString();
    case 43: return m_pRule ? label(m_pRule->GetFamily(), nameOf(m_pRule)) : CString();
    case 44: {
        if (!m_pRule)
            return CString();
        CString text;
        m_pRule->GetLogicalText(text, TRUE, nullptr);
        // The markers go before the text is placed, so the check sees the same text that the
        // script receives.
        text = CMessageDoc::StripReferenceMarkers(text);
        // A Check rule's text is a condition; another rule's is code of its own.
        text = placed(text, nameOf(m_pRule),
                      m_pRule->GetImplementationKind() == CRegleGestion::kCheck ? ModelText::kText : ModelText::kCode);
        // A rule without text still gets a comment with the placeholder, between the sections that
        // variables 32 and 33 write.
        if (text.IsEmpty())
            text = NestedSection(0, 34) + AfxLoadString(kIdsRuleNamePlaceholder) + NestedSection(0, 35);
        // The result ends with a line end, so what follows starts on its own line; a text already
        // ending in "\r\n" gets no second one.
        if (text.Right(2) != "\r\n")
            text += "\r\n";
        return text;
    }

    // --- Current SQL view ---
    case 104: return NameOf(m_pView);
    case 105:
    case 157: {
        if (!m_pView)
            return CString();
        CString text;
        // The two ids differ only in the last flag. The result is placed as kText, which allows
        // several lines but not the several statements of kCode.
        m_pView->GetSqlText(&text, TRUE, id == 105);
        return placed(text, nameOf(m_pView), ModelText::kText);
    }
    case 106: return m_pView && m_pView->HasCheckOption() ? NestedSection(10, 150) : CString();

    // --- Current procedure and parameter ---
    case 107: return NameOf(m_pProcedure);
    case 108: return m_pProcedure ? m_pProcedure->BuildCommentHeader(driver, this) : CString();
    case 110:
    case 111:
    case 113: {
        if (!m_pProcedure || !doc || !driver)
            return CString();
        std::vector<CMessageLink*> parameters;
        // Input parameters (110) are the legs that are read; 111 and 113 take the legs with both
        // flags set. A leg can meet both conditions and then appears in both lists. Legs of
        // another class are left out.
        for (CMessageLink* leg : ProcedureParameterLegs(m_pProcedure))
            if (auto* link = dynamic_cast<CPatteRegle*>(leg);
                link && (id == 110 ? link->IsRead() : link->GetReturnFlag() && link->GetFourthFlag()))
                parameters.push_back(link);
        const WORD section = id == 110 ? 160 : id == 113 ? 164 : 163;
        // Within this case the number hides the lambda `label` declared above, so that lambda
        // cannot be called here.
        const UINT label = id == 110 ? 9543 : id == 113 ? 9551 : 9548;
        const CString text = joined(static_cast<int>(parameters.size()), [&](int i) {
            // The current parameter is read by variables 4 to 7 and 109 when the section is
            // expanded. 111 joins its pieces with nothing between them, and for the other two an
            // empty piece brings no separator.
            m_pParameter = parameters[static_cast<size_t>(i)];
            return NestedSection(11, section, label);
        }, id == 111 ? CString() : driver->m_strParameterSeparator, TRUE);
        m_pParameter = nullptr;
        return text;
    }
    case 109: {
        const auto* leg = dynamic_cast<const CPatteRegle*>(m_pParameter);
        if (!leg)
            return CString();
        CString text = leg->IsRead() ? NestedSection(11, 161) : CString();
        // A parameter both read and updated gets the two sections with a space between them; the
        // space is left out when the first section expands to nothing.
        if (leg->IsUpdated()) {
            if (!text.IsEmpty())
                text += " ";
            text += NestedSection(11, 162);
        }
        return text;
    }

    // --- Storages and tablespaces ---
    case 114: return NameOf(m_pStorage);
    case 115: {
        // Without a current index or table the tablespace the run set stays
        // current (the tablespace statements of the script).
        if (m_pIndex)
            m_pTablespace = m_pIndex->GetTablespace();
        else if (table)
            m_pTablespace = table->GetTablespace();
        const CString name = NameOf(m_pTablespace);
        // With a current table the tablespace is dropped again after its name is taken, so it does
        // not stay current for the statements that follow. An index without a table leaves its own
        // tablespace current.
        if (table)
            m_pTablespace = nullptr;
        return name;
    }
    case 116: {
        // The current storage wins over the current tablespace. A storage left set by an earlier
        // variable therefore decides whose options are listed.
        CStorage* owner = m_pStorage ? m_pStorage : m_pTablespace;
        if (!owner || !driver)
            return CString();
        const CString text = joined(owner->GetOptionCount(), [&](int i) {
            // Variables 117 and 120 read this option, one for its value and the other for its
            // name. An option that expands to nothing leaves no separator.
            m_pStorageOption = owner->GetOptionValueAt(i);
            return NestedSection(12, 167, 9566);
        }, driver->m_strOptionSeparator, TRUE);
        m_pStorageOption = nullptr;
        return text;
    }
    case 117: {
        if (!m_pStorageOption)
            return CString();
        if (!m_pStorageOption->GetValue().IsEmpty())
            return option(m_pStorageOption->GetValue(), nameOf(m_pStorage ? m_pStorage : m_pTablespace));
        // Without a value of its own the option takes the first value of the driver's record, or
        // nothing if there is no such record. That text is the driver's, so it is not checked as
        // text of the model.
        const COptionsBase* record = driver ? driver->FindOption(1, m_pStorageOption->GetName()) : nullptr;
        return record ? record->GetFirstValue() : CString();
    }
    case 120: {
        if (!m_pStorageOption)
            return CString();
        const CString name = m_pStorageOption->GetName();
        // A name between angle brackets is not written; variable 117 can still write the option's
        // value.
        return name.Left(1) == "<" && name.Right(1) == ">"
                   ? CString()
                   : option(name, nameOf(m_pStorage ? m_pStorage : m_pTablespace));
    }
    case 121: {
        if (!m_options.CreateStorages)
            return CString();
        if (m_pForeignKey) {
            // The index of the foreign key becomes current and stays so after the return, as does
            // its storage, so later variables such as 115 see them. Without an index the member
            // becomes null.
            m_pIndex = ForeignKeyIndexOf(m_pForeignKey);
            if (m_pIndex && m_pIndex->GetStorage()) {
                m_pStorage = m_pIndex->GetStorage();
                return NestedSection(12, 191);
            }
            return CString();
        }
        // The order is foreign key, index, then table. With neither index nor table, the storage
        // is cleared and the result is empty.
        if (m_pIndex || !table) {
            m_pStorage = m_pIndex ? m_pIndex->GetStorage() : nullptr;
            if (!m_pStorage)
                return CString();
            // Section 191 serves an index that carries a constraint, as for the foreign key above;
            // 190 serves the others and the table.
            return m_bConstraintIndex ? NestedSection(12, 191) : NestedSection(12, 190);
        }
        m_pStorage = table->GetStorage();
        return m_pStorage ? NestedSection(12, 190) : CString();
    }
    case 137: {
        if (!m_options.CreateTablespaces)
            return CString();
        // Same order of choice as case 121, with section 192 for constraints and foreign keys and
        // 171 for the rest. The index and table branches set no current object: variable 115 finds
        // the tablespace from the index or table itself.
        if (m_pForeignKey) {
            m_pIndex = ForeignKeyIndexOf(m_pForeignKey);
            if (m_pIndex && m_pIndex->GetTablespace()) {
                m_pStorage = m_pIndex->GetTablespace();
                return NestedSection(12, 192);
            }
            return CString();
        }
        if (m_pIndex || !table) {
            if (!m_pIndex || !m_pIndex->GetTablespace())
                return CString();
            return m_bConstraintIndex ? NestedSection(12, 192) : NestedSection(12, 171);
        }
        return table->GetTablespace() ? NestedSection(12, 171) : CString();
    }
    case 129: {
        CStorage* used = m_pTablespace ? m_pTablespace->GetUsedStorage() : nullptr;
        if (!used)
            return CString();
        // Making the used storage current lets the section list its name and options, since case
        // 116 takes the storage before the tablespace. It must be cleared afterwards, or later
        // options would be the storage's instead of the tablespace's.
        m_pStorage = used;
        const CString text = NestedSection(12, 168, 9569);
        m_pStorage = nullptr;
        return text;
    }
    case 130: return m_pTablespace && m_options.CreateStorages ? NestedSection(12, 165, 9564) : CString();

    // --- Current user type ---
    case 149: return m_pUserType ? m_pUserType->GetGeneratedName() : CString();
    case 160: return m_pUserType ? label(m_pUserType->m_strLabel, userTypeName) : CString();
    case 159: return m_pUserType && !m_pUserType->m_strLabel.IsEmpty() ? NestedSection(13, 188, 9596) : CString();
    case 148:
        // When the driver forces defaults, section 178 is still written by case 145, but this
        // value in it stays empty.
        if (!m_pUserType || force)
            return CString();
        return literal(m_pUserType->m_strDefault, GetTypeFamily(m_pUserType->m_wDataType), userTypeName);
    case 150:
    case 151:
        if (!m_pUserType)
            return CString();
        return listEscaped(literal(id == 150 ? m_pUserType->m_strMinimum : m_pUserType->m_strMaximum,
                                   GetTypeFamily(m_pUserType->m_wDataType), userTypeName));
    case 145:
        return m_pUserType && (!m_pUserType->m_strDefault.IsEmpty() || force) ? NestedSection(13, 178, 9580)
                                                                              : CString();
    case 146:
        if (!m_pUserType)
            return CString();
        // Chooses as case 14 does for attributes: list, both bounds, minimum, maximum, with the
        // pair tested before either bound alone.
        if (!m_pUserType->m_codedValues.IsEmpty())
            return NestedSection(13, 183);
        if (!m_pUserType->m_strMinimum.IsEmpty() && !m_pUserType->m_strMaximum.IsEmpty())
            return NestedSection(13, 182);
        if (!m_pUserType->m_strMinimum.IsEmpty())
            return NestedSection(13, 180);
        return !m_pUserType->m_strMaximum.IsEmpty() ? NestedSection(13, 181) : CString();
    case 147: {
        if (!m_pUserType || !driver)
            return CString();
        const auto values = coded(m_pUserType->m_codedValues);
        const CString text = joined(static_cast<int>(values.size()), [&](int i) {
            // Read by variables 38, 81 and 152 while section 186 is expanded; the separator is the
            // one the driver keeps for user types.
            m_pValue = values[static_cast<size_t>(i)];
            return NestedSection(13, 186, 9594);
        }, driver->m_strUserTypeValuesSeparator, FALSE);
        m_pValue = nullptr;
        return text;
    }
    case 153: return m_pUserType ? NestedSection(13, 184, 9586) : CString();

    // --- The database update's second objects ---
    case 97: return NameOf(m_pSecondTable);
    case 98: return NameOf(m_pSecondAttribute);
    // The columns of the current table that the other model's table also
    // has: their names (100), their counterparts' names (99).
    case 99:
    case 100: {
        // Names come from each column's counterpart, yet 99 also requires the second table to be
        // current.
        if (!table || !driver || (id == 99 && !m_pSecondTable))
            return CString();
        CString text;
        for (int pos = table->GetFirstAttributePos(); pos >= 0;) {
            CAttribut* column = table->GetNextAttribute(pos);
            const CMessageObject* counterpart = column ? column->GetCounterpart() : nullptr;
            // Columns without a counterpart, and those made of components, are passed over. Both
            // ids use the same test and the same order, so the nth name of 100 corresponds to the
            // nth name of 99.
            if (!counterpart || column->GetComponentCount() != 0)
                continue;
            if (!text.IsEmpty())
                text += driver->m_strAttributeSeparator;
            text += id == 100 ? column->GetGeneratedName() : counterpart->GetGeneratedName();
        }
        return text;
    }

    // Catalogue ids without a case, such as 54 or 62, come out empty here, as does the 0 that
    // FindId gives for an unknown name.
    default: return CString();
    }
}
