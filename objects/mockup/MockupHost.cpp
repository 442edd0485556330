/*
 * Keeps one installed host per service in plain globals, null until a setter runs, and reads
 * mock-ups through the file host. Setters hand back the previous pointer and delete nothing, so a
 * caller can put it back later.
 */
#include "objects/mockup/MockupHost.h"

#include "objects/mockup/MockupDocumentationHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupLinksHost.h"

#include <utility>

namespace {
CMockupHost* g_mockupHost = nullptr;
CMockupFileHost* g_mockupFileHost = nullptr;
CMockupDocumentationHost* g_mockupDocumentationHost = nullptr;
CMockupLinksHost* g_mockupLinksHost = nullptr;
}

CMockupHost* GetMockupHost() { return g_mockupHost; }

CMockupHost* SetMockupHost(CMockupHost* host) { return std::exchange(g_mockupHost, host); }

CMockupFileHost* GetMockupFileHost() { return g_mockupFileHost; }

CMockupFileHost* SetMockupFileHost(CMockupFileHost* host) { return std::exchange(g_mockupFileHost, host); }

CMockupReading::CMockupReading(const CString& path)
{
    // Kept for the destructor: if another host is installed meanwhile, the document still goes
    // back to the one that read it, which must outlive this reading.
    m_pHost = GetMockupFileHost();
    if (m_pHost && !path.IsEmpty())
        m_pDocument = m_pHost->Read(path);
}

CMockupReading::~CMockupReading()
{
    // A document is only ever set through a host, so m_pHost needs no test here.
    if (m_pDocument)
        m_pHost->Release(m_pDocument);
}

CMockupDocumentationHost* GetMockupDocumentationHost() { return g_mockupDocumentationHost; }

CMockupDocumentationHost* SetMockupDocumentationHost(CMockupDocumentationHost* host)
{
    return std::exchange(g_mockupDocumentationHost, host);
}

CMockupLinksHost* GetMockupLinksHost() { return g_mockupLinksHost; }

CMockupLinksHost* SetMockupLinksHost(CMockupLinksHost* host) { return std::exchange(g_mockupLinksHost, host); }
