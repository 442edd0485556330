/*
 * Copies the administrative data of one object into strings while the dialog is being built, then
 * only shows them. The object is not kept, so later changes to it do not reach an open dialog.
 * DoDataExchange puts the strings into their controls when CDialog::OnInitDialog runs.
 */
#include "checks/views/DialogInfoObjetConsolide.h"

#include "controls/general/OwnerDrawListBoxes.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/Activite.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

namespace {

// Day, month and year in local time; nothing for an object that keeps no date.
CString DateText(const CTime& time)
{
    CString text;
    // 5 March 2004 gives "05/03/2004".
    if (time.GetTime() != 0)
        text.Format("%02d/%02d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

} // namespace

CDialogInfoObjetConsolide::CDialogInfoObjetConsolide(CMessageObject* object, CWnd* parent) : CDialog(IDD, parent)
{
    if (!object)
        return;
    m_strKind = AfxLoadString(object->GetKindLabelId());
    m_strCode = object->GetName();
    if (object->GetTypeCode() == CActivite::kTypeCode) {
        // An activity is named "template.name".
        const int dot = m_strCode.Find('.');
        // The first dot splits the name: "A.B.C" gives kind "A" and code "B.C". Without a dot the
        // whole name is the kind and the code is empty. The kind is taken first because the next
        // line overwrites m_strCode.
        m_strKind = dot >= 0 ? m_strCode.Left(dot) : m_strCode;
        m_strCode = dot >= 0 ? m_strCode.Mid(dot + 1) : CString();
    }
    m_strAuthor = object->GetAuteur();
    const auto* administered = dynamic_cast<const CMethodObject*>(object);
    m_strValidated = AfxLoadString(administered && administered->GetValideFlag() ? kIdsYes : kIdsNo);
    CTime time;
    object->GetCreationTime(time);
    m_strCreated = DateText(time);
    // Reset so that the creation date cannot show as the modification date if the call leaves its
    // argument alone.
    time = CTime();
    object->GetModificationTime(time);
    m_strModified = DateText(time);
    m_strDomain = object->GetDomaine();
    if (const CMessageDoc* doc = object->GetDocument())
        m_strModel = ModelDisplayName(doc->GetPathOrTitle());
}

BOOL CDialogInfoObjetConsolide::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogInfoObjetConsolide::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_KIND, m_strKind);
    DDX_Text(dx, IDC_CODE, m_strCode);
    DDX_Text(dx, IDC_AUTHOR, m_strAuthor);
    DDX_Text(dx, IDC_VALIDATED, m_strValidated);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Text(dx, IDC_DOMAIN, m_strDomain);
    DDX_Text(dx, IDC_MODEL, m_strModel);
}
