#include "objects/conceptual/Information.h"

#include "checks/ResultatControle.h"
#include "controls/ModelOptions.h"
#include "document/MessageDoc.h"

IMPLEMENT_SERIAL(CInformation, CDataItem, 0)

namespace {
constexpr int kMaxTransferDepth = 4;
constexpr UINT kMinObjectBytes = 2;
} // namespace

CInformation::CInformation()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
    m_bIdentifier = FALSE;
    m_bMandatory = FALSE;
    m_bHistorisable = FALSE;
    m_wDatation = 0;
    m_wValuesKept = 0;
}

CInformation::~CInformation() = default;

void CInformation::CollectComponentsForTransfer()
{
    m_transferList.RemoveAll();
    // Depth first: each component immediately followed by its own, four levels down.
    const auto walk = [this](const auto& self, const CDataItem* item, int depth) -> void {
        if (depth > kMaxTransferDepth)
            return;
        for (int position = item->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = item->GetNextComponent(position)) {
                m_transferList.AddTail(component);
                self(self, component, depth + 1);
            }
    };
    walk(walk, this, 1);
}

void CInformation::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const CMessageDoc* doc = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
    if (!doc || !doc->IsClipboardMode())
        return;
    if (ar.IsStoring()) {
        CollectComponentsForTransfer();
        ar.WriteCount(static_cast<DWORD>(m_transferList.GetCount()));
        for (POSITION pos = m_transferList.GetHeadPosition(); pos;)
            ar.WriteObject(m_transferList.GetNext(pos));
        return;
    }
    m_transferList.RemoveAll();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    for (DWORD i = 0; i < count; ++i)
        if (CInformation* component = ar.ReadObjectOf<CInformation>())
            m_transferList.AddTail(component);
}

void CInformation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CInformation;
    CDataItem::Clone(copy, a, b, withIdentity);
}

int CInformation::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                    BOOL formatted)
{
    if (kind != kTypeCode && kind != 54)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    text.Empty();
    return CDataItem::GetCharacteristic(context, kind, code, text, index, formatted);
}

void CInformation::CollectDependents(CObList* list)
{
    if (!list)
        return;
    for (POSITION pos = m_transferList.GetHeadPosition(); pos;) {
        CObject* component = m_transferList.GetNext(pos);
        if (!list->Find(component))
            list->AddTail(component);
    }
}

BOOL CInformation::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                      CWnd* parent)
{
    static constexpr UINT kTitles[] = {1073, 1078, 1075};
    static constexpr UINT kTemplates[] = {25731, 25732, 115};
    if (page < 0 || page > 2)
        return FALSE;
    if (titleId)
        *titleId = kTitles[page];
    if (iconId)
        *iconId = kTemplates[page];
    if (create && created) {
        // PENDING: the information panes (definition 25731, values 25732, CPaneAdministration 115; object property dialogs) built on `parent`.
        (void)parent;
        *created = nullptr;
    }
    return TRUE;
}

int CInformation::RunChecks(CResultatControle* run)
{
    const int result = CDataItem::RunChecks(run);
    if (!run)
        return result;
    RunDataTypeChecks(run, static_cast<short>(kTypeCode));
    return result;
}

CFigure* CInformation::CreateViewer()
{
    // PENDING: a new CViewerInformation (object figures).
    return nullptr;
}

void CInformation::ApplyTypeDefaults()
{
    CDataItem::ApplyTypeDefaults();
    m_dwDataType = kFirstDataType;
    const int kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    const CTypeSizes* sizes = nullptr;
    if (kind == 1 || kind == 4)
        sizes = GetOptionsMCD();
    else if (kind == 3)
        sizes = GetOptionsMLDR();
    if (!sizes)
        return;
    const int length = sizes->GetTypeLength(0);
    if (length <= 0)
        return;
    m_wLength = static_cast<WORD>(length);
    if (const int decimals = sizes->GetTypeDecimals(0); decimals > 0)
        m_wDecimals = static_cast<WORD>(decimals);
}
