/*
 * Plots run-time data from eight bindings: four axis ends, the two coordinates of the next point,
 * and two conditions that add points and clear the plot. The bindings hold what was asked for,
 * while m_dXMin, m_dYMin, m_dXMax and m_dYMax hold the range in use; FirePumpData copies the first
 * into the second. Script puts therefore change only a binding and wait for a pump, while the zoom
 * button writes both sides at once. PrepareRun attaches the bindings to their property ids, and
 * ResetBindings detaches them again when asked to clear.
 */
#include "forms/objects/GraphRt.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HotSpot.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/VariableText.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringIds.h"

#include <cmath>
#include <string>
#include <utility>

// The schema number stays 0; Serialize tells the layouts apart by the version in its
// ObjectArchiveTag.
IMPLEMENT_SERIAL(CGraphRt, CGraphOb, 0)

namespace {

// The zoom button is pressed with the left button.
constexpr int kZoomMessage = WM_LBUTTONDOWN;

// The text of a zoomed range: "%lf" with its trailing zeros turned into
// blanks, one digit kept behind the point.
CString FormatZoomedRange(double value)
{
    // The copy in a std::string gives TrimDecimalZeros a buffer it can change in place. The length
    // stays the same: 0.5 becomes "0.500000" and then "0.5" followed by five blanks.
    std::string text = FormatVarNumber("", "lf", value).GetString();
    TrimDecimalZeros(text.data(), ' ', FALSE);
    return CString(text.c_str());
}

} // namespace

// Six decimals are kept, so a finer value is rounded on its way into a binding: 1.23456789 is
// stored as "1.234568".
CString FormatRangeConstant(double value) { return FormatVarNumber("", "lf", value); }

// A new graph shows x from 0 to 1 and y from -0.5 to 0.5. As both y ends start as constants,
// BuildHotSpots offers the zoom button until one of them is bound to something else.
CGraphRt::CGraphRt()
{
    m_bvEnablePoint.SetValue(CBoundValue::kConstant, "1");
    m_bvClearAllPoint.SetValue(CBoundValue::kConstant, "0");
    // Linked to no variable yet: the id of "(None)".
    m_bvXPointEq.SetValue(static_cast<LONG>(kIdsNone), "$");
    m_bvYPointEq.SetValue(static_cast<LONG>(kIdsNone), "$");
    m_bvXMinEq.SetValue(CBoundValue::kConstant, "0.0");
    m_bvYMinEq.SetValue(CBoundValue::kConstant, "-0.5");
    m_bvXMaxEq.SetValue(CBoundValue::kConstant, "1.0");
    m_bvYMaxEq.SetValue(CBoundValue::kConstant, "0.5");
}

// --- Archive -------------------------------------------------------------------------------------

void CGraphRt::Serialize(CArchive& ar)
{
    CGraphOb::Serialize(ar);
    // The order of this array is the archive layout. Version 2 streams all eight entries in this
    // order, and the older layouts fill the first six by index, so an entry moved here would make
    // existing archives load into the wrong bindings.
    CBoundValue* const values[] = {&m_bvXPointEq, &m_bvYPointEq, &m_bvXMinEq,      &m_bvYMinEq,
                                   &m_bvXMaxEq,   &m_bvYMaxEq,   &m_bvEnablePoint, &m_bvClearAllPoint};
    ObjectArchiveTag tag(ar, this, 2);
    if (ar.IsStoring()) {
        tag.Write();
        for (CBoundValue* value : values)
            value->Serialize(ar);
        return;
    }
    const BOOL tagged = tag.Read();
    // From version 2 on each binding reads itself, in the order in which the storing branch wrote
    // it.
    if (tagged && tag.GetVersion() >= 2) {
        for (CBoundValue* value : values)
            value->Serialize(ar);
        return;
    }
    // Older layouts: six kinds, then their six texts.
    LONG kinds[6] = {};
    // The six kinds stand together in front of the texts, so they have to be held until the text
    // belonging to each has been read.
    for (LONG& kind : kinds)
        ar >> kind;
    for (int i = 0; i < 6; ++i) {
        CString text;
        ar >> text;
        values[i]->SetValue(kinds[i], text.GetString());
    }
    LONG kind = 0;
    // These layouts store only the kind of the two conditions, without a text. A kind other than 0
    // gets the text "$", and kind 0 gets the constant the constructor uses. Version 0 ends after
    // the enable kind; version 1 has the clear kind behind it.
    if (tagged) {
        ar >> kind;
        m_bvEnablePoint.SetValue(kind, kind != 0 ? "$" : "1");
        if (tag.GetVersion() == 1) {
            ar >> kind;
            m_bvClearAllPoint.SetValue(kind, kind != 0 ? "$" : "0");
        }
    } else if (ProbeArchiveMarker(ar, kSectionMarker2)) {
        // Without a tag, the enable kind is there only if the marker was found. Otherwise both
        // conditions keep the values they had before loading.
        ar >> kind;
        m_bvEnablePoint.SetValue(kind, "$");
    }
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CGraphRt::CreateProperty(UINT propertyId, int context)
{
    // The base class is asked first, so an id it handles never reaches the switch.
    if (CPropOb* made = CGraphOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropXDivisions: return new CPropInt(m_nXDivisions, propertyId, TRUE, 0, kMaxNarrowField);
    case kIdsPropYDivisions: return new CPropInt(m_nYDivisions, propertyId, TRUE, 0, kMaxNarrowField);
    // The variant type has to suit the way FirePumpData reads the binding: the two conditions are
    // read with GetLong and are VT_I4, while coordinates and ranges are read with GetDouble and
    // are VT_R8.
    case kIdsPropEnablePoint: return new CPropBasic(m_bvEnablePoint, propertyId, VT_I4, kEditorCondition);
    case kIdsPropClearAllPoint: return new CPropBasic(m_bvClearAllPoint, propertyId, VT_I4, kEditorCondition);
    case kIdsPropXPointEq: return new CPropBasic(m_bvXPointEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropYPointEq: return new CPropBasic(m_bvYPointEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropXMinEq: return new CPropBasic(m_bvXMinEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropYMinEq: return new CPropBasic(m_bvYMinEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropXMaxEq: return new CPropBasic(m_bvXMaxEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropYMaxEq: return new CPropBasic(m_bvYMaxEq, propertyId, VT_R8, kEditorValue);
    default: return nullptr;
    }
}

void CGraphRt::GetProperties(CObArray& list, int context)
{
    CGraphOb::GetProperties(list, context);
    // An id added to CreateProperty must be added here as well, or the property can be made singly
    // but is missing from the list.
    for (UINT id : {kIdsPropXDivisions, kIdsPropYDivisions, kIdsPropEnablePoint, kIdsPropClearAllPoint,
                    kIdsPropXPointEq, kIdsPropYPointEq, kIdsPropXMinEq, kIdsPropYMinEq, kIdsPropXMaxEq,
                    kIdsPropYMaxEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CGraphRt::CopyFrom(CHyperBaseOb* source)
{
    CGraphOb::CopyFrom(source);
    // The base part has been copied by now, so a source that is not a CGraphRt still hands over
    // what the base class takes from it. Only the bindings are skipped.
    const CGraphRt* other = DYNAMIC_DOWNCAST(CGraphRt, source);
    if (!other || other == this)
        return;
    m_bvEnablePoint = other->m_bvEnablePoint;
    m_bvClearAllPoint = other->m_bvClearAllPoint;
    m_bvXPointEq = other->m_bvXPointEq;
    m_bvYPointEq = other->m_bvYPointEq;
    m_bvXMinEq = other->m_bvXMinEq;
    m_bvYMinEq = other->m_bvYMinEq;
    m_bvXMaxEq = other->m_bvXMaxEq;
    m_bvYMaxEq = other->m_bvYMaxEq;
}

// --- Run -----------------------------------------------------------------------------------------

void CGraphRt::ResetBindings(BOOL clear)
{
    // With clear FALSE the bindings of this class stay attached and only the base class acts.
    if (clear)
        for (CBoundValue* value : {&m_bvEnablePoint, &m_bvClearAllPoint, &m_bvXPointEq, &m_bvYPointEq, &m_bvXMinEq,
                                   &m_bvYMinEq, &m_bvXMaxEq, &m_bvYMaxEq})
            value->Detach();
    CGraphOb::ResetBindings(clear);
}

void CGraphRt::PrepareRun()
{
    CGraphOb::PrepareRun();
    // The ids are the same ones GetEventTable reports, so a binding has to go with the same id in
    // both places.
    m_bvEnablePoint.Attach(this, kIdsPropEnablePoint);
    m_bvClearAllPoint.Attach(this, kIdsPropClearAllPoint);
    m_bvXPointEq.Attach(this, kIdsPropXPointEq);
    m_bvYPointEq.Attach(this, kIdsPropYPointEq);
    m_bvXMinEq.Attach(this, kIdsPropXMinEq);
    m_bvYMinEq.Attach(this, kIdsPropYMinEq);
    m_bvXMaxEq.Attach(this, kIdsPropXMaxEq);
    m_bvYMaxEq.Attach(this, kIdsPropYMaxEq);
}

BOOL CGraphRt::CompareRunData(CHyperBaseOb* other)
{
    // The TRUE returned does not say that the graphs are equal or that anything was exchanged: it
    // is also the answer for an object of another class and for the graph itself.
    auto* graph = DYNAMIC_DOWNCAST(CGraphRt, other);
    if (!graph || graph == this)
        return TRUE;
    for (auto [mine, theirs] : {std::pair{&m_bvXMinEq, &graph->m_bvXMinEq}, std::pair{&m_bvXMaxEq, &graph->m_bvXMaxEq},
                                std::pair{&m_bvYMinEq, &graph->m_bvYMinEq}, std::pair{&m_bvYMaxEq, &graph->m_bvYMaxEq}}) {
        // The copy keeps this graph's binding while it is overwritten. Only bindings change hands;
        // each graph's range in use stays as it is until its own FirePumpData sees the difference.
        const CBoundValue kept(*mine);
        *mine = *theirs;
        *theirs = kept;
    }
    return TRUE;
}

void CGraphRt::GetEventTable(CHyperRecordArray& records)
{
    CGraphOb::GetEventTable(records);
    // Each record points at the binding inside this graph instead of holding a copy, so the
    // records must not be used after the graph is gone.
    auto add = [&](CBoundValue& binding, UINT id, int type) {
        auto* record = new HyperEventRecord;
        record->value = &binding;
        record->eventNameId = id;
        record->returnType = type;
        records.AddRecord(record);
    };
    add(m_bvXPointEq, kIdsPropXPointEq, VT_R8);
    add(m_bvYPointEq, kIdsPropYPointEq, VT_R8);
    add(m_bvXMinEq, kIdsPropXMinEq, VT_R8);
    add(m_bvYMinEq, kIdsPropYMinEq, VT_R8);
    add(m_bvXMaxEq, kIdsPropXMaxEq, VT_R8);
    add(m_bvYMaxEq, kIdsPropYMaxEq, VT_R8);
    add(m_bvEnablePoint, kIdsPropEnablePoint, VT_I4);
    add(m_bvClearAllPoint, kIdsPropClearAllPoint, VT_I4);
}

BOOL CGraphRt::FirePumpData(int pumpFlag)
{
    BOOL result = CGraphOb::FirePumpData(pumpFlag);
    // The ranges are read on every call, even with pumpFlag 0, and before any point is handled, so
    // that the tests below use the current limits. An unchanged range leaves the result as the
    // base class gave it and asks for no redraw.
    const double xMin = m_bvXMinEq.GetDouble();
    const double yMin = m_bvYMinEq.GetDouble();
    const double xMax = m_bvXMaxEq.GetDouble();
    const double yMax = m_bvYMaxEq.GetDouble();
    if (xMin != m_dXMin || yMin != m_dYMin || xMax != m_dXMax || yMax != m_dYMax) {
        m_dXMin = xMin;
        m_dYMin = yMin;
        m_dXMax = xMax;
        m_dYMax = yMax;
        result = TRUE;
    }
    CFormSite* site = GetSite();
    // A graph without a site counts as not locked. The condition is evaluated last, so its script
    // or variable is not consulted while pumpFlag is 0 or the site is locked. As long as it gives
    // a value other than 0, each such pump clears the plot again.
    if (pumpFlag && !(site && site->Is(CFormSite::kPumpLocked)) && m_bvClearAllPoint.GetLong() != 0) {
        result = TRUE;
        ClearData();
    }
    // Enabling is looked at after clearing, so one pump can empty the plot and put the first point
    // of the next one in.
    if (!pumpFlag || m_bvEnablePoint.GetLong() == 0)
        return result;
    const double x = m_bvXPointEq.GetDouble();
    const double y = m_bvYPointEq.GetDouble();
    const BOOL live = site && site->Is(CFormSite::kLiveRedraw);
    const BOOL inRange = x >= m_dXMin && x <= m_dXMax; // false for a value not a number
    // With fewer than two points there is no distance test, so the second point is taken even if
    // it equals the first.
    if (GetPointCount() > 1) {
        const auto* last = static_cast<const CGraphPoint*>(m_points.GetTail());
        if (!live || inRange) {
            // A point is dropped only if it is close in both directions. With maxima of 1.0 and
            // 0.5 the limits are 0.01 and 0.005: after (0.500, 0.100) the point (0.505, 0.102) is
            // dropped, while (0.505, 0.110) stays because y moved by 0.010. The limits come from
            // the maxima, not from the span between the ends.
            if (std::fabs(x - last->GetX()) < m_dXMax / 100 && std::fabs(y - last->m_y) < m_dYMax / 100)
                return result;
        } else {
            // Live, and the point leaves the x range: the plot starts again.
            result = TRUE;
            // The point that caused this is not added either, since it fails the range test that
            // follows. The new plot begins with the next point inside the x range.
            ClearData();
        }
    }
    // Only x decides. A point above or below the y range is still stored.
    if (!inRange)
        return result;
    auto* point = new CGraphPoint(x, y);
    // Points are kept in the order of arrival, which is what makes GetTail the last one for the
    // distance test.
    m_points.AddTail(point);
    // With live redraw the new point is drawn at once, so the result is not raised to TRUE for it.
    if (live)
        DrawNewPoint(*point);
    return result;
}

// --- Zoom button ---------------------------------------------------------------------------------

void CGraphRt::BuildHotSpots()
{
    // The list is emptied because this can run again on the same graph. The base class is called
    // at the end, after the emptying, so spots it adds are kept.
    if (m_pHotSpots)
        m_pHotSpots->RemoveAll();
    // A zoom replaces both y bindings by constants. The button is left out while either one is an
    // expression or a variable, since pressing it would overwrite that.
    if (m_bvYMinEq.IsConstant() && m_bvYMaxEq.IsConstant()) {
        if (!m_pHotSpots)
            m_pHotSpots = new CHotSpotList;
        m_pHotSpots->Add(
            new CHotSpotOb(CHotSpotOb::kGraphBitmapId, CHotSpotOb::kBottomLeft, 0, 0, kZoomMessage, this));
    }
    CGraphOb::BuildHotSpots();
}

int CGraphRt::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)x;
    // A return of 0 means the command was not for this button, 1 that it was carried out.
    if (message != static_cast<UINT>(kZoomMessage) || id != static_cast<int>(CHotSpotOb::kGraphBitmapId) || !hotSpot)
        return 0;
    CRect button;
    hotSpot->GetRect(&button);
    // For a button from 100 to 120 the middle is 110: a press at 109 gives -1 and a press at 110
    // gives 1.
    const int direction = y < (button.top + button.bottom) / 2 ? -1 : 1;
    // A y axis that starts at 0 keeps its start and only the top moves. Otherwise both ends step
    // in the same direction.
    if (m_dYMin == 0.0) {
        m_dYMax = StepNiceNumber(m_dYMax, direction);
        // The binding has to follow the range in use. If it kept its old text, the next
        // FirePumpData would find a difference and undo the zoom.
        m_bvYMaxEq.SetValue(CBoundValue::kConstant, FormatZoomedRange(m_dYMax).GetString());
    } else {
        m_dYMin = StepNiceNumber(m_dYMin, direction);
        m_dYMax = StepNiceNumber(m_dYMax, direction);
        m_bvYMinEq.SetValue(CBoundValue::kConstant, FormatZoomedRange(m_dYMin).GetString());
        m_bvYMaxEq.SetValue(CBoundValue::kConstant, FormatZoomedRange(m_dYMax).GetString());
    }
    OnUpdate(FALSE, 1);
    return 1;
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

// Each getter returns the range in use and each setter writes the binding, so the two functions of
// an entry work on different members.
constexpr ScriptMemberEntry kGraphRtMembers[] = {
    {"XMinEq", CGraphRt::kDispidXMinEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CGraphRt, &CGraphRt::ScriptGetXMinEq>, &ScriptMember<CGraphRt, &CGraphRt::ScriptPutXMinEq>},
    {"XMaxEq", CGraphRt::kDispidXMaxEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CGraphRt, &CGraphRt::ScriptGetXMaxEq>, &ScriptMember<CGraphRt, &CGraphRt::ScriptPutXMaxEq>},
    {"YMinEq", CGraphRt::kDispidYMinEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CGraphRt, &CGraphRt::ScriptGetYMinEq>, &ScriptMember<CGraphRt, &CGraphRt::ScriptPutYMinEq>},
    {"YMaxEq", CGraphRt::kDispidYMaxEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CGraphRt, &CGraphRt::ScriptGetYMaxEq>, &ScriptMember<CGraphRt, &CGraphRt::ScriptPutYMaxEq>},
};

} // namespace

// The first field links to the base class's table, the second holds the entries added here.
const ScriptMemberTable CGraphRt::memberTable = {&CGraphOb::memberTable, kGraphRtMembers};

HRESULT CGraphRt::PutRange(ScriptCall& call, CBoundValue& binding)
{
    // The value is converted before anything is touched, so a failed conversion leaves the binding
    // as it was. A successful put replaces whatever the binding held, a link to a variable
    // included, by a constant.
    double value = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // The plot follows at the next pump.
    binding.SetValue(CBoundValue::kConstant, FormatRangeConstant(value).GetString());
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

// The getters report the range in use. A script that sets XMaxEq to 5 on a graph running to 1
// still reads 1 until a pump has taken the new value over.
HRESULT CGraphRt::ScriptGetXMinEq(ScriptCall& call) { return call.Return(m_dXMin); }
HRESULT CGraphRt::ScriptPutXMinEq(ScriptCall& call) { return PutRange(call, m_bvXMinEq); }
HRESULT CGraphRt::ScriptGetXMaxEq(ScriptCall& call) { return call.Return(m_dXMax); }
HRESULT CGraphRt::ScriptPutXMaxEq(ScriptCall& call) { return PutRange(call, m_bvXMaxEq); }
HRESULT CGraphRt::ScriptGetYMinEq(ScriptCall& call) { return call.Return(m_dYMin); }
HRESULT CGraphRt::ScriptPutYMinEq(ScriptCall& call) { return PutRange(call, m_bvYMinEq); }
HRESULT CGraphRt::ScriptGetYMaxEq(ScriptCall& call) { return call.Return(m_dYMax); }
HRESULT CGraphRt::ScriptPutYMaxEq(ScriptCall& call) { return PutRange(call, m_bvYMaxEq); }
