#include "objects/mockup/MaquetteMLR.h"

#include "platform/core/FileVersion.h"

IMPLEMENT_SERIAL(CMaquetteMLR, CMethodObject, 0)

namespace {

constexpr WORD kFirstVersionWithModelType = 126;
constexpr int kLegacyMockupLink = 102;

} // namespace

CMaquetteMLR::CMaquetteMLR()
{
    m_wTypeCode = kTypeCode;
    m_nNameAlignment = 2;
}

CMaquetteMLR::CMaquetteMLR(const CString& name) : CMaquetteMLR() { m_strName = name; }

CMaquetteMLR::~CMaquetteMLR() = default;

void CMaquetteMLR::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_wDetailModelType;
        return;
    }
    if (ar.GetFileVersion() >= kFirstVersionWithModelType)
        ar >> m_wDetailModelType;
}

void CMaquetteMLR::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CMaquetteMLR;
    CMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CMaquetteMLR, *copy)) {
        target->m_wDetailModelType = m_wDetailModelType;
        target->m_wSubModelCode = m_wSubModelCode;
    }
}

void CMaquetteMLR::RefreshExternalLink() { mockupobject::RegisterDetail(this, m_wSubModelCode, FALSE); }

void CMaquetteMLR::ResolveExternalLink() { mockupobject::RegisterDetail(this, m_wSubModelCode, TRUE); }

void CMaquetteMLR::UpdateExternalLink() { mockupobject::FollowRegistration(this, m_wSubModelCode); }

void CMaquetteMLR::GetDisplayLabel(CString* out) const
{
    if (out)
        *out = mockupobject::DisplayLabel(m_strName);
}

CString CMaquetteMLR::GetDisplayName(const CString& separator, BOOL withKind) const
{
    CString label;
    GetDisplayLabel(&label);
    return mockupobject::DisplayName(this, label, separator, withKind);
}

BOOL CMaquetteMLR::Rename(const CString& newName)
{
    if (!m_strName.IsEmpty())
        return FALSE;
    return CMethodObject::Rename(newName);
}

int CMaquetteMLR::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                    BOOL formatted)
{
    return GetCharacteristicEx(context, kind, code, text, index, formatted, FALSE);
}

int CMaquetteMLR::GetCharacteristicEx(CObject* context, WORD kind, WORD code, CString& text, int index,
                                      BOOL formatted, BOOL noOpen)
{
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    const int result = mockupobject::GetCharacteristic(this, m_wDetailModelType, code, text, noOpen);
    return result >= 0 ? result : CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CMaquetteMLR::EnumerateForEdition(int kind, int& position, CObject* query)
{
    mockupobject::EnumerateControls(m_strName, kind, static_cast<WORD>(position), query);
    return 0;
}

void CMaquetteMLR::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString&)
{
    if (linkKind == kLegacyMockupLink)
        InsertReference(position, object, side);
}

void CMaquetteMLR::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
}

BOOL CMaquetteMLR::FindLinkWith(CMethodObject*, CMessageObject** link)
{
    if (link)
        *link = nullptr;
    return FALSE;
}
