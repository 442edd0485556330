#pragma once
// The formatted design views: the commands and messages of a format bar
// (bold, italic, text alignment, pen width and style, arrowheads, hatching,
// shadow, colours) applied to the selection through the objects' property
// descriptors by name, so that any object with a property of that name
// takes part, as one "Property" undo step. With nothing selected the integer
// values go to the view's format defaults, which new objects then take.
// The main window makes no format bars: a bar's messages reach these views
// only from whoever sends them (tests do).

#include "forms/views/HyperView.h"

#include "platform/ui/CommCtrl.h"

#include <functional>

class CCmdUI;
class CPropOb;

// Commands of the format bar buttons.
enum : UINT {
    kCmdFmtBold = 60580,
    kCmdFmtItalic = 60581,
    kCmdFmtAlignLeft = 60582,
    kCmdFmtAlignCentre = 60583,
    kCmdFmtAlignRight = 60584,
    kCmdFmtPenWidth = 60570,
    kCmdFmtPenStyle = 60571,
    kCmdFmtArrowhead = 60572,
    kCmdFmtHatchStyle = 60573,
    kCmdFmtShadowStyle = 60574,
};
// The messages of the colour boxes: lParam is the colour.
inline constexpr UINT kMsgSetBackColor = 0x8201;
inline constexpr UINT kMsgSetForeColor = 0x8202;
// Back to a colour box: its state (wParam TRUE when the selection's colours
// differ, lParam the common colour).
inline constexpr UINT kMsgColourBoxState = 0x8203;
// The format bar whose font boxes and focus the view follows.
inline constexpr UINT kFormatBarId = 28560;
// The font boxes' notifications: the view fills, or applies, the CHARFORMAT
// that follows the notification header.
inline constexpr UINT kFontBoxGetFormat = 0x1001;
inline constexpr UINT kFontBoxSetFormat = 0x1000;
// The update commands of the bars' boxes, which the view answers with the
// selection's state.
enum : UINT {
    kCmdBackColourBox = 60550,
    kCmdForeColourBox = 60551,
    kCmdLayerBox = 60554,
    kCmdAngleBox = 60556,
    kCmdZoomBox = 60560,
};
// The drop-down pickers of the format bars.
enum : UINT {
    kPickerBackColour = 60610,
    kPickerForeColour = 60611,
    kPickerPenWidth = 60612,
    kPickerPenStyle = 60613,
    kPickerArrowhead = 60614,
    kPickerShadow = 60615,
    kPickerHatch = 60616,
};
// A property name the format bar sets that no other header names.
inline constexpr UINT kIdsPropTextColor = 27153; // "TextColor": the fore colour's other name

class CHyperFmtViewL0 : public CHyperView {
    DECLARE_DYNCREATE(CHyperFmtViewL0)
public:
    CHyperFmtViewL0();
    ~CHyperFmtViewL0() override;

    // Answers of QueryFormatState.
    enum { kStateUnchecked = 0, kStateChecked = 1, kStateMixed = 2 };

    // Sets an integer property (id, else alternateId) on the primary object
    // and every further selected object, as one "Property" step; with
    // nothing selected, the view's format default of that id, within the
    // limits of the view's own descriptor for it. FALSE when no target has
    // the property or the default refuses the value.
    BOOL SetFormatValue(LONG value, UINT id, UINT alternateId = 0);
    // The value of the first target that has the property; FALSE when none.
    BOOL QueryFormatValue(UINT id, UINT alternateId, LONG* value);
    // Whether every target's value equals `value` (checked), some differ
    // (mixed) or none does (unchecked); `found` tells whether any has the
    // property. Only in design mode; the command, when given, is enabled
    // and checked after it.
    int QueryFormatState(CCmdUI* cmdUI, LONG value, UINT id, UINT alternateId, BOOL* found);
    // The value the targets share: FALSE when none has the property;
    // `mixed` when they differ (the scan stops at an object without it).
    BOOL QueryCommonValue(UINT id, UINT alternateId, LONG* common, BOOL* mixed);
    // The same for the rotation angle (0.0 when none has it).
    BOOL QueryCommonAngle(double* common, BOOL* mixed);
    // Bold or italic toggled on the "Font" of every target, each on its own.
    void ToggleFontStyle(BOOL bold);
    // One "Property" step: `change` applied to the font of each target (the
    // selection, else the form); `resolveInherited` first gives a font of
    // height 0 (the form's) its resolved face and size.
    void ChangeFonts(BOOL resolveInherited, const std::function<void(LOGFONT&)>& change);
    int QueryFontStyle(CCmdUI* cmdUI, BOOL bold);
    // The font boxes: the selection's common face and size into `format`
    // (its mask names what they share), and the fields its mask names onto
    // the "Font" of every target as one "Property" step.
    void GetFontFormat(CHARFORMAT* format);
    void SetFontFormat(const CHARFORMAT& format);

    void OnFontBold();
    void OnFontItalic();
    void OnAlignLeft();
    void OnAlignCentre();
    void OnAlignRight();
    void OnPenWidth();
    void OnPenStyle();
    void OnArrowhead();
    void OnHatchStyle();
    void OnShadowStyle();
    void OnUpdateFontBold(CCmdUI* cmdUI);
    void OnUpdateFontItalic(CCmdUI* cmdUI);
    void OnUpdateAlignLeft(CCmdUI* cmdUI);
    void OnUpdateAlignCentre(CCmdUI* cmdUI);
    void OnUpdateAlignRight(CCmdUI* cmdUI);
    void OnUpdateCycled(CCmdUI* cmdUI);
    LRESULT OnSetBackColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetForeColor(WPARAM wParam, LPARAM lParam);
    // The boxes of the bars: colours, zoom, layers and angle, each sent back
    // the state it shows; the Unrotate button.
    void OnUpdateColourBox(CCmdUI* cmdUI);
    void OnUpdateZoomBox(CCmdUI* cmdUI);
    void OnUpdateLayerBox(CCmdUI* cmdUI);
    void OnUpdateAngleBox(CCmdUI* cmdUI);
    void OnUpdateUnrotate(CCmdUI* cmdUI);
    // While the format bar has the focus, a click into the view only gives
    // the view the focus back.
    int OnMouseActivate(CWnd* topLevel, UINT hit, UINT message);

    BOOL HasBarFocus() const { return m_bBarFocus; }

protected:
    DECLARE_MESSAGE_MAP()
    // The format bar's font boxes and focus.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The font of a target, a height of 0 taking the form's default font.
    static BOOL ReadFont(CHyperBaseOb* object, LOGFONT* font);
    // Whether the selection holds an object of a group.
    BOOL SelectionInGroup();

    // The objects a format change goes to: the primary object first, then
    // every further selected object; empty with nothing selected.
    void CollectTargets(CObArray* out);
    // The descriptor of id, else alternateId, on `object` (the caller deletes it).
    static CPropOb* FindProperty(CHyperBaseOb* object, UINT id, UINT alternateId);
    // The value of `id` (or `alternateId`) that the targets share, read by `read`.
    template <class T, class Read>
    static BOOL CommonOfTargets(const CObArray& targets, UINT id, UINT alternateId, T* common, BOOL* mixed, Read read);
    // The format default an integer property id stands for; null for others.
    int* FormatDefaultOf(UINT id);
    // A cycled value: the current value (0 when none) through `next`.
    void CycleValue(UINT id, UINT alternateId, LONG (*next)(LONG));

    BOOL m_bBarFocus = FALSE;
    double m_dCommonAngle = -999.999;
    int m_nCommonColour = -2;
    int m_nCommonWidth = -2;
    int m_nCommonStyle = -2;
    LOGFONT m_commonFont{};
};

class CHyperFmtView : public CHyperFmtViewL0 {
    DECLARE_DYNCREATE(CHyperFmtView)
public:
    CHyperFmtView();
    ~CHyperFmtView() override;

    // The drop-down buttons of the tool bars: 60563 in design mode, 60532
    // and 60535 with a selection array, 60534 and 60536 with a primary
    // object, 60533 with more than two selected.
    void OnUpdateDropButton(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()
    // The drop-down pickers: their state, an item or the default chosen,
    // the custom colours of the colour pickers.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT PickerState(CWnd* picker, UINT id);
    void PickerChosen(CWnd* picker, UINT id, int item);
    void PickerDefault(UINT id);

    BOOL m_bPickerDefault = TRUE;
    int m_nLastBackColour = -1;
    int m_nLastForeColour = -1;
    int m_nReserved = 0;
};
