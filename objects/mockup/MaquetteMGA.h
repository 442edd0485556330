#pragma once
// Mock-up objects of the models. A mock-up object stands for one mock-up
// file (".maq"): its name is the path of that file. Through its registration
// in the model-file header it follows the file when the workspace moves it;
// documenting it reads the file and reaches the form and its controls.
//
// CMaquetteObject is what both kinds share. CMaquetteMGA is the processing
// model's: drawn by its own symbol, it lists the mock-up links
// (CPatteMaquette) that end on it. CMaquetteMLR (see MaquetteMLR.h) is the
// logical model's: no symbol, no links.

#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "platform/vrdll/StringIds.h"

class CDocument;
class CMockupReading;

// What both mock-up objects share: the name is a file path, the detail
// sub-model code comes from the registration, the characteristics are
// read from the opened mock-up document.
namespace mockupobject {

constexpr WORD kTypeCode = CMessageDoc::kMockupTypeCode;
constexpr UINT kKindLabelId = 20207; // "Maquette", of the string table
constexpr UINT kDefaultNameId = 18525; // VRDLL default-name format "Maquette_%d"
// The detail model type while no file is linked, and once one is.
constexpr WORD kNoModelType = 0xFFFF;
constexpr WORD kMockupModelKind = modeldoc::kMockup;

// The name split at its first " : ": the part before and the part that
// starts two characters after it (keeping the blank after the colon).
// FALSE (both empty) when there is none.
BOOL SplitName(const CString& name, CString& before, CString& after);
// Registers the name's parts and the code as the detail sub-model; without
// `resolve`, nothing for code 0; a name without " : " sets the code to 0
// (and with `resolve` registers empty parts).
void RegisterDetail(CMessageObject* object, WORD& subModelCode, BOOL resolve);
// The file chosen for the object: its registration's detail path, sub-model
// code 0, no sub-model name.
void RecordFile(CMessageObject* object, const CString& path);
// The object follows its registration's detail model path; the document
// keeps the modified state it had before.
void FollowRegistration(CMessageObject* object, WORD& subModelCode);
// The explorer's label of the path, else the path.
CString DisplayLabel(const CString& path);
// [kind label + separator] + label + [" (" + path + ")"].
CString DisplayName(const CMessageObject* object, const CString& label, const CString& separator, BOOL withKind);
// The characteristic table of the mock-up objects (codes 1, 5, 7-10, 24,
// 25, 82, 310-313, 327-329, 349); -1 for a code the table leaves to the
// base class. Without `noOpen` the file is read and its source model
// found first (messages 93 and 94, result 0 when either fails).
int GetCharacteristic(CMessageObject* object, WORD modelType, WORD code, CString& text, BOOL noOpen);
// The document a reading holds when it is a mock-up, else null.
CDocument* MockupOf(const CMockupReading& reading);
// Kinds 75, 90, 94: a documentation record (CObjetMAQEdition) for every
// mock-up control of the file whose holder tab control is `holder`;
// appended to `query` (a CResultatRequete or a CObList).
void EnumerateControls(const CString& path, int kind, int holder, CObject* query);

} // namespace mockupobject

// What both mock-up objects are: named by the path of their file, the
// detail model type archived after the method-object part (read from 126),
// the sub-model code kept by the registration, the characteristics read
// from the opened mock-up.
class CMaquetteObject : public CMethodObject {
    DECLARE_DYNAMIC(CMaquetteObject)
public:
    static constexpr WORD kTypeCode = mockupobject::kTypeCode;

    void Serialize(CArchive& ar) override;
    // The detail model type and the sub-model code follow the copy.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void RefreshExternalLink() override;
    void ResolveExternalLink() override;
    void UpdateExternalLink() override;
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetShortName() const override { return GetLinkedModelName(); }
    UINT GetKindLabelId() const override { return mockupobject::kKindLabelId; }
    UINT GetDefaultNameId() const override { return mockupobject::kDefaultNameId; }
    CString GetLinkedObjectName() const override { return m_strName; }
    // Refused once the object has a name.
    BOOL Rename(const CString& newName) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    BOOL HasDomaine() const override { return FALSE; }

    // The characteristic table; with `noOpen` the file is not opened and
    // whatever needs it stays empty.
    virtual int GetCharacteristicEx(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted,
                                    BOOL noOpen);
    // The explorer's label of the file, else the name.
    virtual void GetDisplayLabel(CString* out) const;

    WORD GetDetailModelType() const { return m_wDetailModelType; }
    WORD GetSubModelCode() const { return m_wSubModelCode; }

protected:
    explicit CMaquetteObject(WORD detailModelType);

    WORD m_wSubModelCode = 0; // not archived
    WORD m_wDetailModelType;
};

class CMaquetteMGA : public CMaquetteObject {
    DECLARE_SERIAL(CMaquetteMGA)
public:
    CMaquetteMGA();
    ~CMaquetteMGA() override;

    // Detail model type (read from 126), the links (from 100, never through the clipboard).
    void Serialize(CArchive& ar) override;
    // The mock-up links, then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Only mock-up links (74) are listed; anything else is ignored.
    void RemoveReference(CMessageObject* object, int which) override;
    int InsertReference(int position, CMessageObject* object, int which) override;
    // 102: the first ends of the links, of the kind the link asks for.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // 66 the linked processing objects; 75, 90, 94 the controls of the form.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Links of older files: 102 a mock-up link.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget*, LPARAM) override {}
    // The administered records, then 82 the detail model type ("65535" while none).
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;

    void SetDetailModelType(WORD type);
    void SetSubModelCode(WORD code);
    CLinksList& GetLinks() { return m_links; }
    const CLinksList& GetLinks() const { return m_links; }

private:
    CLinksList m_links;
};
