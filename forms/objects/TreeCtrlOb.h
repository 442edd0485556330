#pragma once
// The tree control of a form: a window control whose window is a tree view.
// It keeps nothing of its own (the control base's archive, properties and
// copy apply) and offers no font or colours. In design mode its window
// shows a fixed sample tree; a running form starts with an empty one, which
// a derived class (the mock-up editor's) may fill otherwise.

#include "forms/kit/HyperCtrl.h"

#include <memory>


// The type name, "TreeCtrl".
inline constexpr UINT kIdsTreeCtrlTypeName = 60477;

class CTreeCtrlOb : public CHyperCtrl {
    DECLARE_SERIAL(CTreeCtrlOb)
public:
    static constexpr DISPID kDispidRunChange = 1329;
    // The tree-view styles besides the control base's: WS_BORDER,
    // TVS_HASBUTTONS, TVS_HASLINES, TVS_LINESATROOT, TVS_DISABLEDRAGDROP.
    static constexpr DWORD kTreeStyle = 0x00800017;

    // The sample tree of the design view: each row's text and the row of its
    // parent (-1: a root item), in the order they are inserted.
    struct SampleRow {
        const char* text;
        int parent;
    };
    static constexpr SampleRow kSampleTree[] = {
        {"Expanded Node", -1}, {"Expanded Node", 0}, {"Leaf", 1}, {"Leaf", 1},
        {"Collapsed Node", 0}, {"Leaf", 4},          {"Leaf", 4}, {"Leaf", -1},
    };
    // The row that is collapsed again after every row was expanded.
    static constexpr int kCollapsedRow = 4;

    CTreeCtrlOb() = default;

    // Starting a run (`clear` FALSE) makes a fresh, empty window first.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsTreeCtrlTypeName); }
    // No Font, ForeColor or BackColor: nothing written, FALSE.
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override;
    BOOL GetForeColor(COLORREF* out) override;
    BOOL GetBackColor(COLORREF* out) override;
    // A new tree window in the object's rectangle, under an id of the view;
    // no font (the system's). FALSE, and no window object, when none was made.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // The control base's creation, then the sample tree.
    BOOL CreateControlWindow() override;
    DWORD GetWindowStyle() override;

    // The window object: a tree view that offers its messages to this object first.
    virtual std::unique_ptr<IControlPeer> NewControlWnd();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptRunChange(ScriptCall& call);

private:
    void InsertSampleTree();
};
