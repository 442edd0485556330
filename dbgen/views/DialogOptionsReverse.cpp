/*
 * Edits the reverse options directly on the profile: OnInitDialog loads them, and OnOK saves them
 * once the input is valid, so Cancel writes nothing. Read and Write reach a value through its
 * ReverseOption, under one common section. The detail level goes through its radio handler and not
 * through DoDataExchange.
 */
#include "dbgen/views/DialogOptionsReverse.h"

#include "foundation/RegistryKey.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

BEGIN_MESSAGE_MAP(CDialogOptionsReverse, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DETAIL_MIN, IDC_DETAIL_MAX, OnDetailLevel)
END_MESSAGE_MAP()

namespace {

constexpr UINT kMinTabSpacing = 1;
constexpr UINT kMaxTabSpacing = 50;

// One value of the reverse options: the base-library text naming it, its default.
struct ReverseOption {
    UINT key;
    int defaultValue;
};
constexpr ReverseOption kDetailLevel{kDllReverseDetailLevel, 1};
constexpr ReverseOption kWarnings{kDllReverseWarnings, 1};
constexpr ReverseOption kErrors{kDllReverseErrors, 1};
constexpr ReverseOption kTabSpacing{kDllReverseTabSpacing, 8};
constexpr ReverseOption kSelectObjects{kDllReverseSelectObjects, 1};
constexpr ReverseOption kGlobalTemporary{kDllReverseGlobalTemporary, 1};
constexpr ReverseOption kLocalTemporary{kDllReverseLocalTemporary, 1};

// The key is a text id, not the entry's name: GetDLLText turns it into the name used in the
// profile. The default answers for a missing entry.
int Read(const ReverseOption& option)
{
    return GetRegInt(GetDLLText(kDllReverseSection), GetDLLText(option.key), option.defaultValue);
}

void Write(const ReverseOption& option, int value)
{
    WriteRegInt(GetDLLText(kDllReverseSection), GetDLLText(option.key), value);
}

// Reduces a stored number to what a two-state check box takes: 5 becomes 1, 0 stays 0.
int Flag(int value) { return value != 0 ? 1 : 0; }

} // namespace

CDialogOptionsReverse::CDialogOptionsReverse(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogOptionsReverse::Load()
{
    m_nDetailLevel = Read(kDetailLevel);
    m_bWarnings = Flag(Read(kWarnings));
    m_bErrors = Flag(Read(kErrors));
    m_nTabSpacing = static_cast<UINT>(Read(kTabSpacing));
    m_bSelectObjects = Flag(Read(kSelectObjects));
    m_bGlobalTemporary = Flag(Read(kGlobalTemporary));
    m_bLocalTemporary = Flag(Read(kLocalTemporary));
}

void CDialogOptionsReverse::Save() const
{
    Write(kDetailLevel, m_nDetailLevel);
    Write(kWarnings, m_bWarnings);
    Write(kErrors, m_bErrors);
    Write(kTabSpacing, static_cast<int>(m_nTabSpacing));
    Write(kSelectObjects, m_bSelectObjects);
    Write(kGlobalTemporary, m_bGlobalTemporary);
    Write(kLocalTemporary, m_bLocalTemporary);
}

void CDialogOptionsReverse::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_WARNINGS, m_bWarnings);
    DDX_Check(dx, IDC_ERRORS, m_bErrors);
    DDX_Check(dx, IDC_SELECT_OBJECTS, m_bSelectObjects);
    DDX_Check(dx, IDC_GLOBAL_TEMPORARY, m_bGlobalTemporary);
    DDX_Check(dx, IDC_LOCAL_TEMPORARY, m_bLocalTemporary);
    DDX_Text(dx, IDC_TAB_SPACING, m_nTabSpacing);
    // Must directly follow the DDX_Text of the same field, so that a failed check points to that
    // field. 0 or 51 is refused, 1 and 50 pass.
    DDV_MinMaxUInt(dx, m_nTabSpacing, kMinTabSpacing, kMaxTabSpacing);
}

BOOL CDialogOptionsReverse::OnInitDialog()
{
    // Comes before the base call, whose data exchange puts the loaded values in the controls.
    Load();
    CDialog::OnInitDialog();
    // A level outside the three shows no radio checked, as the profile holds it.
    if (m_nDetailLevel >= 0 && m_nDetailLevel <= 2)
        CheckRadioButton(IDC_DETAIL_MIN, IDC_DETAIL_MAX, static_cast<int>(IDC_DETAIL_MIN + m_nDetailLevel));
    return TRUE;
}

// The level is the distance from the first radio, 8902 - 8900 = 2 for the last, so the three ids
// must stay consecutive and in order.
void CDialogOptionsReverse::OnDetailLevel(UINT id) { m_nDetailLevel = static_cast<int>(id - IDC_DETAIL_MIN); }

void CDialogOptionsReverse::OnOK()
{
    // Text that is not a number, or a spacing out of range, keeps the dialog open with nothing
    // saved.
    if (!UpdateData(TRUE))
        return;
    Save();
    EndDialog(IDOK);
}
