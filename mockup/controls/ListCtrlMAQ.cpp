#include "mockup/controls/ListCtrlMAQ.h"

#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/WrapDataGrid.h"
#include "mockup/controls/DialogChoixRegleTableau.h"

#include "forms/views/HyperRunView.h"

#include "foundation/MessageObject.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"

#include "platform/core/Archive.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CListCtrlMAQ, CGenericOcx, 0)

CListCtrlMAQ::CListCtrlMAQ() : m_strColumnsText("..."), m_pColumns(std::make_unique<CMirrorColonnes>()) {}

CListCtrlMAQ::~CListCtrlMAQ() { m_pColumns.reset(); }

BOOL CListCtrlMAQ::OnInsertNew()
{
    RegisterWrapDataGrid();
    SetControlInfo(CWrapDataGrid::kClassId, CWrapDataGrid::kShortName, CWrapDataGrid::kDisplayName);
    return TRUE;
}

std::unique_ptr<CNativeControl> CListCtrlMAQ::NewNativeControl()
{
    RegisterWrapDataGrid();
    return std::make_unique<CWrapDataGrid>();
}

void CListCtrlMAQ::CopyFrom(CHyperBaseOb* source)
{
    CBoundControl<CGenericOcx>::CopyFrom(source);
    auto* other = dynamic_cast<CListCtrlMAQ*>(source);
    if (other && other != this)
        m_pColumns->CopyColumns(*other->m_pColumns);
}

void CListCtrlMAQ::OnUpdate(BOOL redraw, int hint)
{
    // The source went since the id was registered: the columns go with it.
    const BOOL sourceGone = m_nRegisteredSourceId != m_assoc.m_nSourceId && m_assoc.m_nSourceId == 0;
    UpdateBoundBefore();
    if (sourceGone)
        ResetColumnBindings();
    CGenericOcx::OnUpdate(redraw, hint);
    UpdateBoundAfter();
}

int CListCtrlMAQ::GetNormControlKind() const { return CNormeMaq::kKindGrid; }

int CListCtrlMAQ::GetFittedWidth(int length, int category) const
{
    (void)length;
    (void)category;
    return -1;
}

void CListCtrlMAQ::SerializeBound(CArchive& ar)
{
    CDataBoundControl::SerializeBound(ar);
    if (ar.GetFileVersion() < kFirstVersionWithColumns)
        return;
    if (ar.IsLoading())
        m_pColumns->DeleteColumns(TRUE);
    m_pColumns->Serialize(ar);
}

void CListCtrlMAQ::AppendBoundProperties(CObArray& list, int context)
{
    static constexpr UINT kOrder[] = {
        kIdsColumnsProperty, kIdsMaqPropSource,   kIdsMaqPropSourceKind,     kIdsMaqPropAnnotation,
        kIdsMaqPropFreeText, kIdsMaqPropLinkedFile, kIdsMaqPropValidationRule, kIdsMaqPropRuleText,
    };
    for (UINT id : kOrder)
        if (CPropOb* prop = CreateBoundProperty(id, context))
            list.Add(prop);
}

CPropOb* CListCtrlMAQ::CreateBoundProperty(UINT propId, int context)
{
    if (propId != kIdsColumnsProperty)
        return CDataBoundControl::CreateBoundProperty(propId, context);
    auto* prop = new CPropColListMaq(m_strColumnsText, kIdsColumnsProperty);
    prop->m_nButtonCaption = kIdsPropMaqAnnotationButton;
    return prop;
}

void CListCtrlMAQ::SetDataSource(CObject* modelObject, BOOL keep)
{
    SetDocumentModified();
    auto* object = dynamic_cast<CMessageObject*>(modelObject);
    if (!object) {
        ClearDataSource(keep);
        OnUpdate(TRUE, 0);
        return;
    }
    switch (object->GetTypeCode()) {
    case CAttribut::kTypeCode:
    case CInformation::kTypeCode:
        // Columns take attributes and informations; the grid does not.
        return;
    case CRegleGestion::kTypeCode:
        BindRule(object, keep);
        break;
    case CVueSQL::kTypeCode:
        BindSqlView(object, keep);
        break;
    case CTable::kTypeCode:
        BindTable(object, keep);
        break;
    case CGroupe::kTypeCode:
        BindGroup(object, keep);
        break;
    default:
        break;
    }
    ApplyNamingNorm(object);
    OnUpdate(TRUE, 0);
}

void CListCtrlMAQ::BindTable(CObject* object, BOOL keep) { BindContainer(object, keep); }

void CListCtrlMAQ::BindGroup(CObject* object, BOOL keep) { BindContainer(object, keep); }

void CListCtrlMAQ::BindContainer(CObject* object, BOOL keep)
{
    ClearDataSource(keep);
    auto* source = dynamic_cast<CMessageObject*>(object);
    if (!source)
        return;
    m_assoc.m_nSourceId = source->GetId();
    m_assoc.m_strSourceName = source->GetName();
    m_assoc.m_nKind = source->GetTypeCode();
    m_assoc.m_strKindLabel = KindLabelOf(source);
    m_assoc.m_bDescribed = 1;
    SetBoundToolTip(m_assoc.m_strSourceName);
    m_nRegisteredSourceId = m_assoc.m_nSourceId;
    AddReferent(kReferentUsed, m_assoc.m_nSourceId);
}

void CListCtrlMAQ::BindRule(CObject* rule, BOOL keep)
{
    // A dropped rule is a validation rule; only the view's refresh of a
    // bound grid keeps a rule that was its source.
    if (!keep || m_assoc.m_nSourceId == 0)
        SetValidationRule(rule, keep);
    else
        CDataBoundControl::BindRule(rule, keep);
}

void CListCtrlMAQ::BindSqlView(CObject* view, BOOL keep) { CDataBoundControl::BindSqlView(view, keep); }

void CListCtrlMAQ::SetValidationRule(CObject* rule, BOOL keep)
{
    auto* managementRule = dynamic_cast<CRegleGestion*>(rule);
    if (!managementRule) {
        if (m_assoc.m_nRuleId != 0) {
            AddReferent(kReferentUnused, m_assoc.m_nRuleId);
            ApplyNamingNorm(nullptr);
        }
        m_assoc.m_strRuleName.Empty();
        m_assoc.m_nRuleId = 0;
        return;
    }
    (void)keep;
    int column = -1;
    if (!AskRuleTarget(managementRule, &column))
        return;
    if (CMirrorCol* target = m_pColumns->GetColumn(column)) {
        target->SetRule(managementRule, TRUE, this);
        return;
    }
    m_assoc.m_strRuleName = managementRule->GetName();
    m_assoc.m_nRuleId = managementRule->GetId();
    m_assoc.m_ruleText.SetText(RuleTextOf(managementRule));
    AddReferent(kReferentUsed, m_assoc.m_nRuleId);
}

void CListCtrlMAQ::ClearDataSource(BOOL keep)
{
    if (keep)
        return;
    CDataBoundControl::ClearDataSource(FALSE);
    if (!m_bRelinking)
        ResetColumnBindings();
}

void CListCtrlMAQ::ApplyNamingNorm(CObject* modelObject) { CDataBoundControl::ApplyNamingNorm(modelObject); }

void CListCtrlMAQ::ResetColumnBindings()
{
    for (int i = 0; i < m_pColumns->GetColumnCount(); ++i)
        m_pColumns->GetColumn(i)->Bind(nullptr, TRUE, this);
}

CWrapDataGrid* CListCtrlMAQ::GetDataGrid() const { return dynamic_cast<CWrapDataGrid*>(GetNativeControl()); }

BOOL CListCtrlMAQ::AskRuleTarget(CObject* rule, int* column)
{
    (void)rule;
    *column = -1;
    CWnd* parent = RunViewOf(this);
    CDialogChoixRegleTableau dialog(this, parent ? parent : AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (!dialog.m_bWholeGrid)
        *column = m_pColumns->FindColumn(dialog.m_pColumn);
    return TRUE;
}
