#pragma once
// Entities and relationships: the two principal objects of a conceptual data
// model. Both are conceptual data with no field of their own; the type code
// set by the constructor (1 entity, 2 relationship) tells them apart, and
// each answers the model-object interface in its own way (checks, editions,
// consolidation of a relationship's legs, exchange).

#include "foundation/ConceptualData.h"

class CEntite : public CConceptualData {
    DECLARE_SERIAL(CEntite)
public:
    static constexpr WORD kTypeCode = 1;

    CEntite();
    ~CEntite() override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2000; }
    UINT GetDefaultNameId() const override { return 18513; }
    // Its own kind and 71 (states) as conceptual data; another kind: an empty
    // text, passed on to the asking object when there is one.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // `position` carries the sub-kind; the entries go to the CResultatRequete.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Always the page count, 4; the ids only for pages 0 to 3.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                            CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1080; }
    // 46 or 16, 17, 50 after the conceptual-data checks.
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    // Properties (owner kind 1), rule legs, then the inherited links.
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;
};

class CRelation : public CConceptualData {
    DECLARE_SERIAL(CRelation)
public:
    static constexpr WORD kTypeCode = 2;

    CRelation();
    ~CRelation() override;

    // Files before version 100 carry 8 more bytes, read and dropped.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2001; }
    UINT GetDefaultNameId() const override { return 18511; }
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Each leg (link map) and its entity (object map, id array once), then
    // the entity's own links.
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                            CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1080; }
    // 18 to 23 and 56 after the conceptual-data checks.
    int RunChecks(CResultatControle* run) override;
    // The legs, by the names of their entities ignoring case.
    void ListConsolidationEntries(CObList* list) override;
    // Each other member of the group receives this relationship's legs; under
    // test nothing changes and the answer says whether it could.
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    // The legs, properties (owner kind 2), rule legs, then the inherited links.
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;

protected:
    BOOL LegsDifferAmongEquivalents() override;
    BOOL ApplyConsolidationTo(CRelation* target, BOOL testOnly);
};
