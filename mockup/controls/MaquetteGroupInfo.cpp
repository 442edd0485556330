/*
 * Extends the kit's group record with one text; each override runs the base version first, then
 * handles the text.
 */
#include "mockup/controls/MaquetteGroupInfo.h"

#include "forms/kit/PropScalar.h"

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CMaquetteGroupInfo, CGroupInfo, 0)

void CMaquetteGroupInfo::Serialize(CArchive& ar)
{
    // Reading must follow the writing order, base record before text, or the archive is misread.
    CGroupInfo::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

void CMaquetteGroupInfo::CopyFrom(const CGroupInfo* other)
{
    CGroupInfo::CopyFrom(other);
    // Any other kind of record leaves the present text unchanged.
    if (const auto* mockup = dynamic_cast<const CMaquetteGroupInfo*>(other))
        m_strText = mockup->m_strText;
}

void CMaquetteGroupInfo::GetProperties(CObArray& list, BOOL withChoices)
{
    CGroupInfo::GetProperties(list, withChoices);
    auto* text = new CPropStr(m_strText, kPropText, FALSE, 0);
    text->m_nEditorCtrl = kPropEditorText;
    text->m_nValueKind = kPropKindString;
    list.Add(text);
}
