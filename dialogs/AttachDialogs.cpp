/*
 * Asks for the three yes/no options of a transfer and words the check boxes and the caption for
 * the direction it runs in. The constructor only stores the model kind and the direction flags.
 * When the window opens, DoDataExchange puts the caller's presets into the boxes and OnInitDialog
 * then picks the texts. On OK the same exchange runs the other way and brings the answers into the
 * public members.
 */
#include "dialogs/AttachDialogs.h"

#include "foundation/WindowUtilities.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/VRDLL.h"

namespace {

enum : UINT {
    kIdsKeepInformations = 1181,
    kIdsReplaceProperties = 1182,
    kIdsInformationsToProperties = 1184,
    kIdsPropertyDuplication = 1185,
};
// Texts of the base library.
enum : int {
    kDllAttributesToInformations = 15814,
    kDllReplaceAttributes = 51050,
    kDllAttributeDuplication = 51051,
    kDllInformationsToAttributes = 51052,
    kDllKeepAttributes = 51053,
};
constexpr int kLogicalModel = 3;

} // namespace

CDialogTransformerProprietes::CDialogTransformerProprietes(int modelKind, BOOL towardsDataItems,
                                                           BOOL propertyDuplication, BOOL attributeDuplication,
                                                           CWnd* parent)
    : CDialog(IDD, parent), m_nModelKind(modelKind), m_bTowardsDataItems(towardsDataItems),
      m_bPropertyDuplication(propertyDuplication), m_bAttributeDuplication(attributeDuplication)
{
}

void CDialogTransformerProprietes::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_COMPOSITIONS, m_bIncludeCompositions);
    DDX_Check(dx, IDC_KEEP, m_bKeepOriginals);
    DDX_Check(dx, IDC_REPLACE, m_bReplaceExisting);
}

BOOL CDialogTransformerProprietes::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    // In a transfer towards data items, the logical model takes the caption and the replace text
    // from the base library, while the keep text is the program's own for both kinds. With
    // m_bTowardsDataItems set, model kind 3 gives caption 51052 and replace text 51050; kind 1
    // gives 1184 and 1182.
    const BOOL logical = m_nModelKind == kLogicalModel;
    // The first direction that matches names the texts; the others keep the template's.
    if (m_bTowardsDataItems) {
        SetDlgItemText(IDC_KEEP, AfxLoadString(kIdsKeepInformations));
        SetDlgItemText(IDC_REPLACE, logical ? GetDLLText(kDllReplaceAttributes) : AfxLoadString(kIdsReplaceProperties));
        SetWindowText(logical ? GetDLLText(kDllInformationsToAttributes) : AfxLoadString(kIdsInformationsToProperties));
    } else if (logical && !m_bPropertyDuplication && !m_bAttributeDuplication) {
        SetDlgItemText(IDC_KEEP, GetDLLText(kDllKeepAttributes));
        SetWindowText(GetDLLText(kDllAttributesToInformations));
    } else if (m_bPropertyDuplication) {
        SetDlgItemText(IDC_REPLACE, AfxLoadString(kIdsReplaceProperties));
        SetWindowText(AfxLoadString(kIdsPropertyDuplication));
    } else if (m_bAttributeDuplication) {
        SetDlgItemText(IDC_KEEP, GetDLLText(kDllKeepAttributes));
        SetDlgItemText(IDC_REPLACE, GetDLLText(kDllReplaceAttributes));
        SetWindowText(GetDLLText(kDllAttributeDuplication));
    }
    return TRUE;
}
