#pragma once
// The design view's in-place text editor: an edit control laid over a
// text-bearing object's text area, in the object's font at the view's zoom,
// its text opening just where the object draws it.
// Its contents become the object's text when the edit ends with a commit,
// as one undo step "Text Edit"; a discard changes nothing and records
// nothing. While it is open it takes the standard edit commands (Clear,
// Copy, Cut, Paste, Undo) for its own text; any other command ends it.
//
// One editor lives as long as its view; its window and font exist only
// while an edit is open.

#include "platform/ui/Edit.h"

#include <memory>

class CFont;
class CHyperOb;

class CHyperTextEdit : public CEdit {
public:
    // The child-window id of the edit control in the view.
    static constexpr UINT kControlId = 9999;
    // The designer's Escape command: ends the edit without committing.
    static constexpr UINT kDesignerEscapeCommand = 60445;
    // "Text Edit", the name of the undo step a commit records.
    static constexpr UINT kIdsTextEditAction = 26687;

    CHyperTextEdit();
    ~CHyperTextEdit() override;
    CHyperTextEdit(const CHyperTextEdit&) = delete;
    CHyperTextEdit& operator=(const CHyperTextEdit&) = delete;

    // Opens the editor over `object` for the character `ch` typed at `point`
    // (form coordinates), or 0 for a click there. An open edit is committed
    // first. FALSE, nothing opened, when the object has no text, no view or
    // no font, when a click lies outside its text, for Tab, or when the
    // text would be smaller than about 9 pixels at the view's zoom.
    BOOL BeginEdit(POINT point, CHyperOb* object, UINT ch);
    // FALSE when no edit is open. Otherwise TRUE: a standard edit command
    // (ID_EDIT_CLEAR to ID_EDIT_REDO) acts on the control and the edit stays open; any other command (or 0)
    // ends the edit, committing unless `commit` is FALSE or the command is
    // the designer's Escape.
    BOOL EndEdit(BOOL commit, UINT command);
    // Whether an edit is open in the child window of that id.
    BOOL IsEditControl(UINT id) const;
    // Whether an edit is open and `point` (form coordinates) lies in the
    // edited object's second text rectangle.
    BOOL HitTestText(POINT point) const;

    BOOL IsEditing() const { return m_bEditing && m_pObject; }
    CHyperOb* GetEditedObject() const { return m_pObject; }

    // Escape and Enter go to the editor before any accelerator.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    // Escape discards, Enter commits; Ctrl or Shift with Enter breaks the
    // line of a captioned object. FALSE for keys the control handles.
    BOOL HandleEndKey(UINT key);

    CHyperOb* m_pObject = nullptr; // not owned
    UINT m_nControlId = kControlId;
    BOOL m_bEditing = FALSE;
    std::unique_ptr<CFont> m_pFont;
};
