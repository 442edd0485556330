#include "shell/WorkbenchApp.h"

#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Path.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <utility>

IMPLEMENT_DYNAMIC(CWorkbenchApp, CWinApp)

namespace {

constexpr const char* kRegistryBase = "Software\\Talmir\\Vandrel";
constexpr int kVersionChars = 24;

CString& RegistryVersion()
{
    static CString version = "4.2";
    return version;
}

// The key whose sub-keys are the profile's sections.
CString RootKeyPath()
{
    CString root;
    root.Format("%s\\%s", kRegistryBase, static_cast<LPCTSTR>(RegistryVersion()));
    return root;
}

// The section's key opened for values, created first when it cannot be opened.
BOOL OpenSectionForWriting(CRegistryKey& key, LPCTSTR section)
{
    const CString path = CWorkbenchApp::GetSectionKeyPath(section);
    if (key.OpenPath(HKEY_CURRENT_USER, path))
        return TRUE;
    CRegistryKey creator;
    if (!creator.Create(HKEY_CURRENT_USER, path))
        return FALSE;
    creator.Close();
    return key.OpenPath(HKEY_CURRENT_USER, path);
}

// The value of `entry` in `[section]` of a small settings file; the default
// when the file, the section or the entry is missing.
CString ReadIniValue(const CString& path, const char* section, const char* entry, const char* defaultValue)
{
    std::ifstream in(ToNativePath(path), std::ios::binary);
    if (!in)
        return defaultValue;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        CString text = CString::FromAnsi(line.c_str());
        text.TrimLeft();
        text.TrimRight();
        if (text.IsEmpty() || text[0] == ';')
            continue;
        if (text[0] == '[') {
            const int close = text.Find(']');
            CString name = close > 0 ? text.Mid(1, close - 1) : text.Mid(1);
            name.TrimLeft();
            name.TrimRight();
            inSection = name.CompareNoCase(section) == 0;
            continue;
        }
        const int equals = text.Find('=');
        if (!inSection || equals < 0)
            continue;
        CString name = text.Left(equals);
        name.TrimLeft();
        name.TrimRight();
        if (name.CompareNoCase(entry) != 0)
            continue;
        CString value = text.Mid(equals + 1);
        value.TrimLeft();
        value.TrimRight();
        // A quoted value loses its quotes, as the system's reader does.
        if (value.GetLength() >= 2 && value[0] == '"' && value[value.GetLength() - 1] == '"')
            value = value.Mid(1, value.GetLength() - 2);
        return value;
    }
    return defaultValue;
}

} // namespace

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

void CWorkbenchApp::ReadRegistryVersion()
{
    CString directory = GetProgramDataDirectory();
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != '/')
        directory += "/";
    SetRegistryVersion(ReadIniValue(directory + "RegKey.ini", "Vandrel", "Reg Key", "4.2"));
}

CString CWorkbenchApp::GetRegistryVersion() { return RegistryVersion(); }

void CWorkbenchApp::SetRegistryVersion(LPCTSTR version)
{
    CString text = version ? version : "";
    // The version lives in a 25-character buffer.
    RegistryVersion() = text.Left(kVersionChars);
    // The class library's profile calls (bar states among them) share the root.
    CProfile::SetRegistryRoot(RootKeyPath());
}

CString CWorkbenchApp::GetSectionKeyPath(LPCTSTR section)
{
    CString path;
    path.Format("%s\\%s", static_cast<LPCTSTR>(RootKeyPath()), section ? section : "");
    return path;
}

BOOL CWorkbenchApp::WriteRegInt(LPCTSTR section, LPCTSTR key, int value)
{
    CRegistryKey regKey;
    return OpenSectionForWriting(regKey, section) && regKey.WriteDword(key, static_cast<DWORD>(value));
}

BOOL CWorkbenchApp::WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    CRegistryKey regKey;
    return OpenSectionForWriting(regKey, section) && regKey.WriteString(key, value ? value : "");
}

int CWorkbenchApp::GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    CRegistryKey regKey;
    DWORD value = 0;
    if (regKey.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)) && regKey.ReadDword(key, value))
        return static_cast<int>(value);
    return defaultValue;
}

namespace {

// Sub-keys and values of the key at `path`; 0 and 0 when it is missing.
std::pair<DWORD, DWORD> CountKeyEntries(const CString& path)
{
    CRegistryKey regKey;
    DWORD subKeys = 0;
    DWORD values = 0;
    if (!regKey.Open(HKEY_CURRENT_USER, path) || !regKey.CountEntries(subKeys, values))
        return {0, 0};
    return {subKeys, values};
}

int AsCount(DWORD count) { return static_cast<int>(std::min<DWORD>(count, INT_MAX)); }

} // namespace

int CWorkbenchApp::CountRegSections() { return AsCount(CountKeyEntries(RootKeyPath()).first); }

int CWorkbenchApp::CountRegValues(LPCTSTR section) { return AsCount(CountKeyEntries(GetSectionKeyPath(section)).second); }

CString CWorkbenchApp::GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    CRegistryKey regKey;
    CString text;
    if (regKey.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)) && regKey.ReadString(key, text))
        return text;
    return defaultValue ? defaultValue : "";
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
