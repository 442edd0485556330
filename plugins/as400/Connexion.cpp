// The host connection, its frame buffer and the library's one connection.

#include "plugins/as400/Connexion.h"

#include "plugins/as400/AS400Ids.h"

#include "platform/kx/KX.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kCodeConnect = AS400Request(0x00, 0x03, 0x00);
constexpr DWORD kCodeDisconnect = AS400Request(0x00, 0x03, 0xFF);
constexpr DWORD kCodeState = AS400Request(0x00, 0x04, 0x00);

AS400LinkFactory& LinkFactory()
{
    static AS400LinkFactory factory;
    return factory;
}

std::unique_ptr<IAS400Link> MakeLink()
{
    if (LinkFactory())
        if (std::unique_ptr<IAS400Link> link = LinkFactory()())
            return link;
    return std::make_unique<CAS400NullLink>();
}

CAS400Connexion*& TheConnexion()
{
    static CAS400Connexion* connexion = nullptr;
    return connexion;
}

CString DocumentText(int document, short key)
{
    return CString(VRKXGetDocumentExtAttValue(document, key, 0)).Left(10);
}

} // namespace

AS400LinkFactory SetAS400LinkFactory(AS400LinkFactory factory)
{
    AS400LinkFactory previous = std::move(LinkFactory());
    LinkFactory() = std::move(factory);
    return previous;
}

CAS400Connexion::CAS400Connexion(std::unique_ptr<IAS400Link> link)
    : m_buffer(new BYTE[kFrameSize]()), m_link(std::move(link))
{
}

CAS400Connexion::~CAS400Connexion() = default;

void CAS400Connexion::Clear()
{
    std::memset(m_buffer.get(), 0, kFrameSize);
    m_length = 0;
}

void CAS400Connexion::PutCode(DWORD code)
{
    m_buffer[0] = static_cast<BYTE>((code >> 16) & 0xFF);
    m_buffer[1] = static_cast<BYTE>((code >> 8) & 0xFF);
    m_buffer[2] = static_cast<BYTE>(code & 0xFF);
    m_length = 3;
}

void CAS400Connexion::PutText(const CString& text, int first, int last)
{
    if (first < 0 || last < first || last >= kFrameSize)
        return;
    const std::string& bytes = text.Bytes();
    const size_t width = static_cast<size_t>(last - first + 1);
    const size_t used = std::min(bytes.size(), width);
    std::memcpy(m_buffer.get() + first, bytes.data(), used);
    std::memset(m_buffer.get() + first + used, ' ', width - used);
    m_length = last + 1;
}

void CAS400Connexion::PutRightText(const CString& text, int first, int last)
{
    if (first < 0 || last < first || last >= kFrameSize)
        return;
    const std::string& bytes = text.Bytes();
    const size_t width = static_cast<size_t>(last - first + 1);
    const size_t used = std::min(bytes.size(), width);
    std::memset(m_buffer.get() + first, ' ', width - used);
    std::memcpy(m_buffer.get() + first + (width - used), bytes.data(), used);
    m_length = last + 1;
}

void CAS400Connexion::PutChar(char ch, int position)
{
    if (position < 0 || position >= kFrameSize)
        return;
    m_buffer[position] = static_cast<BYTE>(ch);
    m_length = position + 1;
}

void CAS400Connexion::PutWord(int value, int position)
{
    if (position < 0 || position + 1 >= kFrameSize)
        return;
    m_buffer[position] = static_cast<BYTE>(value & 0xFF);
    m_buffer[position + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
    m_length = position + 2;
}

BOOL CAS400Connexion::AppendText(const CString& text, BOOL quoted)
{
    const std::string& bytes = text.Bytes();
    const size_t needed = bytes.size() + (quoted ? 2 : 0);
    if (needed > static_cast<size_t>(kFrameSize - m_length))
        return FALSE;
    BYTE* at = m_buffer.get() + m_length;
    if (quoted)
        *at++ = '\'';
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
    if (quoted)
        *at++ = '\'';
    m_length = static_cast<int>(at - m_buffer.get());
    return TRUE;
}

WORD CAS400Connexion::Exchange(int length)
{
    length = std::clamp(length, 0, kFrameSize);
    return m_link->Exchange(m_buffer.get(), length, kFrameSize);
}

BOOL CAS400Connexion::Connect()
{
    if (!m_link->IsAvailable())
        return FALSE;
    Clear();
    PutCode(kCodeConnect);
    PutText(CString(), 3, 10);
    return Exchange(11) == 0;
}

void CAS400Connexion::Disconnect()
{
    if (!m_link->IsOpen())
        return;
    Clear();
    PutCode(kCodeDisconnect);
    Exchange(3);
    m_link->Release();
}

double CAS400Connexion::QueryState(int document)
{
    const CString library = DocumentText(document, as400::kKeyDictionaryLibrary);
    const CString name = DocumentText(document, as400::kKeyDictionaryName);
    Clear();
    PutCode(kCodeState);
    PutText(library, 3, 12);
    PutText(name, 13, 22);
    Exchange(23);
    return AS400ReadDecimal(m_buffer.get() + 3, kFrameSize - 3) * 0.01;
}

// --- The library's connection ----------------------------------------------------------------

CAS400Connexion* AS400GetConnexion() { return TheConnexion(); }

BOOL AS400OpenConnexion()
{
    if (TheConnexion())
        return TRUE;
    auto connexion = std::make_unique<CAS400Connexion>(MakeLink());
    TheConnexion() = connexion.release();
    if (!TheConnexion()->Connect()) {
        AS400CloseConnexion();
        return FALSE;
    }
    return TRUE;
}

void AS400CloseConnexion()
{
    CAS400Connexion* connexion = TheConnexion();
    if (!connexion)
        return;
    TheConnexion() = nullptr;
    connexion->Disconnect();
    delete connexion;
}

CString AS400ValidateCode(const CString& code)
{
    std::string bytes = code.Bytes();
    for (char& c : bytes)
        if (std::strchr("+-*/!=<>'\"()", c) && c != '\0')
            c = '_';
    if (bytes.size() > 10)
        bytes.resize(10);
    return CString(bytes);
}

double AS400ReadDecimal(const BYTE* text, int size)
{
    int i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1.0;
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    double value = 0.0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10.0 + (text[i] - '0');
    if (i < size && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < size && text[i] >= '0' && text[i] <= '9'; ++i, scale *= 0.1)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}
