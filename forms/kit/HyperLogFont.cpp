// The font's archive form (encodings of platform/core/Archive.cpp):
//   DWORD 0xBACDCD00 (version 0; none, or the class-name hash, in older files)
//   LONG height, LONG weight, BYTE italic, BYTE underline, BYTE pitch and family,
//   CString face (cut to 31 bytes)
//   tagged, or an older file's DWORD 0x22222222 next: BYTE charset, BYTE output
//   precision, BYTE clip precision, BYTE quality
#include "forms/kit/HyperLogFont.h"

#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Written in front of the last four bytes by the layout before the tag.
constexpr DWORD kOldLayoutMarker = 0x22222222u;

void CopyFace(LOGFONT& lf, const char* face, size_t length)
{
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    if (length > LF_FACESIZE - 1)
        length = LF_FACESIZE - 1;
    std::memcpy(lf.lfFaceName, face, length);
}

size_t FaceLength(const LOGFONT& lf)
{
    return strnlen(lf.lfFaceName, LF_FACESIZE);
}

// One number of the text form as the C library's scanning reads it: blanks,
// a sign, digits; wrapped to 32 bits as the scanned int would be.
bool ReadNumber(const char*& p, LONG& out)
{
    char* end = nullptr;
    const long long value = std::strtoll(p, &end, 10);
    if (end == p)
        return false;
    // An overflowing text saturates here; keep the low 32 bits of it.
    out = static_cast<LONG>(static_cast<DWORD>(static_cast<unsigned long long>(value)));
    p = end;
    return true;
}

} // namespace

CHyperLogFont::CHyperLogFont()
    : m_lf()
    , m_pLogFont(&m_lf)
{
}

CHyperLogFont::CHyperLogFont(const CHyperLogFont& other)
    : CObject()
    , m_lf(*other.m_pLogFont)
    , m_pLogFont(&m_lf)
{
}

CHyperLogFont& CHyperLogFont::operator=(const CHyperLogFont& other)
{
    if (this != &other)
        m_lf = *other.m_pLogFont;
    return *this;
}

CHyperLogFont& CHyperLogFont::operator=(const LOGFONT& font)
{
    m_lf = font;
    return *this;
}

void CHyperLogFont::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        const LOGFONT& lf = *m_pLogFont;
        tag.Write();
        ar << static_cast<LONG>(lf.lfHeight) << static_cast<LONG>(lf.lfWeight);
        ar << lf.lfItalic << lf.lfUnderline << lf.lfPitchAndFamily;
        ar << CString(lf.lfFaceName, static_cast<int>(FaceLength(lf)));
        ar << lf.lfCharSet << lf.lfOutPrecision << lf.lfClipPrecision << lf.lfQuality;
        return;
    }
    m_lf = LOGFONT();
    const BOOL tagged = tag.Read();
    LONG height = 0;
    LONG weight = 0;
    ar >> height >> weight;
    m_lf.lfHeight = height;
    m_lf.lfWeight = weight;
    ar >> m_lf.lfItalic >> m_lf.lfUnderline >> m_lf.lfPitchAndFamily;
    CString face;
    ar >> face;
    CopyFace(m_lf, face.GetString(), static_cast<size_t>(face.GetLength()));
    if (tagged || ProbeArchiveMarker(ar, kOldLayoutMarker))
        ar >> m_lf.lfCharSet >> m_lf.lfOutPrecision >> m_lf.lfClipPrecision >> m_lf.lfQuality;
}

BOOL CHyperLogFont::SetFromStringId(UINT id)
{
    CString text;
    return AfxLoadString(id, text) ? SetFromString(text.GetString()) : FALSE;
}

BOOL CHyperLogFont::SetFromString(const char* text)
{
    Clear();
    if (!text)
        return FALSE;
    LONG numbers[13] = {};
    int read = 0;
    const char* p = text;
    while (read < 13) {
        if (read > 0) {
            if (*p != ',')
                break;
            ++p;
        }
        if (!ReadNumber(p, numbers[read]))
            break;
        ++read;
    }
    m_lf.lfHeight = numbers[0];
    m_lf.lfWidth = numbers[1];
    m_lf.lfEscapement = numbers[2];
    m_lf.lfOrientation = numbers[3];
    m_lf.lfWeight = numbers[4];
    m_lf.lfItalic = static_cast<BYTE>(numbers[5]);
    m_lf.lfUnderline = static_cast<BYTE>(numbers[6]);
    m_lf.lfStrikeOut = static_cast<BYTE>(numbers[7]);
    m_lf.lfCharSet = static_cast<BYTE>(numbers[8]);
    m_lf.lfOutPrecision = static_cast<BYTE>(numbers[9]);
    m_lf.lfClipPrecision = static_cast<BYTE>(numbers[10]);
    m_lf.lfQuality = static_cast<BYTE>(numbers[11]);
    m_lf.lfPitchAndFamily = static_cast<BYTE>(numbers[12]);
    // The face follows the last comma; the first character never counts as one.
    const char* comma = text[0] ? std::strrchr(text + 1, ',') : nullptr;
    if (read != 13 || !comma) {
        Clear();
        return FALSE;
    }
    CopyFace(m_lf, comma + 1, std::strlen(comma + 1));
    return TRUE;
}

void CHyperLogFont::Clear()
{
    m_lf = LOGFONT();
}

BOOL CHyperLogFont::IsEmpty() const
{
    return m_pLogFont->lfHeight == 0;
}

CString CHyperLogFont::FormatText() const
{
    const LOGFONT& lf = *m_pLogFont;
    CString text;
    text.Format("%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,", static_cast<int>(lf.lfHeight),
                static_cast<int>(lf.lfWidth), static_cast<int>(lf.lfEscapement), static_cast<int>(lf.lfOrientation),
                static_cast<int>(lf.lfWeight), unsigned{lf.lfItalic}, unsigned{lf.lfUnderline},
                unsigned{lf.lfStrikeOut}, unsigned{lf.lfCharSet}, unsigned{lf.lfOutPrecision},
                unsigned{lf.lfClipPrecision}, unsigned{lf.lfQuality}, unsigned{lf.lfPitchAndFamily});
    return text + GetFaceName();
}

BOOL CHyperLogFont::IsEqual(const CHyperLogFont& other) const
{
    const LOGFONT& a = *m_pLogFont;
    const LOGFONT& b = *other.m_pLogFont;
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
        && a.lfCharSet == b.lfCharSet && a.lfOutPrecision == b.lfOutPrecision
        && a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality
        && a.lfPitchAndFamily == b.lfPitchAndFamily && GetFaceName().CompareNoCase(other.GetFaceName()) == 0;
}

CString CHyperLogFont::GetFaceName() const
{
    return CString(m_pLogFont->lfFaceName, static_cast<int>(FaceLength(*m_pLogFont)));
}
