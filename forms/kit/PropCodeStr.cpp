/*
 * Refuses an object code already in use on the same form, searching the form object, the frame
 * object and then the other objects up to the first match.
 */
#include "forms/kit/PropCodeStr.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_DYNAMIC(CPropCodeStr, CPropStr)

namespace {

constexpr UINT kIdsCodeInUse = 27033; // "Code objet "%s" déjà utilisé ou réservé."

} // namespace

CPropCodeStr::CPropCodeStr(CString& member, UINT propId, BOOL checkLimits, int maxLength, CHyperBaseOb* object)
    : CPropStr(member, propId, checkLimits, maxLength)
    , m_pObject(object)
{
}

BOOL CPropCodeStr::Validate(IDataExchange* dx, const CString& text)
{
    CFormSite* site = m_pObject ? m_pObject->GetSite() : nullptr;
    if (!site)
        return TRUE;
    const CHyperBaseOb* conflict = nullptr;
    auto check = [&](const CHyperBaseOb* candidate) {
        // Null candidates are passed over, which covers array entries that are not a CHyperOb.
        // Skipping m_pObject lets an object keep its own code or change only its case; "btn1" is
        // refused when another object is "Btn1".
        if (!conflict && candidate && candidate != m_pObject && candidate->GetObjectCode().CompareNoCase(text) == 0)
            conflict = candidate;
    };
    check(site->GetContent()->GetFormBase());
    check(site->GetContent()->GetFrameBase());
    const CHyperObArray& objects = site->GetContent()->GetObjects();
    for (INT_PTR i = 0; i < objects.GetSize() && !conflict; ++i)
        check(DYNAMIC_DOWNCAST(CHyperOb, objects.GetAt(i)));
    if (!conflict)
        return TRUE;
    CString message;
    message.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsCodeInUse)), conflict->GetObjectCode().GetString());
    // The warning comes before Fail, since a failing exchange may not return here.
    AfxMessageBox(message, MB_ICONWARNING);
    if (dx)
        dx->Fail();
    return FALSE;
}
