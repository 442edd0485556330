#pragma once
// Data views of processing models: a symbol standing for a part of a data
// model, usually a sub-model of another model of the project ("model :
// view"), on which activities act through data-view links. Like the
// reference symbol, it registers itself in the project as an object
// detailed by that sub-model.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"

class CSousSchema : public CMethodObject {
    DECLARE_SERIAL(CSousSchema)
public:
    static constexpr WORD kTypeCode = 67;

    CSousSchema();
    ~CSousSchema() override;

    // Model type, then (from version 100, not through the clipboard) the links.
    void Serialize(CArchive& ar) override;
    // The data-view links, then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void RefreshExternalLink() override;
    void ResolveExternalLink() override;
    // [kind label, separator,] view part[, " (", model part, ")"].
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetShortName() const override { return GetLinkedModelName(); }
    UINT GetKindLabelId() const override { return 20200; }
    UINT GetDefaultNameId() const override { return 18505; }
    // The view part.
    CString GetLinkedModelName() const override;
    // The model part; empty when the name has none.
    CString GetLinkedObjectName() const override;
    // Only data-view links (type 68) are listed; anything else is ignored.
    void RemoveReference(CMessageObject* link, int which) override;
    int InsertReference(int position, CMessageObject* link, int which) override;
    // A name with a model part follows the project: kept (0).
    BOOL Rename(const CString& newName) override;
    // 95: the first ends of the links reaching the view.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kind 67: 1 view part, 24 model part, 82 the model type's new-file name.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Activities (66): the first end of every link.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    void UpdateExternalLink() override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    // The named-object checks, then 78, 80 and 79.
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget*, LPARAM) override {}
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
    BOOL HasDomaine() const override { return FALSE; }

    // Links of files before version 100: 95 a data-view link.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    short GetModelType() const { return m_nModelType; }
    void SetModelType(short type);
    WORD GetSubModelCode() const { return m_wSubModelCode; }
    // The code of the sub-model the data view details (the definition of its figure).
    void SetSubModelCode(WORD code);
    CLinksList& GetLinks() { return m_links; }

private:
    WORD m_wSubModelCode = 0; // not archived
    short m_nModelType = -1;
    CLinksList m_links;
};
