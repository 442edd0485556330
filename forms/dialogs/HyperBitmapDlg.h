#pragma once
// "Bitmap Dialog" (template 27914): edits one picture. Load it from a file
// (linked, or kept in the document with "&Lier:" unchecked), paste it from
// or copy it to the clipboard, clear it, choose its transparent colour and
// whether a 16-colour image is stored RLE-compressed; the preview shows the
// colour being chosen before OK. The commands replace the picture the
// holder points to; OK also stores the chosen transparent colour.

#include "forms/dialogs/HyperColorCombo.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/FlexDialog.h"
#include "platform/ui/Static.h"

class CExtDib;
class CHyperBitmapDlg;

// The preview frame: the dialog draws the picture in it.
class CBitmapPreview : public CStatic {
public:
    CHyperBitmapDlg* m_pOwner = nullptr;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
};

// "BMP"
constexpr UINT kIdsBitmapDefaultExtension = 26648;
// "Bitmaps (*.ico, *.bmp, *.dib)|*.ico; *.bmp;*.dib||"
constexpr UINT kIdsBitmapFilter = 26649;

class CHyperBitmapDlg : public CNSFlexDialog {
public:
    enum : UINT {
        IDD = 27914,
        IDC_PREVIEW = 27687,
        IDC_FILE_LABEL = 27722,
        IDC_FILE_NAME = 27688,
        IDC_TRANSPARENT_LABEL = 27723,
        IDC_COLOUR = 27649,
        IDC_SEPARATOR = 27696,
        IDC_COPY = 57634,
        IDC_PASTE = 57637,
        IDC_LOAD = 27678,
        IDC_CLEAR = 57632,
        IDC_RLE = 27685,
        IDC_LINK = 27686,
        IDC_EDIT = 27680,
    };
    static constexpr int kFileNameChars = 80;

    // `holder` points to the picture edited (the commands replace it, the
    // holder keeps owning it); `paletteSource` may be null.
    CHyperBitmapDlg(CExtDib** holder, CWnd* paletteSource, UINT templateId = IDD, CWnd* parent = nullptr);
    ~CHyperBitmapDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Nothing here; a derived dialog may change the file filter.
    virtual void AdjustFilter(CString& filter) { (void)filter; }
    // Runs the file chooser; TRUE with the chosen file in the file name.
    virtual BOOL ChooseFile();
    // Nothing here (the Edit button stays disabled).
    virtual void EditPicture() {}
    virtual void UpdateControls();

    void OnLoad();
    void OnPaste();
    void OnCopy();
    void OnClear();
    void OnRle();
    void OnLink();
    void OnEdit() { EditPicture(); }
    void OnColourChange();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);

    // The preview: the picture centred in `area` (scaled down into it,
    // proportions kept, when larger), with the colour chosen in the combo
    // as transparent.
    void DrawPreview(CDC* dc, const CRect& area);

    CExtDib* GetPicture() const { return m_ppPicture ? *m_ppPicture : nullptr; }
    const CString& GetFileName() const { return m_strFileName; }
    CHyperColorCombo& GetColourCombo() { return m_colourCombo; }

    DECLARE_MESSAGE_MAP()

private:
    // The picture's device bitmap into the memory DC (the initial bitmap
    // first, so that a picture replaced is never left selected).
    void SelectPicture();
    // A new picture with the old one's hooks takes its place in the holder.
    CExtDib* ReplacePicture();
    COLORREF ChosenColour() const;
    void Repaint();

    CString m_strFileName;
    int m_bRle = FALSE;
    int m_bLink = FALSE;
    CHyperColorCombo m_colourCombo;
    CBitmapPreview m_preview;
    CExtDib** m_ppPicture;
    CWnd* m_pPaletteSource;
    CDC m_memDC;
    CBitmap m_initialBitmap;
    CBitmap* m_pInitialSelected = nullptr;
    CSize m_sizePicture{0, 0};
};
