#pragma once
// CIconeLibre: one icon of the workspace's icon library on a diagram. It
// stands alone, or decorates another figure (usually an object's) at its
// upper left corner: it then follows that figure when it moves, dies with it
// and keeps its offset to it through the clipboard. A name the library does
// not know draws the program's own icon.

#include "diagram/Figure.h"
#include "platform/core/MenuIds.h"
#include "platform/vrdll/TextIds.h"

struct HICON__;
using HICON = HICON__*;

class CIconeLibre : public CFigure {
    DECLARE_SERIAL(CIconeLibre)
public:
    CIconeLibre() = default;

    // After the figure part: icon name, library name, then the owner id
    // (from version 100; before it the owner's kind and name), then in
    // clipboard mode for an attached icon its offset from the owner.
    void Serialize(CArchive& ar) override;

    // The owner forgets its icon and the icon its owner.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // An icon of a file before version 100 finds its owner by kind and name.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetContextMenuId() const override;
    // An icon keeps the system icon size: no sizing handles.
    BOOL IsResizable() const override;
    // The icon library dialog chooses the icon (one undo block when it changes).
    void EditProperties(CWnd* parent, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;

    // The figure it decorates, null when free.
    CFigure* GetOwnerFigure() const;
    void SetOwner(CFigure* owner);
    LONG GetOwnerId() const { return static_cast<LONG>(m_dwOwnerId); }
    void SetIconName(const CString& name);
    const CString& GetIconName() const { return m_strIconName; }
    const CString& GetLibraryName() const { return m_strLibraryName; }
    // Whether the library has an icon of this name (else the program's own is drawn).
    BOOL IsIconInLibrary() const;
    // The offset from the owner read with a clipboard transfer; (0, 0) otherwise.
    CPoint GetClipboardOffset() const { return m_clipboardOffset; }

    enum : UINT { kContextMenu = kMenuFreeIcon, kDefaultIcon = 5132, kUndoChangeIcon = kUndoProperties };

private:
    DWORD m_dwOwnerId = 0;
    CString m_strIconName;
    CString m_strLibraryName;
    SHORT m_nOldOwnerKind = 0; // files before version 100
    CString m_strOldOwnerName;
    CPoint m_clipboardOffset{0, 0};
};

