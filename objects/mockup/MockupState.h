#pragma once
// CMockupState: what a mock-up document holds that needs no window: the
// mock-up part of its file (CMaquettePart: stamp, protection text, source
// model and sub-model, form identifier), whether it is protected, and the
// link to the workspace's record of its file. The mock-up document derives
// from it; code below the mock-up editor finds it with MockupStateOf and
// asks it directly: a document is a mock-up when it has one.

#include "objects/mockup/MaquettePart.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;
class CMaquetteHeader;

class CMockupState {
public:
    // `document` (not null) is the mock-up document this state belongs to.
    explicit CMockupState(CDocument* document) : m_document(*document) {}
    // The header forgets the document.
    virtual ~CMockupState();
    CMockupState(const CMockupState&) = delete;
    CMockupState& operator=(const CMockupState&) = delete;

    const CMaquettePart& GetPart() const { return m_part; }

    // --- the source model ---------------------------------------------------------------------
    CString GetSourceModelPath() const { return m_part.m_strSourceModelPath; }
    // The sub-model's name (empty: the whole model) and number (0: none).
    CString GetSourceObjectName() const { return m_part.m_strSourceObjectName; }
    // The view names the sub-model again after its model changed (for the drops).
    void SetSourceObjectName(const CString& name) { m_part.m_strSourceObjectName = name; }
    DWORD GetSourceSubModelNumber() const { return m_part.m_dwSourceSubModelNumber; }
    DWORD GetSourceModelStamp() const { return m_part.m_dwSourceModelStamp; }
    // 3 with a source model, else 0 (not archived).
    int GetSourceTypeCode() const { return m_part.m_strSourceModelPath.IsEmpty() ? 0 : 3; }

    // --- state --------------------------------------------------------------------------------
    // The stamp that names the mock-up in its source model's links file.
    DWORD GetMockupStamp() const { return m_part.m_dwStamp; }
    void SetMockupStamp(DWORD stamp) { m_part.m_dwStamp = stamp; }
    DWORD GetReservedWord() const { return m_part.m_dwReserved; }

    // --- protection ---------------------------------------------------------------------------
    // The stored text: a hash, or the clear password of an older file.
    CString GetPassword() const { return m_part.m_strPassword; }
    void SetPassword(const CString& stored) { m_part.m_strPassword = stored; }
    // A password was read and not given since the opening.
    BOOL IsProtected() const { return m_bProtected; }
    void SetProtected(BOOL on) { m_bProtected = on; }
    // Protected and still holding a password: the mock-up is not saved.
    BOOL IsSaveProtected() const { return m_bProtected && !m_part.m_strPassword.IsEmpty(); }

    // --- the workspace's record ---------------------------------------------------------------
    CMaquetteHeader* GetHeader() const { return m_pHeader; }
    // Links the header (not owned) and the document both ways (null unlinks);
    // the header takes the source model, sub-model and form identifier.
    void SetHeader(CMaquetteHeader* header);

    // --- names --------------------------------------------------------------------------------
    // The form's script identifier.
    const CString& GetFormIdentifier() const { return m_part.m_strFormIdentifier; }
    // The file path, or the title when there is no file yet.
    CString GetPathOrTitle() const;

protected:
    // The workspace header learns the source model and sub-model.
    void InformHeader();

    CMaquettePart m_part; // fields 1 to 12; the version is the form's too
    BOOL m_bProtected = FALSE;
    CMaquetteHeader* m_pHeader = nullptr; // the workspace's

private:
    CDocument& m_document;
};

// The mock-up state of `doc`, or null when it is no mock-up (or null).
CMockupState* MockupStateOf(CDocument* doc);
const CMockupState* MockupStateOf(const CDocument* doc);
