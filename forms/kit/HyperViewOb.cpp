/*
 * Holds the settings, event bindings, layers and tag of a form as a whole, and gives them to the
 * property list, the archive, undo copies and scripts. Script calls arrive through kViewObMembers,
 * are converted, change a member and, where the look depends on it, go on to OnUpdate or
 * OnUpdateResize, which act through the site. The event bindings are reached by their index in
 * kBindings, and the archive writes them in that order, so the order of that table is part of the
 * file format. PrepareRun attaches the event bindings to this object, and the Fire methods run
 * them through the site. Without a site, events and refreshes do nothing.
 */
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/EventArguments.h"
#include "forms/kit/HyperListFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <limits>

// Besides archiving, this gives the runtime class the CreateObject that Clone depends on, which
// needs the default constructor.
IMPLEMENT_SERIAL(CHyperViewOb, CHyperBaseOb, 0)

const CHyperViewOb::BindingEntry CHyperViewOb::kBindings[11] = {
    {&CHyperViewOb::m_bvInitialize, kIdsInitialize, 24}, {&CHyperViewOb::m_bvTerminate, kIdsTerminate, 24},
    {&CHyperViewOb::m_bvClick, kIdsClick, 24},           {&CHyperViewOb::m_bvDeclarations, kIdsDeclarations, 0},
    {&CHyperViewOb::m_bvDblClick, kIdsDblClick, 24},     {&CHyperViewOb::m_bvMouseDown, kIdsMouseDown, 24},
    {&CHyperViewOb::m_bvMouseMove, kIdsMouseMove, 24},   {&CHyperViewOb::m_bvMouseUp, kIdsMouseUp, 24},
    {&CHyperViewOb::m_bvDragOver, kIdsDragOver, 24},     {&CHyperViewOb::m_bvDragDrop, kIdsDragDrop, 24},
    {&CHyperViewOb::m_bvDragEnter, kIdsDragEnter, 24},
};

namespace {

// The index of "(Declarations)" in the binding table, and of the first
// binding whose procedure takes the arguments of its event string.
constexpr int kDeclarationsIndex = 3;
// From index 5 on come the mouse and drag events. Click, DblClick, Initialize and Terminate are
// run with no arguments, so they get no signature in the constructor.
constexpr int kFirstSignedIndex = 5;

// A value out of range is moved to the nearest limit and still reported as success: -5 put into a
// member bounded from 0 is stored as 0. When the conversion fails the member keeps its old value
// and the caller gets the error.
HRESULT PutBounded(ScriptCall& call, LONG& member, LONG minimum, LONG maximum)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (SUCCEEDED(hr))
        member = std::clamp(value, minimum, maximum);
    return hr;
}

// The limits are those of LONG itself, so the clamp changes nothing and only the conversion can
// refuse a value.
HRESULT PutLong(ScriptCall& call, LONG& member)
{
    return PutBounded(call, member, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max());
}

constexpr ScriptParam kNameParam[] = {{VT_BSTR, "name"}};
constexpr ScriptParam kPathParam[] = {{VT_BSTR, "path"}};
constexpr ScriptParam kLayerParam[] = {{VT_BSTR, "layer"}};

// Turns a member function into a plain ScriptMemberFn at compile time, so the table below can be
// constexpr.
template <HRESULT (CHyperViewOb::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn M = &ScriptMember<CHyperViewOb, Fn>;

// In each entry the first function is the call or the getter and the second the setter, which is
// null for methods. OnUpdate and OnUpdateResize share one handler. Layer is a property with a
// parameter: its functions read the layer name from ArgValue(0) and the setter takes the new state
// from Value().
constexpr ScriptMemberEntry kViewObMembers[] = {
    {"IsFormOpen", CHyperViewOb::kDispidIsFormOpen, ScriptMemberKind::Method, VT_BOOL, kNameParam,
     M<&CHyperViewOb::ScriptIsFormOpen>, nullptr},
    {"FormFind", CHyperViewOb::kDispidFormFind, ScriptMemberKind::Method, VT_DISPATCH, kNameParam,
     M<&CHyperViewOb::ScriptFormFind>, nullptr},
    {"OnUpdateResize", CHyperViewOb::kDispidOnUpdateResize, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptOnUpdateResize>, nullptr},
    {"OnUpdate", CHyperViewOb::kDispidOnUpdate, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptOnUpdateResize>, nullptr},
    {"PumpData", CHyperViewOb::kDispidPumpData, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptPumpData>, nullptr},
    {"GUIEvent", CHyperViewOb::kDispidGUIEvent, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptGUIEvent>, nullptr},
    {"Record", CHyperViewOb::kDispidRecord, ScriptMemberKind::Method, VT_EMPTY, {}, M<&CHyperViewOb::ScriptRecord>,
     nullptr},
    {"Cancel", CHyperViewOb::kDispidCancel, ScriptMemberKind::Method, VT_EMPTY, {}, M<&CHyperViewOb::ScriptCancel>,
     nullptr},
    {"OpenDoc", CHyperViewOb::kDispidOpenDoc, ScriptMemberKind::Method, VT_EMPTY, kPathParam,
     M<&CHyperViewOb::ScriptOpenDoc>, nullptr},
    {"Font", CHyperViewOb::kDispidFont, ScriptMemberKind::Property, VT_BSTR, {}, M<&CHyperViewOb::ScriptGetFont>,
     M<&CHyperViewOb::ScriptPutFont>},
    {"AutoRecord", CHyperViewOb::kDispidAutoRecord, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetAutoRecord>, M<&CHyperViewOb::ScriptPutAutoRecord>},
    {"ReportLock", CHyperViewOb::kDispidReportLock, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetReportLock>, M<&CHyperViewOb::ScriptPutReportLock>},
    {"PrintScale", CHyperViewOb::kDispidPrintScale, ScriptMemberKind::Property, VT_R8, {},
     M<&CHyperViewOb::ScriptGetPrintScale>, M<&CHyperViewOb::ScriptPutPrintScale>},
    {"CursorPointer", CHyperViewOb::kDispidCursorPointer, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetCursorPointer>, M<&CHyperViewOb::ScriptPutCursorPointer>},
    {"HelpContextID", CHyperViewOb::kDispidHelpContextID, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetHelpContextID>, M<&CHyperViewOb::ScriptPutHelpContextID>},
    {"Color", CHyperViewOb::kDispidColor, ScriptMemberKind::Property, VT_I4, {}, M<&CHyperViewOb::ScriptGetColor>,
     M<&CHyperViewOb::ScriptPutColor>},
    {"ScrollBars", CHyperViewOb::kDispidScrollBars, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetScrollBars>, M<&CHyperViewOb::ScriptPutScrollBars>},
    {"ScrollWidth", CHyperViewOb::kDispidScrollWidth, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetScrollWidth>, M<&CHyperViewOb::ScriptPutScrollWidth>},
    {"ScrollHeight", CHyperViewOb::kDispidScrollHeight, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperViewOb::ScriptGetScrollHeight>, M<&CHyperViewOb::ScriptPutScrollHeight>},
    {"ToolTipText", CHyperViewOb::kDispidToolTipText, ScriptMemberKind::Property, VT_BSTR, {},
     M<&CHyperViewOb::ScriptGetToolTipText>, M<&CHyperViewOb::ScriptPutToolTipText>},
    {"Layer", CHyperViewOb::kDispidLayer, ScriptMemberKind::Property, VT_BOOL, kLayerParam,
     M<&CHyperViewOb::ScriptGetLayer>, M<&CHyperViewOb::ScriptPutLayer>},
    {"RunInitialize", CHyperViewOb::kDispidRunInitialize, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptRunInitialize>, nullptr},
    {"RunTerminate", CHyperViewOb::kDispidRunTerminate, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptRunTerminate>, nullptr},
    {"RunClick", CHyperViewOb::kDispidRunClick, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperViewOb::ScriptRunClick>, nullptr},
    {"Tag", CHyperViewOb::kDispidTag, ScriptMemberKind::Property, VT_VARIANT, {}, M<&CHyperViewOb::ScriptGetTag>,
     M<&CHyperViewOb::ScriptPutTag>},
};

} // namespace

// The first field links the table of the base class, so the members declared there belong to this
// object too.
const ScriptMemberTable CHyperViewOb::memberTable = {&CHyperBaseOb::memberTable, kViewObMembers};

// --- construction ---

CHyperViewOb::CHyperViewOb()
{
    // Every binding starts without an expression, and RunBinding treats an empty one as an event
    // with no procedure.
    for (int i = 0; i < 11; ++i) {
        CBoundValue& binding = Binding(i);
        binding.SetExpression(nullptr);
        if (i >= kFirstSignedIndex)
            binding.SetSignature(1, CString(), "*");
    }
    // The form designer's default object font; the text itself before any
    // view loaded it.
    LOGFONT lf = HyperSettings()->m_lfControlFont;
    // Height 0 means that the settings hold no font. If the default string cannot be parsed
    // either, m_font keeps height 0 and GetFormLogFont returns FALSE.
    if (lf.lfHeight == 0) {
        CHyperLogFont font;
        if (font.SetFromStringId(kIdsDefaultObjectFont))
            lf = *font.GetLogFont();
    }
    m_font = lf;
}

// The tag may hold a string or another resource that the variant has to release.
CHyperViewOb::~CHyperViewOb() { VariantClear(&m_varTag); }

// --- attachment and bindings ---

void CHyperViewOb::SetSite(CFormSite* site)
{
    // The site is only pointed at; the destructor does not delete it. Null is possible, as when
    // CopyFrom copies a form that has no site.
    m_pSite = site;
    GetTypeName(m_strObjectCode);
    // Layers are made only when there are none, so attaching a form that was loaded or copied
    // before keeps the layers it came with.
    if (!m_pLayers) {
        m_pLayers = std::make_unique<CLayerFmt>();
        m_pLayers->AddDefaultLayer();
    }
}

// Undoes PrepareRun, but only when clear is set; with FALSE the bindings stay attached. The
// declarations are passed over because PrepareRun does not attach them.
void CHyperViewOb::ResetBindings(BOOL clear)
{
    if (!clear)
        return;
    for (int i = 0; i < 11; ++i)
        if (i != kDeclarationsIndex)
            Binding(i).Detach();
}

// Ties each event binding to this object under the string id of its event. The declarations are
// not an event, so 10 of the 11 entries are attached.
void CHyperViewOb::PrepareRun()
{
    for (int i = 0; i < 11; ++i)
        if (i != kDeclarationsIndex)
            Binding(i).Attach(this, static_cast<int>(kBindings[i].nameId));
}

// Adds a record for all 11 bindings, the declarations included. Each record points at the live
// binding inside this object, so it must not be used after the form object is gone.
void CHyperViewOb::GetEventTable(CHyperRecordArray& records)
{
    for (int i = 0; i < 11; ++i) {
        auto* record = new HyperEventRecord;
        record->value = &Binding(i);
        record->eventNameId = kBindings[i].nameId;
        record->returnType = kBindings[i].kind;
        records.AddRecord(record);
    }
}

// The custom colours belong to the content of the site, not to this object, so there are none
// before SetSite.
COLORREF* CHyperViewOb::GetViewSettings()
{
    CFormSite* site = GetSite();
    return site ? site->GetContent()->GetCustomColors() : nullptr;
}

// --- layers, colours, fonts ---

CLayerFmt* CHyperViewOb::CreateLayerFmt()
{
    // Drops the present layers and leaves an empty table without a default layer; adding layers is
    // up to the caller. Pointers to the former table are no longer valid after this.
    m_pLayers = std::make_unique<CLayerFmt>();
    return m_pLayers.get();
}

COLORREF CHyperViewOb::GetBackColor() const
{
    // The value -1 means that no colour was chosen. The system colour is looked up on each call,
    // so the form follows a change of the system colours.
    return m_crColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_crColor;
}

BOOL CHyperViewOb::IsLayerVisible(int layerId) const
{
    // Without a layer table nothing is hidden, and in IsLayerLocked nothing is locked.
    return m_pLayers ? m_pLayers->GetLayerVisible(layerId) : TRUE;
}

BOOL CHyperViewOb::IsLayerLocked(int layerId) const
{
    return m_pLayers ? m_pLayers->GetLayerLocked(layerId) : FALSE;
}

// The height decides whether there is a font at all. Callers who only want that answer may pass
// null for out.
BOOL CHyperViewOb::GetFormLogFont(LOGFONT* out) const
{
    const LOGFONT* lf = m_font.GetLogFont();
    if (!lf || lf->lfHeight == 0)
        return FALSE;
    if (out)
        *out = *lf;
    return TRUE;
}

// Keeps both sizes in the range that the property list and the script setters also enforce.
// SerializeForm writes them as 16-bit words.
void CHyperViewOb::SetScrollSize(LONG width, LONG height)
{
    m_nScrollWidth = std::clamp<LONG>(width, 0, kMaxScrollSize);
    m_nScrollHeight = std::clamp<LONG>(height, 0, kMaxScrollSize);
}

// Changes the first layer with exactly this name, then refreshes the objects that carry its id.
// The result is FALSE when no layer has the name.
BOOL CHyperViewOb::SetLayerVisible(const CString& name, BOOL visible)
{
    int id = -1;
    if (m_pLayers) {
        for (int i = 0; i < m_pLayers->GetCount(); ++i) {
            CLayerRecord* record = m_pLayers->GetRecord(i);
            if (record && record->m_strName == name) {
                record->m_bVisible = visible;
                id = record->m_nId;
                break;
            }
        }
    }
    if (CFormSite* site = GetSite()) {
        const CHyperObArray& objects = site->GetContent()->GetObjects();
        for (INT_PTR i = objects.GetSize() - 1; i >= 0; --i)
            if (auto* object = DYNAMIC_DOWNCAST(CHyperOb, objects.GetAt(i)); object && object->m_nLayerId == id)
                object->OnUpdate(FALSE, 0);
    }
    return id != -1;
}

// --- refreshing ---

void CHyperViewOb::OnUpdate(BOOL redraw, int modified)
{
    CFormSite* site = GetSite();
    if (!site)
        return;
    // Only a form being designed reports a new shape; in a running form the redraw flag adds
    // nothing to the repaint below.
    if (redraw && site->Is(CFormSite::kDesigning))
        site->OnObjectEvent(CFormSite::kFormReshaped, this);
    site->InvalidateClient(nullptr, FALSE);
    // The setters for scripts pass 0 here, so a change made by a running script is not reported as
    // a modification of the form.
    if (modified)
        site->OnObjectEvent(CFormSite::kModified, nullptr);
}

void CHyperViewOb::OnUpdateResize()
{
    // The pump command goes out before the repaint is requested. ScriptPumpData sends the same
    // command without the repaint.
    if (CFormSite* site = GetSite())
        site->Running().RunFormCommand(CFormRunSite::kPumpData, 0);
    OnUpdate(TRUE, 0);
}

// --- properties ---

CPropOb* CHyperViewOb::CreateProperty(UINT propertyId, int context)
{
    // Builds a property with a fixed list of choices. The choices are filled in only for a
    // non-zero context; otherwise the property carries the member without them.
    auto combo = [&](LONG& member, std::initializer_list<std::pair<UINT, int>> choices, BOOL applyAtOnce) {
        auto* prop = new CPropCombo(member, propertyId);
        if (context)
            for (const auto& choice : choices)
                prop->AddChoiceId(choice.first, choice.second);
        prop->m_bApplyOnChange = applyAtOnce;
        return prop;
    };
    auto basic = [&](CBoundValue& binding, int kind) -> CPropOb* {
        return new CPropBasic(binding, propertyId, kind, 0);
    };
    // The property objects are made with new and passed to the caller. Null means that there is no
    // such property at present, and GetProperties then leaves it out.
    switch (propertyId) {
    case kIdsFormCode:
        return new CPropStr(m_strFormCode, propertyId, FALSE, 0);
    case kIdsAutoRecord:
        return combo(m_nAutoRecord, {{kIdsChoiceNo, 0}, {kIdsChoiceYes, 1}, {kIdsChoiceDetach, 2}}, FALSE);
    case kIdsReportLock:
        return combo(m_nReportLock, {{kIdsChoiceNo, 0}, {kIdsChoiceYes, 1}}, FALSE);
    case kIdsPrintScale:
        return new CPropDbl(m_dPrintScale, propertyId, FALSE, 0.0, 0.0);
    case kIdsScrollBars:
        return combo(m_nScrollBars, {{kIdsChoiceNo, 0}, {kIdsChoiceYes, 1}}, TRUE);
    case kIdsScrollWidth:
        // Archived in 16 bits: what is set must read back.
        return new CPropLong(m_nScrollWidth, propertyId, TRUE, 0, kMaxScrollSize);
    case kIdsScrollHeight:
        return new CPropLong(m_nScrollHeight, propertyId, TRUE, 0, kMaxScrollSize);
    case kIdsColor: {
        auto* prop = new CPropCustColor(m_crColor, propertyId);
        prop->m_bApplyOnChange = TRUE;
        return prop;
    }
    case kIdsInitialize:
        return basic(m_bvInitialize, 24);
    case kIdsTerminate:
        return basic(m_bvTerminate, 24);
    case kIdsClick:
        return basic(m_bvClick, 24);
    case kIdsDeclarations: {
        // The kind is 0 here and 24 for the events, the same values as in kBindings; the two
        // places must agree. The page is set explicitly because this entry differs in kind from
        // the events.
        CPropOb* prop = basic(m_bvDeclarations, 0);
        prop->m_nPage = kPropPageEvents;
        return prop;
    }
    case kIdsCursorPointer: {
        auto* prop = new CPropCombo(m_nCursorPointer, propertyId);
        // As with the other combos, the list is filled only when a context is given.
        if (context)
            FillCursorList(prop);
        return prop;
    }
    case kIdsFont: {
        auto* prop = new CPropFont(m_font, propertyId);
        prop->m_bApplyOnChange = TRUE;
        return prop;
    }
    case kIdsToolTipText:
        return new CPropStr(m_strToolTipText, propertyId, FALSE, 0);
    case kIdsHelpContextID:
        return new CPropLong(m_nHelpContextID, propertyId, FALSE, 0, 0);
    case kIdsViewLayers:
        // The property edits an existing layer table, so there is nothing to offer before SetSite
        // or loading has made one.
        if (!m_pLayers)
            return nullptr;
        return new CPropLayer(*m_pLayers, propertyId);
    case kIdsTag:
        return new CPropStr(m_strTag, propertyId, FALSE, 0);
    case kIdsDblClick:
        return basic(m_bvDblClick, 24);
    case kIdsMouseDown:
        return basic(m_bvMouseDown, 24);
    case kIdsMouseMove:
        return basic(m_bvMouseMove, 24);
    case kIdsMouseUp:
        return basic(m_bvMouseUp, 24);
    case kIdsDragOver:
        return basic(m_bvDragOver, 24);
    case kIdsDragDrop:
        return basic(m_bvDragDrop, 24);
    case kIdsDragEnter:
        return basic(m_bvDragEnter, 24);
    default:
        return nullptr;
    }
}

void CHyperViewOb::GetProperties(CObArray& list, int context)
{
    // AutoRecord and ReportLock are listed only when the site has a server.
    const BOOL withServer = GetSite() && GetSite()->GetServer();
    // This is the order in which the properties are listed. A new property needs its id here as
    // well as a case in CreateProperty; with only one of the two it does not appear in the list.
    static constexpr UINT kOrder[] = {
        kIdsFormCode,   kIdsAutoRecord,  kIdsReportLock,   kIdsPrintScale,  kIdsScrollBars, kIdsScrollWidth,
        kIdsScrollHeight, kIdsColor,     kIdsInitialize,   kIdsTerminate,   kIdsClick,      kIdsDeclarations,
        kIdsCursorPointer, kIdsFont,     kIdsToolTipText,  kIdsHelpContextID, kIdsViewLayers, kIdsTag,
        kIdsDblClick,   kIdsMouseDown,   kIdsMouseMove,    kIdsMouseUp,     kIdsDragOver,   kIdsDragDrop,
        kIdsDragEnter,
    };
    for (UINT id : kOrder) {
        if ((id == kIdsAutoRecord || id == kIdsReportLock) && !withServer)
            continue;
        if (CPropOb* prop = CreateProperty(id, context))
            list.Add(prop);
    }
}

// --- archive ---

void CHyperViewOb::SerializeForm(CArchive& ar)
{
    // Storing writes the complete current layout, while loading accepts older ones by version.
    // Both halves must name the fields in the same order, and a new field belongs at the end
    // behind a higher version, or existing files are read out of step.
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crColor) << m_nAutoRecord << m_nReportLock << m_dPrintScale << m_dwLookFlag;
        // The sizes are cut to 16 bits: 70000 would be stored as 4464. The limits applied where
        // they are set are there to prevent this.
        ar << m_nScrollBars << static_cast<WORD>(m_nScrollWidth) << static_cast<WORD>(m_nScrollHeight);
        // Bindings 0 to 3 are written here, 4 to 7 and 8 to 10 further down, each group behind its
        // own byte. Reordering kBindings would load procedures into the wrong events.
        for (int i = 0; i <= kDeclarationsIndex; ++i)
            Binding(i).Serialize(ar);
        m_font.Serialize(ar);
        ar << m_nCursorPointer << m_strToolTipText << m_nHelpContextID << m_strFormCode;
        if (m_pLayers) {
            m_pLayers->Serialize(ar);
        } else {
            // An empty table is written in place of a missing one, because the reader expects
            // layers at this point. On loading, the empty table gets a default layer.
            CLayerFmt none;
            none.Serialize(ar);
        }
        ar << m_strTag;
        // A byte of 1 tells the reader that the next group of bindings follows; after a 0 it skips
        // the group.
        ar << static_cast<BYTE>(1);
        for (int i = kDeclarationsIndex + 1; i < 8; ++i)
            Binding(i).Serialize(ar);
        ar << static_cast<BYTE>(1);
        for (int i = 8; i < 11; ++i)
            Binding(i).Serialize(ar);
        return;
    }

    // Read into a DWORD first, as it was written, and then assigned to the colour member.
    DWORD color = 0;
    if (!tag.Read()) {
        // Files from before the tag: the colour, then sections behind markers.
        ar >> color;
        m_crColor = color;
        // Each section is optional. When its marker is absent, the members keep the values they
        // had before loading.
        if (ProbeArchiveMarker(ar, kMarkerAutoRecord))
            ar >> m_nAutoRecord;
        if (ProbeArchiveMarker(ar, kMarkerReportLock))
            ar >> m_nReportLock >> m_dPrintScale;
        if (ProbeArchiveMarker(ar, kMarkerLookFlag))
            ar >> m_dwLookFlag;
        // These files hold no bindings, font or layers. A form loaded this way gets its default
        // layer from SetSite if it has none.
        return;
    }
    // Each version adds to the one before. A version 2 file gives colour, scrolling, the first
    // four bindings, the font and the texts; its layers are then the default one, and the tag and
    // the other bindings stay as they were.
    const int version = tag.GetVersion();
    ar >> color >> m_nAutoRecord >> m_nReportLock >> m_dPrintScale >> m_dwLookFlag;
    m_crColor = color;
    if (version >= 1) {
        // The members are LONG but the file holds words. Reading straight into the members would
        // take four bytes each and shift everything after them.
        WORD width = 0;
        WORD height = 0;
        ar >> m_nScrollBars >> width >> height;
        m_nScrollWidth = width;
        m_nScrollHeight = height;
    }
    if (version >= 2) {
        for (int i = 0; i <= kDeclarationsIndex; ++i)
            Binding(i).Serialize(ar);
        m_font.Serialize(ar);
        ar >> m_nCursorPointer >> m_strToolTipText >> m_nHelpContextID >> m_strFormCode;
    }
    // Done for every version, so that layers are read into an empty table and files older than
    // version 3 get past the check below with a default layer.
    CreateLayerFmt();
    if (version >= 3)
        m_pLayers->Serialize(ar);
    if (m_pLayers->GetCount() == 0)
        m_pLayers->AddDefaultLayer();
    if (version >= 4) {
        ar >> m_strTag;
        BYTE more = 0;
        ar >> more;
        if (more)
            for (int i = kDeclarationsIndex + 1; i < 8; ++i)
                Binding(i).Serialize(ar);
        ar >> more;
        if (more)
            for (int i = 8; i < 11; ++i)
                Binding(i).Serialize(ar);
    }
}

// --- copies ---

void CHyperViewOb::CopyFrom(const CHyperViewOb* other)
{
    // Copying onto itself must stop here: CreateLayerFmt below would throw away the very layers
    // that are to be copied.
    if (!other || other == this)
        return;
    m_crColor = other->m_crColor;
    m_dwLookFlag = other->m_dwLookFlag;
    m_nAutoRecord = other->m_nAutoRecord;
    m_nReportLock = other->m_nReportLock;
    m_dPrintScale = other->m_dPrintScale;
    m_nScrollBars = other->m_nScrollBars;
    m_nScrollWidth = other->m_nScrollWidth;
    m_nScrollHeight = other->m_nScrollHeight;
    for (int i = 0; i < 11; ++i)
        Binding(i) = other->Binding(i);
    m_font = other->m_font;
    m_nCursorPointer = other->m_nCursorPointer;
    // The whole tool tip: copies also make the undo steps, and a cut one
    // would come back shortened.
    m_strToolTipText = other->m_strToolTipText;
    m_nHelpContextID = other->m_nHelpContextID;
    m_strFormCode = other->m_strFormCode;
    // The copy gets a table of its own, so that showing or hiding a layer in one form does not
    // touch the other.
    CreateLayerFmt();
    if (other->m_pLayers)
        m_pLayers->CopyFrom(other->m_pLayers.get());
    m_strTag = other->m_strTag;
    m_varTag = other->m_varTag;
    // Comes last, after the layers exist, so that SetSite does not add a default layer to the
    // copied ones. The copy shares the site of its source until someone sets another.
    SetSite(other->GetSite());
}

CHyperViewOb* CHyperViewOb::Clone() const
{
    // The runtime class is that of the actual object, so a derived form gives a clone of its own
    // class. CopyFrom is called with the type of this class, whatever the object made.
    CObject* made = GetRuntimeClass()->CreateObject();
    auto* copy = DYNAMIC_DOWNCAST(CHyperViewOb, made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(this);
    return copy;
}

// --- events ---

int CHyperViewOb::RunBinding(CBoundValue& binding, DISPPARAMS* args)
{
    // The common gate for the events: 0 comes back when there is no site or no procedure.
    // Otherwise the result is that of RunEventProcedure.
    CFormSite* site = GetSite();
    if (!site || binding.IsEmpty())
        return 0;
    return site->Running().RunEventProcedure(&binding, args);
}

int CHyperViewOb::FireClick() { return RunBinding(m_bvClick, nullptr); }

int CHyperViewOb::FireDblClick() { return RunBinding(m_bvDblClick, nullptr); }

int CHyperViewOb::FireInitialize() { return RunBinding(m_bvInitialize, nullptr); }

int CHyperViewOb::FireTerminate() { return RunBinding(m_bvTerminate, nullptr); }

int CHyperViewOb::FireMouseMove(int button, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    // RunBinding tests this as well, but here it saves building the arguments for every mouse move
    // on a form that has no procedure for it.
    if (!site || m_bvMouseMove.IsEmpty())
        return 0;
    // The arguments are owned here and live until the procedure has returned.
    std::unique_ptr<CEventArgs> args(MakeMouseArgs(*site, nullptr, button, keyState, x, y));
    return RunBinding(m_bvMouseMove, args.get());
}

int CHyperViewOb::FireMouseDown(int button, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    if (!site || m_bvMouseDown.IsEmpty())
        return 0;
    std::unique_ptr<CEventArgs> args(MakeMouseArgs(*site, nullptr, button, keyState, x, y));
    return RunBinding(m_bvMouseDown, args.get());
}

int CHyperViewOb::FireMouseUp(int button, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    if (!site || m_bvMouseUp.IsEmpty())
        return 0;
    std::unique_ptr<CEventArgs> args(MakeMouseArgs(*site, nullptr, button, keyState, x, y));
    return RunBinding(m_bvMouseUp, args.get());
}

int CHyperViewOb::FireDragOver(IOfferedData* data, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    // The empty binding is not tested here; RunDragOver receives the binding as it is.
    return site ? RunDragOver(*site, m_bvDragOver, nullptr, data, keyState, x, y) : 0;
}

// The result says whether a procedure was there to take the drop, not what it returned: TRUE when
// one is bound, 0 otherwise. The key state is not passed on; the arguments get 0 for it.
int CHyperViewOb::FireDragDrop(IOfferedData* data, DWORD keyState, int x, int y, LONG* effect)
{
    (void)keyState;
    CFormSite* site = GetSite();
    if (!site || m_bvDragDrop.IsEmpty())
        return 0;
    LONG local = 0;
    // The arguments need a place for the effect even when the caller does not want it, so a local
    // takes its part.
    LONG* target = effect ? effect : &local;
    std::unique_ptr<CEventArgs> args(MakeDragArgs(*site, nullptr, data, 0, x, y, target, nullptr));
    RunBinding(m_bvDragDrop, args.get());
    return TRUE;
}

int CHyperViewOb::FireDragEnter(IOfferedData* data, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    if (!site || m_bvDragEnter.IsEmpty())
        return 0;
    // Unlike a drop, entering has no effect to report, and the result of the procedure itself is
    // returned.
    std::unique_ptr<CEventArgs> args(MakeDragArgs(*site, nullptr, data, keyState, x, y, nullptr, nullptr));
    return RunBinding(m_bvDragEnter, args.get());
}

// --- Tag ---

void CHyperViewOb::GetTag(VARIANT* out) const
{
    // The target is cleared first, so it must be a valid variant on entry. A value set by SetTag
    // comes first; with none, the text that the property list and the archive work on is returned
    // as a string.
    VariantClear(out);
    if (m_varTag.vt != VT_EMPTY) {
        VariantCopy(out, &m_varTag);
        return;
    }
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocString(m_strTag);
}

void CHyperViewOb::SetTag(const VARIANT& value)
{
    const VARIANT& v = VariantDeref(value);
    if (v.vt == VT_BSTR) {
        // The text is saved before the old value is cleared, since the incoming value may be the
        // tag itself. A null string counts as empty text.
        m_strTag = v.bstrVal ? *v.bstrVal : CString();
        VariantClear(&m_varTag);
        m_varTag.vt = VT_BSTR;
        m_varTag.bstrVal = SysAllocString(m_strTag);
        return;
    }
    // Values of other types are kept only in m_varTag. The archive writes m_strTag, so a number
    // set by a script lasts no longer than the form object and its copies.
    m_varTag = v;
}

// --- open forms ---

CFormSite* CHyperViewOb::FindOpenForm(const CString& name)
{
    // Looks through the running views for a form in its own window that is not being designed, and
    // returns the first whose form code matches. Case is ignored, so "orders" finds "ORDERS".
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i) {
        auto* site = dynamic_cast<CFormSite*>(views.GetAt(i));
        if (!site || !site->Is(CFormSite::kWindowed) || site->Is(CFormSite::kDesigning))
            continue;
        const CHyperViewOb* form = site->GetContent()->GetFormOb();
        if (form && HyperCompareNoCase(form->m_strFormCode, name) == 0)
            return site;
    }
    return nullptr;
}

// --- script members ---

HRESULT CHyperViewOb::ScriptIsFormOpen(ScriptCall& call)
{
    CString name;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &name);
    if (FAILED(hr))
        return hr;
    return call.Return(FindOpenForm(name) != nullptr);
}

HRESULT CHyperViewOb::ScriptFormFind(ScriptCall& call)
{
    CString name;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &name);
    if (FAILED(hr))
        return hr;
    CFormSite* site = FindOpenForm(name);
    // When no form matches, the result is made from a null proxy and the call still succeeds, so a
    // script has to test what it gets.
    IScriptObject* proxy = site ? site->Running().GetScriptProxy() : nullptr;
    ScriptValue(proxy).Detach(&call.Result());
    // Gives back the reference obtained from GetScriptProxy.
    if (proxy)
        proxy->Release();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptOnUpdateResize(ScriptCall& call)
{
    (void)call;
    OnUpdateResize();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptPumpData(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunFormCommand(CFormRunSite::kPumpData, 0);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptGUIEvent(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunFormCommand(CFormRunSite::kGUIEvent, 0);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptRecord(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunFormCommand(CFormRunSite::kRecord, TRUE);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptCancel(ScriptCall& call)
{
    (void)call;
    CFormSite* site = GetSite();
    if (!site)
        return S_OK;
    CDocument* document = site->GetFormDocument();
    // Asked before anything is closed. If the user cancels the question about saving, the form
    // stays open, and the script sees success all the same.
    if (document && !document->SaveModified())
        return S_OK;
    site->Running().RunFormCommand(CFormRunSite::kCloseForm, TRUE);
    // Only a form with its own window has a frame to close; for others the close command is all
    // that is sent.
    if (site->Is(CFormSite::kWindowed))
        site->Window().CloseFrameWindow();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptOpenDoc(ScriptCall& call)
{
    CString path;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &path);
    if (FAILED(hr))
        return hr;
    CFormSite* site = GetSite();
    if (!site)
        return S_OK;
    // The current form closes only once the other one opened: a path that
    // does not open leaves the user where they were.
    const BOOL opened = !path.IsEmpty() && site->Running().RunFormCommand(CFormRunSite::kOpenDocument, 0, path);
    // In single-document mode no separate close command is sent for this form.
    if (opened && !site->Running().IsSingleDocument())
        site->Running().RunFormCommand(CFormRunSite::kCloseForm, FALSE);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptGetFont(ScriptCall& call)
{
    return call.Return(m_font.FormatText());
}

HRESULT CHyperViewOb::ScriptPutFont(ScriptCall& call)
{
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (FAILED(hr))
        return hr;
    // Reached only when the value could be turned into text, so a failed conversion leaves the
    // font and the display untouched.
    m_font.SetFromString(text);
    OnUpdate(TRUE, 0);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptGetAutoRecord(ScriptCall& call) { return call.Return(m_nAutoRecord); }
// Like the other setters in this group, it stores the number as given, with no check against the
// choices of the property list and no repaint.
HRESULT CHyperViewOb::ScriptPutAutoRecord(ScriptCall& call) { return PutLong(call, m_nAutoRecord); }
HRESULT CHyperViewOb::ScriptGetReportLock(ScriptCall& call) { return call.Return(m_nReportLock); }
HRESULT CHyperViewOb::ScriptPutReportLock(ScriptCall& call) { return PutLong(call, m_nReportLock); }
HRESULT CHyperViewOb::ScriptGetCursorPointer(ScriptCall& call) { return call.Return(m_nCursorPointer); }
HRESULT CHyperViewOb::ScriptPutCursorPointer(ScriptCall& call) { return PutLong(call, m_nCursorPointer); }
HRESULT CHyperViewOb::ScriptGetHelpContextID(ScriptCall& call) { return call.Return(m_nHelpContextID); }
HRESULT CHyperViewOb::ScriptPutHelpContextID(ScriptCall& call) { return PutLong(call, m_nHelpContextID); }

HRESULT CHyperViewOb::ScriptGetPrintScale(ScriptCall& call)
{
    return call.Return(m_dPrintScale);
}

HRESULT CHyperViewOb::ScriptPutPrintScale(ScriptCall& call)
{
    double value = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &value);
    // No limits are applied to the scale, and a failed conversion keeps the old one.
    if (SUCCEEDED(hr))
        m_dPrintScale = value;
    return hr;
}

// Returns the stored value, so a form without a chosen colour gives -1 and not the system colour
// that GetBackColor would supply. Putting -1 back restores that state.
HRESULT CHyperViewOb::ScriptGetColor(ScriptCall& call) { return call.Return(static_cast<LONG>(m_crColor)); }

HRESULT CHyperViewOb::ScriptPutColor(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_crColor = static_cast<COLORREF>(value);
    OnUpdate(TRUE, 0);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptGetScrollBars(ScriptCall& call) { return call.Return(m_nScrollBars); }

HRESULT CHyperViewOb::ScriptPutScrollBars(ScriptCall& call)
{
    // Scroll bars and scroll sizes affect the layout, so a successful change goes through
    // OnUpdateResize, which also pumps the data, and not through OnUpdate alone.
    const HRESULT hr = PutLong(call, m_nScrollBars);
    if (SUCCEEDED(hr))
        OnUpdateResize();
    return hr;
}

HRESULT CHyperViewOb::ScriptGetScrollWidth(ScriptCall& call) { return call.Return(m_nScrollWidth); }

HRESULT CHyperViewOb::ScriptPutScrollWidth(ScriptCall& call)
{
    // A script that puts -1 gets no error and reads back 0.
    const HRESULT hr = PutBounded(call, m_nScrollWidth, 0, kMaxScrollSize);
    if (SUCCEEDED(hr))
        OnUpdateResize();
    return hr;
}

HRESULT CHyperViewOb::ScriptGetScrollHeight(ScriptCall& call) { return call.Return(m_nScrollHeight); }

HRESULT CHyperViewOb::ScriptPutScrollHeight(ScriptCall& call)
{
    const HRESULT hr = PutBounded(call, m_nScrollHeight, 0, kMaxScrollSize);
    if (SUCCEEDED(hr))
        OnUpdateResize();
    return hr;
}

HRESULT CHyperViewOb::ScriptGetToolTipText(ScriptCall& call)
{
    return call.Return(m_strToolTipText);
}

HRESULT CHyperViewOb::ScriptPutToolTipText(ScriptCall& call)
{
    // The text is converted straight into the member, and no repaint is requested.
    return ScriptToString(call.Value(), &m_strToolTipText);
}

HRESULT CHyperViewOb::ScriptGetLayer(ScriptCall& call)
{
    CString name;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &name);
    if (FAILED(hr))
        return hr;
    // An unknown layer name gives False, the same answer as a hidden layer.
    BOOL visible = FALSE;
    if (m_pLayers)
        for (int i = 0; i < m_pLayers->GetCount(); ++i)
            if (CLayerRecord* record = m_pLayers->GetRecord(i); record && record->m_strName == name) {
                visible = record->m_bVisible;
                break;
            }
    return call.Return(visible != FALSE);
}

HRESULT CHyperViewOb::ScriptPutLayer(ScriptCall& call)
{
    CString name;
    HRESULT hr = ScriptToString(call.ArgValue(0), &name);
    if (FAILED(hr))
        return hr;
    bool visible = false;
    hr = ScriptToBool(call.Value(), &visible);
    if (FAILED(hr))
        return hr;
    // The result is not passed on, so a script gets success for a name that no layer has.
    SetLayerVisible(name, visible ? TRUE : FALSE);
    return S_OK;
}

HRESULT CHyperViewOb::ScriptRunInitialize(ScriptCall& call)
{
    (void)call;
    // Runs the bound procedure just as the event would; its result is dropped, and with no
    // procedure bound the call does nothing.
    FireInitialize();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptRunTerminate(ScriptCall& call)
{
    (void)call;
    FireTerminate();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptRunClick(ScriptCall& call)
{
    (void)call;
    FireClick();
    return S_OK;
}

HRESULT CHyperViewOb::ScriptGetTag(ScriptCall& call)
{
    // GetTag clears the result variant before it fills it.
    GetTag(&call.Result());
    return S_OK;
}

HRESULT CHyperViewOb::ScriptPutTag(ScriptCall& call)
{
    // SetTag follows references itself, so a variable passed by reference is stored by its value.
    SetTag(call.Value());
    return S_OK;
}
