/*
 * Labels and draws the lines of the cross-references list and deletes their records. The item data
 * of a line points to its CLigneReferenceCroisee, and GetLineText works the text out from that
 * record at each drawing. Clear drops the shown object and the records together. It also runs on
 * WM_DESTROY, while the destructor covers a box whose window is still up.
 */
#include "workspace/views/CrossReferenceListBox.h"

#include "document/MetaModel.h"
#include "document/Subscriptions.h"
#include "foundation/MessageObject.h"
#include "objects/relational/Attribut.h"
#include "workspace/LigneReferenceCroisee.h"

BEGIN_MESSAGE_MAP(CCrossReferenceListBox, CListBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCrossReferenceListBox::CCrossReferenceListBox(const LOGFONT& font)
{
    // A copy that differs only in the italic flag, so headings keep the face and size of the
    // pane's font.
    LOGFONT italic = font;
    italic.lfItalic = TRUE;
    m_italic.CreateFontIndirect(&italic);
}

CCrossReferenceListBox::~CCrossReferenceListBox()
{
    // A box destroyed with its window still up never saw WM_DESTROY.
    if (GetSafeHwnd())
        SharedListBoxDeleteItems(*this);
}

void CCrossReferenceListBox::OnDestroy()
{
    // The records are reached through the list's items, so they must go while the control still
    // holds them, before the base class handles the message.
    Clear();
    CListBox::OnDestroy();
}

void CCrossReferenceListBox::Clear()
{
    SendMessage(WM_SETREDRAW, 0, 0);
    m_pObject = nullptr;
    SharedListBoxDeleteItems(*this);
    SendMessage(WM_SETREDRAW, 1, 0);
    UpdateWindow();
}

CString CCrossReferenceListBox::GetLineText(const CLigneReferenceCroisee& line)
{
    switch (line.m_nKind) {
    case CLigneReferenceCroisee::kHeading: {
        if (!line.m_pLink)
            return CString();
        CString text = line.m_pLink->m_strLabel;
        // A target kind of 0 adds nothing, so the heading is then the bare label with no trailing
        // space.
        if (line.m_pLink->m_wTargetKind != 0)
            text += " " + ObjectKindText(line.m_pLink->m_wTargetKind);
        return text;
    }
    case CLigneReferenceCroisee::kObject: {
        if (!line.m_pObject)
            return CString();
        // A column copied from another one says where it comes from.
        if (line.m_pObject->GetTypeCode() == 6)
            if (const auto* attribute = dynamic_cast<const CAttribut*>(line.m_pObject))
                if (const CAttribut* origin = attribute->GetOriginAttribute()) {
                    // A column shown as "A" whose origin displays as "B" gives "A (B)"; without an
                    // origin the usual display name below is used.
                    CString text;
                    text.Format("%s (%s)", static_cast<LPCTSTR>(attribute->GetShortName()),
                        static_cast<LPCTSTR>(origin->GetDisplayName("", FALSE)));
                    return text;
                }
        return line.m_pObject->GetDisplayName("", FALSE);
    }
    case CLigneReferenceCroisee::kModel:
        return line.m_pModel ? ModelDisplayName(line.m_pModel->GetPath()) : CString();
    case CLigneReferenceCroisee::kMockup:
        return line.m_pMockup ? FormatProjectObjectName(73, line.m_pMockup->GetPath()) : CString();
    default: return CString();
    }
}

void CCrossReferenceListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CLigneReferenceCroisee*>(drawItem->itemData);
    const bool heading = line && line->m_nKind == CLigneReferenceCroisee::kHeading;
    DrawOwnerDrawnLine(*drawItem, m_colours, heading ? kListBlue : m_colours.textColour,
        [&](CDC& dc, const CRect& rect) {
            if (!heading) {
                DrawColumnText(dc, rect, rect.left + kReferenceIndent, rect.right, GetLineText(*line));
                return;
            }
            // The previous font goes back before the lambda returns, because the device context
            // belongs to the caller and m_italic must not stay selected in it.
            CFont* previous = dc.SelectObject(&m_italic);
            DrawColumnText(dc, rect, rect.left, rect.right, GetLineText(*line));
            dc.SelectObject(previous);
        });
}
