// CHyperOb: the property list and factory, the events' table and names,
// the run's reset and the copy.

#include "forms/kit/HyperOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/PropCodeStr.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/FormSite.h"

#include <algorithm>

namespace {

// The flex choices of "FlexHorizontal" and "FlexVertical".
constexpr const char* kFlexChoices[] = {"0 - None", "1 - Shift", "2 - Expand", "3 - Proportional"};

// The display order of the properties, in its groups.
constexpr UINT kPositionIds[] = {kIdsPropLeft, kIdsPropRight, kIdsPropTop, kIdsPropBottom};
constexpr UINT kMouseDragIds[] = {kIdsPropDblClick, kIdsPropMouseDown, kIdsPropMouseMove,
                                  kIdsPropMouseUp,  kIdsPropDragOver,  kIdsPropDragDrop};

// A procedure's descriptor: the events page, no value.
CPropBasic* NewProcedure(CBoundValue& binding, UINT id)
{
    return new CPropBasic(binding, id, kBindingEventProcedure, 0);
}

// The yes/no descriptor of Actif and Visible.
CPropComboBasic* NewYesNo(CBoundValue& binding, UINT id, int context)
{
    auto* combo = new CPropComboBasic(binding, id);
    combo->m_nEditorCtrl = kPropEditorChoice;
    if (context) {
        combo->AddChoiceId(CHyperViewOb::kIdsChoiceNo, 0);
        combo->AddChoiceId(CHyperViewOb::kIdsChoiceYes, 1);
    }
    return combo;
}

CPropCombo* NewFlex(int& member, UINT id, int context)
{
    auto* combo = new CPropCombo(member, id);
    if (context)
        for (int i = 0; i < 4; ++i)
            combo->AddChoice(kFlexChoices[i], i);
    return combo;
}

} // namespace

CSize CHyperOb::GetPositionBounds()
{
    // Positions are archived in 16 bits: the bounds never pass that.
    CSize size(kMaxSide, kMaxSide);
    CFormSite* site = GetSite();
    if (!site)
        return size;
    CRect bounds;
    if (site->Is(CFormSite::kScrollBars) && site->GetContent()->GetFormOb()) {
        const CSize form = site->GetContent()->GetFormOb()->GetFormSize();
        bounds.SetRect(0, 0, form.cx, form.cy);
    } else {
        bounds.SetRect(0, 0, 0, 0);
        if (site->Is(CFormSite::kWindowed))
            site->Window().GetClientArea(&bounds);
    }
    size.cx = std::clamp<LONG>(bounds.Width(), 0, kMaxSide);
    size.cy = std::clamp<LONG>(bounds.Height(), 0, kMaxSide);
    return size;
}

BOOL CHyperOb::IsUngroupedSelection()
{
    // No object of the multiple selection (or this one alone) is grouped.
    CFormSite* site = GetSite();
    CObArray* selection = site ? site->Design().GetMultiSelection() : nullptr;
    if (!selection || selection->GetSize() == 0)
        return m_nGroupId < 0;
    for (INT_PTR i = 0; i < selection->GetSize(); ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperOb, selection->GetAt(i));
        if (object && object->m_nGroupId >= 0)
            return FALSE;
    }
    return TRUE;
}

UINT CHyperOb::GetClickEventId()
{
    if (IsTabContainer())
        return kIdsPropClickTab;
    return m_bHasChangeEvent ? kIdsPropChange : kIdsPropClick;
}

void CHyperOb::GetProperties(CObArray& list, int context)
{
    CHyperBaseOb::GetProperties(list, context);
    const BOOL ungrouped = IsUngroupedSelection();
    auto add = [&](UINT id, int ctx) {
        if (CPropOb* made = CreateProperty(id, ctx))
            list.Add(made);
    };
    add(kIdsPropObjectCode, context);
    if (ungrouped)
        for (UINT id : kPositionIds)
            add(id, context);
    add(kIdsPropInitialize, context);
    add(kIdsPropPumpData, context);
    if (!HasChangeEvent())
        add(GetClickEventId(), context);
    add(kIdsPropCursorPointer, context);
    add(kIdsPropActif, context);
    add(kIdsPropVisible, context);
    if (ungrouped) {
        add(kIdsPropToolTipText, context);
        add(kIdsPropHelpContextID, context);
    }
    for (UINT id : {kIdsPropBackColor, kIdsPropForeColor, kIdsPropFont, kIdsPropLayer, kIdsPropRotateAngle})
        add(id, context);
    if (GetAnchorHolder(0))
        add(kIdsPropAnchorSnaps, context);
    add(kIdsPropFlexHorizontal, context);
    add(kIdsPropFlexVertical, context);
    if (ungrouped) {
        add(kIdsPropWidth, 1);
        add(kIdsPropHeight, 1);
    }
    add(kIdsPropTag, context);
    if (!HasChangeEvent())
        for (UINT id : kMouseDragIds)
            add(id, context);
}

CPropOb* CHyperOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperBaseOb::CreateProperty(propertyId, context))
        return made;
    // The remembered size follows the rectangle first.
    const CRect draw = GetDrawRect();
    m_nWidth = draw.Width();
    m_nHeight = draw.Height();
    CHyperTracker& geo = Geo();
    const CSize bounds = GetPositionBounds();
    CFormSite* site = GetSite();

    switch (propertyId) {
    case kIdsPropObjectCode:
        return new CPropCodeStr(m_strObjectCode, propertyId, FALSE, 0, this);
    case kIdsPropLeft:
        return new CPropLong(geo.m_rect.left, propertyId, TRUE, 0, bounds.cx);
    case kIdsPropRight:
        return new CPropLong(geo.m_rect.right, propertyId, TRUE, 0, bounds.cx);
    case kIdsPropTop:
        return new CPropLong(geo.m_rect.top, propertyId, TRUE, 0, bounds.cy);
    case kIdsPropBottom:
        return new CPropLong(geo.m_rect.bottom, propertyId, TRUE, 0, bounds.cy);
    case kIdsPropWidth:
        return new CPropLong(m_nWidth, propertyId, TRUE, kMinWidth, std::max<LONG>(bounds.cx, kMinWidth));
    case kIdsPropHeight:
        return new CPropLong(m_nHeight, propertyId, TRUE, kMinHeight, std::max<LONG>(bounds.cy, kMinHeight));
    case kIdsPropInitialize:
        return NewProcedure(m_bvInitialize, propertyId);
    case kIdsPropPumpData:
        return NewProcedure(m_bvPumpData, propertyId);
    case kIdsPropClick:
    case kIdsPropChange:
    case kIdsPropClickTab:
        if (HasChangeEvent())
            return nullptr;
        return NewProcedure(m_bvClick, propertyId);
    case kIdsPropCursorPointer: {
        auto* combo = new CPropCombo(m_nCursor, propertyId);
        if (context)
            FillCursorList(combo);
        return combo;
    }
    case kIdsPropActif:
        return NewYesNo(m_bvEnable, propertyId, context);
    case kIdsPropVisible:
        return NewYesNo(m_bvVisible, propertyId, context);
    case kIdsPropToolTipText:
        return new CPropStr(m_strToolTip, propertyId, FALSE, 0);
    case kIdsPropHelpContextID:
        return new CPropLong(m_nHelpContextId, propertyId, FALSE, 0, 0);
    case kIdsPropBackColor:
        if (!GetBackColor(nullptr))
            return nullptr;
        return new CPropCustColor(m_crBack, propertyId);
    case kIdsPropForeColor:
        if (!GetForeColor(nullptr))
            return nullptr;
        return new CPropCustColor(m_crFore, propertyId);
    case kIdsPropFont:
        if (!GetLogFont(nullptr, FALSE))
            return nullptr;
        return new CPropFont(m_font, propertyId);
    case kIdsPropLayer: {
        auto* combo = new CPropCombo(m_nLayerId, propertyId);
        CHyperViewOb* form = site ? site->GetContent()->GetFormOb() : nullptr;
        CLayerFmt* layers = form ? form->GetLayerFmt() : nullptr;
        if (context && layers)
            for (int i = 0; i < layers->GetCount(); ++i)
                if (auto* layer = static_cast<CLayerRecord*>(layers->GetItem(i)))
                    combo->AddChoice(layer->m_strName, layer->m_nId);
        return combo;
    }
    case kIdsPropRotateAngle:
        if (!CanRotate() || (site && site->Is(CFormSite::kSelecting)))
            return nullptr;
        return new CPropDbl(geo.m_dAngle, propertyId, FALSE, 0.0, 0.0);
    case kIdsPropAnchorSnaps: {
        CAnchorHolder* holder = GetAnchorHolder(0);
        if (!holder)
            return nullptr;
        return new CPropAnchor(*holder->GetFormat(), propertyId);
    }
    case kIdsPropFlexHorizontal:
        return NewFlex(m_nFlexHorizontal, propertyId, context);
    case kIdsPropFlexVertical:
        return NewFlex(m_nFlexVertical, propertyId, context);
    case kIdsPropTag:
        return new CPropStr(m_strTag, propertyId, FALSE, 0);
    case kIdsPropDblClick:
    case kIdsPropMouseDown:
    case kIdsPropMouseMove:
    case kIdsPropMouseUp:
    case kIdsPropDragOver:
    case kIdsPropDragDrop: {
        if (HasChangeEvent())
            return nullptr;
        CBoundValue* bindings[] = {&m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove,
                                   &m_bvMouseUp,  &m_bvDragOver,  &m_bvDragDrop};
        const auto at = std::find(std::begin(kMouseDragIds), std::end(kMouseDragIds), propertyId);
        return NewProcedure(*bindings[at - std::begin(kMouseDragIds)], propertyId);
    }
    default:
        return nullptr;
    }
}

void CHyperOb::OnPropertyEdited(UINT propertyId)
{
    CRect r = GetDrawRect();
    switch (propertyId) {
    case kIdsPropLeft:
    case kIdsPropRight:
        m_nWidth = r.Width();
        break;
    case kIdsPropTop:
    case kIdsPropBottom:
        m_nHeight = r.Height();
        break;
    case kIdsPropWidth:
        r.right = ClampSide(static_cast<long long>(r.left) + m_nWidth);
        break;
    case kIdsPropHeight:
        r.bottom = ClampSide(static_cast<long long>(r.top) + m_nHeight);
        break;
    default:
        return;
    }
    if (Geo().m_dAngle == 0.0)
        SetPosition(&r);
}

// --- Events ----------------------------------------------------------------------------------------

void CHyperOb::GetEventTable(CHyperRecordArray& records)
{
    CHyperBaseOb::GetEventTable(records);
    auto add = [&](CBoundValue& binding, UINT id, int type) {
        auto* record = new HyperEventRecord;
        record->value = &binding;
        record->eventNameId = id;
        record->returnType = type;
        records.AddRecord(record);
    };
    add(m_bvInitialize, kIdsPropInitialize, kBindingEventProcedure);
    add(m_bvPumpData, kIdsPropPumpData, kBindingEventProcedure);
    const BOOL changeEvent = HasChangeEvent();
    if (!changeEvent)
        add(m_bvClick, GetClickEventId(), kBindingEventProcedure);
    add(m_bvEnable, kIdsPropActif, VT_I4);
    add(m_bvVisible, kIdsPropVisible, VT_I4);
    if (!changeEvent) {
        CBoundValue* bindings[] = {&m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove,
                                   &m_bvMouseUp,  &m_bvDragOver,  &m_bvDragDrop};
        for (int i = 0; i < 6; ++i)
            add(*bindings[i], kMouseDragIds[i], kBindingEventProcedure);
    }
}

void CHyperOb::PrepareRun()
{
    m_bvInitialize.Attach(this, kIdsPropInitialize);
    m_bvPumpData.Attach(this, kIdsPropPumpData);
    // With a change event the window control names its own Click binding.
    if (!HasChangeEvent())
        m_bvClick.Attach(this, static_cast<int>(GetClickEventId()));
    m_bvEnable.Attach(this, kIdsPropActif);
    m_bvVisible.Attach(this, kIdsPropVisible);
    CBoundValue* bindings[] = {&m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove,
                               &m_bvMouseUp,  &m_bvDragOver,  &m_bvDragDrop};
    for (int i = 0; i < 6; ++i)
        bindings[i]->Attach(this, static_cast<int>(kMouseDragIds[i]));
}

void CHyperOb::ResetBindings(BOOL clear)
{
    if (!clear) {
        ApplyFlexLayout();
        return;
    }
    for (CBoundValue* binding : {&m_bvInitialize, &m_bvPumpData, &m_bvClick, &m_bvEnable, &m_bvVisible,
                                 &m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove, &m_bvMouseUp, &m_bvDragOver,
                                 &m_bvDragDrop})
        binding->Detach();
}

// --- Copy --------------------------------------------------------------------------------------------

void CHyperOb::CopyFrom(CHyperBaseOb* sourceBase)
{
    CHyperBaseOb::CopyFrom(sourceBase);
    auto* source = DYNAMIC_DOWNCAST(CHyperOb, sourceBase);
    if (!source || source == this)
        return;
    EnsureGeometry();
    CHyperTracker& geo = *m_pTracker;
    if (source->m_pTracker) {
        const CHyperTracker& from = *source->m_pTracker;
        geo.m_rect = from.m_rect;
        geo.m_sizeMin = from.m_sizeMin;
        geo.m_rectReference = from.m_rectReference;
        geo.m_rectContour.SetRectEmpty(); // the contour is built again
    }
    m_strObjectCode = source->m_strObjectCode;
    m_bvPumpData = source->m_bvPumpData;
    m_bvClick = source->m_bvClick;
    m_nCursor = source->m_nCursor;
    // The whole tool tip: a copy is also an undo step, which must give it back.
    m_strToolTip = source->m_strToolTip;
    m_nHelpContextId = source->m_nHelpContextId;
    m_bvEnable = source->m_bvEnable;
    m_bvVisible = source->m_bvVisible;
    m_bvInitialize = source->m_bvInitialize;
    m_crBack = source->m_crBack;
    m_crFore = source->m_crFore;
    m_font = source->m_font;
    m_nGroupId = source->m_nGroupId;
    if (source->m_pGroupInfo) {
        delete m_pGroupInfo;
        m_pGroupInfo = CreateGroupInfo();
        if (m_pGroupInfo)
            m_pGroupInfo->CopyFrom(source->m_pGroupInfo);
    }
    m_nLayerId = source->m_nLayerId;
    // Own snap points into own: a grouped member's group holder came over
    // with the group record, and taking it here would lose the member's own.
    if (CAnchorHolder* holder = GetAnchorHolder(1))
        if (CAnchorHolder* from = source->GetAnchorHolder(1))
            holder->GetFormat()->CopyFrom(from->GetFormat());
    if (CConnectLink* link = GetEndMarks())
        if (CConnectLink* from = source->GetEndMarks())
            link->CopyFrom(*from);
    geo.m_dAngle = source->m_pTracker ? source->m_pTracker->m_dAngle : 0.0;
    m_nFlexHorizontal = source->m_nFlexHorizontal;
    m_nFlexVertical = source->m_nFlexVertical;
    m_strTag = source->m_strTag;
    m_vTag = source->m_vTag;
    m_bvDblClick = source->m_bvDblClick;
    m_bvMouseDown = source->m_bvMouseDown;
    m_bvMouseMove = source->m_bvMouseMove;
    m_bvMouseUp = source->m_bvMouseUp;
    m_bvDragOver = source->m_bvDragOver;
    m_bvDragDrop = source->m_bvDragDrop;
    m_bLocked = source->m_bLocked;
    std::copy(std::begin(source->m_anStateFlags), std::end(source->m_anStateFlags), std::begin(m_anStateFlags));
    m_nTabCtrlId = source->m_nTabCtrlId;
    m_nTabPage = source->m_nTabPage;
    SetSite(source->GetSite());
}
