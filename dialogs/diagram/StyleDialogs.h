#pragma once
// The small dialogs of the symbol styles: the line style and the fill pattern
// chosen among drawn samples, the relief and shadow of selected symbols, the
// spacing of the automatic arrangement and whether a changed object keeps
// its appearance.

#include "diagram/DiagramDialogHost.h"
#include "platform/ui/Dialog.h"

#include <vector>

// A choice among samples that the dialog draws at the places of its
// template's frames (ids from `firstFrameId` on), which it hides: a click
// selects a sample, a double click on one also closes with OK.
class CSampleChoiceDialog : public CDialog {
public:
    int GetSelectedSample() const { return m_nSelected; }
    // The sample's rectangle in client coordinates (after the opening).
    CRect GetSampleRect(int sample) const { return m_places[static_cast<size_t>(sample)]; }

protected:
    CSampleChoiceDialog(UINT templateId, UINT firstFrameId, int count, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // The user picked another sample (already selected): take its value.
    virtual void OnSampleChosen(int sample) = 0;
    DECLARE_MESSAGE_MAP()

    int m_nSelected = -1; // none
    std::vector<CRect> m_places;

private:
    int SampleAt(CPoint point) const;
    UINT m_nFirstFrameId;
};

// The line style: nine drawn samples (solid of widths 1 to 5, then dash,
// dot, dash-dot and dash-dot-dot of width 1).
class CDialogStyleTrait : public CSampleChoiceDialog {
public:
    enum { IDD = 102 };
    enum : UINT { IDC_FIRST_SAMPLE = 8750 };
    static constexpr int kSampleCount = 9;

    explicit CDialogStyleTrait(CWnd* parent = nullptr);

    // Takes the pen when given, then selects the sample that matches it: a
    // solid pen by its width (wider than 5: the widest sample), the other
    // styles by style; none for a style no sample draws.
    void SetPen(const LOGPEN* pen);
    // After OK: the style and width of the chosen sample, the colour and the
    // second width word as they came in.
    const LOGPEN& GetPen() const { return m_pen; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnSampleChosen(int sample) override;
    DECLARE_MESSAGE_MAP()

private:
    LOGPEN m_pen{PS_SOLID, {1, 0}, 0};
};

// The fill pattern: eight drawn cells (solid white, hollow, then the six
// hatches).
class CDialogSelectionMotif : public CSampleChoiceDialog {
public:
    enum { IDD = 101 };
    enum : UINT { IDC_FIRST_CELL = 8750 };
    static constexpr int kCellCount = 8;

    // Solid, hatch 4 (cross) until told otherwise.
    explicit CDialogSelectionMotif(CWnd* parent = nullptr);

    // Takes the pattern and selects its cell: solid cell 0, hollow cell 1,
    // hatched the cell of its hatch, any other style cell 2.
    void SetBrush(const LOGBRUSH& brush);
    // After OK: the chosen cell's style and hatch, the colour unchanged.
    const LOGBRUSH& GetBrush() const { return m_brush; }
    int GetSelectedCell() const { return GetSelectedSample(); }
    CRect GetCellRect(int cell) const { return GetSampleRect(cell); }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnSampleChosen(int cell) override;
    DECLARE_MESSAGE_MAP()

private:
    LOGBRUSH m_brush{BS_SOLID, 0, HS_CROSS};
};

// The relief and shadow of the selected symbols: it shows the choice it is
// given and keeps the relief and the shadow clicked; a shadow left in the
// third state stays mixed (its value then none).
class CDialogReliefOmbrage : public CDialog {
public:
    enum { IDD = 5058 };
    enum : UINT { IDC_SHADOW = 210, IDC_FIRST_RELIEF = 8050, IDC_LAST_RELIEF = 8055 };
    using Choice = CDiagramDialogHost::ReliefShadowChoice;

    explicit CDialogReliefOmbrage(const Choice& choice, CWnd* parent = nullptr);

    Choice m_choice;

protected:
    BOOL OnInitDialog() override;
    void OnShadow();
    void OnRelief(UINT id);
    DECLARE_MESSAGE_MAP()
};

// The spacing between symbols and the optimisation degree of the automatic
// arrangement, kept in the profile.
class CDialogArrangementAuto : public CDialog {
public:
    enum { IDD = 5116 };
    enum : UINT { IDC_HORIZONTAL = 8518, IDC_VERTICAL = 8519, IDC_MINIMUM = 8537 };

    explicit CDialogArrangementAuto(CWnd* parent = nullptr);

    int m_nHorizontal = 20;
    int m_nVertical = 20;
    int m_nDegree = 1; // 0 minimum, 1 medium, 2 maximum

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Whether the appearance of the selected objects is kept or recalculated
// when they change.
class CDialogConserverAspect : public CDialog {
public:
    enum { IDD = 20278 };
    enum : UINT { IDC_KEEP = 8900, IDC_RECALCULATE = 8901 };

    explicit CDialogConserverAspect(CWnd* parent = nullptr);

    BOOL m_bKeep = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
