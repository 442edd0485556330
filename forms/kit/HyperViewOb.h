#pragma once
// The form object of a view: one per form. It holds what belongs to the form
// as a whole (colour, scroll area, print scale, record behaviour, cursor,
// help context, tool tip, Tag, font, layers, the form's name), the form's
// own event procedures and its declarations section, and it is the object
// the form's script knows as "TheView". The run view creates it, keeps it
// for the life of the form, archives it and shows it in the properties box
// when no object is selected.

#include "forms/kit/PropertyIds.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/script/BoundValue.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/Variant.h"

#include <memory>

class CLayerFmt;
class IOfferedData;

// The strings of the form object's and frame object's type names.
constexpr UINT kIdsFormTypeName = 26688;  // "TheView"
constexpr UINT kIdsFrameTypeName = 26689; // "TheFrame"

class CHyperViewOb : public CHyperBaseOb {
    DECLARE_SERIAL(CHyperViewOb)
public:
    // The layout version the form part is written with.
    static constexpr int kArchiveVersion = 4;
    // The markers of the optional sections of untagged files.
    static constexpr DWORD kMarkerAutoRecord = 0x33333333u;
    static constexpr DWORD kMarkerReportLock = 0x22222222u;
    static constexpr DWORD kMarkerLookFlag = 0x44444444u;
    // The scroll sizes are archived in 16 bits.
    static constexpr LONG kMaxScrollSize = 0xFFFF;

    // The property ids (string ids of the names).
    static constexpr UINT kIdsFormCode = 26685;
    static constexpr UINT kIdsAutoRecord = 27293;
    static constexpr UINT kIdsReportLock = 27294;
    static constexpr UINT kIdsPrintScale = 27295;
    static constexpr UINT kIdsScrollBars = 27282;
    static constexpr UINT kIdsScrollWidth = 27283;
    static constexpr UINT kIdsScrollHeight = 27284;
    static constexpr UINT kIdsColor = 27152;
    static constexpr UINT kIdsInitialize = kIdsPropInitialize;
    static constexpr UINT kIdsTerminate = 27263;
    static constexpr UINT kIdsClick = kIdsPropClick;
    static constexpr UINT kIdsDeclarations = 27286;
    static constexpr UINT kIdsCursorPointer = kIdsPropCursorPointer;
    static constexpr UINT kIdsFont = kIdsPropFont;
    static constexpr UINT kIdsToolTipText = kIdsPropToolTipText;
    static constexpr UINT kIdsHelpContextID = kIdsPropHelpContextID;
    static constexpr UINT kIdsViewLayers = 27454;
    static constexpr UINT kIdsTag = kIdsPropTag;
    static constexpr UINT kIdsDblClick = kIdsPropDblClick;
    static constexpr UINT kIdsMouseDown = kIdsPropMouseDown;
    static constexpr UINT kIdsMouseMove = kIdsPropMouseMove;
    static constexpr UINT kIdsMouseUp = kIdsPropMouseUp;
    static constexpr UINT kIdsDragOver = kIdsPropDragOver;
    static constexpr UINT kIdsDragDrop = kIdsPropDragDrop;
    static constexpr UINT kIdsDragEnter = 27470;
    // Choices and button captions.
    static constexpr UINT kIdsChoiceNo = ::kIdsChoiceNo;
    static constexpr UINT kIdsChoiceYes = ::kIdsChoiceYes;
    static constexpr UINT kIdsChoiceDetach = 27292; // "2 - Detach"
    static constexpr UINT kIdsColorButton = kIdsColourButton;
    static constexpr UINT kIdsBasicButton = ::kIdsBasicButton;
    static constexpr UINT kIdsFontButton = ::kIdsFontButton;
    static constexpr UINT kIdsLayersButton = ::kIdsLayersButton;

    // DISPIDs of the script members.
    enum : DISPID {
        kDispidIsFormOpen = 1281,
        kDispidFormFind = 1282,
        kDispidOnUpdateResize = 1283,
        kDispidOnUpdate = 1284,
        kDispidPumpData = 1285,
        kDispidGUIEvent = 1286,
        kDispidRecord = 1287,
        kDispidCancel = 1288,
        kDispidOpenDoc = 1289,
        kDispidAutoRecord = 1290,
        kDispidReportLock = 1291,
        kDispidPrintScale = 1292,
        kDispidCursorPointer = 1293,
        kDispidHelpContextID = 1294,
        kDispidScrollBars = 1295,
        kDispidScrollWidth = 1296,
        kDispidScrollHeight = 1297,
        kDispidToolTipText = 1298,
        kDispidLayer = 1299,
        kDispidRunInitialize = 1300,
        kDispidRunTerminate = 1301,
        kDispidRunClick = 1302,
        kDispidTag = 1303,
        kDispidFont = -512,
        kDispidColor = -501,
    };

    CHyperViewOb();
    ~CHyperViewOb() override;
    CHyperViewOb(const CHyperViewOb&) = delete;
    CHyperViewOb& operator=(const CHyperViewOb&) = delete;

    void Serialize(CArchive& ar) override { SerializeForm(ar); }

    // --- the bases' slots ---
    CString GetCaptionText() const override { return m_strFormCode; }
    BOOL SerializeDefaults(int mode) override
    {
        (void)mode;
        return FALSE;
    }
    // Designing and with `redraw`: the zoom within its limits again, no
    // selection, the objects back inside the form. Always: the view is
    // repainted. `modified` marks the document.
    void OnUpdate(BOOL redraw, int modified) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    BOOL GetViewRect(RECT& out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL GetDeviceRect(RECT& out) override
    {
        (void)out;
        return FALSE;
    }
    COLORREF GetFormBackColor() const override { return 0xFFFFFF; }
    COLORREF* GetViewSettings() override;
    // Nothing: the form copies itself through the overload below.
    void CopyFrom(CHyperBaseOb* source) override { (void)source; }
    // With `clear`, detaches the ten event bindings (not the declarations).
    void ResetBindings(BOOL clear) override;
    // Attaches the ten event bindings to this object under their name ids.
    void PrepareRun() override;
    // One record per binding, "(Declarations)" with kind 0.
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsFormTypeName); }
    int IsFormObject() const override { return 1; }
    // Stores the view, takes the code "TheView"; a form without layers gets
    // its list with the default layer.
    void SetSite(CFormSite* site) override;

    // --- the form object's own slots ---
    virtual void SerializeForm(CArchive& ar);
    // Copies every member of `other` (the whole tool tip, the Tag variant
    // too), then attaches itself to the other's view.
    virtual void CopyFrom(const CHyperViewOb* other);
    // A new object of the same class, a copy of this one.
    virtual CHyperViewOb* Clone() const;
    // The events; 0 when the procedure is empty or the form has no view.
    virtual int FireClick();
    virtual int FireDblClick();
    virtual int FireMouseMove(int button, DWORD keyState, int x, int y);
    virtual int FireMouseDown(int button, DWORD keyState, int x, int y);
    virtual int FireMouseUp(int button, DWORD keyState, int x, int y);
    // TRUE when the effect the procedure leaves (the view's proposed one
    // when it is empty) is not 0.
    virtual int FireDragOver(IOfferedData* data, DWORD keyState, int x, int y);
    // `effect` (or none) gets the procedure's Effect; TRUE when DragDrop is not empty.
    virtual int FireDragDrop(IOfferedData* data, DWORD keyState, int x, int y, LONG* effect = nullptr);
    virtual int FireDragEnter(IOfferedData* data, DWORD keyState, int x, int y);
    virtual int FireInitialize();
    virtual int FireTerminate();
    // A new empty layer list replaces the current one.
    virtual CLayerFmt* CreateLayerFmt();
    virtual CLayerFmt* GetLayerFmt() const { return m_pLayers.get(); }
    // Color, or the button face for -1.
    virtual COLORREF GetBackColor() const;

    // --- what objects and the view read ---
    // FALSE for a layer that does not exist; TRUE without a layer list.
    BOOL IsLayerVisible(int layerId) const;
    BOOL IsLayerLocked(int layerId) const;
    // The form's font when its height is not 0; FALSE otherwise.
    BOOL GetFormLogFont(LOGFONT* out) const;
    // The scroll size as the view takes it.
    CSize GetFormSize() const { return CSize(m_nScrollWidth, m_nScrollHeight); }
    // Set within 0..65535, as archived.
    void SetScrollSize(LONG width, LONG height);
    // The binding table: member, name id, kind (24: a Sub, 0: declarations).
    struct BindingEntry {
        CBoundValue CHyperViewOb::*member;
        UINT nameId;
        int kind;
    };
    static const BindingEntry kBindings[11];
    CBoundValue& Binding(int index) { return this->*kBindings[index].member; }
    const CBoundValue& Binding(int index) const { return this->*kBindings[index].member; }

    // --- script ---
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptIsFormOpen(ScriptCall& call);
    HRESULT ScriptFormFind(ScriptCall& call);
    HRESULT ScriptOnUpdateResize(ScriptCall& call);
    HRESULT ScriptPumpData(ScriptCall& call);
    HRESULT ScriptGUIEvent(ScriptCall& call);
    HRESULT ScriptRecord(ScriptCall& call);
    HRESULT ScriptCancel(ScriptCall& call);
    HRESULT ScriptOpenDoc(ScriptCall& call);
    HRESULT ScriptGetFont(ScriptCall& call);
    HRESULT ScriptPutFont(ScriptCall& call);
    HRESULT ScriptGetAutoRecord(ScriptCall& call);
    HRESULT ScriptPutAutoRecord(ScriptCall& call);
    HRESULT ScriptGetReportLock(ScriptCall& call);
    HRESULT ScriptPutReportLock(ScriptCall& call);
    HRESULT ScriptGetPrintScale(ScriptCall& call);
    HRESULT ScriptPutPrintScale(ScriptCall& call);
    HRESULT ScriptGetCursorPointer(ScriptCall& call);
    HRESULT ScriptPutCursorPointer(ScriptCall& call);
    HRESULT ScriptGetHelpContextID(ScriptCall& call);
    HRESULT ScriptPutHelpContextID(ScriptCall& call);
    HRESULT ScriptGetColor(ScriptCall& call);
    HRESULT ScriptPutColor(ScriptCall& call);
    HRESULT ScriptGetScrollBars(ScriptCall& call);
    HRESULT ScriptPutScrollBars(ScriptCall& call);
    HRESULT ScriptGetScrollWidth(ScriptCall& call);
    HRESULT ScriptPutScrollWidth(ScriptCall& call);
    HRESULT ScriptGetScrollHeight(ScriptCall& call);
    HRESULT ScriptPutScrollHeight(ScriptCall& call);
    HRESULT ScriptGetToolTipText(ScriptCall& call);
    HRESULT ScriptPutToolTipText(ScriptCall& call);
    HRESULT ScriptGetLayer(ScriptCall& call);
    HRESULT ScriptPutLayer(ScriptCall& call);
    HRESULT ScriptRunInitialize(ScriptCall& call);
    HRESULT ScriptRunTerminate(ScriptCall& call);
    HRESULT ScriptRunClick(ScriptCall& call);
    HRESULT ScriptGetTag(ScriptCall& call);
    HRESULT ScriptPutTag(ScriptCall& call);

    // The Layer set of scripts: the named layer's visible flag; every object
    // on it is refreshed. FALSE when no layer has that name.
    BOOL SetLayerVisible(const CString& name, BOOL visible);
    // The Tag as scripts see it, and as they set it.
    void GetTag(VARIANT* out) const;
    void SetTag(const VARIANT& value);
    // The open running form whose (FormCode) is `name` (any case); null when none.
    static CFormSite* FindOpenForm(const CString& name);

    // --- members, in their archived meaning ---
    LONG m_nAutoRecord = 2;
    LONG m_nReportLock = 0;
    double m_dPrintScale = 1.0;
    LONG m_nScrollBars = 0;
    LONG m_nScrollWidth = 650;
    LONG m_nScrollHeight = 800;
    COLORREF m_crColor = static_cast<COLORREF>(-1);
    // No property and no script name; 0 makes combo boxes 2 pixels smaller.
    DWORD m_dwLookFlag = 0xFFFF;
    CBoundValue m_bvInitialize;
    CBoundValue m_bvTerminate;
    CBoundValue m_bvClick;
    CBoundValue m_bvDeclarations;
    CHyperLogFont m_font;
    LONG m_nCursorPointer = 0;
    CString m_strToolTipText;
    LONG m_nHelpContextID = 0;
    CString m_strFormCode;
    std::unique_ptr<CLayerFmt> m_pLayers;
    CString m_strTag;
    ScriptValue m_varTag; // never archived
    CBoundValue m_bvDblClick;
    CBoundValue m_bvMouseDown;
    CBoundValue m_bvMouseMove;
    CBoundValue m_bvMouseUp;
    CBoundValue m_bvDragOver;
    CBoundValue m_bvDragDrop;
    CBoundValue m_bvDragEnter;

private:
    // Runs a binding through the view; 0 without a view.
    int RunBinding(CBoundValue& binding, DISPPARAMS* args);
    void OnUpdateResize();
};
