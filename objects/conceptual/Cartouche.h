#pragma once
// CCartouche: the title block a sub-model can show on its diagram. A framed
// box of up to seven zones printing the sub-model's name and label, its model
// type, the project, the author, the model file's path, and the version with
// the creation and modification dates. It owns no text: every text is read
// from its sub-model and document at each layout and drawing, so renames and
// a save under another path show at the next redraw. It sizes itself to its
// texts; the user moves it but cannot resize it.

#include "diagram/Figure.h"
#include "platform/core/Time.h"

#include <array>

class CDC;
class CFont;

class CCartouche : public CFigure {
    DECLARE_SERIAL(CCartouche)
public:
    static constexpr int kZones = 7;
    // Zones 1 to 6, then zone 7's version, creation-date and modification-date parts.
    static constexpr int kZoneRects = 9;
    static constexpr WORD kTypeCode = 50;

    // Every zone shown, no zone laid out yet, shared style 28.
    CCartouche();
    // Releases the legacy records, then the figure part.
    ~CCartouche() override;

    // After the figure part: below version 100 only the legacy records;
    // otherwise seven flag words, nine 16-bit rectangles and the zone count.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The figure's placement, then the legacy record of the placed figure's
    // sub-model, when there is one, gives flags, rectangles and zone count.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;

    WORD GetTypeCode() const override { return kTypeCode; }
    UINT GetContextMenuId() const override;
    BOOL IsResizable() const override { return FALSE; }
    // A double click on zone 1's detail icon opens the detailed object;
    // anywhere else, or without a point, the sub-model's description, then
    // the layout.
    void EditProperties(CWnd* parent, const POINT* point = nullptr) override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Redraws the old area, lays out again, redraws the new area.
    void Invalidate() override;
    int ApplyDefaultStyle() override;

    // --- Zones ---------------------------------------------------------------------------
    // Zones are numbered 1 to 7; others are never shown.
    BOOL IsZoneShown(int zone) const;
    void SetZoneShown(int zone, BOOL shown);
    int GetZoneCount() const { return m_nZoneCount; }
    // 0-5 zones 1-6, 6-8 the parts of zone 7; an empty rectangle outside.
    CRect GetZoneRect(int index) const;
    // The text of zone 1-6, or of zone 7's part 0-2 (version, created, modified).
    CString GetZoneText(int zone, int part = 0) const;
    // Whether zone 1 starts with the icon that opens the detailed project object.
    BOOL ShowsDetailIcon() const;

    // Zones, zone count and the figure's size from its texts, measured on
    // `measure` or, when null, on a screen context.
    void Layout(CDC* measure = nullptr);

    // "d/m/yyyy" of the local time, without leading zeros.
    static CString FormatDate(const CTime& time);

    CObList& GetLegacyRecords() { return m_legacy; }

private:
    CSize MeasureZone(CDC* dc, int zone, int part) const;
    // Selects the style's font, bold for zone 1 (the created font lives in `bold`).
    CFont* SelectZoneFont(CDC* dc, int zone, CFont& bold) const;
    void DrawSeparators(CDC* pDC, const CRect& body, BOOL etched, BOOL monochrome);
    void DrawTexts(CDC* pDC, BOOL monochrome);
    int LastShownZone() const;

    int m_nZoneCount = 0;
    std::array<DWORD, kZones> m_shown{1, 1, 1, 1, 1, 1, 1};
    std::array<CRect, kZoneRects> m_zones{};
    CObList m_legacy; // CVueCartouche records of files before version 100, owned
};
