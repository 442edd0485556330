#include "shell/WorkbenchApp.h"

#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "foundation/RegistryKey.h"

#include <chrono>

IMPLEMENT_DYNAMIC(CWorkbenchApp, CWinApp)

CWorkbenchApp::CWorkbenchApp()
    : CWinApp("Vandrel"), m_pMetaModele(std::make_unique<CMetaModele>()),
      m_pObjetTypes(std::make_unique<CListObjetsTypes>()), m_pModelesTypes(std::make_unique<CListModelesTypes>())
{
    using namespace std::chrono;
    m_dwStartStamp = static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    m_pPreviousHost = SetApplicationHost(this);
}

CWorkbenchApp::~CWorkbenchApp()
{
    if (GetApplicationHost() == this)
        SetApplicationHost(m_pPreviousHost);
    // The model types go first: they share the object types' entries.
    m_pModelesTypes.reset();
    if (m_pObjetTypes)
        m_pObjetTypes->DeleteEntries();
}

void CWorkbenchApp::ReadRegistryVersion() { ::ReadRegistryVersion(); }

BOOL CWorkbenchApp::WriteRegInt(LPCTSTR section, LPCTSTR key, int value) { return ::WriteRegInt(section, key, value); }

BOOL CWorkbenchApp::WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    return ::WriteRegString(section, key, value);
}

int CWorkbenchApp::GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    return ::GetRegInt(section, key, defaultValue);
}

CString CWorkbenchApp::GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    return ::GetRegString(section, key, defaultValue);
}

void CWorkbenchApp::SetChosenTemplate(CModeleTraitement* chosen, int source)
{
    m_pChosenTemplate.reset(chosen);
    m_nTemplateSource = source;
}

void CWorkbenchApp::ForgetChosenTemplate()
{
    m_pChosenTemplate.reset();
    m_nTemplateSource = kStandardTemplates;
}

// --- Meta-model ------------------------------------------------------------------------

void CWorkbenchApp::InitMetaModel() { m_pMetaModele->Init(); }

WORD CWorkbenchApp::FindMetaObjectCode(const CString& label) const { return m_pMetaModele->FindKindByLabel(label); }

WORD CWorkbenchApp::FindMetaCaractCode(const CString& label, LONG& maxLength) const
{
    return m_pMetaModele->FindCaractByLabel(label, maxLength);
}

CString CWorkbenchApp::GetMetaObjectLabel(WORD code) const { return m_pMetaModele->GetKindLabel(code); }

CString CWorkbenchApp::GetMetaCaractLabel(WORD code) const { return m_pMetaModele->GetCaractLabel(code); }

LONG CWorkbenchApp::GetMetaCaractMaxLength(WORD code) const { return m_pMetaModele->GetCaractMaxLength(code); }

// --- Object types and model types -----------------------------------------------------------

CObjetType* CWorkbenchApp::GetObjetType(WORD code) const { return m_pObjetTypes->FindByCode(code); }

WORD CWorkbenchApp::GetObjetTypeNameId(WORD code) const { return m_pObjetTypes->GetLabelId(code); }

CModeleType* CWorkbenchApp::GetModeleType(WORD kind) const { return m_pModelesTypes->FindByKind(kind); }

CDocTemplate* CWorkbenchApp::GetDocTemplate(WORD kind) const { return m_pModelesTypes->GetDocTemplate(kind); }

CDrawingTool* CWorkbenchApp::GetDrawingTool(int toolId) const
{
    // PENDING: CListDrawingTools::FindTool: on the application's drawing tools.
    (void)toolId;
    return nullptr;
}

CWorkbenchApp* GetWorkbenchApp() { return DYNAMIC_DOWNCAST(CWorkbenchApp, AfxGetApp()); }
