// CDC's device, its selected objects and modes, its mapping and clipping;
// the drawing itself is in DCShapes.cpp, DCBitmaps.cpp and DCText.cpp.
#include "platform/draw/DCInternal.h"

#include "platform/draw/GuiApplication.h"
#include "platform/draw/QtRect.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

LOGFONT StockFontOf(int index) { return static_cast<CFont*>(GetStockObject(index))->LogFont(); }

} // namespace

// ---------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>())
{
    // Stock objects fill the three slots from the start, so the first SelectObject has an old
    // object to hand back. The state holds both the pointer, for that answer, and the object's
    // description, for drawing.
    Impl& d = *m_impl;
    d.st.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    d.st.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    d.st.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    d.st.logPen = d.st.pen->LogPen();
    d.st.logBrush = d.st.brush->LogBrush();
    d.st.logFont = StockFontOf(SYSTEM_FONT);
}

CDC::~CDC()
{
    // A bitmap still selected here would keep a pointer to a dead DC and be refused by other DCs.
    // The default bitmap is never marked as selected, so it is left out.
    if (m_impl->bitmap && m_impl->bitmap != m_impl->defaultBitmap.get())
        m_impl->bitmap->m_pSelectedInto = nullptr;
    // The DC's own painter ends while its bitmap still exists; an attached painter belongs to
    // someone else and only gets back the state saved in AttachPainter.
    m_impl->ownPainter.reset();
    if (m_impl->external && m_impl->painter)
        m_impl->painter->restore();
}

BOOL CDC::CreateCompatibleDC(CDC* like)
{
    Impl& d = *m_impl;
    // A set handle means the DC has a device already; DeleteDC must clear it before the DC can be
    // created again.
    if (m_hDC)
        return FALSE;
    EnsureGuiApplication();
    d.memory = true;
    d.dpi = like ? like->m_impl->dpi : kScreenDpi;
    d.defaultBitmap = std::make_unique<CBitmap>();
    d.defaultBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
    d.bitmap = d.defaultBitmap.get();
    d.BeginBitmapPainter();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    Impl& d = *m_impl;
    if (!m_hDC)
        return FALSE;
    // Same order as in the destructor: painters first, then the bitmap's mark, then the default
    // bitmap they may draw on. The pens, colours and mapping in the state are not reset.
    d.ownPainter.reset();
    if (d.external && d.painter)
        d.painter->restore();
    d.painter = nullptr;
    d.external = false;
    if (d.bitmap && d.bitmap != d.defaultBitmap.get())
        d.bitmap->m_pSelectedInto = nullptr;
    d.bitmap = nullptr;
    d.defaultBitmap.reset();
    d.memory = false;
    m_hDC = m_hAttribDC = nullptr;
    return TRUE;
}

void CDC::AttachPainter(QPainter* painter, const RECT& bounds, int technology, int dpi)
{
    Impl& d = *m_impl;
    // Gives the previous painter its restore() before the pointer is replaced, so that each save()
    // below keeps its pair, even when the same painter is attached again.
    DetachPainter();
    d.painter = painter;
    // With a null painter nothing is external, but the bounds and resolution are still taken over,
    // which makes a DC that only measures.
    d.external = painter != nullptr;
    d.bounds = ToQRect(bounds);
    d.technology = technology;
    // The resolution is a divisor in GetDeviceCaps, so zero and negative values fall back to the
    // screen's.
    d.dpi = dpi > 0 ? dpi : kScreenDpi;
    m_bPrinting = technology == DT_RASPRINTER ? TRUE : FALSE;
    if (painter) {
        painter->save();
        // The clipping the painter arrived with is kept apart from the DC's own, so
        // SelectClipRgn(nullptr), which clears only the latter, does not lose it.
        d.baseClipped = painter->hasClipping();
        d.baseClip = d.baseClipped ? painter->clipRegion() : QRegion();
    }
    d.Dirty();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
}

void CDC::DetachPainter()
{
    // The handle, bounds and resolution stay as they were, so the DC can go on measuring after its
    // painter is gone. Without an external painter the memory DC's own painter is not touched.
    Impl& d = *m_impl;
    if (d.external && d.painter)
        d.painter->restore();
    if (d.external)
        d.painter = nullptr;
    d.external = false;
    d.baseClipped = false;
    d.baseClip = QRegion();
}

QPainter* CDC::GetPainter() const { return m_impl->painter; }
QPainter* CDC::GetClippedPainter() { return m_impl->recorder ? nullptr : m_impl->Painter(); }
BOOL CDC::IsMemoryDC() const { return m_impl->memory; }
CBitmap* CDC::GetSelectedBitmap() const { return m_impl->memory ? m_impl->bitmap : nullptr; }

int CDC::Escape(int, int, const char*, void*) { return 0; }

int CDC::GetDeviceCaps(int index) const
{
    const Impl& d = *m_impl;
    const QRect r = d.DeviceRect();
    switch (index) {
    case TECHNOLOGY: return d.recorder ? DT_METAFILE : d.technology;
    // Millimetres are width × 25.4 / dpi, with both sides times ten to stay in integers: 960
    // pixels at 96 dpi give 960 × 254 / 960 = 254.
    case HORZSIZE: return MulDiv(r.width(), 254, d.dpi * 10);
    case VERTSIZE: return MulDiv(r.height(), 254, d.dpi * 10);
    case HORZRES: return r.width();
    case VERTRES: return r.height();
    case BITSPIXEL: return d.Mono() ? 1 : 32;
    case PLANES: return 1;
    // As in Windows, -1 stands for a device with more than 256 colours.
    case NUMCOLORS: return d.Mono() ? 2 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return d.dpi;
    default: return 0;
    }
}

CRect CDC::GetDeviceRect() const
{
    const QRect r = m_impl->DeviceRect();
    return CRect(0, 0, r.width(), r.height());
}

void CDC::SetRecorder(IDrawingRecorder* recorder)
{
    m_impl->recorder = recorder;
    m_impl->Dirty(); // the font is measured at another scale
}
IDrawingRecorder* CDC::GetRecorder() const { return m_impl->recorder; }

UINT CDC::SetBoundsRect(const RECT* rect, UINT flags)
{
    Impl& d = *m_impl;
    // The answer describes the state before this call, so it is worked out before any flag is
    // applied.
    const UINT previous = (d.boundsRect.IsRectEmpty() ? DCB_RESET : DCB_SET) | (d.boundsEnabled ? DCB_ENABLE : DCB_DISABLE);
    // Reset comes before accumulate because DCB_SET is both bits together: it empties the
    // rectangle and then takes the new one, which amounts to replacing it.
    if (flags & DCB_RESET)
        d.boundsRect = CRect();
    if ((flags & DCB_ACCUMULATE) && rect) {
        const CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
        // An empty rectangle is replaced, not joined: joining (50, 50, 80, 80) to (0, 0, 0, 0)
        // would stretch the result to the origin.
        d.boundsRect = d.boundsRect.IsRectEmpty() ? r : CRect(std::min(d.boundsRect.left, r.left), std::min(d.boundsRect.top, r.top),
                                                             std::max(d.boundsRect.right, r.right), std::max(d.boundsRect.bottom, r.bottom));
    }
    if (flags & DCB_ENABLE)
        d.boundsEnabled = true;
    if (flags & DCB_DISABLE)
        d.boundsEnabled = false;
    return previous;
}

UINT CDC::GetBoundsRect(RECT* rect, UINT flags) const
{
    const Impl& d = *m_impl;
    if (rect)
        *rect = d.boundsRect;
    const UINT state = (d.boundsRect.IsRectEmpty() ? DCB_RESET : DCB_SET) | (d.boundsEnabled ? DCB_ENABLE : DCB_DISABLE);
    // The reset comes after the copy to the caller. The method is const, but that covers the
    // pointer to the state and not the state itself.
    if (flags & DCB_RESET)
        m_impl->boundsRect = CRect();
    return state;
}

int CDC::SaveDC()
{
    Impl& d = *m_impl;
    // Saves what is in st: selected pen, brush and font, colours, modes, mapping and clipping. The
    // selected bitmap, the recorder and the bounds rectangle lie outside it and are not brought
    // back by RestoreDC.
    d.saved.push_back(d.st);
    if (d.recorder)
        d.recorder->SaveDC();
    // The number is the depth of the stack, so the first save answers 1 and 0 is never a valid
    // level.
    return static_cast<int>(d.saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    Impl& d = *m_impl;
    // Negative numbers count back from the top: with three saved, -1 gives 3 + 1 - 1 = 3 and -3
    // gives 1. Zero fails the range check below.
    const int level = saved < 0 ? static_cast<int>(d.saved.size()) + 1 + saved : saved;
    if (level < 1 || level > static_cast<int>(d.saved.size()))
        return FALSE;
    // The pen, brush and font come back as plain pointers, so objects selected at the time of
    // SaveDC must still exist now.
    d.st = d.saved[static_cast<size_t>(level - 1)];
    // Drops the restored level and all those above it: restoring level 1 of 3 leaves the stack
    // empty, and the numbers 2 and 3 are no longer accepted.
    d.saved.resize(static_cast<size_t>(level - 1));
    d.Dirty();
    if (d.recorder)
        d.recorder->RestoreDC(saved);
    return TRUE;
}

// --- Objects -------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    Impl& d = *m_impl;
    // A missing or handleless pen leaves the current one selected; null tells the caller that
    // nothing changed. Brushes and fonts follow the same rule.
    if (!pen || !pen->GetSafeHandle())
        return nullptr;
    CPen* old = d.st.pen;
    d.st.pen = pen;
    d.st.logPen = pen->LogPen();
    // Only marks the painter's pen as out of date; the painter itself is not touched here.
    d.penValid = false;
    if (d.recorder)
        d.recorder->SelectPen(d.st.logPen);
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    Impl& d = *m_impl;
    if (!brush || !brush->GetSafeHandle())
        return nullptr;
    CBrush* old = d.st.brush;
    d.st.brush = brush;
    d.st.logBrush = brush->LogBrush();
    // A brush without a pattern stores a null image, which also clears the pattern of the brush
    // selected before it.
    d.st.pattern = brush->Pattern() ? *brush->Pattern() : QImage();
    d.st.monoPattern = brush->IsMonochromePattern() != FALSE;
    d.brushValid = false;
    if (d.recorder)
        d.recorder->SelectBrush(d.st.logBrush, d.st.pattern.isNull() ? nullptr : &d.st.pattern, d.st.monoPattern);
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    Impl& d = *m_impl;
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* old = d.st.font;
    d.st.font = font;
    d.st.logFont = font->LogFont();
    d.fontValid = false;
    if (d.recorder)
        d.recorder->SelectFont(d.st.logFont);
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    Impl& d = *m_impl;
    // Only a memory DC can change its bitmap. On refusal the current bitmap and its painter go on
    // unchanged.
    if (!d.memory || !bitmap || !bitmap->GetSafeHandle() || !bitmap->Image())
        return nullptr;
    if (bitmap->m_pSelectedInto && bitmap->m_pSelectedInto != this)
        return nullptr; // a bitmap is drawn into by one DC at a time
    CBitmap* old = d.bitmap;
    // The painter has to end before the bitmap under it is exchanged; BeginBitmapPainter then
    // starts on the new one.
    d.ownPainter.reset();
    d.painter = nullptr;
    // The old mark is cleared before the new one is set. The other way round, selecting the same
    // bitmap again would leave it unmarked and free for another DC to take.
    if (old && old != d.defaultBitmap.get())
        old->m_pSelectedInto = nullptr;
    d.bitmap = bitmap;
    if (bitmap != d.defaultBitmap.get())
        bitmap->m_pSelectedInto = this;
    d.BeginBitmapPainter();
    d.Dirty();
    // May be the default bitmap, which this DC owns. Callers select it back to release their own
    // bitmap, and must not use it after DeleteDC or the DC's destruction.
    return old;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    switch (object->GetObjectType()) {
    case OBJ_PEN: return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH: return SelectObject(static_cast<CBrush*>(object));
    case OBJ_FONT: return SelectObject(static_cast<CFont*>(object));
    case OBJ_BITMAP: return SelectObject(static_cast<CBitmap*>(object));
    // A region has no previous object to return, so null here does not mean failure; call
    // SelectClipRgn for the resulting kind of region.
    case OBJ_REGION: SelectClipRgn(static_cast<CRgn*>(object)); return nullptr;
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // The object's type decides which slot it fills: BLACK_PEN replaces the pen, SYSTEM_FONT the
    // font.
    return SelectObject(CGdiObject::FromHandle(GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return m_impl->st.pen; }
CBrush* CDC::GetCurrentBrush() const { return m_impl->st.brush; }
CFont* CDC::GetCurrentFont() const { return m_impl->st.font; }

// --- Colours and modes ---------------------------------------------------------------

#define VR_DC_SETTER(Type, Name, field, ...)                                                                         \
    Type CDC::Set##Name(Type value)                                                                                  \
    {                                                                                                                \
        Impl& d = *m_impl;                                                                                           \
        const Type old = d.st.field;                                                                                 \
        d.st.field = value;                                                                                          \
        __VA_ARGS__;                                                                                                 \
        if (d.recorder)                                                                                              \
            d.recorder->Set##Name(value);                                                                            \
        return old;                                                                                                  \
    }                                                                                                                \
    Type CDC::Get##Name() const { return m_impl->st.field; }

// The last argument names the cached drawing objects that depend on the value. Both colours affect
// the brush, since a monochrome pattern is drawn in them, and the raster operation affects pen and
// brush; (void)0 stands where nothing cached has to be renewed.
VR_DC_SETTER(COLORREF, TextColor, text, d.brushValid = false)
VR_DC_SETTER(COLORREF, BkColor, bk, d.brushValid = false)
VR_DC_SETTER(int, BkMode, bkMode, d.brushValid = false)
VR_DC_SETTER(int, ROP2, rop2, d.penValid = d.brushValid = false)
VR_DC_SETTER(UINT, TextAlign, align, (void)0)
VR_DC_SETTER(int, PolyFillMode, polyFill, (void)0)
VR_DC_SETTER(int, StretchBltMode, stretch, (void)0)
#undef VR_DC_SETTER

// --- Mapping ----------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    Impl& d = *m_impl;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = d.st.mapMode;
    d.st.mapMode = mode;
    const LONG dpi = d.dpi;
    // One inch is `units` logical units and `dpi` pixels; the minus makes logical y grow upwards.
    // In MM_LOMETRIC at 96 dpi, the point (254, 254) lands 96 pixels right of the origin and 96
    // above it.
    auto metric = [&](LONG units) {
        d.st.wExt = SIZE{units, units};
        d.st.vExt = SIZE{dpi, -dpi};
    };
    switch (mode) {
    case MM_TEXT: d.st.wExt = SIZE{1, 1}; d.st.vExt = SIZE{1, 1}; break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC: d.FixIsotropic(); break;
    default: break; // MM_ANISOTROPIC keeps the extents it had
    }
    // The fixed modes have just overwritten the extents, so one the caller set earlier no longer
    // counts as set. The two free modes keep both the extents and the mark.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        d.st.viewportExtSet = false;
    d.Dirty();
    if (d.recorder)
        d.recorder->SetMapMode(mode);
    return old;
}

int CDC::GetMapMode() const { return m_impl->st.mapMode; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    Impl& d = *m_impl;
    const CPoint old = d.st.wOrg;
    d.st.wOrg = POINT{x, y};
    d.fontValid = false;
    if (d.recorder)
        d.recorder->SetWindowOrg(x, y);
    return old;
}

CPoint CDC::GetWindowOrg() const { return m_impl->st.wOrg; }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const POINT o = m_impl->st.wOrg;
    // Going through SetWindowOrg gives a recorder the resulting absolute origin, not the offset,
    // and returns the origin from before the move.
    return SetWindowOrg(o.x + dx, o.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    Impl& d = *m_impl;
    const CPoint old = d.st.vOrg;
    d.st.vOrg = POINT{x, y};
    if (d.recorder)
        d.recorder->SetViewportOrg(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->st.vOrg; }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const POINT o = m_impl->st.vOrg;
    return SetViewportOrg(o.x + dx, o.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const CSize old = d.st.wExt;
    // In a fixed mode the extents belong to the mode, and changing them would break its units.
    if (d.st.mapMode != MM_ISOTROPIC && d.st.mapMode != MM_ANISOTROPIC)
        return old;
    // The window extent is the divisor in LPtoDP. This refusal answers (0, 0), unlike the one
    // above, which answers the current extent.
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    d.st.wExt = SIZE{cx, cy};
    d.FixIsotropic();
    d.Dirty();
    // The recorder gets the extents as the caller gave them, not as FixIsotropic may have left
    // them in the state.
    if (d.recorder)
        d.recorder->SetWindowExt(cx, cy);
    return old;
}

CSize CDC::GetWindowExt() const { return m_impl->st.wExt; }

CSize CDC::SetViewportExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const CSize old = d.st.vExt;
    if (d.st.mapMode != MM_ISOTROPIC && d.st.mapMode != MM_ANISOTROPIC)
        return old;
    // The viewport extent is the divisor when DPtoLP maps back, so zero is refused here too.
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    d.st.vExt = SIZE{cx, cy};
    d.st.viewportExtSet = true;
    d.FixIsotropic();
    d.Dirty();
    if (d.recorder)
        d.recorder->SetViewportExt(cx, cy);
    return old;
}

CSize CDC::GetViewportExt() const { return m_impl->st.vExt; }

void CDC::LPtoDP(POINT* points, int count) const
{
    // The null test sits in the loop condition, so a null array or a count of zero or less does
    // nothing.
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->X(points[i].x), m_impl->Y(points[i].y)};
}

void CDC::LPtoDP(RECT* r) const
{
    // The corners are mapped one by one and not put in order: where y grows upwards, a top above
    // the bottom can come out below it. Callers that need an ordered rectangle normalize it, as
    // GetClipBox does.
    if (r)
        *r = RECT{m_impl->X(r->left), m_impl->Y(r->top), m_impl->X(r->right), m_impl->Y(r->bottom)};
}

void CDC::LPtoDP(SIZE* s) const
{
    if (s)
        *s = SIZE{m_impl->SX(s->cx), m_impl->SY(s->cy)};
}

void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->LX(points[i].x), m_impl->LY(points[i].y)};
}

void CDC::DPtoLP(RECT* r) const
{
    if (r)
        *r = RECT{m_impl->LX(r->left), m_impl->LY(r->top), m_impl->LX(r->right), m_impl->LY(r->bottom)};
}

void CDC::DPtoLP(SIZE* s) const
{
    if (s)
        *s = SIZE{m_impl->LSX(s->cx), m_impl->LSY(s->cy)};
}

// --- Clipping --------------------------------------------------------------------------

namespace {
int KindOf(const QRegion& r)
{
    // Tested first because an empty region has no rectangles and would otherwise be taken for a
    // complex one.
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

int CDC::GetClipBox(RECT* rect) const
{
    const Impl& d = *m_impl;
    // The stored clip may reach beyond the device, so it is cut to the device here; without a clip
    // the whole device is visible.
    const QRegion visible = d.st.clipped ? (d.st.clip & d.DeviceRect()) : QRegion(d.DeviceRect());
    if (rect) {
        const QRect b = visible.boundingRect();
        CRect r = visible.isEmpty() ? CRect() : CRect(FromQRect(b));
        // A mapping with y upwards turns the box over, hence the normalizing after it. A device 96
        // pixels high in MM_LOMETRIC at 96 dpi, with its origins at 0, gives top 0 and bottom
        // -254, answered as -254 to 0.
        DPtoLP(&r);
        *rect = dcsupport::Normalized(r.left, r.top, r.right, r.bottom);
    }
    return KindOf(visible);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    // The rectangle becomes device pixels now, so later changes of the mapping do not move the
    // clip.
    const QRegion area(ToQRect(d.R(left, top, right, bottom)));
    d.st.clip = d.st.clipped ? (d.st.clip & area) : area;
    d.st.clipped = true;
    d.clipValid = false;
    if (d.recorder)
        d.recorder->IntersectClipRect(left, top, right, bottom);
    // Judges the stored clip, not what can be seen: a rectangle wholly off the device still
    // answers SIMPLEREGION when there was no clip before, while GetClipBox answers NULLREGION.
    return KindOf(d.st.clip);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    const QRegion area(ToQRect(d.R(left, top, right, bottom)));
    // Without a clip there is nothing to subtract from, so the whole device stands in: on 100 ×
    // 100 pixels in MM_TEXT, excluding (0, 0, 100, 40) leaves rows 40 to 99.
    d.st.clip = (d.st.clipped ? d.st.clip : QRegion(d.DeviceRect())) - area;
    d.st.clipped = true;
    d.clipValid = false;
    if (d.recorder)
        d.recorder->ExcludeClipRect(left, top, right, bottom);
    return KindOf(d.st.clip);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    Impl& d = *m_impl;
    d.clipValid = false;
    // Null means "no clipping" and makes sense only as a copy; combined with another mode it is an
    // error and the clip stays.
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        d.st.clipped = false;
        d.st.clip = QRegion();
        return SIMPLEREGION;
    }
    const QRegion current = d.st.clipped ? d.st.clip : QRegion(d.DeviceRect());
    // The result is stored in the DC's own region, so the caller may change or delete its CRgn
    // afterwards.
    const QRegion& r = region->Region();
    switch (mode) {
    case RGN_AND: d.st.clip = current & r; break;
    case RGN_OR: d.st.clip = current | r; break;
    case RGN_XOR: d.st.clip = current ^ r; break;
    case RGN_DIFF: d.st.clip = current - r; break;
    case RGN_COPY: d.st.clip = r; break;
    // Leaves before `clipped` is set, so an unknown mode does not turn clipping on.
    default: return ERROR;
    }
    d.st.clipped = true;
    return KindOf(d.st.clip);
}

BOOL CDC::PtVisible(int x, int y) const
{
    const Impl& d = *m_impl;
    const QPoint p = d.P(x, y);
    // The device's edge limits the point even when no clip is set.
    if (!d.DeviceRect().contains(p))
        return FALSE;
    return !d.st.clipped || d.st.clip.contains(p);
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    if (!rect)
        return FALSE;
    const Impl& d = *m_impl;
    const QRect r = ToQRect(d.R(rect->left, rect->top, rect->right, rect->bottom)) & d.DeviceRect();
    if (r.isEmpty())
        return FALSE;
    // One shared pixel is enough; the rectangle need not lie wholly inside the clip.
    return !d.st.clipped || d.st.clip.intersects(r);
}

void CDC::BitmapGone(CBitmap* bitmap)
{
    Impl& d = *m_impl;
    // A bitmap that is no longer the selected one does not concern this DC.
    if (d.bitmap != bitmap)
        return;
    // The painter must let go before the image disappears. The DC then falls back to its default
    // bitmap and stays usable.
    d.ownPainter.reset();
    d.painter = nullptr;
    d.bitmap = d.defaultBitmap.get();
    d.BeginBitmapPainter();
    d.Dirty();
}

// --- Free functions ---------------------------------------------------------------------------

int GetDeviceCaps(HDC dc, int index) { return dc ? CDC::FromHandle(dc)->GetDeviceCaps(index) : 0; }
