// The trigger generation's own expansion of driver variables: the variables
// of the SQL generation that a trigger needs, those that name the reference
// being walked, and the list variables that take parameters. The texts of
// the model come fit for where the driver put their variable, as in the
// script run.

#include "dbgen/triggers/GenerationTriggers.h"

#include "dbgen/host/VariableDriver.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/VuePartielle.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/DataTypes.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Time.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr UINT kIdsParametersMissing = 13690; // "Section %s : Il faut spécifier les parametres de %s."
constexpr UINT kIdsParenthesisMissing = 13691; // "Section %s : Il manque ) dans %s."
constexpr UINT kIdsParameterCount = 13692; // "Section %s : If faut spécifier %d parametre(s) pour %s."

// Driver texts name each other only a few levels deep; past these a text
// is taken to call itself (directly or through others).
constexpr int kMaxNesting = 16;
constexpr long kMaxValuesPerText = 100000;
constexpr long long kMaxBytesPerText = 16LL << 20;

// Sections read by the variables.
constexpr int kGeneralList = 0;
constexpr WORD kCommentOpening = 34, kCommentClosing = 35;
constexpr int kTriggerList = 8;
constexpr WORD kFirstFreeText = 95, kSecondFreeText = 96;
// The logical data types have their texts in sections 50 to 73 of list 4, in their order.
constexpr WORD kFirstTypeSection = 50;

[[noreturn]] void Stop(const CString& message)
{
    AfxMessageBox(message, MB_OK);
    AfxThrowUserException();
}

CString Formatted(UINT id, const CString& label, const CString& token)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(label), static_cast<LPCTSTR>(token));
    return text;
}

CString FormatTime(const CTime& time)
{
    CString text;
    text.Format("%d/%d/%d %d:%02d:%02d", time.GetDay(), time.GetMonth(), time.GetYear(), time.GetHour(),
                time.GetMinute(), time.GetSecond());
    return text;
}

CString Decimal(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// The variables whose values the driver's own texts make (with the names of the model).
bool IsDriverValue(WORD id)
{
    switch (id) {
    case 5: case 60: case 61: case 62: case 63: case 64: case 65: case 67: case 68: case 69: return true;
    default: return false;
    }
}

// `count` elements made by `element`, joined by `separator`.
CString Joined(int count, const CString& separator, const std::function<CString(int)>& element)
{
    CString value;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            value += separator;
        value += element(i);
    }
    return value;
}

} // namespace

void CGenerationTriggers::ExpandSection(CString& text, UINT labelId)
{
    ExpandVariables(text, GetDLLText(static_cast<int>(labelId)));
}

void CGenerationTriggers::ExpandVariables(CString& text, const CString& label)
{
    if (!m_pVariables)
        m_pVariables = new CListVariableDriver;
    if (m_nExpansionDepth == 0) {
        m_nExpansionCount = 0;
        m_nExpansionBytes = 0;
        if (!m_bReadingBody)
            m_reader = sqltext::Reader(CTransformationMLDMPD::ScriptSyntax(m_pDriver));
    }
    if (m_nExpansionDepth >= kMaxNesting)
        Stop(Formatted(kIdpEndlessVariables, label, CString()));
    // A text met inside another starts where its variable stands; the outer
    // text then reads on over the value from there. The outermost leaves the
    // reader at its end, where a body's next part starts.
    struct Depth {
        CGenerationTriggers& run;
        sqltext::Reader outer;
        explicit Depth(CGenerationTriggers& r) : run(r), outer(r.m_reader) { ++run.m_nExpansionDepth; }
        ~Depth()
        {
            if (--run.m_nExpansionDepth > 0)
                run.m_reader = std::move(outer);
        }
    } depth(*this);

    const CString marker = "VR:";
    CString result;
    int position = 0;
    for (;;) {
        const int at = text.Find(marker, position);
        if (at < 0) {
            const CString rest = text.Mid(position);
            result += rest;
            m_reader.Read(rest.Bytes());
            break;
        }
        const CString before = text.Mid(position, at - position);
        result += before;
        m_reader.Read(before.Bytes());
        int end = at + marker.GetLength();
        while (end < text.GetLength() && text[end] >= 'A' && text[end] <= 'Z')
            ++end;
        const CString token = text.Mid(at, end - at);
        const WORD id = m_pVariables->FindIdByName(token);
        if (id == 0)
            Stop(Formatted(kIdpUnknownVariable, label, token));
        const int expected = static_cast<int>(m_pVariables->GetParameterCount(id));
        position = expected > 0 ? ParseParameters(text, label, token, expected, end) + 1 : end;
        if (++m_nExpansionCount > kMaxValuesPerText)
            Stop(Formatted(kIdpEndlessVariables, label, CString()));
        // A value goes in as it is: only the driver texts a variable is made of are expanded (by the variable).
        const CString outerLabel = m_strSectionLabel;
        m_strSectionLabel = label;
        CString value = EvaluateVariable(id);
        m_strSectionLabel = outerLabel;
        if (!IsDriverValue(id))
            value = CTransformationMLDMPD::SafeInComment(value, m_reader);
        if ((m_nExpansionBytes += value.GetLength()) > kMaxBytesPerText)
            Stop(Formatted(kIdpEndlessVariables, label, CString()));
        result += value;
        m_reader.Read(value.Bytes());
    }
    text = result;
}

int CGenerationTriggers::ParseParameters(const CString& text, const CString& label, const CString& token,
                                         int expected, int position)
{
    while (position < text.GetLength() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    if (position >= text.GetLength() || text[position] != '(')
        Stop(Formatted(kIdsParametersMissing, label, token));
    int depth = 0;
    int close = -1;
    for (int i = position; i < text.GetLength(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close < 0)
        Stop(Formatted(kIdsParenthesisMissing, label, token));
    m_parameters.clear();
    const CString list = text.Mid(position + 1, close - position - 1);
    int start = 0;
    for (int cut; (cut = list.Find(';', start)) >= 0; start = cut + 1)
        m_parameters.push_back(list.Mid(start, cut - start));
    m_parameters.push_back(list.Mid(start));
    if (static_cast<int>(m_parameters.size()) != expected) {
        CString message;
        message.Format(AfxLoadString(kIdsParameterCount), static_cast<LPCTSTR>(label), expected,
                       static_cast<LPCTSTR>(token));
        Stop(message);
    }
    return close;
}

CString CGenerationTriggers::NameOf(CMessageObject* object)
{
    if (!object)
        return CString();
    if (!m_bPluginNames)
        return object->GetGeneratedName();
    auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object);
    const CString name = ValidateCode(attribute ? attribute->ShortName() : object->GetName());
    // Without the plug-in's form the generator's own stands, never an empty name.
    return name.IsEmpty() ? object->GetGeneratedName() : name;
}

CString CGenerationTriggers::EvaluateVariable(WORD id)
{
    // The parameters of this variable: a parameter that names a list variable in turn reads its own.
    const std::vector<CString> raw = m_parameters;
    const CString label = m_strSectionLabel;
    auto expanded = [&](CString text) {
        ExpandVariables(text, label);
        return text;
    };
    auto parameter = [&](size_t index) { return index < raw.size() ? expanded(raw[index]) : CString(); };
    auto driverText = [&](int list, WORD section) {
        return m_pDriver ? expanded(m_pDriver->GetSectionText(list, section)) : CString();
    };
    const CVuePartielle* main = m_pDocument ? m_pDocument->GetFirstSubModel() : nullptr;
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    const int couples = m_pReference ? m_pReference->GetCoupleCount() : 0;
    auto foreignKeyOf = [&](int i) { return m_pReference->GetCoupleAt(i)->GetForeignKeyAttribute(); };
    auto referencedOf = [&](int i) { return m_pReference->GetCoupleAt(i)->GetReferencedAttribute(); };
    // A text of the model, fit for where the variable stands; the object it is told by.
    using ModelText = CTransformationMLDMPD::ModelText;
    auto placedBy = [&](const CString& text, const std::function<CString()>& owner, ModelText kind) {
        return CTransformationMLDMPD::PlacedText(text, kind, m_reader, m_pDriver, owner);
    };
    auto placed = [&](const CString& text, const CMessageObject* owner, ModelText kind) {
        return placedBy(text, [owner]() { return owner ? owner->GetName() : CString(); }, kind);
    };
    auto modelText = [&](const CString& text) {
        return placedBy(text, [main]() { return main ? main->GetName() : CString(); }, ModelText::kLabel);
    };
    auto labelOf = [&](CTable* table) {
        return table ? placed(table->GetLibelle(), table, ModelText::kLabel) : CString();
    };
    // A free characteristic is an option text of the user's.
    auto characteristic = [&](CTable* table, int which) {
        if (!table)
            return CString();
        return placed(which == 1 ? table->GetCaractLibre1() : which == 2 ? table->GetCaractLibre2()
                                                                         : table->GetCaractLibre3(),
                      table, ModelText::kValue);
    };

    switch (id) {
    case 2: return m_strDatabaseName;
    case 3: return NameOf(m_pTable);
    case 4: return NameOf(m_pAttribute);
    case 5: {
        if (!m_pAttribute || !m_pDriver)
            return CString();
        const DWORD type = m_pAttribute->GetDataType();
        if (type < kDataTypeCharacter || type > kDataTypeOther)
            return CString();
        CString text;
        m_pDriver->GetTypeText(static_cast<WORD>(kFirstTypeSection + (type - kDataTypeCharacter)), text);
        return expanded(text);
    }
    case 6: return m_pAttribute ? Decimal(m_pAttribute->GetLength()) : CString();
    case 7: return m_pAttribute ? Decimal(m_pAttribute->GetDecimals()) : CString();
    case 18: return main ? modelText(main->GetProjectName()) : CString();
    case 19: return main ? modelText(main->GetAuthor()) : CString();
    case 20: return main ? modelText(main->GetVersion()) : CString();
    case 21: return FormatTime(CTime::GetCurrentTime());
    case 22: return main ? FormatTime(main->GetModificationTime()) : CString();
    case 24: return labelOf(m_pTable);
    case 35: return m_strOutputPath.Mid(m_strOutputPath.ReverseFind('/') + 1);
    case 36: return m_strOutputPath.Left(std::max(m_strOutputPath.ReverseFind('/'), 0));
    case 39: return m_pRule ? m_pRule->GetGeneratedName() : CString();
    case 44: {
        if (!m_pRule)
            return CString();
        CString text;
        m_pRule->GetLogicalText(text, FALSE, nullptr);
        // A user trigger is code of the user's: statements, but no command of the script's client.
        if (!text.IsEmpty())
            return placed(text, m_pRule, ModelText::kCode);
        text = driverText(kGeneralList, kCommentOpening) + AfxLoadString(kIdsRuleNamePlaceholder)
               + driverText(kGeneralList, kCommentClosing);
        if (text.Right(2) != "\r\n")
            text += "\r\n";
        return text;
    }
    case 56: return m_strTriggerName;
    case 58: return NameOf(m_pParentTable);
    case 59: return NameOf(m_pChildTable);
    case 60: return driverText(kTriggerList, kFirstFreeText);
    case 61: return driverText(kTriggerList, kSecondFreeText);
    case 62: {
        if (!m_pParentTable || !m_pChildTable || !m_pReference)
            return CString();
        const CString p1 = parameter(0), p2 = parameter(1), p3 = parameter(2);
        return Joined(couples, parameter(3),
                      [&](int i) { return p1 + NameOf(foreignKeyOf(i)) + p3 + p2 + NameOf(referencedOf(i)); });
    }
    case 63: {
        if (!m_pParentTable || !m_pChildTable || !key)
            return CString();
        const CString p1 = parameter(0), p2 = parameter(1), p3 = parameter(2);
        return Joined(key->GetAttributeCount(), parameter(3), [&](int i) {
            const CString name = NameOf(key->GetAttribute(i));
            return p1 + name + p3 + p2 + name;
        });
    }
    case 64:
    case 67: {
        if (!m_pChildTable || !m_pReference || (id == 64 && (!m_pParentTable || !m_pTable)))
            return CString();
        const CString p1 = parameter(0), p2 = parameter(1);
        return Joined(couples, parameter(2), [&](int i) { return p1 + NameOf(foreignKeyOf(i)) + p2; });
    }
    case 65: {
        if (!m_pReference || !m_pReference->IsNullAllowed())
            return CString();
        const CString p2 = parameter(1), p3 = parameter(2);
        return parameter(0) + Joined(couples, parameter(3), [&](int i) { return p2 + NameOf(foreignKeyOf(i)) + p3; });
    }
    case 66:
        if (!m_pReference)
            return CString();
        return placed(m_pReference->GetLabel().IsEmpty() ? m_pReference->GetName() : m_pReference->GetLabel(),
                      m_pReference, ModelText::kLabel);
    case 68: {
        if (!m_pParentTable || !m_pReference)
            return CString();
        const CString p1 = parameter(0), p2 = parameter(1);
        return Joined(couples, parameter(2), [&](int i) { return p1 + NameOf(referencedOf(i)) + p2; });
    }
    case 69: {
        if (!key || raw.empty() || raw[0].IsEmpty())
            return CString();
        const CString separator = parameter(1);
        CString value;
        try {
            value = Joined(key->GetAttributeCount(), separator, [&](int i) {
                m_pAttribute = key->GetAttribute(i);
                return parameter(0);
            });
        } catch (...) {
            m_pAttribute = nullptr;
            throw;
        }
        m_pAttribute = nullptr;
        return value;
    }
    case 90: return characteristic(m_pTable, 1);
    case 91: return characteristic(m_pTable, 2);
    case 92: return characteristic(m_pTable, 3);
    case 102: return labelOf(m_pParentTable);
    case 103: return labelOf(m_pChildTable);
    case 122: return characteristic(m_pParentTable, 1);
    case 123: return characteristic(m_pParentTable, 2);
    case 124: return characteristic(m_pParentTable, 3);
    case 125: return characteristic(m_pChildTable, 1);
    case 126: return characteristic(m_pChildTable, 2);
    case 127: return characteristic(m_pChildTable, 3);
    default: return CString(); // the SQL generation's variables are known here and have no value
    }
}
