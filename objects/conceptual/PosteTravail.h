#pragma once
// Work stations of processing models: named columns of the diagram in which
// activities are placed. A station lists no activities itself; its figures
// hold the figures of the activities that lie in them, and every operation
// that needs the station's activities walks its figures.

#include "foundation/MethodObject.h"

#include <vector>

class CPosteTravail : public CMethodObject {
    DECLARE_SERIAL(CPosteTravail)
public:
    static constexpr WORD kTypeCode = 69;

    CPosteTravail();
    ~CPosteTravail() override;

    // Nothing of its own; files before version 100 hold a display word.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The display word goes to the figure, whose right edge moves one unit left.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetKindLabelId() const override { return 20220; }
    UINT GetDefaultNameId() const override { return 18507; }
    // Only link 137 towards activities (66): the station's activities.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Activities (66): the station's activities, each once.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    // The named-object checks, then 81.
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    // One link record (kind 137) per activity, each once.
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;

    // Links of files before version 100: 137 puts the activity's figures in the station's.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // The objects of the member figures of the station's figures, each once.
    std::vector<CMessageObject*> GetActivities() const;
    int GetLegacyDisplayWord() const { return m_nLegacyDisplayWord; }

private:
    int m_nLegacyDisplayWord = 0;
};
