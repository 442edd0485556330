#pragma once
// The driver variables: every variable the generators know, by id, the
// base-library text of its name (as section texts write it) and its category.
// A fixed table of the program; each user builds its own catalogue.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class CComboBox;
class CListBox;

class CVariableDriver : public CObject {
    DECLARE_DYNCREATE(CVariableDriver)
public:
    CVariableDriver() = default;
    CVariableDriver(WORD id, WORD nameId, WORD category, DWORD parameterCount)
        : m_wId(id), m_wNameId(nameId), m_wCategory(category), m_dwParameterCount(parameterCount) {}
    // The name as section texts write it.
    CString GetName() const;

    WORD m_wId = 0;
    WORD m_wNameId = 0;
    WORD m_wCategory = 0; // 1 to 13
    DWORD m_dwParameterCount = 0; // arguments of a code item
};

class CListVariableDriver : public CObject {
    DECLARE_DYNCREATE(CListVariableDriver)
public:
    // The category lists show this one for every category together.
    static constexpr WORD kAllCategories = 0;
    static constexpr WORD kLastCategory = 13;

    CListVariableDriver();
    ~CListVariableDriver() override;
    CListVariableDriver(const CListVariableDriver&) = delete;
    CListVariableDriver& operator=(const CListVariableDriver&) = delete;

    // The id of the first variable of exactly that name (case counts); 0 when none.
    WORD FindIdByName(const CString& name) const { return FindId(name.Bytes()); }
    // The same, for the bytes of a name where they stand.
    WORD FindId(std::string_view name) const;
    DWORD GetParameterCount(WORD id) const;
    // The names of a category's variables (every variable for 0), in catalogue
    // order, each with its CVariableDriver as item data.
    void FillListBox(CListBox* list, WORD category) const;
    const CObList& GetVariables() const { return m_list; }

private:
    CObList m_list;
    // Each name's first variable: an expansion looks up every variable it
    // meets, by the bytes of its text.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, WORD, NameHash, std::equal_to<>> m_idsByName;
};

// The categories 0 to 13, each with its number as item data; the given one is selected.
void FillVariableCategoryCombo(CComboBox* combo, WORD category);
// The shown name of a category; empty past the last one.
CString GetVariableCategoryName(WORD category);
