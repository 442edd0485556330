// The Magic v7 property dialogs.

#include "plugins/magic/MagicDialogs.h"

#include "plugins/magic/MagicCommon.h"
#include "plugins/magic/MagicPicture.h"

#include "plugins/framework/TypeMaps.h"

#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace magic {

namespace {

// The Magic type of a logical type code text (KX value 109).
int MagicTypeOf(const CString& logicalCode)
{
    // The map is rebuilt on each call, so associations the user has just saved in the profile
    // count at once. With the default table "370" (Entier) gives 26001, kNumeric. An empty or
    // unlisted code finds no row and gives 26000, kAlpha.
    const CVRToMagicType map;
    return map.GetTargetCodeByLogicalCode(TextToInt(logicalCode));
}

// Adds to the caption that the window already has, so it must run once per dialog, from
// OnInitDialog; a second call would append the code again.
void AppendCode(CWnd& dialog, const CString& code)
{
    CString caption;
    dialog.GetWindowText(caption);
    dialog.SetWindowText(caption + code);
}

// Position 0 is yes and position 1 is no. The OnOK methods test GetCurSel() == 0 and depend on
// this order, not on the texts.
void FillYesNo(CComboBox& combo, BOOL yes)
{
    combo.ResetContent();
    combo.AddString(AfxLoadString(idsYes));
    combo.AddString(AfxLoadString(idsNo));
    combo.SetCurSel(yes ? 0 : 1);
}

// In KX a zero length or zero number of decimals is kept as an empty text, not as "0".
CString NumberOrEmpty(int value) { return value == 0 ? CString() : IntToText(value); }

} // namespace

// --- Pictures of a user type --------------------------------------------------------

int RunPictureFlow(int type, CWnd* parent)
{
    // Shared by the version 6 export and the user type dialog. Returns 1 when the picture was
    // accepted, changed or not, and 2 on Cancel or when the type can't be read.
    int magicType = 0;
    CString stored, start;
    try {
        magicType = MagicTypeOf(KxText(VRKXGetExtTypeExtAttValue(type, kxLogicalType, kStandard)));
        stored = KxText(VRKXGetExtTypeExtAttValue(type, kxPicture, kStandard));
        // The picture as stored and the one the editor starts from are kept apart. When none is
        // stored, the start is built from length and decimals, but stored stays empty, so
        // accepting the proposal unchanged still counts as a change and is written.
        start = stored;
        if (start.IsEmpty()) {
            CString length = KxText(VRKXGetExtTypeExtAttValue(type, kxLength, kStandard));
            CString decimals = KxText(VRKXGetExtTypeExtAttValue(type, kxDecimals, kStandard));
            CString whole;
            BuildMasque(start, TypeLetterOfMagicType(magicType), length, whole, decimals);
        }
    } catch (const CException&) {
        return 2;
    }
    // The switch below sends every type it doesn't name to the plain editor, so an id outside
    // 26000 to 26007 has to be stopped before it.
    if (!IsMagicType(magicType))
        return 2;
    std::unique_ptr<CDialogMasque> editor;
    BOOL numeric = FALSE;
    // Alpha, memo and blob share the base editor. The numeric flag is remembered because the base
    // pointer no longer tells afterwards how the size must be computed.
    switch (magicType) {
    case kNumeric:
    case kNumericLP:
        editor = std::make_unique<CDialogMasqueNumerique>(parent);
        numeric = TRUE;
        break;
    case kLogical: editor = std::make_unique<CDialogMasqueLogique>(parent); break;
    case kDate: editor = std::make_unique<CDialogMasqueDate>(parent); break;
    case kTime: editor = std::make_unique<CDialogMasqueHeure>(parent); break;
    default: editor = std::make_unique<CDialogMasque>(parent); break;
    }
    editor->m_strMasque = start;
    if (editor->DoModal() != IDOK)
        return 2;
    // An unchanged picture leaves the length, the decimals and the modified mark of the type as
    // they were.
    if (editor->m_strMasqueCompose == stored)
        return 1;
    VRKXSetExtTypeModified(type, 1);
    VRKXSetExtTypeExtAttValue(type, kxPicture, editor->m_strMasqueCompose, kStandard);
    const int decimals = numeric ? editor->m_nDecimales : 0;
    // For numeric types the length counts the digits on both sides of the decimal point: 5 whole
    // and 2 decimal digits are written as length 7, decimals 2. For the other types m_nEntiers
    // alone is the length, and the decimals become an empty text.
    const int size = numeric ? editor->m_nEntiers + editor->m_nDecimales : editor->m_nEntiers;
    VRKXSetExtTypeExtAttValue(type, kxDecimals, NumberOrEmpty(decimals), kStandard);
    VRKXSetExtTypeExtAttValue(type, kxLength, NumberOrEmpty(size), kStandard);
    return 1;
}

// --- Table --------------------------------------------------------------------------------

namespace {

// The database kinds (strings 25000 onwards) and their codes; "[Aucun]" is -1.
const int kDatabaseCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 18, 19, 20, 21};

} // namespace

CDialogParametresTable::CDialogParametresTable(int table, CWnd* parent) : CDialog(125, parent), m_table(table) {}

BOOL CDialogParametresTable::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(1001, KxText(VRKXGetTableExtAttValue(m_table, kxDbName, kExtended)));
    AppendCode(*this, KxText(VRKXGetTableExtAttValue(m_table, kxCode, kStandard)));
    m_database.SubclassDlgItem(1018, this);
    m_database.ResetContent();
    const auto add = [&](UINT text, int code) {
        const int at = m_database.AddString(AfxLoadString(text));
        // The code goes through DWORD so that -1 is held as 0xFFFFFFFF whatever the width of
        // DWORD_PTR. Readers narrow it the same way before comparing, which gives -1 back.
        m_database.SetItemData(at, static_cast<DWORD_PTR>(static_cast<DWORD>(code)));
    };
    // Texts are numbered without gaps while codes are not, so the position in the table links
    // them: k = 9 takes text 25009 and code 12. A new kind needs both a table entry and a text at
    // the matching id, and 25017 is already idsNone.
    for (size_t k = 0; k < std::size(kDatabaseCodes); ++k)
        add(25000 + static_cast<UINT>(k), kDatabaseCodes[k]);
    add(idsNone, -1);
    const CString stored = KxText(VRKXGetTableExtAttValue(m_table, kxDatabase, kExtended));
    // No stored text means "[Aucun]". A stored code that is not in the list selects nothing, and
    // OnOK then treats it like "[Aucun]".
    const int wanted = stored.IsEmpty() ? -1 : TextToInt(stored);
    for (int i = 0; i < m_database.GetCount(); ++i)
        if (static_cast<int>(static_cast<DWORD>(m_database.GetItemData(i))) == wanted)
            m_database.SetCurSel(i);
    return TRUE;
}

void CDialogParametresTable::OnOK()
{
    VRKXSetTableExtAttValue(m_table, kxDbName, GetDlgItemText(1001), kExtended);
    const int at = m_database.GetCurSel();
    const int code = at < 0 ? -1 : static_cast<int>(static_cast<DWORD>(m_database.GetItemData(at)));
    // "[Aucun]" is written as an empty text, never as "-1", which matches how OnInitDialog reads
    // it.
    VRKXSetTableExtAttValue(m_table, kxDatabase, code == -1 ? CString() : IntToText(code), kExtended);
    VRKXSetTableModified(m_table, 1);
    EndDialog(IDOK);
}

// --- Attribute ------------------------------------------------------------------------------

namespace {

// One run of consecutive storage codes for a Magic type: first to first + count - 1. Both numeric
// types share the run 4 to 14.
struct StorageKinds {
    int magicType;
    int first; // the first code (its text is 28000 + code - 1 but for code 30)
    int count;
};
// Codes 1 to 29 follow one another by type; "Extended Float" (30) ends the numeric ones.
const StorageKinds kStorageKinds[] = {{kAlpha, 1, 3},   {kNumeric, 4, 11}, {kNumericLP, 4, 11},
                                      {kLogical, 15, 2}, {kDate, 17, 6},   {kTime, 23, 4},
                                      {kMemo, 27, 2},    {kBlob, 29, 1}};

} // namespace

BEGIN_MESSAGE_MAP(CDialogParametresAttribut, CDialog)
    ON_BN_CLICKED(1016, OnVisualParameters)
END_MESSAGE_MAP()

CDialogParametresAttribut::CDialogParametresAttribut(int table, int attribute, CWnd* parent)
    : CDialog(127, parent), m_table(table), m_attribute(attribute)
{
}

BOOL CDialogParametresAttribut::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    AppendCode(*this, KxText(VRKXGetAttributeExtAttValue(m_table, m_attribute, kxCode, kStandard)));
    m_modifiable.SubclassDlgItem(1069, this);
    m_supported.SubclassDlgItem(1070, this);
    m_storage.SubclassDlgItem(1018, this);
    FillYesNo(m_modifiable, KxText(VRKXGetAttributeExtAttValue(m_table, m_attribute, kxModifiable, kExtended)) == "Y");
    // The stored letters run against the combo: yes is "N" and no is "S". OnOK writes the same
    // pair, so the two places must change together. Any other text, an empty one included, shows
    // as no.
    FillYesNo(m_supported, KxText(VRKXGetAttributeExtAttValue(m_table, m_attribute, kxDbSupported, kExtended)) == "N");

    m_storage.ResetContent();
    const auto add = [&](UINT text, int code) {
        const int at = m_storage.AddString(AfxLoadString(text));
        m_storage.SetItemData(at, static_cast<DWORD_PTR>(code));
    };
    add(idsNone, 0);
    const int magicType = MagicTypeOf(KxText(VRKXGetAttributeExtAttValue(m_table, m_attribute, kxLogicalType, kStandard)));
    // Only the row of the attribute's own type adds items. For kDate that is codes 17 to 22, with
    // texts 28016 to 28021.
    for (const StorageKinds& kinds : kStorageKinds) {
        if (kinds.magicType != magicType)
            continue;
        for (int code = kinds.first; code < kinds.first + kinds.count; ++code)
            add(28000 + static_cast<UINT>(code - 1), code);
        // Code 30 lies outside the numeric run 4 to 14, so it is added by hand. Its text, 28029,
        // still follows the 28000 + code - 1 numbering.
        if (magicType == kNumeric || magicType == kNumericLP)
            add(28029, 30);
    }
    // Position 0 is the fallback. The loop then compares texts, not numbers, so only the plain
    // decimal form that OnOK writes is recognised; an empty or unlisted value keeps the fallback.
    m_storage.SetCurSel(0);
    const CString stored = KxText(VRKXGetAttributeExtAttValue(m_table, m_attribute, kxStorage, kExtended));
    for (int i = 0; i < m_storage.GetCount(); ++i)
        if (IntToText(static_cast<int>(m_storage.GetItemData(i))) == stored)
            m_storage.SetCurSel(i);
    return TRUE;
}

// The inner dialog writes its values to KX on its own OK. Cancelling this dialog afterwards does
// not take them back.
void CDialogParametresAttribut::OnVisualParameters()
{
    CDialogParametresVisuels dialog(CDialogParametresVisuels::kAttribute, m_table, m_attribute, this);
    dialog.DoModal();
}

void CDialogParametresAttribut::OnOK()
{
    const int at = m_storage.GetCurSel();
    VRKXSetAttributeExtAttValue(m_table, m_attribute, kxStorage,
                                at < 0 ? CString() : IntToText(static_cast<int>(m_storage.GetItemData(at))),
                                kExtended);
    VRKXSetAttributeExtAttValue(m_table, m_attribute, kxModifiable, m_modifiable.GetCurSel() == 0 ? "Y" : "N",
                                kExtended);
    VRKXSetAttributeExtAttValue(m_table, m_attribute, kxDbSupported, m_supported.GetCurSel() == 0 ? "N" : "S",
                                kExtended);
    EndDialog(IDOK);
}

// --- User type ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogOptionsTypeUtilisateur, CDialog)
    ON_BN_CLICKED(1016, OnPictures)
    ON_BN_CLICKED(1065, OnVisualParameters)
END_MESSAGE_MAP()

CDialogOptionsTypeUtilisateur::CDialogOptionsTypeUtilisateur(int type, CWnd* parent)
    : CDialog(123, parent), m_type(type)
{
}

BOOL CDialogOptionsTypeUtilisateur::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(1001, KxText(VRKXGetExtTypeExtAttValue(m_type, kxDbName, kExtended)));
    m_nullAllowed.SubclassDlgItem(1018, this);
    FillYesNo(m_nullAllowed, KxText(VRKXGetExtTypeExtAttValue(m_type, kxNullAllowed, kExtended)) == "Y");
    AppendCode(*this, KxText(VRKXGetExtTypeExtAttValue(m_type, kxCode, kStandard)));
    return TRUE;
}

// The picture flow saves by itself, so its result is not needed here and a later Cancel of this
// dialog does not undo it.
void CDialogOptionsTypeUtilisateur::OnPictures() { RunPictureFlow(m_type, this); }

void CDialogOptionsTypeUtilisateur::OnVisualParameters()
{
    CDialogParametresVisuels dialog(CDialogParametresVisuels::kUserType, m_type, 0, this);
    dialog.DoModal();
}

void CDialogOptionsTypeUtilisateur::OnOK()
{
    VRKXSetExtTypeExtAttValue(m_type, kxDbName, GetDlgItemText(1001), kExtended);
    VRKXSetExtTypeExtAttValue(m_type, kxNullAllowed, m_nullAllowed.GetCurSel() == 0 ? "Y" : "N", kExtended);
    EndDialog(IDOK);
}

// --- Visual parameters ------------------------------------------------------------------------

namespace {

// The radio button ids, 1023 to 1033. They must stay consecutive, with kEdit first and kOle2 last:
// OnCommand tests the range and CheckRadioButton clears it.
enum : UINT {
    kEdit = 1023, kMultiLineEdit, kButton, kOptionButtons, kComboBox, kTab, kListBox, kImage, kSlider, kCheckBox,
    kOle2
};
// The low four bits of a control's flags. Relief and depth are the style, thin and thick the
// border; zero in either pair is a choice of its own, offered in the combos as data 0.
enum : DWORD { kRelief = 0x1, kDepth = 0x2, kThin = 0x4, kThick = 0x8 };
constexpr DWORD kStyleBits = kRelief | kDepth;
constexpr DWORD kBorderBits = kThin | kThick;
// Style and border bits together, the part the user edits. The bits above them tell apart kinds
// that share a letter, such as 0x100, 0x200, 0x400 and 0x8000 among the 'R' rows.
constexpr DWORD kLowBits = 0xF;
enum : UINT { kStyleLabel = 1067, kBorderLabel = 1068 };

// Each row gives the button, the stored letter, the starting flags and the types it is offered
// for. Row order matters: OnInitDialog takes the first match, so 'E' without higher bits is kEdit
// because that row comes before kMultiLineEdit. The list box's 0x8006 reads as kind 0x8000, thin
// border, depth style.
const CDescripteurControle kDescriptors[] = {
    //                        Alpha  Num    Log    Memo   Date   Time   Blob
    {kEdit, 'E', 0x2, {true, true, true, true, true, true, false}},
    {kMultiLineEdit, 'E', 0x8000002, {true, false, false, true, false, false, false}},
    {kButton, 'P', 0x1, {true, false, false, false, false, false, false}},
    {kOptionButtons, 'R', 0x106, {true, true, true, false, false, false, false}},
    {kComboBox, 'R', 0x202, {true, true, true, false, false, false, false}},
    {kTab, 'R', 0x401, {true, true, true, false, false, false, false}},
    {kListBox, 'R', 0x8006, {true, true, true, false, false, false, false}},
    {kImage, 'I', 0x2, {true, false, false, false, false, false, true}},
    {kSlider, 'L', 0x2, {false, true, false, false, false, false, false}},
    {kCheckBox, 'C', 0x2, {false, false, true, false, false, false, false}},
    {kOle2, 'O', 0x2, {false, false, false, false, false, false, true}},
};

// Maps a Magic type to its column in the offered table. The columns do not follow the type ids:
// memo, the seventh id, is column 3. Both numeric types share column 1, and -1 means no column.
int OfferedColumn(int magicType)
{
    switch (magicType) {
    case kAlpha: return 0;
    case kNumeric:
    case kNumericLP: return 1;
    case kLogical: return 2;
    case kMemo: return 3;
    case kDate: return 4;
    case kTime: return 5;
    case kBlob: return 6;
    default: return -1;
    }
}

} // namespace

CDialogParametresVisuels::CDialogParametresVisuels(int mode, int first, int second, CWnd* parent)
    : CDialog(120, parent), m_mode(mode), m_first(first), m_second(second)
{
}

// The one place, with SetValue, that knows whose values are edited. For a user type m_first is the
// type and m_second plays no part; otherwise they are the table and the attribute.
CString CDialogParametresVisuels::Value(short key) const
{
    if (m_mode == kUserType)
        return KxText(VRKXGetExtTypeExtAttValue(m_first, key, kExtended));
    return KxText(VRKXGetAttributeExtAttValue(m_first, m_second, key, kExtended));
}

void CDialogParametresVisuels::SetValue(short key, const CString& text)
{
    if (m_mode == kUserType)
        VRKXSetExtTypeExtAttValue(m_first, key, text, kExtended);
    else
        VRKXSetAttributeExtAttValue(m_first, m_second, key, text, kExtended);
}

BOOL CDialogParametresVisuels::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    AppendCode(*this, Value(kxCode));
    m_style.SubclassDlgItem(1018, this);
    m_border.SubclassDlgItem(1069, this);
    // A copy of the table for this dialog, because the flags of each row are changed while the
    // user works. Going to another kind and back therefore finds the earlier choices, and the next
    // dialog starts from the defaults again.
    m_descriptors.assign(std::begin(kDescriptors), std::end(kDescriptors));
    const int column = OfferedColumn(MagicTypeOf(Value(kxLogicalType)));
    // The column is tested before it is used as an index; with -1 each kind button is disabled.
    for (const CDescripteurControle& d : m_descriptors)
        if (CWnd* button = GetDlgItem(static_cast<int>(d.button)))
            button->EnableWindow(column >= 0 && d.offered[column]);
    // The fields that belong to a single kind start disabled; ChooseKind enables the pair of the
    // kind chosen.
    for (UINT id : {1070u, 1004u, 1071u, 1005u, 1066u, 1003u})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(FALSE);
    const CString letter = Value(kxControl);
    const DWORD flags = static_cast<DWORD>(TextToInt(Value(kxStyle)));
    const CString step = Value(kxControlStep);
    SetDlgItemText(1003, step.IsEmpty() ? CString("0.00000") : step);
    if (!letter.IsEmpty()) {
        for (size_t i = 0; i < m_descriptors.size(); ++i) {
            CDescripteurControle& d = m_descriptors[i];
            // Style and border are left out of the comparison, since the user may have changed
            // them. Stored 'R' with 0x8009 keeps 0x8000, which only the list box row contains,
            // although that row starts with 0x8006.
            const DWORD kindBits = flags & ~kLowBits;
            if (d.letter == letter[0] && (d.flags & kindBits) == kindBits) {
                // The stored flags must be in the row before ChooseKind runs, as the style and
                // border rules read them from there.
                d.flags = flags;
                CheckRadioButton(kEdit, kOle2, static_cast<int>(d.button));
                ChooseKind(d.button);
                break;
            }
        }
    }
    return TRUE;
}

// Selects by item data, because positions shift with the items a kind offers. When no item has the
// value, the selection stays as it was and the result is FALSE.
BOOL CDialogParametresVisuels::SelectData(CComboBox& combo, DWORD data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<DWORD>(combo.GetItemData(i)) == data) {
            combo.SetCurSel(i);
            return TRUE;
        }
    return FALSE;
}

BOOL CDialogParametresVisuels::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Kind buttons and the two combos are handled here; everything else goes on to the base class.
    if (id >= kEdit && id <= kOle2 && code == BN_CLICKED) {
        ChooseKind(id);
        return TRUE;
    }
    if (id == 1018 && code == CBN_SELCHANGE) {
        OnStyleChanged();
        return TRUE;
    }
    if (id == 1069 && code == CBN_SELCHANGE) {
        OnBorderChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogParametresVisuels::ChooseKind(UINT button)
{
    const auto enable = [&](std::initializer_list<UINT> ids, BOOL on) {
        for (UINT id : ids)
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->EnableWindow(on);
    };
    enable({1070, 1004}, button == kOptionButtons);
    enable({1071, 1005}, button == kComboBox);
    enable({1066, 1003}, button == kSlider);
    // The button ids and the table rows cover the same kinds, so a call with an id from kEdit to
    // kOle2 leaves a valid index. The four steps below use it without testing it.
    m_current = -1;
    for (size_t i = 0; i < m_descriptors.size(); ++i)
        if (m_descriptors[i].button == button)
            m_current = static_cast<int>(i);
    // The order is fixed: the style rules may rewrite the style bits, and both the border list and
    // the border rules depend on those bits.
    FillStyles();
    ApplyStyleRules();
    FillBorders();
    ApplyBorderRules();
}

void CDialogParametresVisuels::FillStyles()
{
    const int previous = m_style.GetCurSel();
    const char letter = m_descriptors[static_cast<size_t>(m_current)].letter;
    m_style.ResetContent();
    const auto add = [&](UINT text, DWORD data) {
        const int at = m_style.AddString(AfxLoadString(text));
        m_style.SetItemData(at, data);
    };
    // 'P' is offered relief only and 'O' depth only; the other letters get relief, depth and the
    // style with data 0.
    if (letter != 'O')
        add(25101, kRelief);
    if (letter != 'P')
        add(25102, kDepth);
    if (letter != 'P' && letter != 'O')
        add(25100, 0);
    if (previous >= 0 && previous < m_style.GetCount())
        m_style.SetCurSel(previous);
}

void CDialogParametresVisuels::ApplyStyleRules()
{
    // A reference, not a copy: a forced style has to reach the row's flags, since OnOK saves those
    // and not the combo's selection.
    CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    BOOL enabled = TRUE;
    switch (d.button) {
    case kButton:
        SelectData(m_style, kRelief);
        d.flags = (d.flags & ~kStyleBits) | kRelief;
        enabled = FALSE;
        break;
    case kOle2:
        SelectData(m_style, kDepth);
        d.flags = (d.flags & ~kStyleBits) | kDepth;
        enabled = FALSE;
        break;
    case kOptionButtons:
    case kTab:
    case kCheckBox: break;
    default: SelectData(m_style, d.flags & kStyleBits); break;
    }
    m_style.EnableWindow(enabled);
    if (CWnd* label = GetDlgItem(kStyleLabel))
        label->EnableWindow(enabled);
}

void CDialogParametresVisuels::FillBorders()
{
    const int previous = m_border.GetCurSel();
    const CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    const DWORD style = d.flags & kStyleBits;
    m_border.ResetContent();
    const auto add = [&](UINT text, DWORD data) {
        const int at = m_border.AddString(AfxLoadString(text));
        m_border.SetItemData(at, data);
    };
    // What is offered depends on kind and style. A list box with depth gets thin and thick only, a
    // combo box or list box with style 0 gets only the border with data 0, and the rest get all
    // three.
    if (!(d.button == kListBox && style == kDepth))
        add(25103, 0);
    if (!((d.button == kComboBox || d.button == kListBox) && style == 0)) {
        add(25104, kThin);
        add(25105, kThick);
    }
    if (previous >= 0 && previous < m_border.GetCount())
        m_border.SetCurSel(previous);
}

void CDialogParametresVisuels::ApplyBorderRules()
{
    CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    const DWORD style = d.flags & kStyleBits;
    const BOOL threeD = style != 0;
    // All bits set means that nothing is forced. Zero can't serve for that, because a border of 0
    // is itself one of the forced values.
    DWORD forced = ~0u;
    switch (d.button) {
    case kEdit:
    case kMultiLineEdit:
    case kImage:
    case kSlider:
        if (threeD)
            forced = 0;
        break;
    case kButton:
    case kOle2: forced = 0; break;
    case kComboBox:
        if (style == kDepth)
            forced = 0;
        else if (style == kRelief)
            forced = kThick;
        break;
    case kListBox:
        if (style == kRelief)
            forced = kThick;
        break;
    default: break;
    }
    const BOOL enabled = forced == ~0u;
    if (!enabled) {
        SelectData(m_border, forced);
        // Forcing replaces the border bits and keeps kind and style. A list box at 0x8006 switched
        // to relief becomes 0x8005 in OnStyleChanged, then 0x8009 here with the thick border.
        d.flags = (d.flags & ~kBorderBits) | forced;
    } else if (m_border.GetCurSel() < 0)
        SelectData(m_border, d.flags & kBorderBits);
    m_border.EnableWindow(enabled);
    if (CWnd* label = GetDlgItem(kBorderLabel))
        label->EnableWindow(enabled);
}

void CDialogParametresVisuels::OnStyleChanged()
{
    if (m_current < 0 || m_style.GetCurSel() < 0)
        return;
    CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    // The new style goes into the flags before the borders are refilled, because both calls below
    // read it from there.
    d.flags = (d.flags & ~kStyleBits) | static_cast<DWORD>(m_style.GetItemData(m_style.GetCurSel()));
    FillBorders();
    ApplyBorderRules();
}

void CDialogParametresVisuels::OnBorderChanged()
{
    // Without a chosen kind there is no row to change, and without a selection there is no item
    // data to read.
    if (m_current < 0 || m_border.GetCurSel() < 0)
        return;
    CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    d.flags = (d.flags & ~kBorderBits) | static_cast<DWORD>(m_border.GetItemData(m_border.GetCurSel()));
}

void CDialogParametresVisuels::OnOK()
{
    // Nothing to keep until a kind is chosen.
    if (m_current < 0)
        return;
    const CDescripteurControle& d = m_descriptors[static_cast<size_t>(m_current)];
    SetValue(kxControl, CString(d.letter));
    // The flags are saved whole, kind bits included, as a decimal text: 0x202 becomes "514".
    // OnInitDialog reads them back with TextToInt and needs the letter and these bits together to
    // find the kind again.
    SetValue(kxStyle, IntToText(static_cast<int>(d.flags)));
    SetValue(kxControlStep, GetDlgItemText(1003));
    EndDialog(IDOK);
}

} // namespace magic
