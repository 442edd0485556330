#pragma once
// Resizable dialogs. CNSFlexDialog moves and sizes the controls it was given
// as the dialog grows: per direction, a control's near edge (left, top) moves
// by the growth times a first factor and its far edge (right, bottom) by the
// growth times a second factor. The dialog never gets smaller than at its
// initialisation, and it offers the Apply button protocol (id ID_APPLY_NOW).
// CFlexSizeDialog also remembers the client size of each dialog template,
// for the run and in the profile section "DLGRES<template id>".

#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

// How a control follows the dialog's growth in one direction.
class CFlexConstraint {
public:
    CFlexConstraint(float first, float second) : m_first(first), m_second(second) {}
    virtual ~CFlexConstraint() = default;

    virtual std::unique_ptr<CFlexConstraint> Clone() const = 0;
    // Runs when the control's place is first taken, with the dialog and its
    // initial client width (horizontal) or height (vertical).
    virtual void Attach(CWnd* dialog, int initialExtent) {}

    // How far the near and the far edge move for a growth of `growth` pixels
    // (truncated towards zero).
    int FirstOffset(int growth) const { return Scale(growth, m_first); }
    int SecondOffset(int growth) const { return Scale(growth, m_second); }

    float m_first;
    float m_second;

private:
    static int Scale(int growth, float factor) { return static_cast<int>(static_cast<double>(growth) * factor); }
};

class CHorzFlexConstraint : public CFlexConstraint {
public:
    using CFlexConstraint::CFlexConstraint;
    std::unique_ptr<CFlexConstraint> Clone() const override { return std::make_unique<CHorzFlexConstraint>(*this); }

    static const CHorzFlexConstraint Fixed;  // (0, 0): keeps its place and width
    static const CHorzFlexConstraint Shift;  // (1, 1): follows the right edge
    static const CHorzFlexConstraint Expand; // (0, 1): grows with the dialog
};

class CVertFlexConstraint : public CFlexConstraint {
public:
    using CFlexConstraint::CFlexConstraint;
    std::unique_ptr<CFlexConstraint> Clone() const override { return std::make_unique<CVertFlexConstraint>(*this); }

    static const CVertFlexConstraint Fixed;  // (0, 0): keeps its place and height
    static const CVertFlexConstraint Shift;  // (1, 1): follows the bottom edge
    static const CVertFlexConstraint Expand; // (0, 1): grows with the dialog
};

// The controls of one dialog with their constraints, and the dialog's client
// size at initialisation that growth is measured from.
class CFlexLayout {
public:
    explicit CFlexLayout(CWnd* dialog) : m_pDialog(dialog) {}

    void SetInitialSize(int cx, int cy);
    void Add(UINT id, const CHorzFlexConstraint& horz, const CVertFlexConstraint& vert);
    BOOL HasControls() const { return !m_records.empty(); }
    // Places the controls for a client area of cx by cy pixels. The controls'
    // places are taken the first time they all exist; until then nothing moves.
    void Resize(int cx, int cy);

private:
    struct Record {
        UINT id = 0;
        CRect rect; // client coordinates at the first layout
        std::unique_ptr<CFlexConstraint> horz;
        std::unique_ptr<CFlexConstraint> vert;
    };
    BOOL TakePlaces();

    CWnd* m_pDialog;
    int m_initialWidth = 0;
    int m_initialHeight = 0;
    std::vector<Record> m_records;
    BOOL m_bPlacesTaken = FALSE;
};

class CNSFlexDialog : public CDialog {
    DECLARE_DYNAMIC(CNSFlexDialog)
public:
    explicit CNSFlexDialog(UINT templateId, CWnd* parent = nullptr, DWORD applyArgument = 0);

    // Registers a control (copies of the constraints are kept).
    void AddControl(UINT id, const CHorzFlexConstraint& horz, const CVertFlexConstraint& vert);
    void SetControlAnchor(UINT id, const CHorzFlexConstraint& horz, const CVertFlexConstraint& vert)
    {
        AddControl(id, horz, vert);
    }

    BOOL OnInitDialog() override;
    // Reads the controls back and, when OnApply agrees, ends with IDOK.
    void OnOK() override;
    // Whether the dialog's data could be applied.
    virtual BOOL OnApply(DWORD applyArgument);
    virtual void SetApplyArgument(DWORD value);
    // Records the state and enables or disables the Apply button when there is one.
    void EnableApply(BOOL enable = TRUE);

    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnApplyNow();

    DECLARE_MESSAGE_MAP()

protected:
    BOOL IsMinimizedSize(UINT type) const;

private:
    CFlexLayout m_layout;
    int m_minWidth = 0; // the window's size at initialisation
    int m_minHeight = 0;
    CSize m_initialFrame; // window size less client size at initialisation
    BOOL m_bApplyEnabled = FALSE;
    DWORD m_applyArgument;
};

class CFlexSizeDialog : public CNSFlexDialog {
public:
    explicit CFlexSizeDialog(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);

    // Forgets the sizes remembered in this run, as a new start of the program would.
    static void ResetSizeCacheForTests();

    DECLARE_MESSAGE_MAP()

private:
    UINT m_templateId;
    BOOL m_bInitialised = FALSE;
    int m_rememberedWidth = -1; // client size, -1 when none
    int m_rememberedHeight = -1;
    CSize m_currentSize; // the client size last seen, so that a WM_SIZE without change is not remembered
};
