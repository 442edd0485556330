/*
 * Draws, stores and links an icon that is known by name and looked up in the library at each use.
 * The link to a decorated figure has two sides: this class keeps the owner's id, and the owner is
 * told through SetAttachedIcon. SetOwner changes only the first side, so DeleteDependents and
 * InitPlacedFigure set both. Files from before object ids give a kind and name instead, which
 * Serialize holds until InitPlacedFigure turns them into an id.
 */
#include "diagram/figures/IconeLibre.h"

#include "diagram/figures/FigureDrawing.h"

#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "document/IconLibrary.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "diagram/DiagramDialogHost.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"

IMPLEMENT_SERIAL(CIconeLibre, CFigure, 0)

namespace {

// The search goes by icon name alone; the stored library name plays no part. Null covers an empty
// name, no host, no library and an unknown name alike, and Draw then falls back to the default
// icon.
HICON FindLibraryIcon(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    CLibrariesHost* frame = GetLibrariesHost();
    const CBibliothequeIcones* library = frame ? frame->GetIconLibrary() : nullptr;
    return library ? library->FindIcon(name) : nullptr;
}

} // namespace

// --- Archive ------------------------------------------------------------------------------

void CIconeLibre::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    m_clipboardOffset = CPoint(0, 0);
    if (ar.IsStoring()) {
        ar << m_strIconName << m_strLibraryName;
        if (version >= kFirstVersionWithObjectIds)
            ar << m_dwOwnerId;
        if (ar.IsClipboardMode() && m_dwOwnerId != 0) {
            // The offset lets a paste put the icon back beside its owner's copy.
            SHORT dx = 0, dy = 0;
            // With the icon at (130, 80) and its owner at (100, 90), the offset is (30, -10). If
            // the owner cannot be found, (0, 0) is still written, because the reader expects two
            // values whenever the id is not 0.
            if (const CFigure* owner = GetOwnerFigure()) {
                dx = static_cast<SHORT>(m_rect.left - owner->GetRect().left);
                dy = static_cast<SHORT>(m_rect.top - owner->GetRect().top);
            }
            ar << dx << dy;
        }
        return;
    }
    ar >> m_strIconName >> m_strLibraryName;
    if (version >= kFirstVersionWithObjectIds) {
        ar >> m_dwOwnerId;
    } else {
        ar >> m_nOldOwnerKind >> m_strOldOwnerName;
    }
    // This tests the id just read, the same value the writer tested, so the offset is consumed
    // exactly when it is present. Otherwise the reset above leaves (0, 0).
    if (ar.IsClipboardMode() && m_dwOwnerId != 0) {
        SHORT dx = 0, dy = 0;
        ar >> dx >> dy;
        m_clipboardOffset = CPoint(dx, dy);
    }
}

// --- Root object overrides ------------------------------------------------------------------

WORD CIconeLibre::DeleteDependents(WORD mode)
{
    if (m_dwOwnerId != 0) {
        // The owner must be found before SetOwner clears the id it is found by. The id is cleared
        // even when no owner turns up.
        if (CFigure* owner = GetOwnerFigure())
            owner->SetAttachedIcon(nullptr);
        SetOwner(nullptr);
        Redraw();
    }
    return mode;
}

void CIconeLibre::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CIconeLibre;
    CFigure::Clone(copy, a, b, withIdentity);
    auto* icon = dynamic_cast<CIconeLibre*>(*copy);
    if (!icon)
        return;
    icon->m_strIconName = m_strIconName;
    icon->m_strLibraryName = m_strLibraryName;
    icon->m_nOldOwnerKind = m_nOldOwnerKind;
    icon->m_strOldOwnerName = m_strOldOwnerName;
    // A copy without identity does not take over the owner: a newly made one starts free, with id
    // 0. The old kind and name are copied in both cases, so a copy can still be linked by
    // InitPlacedFigure.
    if (withIdentity)
        icon->m_dwOwnerId = m_dwOwnerId;
}

void CIconeLibre::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CFigure::InitPlacedFigure(source, figure, placementEntry);
    // The name leads to an object of the document, and the object to its figure in the sub-model
    // where the new figure was placed. The link is made only if both figures exist, so neither
    // side is left pointing alone.
    if (figure && m_nOldOwnerKind != 0 && !m_strOldOwnerName.IsEmpty() && m_pDocument) {
        CMessageObject* object =
            modeldoc::FindObject(m_pDocument, static_cast<WORD>(m_nOldOwnerKind), m_strOldOwnerName);
        CVuePartielle* subModel = figure->GetSubModel();
        CFigure* owner = object && subModel ? subModel->FindFigureOf(object, nullptr, nullptr) : nullptr;
        auto* placed = dynamic_cast<CIconeLibre*>(figure);
        if (owner && placed) {
            owner->SetAttachedIcon(placed);
            placed->SetOwner(owner);
        }
    }
    // Cleared whether or not an owner was found, so the lookup by name is tried once.
    m_nOldOwnerKind = 0;
    m_strOldOwnerName.Empty();
}

// --- Figure interface -----------------------------------------------------------------------

UINT CIconeLibre::GetContextMenuId() const { return kContextMenu; }

BOOL CIconeLibre::IsResizable() const { return FALSE; }

void CIconeLibre::EditProperties(CWnd* parent, const POINT*)
{
    CDiagramDialogHost* host = GetDiagramDialogHost();
    // The dialog works on copies, so cancelling it leaves the members as they were.
    CString library = m_strLibraryName;
    CString name = m_strIconName;
    if (!host || !host->ChooseLibraryIcon(parent, library, name))
        return;
    // Byte-wise, case-sensitive: the same names change nothing.
    if (library == m_strLibraryName && name == m_strIconName)
        return;
    if (m_pDocument)
        modeldoc::BeginUndo(m_pDocument, kUndoChangeIcon);
    // Called before either member changes, as in SetOwner and SetIconName. Nothing returns between
    // BeginUndo and EndUndo, and both depend on the same document test, so the block is closed
    // whenever it was opened.
    PrepareModify();
    m_strLibraryName = library;
    m_strIconName = name;
    if (m_pDocument)
        modeldoc::EndUndo(m_pDocument, kUndoChangeIcon);
    Redraw();
}

void CIconeLibre::Draw(CDC* pDC, BOOL)
{
    const CRect rect = GetRect();
    if (HICON icon = FindLibraryIcon(m_strIconName)) {
        DrawFigureIcon(pDC, rect.left, rect.top, icon);
        return;
    }
    // The program's own icon stands for a name the library does not know.
    HICON own = LoadIcon(nullptr, kDefaultIcon);
    DrawFigureIcon(pDC, rect.left, rect.top, own);
    // Only the icon loaded here is destroyed; a handle from the library is left alone.
    if (own)
        DestroyIcon(own);
}

// --- Owner and name ---------------------------------------------------------------------------

CFigure* CIconeLibre::GetOwnerFigure() const
{
    // Null can also mean that the figure has no document yet, so callers must check the result
    // even when the id is set.
    return m_dwOwnerId && m_pDocument ? modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_dwOwnerId)) : nullptr;
}

void CIconeLibre::SetOwner(CFigure* owner)
{
    PrepareModify();
    m_dwOwnerId = owner ? static_cast<DWORD>(owner->GetId()) : 0;
}

// Neither redraws nor opens an undo block, and leaves the library name as it is; EditProperties
// does all of this for a choice made in the dialog.
void CIconeLibre::SetIconName(const CString& name)
{
    PrepareModify();
    m_strIconName = name;
}

BOOL CIconeLibre::IsIconInLibrary() const { return FindLibraryIcon(m_strIconName) != nullptr; }
