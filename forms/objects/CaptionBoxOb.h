#pragma once
// What the check box and the radio group share over the bitmap button: a
// box (the system's or the base's two pictures) with its caption beside it,
// on the box's left with the align-left style; the button windows they make
// in the button font; the scripts' AlignTextLeft and RunChange. Files know
// only the two classes: this one registers no class of its own.

#include "forms/objects/BmpBtnOb.h"

#include <memory>

class CPropCombo;

constexpr UINT kIdsPropAlignTextLeft = 27209; // "AlignTextLeft"

class CCaptionBoxOb : public CBmpBtnOb {
public:
    static constexpr int kAlignLeft = 32; // BS_LEFTTEXT

    HRESULT ScriptGetAlignTextLeft(ScriptCall& call);
    HRESULT ScriptPutAlignTextLeft(ScriptCall& call);
    // Runs the click procedure.
    HRESULT ScriptRunChange(ScriptCall& call);

    int m_nAlignLeft = 0;

protected:
    CCaptionBoxOb() = default;
    // AlignTextLeft's choice, no or yes.
    CPropCombo* NewAlignTextLeftChoice(UINT propertyId, int context);
    // A design image's back colour: the object's own in plain drawing, else
    // the one it resolves to.
    COLORREF GetDesignBackColor();
    // A font the button font was selected into once (on a screen DC), for
    // the windows to show.
    std::unique_ptr<CFont> MakeButtonFont();
    // Makes `button` a window of the view (which the caller checked) over
    // `formRect`, showing `text` in `font`; FALSE when it could not be made.
    BOOL CreateButton(IControlPeer* button, DWORD style, const CRect& formRect, const CString& text, CFont& font);
    // The box's mark: the on or off picture, else the system's `frameStyle`
    // (DFCS_BUTTON...), checked when `on`.
    void DrawBoxMark(CDC* dc, CRect box, BOOL on, UINT frameStyle);
};
