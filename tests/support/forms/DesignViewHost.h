#pragma once
// A design view for the form designer's tests: a CHyperView (or a test's
// subclass of it) as the child of a real top-level window, without a frame,
// with a form object and the kit's object classes plus the test control.
// Tests size it, put rectangles, ellipses and test controls in it and drive
// it with CUiTestDriver. The window stands in for the frame: it notes the
// commands the view sends it (the selection tool after an insertion). The
// window deletes the view when it is destroyed, which the host does when it
// goes.

#include "forms/views/HyperView.h"

#include "platform/ui/Wnd.h"

#include <vector>

class CCircleOb;
class CRectOb;

namespace vtest {

class CTestControlOb;

class CDesignViewHost {
public:
    // `view` (made with new; the window owns it) or a plain design view.
    explicit CDesignViewHost(int width = 400, int height = 300, CHyperView* view = nullptr);
    ~CDesignViewHost();
    CDesignViewHost(const CDesignViewHost&) = delete;
    CDesignViewHost& operator=(const CDesignViewHost&) = delete;

    BOOL IsCreated() const { return m_bCreated; }
    CHyperView& View() { return *m_view; }
    template <class T> T& ViewAs() { return *static_cast<T*>(m_view); }
    // The top-level window (the view's parent).
    CWnd& Window();
    // Sizes the window and the view (client size).
    void Resize(int width, int height);

    // Objects placed at `rect` (form coordinates) where the z-order puts
    // them, coded as the view codes new objects unless `code` is given; not
    // selected and no undo step.
    CRectOb* AddRectangle(const RECT& rect, const char* code = nullptr);
    CCircleOb* AddEllipse(const RECT& rect, const char* code = nullptr);
    CTestControlOb* AddControl(const RECT& rect, const char* code = nullptr);
    // Any object, the same way; the view owns it from then on.
    CHyperOb* Add(CHyperOb* object, const RECT& rect, const char* code = nullptr);
    // The object with that code, or null.
    CHyperOb* Find(const char* code);
    // The codes of the objects, front first.
    std::vector<CString> Codes();

    // The view's part of the form archive, as bytes, and read back.
    std::vector<BYTE> Store();
    void Load(const std::vector<BYTE>& bytes);

    // The WM_COMMAND ids the window received, in order.
    const std::vector<UINT>& Commands() const;
    void ClearCommands();

private:
    class CHostWnd;
    CHostWnd* m_window = nullptr;   // owned
    CHyperView* m_view = nullptr;   // deleted with its window
    BOOL m_bCreated = FALSE;
};

} // namespace vtest
