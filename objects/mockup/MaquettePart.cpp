// The mock-up part, at the start of a ".maq" file (encodings of platform/core/Archive.cpp):
//   WORD     version (142 now; a newer one is refused)
//   DWORD    stamp                                        version >= 126
//   CString  password: its stored hash (clear text before version 142)
//   WORD     document kind: 5, a mock-up (anything else is refused)
//   CString  free text                                    version >= 130
//   CString  source model path
//   DWORD    source model stamp
//   CString  source object name
//   DWORD    source sub-model number
//   CString  source model path relative to the file       version >= 127
//   CString  form identifier, DWORD reserved              version >= 142
#include "objects/mockup/MaquettePart.h"

#include "document/Protection.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

// The first version of each optional field.
constexpr WORD kStampSince = 126;
constexpr WORD kRelativePathSince = 127;
constexpr WORD kTextSince = 130;
constexpr WORD kIdentifierSince = 142;

} // namespace

void CMaquettePart::Write(CArchive& ar) const
{
    const WORD version = m_wVersion;
    ar << version;
    if (version >= kStampSince)
        ar << m_dwStamp;
    ar << m_strPassword;
    ar << kMockupKind;
    if (version >= kTextSince)
        ar << m_strText;
    ar << m_strSourceModelPath;
    ar << m_dwSourceModelStamp;
    ar << m_strSourceObjectName;
    ar << m_dwSourceSubModelNumber;
    if (version >= kRelativePathSince)
        ar << m_strRelativeSourceModelPath;
    if (version >= kIdentifierSince) {
        ar << m_strFormIdentifier;
        ar << m_dwReserved;
    }
}

CMaquettePart::Result CMaquettePart::Read(CArchive& ar)
{
    WORD version = 0;
    ar >> version;
    m_wVersion = version;
    if (version > kCurrentVersion)
        return kTooNew;
    if (version >= kStampSince)
        ar >> m_dwStamp;
    ar >> m_strPassword;
    // Only the versions before the current one kept the password as typed.
    m_strPassword = protection::TakeStoredPassword(m_strPassword, version < kCurrentVersion);
    ar >> m_wKind;
    if (m_wKind != kMockupKind)
        return kNotAMockup;
    m_strText.Empty();
    if (version >= kTextSince)
        ar >> m_strText;
    ar >> m_strSourceModelPath;
    ar >> m_dwSourceModelStamp;
    ar >> m_strSourceObjectName;
    ar >> m_dwSourceSubModelNumber;
    m_strRelativeSourceModelPath.Empty();
    if (version >= kRelativePathSince)
        ar >> m_strRelativeSourceModelPath;
    m_strFormIdentifier.Empty();
    m_dwReserved = 0;
    if (version >= kIdentifierSince) {
        ar >> m_strFormIdentifier;
        ar >> m_dwReserved;
    }
    return kRead;
}

CMaquettePart::Result CMaquettePart::ReadFile(const CString& path, CMaquettePart& part)
{
    if (path.IsEmpty() || !IsRegularFile(path))
        return kNotAMockup;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return kNotAMockup;
    try {
        CArchive ar(&file, CArchive::load);
        return part.Read(ar);
    } catch (const CException&) {
        return kNotAMockup;
    }
}
