/*
 * Replaces a control's caption with the code KX gives for the model's generator choice; a null
 * document, a zero choice or an empty answer leaves the caption alone.
 */
#include "dialogs/relational/GeneratorCaption.h"

#include "document/MessageDoc.h"
#include "platform/kx/KX.h"
#include "platform/ui/Wnd.h"

void CaptionWithGenerator(CWnd& window, UINT id, const CMessageDoc* document)
{
    if (document && document->GetGeneratorChoice() != 0)
        // KX answers Windows-1252 bytes, not source text.
        if (const CString caption = CString::FromAnsi(VRKXGetCodeL4G(document->GetGeneratorChoice()));
            !caption.IsEmpty())
            window.SetDlgItemText(static_cast<int>(id), caption);
}
