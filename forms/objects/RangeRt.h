#pragma once
// What the slider and the spinner on a run-time variable share over their
// form objects: the value variable (ValueID), the two bounds of the range
// (each a constant, a script expression or a run-time variable: "0.0" and
// "100.0" to start with), the help hot spot, and how these are archived,
// copied, attached for a run and let go after it. Files know only the two
// classes: this one registers no class of its own.

#include "forms/objects/SliderOb.h"
#include "forms/objects/SpinnerOb.h"

class CHotSpotOb;
class CHyperRecordArray;
class CHyperServer;
class CVarGet;

template <class Base>
class CRangeRt : public Base {
public:
    // Stopping forgets the variable and detaches the bounds.
    void ResetBindings(BOOL clear) override;
    // The bounds, as script functions answering the bounds' type.
    void GetEventTable(CHyperRecordArray& records) override;
    // The help hot spot, when the object carries one.
    void BuildHotSpots() override;
    // A press on the help hot spot opens the variable's help topic.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;

    HRESULT ScriptGetValueID(ScriptCall& call);
    // A new variable: the run is prepared again, the view busy meanwhile.
    HRESULT ScriptPutValueID(ScriptCall& call);

    int m_nHelpButton = 0;     // 1: a help hot spot (archived and copied; no property sets the spinner's)
    int m_nValueID = 0;
    CBoundValue m_bvMinimumEq; // constant "0.0"
    CBoundValue m_bvMaximumEq; // constant "100.0"
    CVarGet* m_pValueVar = nullptr; // not owned; found when a run starts

protected:
    // `boundType`: what the bounds answer (VT_R8, VT_I4).
    explicit CRangeRt(VARTYPE boundType);
    // The help button, the variable and the two bounds, in this order.
    void SerializeBounds(CArchive& ar);
    // The range, the value and the part above of `other`.
    void CopyBoundsFrom(const CRangeRt& other);
    // Finds the variable (with a server, answered) and attaches the bounds.
    CHyperServer* AttachBounds();

private:
    const VARTYPE m_vtBound;
};

extern template class CRangeRt<CSliderOb>;
extern template class CRangeRt<CSpinnerOb>;
