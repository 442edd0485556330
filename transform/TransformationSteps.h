#pragma once
// What the steps of the conceptual-to-logical transformation share besides
// the run: the type codes they look for and the texts they name things
// with.

#include "platform/core/DataTypes.h"
#include "platform/core/String.h"
#include "platform/vrdll/StringIds.h"

#include <functional>

class CDataItem;
class CDiagramState;
class CIndex;
class CMessageObject;
class CMethodObject;
class CTable;
class CTransformationRun;

namespace transform {

// Type codes of the model objects the steps read and make.
enum : WORD {
    kEntity = 1, kRelation = 2, kLeg = 3, kProperty = 4, kTable = 5, kAttribute = 6, kPrimaryKey = 7, kForeignKey = 9,
    kIndex = 10, kInformation = 12, kUniqueConstraint = 13, kRule = 20, kRuleLink = 21, kExternalView = 34,
    kGroup = 35, kSqlView = 36,
};

// A merge that no entry of the updated characteristics governs.
constexpr WORD kNoCharacteristic = 0xFFFF;

// Entries of the updated characteristics (attributes).
enum : WORD {
    kCharAlias = 0, kCharLabel = 1, kCharType = 2, kCharOtherType = 3, kCharUserType = 4, kCharRepeat = 5,
    kCharAnnotation = 6, kCharText = 7, kCharFile = 8, kCharAuthor = 9, kCharDomain = 10, kCharFree1 = 11,
    kCharFree2 = 12, kCharFree3 = 13, kCharCurrent = 14, kCharFuture = 15, kCharCaseSensitive = 17,
    kCharUpper = 18, kCharLower = 19, kCharMandatory = 20, kCharStable = 21, kCharComputed = 22,
    kCharFormat = 23, kCharMin = 24, kCharMax = 25, kCharDefault = 26, kCharConstraint = 27, kCharCounter = 28,
    kCharCounterStart = 29, kCharCounterStep = 30,
};

// String table ids.
constexpr UINT kIdsStepEntities = 1137;
constexpr UINT kIdsStepRelations = 1136;
constexpr UINT kIdsStepKeys = 1225;
constexpr UINT kIdsStepIndexes = 1152;
constexpr UINT kIdsStepInheritances = 1145;
constexpr UINT kIdsStepHistory = 1149;
constexpr UINT kIdsStepSubModels = 1138;
constexpr UINT kIdsStepInformations = 1193;
constexpr UINT kIdsStepRules = 1192;
constexpr UINT kIdsStepRuleLinks = 1199;
constexpr int kDllStepExternalViews = 11500;

// The free text type: its length and decimals are the property's own.
constexpr DWORD kFreeType = kDataTypeOther;
constexpr DWORD kFirstType = kDataTypeCharacter;

// The table's index that a run made before for the same codes (not yet
// claimed), else the one of that name.
CIndex* FindPreviousIndex(CTransformationRun& run, CTable* table, const CString& name, WORD first, WORD second);

// The model's window comes to the front (restored when minimised) and its
// view becomes the frame's current model view, so that a run is seen where
// it lands.
void BringForward(CDiagramState* state);
// The merge rules without a characteristic index, for one logical object:
// an object made in this run takes every conceptual value, as it has none
// of the user's to keep.
struct ObjectMerge {
    CTransformationRun& run;
    BOOL created;
    CString Text(const CString& from, const CString& existing, BOOL freeText = FALSE) const;
    DWORD Value(DWORD from, DWORD existing) const;
    WORD NonZeroWord(WORD from, WORD existing) const;
};

// What informations, rules, external views and groups share: alias, label,
// annotation, description, associated file, author, domain, the free
// characteristics and the administration states ("Validé" cleared).
void MergeAdministeredCharacteristics(const ObjectMerge& merge, CMethodObject* from, CMethodObject* to,
                                      const CString& alias);
// What informations and groups share besides: case, stability, computation and format.
void MergeItemFormat(const ObjectMerge& merge, CDataItem* from, CDataItem* to);

// Each object of the type that the conceptual index holds, in model order
// (a stable order for names that clash), one progress step per entry under
// the text `titleId` (0: `title`).
void ForEachSourceObject(CTransformationRun& run, UINT titleId, const CString& title, WORD typeCode,
                         const std::function<void(CMessageObject*)>& visit);

} // namespace transform
