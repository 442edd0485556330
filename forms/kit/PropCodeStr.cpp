#include "forms/kit/PropCodeStr.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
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

BOOL CPropCodeStr::Validate(CDataExchange* dx, const CString& text)
{
    CHyperRunView* view = m_pObject ? m_pObject->GetView() : nullptr;
    if (!view)
        return TRUE;
    const CHyperBaseOb* conflict = nullptr;
    auto check = [&](const CHyperBaseOb* candidate) {
        if (!conflict && candidate && candidate != m_pObject && candidate->GetObjectCode().CompareNoCase(text) == 0)
            conflict = candidate;
    };
    check(view->GetFormBase());
    check(view->GetFrameBase());
    for (int i = 0; i < view->GetObjectCount() && !conflict; ++i)
        check(view->GetObjectAt(i));
    if (!conflict)
        return TRUE;
    CString message;
    message.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsCodeInUse)), conflict->GetObjectCode().GetString());
    AfxMessageBox(message, MB_ICONWARNING);
    if (dx)
        dx->Fail();
    return FALSE;
}
