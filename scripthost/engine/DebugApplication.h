#pragma once
// The registration of the program as a debuggable application, and the
// arithmetic that turns a script line into a character position of its text.
//
// No debug manager exists on this system: registration fails (the class is
// not registered), so the application stays unregistered, engines get no
// debug document, breakpoints by line do nothing and the error dialog's
// Debug button stays disabled. Every operation degrades to an error code.

#include "platform/interpreter/Variant.h"

#include "platform/core/Object.h"

// The platform's debugging interfaces: none is ever obtained here, so they
// stay opaque.
class IProcessDebugManager;
class IDebugApplication;
class IDebugApplicationNode;
class IDebugDocumentHelper;

// The text of a debug document, as the line arithmetic reads it.
class IDebugDocumentText {
public:
    // The size of the text in characters.
    virtual HRESULT GetSize(ULONG* characters) = 0;
    // Up to `count` characters from `start` into `buffer`; `read` is how many.
    virtual HRESULT GetText(ULONG start, char* buffer, ULONG count, ULONG* read) = 0;

protected:
    virtual ~IDebugDocumentText() = default;
};

// The character offset at which zero-based line `line` of the text starts:
// just behind its line-th line feed. Line 0 is 0 without reading anything; a
// line behind the last line feed is 0 too. A failure to size or read the text
// is returned (E_OUTOFMEMORY when the text cannot be held).
HRESULT FindLineOffset(IDebugDocumentText* text, ULONG line, ULONG* offset);

class CHHDebugApplication : public CObject {
    DECLARE_DYNCREATE(CHHDebugApplication)
public:
    CHHDebugApplication() = default;
    ~CHHDebugApplication() override;
    CHHDebugApplication(const CHHDebugApplication&) = delete;
    CHHDebugApplication& operator=(const CHHDebugApplication&) = delete;

    // Replaces an earlier registration with one under `name`. Without a debug
    // manager the earlier one is removed and the failure returned.
    HRESULT Create(const char* name);
    // Removes the registration; both references become null.
    void Shutdown();
    HRESULT CreateDocumentHelper(IDebugDocumentHelper** out);
    HRESULT GetRootNode(IDebugApplicationNode** out);
    HRESULT StartDebugSession();

    // Usable only with both references.
    BOOL IsRegistered() const { return m_pDebugManager != nullptr && m_pApplication != nullptr; }

    DWORD m_dwCookie = 0;
    IProcessDebugManager* m_pDebugManager = nullptr;
    IDebugApplication* m_pApplication = nullptr;
};
