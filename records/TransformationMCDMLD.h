#pragma once
// CTransformationMCDMLD: the record of the conceptual-to-logical
// transformation of a model. Every model document creates one; a conceptual
// model keeps its generation options in its file, and after a run the
// generated logical model shares the same object. Here: the options (those
// archived and those the options dialog sets for a run), their archive part
// and the sharing between the two documents. A run and its working state
// are transform/'s CTransformationRun, on the services floor.

#include "platform/core/Collections.h"

class CMessageDoc;
class CControle;

class CTransformationMCDMLD : public CObject {
    DECLARE_DYNCREATE(CTransformationMCDMLD)
public:
    static constexpr int kCharacteristicCount = 31;

    CTransformationMCDMLD();

    // A document lets go of the object it links to when it is destroyed:
    // shared by a source and a target, the object only forgets that
    // document; otherwise it is deleted. `link` is null afterwards.
    static void Release(CTransformationMCDMLD*& link, const CMessageDoc* document);

    // Seventeen fields, written and read as the file version of the
    // archive's document allows (external views above 102, the updated
    // characteristics from 114); on reading the array is extended to 31 words.
    void Serialize(CArchive& ar) override;

    CMessageDoc* sourceDocument = nullptr;
    CMessageDoc* targetDocument = nullptr;
    int keepChanges = 1;
    int useLogicalNames = 1;
    int generateComposedProperties = 1;
    int generateLinkRoles = 1;
    int tableForOptionalLinks = 0;
    int updateFreeTexts = 1;
    CString datingAttributeName;
    int showHistoryTables = 1;
    CControle* checkProfile = nullptr; // chosen for a run; not stored
    CString targetPath;                // empty: a new model
    DWORD indexThreshold = 0;          // 0: no threshold
    int multivaluedThreshold = 5;
    int transformInformations = 1;
    int transformRules = 1;
    int attributePrefixes = 1;
    int transformExternalViews = 1;
    CWordArray updatedCharacteristics; // 1: taken from the conceptual model even when changes are kept
    int relationCodeInForeignKeys = 0; // not stored
    int searchByName = 0;              // not stored
};
