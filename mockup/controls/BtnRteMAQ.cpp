/*
 * Specialises the data-bound block for a button that goes to another mock-up. CBoundControl's
 * Serialize runs the kit's part and then SerializeBound, which adds the go-to path in relative
 * form and the shared block, each behind its own file version. SetDataSource sends a rule through
 * BindRule to SetValidationRule, and takes no attribute, information, table or SQL view as a
 * source.
 */
#include "mockup/controls/BtnRteMAQ.h"

#include "document/MessageDoc.h"
#include "forms/kit/PropScalar.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "mockup/controls/ButtonAction.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/Document.h"

IMPLEMENT_SERIAL(CBtnRteMAQ, CBtnRteOb, 0)

namespace {

// The file versions from which the button keeps its parts.
constexpr WORD kFirstVersionWithRelativeGoto = 127;
// A file of version 127 or 128 holds the relative go-to path but not the block; from 129 it holds
// both.
constexpr WORD kFirstVersionWithButtonBlock = 129;

} // namespace

void CBtnRteMAQ::SerializeBound(CArchive& ar)
{
    const WORD version = ar.GetFileVersion();
    // Relative to the same file as the block's linked file.
    const CString path = CMessageDoc::GetArchivePath(ar);
    if (ar.IsStoring()) {
        if (version >= kFirstVersionWithRelativeGoto) {
            // Computed afresh at each save, so it follows both a changed go-to path and a new
            // place of the saved file.
            m_strGotoPathRelative = MakeRelativePath(path, m_strGotoPath);
            ar << m_strGotoPathRelative;
        }
        if (version >= kFirstVersionWithButtonBlock) {
            SerializeAnnotationAndAssoc(ar);
            SerializeTextsAndFile(ar);
        }
        return;
    }
    // Reads must mirror the order and version gates of the storing branch, or every later field
    // shifts.
    if (version >= kFirstVersionWithRelativeGoto)
        ar >> m_strGotoPathRelative;
    else
        m_strGotoPathRelative.Empty();
    // The relative form wins, whether or not it names an existing file: a
    // mock-up moved with the mock-ups it goes to keeps reaching them.
    if (!m_strGotoPathRelative.IsEmpty()) {
        const CString resolved = ResolveRelativePath(path, m_strGotoPathRelative);
        // A path that differs only in case keeps its present spelling.
        if (CompareTextNoCase(resolved, m_strGotoPath) != 0)
            m_strGotoPath = resolved;
    }
    if (version >= kFirstVersionWithButtonBlock) {
        SerializeAnnotationAndAssoc(ar);
        SerializeTextsAndFile(ar);
    }
    ResolveLinkedFile(ar);
}

void CBtnRteMAQ::AppendBoundProperties(CObArray& list, int context)
{
    // CreateProperty asks the kit class first and the block second; an id that neither knows is
    // skipped.
    for (UINT id : {kIdsPropMaqAnnotation, kIdsPropMaqFreeText, kIdsPropMaqLinkedFile, kIdsPropMaqValidationRule,
                    kIdsPropMaqRuleText})
        if (CPropOb* prop = CreateProperty(id, context))
            list.Add(prop);
}

CPropOb* CBtnRteMAQ::CreateProperty(UINT propertyId, int context)
{
    if (propertyId != kIdsPropGotoPath)
        return CBoundControl<CBtnRteOb>::CreateProperty(propertyId, context);
    // The kit's descriptor offers every file; a button of a mock-up goes to
    // mock-ups first.
    delete CBtnRteOb::CreateProperty(propertyId, context);
    return new CPropFile(m_strGotoPath, propertyId, kIdsMaquetteGotoFilter);
}

void CBtnRteMAQ::SetDataSource(CObject* modelObject, BOOL keep)
{
    SetDocumentModified();
    if (!modelObject) {
        ClearDataSource(keep);
        OnUpdate(TRUE, 0);
        return;
    }
    auto* figure = DYNAMIC_DOWNCAST(CFigure, modelObject);
    // An object that is not a CFigure gives 0 and so takes the default case, which renames and
    // redraws without binding.
    switch (figure ? figure->GetTypeCode() : 0) {
    case CAttribut::kTypeCode:
    case CVueSQL::kTypeCode:
    case CInformation::kTypeCode:
    case CTable::kTypeCode: return;
    case CRegleGestion::kTypeCode:
        BindRule(modelObject, keep);
        ApplyNamingNorm(modelObject);
        OnUpdate(TRUE, 0);
        return;
    default:
        ApplyNamingNorm(modelObject);
        OnUpdate(TRUE, 0);
        return;
    }
}

void CBtnRteMAQ::BindRule(CObject* rule, BOOL keep)
{
    if (!rule)
        return;
    // A refresh leaves a control that already has a source id as it is; a user's drop always goes
    // on.
    if (keep && m_assoc.m_nSourceId != 0)
        return;
    SetValidationRule(rule, keep);
}

int CBtnRteMAQ::OnControlCommand(UINT id, UINT code)
{
    // Must stay a named local: it lives until the kit's handler has returned, whereas an unnamed
    // temporary would end before the call.
    const CMaquetteButtonActionScope running;
    return CBtnRteOb::OnControlCommand(id, code);
}
