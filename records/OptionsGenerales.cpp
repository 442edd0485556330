#include "records/OptionsGenerales.h"

#include "records/SettingsHost.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_DYNCREATE(COptionsGenerales, CObject)

namespace {

CString Text(UINT id) { return GetDLLText(static_cast<int>(id)); }

enum : UINT {
    kSectionOptions = kDllOptionsSection,
    kDdeApplication = 20102,
    kDdeTopic = 20103,
    kDdeMessage = 20104,
    kKeyWordProcessor = 40020,
    kKeyTextEditor = 40084,
    kKeyDossierDirectory = 40039,
    kKeySecondDirectory = 40053,
    kKeyInvertedNames = 40081,
};

// The sections that hold the inverted presentation, by model kind; kinds 0
// and 2 have none.
constexpr UINT kInvertedSections[COptionsGenerales::kModelKindCount] = {
    0, kDllConceptualOptionsSection, 0, kDllLogicalOptionsSection, kDllProcessingOptionsSection};

bool ValidKind(int kind) { return kind >= 0 && kind < COptionsGenerales::kModelKindCount; }

} // namespace

COptionsGenerales::COptionsGenerales()
{
    m_strSection = Text(kSectionOptions);
    SetDefaults();
}

COptionsGenerales::~COptionsGenerales() = default;

void COptionsGenerales::SetDefaults()
{
    m_strWordProcessor = "WINWORD.EXE";
    m_strDdeApplication = Text(kDdeApplication);
    m_strDdeTopic = Text(kDdeTopic);
    m_strDdeMessage = Text(kDdeMessage);
    m_bUseDde = FALSE;
    m_bShortNames = FALSE;
    m_bAutoLock = FALSE;
    m_strTextEditor = "VREDIT.EXE";
    for (int kind = 1; kind < kModelKindCount; ++kind)
        m_bInvertedNames[kind] = TRUE;
    m_bProposeDictionaryOptions = TRUE;
    m_bAutoUpdateSubscribers = FALSE;
    m_bWarnNewSubscribers = TRUE;
    m_bProposeSubscription = TRUE;
    m_bCheckFileLinks = TRUE;
    m_bOpenLastWorkspace = TRUE;
    m_bBackupFile = TRUE;
    m_bAutoSave = FALSE;
    m_nAutoSaveMinutes = 10;
    m_bCheckRenameInDictionary = TRUE;
}

BOOL COptionsGenerales::GetInvertedNames(int kind) const { return ValidKind(kind) ? m_bInvertedNames[kind] : FALSE; }

void COptionsGenerales::SetInvertedNames(int kind, BOOL value)
{
    if (ValidKind(kind))
        m_bInvertedNames[kind] = value;
}

void COptionsGenerales::LoadFromProfile()
{
    SetDefaults();
    const LPCTSTR section = m_strSection;
    const struct {
        UINT key;
        CString* field;
    } strings[] = {
        {kKeyWordProcessor, &m_strWordProcessor},
        {kKeyTextEditor, &m_strTextEditor},
        {kKeyDossierDirectory, &m_strDossierDirectory},
        {kKeySecondDirectory, &m_strSecondDirectory},
    };
    for (const auto& entry : strings) {
        const CString value = GetRegString(section, Text(entry.key), "");
        if (!value.IsEmpty())
            *entry.field = value;
    }
    auto readInt = [section](UINT key, int& field) {
        const int value = GetRegInt(section, Text(key), -1);
        if (value != -1)
            field = value;
    };
    readInt(20110, m_bShortNames);
    readInt(20109, m_bAutoLock);
    readInt(4, m_bProposeDictionaryOptions);
    readInt(5, m_bAutoUpdateSubscribers);
    readInt(6, m_bWarnNewSubscribers);
    readInt(7, m_bProposeSubscription);
    readInt(19, m_bOpenLastWorkspace);
    readInt(15, m_bBackupFile);
    readInt(16, m_bAutoSave);
    readInt(17, m_nAutoSaveMinutes);
    readInt(18, m_bConfirmAutoSave);
    for (int kind = 0; kind < kModelKindCount; ++kind)
        if (kInvertedSections[kind])
            m_bInvertedNames[kind] = GetRegInt(Text(kInvertedSections[kind]), Text(kKeyInvertedNames),
                                               m_bInvertedNames[kind]);
    readInt(8, m_bCheckFileLinks);
    readInt(21, m_bCheckRenameInDictionary);
}

void COptionsGenerales::SaveToProfile() const
{
    const LPCTSTR section = m_strSection;
    WriteRegString(section, Text(kKeyWordProcessor), m_strWordProcessor);
    WriteRegString(section, Text(kKeyTextEditor), m_strTextEditor);
    WriteRegString(section, Text(kKeyDossierDirectory), m_strDossierDirectory);
    WriteRegString(section, Text(kKeySecondDirectory), m_strSecondDirectory);
    const struct {
        UINT key;
        int value;
    } integers[] = {
        {20110, m_bShortNames},   {20109, m_bAutoLock},          {4, m_bProposeDictionaryOptions},
        {5, m_bAutoUpdateSubscribers}, {6, m_bWarnNewSubscribers}, {7, m_bProposeSubscription},
        {19, m_bOpenLastWorkspace}, {15, m_bBackupFile},        {16, m_bAutoSave},
        {17, m_nAutoSaveMinutes}, {18, m_bConfirmAutoSave},
    };
    for (const auto& entry : integers)
        WriteRegInt(section, Text(entry.key), entry.value);
    for (int kind = 0; kind < kModelKindCount; ++kind)
        if (kInvertedSections[kind])
            WriteRegInt(Text(kInvertedSections[kind]), Text(kKeyInvertedNames), m_bInvertedNames[kind]);
    WriteRegInt(section, Text(8), m_bCheckFileLinks);
    WriteRegInt(section, Text(21), m_bCheckRenameInDictionary);
}

COptionsGenerales* GetOptionsGenerales()
{
    // The main frame's record; without a frame, one made on first use for the run.
    if (const CSettingsHost* frame = GetSettingsHost(); frame && frame->GetOptionsGenerales())
        return frame->GetOptionsGenerales();
    static COptionsGenerales* const record = [] {
        auto* options = new COptionsGenerales;
        options->LoadFromProfile();
        return options;
    }();
    return record;
}
