#include "forms/dialogs/HyperBitmapDlg.h"

#include "forms/dialogs/FontFileChoosers.h"
#include "forms/kit/ExtDib.h"
#include "forms/kit/PropExtended.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Clipboard.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <memory>

// --- Preview ------------------------------------------------------------------------------------

void CBitmapPreview::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (!drawItem || !m_pOwner)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    // The black frame, then the picture inside it.
    CRect frame(drawItem->rcItem);
    dc->FillSolidRect(&frame, RGB(0, 0, 0));
    frame.DeflateRect(1, 1);
    dc->FillSolidRect(&frame, GetSysColor(COLOR_WINDOW));
    m_pOwner->DrawPreview(dc, frame);
}

// --- Dialog -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHyperBitmapDlg, CNSFlexDialog)
    ON_WM_ACTIVATE()
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_PASTE, OnPaste)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_LOAD, OnLoad)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_COPY, OnCopy)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_CLEAR, OnClear)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_RLE, OnRle)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_LINK, OnLink)
    ON_BN_CLICKED(CHyperBitmapDlg::IDC_EDIT, OnEdit)
    ON_CBN_SELCHANGE(CHyperBitmapDlg::IDC_COLOUR, OnColourChange)
END_MESSAGE_MAP()

CHyperBitmapDlg::CHyperBitmapDlg(CExtDib** holder, CWnd* paletteSource, UINT templateId, CWnd* parent)
    : CNSFlexDialog(templateId, parent), m_ppPicture(holder), m_pPaletteSource(paletteSource)
{
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    AddControl(IDC_PREVIEW, H::Expand, V::Expand);
    AddControl(IDC_FILE_LABEL, H::Fixed, V::Shift);
    AddControl(IDC_FILE_NAME, H::Expand, V::Shift);
    AddControl(IDC_TRANSPARENT_LABEL, H::Fixed, V::Shift);
    AddControl(IDC_COLOUR, H::Fixed, V::Shift);
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_SEPARATOR),
                    static_cast<UINT>(IDC_COPY), static_cast<UINT>(IDC_PASTE), static_cast<UINT>(IDC_LOAD),
                    static_cast<UINT>(IDC_CLEAR), static_cast<UINT>(IDC_RLE), static_cast<UINT>(IDC_LINK),
                    static_cast<UINT>(IDC_EDIT)})
        AddControl(id, H::Shift, V::Fixed);
    m_preview.m_pOwner = this;
}

CHyperBitmapDlg::~CHyperBitmapDlg()
{
    if (m_pInitialSelected || m_memDC.GetSafeHdc())
        m_memDC.SelectObject(&m_initialBitmap);
}

void CHyperBitmapDlg::DoDataExchange(CDataExchange* dx)
{
    CNSFlexDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Check(dx, IDC_RLE, m_bRle);
    DDX_Check(dx, IDC_LINK, m_bLink);
}

BOOL CHyperBitmapDlg::OnInitDialog()
{
    CNSFlexDialog::OnInitDialog();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    CExtDib* picture = GetPicture();
    m_bRle = picture && (picture->GetCompressionHook() ||
                         (picture->m_nKind == CExtDib::kImage && picture->IsCompressed()));
    m_bLink = picture && picture->m_nKind == CExtDib::kLinked;
    UpdateControls();
    if (CWnd* rle = GetDlgItem(IDC_RLE))
        rle->EnableWindow(picture && !picture->GetCompressionHook() && picture->GetBitCount() <= 4);
    // Screens here have no palettes: nothing to ask the palette source for.
    m_memDC.CreateCompatibleDC(nullptr);
    m_initialBitmap.CreateBitmap(1, 1, 1, 32, nullptr);
    m_pInitialSelected = m_memDC.SelectObject(&m_initialBitmap);
    m_colourCombo.SubclassDlgItem(IDC_COLOUR, this);
    const CHyperSettings* settings = HyperSettings();
    const LOGFONT* font = settings && settings->m_lfControlFont.lfHeight != 0 ? &settings->m_lfControlFont : nullptr;
    m_colourCombo.Fill(TRUE, font, CHyperColorCombo::kDefaultItemHeight);
    if (!picture || !m_colourCombo.SelectColor(picture->m_crTransparent))
        m_colourCombo.SetCurSel(0);
    SelectPicture();
    return TRUE;
}

void CHyperBitmapDlg::SelectPicture()
{
    if (!m_memDC.GetSafeHdc())
        return;
    m_memDC.SelectObject(&m_initialBitmap);
    m_sizePicture = CSize(0, 0);
    if (CExtDib* picture = GetPicture())
        picture->SelectIntoDC(&m_memDC, m_sizePicture);
}

CExtDib* CHyperBitmapDlg::ReplacePicture()
{
    if (!m_ppPicture)
        return nullptr;
    // Never leave a picture that goes selected in the memory DC.
    if (m_memDC.GetSafeHdc())
        m_memDC.SelectObject(&m_initialBitmap);
    m_sizePicture = CSize(0, 0);
    auto made = std::make_unique<CExtDib>();
    if (CExtDib* old = *m_ppPicture) {
        made->SetLoadHook(old->GetLoadHook());
        made->SetCompressionHook(old->GetCompressionHook());
        delete old;
    }
    *m_ppPicture = made.release();
    return *m_ppPicture;
}

COLORREF CHyperBitmapDlg::ChosenColour() const
{
    const int index = m_colourCombo.GetCurSel();
    if (m_colourCombo.GetCount() <= 0)
        return static_cast<COLORREF>(-1);
    return static_cast<COLORREF>(m_colourCombo.GetItemData(index >= 0 ? index : 0));
}

void CHyperBitmapDlg::Repaint()
{
    Invalidate();
    if (m_preview.GetSafeHwnd())
        m_preview.Invalidate();
}

void CHyperBitmapDlg::UpdateControls()
{
    const CExtDib* picture = GetPicture();
    const LONG kind = picture ? picture->m_nKind : CExtDib::kNone;
    if (kind == CExtDib::kNone)
        m_strFileName = AfxLoadString(kIdsNone);
    else if (kind == CExtDib::kImage)
        m_strFileName = AfxLoadString(kIdsPictureNoFile);
    else if (kind == CExtDib::kEmbedded || kind == CExtDib::kLinked)
        m_strFileName = picture->m_strPath;
    UpdateData(FALSE);
    const auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDC_COPY, kind != CExtDib::kNone);
    enable(IDC_PASTE, IsClipboardFormatAvailable(CF_DIB));
    enable(IDC_RLE, picture && !picture->GetCompressionHook() && picture->GetBitCount() <= 4 &&
                        kind == CExtDib::kImage);
    enable(IDC_LINK, kind == CExtDib::kEmbedded || kind == CExtDib::kLinked);
}

BOOL CHyperBitmapDlg::ChooseFile()
{
    CString filter = AfxLoadString(kIdsBitmapFilter);
    AdjustFilter(filter);
    const CExtDib* picture = GetPicture();
    CString path = picture ? picture->m_strPath : CString();
    // The chosen file keeps its case: a link must open on a case-sensitive system.
    CHyperFileDlg chooser(path, filter);
    const BOOL chosen = chooser.Run(path);
    if (chosen && path.IsEmpty()) {
        OnClear(); // "Default": no file
        return FALSE;
    }
    if (!chosen)
        return FALSE;
    m_strFileName = path;
    return TRUE;
}

void CHyperBitmapDlg::OnLoad()
{
    if (!UpdateData(TRUE) || !ChooseFile())
        return;
    const CString path = m_strFileName;
    CExtDib* picture = ReplacePicture();
    if (!picture || !picture->LoadFile(path, CExtDib::kLinked, TRUE)) {
        UpdateControls();
        Repaint();
        return;
    }
    m_bRle = picture->GetCompressionHook() != nullptr;
    m_bLink = TRUE;
    if (!m_colourCombo.SelectColor(picture->m_crTransparent))
        m_colourCombo.SetCurSel(0);
    SelectPicture();
    UpdateControls();
    Repaint();
}

void CHyperBitmapDlg::OnPaste()
{
    if (!UpdateData(TRUE))
        return;
    if (!OpenClipboard(GetSafeHwnd()))
        return;
    HGLOBAL packed = IsClipboardFormatAvailable(CF_DIB) ? GetClipboardData(CF_DIB) : nullptr;
    CExtDib pasted;
    BOOL made = packed && pasted.CreateFromPackedDIB(packed);
    CloseClipboard();
    if (!made)
        return;
    const CExtDib* old = GetPicture();
    const BOOL compress = m_bRle && !(old && old->GetCompressionHook());
    CExtDib* picture = ReplacePicture();
    if (!picture)
        return;
    pasted.SetLoadHook(picture->GetLoadHook());
    pasted.SetCompressionHook(picture->GetCompressionHook());
    pasted.SetPastedDepth(compress);
    pasted.m_nKind = CExtDib::kImage;
    picture->CopyFrom(pasted);
    picture->m_strPath.Empty();
    picture->m_crTransparent = static_cast<COLORREF>(-1);
    m_bLink = FALSE;
    SelectPicture();
    UpdateControls();
    Repaint();
}

void CHyperBitmapDlg::OnCopy()
{
    const CExtDib* picture = GetPicture();
    HGLOBAL packed = picture && picture->GetSize() ? picture->CopyToPackedDIB() : nullptr;
    if (packed && OpenClipboard(GetSafeHwnd())) {
        EmptyClipboard();
        if (!SetClipboardData(CF_DIB, packed))
            GlobalFree(packed);
        CloseClipboard();
    } else if (packed) {
        GlobalFree(packed);
    }
    UpdateControls();
}

void CHyperBitmapDlg::OnClear()
{
    const CExtDib* picture = ReplacePicture();
    m_bRle = picture && picture->GetCompressionHook() != nullptr;
    m_bLink = FALSE;
    UpdateControls();
    Repaint();
}

void CHyperBitmapDlg::OnRle()
{
    if (!UpdateData(TRUE))
        return;
    OnCopy();
    OnPaste();
}

void CHyperBitmapDlg::OnLink()
{
    if (CExtDib* picture = GetPicture()) {
        if (picture->m_nKind == CExtDib::kEmbedded)
            picture->m_nKind = CExtDib::kLinked;
        else if (picture->m_nKind == CExtDib::kLinked)
            picture->m_nKind = CExtDib::kEmbedded;
    }
    UpdateData(TRUE);
}

void CHyperBitmapDlg::OnColourChange() { Repaint(); }

void CHyperBitmapDlg::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CNSFlexDialog::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE)
        if (CWnd* paste = GetDlgItem(IDC_PASTE))
            paste->EnableWindow(IsClipboardFormatAvailable(CF_DIB));
}

void CHyperBitmapDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CExtDib* picture = GetPicture())
        picture->m_crTransparent = ChosenColour();
    CNSFlexDialog::OnOK();
}

void CHyperBitmapDlg::DrawPreview(CDC* dc, const CRect& area)
{
    const CExtDib* picture = GetPicture();
    if (!dc || !picture || picture->m_nKind == CExtDib::kNone || m_sizePicture.cx <= 0 || m_sizePicture.cy <= 0)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&area);
    int width = m_sizePicture.cx;
    int height = m_sizePicture.cy;
    int x = (area.Width() - width) / 2;
    int y = (area.Height() - height) / 2;
    if (x < 0 || y < 0) {
        // Scaled down into the area, its proportions kept.
        if (width - area.Width() > height - area.Height()) {
            const float factor = static_cast<float>(area.Width()) / static_cast<float>(width);
            width = area.Width();
            height = static_cast<int>(static_cast<float>(height) * factor);
            x = 0;
            y = (area.Height() - height) / 2;
        } else {
            const float factor = static_cast<float>(area.Height()) / static_cast<float>(height);
            height = area.Height();
            width = static_cast<int>(static_cast<float>(width) * factor);
            y = 0;
            x = (area.Width() - width) / 2;
        }
    }
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    m_memDC.SetStretchBltMode(COLORONCOLOR);
    BlitPicture(&m_memDC, CPoint(area.left + x, area.top + y), m_sizePicture, CSize(width, height), ChosenColour(),
                dc);
    dc->SetStretchBltMode(oldMode);
    dc->RestoreDC(saved);
}
