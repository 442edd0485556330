// The explorer display options sheet and its two pages.

#include "workspace/views/ExplorerOptions.h"

#include "platform/draw/DC.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

// --- The colour sample ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColourSample, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CColourSample::SetColour(COLORREF colour)
{
    // The colour is kept even while no window is attached, so one set early shows at the first
    // paint. Invalidate needs a window, hence the test.
    m_colour = colour;
    if (GetSafeHwnd())
        Invalidate();
}

void CColourSample::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The text is drawn transparent, so this fill is what wipes the text painted in the previous
    // colour.
    CBrush face(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&client, &face);
    // A subclassed static draws its own text here, so the page's font must be selected by hand.
    // Without a parent font the DC keeps its default one and old stays null.
    CFont* old = GetParent() && GetParent()->GetFont() ? dc.SelectObject(GetParent()->GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_colour);
    dc.DrawText(GetWindowText(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The page's font must not stay selected when the DC goes away; null means nothing was
    // swapped.
    if (old)
        dc.SelectObject(old);
}

// --- What both pages share --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COptionsExplorateurPage, CPropertyPage)
    ON_LBN_SELCHANGE(COptionsExplorateurPage::kColourList, OnColourListChange)
    ON_CBN_SELCHANGE(COptionsExplorateurPage::kColourCombo, OnColourComboChange)
END_MESSAGE_MAP()

COptionsExplorateurPage::COptionsExplorateurPage(UINT templateId, CFeuilleOptionsExplorateur& sheet)
    : CPropertyPage(templateId), m_sheet(sheet)
{
}

BOOL COptionsExplorateurPage::OnInitDialog()
{
    m_colourList.SubclassDlgItem(kColourList, this);
    m_colourCombo.SubclassDlgItem(kColourCombo, this);
    m_sample.SubclassDlgItem(kSample, this);
    // The base call loads the controls through DoDataExchange, so a derived page may read its
    // boxes once this method has returned.
    CPropertyPage::OnInitDialog();
    m_colourList.ResetContent();
    // Row i stands for Colours()[i] and shows string FirstColourName() + i: on the models page
    // rows 0 to 8 take strings 62100 to 62108. The list must keep insertion order, or a colour
    // would be edited under another's name.
    for (int i = 0; i < ColourCount(); ++i)
        m_colourList.AddString(AfxLoadString(FirstColourName() + static_cast<UINT>(i)));
    m_colourList.SetCurSel(0);
    // SetCurSel from code sends no LBN_SELCHANGE, so the combo and the sample are brought in line
    // by hand.
    ShowSelectedColour();
    return TRUE;
}

void COptionsExplorateurPage::ShowSelectedColour()
{
    const int selected = m_colourList.GetCurSel();
    // GetCurSel gives -1 when no row is selected; the combo then keeps its colour and the sample
    // follows the combo.
    if (selected >= 0 && selected < ColourCount())
        m_colourCombo.SelectColor(Colours()[selected]);
    m_sample.SetColour(m_colourCombo.GetSelectedColor());
}

void COptionsExplorateurPage::OnColourListChange() { ShowSelectedColour(); }

void COptionsExplorateurPage::OnColourComboChange()
{
    const int selected = m_colourList.GetCurSel();
    const COLORREF colour = m_colourCombo.GetSelectedColor();
    // Unlike the check boxes, which wait for DoDataExchange, a colour goes into the sheet's
    // options at once. That lets the user move to another row and back without losing it. With no
    // row selected only the sample changes.
    if (selected >= 0 && selected < ColourCount())
        Colours()[selected] = colour;
    m_sample.SetColour(colour);
    SetModified(TRUE);
}

// --- "Modèles/Sous-modèles" -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COptionsExplorateurModeles, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionsExplorateurModeles, COptionsExplorateurPage)
    ON_BN_CLICKED(COptionsExplorateurModeles::kFileName, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurModeles::kModelType, OnEnablingBox)
    ON_BN_CLICKED(COptionsExplorateurModeles::kBeforeName, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurModeles::kAfterName, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurModeles::kBold, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurModeles::kColours, OnEnablingBox)
    ON_BN_CLICKED(COptionsExplorateurModeles::kStateIcons, OnEnablingBox)
END_MESSAGE_MAP()

COptionsExplorateurModeles::COptionsExplorateurModeles(CFeuilleOptionsExplorateur& sheet)
    : COptionsExplorateurPage(IDD, sheet)
{
}

// Points into the sheet's own options, so a write through it needs no copying back. The array must
// hold at least ColourCount() entries.
DWORD* COptionsExplorateurModeles::Colours() { return m_sheet.GetOptions().modelNumbers; }

void COptionsExplorateurModeles::DoDataExchange(CDataExchange* dx)
{
    using O = CExplorerDisplayOptions;
    int* values = m_sheet.GetOptions().models;
    // Each control is paired with its index in the values array. The same table serves loading and
    // saving, so a new box needs one entry here.
    const std::pair<UINT, int> boxes[] = {{kFileName, O::kShowFileName}, {kModelType, O::kShowModelType},
                                          {kBold, O::kOpenModelsBold}, {kColours, O::kDifferentColours},
                                          {kStateIcons, O::kStateIcons}};
    for (const auto& [id, setting] : boxes) {
        if (dx->m_bSaveAndValidate)
            values[setting] = Checked(id);
        else
            CheckBox(id, values[setting]);
    }
    // The position radio buttons speak only while the type is shown.
    if (dx->m_bSaveAndValidate) {
        // With the type hidden the stored position is left alone: if it was 1 and the type box is
        // unchecked, it stays 1 and comes back when the type is shown again.
        if (values[O::kShowModelType])
            values[O::kTypeBeforeName] = Checked(kBeforeName);
    } else {
        CheckRadioButton(kBeforeName, kAfterName, values[O::kTypeBeforeName] ? kBeforeName : kAfterName);
    }
}

BOOL COptionsExplorateurModeles::OnInitDialog()
{
    COptionsExplorateurPage::OnInitDialog();
    // Must follow the base call, which sets the boxes this reads.
    UpdateEnabling();
    return TRUE;
}

void COptionsExplorateurModeles::UpdateEnabling()
{
    // Reads the boxes on screen, not the stored values, so a click greys its dependent controls
    // before anything is saved.
    const BOOL typeShown = Checked(kModelType);
    for (UINT id : {kBeforeName, kAfterName})
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(typeShown);
    const BOOL colours = Checked(kColours);
    m_colourList.EnableWindow(colours);
    m_colourCombo.EnableWindow(colours);
}

void COptionsExplorateurModeles::OnEnablingBox()
{
    UpdateEnabling();
    SetModified(TRUE);
}

BOOL COptionsExplorateurModeles::OnApply()
{
    // The view is served from the sheet's options, so UpdateData(TRUE) must already have moved the
    // controls into them, as OnApplyActivePage does.
    m_sheet.ApplyModelsToView();
    m_sheet.SaveSettings();
    SetModified(FALSE);
    return TRUE;
}

// --- "Dictionnaire" ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COptionsExplorateurDico, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionsExplorateurDico, COptionsExplorateurPage)
    ON_BN_CLICKED(COptionsExplorateurDico::kActiveSubModel, OnActiveSubModel)
    ON_BN_CLICKED(COptionsExplorateurDico::kActiveModel, OnActiveModel)
    ON_BN_CLICKED(COptionsExplorateurDico::kOpenModels, OnOpenModels)
    ON_BN_CLICKED(COptionsExplorateurDico::kWorkspaceModels, OnWorkspaceModels)
    ON_BN_CLICKED(COptionsExplorateurDico::kSameKind, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurDico::kAnyKind, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurDico::kInvisibleOnly, OnChanged)
    ON_BN_CLICKED(COptionsExplorateurDico::kEmptyKinds, OnChanged)
END_MESSAGE_MAP()

COptionsExplorateurDico::COptionsExplorateurDico(CFeuilleOptionsExplorateur& sheet)
    : COptionsExplorateurPage(IDD, sheet)
{
}

DWORD* COptionsExplorateurDico::Colours() { return m_sheet.GetOptions().dictionaryNumbers; }

void COptionsExplorateurDico::DoDataExchange(CDataExchange* dx)
{
    using O = CExplorerDisplayOptions;
    int* values = m_sheet.GetOptions().dictionary;
    const std::pair<UINT, int> boxes[] = {{kActiveSubModel, O::kActiveSubModel}, {kActiveModel, O::kActiveModel},
                                          {kOpenModels, O::kOpenModels},         {kWorkspaceModels, O::kWorkspaceModels},
                                          {kInvisibleOnly, O::kInvisibleOnly},   {kEmptyKinds, O::kEmptyKinds}};
    for (const auto& [id, setting] : boxes) {
        if (dx->m_bSaveAndValidate)
            values[setting] = Checked(id);
        else
            CheckBox(id, values[setting]);
    }
    // The pair is stored even while greyed, unlike the position pair of the models page.
    if (dx->m_bSaveAndValidate)
        values[O::kSameKindOnly] = Checked(kSameKind);
    else
        CheckRadioButton(kSameKind, kAnyKind, values[O::kSameKindOnly] ? kSameKind : kAnyKind);
}

BOOL COptionsExplorateurDico::OnInitDialog()
{
    // What the dictionary itself changed shows.
    m_sheet.TakeDictionaryFromView();
    // Has to come after the values are taken from the view: this call fills the boxes and the
    // colours from the options, and later changes would not reach the screen.
    COptionsExplorateurPage::OnInitDialog();
    UpdateRadios();
    return TRUE;
}

void COptionsExplorateurDico::UpdateRadios()
{
    // The choice of kind is open only while open or workspace models are shown; with the active
    // model or sub-model alone both radios are greyed.
    const BOOL enable = Checked(kOpenModels) || Checked(kWorkspaceModels);
    for (UINT id : {kSameKind, kAnyKind})
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(enable);
}

// Runs after the box has toggled, so Checked gives the new state. At least one of the four boxes
// stays checked. For example, with open and workspace models checked, a click on the active model
// clears both and greys the radios; a click on open models then clears the active model and leaves
// workspace models unchecked. CheckBox sends no click, so the corrections do not come back here.
void COptionsExplorateurDico::OnShowObjectsBox(UINT clicked)
{
    const BOOL checked = Checked(clicked);
    if (clicked == kActiveSubModel || clicked == kActiveModel) {
        if (!checked) {
            // The only way out is checking another box.
            CheckBox(clicked, 1);
            // The box is back as it was, so the page is not marked as modified.
            return;
        }
        for (UINT other : {kActiveSubModel, kActiveModel, kOpenModels, kWorkspaceModels})
            if (other != clicked)
                CheckBox(other, 0);
    } else {
        const UINT partner = clicked == kOpenModels ? kWorkspaceModels : kOpenModels;
        if (!checked) {
            // Either of this pair may be unchecked while its partner is checked; the last one left
            // is checked again.
            if (!Checked(partner)) {
                CheckBox(clicked, 1);
                return;
            }
        } else {
            // The partner is not touched, so both boxes of this pair can be checked together.
            CheckBox(kActiveSubModel, 0);
            CheckBox(kActiveModel, 0);
        }
    }
    UpdateRadios();
    SetModified(TRUE);
}

BOOL COptionsExplorateurDico::OnApply()
{
    m_sheet.ApplyDictionaryToView();
    m_sheet.SaveSettings();
    SetModified(FALSE);
    return TRUE;
}

// --- The sheet --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFeuilleOptionsExplorateur, CPropertySheet)

BEGIN_MESSAGE_MAP(CFeuilleOptionsExplorateur, CPropertySheet)
    ON_COMMAND(ID_APPLY_NOW, OnApplyActivePage)
END_MESSAGE_MAP()

CFeuilleOptionsExplorateur::CFeuilleOptionsExplorateur()
    : CPropertySheet(kIdsCaption), m_models(*this), m_dictionary(*this)
{
    // The order must match the Page enum, whose values ShowOnPage uses as page indexes. The pages
    // are members, so they last as long as the sheet that refers to them.
    AddPage(&m_models);
    AddPage(&m_dictionary);
}

CFeuilleOptionsExplorateur::~CFeuilleOptionsExplorateur()
{
    // The window goes while the page members still exist, since they are destroyed after this
    // body.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CFeuilleOptionsExplorateur::SaveSettings() const
{
    // Calling an empty std::function throws, so until a save function is set this does nothing.
    if (m_save)
        m_save();
}

BOOL CFeuilleOptionsExplorateur::ShowOnPage(Page page, CWnd* parent)
{
    m_psh.nStartPage = static_cast<UINT>(page);
    // A null parent keeps the one from an earlier call.
    if (parent)
        m_pParentWnd = parent;
    return DoModal() == IDOK;
}

void CFeuilleOptionsExplorateur::OnApplyActivePage()
{
    CWnd* apply = GetDlgItem(static_cast<int>(ID_APPLY_NOW));
    CPropertyPage* active = GetActivePage();
    // UpdateData comes last, so nothing is read from the controls when the button is greyed or the
    // page has no window. It stores the values in the options, which OnApply then hands to the
    // view; if it fails, nothing is applied.
    if (!apply || !apply->IsWindowEnabled() || !active || !active->GetSafeHwnd() || !active->UpdateData(TRUE))
        return;
    if (!active->OnApply())
        return;
    m_models.SetModified(FALSE);
    m_dictionary.SetModified(FALSE);
}
