/*
 * Answers the host interfaces by casting the given document to a mock-up and passing the call on
 * to it; a document of another class gets a neutral answer such as null or FALSE. Read and Release
 * work as a pair over m_readings, which owns the mock-ups loaded without a window.
 * CollectLinkedPaths hands out each path with its kind and its holder, the two values
 * SetLinkedPath needs to write a new path back. InstallWindowMockupHost registers one static
 * object for all of this.
 */
#include "mockup/WindowMockupHost.h"

#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/TypeRegistryHost.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/views/MaquetteFrame.h"
#include "mockup/views/MaquetteViewOb.h"
#include "mockup/views/MaquetteView.h"
#include "objects/mockup/MaquetteHeader.h"

#include "forms/views/HyperOleView.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/File.h"

namespace {
// The kinds of the model-links dialog.
enum : int { kButtonTarget = 3, kLinkedFile = 7 };
} // namespace

CWindowMockupHost::CWindowMockupHost() = default;

CWindowMockupHost::~CWindowMockupHost() = default;

CMaquetteDoc* CWindowMockupHost::AsMockup(CDocument* doc) { return dynamic_cast<CMaquetteDoc*>(doc); }

const CMaquetteDoc* CWindowMockupHost::AsMockup(const CDocument* doc) { return dynamic_cast<const CMaquetteDoc*>(doc); }

CDocument* CWindowMockupHost::FindSourceModel(CDocument* doc, BOOL show) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    return mockup ? mockup->FindSourceModel(show) : nullptr;
}

BOOL CWindowMockupHost::SetSourceModel(CDocument* doc, const CString& path, BOOL ask) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    return mockup && mockup->SetSourceModel(path, ask);
}

BOOL CWindowMockupHost::AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                                      WORD subModelCode) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    if (!mockup || !mockup->SetSourceModel(modelPath, FALSE))
        return FALSE;
    // The submodel is set after its model, and its outcome does not change the answer: TRUE says
    // that the model was accepted.
    if (!subModelName.IsEmpty())
        mockup->SetSourceSubModel(modelPath, subModelName, subModelCode, FALSE);
    return TRUE;
}

BOOL CWindowMockupHost::ReadHeader(const CString& path, CMaquetteHeader& header) const
{
    return header.ReadFromFile(path);
}

void CWindowMockupHost::Rename(CDocument* doc, const CString& name) const
{
    if (CMaquetteDoc* mockup = AsMockup(doc))
        mockup->Rename(name);
}

CString CWindowMockupHost::GetFormCaption(const CDocument* doc) const
{
    auto* mockup = const_cast<CMaquetteDoc*>(AsMockup(doc));
    return mockup ? mockup->GetFormCaption() : CString();
}

BOOL CWindowMockupHost::Save(CDocument* doc) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    if (!mockup)
        return FALSE;
    // A mock-up that has no path yet passes null rather than an empty string.
    return mockup->DoSave(mockup->GetPathName().IsEmpty() ? nullptr : static_cast<LPCTSTR>(mockup->GetPathName()));
}

BOOL CWindowMockupHost::SaveModified(CDocument* doc) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    // A document that is not a mock-up answers TRUE, unlike in Save: there is nothing here to hold
    // the caller back.
    return mockup ? mockup->SaveModified() : TRUE;
}

void CWindowMockupHost::Close(CDocument* doc) const
{
    if (CMaquetteDoc* mockup = AsMockup(doc))
        mockup->OnCloseDocument();
}

CDocument* CWindowMockupHost::Open(const CString& path, BOOL activate) const
{
    CTypeRegistryHost* app = GetTypeRegistryHost();
    // Null covers two cases: no registry host, or an opened file whose document is not a mock-up.
    return app ? AsMockup(app->OpenFile(path, activate)) : nullptr;
}

// Looks among the open mock-ups, then among the readings, and loads the file only when both fail,
// so two readers of one path share one document. Readings alone are counted: each successful Read
// of one needs its own Release.
CDocument* CWindowMockupHost::Read(const CString& path) const
{
    if (path.IsEmpty())
        return nullptr;
    if (CMaquetteDoc* open = CMaquetteDoc::FindOpen(path))
        return open;
    for (Reading& reading : m_readings)
        if (reading.document->GetPathName().CompareNoCase(path) == 0) {
            ++reading.readers;
            return reading.document.get();
        }
    auto document = std::make_unique<CMaquetteDoc>();
    if (!document->ReadWithoutFrame(path, std::make_unique<CMaquetteView>()))
        return nullptr;
    // The vector may move its entries when it grows, but each document stays where it was
    // allocated, so pointers given to earlier readers remain valid.
    m_readings.push_back({std::move(document), 1});
    return m_readings.back().document.get();
}

void CWindowMockupHost::Release(CDocument* doc) const
{
    // An open mock-up that Read handed out is not in this list, so the loop ends without touching
    // it.
    for (auto it = m_readings.begin(); it != m_readings.end(); ++it)
        if (it->document.get() == doc) {
            // After two reads the first release brings the count to 1 and keeps the document; the
            // second brings it to 0 and destroys it. Erasing invalidates the iterator, hence the
            // return straight after.
            if (--it->readers == 0)
                m_readings.erase(it);
            return;
        }
}

std::vector<CMockupLinksHost::LinkedPath> CWindowMockupHost::CollectLinkedPaths(CDocument* doc) const
{
    std::vector<LinkedPath> paths;
    CMaquetteDoc* mockup = AsMockup(doc);
    CMaquetteView* view = mockup ? mockup->GetMaquetteView() : nullptr;
    if (!view)
        return paths;
    if (CMaquetteViewOb* form = view->GetMaquetteForm(); form && !form->m_strLinkedFile.IsEmpty())
        paths.push_back({kLinkedFile, form->m_strLinkedFile, form});
    for (int i = 0; i < view->GetObjectCount(); ++i) {
        CHyperOb* object = view->GetObjectAt(i);
        // This test and the next are independent: an object that passes both gives two entries,
        // told apart by their kind. A null object fails both.
        if (auto* button = dynamic_cast<CBtnRteMAQ*>(object); button && !button->m_strGotoPath.IsEmpty())
            paths.push_back({kButtonTarget, button->m_strGotoPath, object});
        if (CDataBoundControl* block = GetBoundControl(object); block && !block->m_strLinkedFile.IsEmpty())
            paths.push_back({kLinkedFile, block->m_strLinkedFile, object});
    }
    return paths;
}

void CWindowMockupHost::SetLinkedPath(CDocument* doc, CObject* holder, int kind, const CString& path) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    if (!mockup || !holder)
        return;
    if (kind == kButtonTarget) {
        if (auto* button = dynamic_cast<CBtnRteMAQ*>(holder))
            button->m_strGotoPath = path;
    } else if (kind == kLinkedFile) {
        if (auto* form = dynamic_cast<CMaquetteViewOb*>(holder))
            form->m_strLinkedFile = path;
        else if (CDataBoundControl* block = GetBoundControl(holder))
            block->m_strLinkedFile = path;
    }
    mockup->SetModifiedFlag(TRUE);
}

CWindowMockupHost* InstallWindowMockupHost()
{
    // Built at the first call and kept until the program ends, so the pointers given to the
    // setters stay valid; a second call registers the same object again.
    static CWindowMockupHost host;
    SetMockupHost(&host);
    SetMockupFileHost(&host);
    SetMockupDocumentationHost(&host);
    SetMockupLinksHost(&host);
    CModeleType::SetMockupClasses(
        {RUNTIME_CLASS(CMaquetteDoc), RUNTIME_CLASS(CMaquetteFrame), RUNTIME_CLASS(CMaquetteView)});
    return &host;
}
