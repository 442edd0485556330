#pragma once
// The boxes of a conceptual model: an entity drawn as a rectangle, a
// relationship as a rounded rectangle, each with its name centred in a
// header above its property rows.

#include "diagram/viewers/DataObjectFigures.h"

class CViewerEntite : public CViewerConceptualData {
    DECLARE_SERIAL(CViewerEntite)
public:
    CViewerEntite() = default;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override { return 10000; }
    // Style 1, or 61 / 62 when the entity's registration is subscribed.
    int ApplyDefaultStyle() override;
    CStyleSymbole* GetStyle() const override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void MeasureHeader(CDC* pDC, RECT* out) override;
    BOOL IsDetailShown() const override;

    // The name (or alias) with " (H)" for a historised entity under option 9.
    CString GetHeaderText() const;
};

class CViewerRelation : public CViewerConceptualData {
    DECLARE_SERIAL(CViewerRelation)
public:
    CViewerRelation() = default;

    // After the box part: the corner size, two signed 16-bit values.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override { return 10001; }
    int ApplyDefaultStyle() override;
    CStyleSymbole* GetStyle() const override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void MeasureHeader(CDC* pDC, RECT* out) override;
    BOOL IsDetailShown() const override;
    void RegisterInView(CMapIdToOb* map) override;

    // The entity's header rule, and the "_digits" suffix cut while option 6 is off.
    CString GetHeaderText() const;
    // Legs from the relationship to every selected entity, with their figures.
    void ConnectSelectedEntities();
    CPoint GetCornerSize() const { return m_corner; }
    void SetCornerSize(CPoint corner);

    // The name without a trailing "_" and digits; unchanged when the digits
    // follow another character or nothing is left.
    static CString CutNumberSuffix(const CString& name);

protected:
    void CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect) override;
    void DrawDetailMarker(CDC* pDC, const CRect& body, int reliefSet) override;

public:
    CRect GetDetailMarkerZone() const override;

private:
    CPoint m_corner{30, 30};
};
