/*
 * Builds a design view inside a real popup window and gives tests a way to fill, search and
 * archive it. The constructor makes the window first, then the view as its child, then the form
 * object and the object classes, and the calls that place or read objects rely on that view.
 * Commands the view sends to its parent end up in a list that the tests read and clear.
 */
#include "support/forms/DesignViewHost.h"

#include "support/forms/TestControlOb.h"

#include "forms/kit/HyperOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace vtest {

class CDesignViewHost::CHostWnd : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the command id and the high word carries the notification
        // code, so 0x00017001 is noted as 0x7001. The base class still handles the message
        // afterwards.
        commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
};

CDesignViewHost::CDesignViewHost(int width, int height, CHyperView* view)
    : m_window(new CHostWnd)
{
    if (!m_window->CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0)) {
        // The caller has already handed the view over, so it is freed here, as no window exists to
        // take it on.
        delete view;
        return;
    }
    m_view = view ? view : new CHyperView;
    m_bCreated = m_view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), m_window, 1);
    if (!m_bCreated) {
        delete m_view;
        m_view = nullptr;
        return;
    }
    m_view->CreateFormOb();
    m_view->RegisterObjectClasses();
    CTestControlOb::RegisterWith(*m_view);
}

CDesignViewHost::~CDesignViewHost()
{
    // Destroying the parent takes the child view with it, so only the window object itself is left
    // to delete.
    if (m_window->GetSafeHwnd())
        m_window->DestroyWindow();
    delete m_window;
}

CWnd& CDesignViewHost::Window() { return *m_window; }

void CDesignViewHost::Resize(int width, int height)
{
    // SWP_NOMOVE makes the two zeros count for nothing. A popup without border or caption has a
    // client area as large as the window, so both calls take the same size.
    m_window->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    if (m_view)
        m_view->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

CHyperOb* CDesignViewHost::Add(CHyperOb* object, const RECT& rect, const char* code)
{
    object->AttachToView(m_view, &rect, TRUE);
    if (code)
        object->m_strObjectCode = CString::FromAnsi(code);
    else
        m_view->MakeCodeFor(object);
    // The index is worked out while the object is still outside the list. Bounds and update follow
    // once the object is attached, coded and listed.
    m_view->GetObjects().InsertAt(m_view->GetInsertionIndex(object), object);
    object->RecalcBounds();
    object->OnUpdate(FALSE, 0);
    return object;
}

CRectOb* CDesignViewHost::AddRectangle(const RECT& rect, const char* code)
{
    return static_cast<CRectOb*>(Add(new CRectOb, rect, code));
}

CCircleOb* CDesignViewHost::AddEllipse(const RECT& rect, const char* code)
{
    return static_cast<CCircleOb*>(Add(new CCircleOb, rect, code));
}

CTestControlOb* CDesignViewHost::AddControl(const RECT& rect, const char* code)
{
    return static_cast<CTestControlOb*>(Add(new CTestControlOb, rect, code));
}

CHyperOb* CDesignViewHost::Find(const char* code)
{
    // The search runs from index 0, so if two objects share a code the one nearer the front is
    // returned.
    for (int i = 0; i < m_view->GetObjectCount(); ++i)
        if (CHyperOb* object = m_view->GetObjectAt(i); object && object->GetObjectCode() == CString::FromAnsi(code))
            return object;
    return nullptr;
}

std::vector<CString> CDesignViewHost::Codes()
{
    std::vector<CString> codes;
    for (int i = 0; i < m_view->GetObjectCount(); ++i)
        if (CHyperOb* object = m_view->GetObjectAt(i))
            codes.push_back(object->GetObjectCode());
    return codes;
}

std::vector<BYTE> CDesignViewHost::Store()
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_view->Serialize(ar);
        // The archive buffers what it writes, so it is closed before the bytes are taken from the
        // file.
        ar.Close();
    }
    return file.Detach();
}

void CDesignViewHost::Load(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    m_view->Serialize(ar);
    ar.Close();
}

const std::vector<UINT>& CDesignViewHost::Commands() const { return m_window->commands; }

void CDesignViewHost::ClearCommands() { m_window->commands.clear(); }

} // namespace vtest
