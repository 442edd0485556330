// The view-as dialog: the phrase it writes and the grammar it reads.

#include "plugins/progress/ViewAsDlg.h"

#include "plugins/progress/ProgressRules.h"

#include "plugins/framework/PluginApp.h"

#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace progress {

namespace {

// Edits a view-as phrase through a dialog: the phrase is taken apart into members when the dialog
// opens and put together again on OK. OnInitDialog lists the widgets allowed for the field's type,
// lets ParsePhrase fill the members and select the widget, and then copies the members to the
// controls; OnOK goes the other way through BuildPhrase. Both directions take their keywords from
// the string table, so a clause added to one needs its counterpart in the other. m_currentWidget
// decides which controls are visible and which clauses are written.
constexpr UINT kViewAsDialogId = 106;
// The names without a number continue from idsListItems, so their order is tied to the string
// table: idsSizePixels is 28009 and idsMinValue 28032, just before idsRadioNotQuoted. Inserting a
// name in between would shift those after it.
enum : UINT {
    idsCharacters = 27000, idsLines = 27001, idsWidth = 27002, idsHeight = 27003, idsComboElements = 27004,
    idsListElements = 27005, idsRadioElements = 27006, idsViewAs = 31035,
    idsListItems = 28008, idsSizePixels, idsSizeChars, idsSize, idsInnerLines, idsSort, idsBy, idsInnerChars,
    idsScrollbarHorizontal, idsScrollbarVertical, idsMaxChars, idsNoWordWrap, idsLarge, idsBufferChars,
    idsBufferLines, idsNative, idsExpand, idsHorizontal, idsVertical, idsRadioButtons, idsNoDrag, idsSingle,
    idsMultiple, idsMaxValue, idsMinValue,
    idsRadioNotQuoted = 28033, idsListNotQuoted = 28034, idsRadioEmpty = 28035, idsUnknownWidget = 28100,
};
// The size buttons run from 1100 to 1103 without a gap; their offset from kSizePixels is the value
// of m_sizeKind, so kInner is kind 3.
enum : int {
    kWidth = 1001, kHeight = 1002, kSizePixels = 1100, kSizeChars = 1101, kSizePlain = 1102, kInner = 1103,
    kComboSort = 1006, kInnerLines = 1003, kElements = 1004, kEditorHorizontal = 1007, kEditorVertical = 1008,
    kNoWordWrap = 1030, kLarge = 1037, kMaxChars = 1005, kBufferChars = 1016, kBufferLines = 1047, kNative = 1045,
    kRadioHorizontal = 1104, kRadioVertical = 1105, kExpand = 1032, kSingle = 1106, kMultiple = 1107,
    kNoDrag = 1033, kListSort = 1009, kListHorizontal = 1039, kListVertical = 1040, kSliderHorizontal = 1108,
    kSliderVertical = 1109, kMaxValue = 1034, kMinValue = 1023, kWidgets = 1036, kWidthLabel = 1048,
    kHeightLabel = 1049, kOptions = 1050, kElementsLabel = 1052, kHelp = 1024,
};

// Text serves the controls and messages, Word the byte strings from which phrases are built and
// matched.
CString Text(UINT id) { return AfxLoadString(id); }
std::string Word(UINT id) { return AfxLoadString(id).Bytes(); }

// Ties a widget to the controls that appear with it. elementsLabel is the caption for the element
// list, or 0 when the widget has none.
struct WidgetControls {
    int widget;
    std::vector<int> controls;
    UINT elementsLabel;
};
const std::vector<WidgetControls>& Controls()
{
    // Built at the first call and kept. Some controls, such as kOptions and kElements, belong to
    // several widgets, and a widget missing here has no controls of its own.
    static const std::vector<WidgetControls> controls = {
        {vwComboBox, {kOptions, kComboSort, 1051, kInnerLines, kElementsLabel, kElements}, idsComboElements},
        {vwEditor,
         {kOptions, kInner, kEditorHorizontal, kEditorVertical, kNoWordWrap, kLarge, 1053, kMaxChars, 1054,
          kBufferChars, 1055, kBufferLines},
         0},
        {vwFillIn, {kOptions, kNative}, 0},
        {vwRadioSet, {kOptions, kRadioHorizontal, kExpand, kRadioVertical, kElementsLabel, kElements}, idsRadioElements},
        {vwSelectionList,
         {kOptions, kSingle, kMultiple, kNoDrag, kListSort, kListHorizontal, kListVertical, kElementsLabel, kElements},
         idsListElements},
        {vwSlider, {kOptions, kSliderHorizontal, kSliderVertical, 1056, kMaxValue, 1057, kMinValue}, 0},
    };
    return controls;
}

// The number the first space-separated token starts with; FALSE when there is no token.
BOOL ReadNumber(const std::string& text, size_t& at, int& value)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at >= text.size())
        return FALSE;
    const size_t end = text.find(' ', at);
    const std::string token = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Leaves the position just behind the token, so that the next read goes on from there.
    at = end == std::string::npos ? text.size() : end;
    value = static_cast<int>(std::strtol(token.c_str(), nullptr, 10));
    // A token that does not start with a digit or sign counts as 0, yet the result is still TRUE:
    // "12x" gives 12 and "abc" gives 0. The result tells that a token was there, not that it was a
    // number.
    if (token.empty() || !((token[0] >= '0' && token[0] <= '9') || token[0] == '-' || token[0] == '+'))
        value = 0;
    return TRUE;
}

// Skips leading spaces and commas and stops at the next one, moving the position along. At the end
// of the text the result is empty.
std::string NextToken(const std::string& text, size_t& at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == ','))
        ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != ',')
        ++at;
    return text.substr(start, at - start);
}

} // namespace

// The type decides which widgets are offered and whether list elements must be quoted.
CDialogVoirComme::CDialogVoirComme(int type, CWnd* parent) : CDialog(kViewAsDialogId, parent), m_type(type) {}

void CDialogVoirComme::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kWidth, m_width);
    DDX_Text(dx, kHeight, m_height);
    // A radio group is exchanged through its first button, as the zero-based position of the
    // checked one, or -1 for none.
    DDX_Radio(dx, kSizePixels, m_sizeKind);
    DDX_Check(dx, kComboSort, m_comboSort);
    DDX_Text(dx, kInnerLines, m_innerLines);
    DDX_Text(dx, kElements, m_strElements);
    DDX_Check(dx, kEditorHorizontal, m_editorHorizontal);
    DDX_Check(dx, kEditorVertical, m_editorVertical);
    DDX_Check(dx, kNoWordWrap, m_noWordWrap);
    DDX_Check(dx, kLarge, m_large);
    DDX_Text(dx, kMaxChars, m_maxChars);
    DDX_Text(dx, kBufferChars, m_bufferChars);
    DDX_Text(dx, kBufferLines, m_bufferLines);
    DDX_Check(dx, kNative, m_native);
    DDX_Radio(dx, kRadioHorizontal, m_radioOrientation);
    DDX_Check(dx, kExpand, m_expand);
    DDX_Radio(dx, kSingle, m_selectionMode);
    DDX_Check(dx, kNoDrag, m_noDrag);
    DDX_Check(dx, kListSort, m_listSort);
    DDX_Check(dx, kListHorizontal, m_listHorizontal);
    DDX_Check(dx, kListVertical, m_listVertical);
    DDX_Radio(dx, kSliderHorizontal, m_sliderOrientation);
    DDX_Text(dx, kMaxValue, m_maxValue);
    DDX_Text(dx, kMinValue, m_minValue);
}

BOOL CDialogVoirComme::OnInitDialog()
{
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    CDialog::OnInitDialog();
    m_widgets.SubclassDlgItem(kWidgets, this);
    // Relies on the widget constants being consecutive from vwComboBox to vwToggleBox. Each is
    // also the string number of its keyword, and is kept as item data because positions in the
    // list depend on what the type allows.
    for (int widget = vwComboBox; widget <= vwToggleBox; ++widget) {
        if (!IsViewAsAllowed(widget, m_type))
            continue;
        const int at = m_widgets.AddString(Text(static_cast<UINT>(widget)));
        if (at >= 0)
            m_widgets.SetItemData(at, static_cast<DWORD_PTR>(widget));
    }
    // Hides the controls of all widgets first, since OnWidgetChanged hides those of the previous
    // widget alone.
    ShowWidgetControls(-1, FALSE);
    m_widgets.SetCurSel(0);
    OnWidgetChanged();
    ParsePhrase();
    // Tested after parsing because ParsePhrase also empties a phrase it cannot use. Both cases
    // then start from the same defaults.
    if (m_strPhrase.IsEmpty()) {
        SelectWidget(vwComboBox);
        m_width = m_height = m_sizeKind = m_comboSort = m_innerLines = 0;
    }
    // Copies the parsed members to the controls. EnableExpand has to come after it, because it
    // looks at the radio button on screen and not at the member.
    UpdateData(FALSE);
    if (m_currentWidget == vwRadioSet)
        EnableExpand();
    return TRUE;
}

void CDialogVoirComme::EnableExpand()
{
    if (CWnd* expand = GetDlgItem(kExpand))
        expand->EnableWindow(IsDlgButtonChecked(kRadioHorizontal) == BST_CHECKED);
}

// A widget of -1 means the controls of all widgets. Controls absent from the dialog are skipped.
void CDialogVoirComme::ShowWidgetControls(int widget, BOOL show)
{
    for (const WidgetControls& entry : Controls()) {
        if (widget != -1 && entry.widget != widget)
            continue;
        for (int id : entry.controls)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        // The caption control is shared by the widgets with an element list, so its text is set
        // each time one of them is shown.
        if (show && entry.elementsLabel)
            SetDlgItemText(kElementsLabel, Text(entry.elementsLabel));
    }
}

void CDialogVoirComme::OnWidgetChanged()
{
    const int selected = m_widgets.GetCurSel();
    const int widget = selected >= 0 ? static_cast<int>(m_widgets.GetItemData(selected)) : -1;
    // The inner size button is listed for the editor alone. Moving to another widget with kind 3
    // selected would leave a hidden button checked, so both member and buttons fall back to kind
    // 0.
    if (m_sizeKind == 3 && widget != vwEditor) {
        m_sizeKind = 0;
        CheckRadioButton(kSizePixels, kInner, kSizePixels);
    }
    // Hiding comes before showing: a control shared by the old and new widgets would otherwise end
    // up hidden.
    if (m_currentWidget != -1)
        ShowWidgetControls(m_currentWidget, FALSE);
    m_currentWidget = widget;
    if (widget != -1)
        ShowWidgetControls(widget, TRUE);
}

// Returns TRUE if the widget itself was in the list. Otherwise the combo box is selected, or the
// first entry if that is missing too, and the result is FALSE.
BOOL CDialogVoirComme::SelectWidget(int widget)
{
    int found = -1, combo = -1;
    for (int i = 0, n = m_widgets.GetCount(); i < n; ++i) {
        const int item = static_cast<int>(m_widgets.GetItemData(i));
        if (item == widget)
            found = i;
        if (item == vwComboBox)
            combo = i;
    }
    m_widgets.SetCurSel(found >= 0 ? found : combo >= 0 ? combo : 0);
    OnWidgetChanged();
    return found >= 0;
}

// Returns 0 when the elements are acceptable, otherwise the string number of the message to show.
// It reads members, so the controls must have been copied to them before.
UINT CDialogVoirComme::ValidateElements() const
{
    const BOOL radio = m_currentWidget == vwRadioSet;
    // A radio set needs elements; for the other widgets an empty list just leaves the clause out.
    if (m_strElements.IsEmpty())
        return radio ? idsRadioEmpty : 0;
    // Quotes are demanded for character fields alone.
    if (m_type != ptCharacter)
        return 0;
    std::vector<CString> items;
    const std::string& text = m_strElements.Bytes();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(CString::FromAnsi(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // One trailing comma is tolerated: a text ending in a comma splits into a last empty item,
    // which is dropped here.
    if (!items.empty() && items.back().IsEmpty())
        items.pop_back();
    for (size_t i = 0; i < items.size(); ++i) {
        // Radio elements come as label and value in turn, and the labels are not checked. In
        // Yes,"Y",No,"N" the items at 0 and 2 are passed over, and those at 1 and 3 must be
        // quoted.
        if (radio && i % 2 == 0)
            continue;
        CString item = items[i];
        TrimBlanks(item);
        // The length test rejects a lone quote, which would otherwise pass as both the opening and
        // the closing one.
        if (item.GetLength() < 2 || item[0] != '"' || item[item.GetLength() - 1] != '"')
            return radio ? idsRadioNotQuoted : idsListNotQuoted;
    }
    return 0;
}

// Composes the phrase from the members: a first line with the widget, then one indented line for
// each clause. FALSE means the elements were refused and the user told; m_strPhrase then keeps its
// former value.
BOOL CDialogVoirComme::BuildPhrase()
{
    UpdateData(TRUE);
    if (const UINT problem = ValidateElements()) {
        L4GMessageBox(Text(problem), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::string phrase = Word(idsViewAs) + " " + Word(static_cast<UINT>(m_currentWidget)) + "\n";
    auto clause = [&](const std::string& text) { phrase += "  " + text + "\n"; };
    auto flag = [&](int value, UINT keyword) {
        if (value)
            clause(Word(keyword));
    };
    // Zero counts as not given and is left out, unless always is set, as it is for the slider,
    // whose bounds may well be 0.
    auto number = [&](int value, UINT keyword, BOOL always = FALSE) {
        if (value != 0 || always)
            clause(Word(keyword) + " " + std::to_string(value));
    };
    auto list = [&](UINT keyword) {
        if (!m_strElements.IsEmpty())
            clause(Word(keyword) + " " + m_strElements.Bytes());
    };
    auto size = [&] {
        static const UINT kinds[3] = {idsSizePixels, idsSizeChars, idsSize};
        // Both dimensions must be nonzero, otherwise no size is written. With kind 1, width 20 and
        // height 4, the clause is the idsSizeChars keyword, 20, the idsBy word and 4.
        if (m_sizeKind >= 0 && m_sizeKind <= 2 && m_width != 0 && m_height != 0) {
            CString text;
            text.Format("%d %s %d", m_width, AfxLoadString(idsBy).GetString(), m_height);
            clause(Word(kinds[m_sizeKind]) + " " + text.Bytes());
        }
    };
    // Covers kind 3, which size passes over, so a phrase gets one of the two forms at most.
    auto inner = [&] {
        if (m_sizeKind == 3 && m_width != 0 && m_height != 0)
            clause(Word(idsInnerChars) + " " + std::to_string(m_width) + " " + Word(idsInnerLines) + " " +
                   std::to_string(m_height));
    };
    switch (m_currentWidget) {
    case vwComboBox:
        list(idsListItems);
        size();
        number(m_innerLines, idsInnerLines);
        flag(m_comboSort, idsSort);
        break;
    case vwEditor:
        size();
        inner();
        flag(m_editorHorizontal, idsScrollbarHorizontal);
        flag(m_editorVertical, idsScrollbarVertical);
        number(m_maxChars, idsMaxChars);
        flag(m_noWordWrap, idsNoWordWrap);
        flag(m_large, idsLarge);
        number(m_bufferChars, idsBufferChars);
        number(m_bufferLines, idsBufferLines);
        break;
    case vwFillIn:
        flag(m_native, idsNative);
        size();
        break;
    case vwRadioSet:
        list(idsRadioButtons);
        // The expand keyword is written with the horizontal layout alone, matching the state of
        // its check box.
        if (m_radioOrientation == 0) {
            clause(Word(idsHorizontal));
            flag(m_expand, idsExpand);
        } else if (m_radioOrientation == 1)
            clause(Word(idsVertical));
        size();
        break;
    case vwSelectionList:
        size();
        inner();
        if (m_selectionMode == 0)
            clause(Word(idsSingle));
        else if (m_selectionMode == 1)
            clause(Word(idsMultiple));
        flag(m_noDrag, idsNoDrag);
        flag(m_listSort, idsSort);
        flag(m_listHorizontal, idsScrollbarHorizontal);
        flag(m_listVertical, idsScrollbarVertical);
        list(idsListItems);
        break;
    case vwSlider:
        number(m_minValue, idsMinValue, TRUE);
        number(m_maxValue, idsMaxValue, TRUE);
        if (m_sliderOrientation == 0)
            clause(Word(idsHorizontal));
        else if (m_sliderOrientation == 1)
            clause(Word(idsVertical));
        size();
        break;
    // Widgets without controls of their own can still have a size.
    default:
        size();
        break;
    }
    m_strPhrase = CString::FromAnsi(phrase);
    return TRUE;
}

// Clears the common size and the members of the given widget before a phrase is read, since
// ReadClauses sets just what the phrase mentions. Members of other widgets keep their values.
void CDialogVoirComme::ResetWidgetMembers(int widget)
{
    m_width = m_height = 0;
    // -1 means that no size clause has been met yet, which ReadClauses depends on; for the
    // orientations and the selection mode below it leaves the buttons unchecked.
    m_sizeKind = -1;
    switch (widget) {
    case vwComboBox:
        m_strElements.Empty();
        m_innerLines = m_comboSort = 0;
        break;
    case vwEditor:
        m_editorHorizontal = m_editorVertical = m_noWordWrap = m_large = 0;
        m_maxChars = m_bufferChars = m_bufferLines = 0;
        break;
    case vwFillIn:
        m_native = 0;
        break;
    case vwRadioSet:
        m_strElements.Empty();
        m_expand = 0;
        m_radioOrientation = -1;
        break;
    case vwSelectionList:
        m_strElements.Empty();
        m_noDrag = m_listSort = m_listHorizontal = m_listVertical = 0;
        m_selectionMode = -1;
        break;
    case vwSlider:
        m_minValue = m_maxValue = 0;
        m_sliderOrientation = -1;
        break;
    default:
        break;
    }
}

// Reads the clauses that follow the widget keyword. It builds the table of keywords the widget
// accepts, then searches the text from its end, cutting off each clause as it is found; rest is a
// copy so that it can be shortened.
void CDialogVoirComme::ReadClauses(int widget, std::string rest)
{
    // What a matched keyword does. The flag and choice effects both store the row's value in the
    // target; rows with a null target are handled by their own case.
    enum Effect { kList, kSizeClause, kNumber, kFlagSet, kInnerLinesKind, kInnerCharsKind, kChoice };
    struct Clause {
        UINT keyword;
        Effect effect;
        int* target;
        int value; // size kind, or the choice's value
    };
    // At a given position the first matching row wins, so a keyword that is the beginning of
    // another must come after it in the table.
    std::vector<Clause> clauses;
    auto sizes = [&] {
        clauses.push_back({idsSizePixels, kSizeClause, nullptr, 0});
        clauses.push_back({idsSizeChars, kSizeClause, nullptr, 1});
        clauses.push_back({idsSize, kSizeClause, nullptr, 2});
    };
    switch (widget) {
    case vwComboBox:
        clauses.push_back({idsListItems, kList, nullptr, 0});
        sizes();
        clauses.push_back({idsInnerLines, kNumber, &m_innerLines, 0});
        clauses.push_back({idsSort, kFlagSet, &m_comboSort, 1});
        break;
    case vwEditor:
        sizes();
        clauses.push_back({idsInnerLines, kInnerLinesKind, nullptr, 0});
        clauses.push_back({idsInnerChars, kInnerCharsKind, nullptr, 0});
        clauses.push_back({idsScrollbarHorizontal, kFlagSet, &m_editorHorizontal, 1});
        clauses.push_back({idsScrollbarVertical, kFlagSet, &m_editorVertical, 1});
        clauses.push_back({idsNoWordWrap, kFlagSet, &m_noWordWrap, 1});
        clauses.push_back({idsLarge, kFlagSet, &m_large, 1});
        clauses.push_back({idsBufferLines, kNumber, &m_bufferLines, 0});
        clauses.push_back({idsBufferChars, kNumber, &m_bufferChars, 0});
        clauses.push_back({idsMaxChars, kNumber, &m_maxChars, 0});
        break;
    case vwFillIn:
        sizes();
        clauses.push_back({idsNative, kFlagSet, &m_native, 1});
        break;
    case vwRadioSet:
        clauses.push_back({idsRadioButtons, kList, nullptr, 0});
        sizes();
        clauses.push_back({idsHorizontal, kChoice, &m_radioOrientation, 0});
        clauses.push_back({idsVertical, kChoice, &m_radioOrientation, 1});
        clauses.push_back({idsExpand, kFlagSet, &m_expand, 1});
        break;
    case vwSelectionList:
        clauses.push_back({idsListItems, kList, nullptr, 0});
        sizes();
        clauses.push_back({idsInnerLines, kInnerLinesKind, nullptr, 0});
        clauses.push_back({idsInnerChars, kInnerCharsKind, nullptr, 0});
        clauses.push_back({idsScrollbarHorizontal, kFlagSet, &m_listHorizontal, 1});
        clauses.push_back({idsScrollbarVertical, kFlagSet, &m_listVertical, 1});
        clauses.push_back({idsSort, kFlagSet, &m_listSort, 1});
        clauses.push_back({idsSingle, kChoice, &m_selectionMode, 0});
        clauses.push_back({idsMultiple, kChoice, &m_selectionMode, 1});
        clauses.push_back({idsNoDrag, kFlagSet, &m_noDrag, 1});
        break;
    case vwSlider:
        sizes();
        clauses.push_back({idsHorizontal, kChoice, &m_sliderOrientation, 0});
        clauses.push_back({idsVertical, kChoice, &m_sliderOrientation, 1});
        clauses.push_back({idsMinValue, kNumber, &m_minValue, 0});
        clauses.push_back({idsMaxValue, kNumber, &m_maxValue, 0});
        break;
    default:
        sizes();
        break;
    }
    // Going backwards, the text behind a keyword is just its own argument, because later clauses
    // have already been cut off. With two clauses A 5 B 7, B is met first and takes 7, the text
    // shrinks to A 5, and A then takes 5.
    for (size_t p = rest.size(); p-- > 0;) {
        for (const Clause& clause : clauses) {
            // One size counts for a phrase. Since the search runs backwards, a size clause is
            // passed over once a later clause has set the kind.
            if (clause.effect == kSizeClause && m_sizeKind != -1)
                continue;
            const std::string keyword = Word(clause.keyword);
            if (keyword.empty() || rest.compare(p, keyword.size(), keyword) != 0)
                continue;
            std::string argument = rest.substr(p + keyword.size());
            size_t at = 0;
            int value = 0;
            switch (clause.effect) {
            case kList: {
                CString list = CString::FromAnsi(argument);
                TrimBlanks(list);
                m_strElements = list;
                break;
            }
            case kSizeClause: {
                // For an argument of 20, the idsBy word and 4, the width becomes 20 and the height
                // 4. The word in between is compared without regard to case; if it is missing the
                // height stays 0.
                m_sizeKind = clause.value;
                if (ReadNumber(argument, at, value))
                    m_width = value;
                const std::string by = NextToken(argument, at);
                if (CString::FromAnsi(by).CompareNoCase(AfxLoadString(idsBy)) == 0 && ReadNumber(argument, at, value))
                    m_height = value;
                break;
            }
            case kNumber:
                if (ReadNumber(argument, at, value))
                    *clause.target = value;
                break;
            case kInnerLinesKind:
                // Inner lines and inner characters are separate clauses that each give one
                // dimension, lines the height and characters the width. Both set kind 3, so they
                // may come in either order.
                m_sizeKind = 3;
                if (ReadNumber(argument, at, value))
                    m_height = value;
                break;
            case kInnerCharsKind:
                m_sizeKind = 3;
                if (ReadNumber(argument, at, value))
                    m_width = value;
                break;
            case kFlagSet:
            case kChoice:
                *clause.target = clause.value;
                break;
            }
            // Removes the keyword along with its argument. The position then equals the length of
            // the text, and the next step down stays inside it.
            rest.resize(p);
            break;
        }
    }
    // Expand is meaningful with the horizontal layout alone. This waits until the search is over
    // because the orientation may be found after the expand keyword.
    if (widget == vwRadioSet && m_radioOrientation != 0)
        m_expand = 0;
}

// Turns m_strPhrase into members and a selected widget. An empty phrase changes nothing; one that
// names no known widget, or one the type does not allow, may be emptied, which tells OnInitDialog
// to use the defaults.
void CDialogVoirComme::ParsePhrase()
{
    if (m_strPhrase.IsEmpty())
        return;
    std::string text;
    // Line breaks are dropped, not replaced by spaces. Words stay apart in a phrase from
    // BuildPhrase because each clause line there starts with two spaces.
    for (char c : m_strPhrase.Bytes())
        if (c != '\n')
            text += c;
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    const std::string prefix = Word(idsViewAs) + " ";
    // The leading view-as words are optional: a text that starts directly with the widget keyword
    // is read as well.
    if (text.compare(0, prefix.size(), prefix) == 0)
        text.erase(0, prefix.size());
    static const int order[] = {vwComboBox, vwEditor, vwFillIn, vwRadioSet, vwSelectionList, vwText, vwSlider, vwToggleBox};
    int widget = -1;
    for (int candidate : order) {
        const std::string keyword = Word(static_cast<UINT>(candidate));
        if (!keyword.empty() && text.compare(0, keyword.size(), keyword) == 0) {
            widget = candidate;
            text.erase(0, keyword.size());
            text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
            break;
        }
    }
    if (widget < 0) {
        L4GMessageBox(Text(idsUnknownWidget), MB_OK | MB_ICONEXCLAMATION);
        m_strPhrase.Empty();
        return;
    }
    // Must come before ReadClauses, which would otherwise mix values from earlier settings into
    // the phrase and pass over its size clauses.
    ResetWidgetMembers(widget);
    ReadClauses(widget, text);
    if (!SelectWidget(widget) && widget != vwComboBox)
        m_strPhrase.Empty();
}

BOOL CDialogVoirComme::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kWidgets && code == LBN_SELCHANGE) {
        // Fetches what is on screen first, so that OnWidgetChanged judges the size kind the user
        // sees and not an older one.
        UpdateData(TRUE);
        OnWidgetChanged();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        // Pixels are labelled as width and height, the other size kinds as characters and lines.
        case kSizePixels:
            SetDlgItemText(kWidthLabel, Text(idsWidth));
            SetDlgItemText(kHeightLabel, Text(idsHeight));
            return TRUE;
        case kSizeChars:
        case kSizePlain:
        case kInner:
            SetDlgItemText(kWidthLabel, Text(idsCharacters));
            SetDlgItemText(kHeightLabel, Text(idsLines));
            return TRUE;
        case kRadioHorizontal:
            EnableExpand();
            return TRUE;
        case kRadioVertical:
            // Clears the box and the member together before disabling the box, so no checked
            // expand remains behind a vertical layout.
            CheckDlgButton(kExpand, BST_UNCHECKED);
            m_expand = 0;
            EnableExpand();
            return TRUE;
        case kHelp:
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogVoirComme::OnOK()
{
    // The dialog closes once a phrase has been built; after a refusal it stays open with the
    // user's entries. BuildPhrase has already copied the controls to the members, so ending the
    // dialog directly is enough.
    if (BuildPhrase())
        EndDialog(IDOK);
}

} // namespace progress
