#pragma once
// CDialog: a dialog box built from its template (caption, size in dialog
// units, font, controls with ids, texts and styles), modal or modeless, with
// the data exchange between members and controls.

#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/FrameworkTextIds.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; the id that ended it (IDOK, IDCANCEL...), or -1
    // when it could not be created.
    virtual INT_PTR DoModal();
    // A modeless dialog.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // The same from a template in memory.
    BOOL InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The template the dialog is built from; null when the program has none.
    const DialogTemplate* GetDialogTemplate() const;
    BOOL IsModal() const { return m_bModal; }
    void GotoDlgCtrl(CWnd* control);
    // The first control that Tab reaches (a tab stop, not hidden, enabled), in
    // the template's order; null when there is none.
    CWnd* GetFirstTabStop() const;
    // Where the keyboard goes when the dialog is given it, as the window
    // system gives it: the control that had it last in the dialog, while it
    // can still take it, else the first tab stop; null when there is none.
    CWnd* GetFocusControl() const;
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    // Dialog units to pixels with this dialog's font.
    void MapDialogRect(RECT* rect) const;

    // Called with every dialog once it is shown and before it runs (tests drive
    // dialogs through it). Returns the previous hook.
    using ShownHook = std::function<void(CDialog&)>;
    static ShownHook SetShownHook(ShownHook hook);

    DECLARE_MESSAGE_MAP()

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromTemplate(CWnd* parent, bool modal);
    // The style the template's window is created with: a popup, unless the
    // dialog lives inside another window (a property page).
    virtual DWORD TemplateStyle(const DialogTemplate& t) const;

    UINT m_nIDTemplate = 0;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    const DialogTemplate* m_pTemplate = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls; // objects of the template's controls
    BOOL m_bModal = FALSE;
    int m_nModalResult = -1;
    int m_baseX = 6;
    int m_baseY = 13;
    UINT m_defId = IDOK;
};

// Data exchange between a dialog's members and its controls.
class CDataExchange : public IDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : IDataExchange(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control the next check refers to.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // A value was refused: puts the focus on the last control and abandons.
    [[noreturn]] void Fail() override;

    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button of the group that starts at `id`, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Makes `control` the object of the dialog's control `id`.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
// The range checks whose prompts name the limits as "%1" and "%2" (61714 for
// integers, 61715 for numbers): what the form designer's properties use.
void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG minValue, LONG maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue);

