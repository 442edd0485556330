#pragma once
// The translation between the workbench's 24 logical data types (codes 365
// "Caractère" to 388 "Autre") and the types of a target language, both ways.
// A map starts from the library's default table and takes over what the
// user associated in the library's profile (L4GProfilePath()). Generators
// use the logical-to-target rows, reverse readers the target-to-logical ones.
// Names come from the module's string table: logical types 38000-38023,
// target types 26000 onwards.

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

// One row of a map (the same record in both directions).
struct TypeCorrespondence {
    CString targetName;
    CString logicalName;
    int targetCode = 0;  // string id of the target type, 26000 + its number
    int logicalCode = 0; // 365 .. 388
};

class CVRTypeMap : public CObject {
    DECLARE_DYNAMIC(CVRTypeMap)
public:
    static constexpr int kLogicalTypeCount = 24;
    static constexpr int kFirstLogicalCode = 365;
    static constexpr int kOtherLogicalCode = 388; // "Autre"
    static constexpr UINT kFirstLogicalNameId = 38000;
    static constexpr int kFirstTargetCode = 26000;

    // The fixed part of a library's map: its target types, its profile
    // sections and its default table.
    struct Definition {
        int targetCount;
        UINT targetToLogicalSectionId; // string id of the section name
        UINT logicalToTargetSectionId;
        // Per logical type, in the shared order: its default target code.
        const int* defaultTargets; // kLogicalTypeCount entries
        // The target-to-logical rows in their order: target code, then the
        // logical code it becomes (targetCount pairs).
        const int (*defaultLogicals)[2];
    };

    explicit CVRTypeMap(const Definition& definition);
    ~CVRTypeMap() override = default;

    void LoadDefaults();
    // Always succeeds: a missing file, section or key leaves the row as it is.
    void LoadFromProfile();
    // Both sections; FALSE when a write failed.
    BOOL SaveToProfile() const;

    // First logical-to-target row whose logical name is `name` (exact case); 388 when none.
    int GetLogicalCodeByName(const CString& name) const;
    // Target code associated with the logical code; 26000 when none.
    int GetTargetCodeByLogicalCode(int logicalCode) const;
    // First target-to-logical row whose target name is `name` (exact case); 26000 when none.
    int GetTargetCodeByName(const CString& name) const;

    // Conveniences over the rows: the associated target name of a logical
    // code (the name of 26000's row when none has it); the logical code a
    // target name becomes, comparing as asked (388 when none).
    CString GetTargetNameByLogicalCode(int logicalCode) const;
    int GetLogicalCodeByTargetName(const CString& targetName, BOOL ignoreCase = FALSE) const;
    // The target-to-logical row of a target code (null when none).
    TypeCorrespondence* FindTargetRow(int targetCode);

    // The rows, which the dialogs and readers read and change directly.
    std::vector<TypeCorrespondence> m_logicalToTarget; // 24 rows, shared order
    std::vector<TypeCorrespondence> m_targetToLogical; // one per target type

protected:
    const Definition& m_definition;
};

// One per library; they differ only in their Definition.
class CVRToProgressType : public CVRTypeMap {
    DECLARE_DYNAMIC(CVRToProgressType)
public:
    CVRToProgressType();
};

// Both Magic libraries (the version-6 build names its last type "Image"
// through its own string 26007).
class CVRToMagicType : public CVRTypeMap {
    DECLARE_DYNAMIC(CVRToMagicType)
public:
    CVRToMagicType();
};

class CVRToNatstarType : public CVRTypeMap {
    DECLARE_DYNAMIC(CVRToNatstarType)
public:
    CVRToNatstarType();
};

class CVRToAS400Type : public CVRTypeMap {
    DECLARE_DYNAMIC(CVRToAS400Type)
public:
    CVRToAS400Type();
};
