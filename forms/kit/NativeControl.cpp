/*
 * Implements what every hosted control shares (state, extent, ambient properties, activation,
 * events) and the font and picture objects passed in and out of controls. The holder loads a block
 * of state. After that, SetModified marks the control changed, repaints it and tells the site, and
 * SaveState gives a block back. The site and the window are borrowed pointers that may be null at
 * any time, so the calls through them test them first. Script access to fonts and pictures goes
 * through the member tables to small functions that read or replace the object's data. Sizes are
 * converted between pixels at 96 DPI and HIMETRIC by one rounding helper.
 */
#include "forms/kit/NativeControl.h"

#include "platform/draw/Dib.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/MetaFile.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;

// Multiplies in 64 bits so the product cannot overflow, then rounds halves away from zero by
// working on the magnitude, which makes -10 pixels the exact mirror of 10. For 10 pixels to
// HIMETRIC: 10 * 2540 = 25400, plus 48 is 25448, divided by 96 gives 265. `div` must be positive.
LONG MulDivRound(LONG value, LONG mul, LONG div)
{
    const long long p = static_cast<long long>(value) * mul;
    const long long q = p >= 0 ? (p + div / 2) / div : -((-p + div / 2) / div);
    // The limits are symmetric: a result out of range becomes plus or minus 0x7FFFFFFF, so the
    // most negative LONG is never returned and the result can be negated.
    if (q > 0x7FFFFFFFLL)
        return 0x7FFFFFFF;
    if (q < -0x7FFFFFFFLL)
        return -0x7FFFFFFF;
    return static_cast<LONG>(q);
}

} // namespace

BOOL AnswerAmbientProperty(DISPID id, BOOL designing, COLORREF formColour, VARIANT* out)
{
    if (!out || (id != kDispidAmbientUserMode && id != kDispidAmbientBackColor))
        return FALSE;
    // Releases what `out` held, so the caller must pass an initialised variant. This comes after
    // the id check because a refused id has to leave `out` alone.
    VariantClear(out);
    if (id == kDispidAmbientUserMode) {
        out->vt = VT_BOOL;
        out->boolVal = designing ? 0 : 1;
        return TRUE;
    }
    out->vt = VT_I4;
    // A colour of -1 is resolved to the current system colour here, so the control receives a real
    // colour and not the marker.
    out->lVal = static_cast<LONG>(formColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : formColour);
    return TRUE;
}

LONG PixelsToHimetric(LONG pixels) { return MulDivRound(pixels, kHimetricPerInch, kPixelsPerInch); }
LONG HimetricToPixels(LONG himetric) { return MulDivRound(himetric, kPixelsPerInch, kHimetricPerInch); }

// --- CNativeControl -----------------------------------------------------------------------------

CNativeControl::CNativeControl() = default;

CNativeControl::~CNativeControl()
{
    // The site is cut first, so nothing the window does while it detaches can raise an event or a
    // notification to the holder from a half-destroyed control.
    m_pSite = nullptr;
    if (m_pWindow)
        m_pWindow->DetachControl();
}

void CNativeControl::OnWindowCreated(const RECT& rect, const BYTE* state, DWORD count)
{
    // The extent is set before the state is loaded, so a control whose InitNew or ReadState looks
    // at its extent finds the size of the new window. A window 96 pixels wide gives 2540.
    m_extent.cx = PixelsToHimetric(rect.right - rect.left);
    m_extent.cy = PixelsToHimetric(rect.bottom - rect.top);
    LoadState(state, count);
}

BOOL CNativeControl::LoadState(const BYTE* bytes, DWORD count)
{
    m_unread.clear();
    m_bKeepsUnread = FALSE;
    m_bDirty = FALSE;
    // Defaults come first, so fields that ReadState does not set still have a value. InitNew and
    // ReadState should assign their fields directly: the changed flag is already cleared, and a
    // SetModified inside them would set it again and notify the site.
    InitNew();
    if (!bytes || count == 0)
        return TRUE;
    BOOL read = FALSE;
    try {
        // The archive works on a copy of the bytes, so the caller's buffer is not needed after the
        // call. A CException from a short or damaged block counts the same as ReadState answering
        // FALSE.
        CMemFile file(std::vector<BYTE>(bytes, bytes + count));
        CArchive ar(&file, CArchive::load);
        read = ReadState(ar);
        ar.Close();
    } catch (const CException&) {
        read = FALSE;
    }
    if (!read) {
        // What we cannot read goes back as it came: another version of the
        // control may have written it.
        InitNew();
        m_unread.assign(bytes, bytes + count);
        m_bKeepsUnread = TRUE;
    }
    Repaint();
    return read;
}

void CNativeControl::SaveState(std::vector<BYTE>& out)
{
    m_bDirty = FALSE;
    // The flag is tested, and WriteState is not called at all, because the fields hold only
    // defaults while an unread block is kept; writing them would replace the user's data.
    if (m_bKeepsUnread) {
        out = m_unread;
        return;
    }
    CMemFile file;
    {
        // The inner scope closes and destroys the archive before Detach takes the file's bytes, so
        // nothing is left in the archive's buffer.
        CArchive ar(&file, CArchive::store);
        WriteState(ar);
        ar.Close();
    }
    out = file.Detach();
}

void CNativeControl::SetModified(DISPID id)
{
    m_bDirty = TRUE;
    // From here the state is the defaults plus the property just set, and the next SaveState
    // writes that. The block is dropped before the site is told, so a site that saves from within
    // OnControlChanged already gets the new state.
    if (m_bKeepsUnread) {
        m_bKeepsUnread = FALSE;
        m_unread.clear();
    }
    Repaint();
    if (m_pSite)
        m_pSite->OnControlChanged(id);
}

SIZEL CNativeControl::GetExtent() const { return m_extent; }

BOOL CNativeControl::SetExtent(const SIZEL& himetric)
{
    // Zero is accepted, only negative sizes are refused. The window is neither moved nor repainted
    // here.
    if (himetric.cx < 0 || himetric.cy < 0)
        return FALSE;
    m_extent = himetric;
    return TRUE;
}

BOOL CNativeControl::GetAmbientUserMode() const
{
    ScriptValue v;
    // Only a VT_BOOL answer counts. With no site, an unknown property or another type, the control
    // behaves as running.
    if (m_pSite && m_pSite->GetAmbientProperty(kDispidAmbientUserMode, &v) && v.vt == VT_BOOL)
        return v.boolVal != 0;
    return TRUE;
}

COLORREF CNativeControl::GetAmbientBackColor() const
{
    ScriptValue v;
    // Unlike the user mode, the colour may come in any type that converts to VT_I4.
    if (m_pSite && m_pSite->GetAmbientProperty(kDispidAmbientBackColor, &v) && SUCCEEDED(v.ChangeType(VT_I4)))
        return static_cast<COLORREF>(v.lVal);
    return GetSysColor(COLOR_BTNFACE);
}

void CNativeControl::OnAmbientPropertyChange(DISPID id)
{
    (void)id;
    Repaint();
}

BOOL CNativeControl::UIActivate()
{
    // The focus is taken even when the control is already active. A focused child does not count
    // (FALSE), so the focus then moves from the child to the window itself.
    if (HasWindow() && !m_pWindow->HasFocus(FALSE))
        m_pWindow->TakeFocus();
    // Tested after the focus change: if taking the focus leads back into UIActivate, the inner
    // call sets the flag and tells the site, and the outer one stops here, so the site hears of it
    // once.
    if (m_bUIActive)
        return TRUE;
    m_bUIActive = TRUE;
    if (m_pSite)
        m_pSite->OnUIActivate(this);
    return TRUE;
}

void CNativeControl::UIDeactivate()
{
    if (!m_bUIActive)
        return;
    // Cleared before the site is told, so a site that calls UIDeactivate again from its handler
    // returns at once.
    m_bUIActive = FALSE;
    if (m_pSite)
        m_pSite->OnUIDeactivate(this);
}

void CNativeControl::FireEvent(DISPID id, std::vector<ScriptValue> args)
{
    if (!m_pSite)
        return;
    // An invoke takes its arguments last first.
    std::vector<ScriptValue> reversed(args.rbegin(), args.rend());
    DISPPARAMS params;
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    m_pSite->OnControlEvent(id, params);
}

BOOL CNativeControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)message, (void)wParam, (void)lParam;
    return FALSE;
}

void CNativeControl::Repaint()
{
    if (HasWindow())
        m_pWindow->Repaint();
}

void CNativeControl::TakeFocus()
{
    if (HasWindow())
        m_pWindow->TakeFocus();
}

// --- CControlFont -------------------------------------------------------------------------------

namespace {

// lfHeight is negative when it gives the character height, so the sign is dropped. A height of -13
// gives 13 * 72 / 96 = 9.75, read as 10 points.
LONG FontPoints(const LOGFONT& f) { return MulDivRound(std::abs(f.lfHeight), 72, kPixelsPerInch); }

// Like the other font members, it serves both get and put: it copies the LOGFONT, changes one
// field and stores the whole again. An early return on a bad value therefore leaves the font as it
// was. Nothing here tells a control that a font it handed out has changed.
HRESULT FontName(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    if (!call.IsPut())
        return call.Return(ScriptValue(CString::FromAnsi(lf.lfFaceName)));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BSTR)))
        return DISP_E_TYPEMISMATCH;
    // Clearing the array and copying at most one character less than its size keeps the name
    // terminated; a longer name is cut.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, VariantString(v).GetString(), sizeof lf.lfFaceName - 1);
    font.SetLogFont(lf);
    return S_OK;
}

HRESULT FontSize(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    if (!call.IsPut())
        return call.Return(ScriptValue(static_cast<double>(FontPoints(lf))));
    ScriptValue v(call.Value());
    // The condition is written as a negated range so that a NaN, which fails both comparisons, is
    // refused too.
    if (FAILED(v.ChangeType(VT_R8)) || !(v.dblVal >= 0 && v.dblVal < 10000))
        return DISP_E_OVERFLOW;
    // Stored negative, as a character height, rounded to whole pixels: 10 points is 13.33, stored
    // as -13, which FontPoints reads back as 10.
    lf.lfHeight = -static_cast<LONG>(v.dblVal * kPixelsPerInch / 72 + 0.5);
    font.SetLogFont(lf);
    return S_OK;
}

// One body for the three BYTE flags, chosen at compile time by the member pointer; any true value
// is stored as 1.
template <BYTE LOGFONT::*Member>
HRESULT FontFlag(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    if (!call.IsPut())
        return call.Return(ScriptValue(lf.*Member != 0));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BOOL)))
        return DISP_E_TYPEMISMATCH;
    lf.*Member = v.boolVal ? 1 : 0;
    font.SetLogFont(lf);
    return S_OK;
}

HRESULT FontBold(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    // Bold is a view of the weight: 600 reads as not bold. Setting it overwrites a finer weight,
    // so 900 becomes 700 with True and 400 with False.
    if (!call.IsPut())
        return call.Return(ScriptValue(lf.lfWeight >= 700));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BOOL)))
        return DISP_E_TYPEMISMATCH;
    lf.lfWeight = v.boolVal ? 700 : 400;
    font.SetLogFont(lf);
    return S_OK;
}

HRESULT FontWeight(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    if (!call.IsPut())
        return call.Return(ScriptValue(static_cast<SHORT>(lf.lfWeight)));
    ScriptValue v(call.Value());
    // The upper limit also keeps the weight within the SHORT that the get returns.
    if (FAILED(v.ChangeType(VT_I4)) || v.lVal < 0 || v.lVal > 1000)
        return DISP_E_OVERFLOW;
    lf.lfWeight = v.lVal;
    font.SetLogFont(lf);
    return S_OK;
}

HRESULT FontCharset(CScriptObjectBase& self, ScriptCall& call)
{
    auto& font = static_cast<CControlFont&>(self);
    LOGFONT lf = font.GetLogFont();
    if (!call.IsPut())
        return call.Return(ScriptValue(static_cast<SHORT>(lf.lfCharSet)));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_I4)) || v.lVal < 0 || v.lVal > 255)
        return DISP_E_OVERFLOW;
    lf.lfCharSet = static_cast<BYTE>(v.lVal);
    font.SetLogFont(lf);
    return S_OK;
}

// Each function appears twice because it handles get and put itself through IsPut. The ids are
// those of the standard font interface, gap included, so they must not be renumbered.
const ScriptMemberEntry kFontMembers[] = {
    {"Name", 0, ScriptMemberKind::Property, VT_BSTR, {}, FontName, FontName},
    {"Size", 2, ScriptMemberKind::Property, VT_R8, {}, FontSize, FontSize},
    {"Bold", 3, ScriptMemberKind::Property, VT_BOOL, {}, FontBold, FontBold},
    {"Italic", 4, ScriptMemberKind::Property, VT_BOOL, {}, FontFlag<&LOGFONT::lfItalic>, FontFlag<&LOGFONT::lfItalic>},
    {"Underline", 5, ScriptMemberKind::Property, VT_BOOL, {}, FontFlag<&LOGFONT::lfUnderline>,
     FontFlag<&LOGFONT::lfUnderline>},
    {"Strikethrough", 6, ScriptMemberKind::Property, VT_BOOL, {}, FontFlag<&LOGFONT::lfStrikeOut>,
     FontFlag<&LOGFONT::lfStrikeOut>},
    {"Weight", 7, ScriptMemberKind::Property, VT_I2, {}, FontWeight, FontWeight},
    {"Charset", 8, ScriptMemberKind::Property, VT_I2, {}, FontCharset, FontCharset},
};

} // namespace

const ScriptMemberTable CControlFont::memberTable = {&CScriptObjectBase::memberTable, kFontMembers};

CControlFont::CControlFont(const LOGFONT& font) : m_font(font) {}

CControlFont* CControlFont::FromDispatch(IScriptObject* object)
{
    return dynamic_cast<CControlFont*>(ScriptObjectFrom(object));
}

// --- CControlPicture ----------------------------------------------------------------------------

namespace {

constexpr LONG kMetafileUnits = 1000;

HRESULT PictureType(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(ScriptValue(static_cast<SHORT>(static_cast<CControlPicture&>(self).GetType())));
}

HRESULT PictureWidth(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(ScriptValue(static_cast<CControlPicture&>(self).GetSize().cx));
}

HRESULT PictureHeight(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(ScriptValue(static_cast<CControlPicture&>(self).GetSize().cy));
}

// The null in the last place leaves these properties without a put function, which is why the
// functions above do not test IsPut.
const ScriptMemberEntry kPictureMembers[] = {
    {"Type", 3, ScriptMemberKind::Property, VT_I2, {}, PictureType, nullptr},
    {"Width", 4, ScriptMemberKind::Property, VT_I4, {}, PictureWidth, nullptr},
    {"Height", 5, ScriptMemberKind::Property, VT_I4, {}, PictureHeight, nullptr},
};

} // namespace

const ScriptMemberTable CControlPicture::memberTable = {&CScriptObjectBase::memberTable, kPictureMembers};

CControlPicture::CControlPicture() = default;

CControlPicture::~CControlPicture() { Clear(); }

// Returns to the state of a new picture. Each handle is nulled once freed, so repeated calls, as
// from a setter and then the destructor, free nothing twice. At most one of bitmap, metafile and
// icon is held, and m_nType says which.
void CControlPicture::Clear()
{
    m_pDib.reset();
    if (m_hMetafile)
        DeleteMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    m_metaSize = SIZEL();
    m_nType = kNone;
}

void CControlPicture::SetBitmap(std::unique_ptr<CDib> dib)
{
    // Clear runs first because it also resets the type. A missing or empty bitmap leaves the
    // picture as none.
    Clear();
    if (dib && dib->GetSize() != 0) {
        m_pDib = std::move(dib);
        m_nType = kBitmap;
    }
}

// The handle must not be the one already held, since Clear deletes that one before the new one is
// stored; the same goes for SetIcon.
void CControlPicture::SetMetafile(HMETAFILE metafile, SIZEL size)
{
    Clear();
    if (metafile) {
        m_hMetafile = metafile;
        m_metaSize = size;
        m_nType = kMetafile;
    }
}

void CControlPicture::SetIcon(HICON icon)
{
    Clear();
    if (icon) {
        m_hIcon = icon;
        m_nType = kIcon;
    }
}

SIZEL CControlPicture::GetSize() const
{
    SIZEL size;
    switch (m_nType) {
    case kBitmap:
        size.cx = PixelsToHimetric(m_pDib->GetWidth());
        size.cy = PixelsToHimetric(m_pDib->GetHeight());
        break;
    case kMetafile:
        size = m_metaSize;
        break;
    // An icon has no stored size, so it is measured from its colour bitmap: 32 pixels give 847
    // HIMETRIC. If that bitmap cannot be found or read, the size stays 0 by 0.
    case kIcon: {
        ICONINFO info;
        if (GetIconInfo(m_hIcon, &info)) {
            if (CBitmap* colour = CBitmap::FromHandle(info.hbmColor)) {
                BITMAP bm{};
                if (colour->GetBitmap(&bm)) {
                    size.cx = PixelsToHimetric(bm.bmWidth);
                    size.cy = PixelsToHimetric(bm.bmHeight);
                }
            }
            // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or
            // each size query would leak them.
            delete CBitmap::FromHandle(info.hbmMask);
            delete CBitmap::FromHandle(info.hbmColor);
        }
        break;
    }
    default:
        break;
    }
    return size;
}

void CControlPicture::Render(CDC* dc, const RECT& bounds) const
{
    if (!dc)
        return;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    switch (m_nType) {
    case kBitmap:
        m_pDib->StretchDraw(dc, bounds.left, bounds.top, width, height);
        break;
    case kMetafile: {
        // The metafile is played as if its frame were 1000 by 1000 units and fitted to `bounds`;
        // m_metaSize plays no part in drawing.
        const PlaceableMetaHeader header = MakePlaceableHeader(CRect(0, 0, kMetafileUnits, kMetafileUnits), 1440);
        PlayPlaceableMetaFile(*dc, m_hMetafile, header, bounds);
        break;
    }
    case kIcon:
        dc->DrawIcon(bounds.left, bounds.top, m_hIcon);
        break;
    default:
        break;
    }
}

// Never returns null: when copying the contents fails, the result is a picture of type none, so a
// caller that must know should compare the types.
CControlPicture* CControlPicture::Duplicate() const
{
    auto* copy = new CControlPicture;
    switch (m_nType) {
    case kBitmap: {
        auto dib = std::make_unique<CDib>();
        if (dib->CopyFrom(*m_pDib))
            copy->SetBitmap(std::move(dib));
        break;
    }
    case kMetafile: {
        // The first call only asks for the size, the second fetches the bits. The handle made from
        // them is new and belongs to the copy.
        const UINT size = GetMetaFileBitsEx(m_hMetafile, 0, nullptr);
        std::vector<BYTE> bits(size);
        if (size != 0 && GetMetaFileBitsEx(m_hMetafile, size, bits.data()) == size)
            copy->SetMetafile(SetMetaFileBitsEx(size, bits.data()), m_metaSize);
        break;
    }
    case kIcon:
        copy->SetIcon(CopyIcon(m_hIcon));
        break;
    default:
        break;
    }
    return copy;
}

CControlPicture* CControlPicture::FromDispatch(IScriptObject* object)
{
    // The cast yields null for an object of another class, so a caller can pass any object and
    // test the result.
    return dynamic_cast<CControlPicture*>(ScriptObjectFrom(object));
}
