/*
 * Gives form objects their code, their type name and their way to the site's server and content.
 * The code can be set by the script without any check, by MakeObjectCode from a prefix and number,
 * or by MakeUniqueObjectCode, which asks the site's content whether a candidate is taken. The site
 * may be null, and each method that uses it has an answer for that case.
 */
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_SERIAL(CHyperBaseOb, CHyperVBPSOb, 0)

namespace {

constexpr ScriptMemberEntry kBaseObMembers[] = {
    {"Code", kDispidObjectCode, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CHyperBaseOb, &CHyperBaseOb::ScriptGetCode>, &ScriptMember<CHyperBaseOb, &CHyperBaseOb::ScriptPutCode>},
};

CString NumberedCode(const char* prefix, int n)
{
    CString code = CString::FromAnsi(prefix ? prefix : "");
    CString number;
    number.Format("%d", n);
    return code + number;
}

} // namespace

// Only the address of the base table is taken, so the order in which the files' statics are
// initialised does not matter.
const ScriptMemberTable CHyperBaseOb::memberTable = {&CHyperVBPSOb::memberTable, kBaseObMembers};

HRESULT CHyperBaseOb::ScriptGetCode(ScriptCall& call)
{
    return call.Return(m_strObjectCode);
}

// No uniqueness check and no redraw: the script renames as it likes.
HRESULT CHyperBaseOb::ScriptPutCode(ScriptCall& call)
{
    CString text;
    // Converted into a local first, so a value that cannot become text leaves the code unchanged.
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (FAILED(hr))
        return hr;
    m_strObjectCode = text;
    return S_OK;
}

void CHyperBaseOb::LoadTypeName(CString& out, UINT id) const
{
    CString text;
    if (!AfxLoadString(id, text) && !AfxLoadString(kIdsObjectTypeName, text)) {
        out.Empty();
        return;
    }
    // "Objet\nObjet" gives "Objet"; a text without a line feed is taken whole.
    const int lineFeed = text.Find('\n');
    out = lineFeed < 0 ? text : text.Left(lineFeed);
}

int CHyperBaseOb::MakeObjectCode(const char* prefix, int n)
{
    m_strObjectCode = n < 0 ? CString::FromAnsi(prefix ? prefix : "") : NumberedCode(prefix, n);
    return n;
}

int CHyperBaseOb::MakeUniqueObjectCode(const char* prefix, int n)
{
    CString candidate;
    // A current code the content does not find becomes the first candidate, and n then comes back
    // unchanged.
    if (!m_strObjectCode.IsEmpty() &&
        !(GetSite() && GetSite()->GetContent()->FindObjectByCode(m_strObjectCode, nullptr)))
        candidate = m_strObjectCode;
    if (n < 0) {
        candidate = CString::FromAnsi(prefix ? prefix : "");
    } else {
        for (;;) {
            // An empty candidate means the next number is due. With prefix "Edit", n = 3 and
            // "Edit3" taken, the loop builds "Edit3", clears it, builds "Edit4", keeps that and
            // answers 5. Without the clearing below, the same taken code would be tested forever.
            if (candidate.IsEmpty()) {
                candidate = NumberedCode(prefix, n);
                ++n;
            }
            if (!(GetSite() && GetSite()->GetContent()->FindObjectByCode(candidate, nullptr)))
                break;
            candidate.Empty();
        }
    }
    m_strObjectCode = candidate;
    return n;
}

CHyperServer* CHyperBaseOb::GetServer() const
{
    CFormSite* site = GetSite();
    return site ? site->GetServer() : nullptr;
}

int CHyperBaseOb::GetLocalsBase() const
{
    CFormSite* site = GetSite();
    if (!site)
        return 0;
    const CHyperBaseOb* frame = site->GetContent()->GetFrameBase();
    // The frame object answers its own base; asking it again here would
    // come back to this function.
    if (!frame || frame == this)
        return 0;
    return frame->GetLocalsBase();
}

void CHyperBaseOb::FillCursorList(CPropCombo* combo) const
{
    if (!combo)
        return;
    for (const HyperCursorChoice& choice : kHyperCursorChoices)
        combo->AddChoiceId(choice.stringId, choice.cursorId);
}
