// The display options as a model file holds them (encodings of platform/core/Archive.cpp):
//   WORD     model kind
//   WORD     n (56 written), then n x WORD option (only the first 56 are kept)
#include "records/OptionsAffichage.h"

#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(COptionsAffichage, CObject, 0)

namespace {

CString Text(UINT id) { return GetDLLText(static_cast<int>(id)); }

constexpr UINT kSectionConceptual = kDllConceptualOptionsSection;
constexpr UINT kSectionLogical = kDllLogicalOptionsSection;
constexpr UINT kSectionProcessing = kDllProcessingOptionsSection;

struct OptionEntry {
    WORD defaultValue;
    UINT conceptualKey; // 0: no profile value for that kind
    UINT logicalKey;
    UINT processingKey;
};

constexpr OptionEntry kOptions[COptionsAffichage::kOptionCount] = {
    {0, 40028, 40028, 40028}, // 0
    {1, 40002, 40002, 40002}, // 1
    {1, 40080, 40080, 40080}, // 2
    {1, 40051, 5146, 0}, // 3
    {0, 40008, 5147, 0}, // 4
    {0, 40049, 5145, 0}, // 5
    {1, 40092, 0, 0}, // 6
    {1, 40009, 5148, 0}, // 7
    {1, 40050, 5167, 0}, // 8
    {1, 40003, 0, 0}, // 9
    {1, 0, 5171, 0}, // 10
    {1, 40007, 5144, 0}, // 11
    {1, 40006, 0, 0}, // 12
    {1, 40048, 5149, 0}, // 13
    {1, 0, 5152, 0}, // 14
    {0, 0, 5166, 0}, // 15
    {0, 0, 5150, 0}, // 16
    {1, 0, 5151, 0}, // 17
    {1, 0, 0, 40086}, // 18
    {1, 0, 0, 40087}, // 19
    {1, 0, 0, 40088}, // 20
    {1, 0, 5156, 0}, // 21
    {1, 40093, 40093, 0}, // 22
    {1, 40094, 0, 0}, // 23
    {1, 40095, 0, 0}, // 24
    {1, 40096, 0, 0}, // 25
    {1, 40097, 0, 0}, // 26
    {1, 40098, 40098, 40098}, // 27
    {1, 40099, 40099, 40099}, // 28
    {1, 40100, 0, 0}, // 29
    {1, 0, 40101, 0}, // 30
    {1, 0, 40102, 0}, // 31
    {1, 0, 40103, 0}, // 32
    {1, 0, 40104, 0}, // 33
    {1, 0, 40105, 0}, // 34
    {1, 0, 0, 40106}, // 35
    {1, 0, 0, 40107}, // 36
    {1, 0, 0, 40108}, // 37
    {1, 0, 0, 40109}, // 38
    {1, 0, 0, 40110}, // 39
    {1, 0, 0, 40111}, // 40
    {1, 0, 0, 40112}, // 41
    {1, 40115, 40115, 0}, // 42
    {1, 0, 40113, 0}, // 43
    {0, 0, 0, 40114}, // 44
    {1, 11053, 11053, 0}, // 45
    {1, 11054, 11054, 0}, // 46
    {1, 11055, 11055, 0}, // 47
    {0, 11056, 11056, 0}, // 48
    {0, 11057, 11057, 0}, // 49
    {1, 11058, 11058, 0}, // 50
    {1, 11059, 11059, 0}, // 51
    {1, 11060, 11060, 0}, // 52
    {1, 11061, 11061, 0}, // 53
    {0, 0, 40040, 0}, // 54
    {0, 11063, 11063, 0}, // 55
};

bool ValidIndex(int index) { return index >= 0 && index < COptionsAffichage::kOptionCount; }

} // namespace

COptionsAffichage::COptionsAffichage() { SetDefaults(); }

COptionsAffichage::COptionsAffichage(WORD kind) : m_nKind(kind) { SetDefaults(); }

COptionsAffichage::~COptionsAffichage() = default;

void COptionsAffichage::SetDefaults()
{
    for (int i = 0; i < kOptionCount; ++i)
        m_nOption[i] = kOptions[i].defaultValue;
}

WORD COptionsAffichage::GetOption(int index, BOOL raw) const
{
    if (!ValidIndex(index))
        return 0;
    return raw ? m_nOption[index] : static_cast<WORD>(m_nOption[index] | m_nOption[0]);
}

void COptionsAffichage::SetOption(int index, WORD value)
{
    if (ValidIndex(index))
        m_nOption[index] = value;
}

UINT COptionsAffichage::GetProfileKey(int index, UINT& section) const
{
    if (!ValidIndex(index))
        return 0;
    switch (m_nKind) {
    case kConceptual:
        section = kSectionConceptual;
        return kOptions[index].conceptualKey;
    case kLogical:
        section = kSectionLogical;
        return kOptions[index].logicalKey;
    case kProcessing:
        section = kSectionProcessing;
        return kOptions[index].processingKey;
    default:
        return 0;
    }
}

void COptionsAffichage::LoadFromProfile()
{
    SetDefaults();
    for (int i = 0; i < kOptionCount; ++i) {
        UINT section = 0;
        if (const UINT key = GetProfileKey(i, section))
            m_nOption[i] = static_cast<WORD>(GetRegInt(Text(section), Text(key), m_nOption[i]));
    }
}

void COptionsAffichage::SaveToProfile() const
{
    for (int i = 0; i < kOptionCount; ++i) {
        UINT section = 0;
        if (const UINT key = GetProfileKey(i, section))
            WriteRegInt(Text(section), Text(key), m_nOption[i]);
    }
}

void COptionsAffichage::CopyTo(COptionsAffichage*& target) const
{
    if (!target)
        target = new COptionsAffichage;
    target->m_nKind = m_nKind;
    for (int i = 0; i < kOptionCount; ++i)
        target->m_nOption[i] = m_nOption[i];
}

void COptionsAffichage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nKind << static_cast<WORD>(kOptionCount);
        for (WORD option : m_nOption)
            ar << option;
        return;
    }
    WORD count = 0;
    ar >> m_nKind >> count;
    ar.CheckCount(count, sizeof(WORD));
    for (int i = 0; i < count; ++i) {
        WORD word = 0;
        ar >> word;
        if (i < kOptionCount) // the record has room for 56 words only
            m_nOption[i] = word;
    }
}
