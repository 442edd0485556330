#include "scripthost/engine/DebugApplication.h"

#include "platform/interpreter/ActiveScript.h"

#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CHHDebugApplication, CObject)

HRESULT FindLineOffset(IDebugDocumentText* text, ULONG line, ULONG* offset)
{
    *offset = 0;
    if (line == 0)
        return S_OK;
    ULONG size = 0;
    HRESULT hr = text->GetSize(&size);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size ? size : 1]);
    if (!buffer)
        return E_OUTOFMEMORY;
    ULONG read = 0;
    hr = text->GetText(0, buffer.get(), size, &read);
    if (read > size)
        read = size;
    ULONG feeds = 0;
    for (ULONG i = 0; i < read; ++i) {
        if (buffer[i] == '\n' && ++feeds == line) {
            *offset = i + 1;
            break;
        }
    }
    return hr;
}

CHHDebugApplication::~CHHDebugApplication()
{
    Shutdown();
}

HRESULT CHHDebugApplication::Create(const char* name)
{
    (void)name;
    Shutdown();
    // The debug manager's class is not registered on this system: nothing
    // to create the application with.
    m_pApplication = nullptr;
    m_pDebugManager = nullptr;
    return REGDB_E_CLASSNOTREG;
}

void CHHDebugApplication::Shutdown()
{
    // Without a debug manager nothing was ever added, so there is nothing
    // to remove by the cookie.
    m_dwCookie = 0;
    m_pApplication = nullptr;
    m_pDebugManager = nullptr;
}

HRESULT CHHDebugApplication::CreateDocumentHelper(IDebugDocumentHelper** out)
{
    *out = nullptr;
    return E_UNEXPECTED;
}

HRESULT CHHDebugApplication::GetRootNode(IDebugApplicationNode** out)
{
    *out = nullptr;
    return E_UNEXPECTED;
}

HRESULT CHHDebugApplication::StartDebugSession()
{
    return E_UNEXPECTED;
}
