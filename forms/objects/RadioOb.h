#pragma once
// A group of radio choices shown as one form object: choices (a text and a
// 32-bit value each) stacked in rows of equal height. The group's value is
// the value of the selected choice, not its position, so two choices of one
// value are selected together. In design mode the object draws every row;
// at run time each choice has an owner-drawn button window whose row the
// object draws when asked. The group is always owner-drawn.

#include "forms/kit/ChoiceFmt.h"
#include "forms/objects/CaptionBoxOb.h"

#include <memory>
#include <vector>

// "RadioButton\nBoutons radio"
constexpr UINT kIdsRadioTypeName = 60460;

class CRadioOb : public CCaptionBoxOb {
    DECLARE_SERIAL(CRadioOb)
public:
    // The value while no choice is selected.
    static constexpr LONG kNoValue = static_cast<LONG>(0xCDCDCDCDu);
    static constexpr int kRadioStyle = 9;      // BS_AUTORADIOBUTTON
    // In place of the base's Bitmap and BitmapOffState.
    static constexpr DISPID kDispidValue = 1329;
    static constexpr DISPID kDispidIndex = 1330;
    static constexpr DISPID kDispidAlignTextLeft = 1331;
    static constexpr DISPID kDispidRunChange = 1332;

    CRadioOb();
    ~CRadioOb() override;

    // A tag first, then the bitmap button part, the align-left style and
    // the choices; an untagged file has its colours and font after the
    // control base's part. Owner-drawn after every load.
    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Starting makes one window per choice; stopping destroys them.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsRadioTypeName); }
    // Every row, or during a window's paint request only its row.
    void Draw(CDC* dc) override;
    // 100 × 40; an empty group gets one choice, its type name with value 0.
    void InitNew() override;
    // The rows follow the rectangle, the windows their rows.
    void SetPosition(const RECT* rect) override;
    // With exactly one choice: its text.
    void SetText(const char* text) override;
    int GetChoiceTexts(CStringArray& texts) override;
    void SetChoiceTexts(const CStringArray& texts) override;
    BOOL HasCaption() override { return TRUE; }
    // A click on a choice's window selects its value.
    int OnControlCommand(UINT id, UINT code) override;
    int CollectAccelerators(CWordArray* keys) override;
    // (The base style | 9 | the align-left style) without WS_GROUP.
    DWORD GetWindowStyle() override;
    // The base's font; records the text height.
    CFont* SelectButtonFont(CDC* dc, CFont* font) override;

    // --- Slots introduced, in their order --------------------------------------------
    virtual LONG GetCheckedIndex() { return m_nValue; }
    virtual IControlPeer* NewControlWnd();
    virtual void DrawRadio(CDC* dc, int index, int left, int top, int right, int bottom);

    int GetChoiceCount() const { return m_choices.GetCount(); }
    // The window of choice `index` (the control window for 0); null when none.
    IControlPeer* GetChoiceWindow(int index) const;
    int GetChoiceWindowCount() const;
    const std::vector<CRect>& GetRows() const { return m_rows; }
    // The position of the first choice holding the value; -1 when none.
    int GetSelectedIndex() const;
    // Selects every choice of value `value` (with windows only), then tells the view.
    void SetValue(LONG value);
    // The rows of `r`: n rows of equal height (one when n < 2).
    static std::vector<CRect> CutRows(const CRect& r, int count);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);
    HRESULT ScriptGetIndex(ScriptCall& call);
    HRESULT ScriptPutIndex(ScriptCall& call);

    LONG m_nValue = kNoValue;
    CChoiceFmt m_choices;
    int m_nTextHeight = 0;

protected:
    // Repaints every choice window.
    void RepaintChoices();
    void DestroyChoiceWindows();

private:
    std::vector<CRect> m_rows;                     // one per choice
    std::vector<std::unique_ptr<IControlPeer>> m_windows;  // choices 2 to n at run time
};
