/*
 * Drives window controls created on top of Qt widgets and checks their state, their messages and
 * what they paint. A test makes a host window first and its controls after it, so that the
 * controls are destroyed before their parent. Changes by the program go through methods and
 * SendMessage, while changes by the user are imitated with Qt key and mouse events sent straight
 * to the widget. The host's message map turns the notifications it receives into words in a log,
 * and comparing that log as one string checks their kind, number and order at once. Later parts
 * derive hosts and controls that answer comparison, colour and add-string messages themselves, and
 * the colour tests judge the answers by counting pixels.
 */
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/TestDriver.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ToolTipCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The three button ids lie inside the range 100 to 109 that the host's map handles as a whole; the
// others lie outside it and have entries of their own.
enum : UINT { kCheck = 101, kTriState = 102, kPlainCheck = 103, kEdit = 110, kList = 120, kCombo = 130 };

// A plain parent window that logs the notifications its map receives.
class CHost : public CWnd {
public:
    // Each word ends with a blank, so two update and change pairs would read "update change update
    // change ". An empty string means that nothing was reported.
    std::string log;

    // EXPECT rather than ASSERT, because a fatal Google Test assertion returns from its function
    // and cannot be used in a constructor.
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }

    void OnCheckClicked() { log += "check "; }
    // The id is part of the word, so that one handler can serve many buttons: a click on 107 logs
    // "clicked107 ".
    void OnClicked(UINT id) { log += "clicked" + std::to_string(id) + " "; }
    void OnEditUpdate() { log += "update "; }
    void OnEditChange() { log += "change "; }
    void OnListSelChange() { log += "lbsel "; }
    void OnListDblClk() { log += "lbdbl "; }
    void OnComboSelChange() { log += "cbsel "; }
    void OnComboSelEndOk() { log += "cbok "; }
    void OnComboEditChange() { log += "cbedit "; }
    DECLARE_MESSAGE_MAP()
};

// The first entry that matches wins. kCheck (101) also falls in the range below it, so its own
// entry must stay ahead of ON_CONTROL_RANGE for a click to log "check " and not "clicked101 ".
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_BN_CLICKED(kCheck, OnCheckClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 100, 109, OnClicked)
    ON_EN_UPDATE(kEdit, OnEditUpdate)
    ON_EN_CHANGE(kEdit, OnEditChange)
    ON_LBN_SELCHANGE(kList, OnListSelChange)
    ON_LBN_DBLCLK(kList, OnListDblClk)
    ON_CBN_SELCHANGE(kCombo, OnComboSelChange)
    ON_CBN_SELENDOK(kCombo, OnComboSelEndOk)
    ON_CBN_EDITCHANGE(kCombo, OnComboEditChange)
END_MESSAGE_MAP()

// A control made by its window class name, as a dialog template makes it.
std::unique_ptr<CWnd> MakeControl(const char* className, DWORD style, CWnd& parent, UINT id, const char* text = "")
{
    // Works in two steps: the class name picks the C++ object, then CreateEx gives that object its
    // window. The caller owns the result and must keep the parent alive longer than it. The result
    // is null when no object could be made for the name.
    std::unique_ptr<CWnd> control(CreateWindowObject(className));
    EXPECT_TRUE(control) << className;
    // The function returns a value, so a fatal assertion cannot be used here; the test guards
    // against null by hand and leaves the failure recorded.
    if (control) {
        const DWORD childStyle = style | WS_CHILD | WS_VISIBLE;
        // The rectangle gives left, top, right and bottom, so the control is 200 wide and 100 high
        // at (10, 10).
        EXPECT_TRUE(control->CreateEx(0, className, text, childStyle, CRect(10, 10, 210, 110), &parent, id));
    }
    return control;
}

// Gives the control as its concrete class. The caller must name a class the object really has,
// since the cast yields null for another one and the result is dereferenced at once.
template <class T>
T& As(const std::unique_ptr<CWnd>& control)
{
    return *dynamic_cast<T*>(control.get());
}

// Imitates typing with one key press per character. The key code is 0 and the character travels
// only in the event's text; sendEvent delivers directly, so the control has handled the whole text
// when this returns.
void Type(CWnd& control, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control.GetWidget(), &press);
    }
}

// Sends one left-button event of the given type; a full click takes a press and a release. The
// position is in the target's own coordinates and is also passed on in screen coordinates.
void Click(QWidget* target, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    // The last button argument tells which buttons are down after the event, so it must be empty
    // for a release although the left button caused it.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Clicks the middle of an item as the user would. The item must exist and be laid out in view, as
// the place of the click is taken from its visible rectangle.
void ClickItem(CListBox& list, int index, bool twice = false)
{
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    const QPoint at = widget->visualItemRect(widget->item(index)).center();
    // Mouse events of a Qt scroll area arrive at its viewport, and visualItemRect answers in
    // viewport coordinates, so the event goes there and not to the list widget itself.
    Click(widget->viewport(), at);
    Click(widget->viewport(), at, QEvent::MouseButtonRelease);
    if (twice) {
        // In Qt the second press of a double click arrives as a double-click event in place of a
        // press, hence press, release, double click, release.
        Click(widget->viewport(), at, QEvent::MouseButtonDblClick);
        Click(widget->viewport(), at, QEvent::MouseButtonRelease);
    }
}

// Copies the texts in list order. The vector gets its full size first, so GetText can fill each
// element in place.
std::vector<CString> Items(const CListBox& list)
{
    std::vector<CString> items(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetText(i, items[static_cast<size_t>(i)]);
    return items;
}

} // namespace

TEST(Controls, EachClassNameMakesItsControlAndKeepsTextsByteForByte)
{
    CHost host;
    // é and ü as Windows-1252 bytes, and 0x81, which Windows-1252 leaves undefined.
    const CString text = CString::FromAnsi("R\xE9sum\xE9 \x81 \xFC");
    // The class names differ in case on purpose ("button" and "Button"), so the table also checks
    // that the lookup ignores case.
    const struct {
        const char* className;
        DWORD style;
        const CRuntimeClass* cls;
    } cases[] = {
        {"STATIC", SS_LEFT, RUNTIME_CLASS(CStatic)},
        {"button", BS_PUSHBUTTON, RUNTIME_CLASS(CButton)},
        {"Button", BS_GROUPBOX, RUNTIME_CLASS(CButton)},
        {"EDIT", ES_AUTOHSCROLL, RUNTIME_CLASS(CEdit)},
        {"EDIT", ES_MULTILINE, RUNTIME_CLASS(CEdit)},
        {"COMBOBOX", CBS_DROPDOWN, RUNTIME_CLASS(CComboBox)},
    };
    // Raised before each use, so the first control gets 201. Distinct ids let GetDlgItem find
    // exactly the control just made.
    UINT id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        auto control = MakeControl(c.className, c.style, host, ++id);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->IsKindOf(c.cls));
        EXPECT_EQ(host.GetDlgItem(static_cast<int>(id)), control.get());
        control->SetWindowText(text);
        EXPECT_EQ(control->GetWindowText(), text);
        // The literal is UTF-8 in the source but is stored as Windows-1252: each é takes two bytes
        // here and comes back as the single byte 0xE9.
        control->SetWindowText("Générer");
        EXPECT_EQ(control->GetWindowText().Bytes(), "G\xE9n\xE9rer");
        // Windows-1252 bytes that happen to form UTF-8 ("Ã©") stay two characters.
        const CString looksUtf8 = CString::FromAnsi("\xC3\xA9");
        control->SetWindowText(looksUtf8);
        EXPECT_EQ(control->GetWindowText().Bytes(), looksUtf8.Bytes());
        // The same text set through the parent by id must arrive unchanged as well, as this is a
        // second way into the control.
        host.SetDlgItemText(static_cast<int>(id), looksUtf8);
        EXPECT_EQ(control->GetWindowText().Bytes(), looksUtf8.Bytes());
    }
    auto list = MakeControl("LISTBOX", 0, host, ++id);
    EXPECT_TRUE(list->IsKindOf(RUNTIME_CLASS(CListBox)));
}

TEST(Controls, ButtonsCheckAsTheirStyleSaysAndReportClicks)
{
    CHost host;
    auto check = MakeControl("BUTTON", BS_AUTOCHECKBOX, host, kCheck, "&Index");
    auto tri = MakeControl("BUTTON", BS_AUTO3STATE, host, kTriState);
    auto plain = MakeControl("BUTTON", BS_CHECKBOX, host, kPlainCheck);

    // BM_SETCHECK changes the state silently.
    check->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(check->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(host.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(host.log, "");

    // The box was checked by message, so the first click of the automatic style clears it, and
    // this time the host is told.
    check->SendMessage(BM_CLICK);
    EXPECT_EQ(As<CButton>(check).GetCheck(), BST_UNCHECKED);
    // Three states cycle cleared, checked, indeterminate.
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        tri->SendMessage(BM_CLICK);
        states.push_back(As<CButton>(tri).GetCheck());
    }
    EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    // A check box without the automatic style only reports the click.
    plain->SendMessage(BM_CLICK);
    EXPECT_EQ(As<CButton>(plain).GetCheck(), BST_UNCHECKED);
    // One word for the first box, three for the three-state box and one for the plain one. The
    // BM_SETCHECK before them has left no trace.
    EXPECT_EQ(host.log, "check clicked102 clicked102 clicked102 clicked103 ");

    // A push button has no check state; a disabled button takes no click.
    auto push = MakeControl("BUTTON", BS_DEFPUSHBUTTON, host, 104, "OK");
    // Id 104 is in the range the host logs, so a click that got through while the button is
    // disabled would show up as "clicked104 ".
    push->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    push->EnableWindow(FALSE);
    push->SendMessage(BM_CLICK);
    EXPECT_EQ(host.log, "check clicked102 clicked102 clicked102 clicked103 ");
    As<CButton>(push).SetButtonStyle(BS_OWNERDRAW);
    // The type is only a part of the style word, so the other bits are masked off before
    // comparing.
    EXPECT_EQ(As<CButton>(push).GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
}

TEST(Controls, AutomaticRadioButtonsClearTheirGroupOnly)
{
    CHost host;
    // Two groups: 105-107 and 108-109, each starting at a WS_GROUP window.
    std::vector<std::unique_ptr<CWnd>> radios;
    for (UINT id = 105; id <= 109; ++id) {
        const DWORD group = (id == 105 || id == 108) ? DWORD{WS_GROUP} : 0;
        radios.push_back(MakeControl("BUTTON", BS_AUTORADIOBUTTON | group, host, id));
    }
    // One button is checked in each group, 105 and 108, so that the click below has something to
    // clear in its own group and something to leave alone in the other.
    radios[0]->SendMessage(BM_SETCHECK, BST_CHECKED);
    radios[3]->SendMessage(BM_SETCHECK, BST_CHECKED);

    // Clicking 107 checks it and clears 105, while 108 belongs to the next group and stays
    // checked: 0, 0, 1, 1, 0 for 105 to 109. The buttons cleared on the way report nothing, so
    // only 107 is logged.
    radios[2]->SendMessage(BM_CLICK);
    std::vector<UINT> checked;
    for (UINT id = 105; id <= 109; ++id)
        checked.push_back(host.IsDlgButtonChecked(static_cast<int>(id)));
    EXPECT_EQ(checked, (std::vector<UINT>{0, 0, 1, 1, 0}));
    EXPECT_EQ(host.log, "clicked107 ");
}

TEST(Controls, CheckBoxTurnsThreeStateAndBackByItsStyle)
{
    CHost host;
    auto box = MakeControl("BUTTON", BS_AUTOCHECKBOX, host, kCheck);
    CButton& button = As<CButton>(box);
    // The style changes on a live button, and the third state must be accepted from then on.
    button.SetButtonStyle(BS_AUTO3STATE);
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(button.GetCheck(), BST_INDETERMINATE);
    std::vector<int> states;
    // The cycle goes on from the state the program set: after indeterminate come cleared, checked
    // and indeterminate again.
    for (int i = 0; i < 3; ++i) {
        box->SendMessage(BM_CLICK);
        states.push_back(button.GetCheck());
    }
    EXPECT_EQ(states, (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE}));
    // Back to two states: a click never reaches the third one.
    button.SetButtonStyle(BS_AUTOCHECKBOX);
    button.SetCheck(BST_CHECKED);
    // Two clicks are needed to tell the styles apart. With two states, checked goes to cleared and
    // back to checked; with three it would go to indeterminate and end at cleared.
    box->SendMessage(BM_CLICK);
    box->SendMessage(BM_CLICK);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
}

TEST(Controls, CheckRadioButtonChecksOneOfTheRangeOnly)
{
    CHost host;
    std::vector<std::unique_ptr<CWnd>> radios;
    for (UINT id = 105; id <= 109; ++id)
        radios.push_back(MakeControl("BUTTON", BS_AUTORADIOBUTTON | (id == 105 ? DWORD{WS_GROUP} : 0), host, id));
    // Only 105 has WS_GROUP, so the five buttons form one group. Both 109 and 105 are now checked,
    // because BM_SETCHECK sets one button without clearing its neighbours.
    radios[4]->SendMessage(BM_SETCHECK, BST_CHECKED);
    radios[0]->SendMessage(BM_SETCHECK, BST_CHECKED);
    // The range given by the ids counts here, not the group: 105 is cleared, 106 is checked, and
    // 109 keeps its check although it is in the same group. Nothing is reported to the host.
    host.CheckRadioButton(105, 107, 106);
    std::vector<UINT> checked;
    for (UINT id = 105; id <= 109; ++id)
        checked.push_back(host.IsDlgButtonChecked(static_cast<int>(id)));
    EXPECT_EQ(checked, (std::vector<UINT>{0, 1, 0, 0, 1}));
    EXPECT_EQ(host.log, "");
}

TEST(Controls, EditNotifiesChangesAsTheOriginalDoes)
{
    CHost host;
    auto single = MakeControl("EDIT", ES_AUTOHSCROLL, host, kEdit);
    // Unlike a button's check state, a text set by the program is reported by a single-line edit,
    // with the update before the change.
    single->SetWindowText("abc");
    EXPECT_EQ(host.log, "update change ");
    host.log.clear();
    // Selects the "b" of "abc", so the replacement gives "aZc". Moving the selection adds nothing
    // to the log; the one pair found below comes from the replacement.
    As<CEdit>(single).SetSel(1, 2);
    As<CEdit>(single).ReplaceSel("Z");
    EXPECT_EQ(single->GetWindowText(), CString("aZc"));
    EXPECT_EQ(host.log, "update change ");
    host.log.clear();
    Type(*single, "d");
    EXPECT_EQ(host.log, "update change ");
    EXPECT_TRUE(As<CEdit>(single).GetModify());

    // A multi-line edit takes its text silently.
    single->DestroyWindow();
    host.log.clear();
    auto multi = MakeControl("EDIT", ES_MULTILINE, host, kEdit);
    multi->SetWindowText("un\r\ndeux");
    EXPECT_EQ(host.log, "");
}

TEST(Controls, EditTypingFollowsCaseNumberAndLimit)
{
    CHost host;
    // Each row types into a new edit. Case conversion touches only the letters a to z, so é and É
    // come through as typed; ES_NUMBER drops what is not a digit, so "1a2-3" leaves "123"; the
    // limit 3 refuses the "d" of "abcd".
    const struct {
        DWORD style;
        int limit;
        const char* typed;
        const char* result;
    } cases[] = {
        {ES_UPPERCASE, 0, "abcé1", "ABCé1"},
        {ES_LOWERCASE, 0, "ABCÉ1", "abcÉ1"},
        {ES_NUMBER, 0, "1a2-3", "123"},
        {0, 3, "abcd", "abc"},
        {ES_MULTILINE | ES_UPPERCASE, 4, "xyz", "XYZ"},
    };
    UINT id = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto edit = MakeControl("EDIT", c.style, host, ++id);
        // A limit of 0 in the table means that none is set. It has to be in place before the
        // typing, which is what it restricts.
        if (c.limit)
            As<CEdit>(edit).LimitText(c.limit);
        // Decoding to a QString first makes é one key press instead of two for its two UTF-8
        // bytes.
        Type(*edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->GetWindowText(), CString(c.result));
    }

    // The limit counts a line break as two characters and binds the user only.
    auto multi = MakeControl("EDIT", ES_MULTILINE | ES_WANTRETURN, host, ++id);
    // With a limit of 4, "ab" uses two characters and the Enter key two more for "\r\n", so the
    // edit is full and both "c" and "d" are refused.
    As<CEdit>(multi).LimitText(4);
    multi->SetWindowText("ab");
    // Puts the caret after "ab", so that the line break is added at the end and not in front of
    // the text.
    As<CEdit>(multi).SetSel(2, 2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(multi->GetWidget(), &enter);
    Type(*multi, "cd");
    EXPECT_EQ(multi->GetWindowText(), CString("ab\r\n"));
    // These 16 characters are taken whole although the limit is still 4, as the last check
    // confirms.
    multi->SetWindowText("longer than four");
    EXPECT_EQ(multi->GetWindowText(), CString("longer than four"));
    EXPECT_EQ(As<CEdit>(multi).GetLimitText(), 4u);
}

TEST(Controls, MultiLineEditCountsLineBreaksAsTwoCharacters)
{
    CHost host;
    auto control = MakeControl("EDIT", ES_MULTILINE, host, kEdit);
    auto& edit = As<CEdit>(control);
    // The positions are a 0, b 1, the break 2 and 3, c 4, d 5, é 6 and the second break 7 and 8,
    // which makes 9 characters with é counted once.
    edit.SetWindowText("ab\r\ncdé\r\n");
    EXPECT_EQ(edit.GetWindowTextLength(), 9);
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 4);
    EXPECT_EQ(edit.LineIndex(2), 9);
    EXPECT_EQ(edit.LineIndex(3), -1);
    EXPECT_EQ(edit.LineFromChar(5), 1);
    // LineLength takes a character position, not a line number: position 4 is in "cdé", which has
    // 3 characters without its break.
    EXPECT_EQ(edit.LineLength(4), 3);

    // Selects "cdé" from position 4 up to, but not including, 7. GetSel must give back the same
    // positions, with line breaks still counted as two.
    edit.SetSel(4, 7);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 7));
    EXPECT_EQ(edit.LineFromChar(-1), 1);
    edit.ReplaceSel("X\r\nY");
    EXPECT_EQ(edit.GetWindowText(), CString("ab\r\nX\r\nY\r\n"));

    // GetLine returns the number of characters copied, and the text is built from that count so
    // that it does not depend on a closing zero.
    char line[16] = {};
    EXPECT_EQ(edit.GetLine(1, line, sizeof line), 1);
    EXPECT_EQ(std::string(line, 1), "X");
}

TEST(Controls, ListBoxSortsAddedStringsWithoutCase)
{
    CHost host;
    auto control = MakeControl("LISTBOX", LBS_SORT | LBS_NOTIFY, host, kList);
    auto& list = As<CListBox>(control);
    // The index is where each text lands at the moment it is added. A text equal but for case goes
    // after those already there: "alpha" at 1 behind "Alpha", then "ALPHA" at 2. "Été" sorts after
    // "zeta", so "zeta" takes 4 and pushes it down.
    const struct {
        const char* text;
        int index;
    } adds[] = {{"beta", 0}, {"Alpha", 0}, {"gamma", 2}, {"alpha", 1}, {"Été", 4}, {"zeta", 4}, {"ALPHA", 2}};
    DWORD_PTR data = 0;
    for (const auto& a : adds) {
        const int index = list.AddString(a.text);
        EXPECT_EQ(index, a.index) << a.text;
        // Numbers the items in the order they were added. Later insertions move items down, so the
        // check below shows that the data moves with its text: "beta" was first and has 1 at index
        // 3, "Été" was fifth and has 5 at index 6.
        list.SetItemData(index, ++data);
    }
    EXPECT_EQ(Items(list), (std::vector<CString>{"Alpha", "alpha", "ALPHA", "beta", "gamma", "zeta", "Été"}));
    EXPECT_EQ((std::vector<DWORD_PTR>{list.GetItemData(0), list.GetItemData(3), list.GetItemData(6)}),
              (std::vector<DWORD_PTR>{2, 1, 5}));
    // Inserting by position does not sort; past the end is an error.
    EXPECT_EQ(list.InsertString(0, "zz"), 0);
    // An index of -1 appends. The list had 8 items by then, so the new one gets index 8 and the
    // count becomes 9; position 10 would leave a gap and is refused.
    EXPECT_EQ(list.InsertString(-1, "aa"), 8);
    EXPECT_EQ(list.InsertString(10, "x"), LB_ERR);
    // Returns the number of items left, 8, so 8 is no longer a valid index for the next call.
    EXPECT_EQ(list.DeleteString(0), 8);
    EXPECT_EQ(list.DeleteString(8), LB_ERR);
    // With "zz" gone "Été" is back at index 6, and its length is 3 characters, not the 5 bytes of
    // its UTF-8 form.
    EXPECT_EQ(list.GetTextLen(6), 3);
    EXPECT_EQ(host.log, "");
}

TEST(Controls, FindStringRulesOfListAndComboBoxes)
{
    CHost host;
    auto listControl = MakeControl("LISTBOX", 0, host, kList);
    auto comboControl = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, host, kCombo);
    auto& list = As<CListBox>(listControl);
    auto& combo = As<CComboBox>(comboControl);
    // Both controls get the same items in the same order, unsorted: apple 0, Banana 1, apricot 2,
    // cherry 3, Éclair 4. One table of cases can then serve both.
    for (const char* item : {"apple", "Banana", "apricot", "cherry", "Éclair"}) {
        list.AddString(item);
        combo.AddString(item);
    }
    // The search starts after the given index and comes back round to it last. From 0, "ap" finds
    // apricot at 2; from 1, "ban" goes all the way round to Banana at 1 itself. A start past the
    // end, such as 99, searches from the top. An inexact search matches the beginning of an item,
    // an exact one the whole of it, both ignoring the case of plain letters.
    const struct {
        bool exact;
        int start;
        const char* text;
        int found;
    } cases[] = {
        {false, -1, "AP", 0},     {false, 0, "ap", 2},      {false, 2, "ap", 0}, // wraps to the top
        {false, 1, "ban", 1},     {false, 99, "che", 3},    {false, -1, "x", -1},
        {false, -1, "é", -1},     {false, -1, "É", 4},      // accented letters keep their case
        {true, -1, "BANANA", 1},  {true, -1, "Ban", -1},    {true, 1, "banana", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(c.start));
        EXPECT_EQ(c.exact ? list.FindStringExact(c.start, c.text) : list.FindString(c.start, c.text), c.found);
        EXPECT_EQ(c.exact ? combo.FindStringExact(c.start, c.text) : combo.FindString(c.start, c.text), c.found);
    }
    // SelectString also selects what it finds, by its beginning. When nothing matches, the combo
    // box still has no selection.
    EXPECT_EQ(list.SelectString(-1, "CH"), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(combo.SelectString(-1, "zz"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST(Controls, ListBoxSelectionByProgramIsSilentAndByUserNotifies)
{
    CHost host;
    auto control = MakeControl("LISTBOX", DWORD{LBS_NOTIFY} | WS_VSCROLL, host, kList);
    auto& list = As<CListBox>(control);
    for (const char* item : {"un", "deux", "trois"})
        list.AddString(item);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    // SetSel and GetSelCount are for multiple selection and answer with an error here, leaving the
    // selection at 2.
    EXPECT_EQ(list.SetSel(0), LB_ERR); // single selection
    EXPECT_EQ(list.GetSelCount(), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, "de"), 1);
    EXPECT_EQ(list.GetSel(1), 1);
    // LB_ERR is the normal answer to clearing the selection with -1, not a sign of failure; the
    // next check shows that the selection is gone.
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(host.log, "");

    ClickItem(list, 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    // The double click adds "lbdbl " but no further "lbsel ", since its first click has already
    // selected the item.
    ClickItem(list, 0, true);
    EXPECT_EQ(host.log, "lbsel lbsel lbdbl ");

    // Without LBS_NOTIFY the user's choices go unreported.
    host.log.clear();
    // The style is taken away from a living control and counts from then on: the click still
    // selects item 2 but sends nothing.
    control->ModifyStyle(LBS_NOTIFY, 0);
    ClickItem(list, 2, true);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(host.log, "");
}

TEST(Controls, MultipleSelectionListBox)
{
    CHost host;
    auto control = MakeControl("LISTBOX", LBS_MULTIPLESEL | LBS_NOTIFY, host, kList);
    auto& list = As<CListBox>(control);
    for (const char* item : {"a", "b", "c", "d"})
        list.AddString(item);
    EXPECT_EQ(list.GetCurSel(), 0); // nothing selected
    // SetCurSel is refused with multiple selection. SetSel takes its place: index -1 addresses
    // every item, so all four are selected and then item 2 is cleared, leaving 0, 1 and 3.
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);
    EXPECT_EQ(list.SetSel(-1, TRUE), 0);
    EXPECT_EQ(list.SetSel(2, FALSE), 0);
    EXPECT_EQ(list.SetSel(4), LB_ERR);
    int items[8] = {};
    EXPECT_EQ(list.GetSelCount(), 3);
    // The first argument is the room in the array: three items are selected, but only the first
    // two, 0 and 1, are copied.
    EXPECT_EQ(list.GetSelItems(2, items), 2);
    EXPECT_EQ(std::vector<int>(items, items + 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(host.log, "");
    // A plain click toggles the item and keeps the others, so clicking the cleared item 2 brings
    // the count from 3 to 4.
    ClickItem(list, 2);
    EXPECT_EQ(list.GetSelCount(), 4);
    EXPECT_EQ(host.log, "lbsel ");
}

TEST(Controls, ListBoxTopLineAndItemRectanglesFollowInsertedLines)
{
    CHost host;
    auto control = MakeControl("LISTBOX", WS_VSCROLL, host, kList);
    auto& list = As<CListBox>(control);
    list.MoveWindow(0, 0, 200, 100);
    for (int i = 0; i < 40; ++i)
        list.AddString("ligne");
    // The line height depends on the font, so the expected positions are multiples of the measured
    // height and not fixed pixels.
    const int height = list.GetItemHeight(0);
    // The result 0 means success; it is not the former top line.
    ASSERT_EQ(list.SetTopIndex(20), 0);
    // Lines inserted below the top line leave it where it is.
    list.InsertString(30, "nouvelle");
    EXPECT_EQ(list.GetTopIndex(), 20);
    RECT rect{};
    // Rectangles are relative to the visible area: with 20 on top, item 22 starts two lines down,
    // and item 19 one line above the edge at a negative position.
    ASSERT_EQ(list.GetItemRect(22, &rect), 0);
    EXPECT_EQ(rect.top, 2 * height);
    EXPECT_EQ(rect.bottom - rect.top, height);
    ASSERT_EQ(list.GetItemRect(19, &rect), 0); // scrolled out above
    EXPECT_EQ(rect.top, -height);
    // The insertion made 41 items with indexes 0 to 40, so 41 is the first one out of range.
    EXPECT_EQ(list.GetItemRect(41, &rect), LB_ERR);
}

TEST(Controls, MultiColumnListBoxFlowsItemsDownThenAcross)
{
    CHost host;
    auto control = MakeControl("LISTBOX", LBS_MULTICOLUMN, host, kList);
    auto& list = As<CListBox>(control);
    list.MoveWindow(0, 0, 200, 100);
    // The item height is fixed by hand so that the positions below can be written as plain pixels,
    // whatever the font.
    list.SetItemHeight(0, 20);
    list.SetColumnWidth(40);
    for (int i = 0; i < 12; ++i)
        list.AddString("x");
    const auto rectOf = [&](int index) {
        RECT rect{};
        EXPECT_EQ(list.GetItemRect(index, &rect), 0);
        return CRect(rect);
    };
    // Five lines fill a column of 100 pixels; the sixth starts the next one.
    EXPECT_EQ(rectOf(0), CRect(0, 0, 40, 20));
    EXPECT_EQ(rectOf(4), CRect(0, 80, 40, 100));
    EXPECT_EQ(rectOf(5), CRect(40, 0, 80, 20));
    // Item 11 is in column 11 / 5 = 2 and row 11 % 5 = 1, so it starts at x = 2 * 40 and y = 1 *
    // 20.
    EXPECT_EQ(rectOf(11), CRect(80, 20, 120, 40));
    // A new width and a lower box lay the items out again.
    list.SetColumnWidth(50);
    // A height of 60 leaves three rows. Item 3 now opens the second column at x = 50, and item 11
    // is in column 3, row 2, at (150, 40).
    list.MoveWindow(0, 0, 200, 60);
    EXPECT_EQ(rectOf(3), CRect(50, 0, 100, 20));
    EXPECT_EQ(rectOf(11), CRect(150, 40, 200, 60));
}

namespace {

// Only the value decides the order. The name tells apart two records of equal value, to show which
// of them comes first.
struct Rank {
    int value;
    const char* name;
};

// An owner-drawn sorted list of ranks: its items are the records themselves.
class CRankList : public CListBox {
public:
    // The first item id of each comparison that reaches the list itself. It stays empty when the
    // order is decided elsewhere.
    std::vector<UINT> comparedFirst;
    // The data of each item the list reports as deleted, in the order of the reports.
    std::vector<DWORD_PTR> deleted;

    // Negative, zero or positive as the first record sorts before, with or after the second. The
    // item data are addresses of Rank records, so the records must live as long as the items.
    int CompareItem(LPCOMPAREITEMSTRUCT c) override
    {
        comparedFirst.push_back(c->itemID1);
        const int a = reinterpret_cast<const Rank*>(c->itemData1)->value;
        const int b = reinterpret_cast<const Rank*>(c->itemData2)->value;
        return a < b ? -1 : a > b ? 1 : 0;
    }
    void DeleteItem(LPDELETEITEMSTRUCT d) override { deleted.push_back(d->itemData); }
};

// An owner that orders the items itself, in reverse.
class CReverseHost : public CHost {
public:
    // The same comparison with the signs turned round, so larger values come first. Its answer
    // travels back as the result of the message.
    LRESULT OnCompareItem(WPARAM, LPARAM lParam)
    {
        const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        const int a = reinterpret_cast<const Rank*>(c->itemData1)->value;
        const int b = reinterpret_cast<const Rank*>(c->itemData2)->value;
        return a > b ? -1 : a < b ? 1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Chains to the map of CHost, so the notifications are still logged as before.
BEGIN_MESSAGE_MAP(CReverseHost, CHost)
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItem)
END_MESSAGE_MAP()

std::vector<int> Ranks(const CListBox& list)
{
    // Reads the records back through the addresses kept as item data, which shows the order
    // without using any item text.
    std::vector<int> values;
    for (int i = 0; i < list.GetCount(); ++i)
        values.push_back(static_cast<const Rank*>(list.GetItemDataPtr(i))->value);
    return values;
}

} // namespace

TEST(Controls, OwnerDrawnSortedListBoxOrdersItemDataThroughCompareItem)
{
    // Static, because the list keeps the addresses of these records and not copies of them.
    static const Rank ranks[] = {{30, "c"}, {10, "a"}, {20, "b"}, {20, "b2"}, {5, "z"}};
    // Owner-drawn without LBS_HASSTRINGS: the pointer given to AddString is then kept as the
    // item's data and is not read as text.
    const DWORD style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT;
    {
        CHost host;
        CRankList list;
        // Created directly, as MakeControl would choose the class by its window class name and not
        // make the derived list.
        ASSERT_TRUE(list.CreateEx(0, "LISTBOX", "", style, CRect(0, 0, 100, 100), &host, kList));
        std::vector<int> indexes;
        for (const Rank& r : ranks)
            indexes.push_back(list.AddString(reinterpret_cast<LPCTSTR>(&r)));
        // 30 goes to 0, 10 before it, 20 between them at 1, the second 20 after its equal at 2,
        // and 5 in front of everything. The list reads 5, 10, 20, 20, 30, with "b2" at index 3.
        EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1, 2, 0}));
        EXPECT_EQ(Ranks(list), (std::vector<int>{5, 10, 20, 20, 30}));
        EXPECT_EQ(static_cast<const Rank*>(list.GetItemDataPtr(3))->name, std::string("b2"));
        // The new item is always the first one compared.
        EXPECT_EQ(std::count(list.comparedFirst.begin(), list.comparedFirst.end(), static_cast<UINT>(-1)),
                  static_cast<std::ptrdiff_t>(list.comparedFirst.size()));
        // The probe is not in the list and has another name; it is found by comparing equal. The
        // search from the top stops at 2, and the one after 2 at the second record of value 20, at
        // 3.
        const Rank probe{20, "?"};
        EXPECT_EQ(list.FindStringExact(-1, reinterpret_cast<LPCTSTR>(&probe)), 2);
        EXPECT_EQ(list.FindStringExact(2, reinterpret_cast<LPCTSTR>(&probe)), 3);

        // Emptying the list reports each of its five items once through DeleteItem.
        list.ResetContent();
        EXPECT_EQ(list.deleted.size(), 5u);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(host.log, "");
    }
    {
        // An owner that answers WM_COMPAREITEM itself decides the order.
        CReverseHost host;
        CRankList list;
        ASSERT_TRUE(list.CreateEx(0, "LISTBOX", "", style, CRect(0, 0, 100, 100), &host, kList));
        for (const Rank& r : ranks)
            list.AddString(reinterpret_cast<LPCTSTR>(&r));
        // The list has its own CompareItem too, but it is not called once the parent has answered;
        // comparedFirst stays empty.
        EXPECT_EQ(Ranks(list), (std::vector<int>{30, 20, 20, 10, 5}));
        EXPECT_TRUE(list.comparedFirst.empty());
    }
    {
        // With LBS_HASSTRINGS the items are texts, sorted as texts.
        CHost host;
        CRankList list;
        ASSERT_TRUE(list.CreateEx(0, "LISTBOX", "", style | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &host, kList));
        list.AddString("b");
        list.AddString("A");
        // Here the pointers are read as texts, "A" before "b" without regard to case, and
        // CompareItem is not asked.
        EXPECT_EQ(Items(list), (std::vector<CString>{"A", "b"}));
        EXPECT_TRUE(list.comparedFirst.empty());
    }
}

TEST(Controls, DropDownListComboSelectsOnlyWhenAsked)
{
    CHost host;
    auto control = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT, host, kCombo);
    auto& combo = As<CComboBox>(control);
    // Each text sorts before those already there, so each is added at 0 and the list ends as
    // Access, db2, Oracle. Adding items selects none of them.
    EXPECT_EQ(combo.AddString("Oracle"), 0);
    EXPECT_EQ(combo.AddString("db2"), 0);
    EXPECT_EQ(combo.AddString("Access"), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), CString(""));

    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetWindowText(), CString("db2"));
    // This style has no edit field to write in, so a text is refused and the window text follows
    // the selection alone.
    EXPECT_EQ(combo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), CB_ERR);
    // An index past the end is an error that also drops the selection held before.
    EXPECT_EQ(combo.SetCurSel(3), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.SetCurSel(1);
    // Returns the two items left. The deleted item was the selected one, so the selection is
    // dropped and does not move to a neighbour.
    EXPECT_EQ(combo.DeleteString(1), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(host.log, "");

    // The user's choice (here a key press on the closed list) is reported.
    combo.SetCurSel(0);
    // Moves the selection from 0 to 1 and reports the change before the end of the selection.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo.GetWidget(), &down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(host.log, "cbsel cbok ");
}

TEST(Controls, DropDownComboKeepsItsEditTextApartFromTheList)
{
    CHost host;
    auto control = MakeControl("COMBOBOX", CBS_DROPDOWN, host, kCombo);
    auto& combo = As<CComboBox>(control);
    // Set before there are any items: neither adding nor inserting one may overwrite this text or
    // select something.
    combo.SetWindowText("Libre é");
    combo.AddString("un");
    combo.InsertString(0, "zéro");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), CString("Libre é"));
    combo.SetItemData(1, 42);
    EXPECT_EQ(combo.GetItemData(1), 42u);
    // There are only two items, so index 2 gives the error value, turned into the unsigned type of
    // the item data.
    EXPECT_EQ(combo.GetItemData(2), static_cast<DWORD_PTR>(CB_ERR));

    // Selecting an item copies its text into the edit field, and clearing the selection with -1
    // empties the field again.
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetWindowText(), CString("zéro"));
    CString text;
    combo.GetLBText(0, text);
    EXPECT_EQ(text.Bytes(), "z\xE9ro");
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.GetWindowText(), CString(""));
    EXPECT_EQ(host.log, "");

    // One report per character typed. The field was just emptied, so the text is exactly "ab".
    Type(combo, "ab");
    EXPECT_EQ(combo.GetWindowText(), CString("ab"));
    EXPECT_EQ(host.log, "cbedit cbedit ");
    // Clears the typed text along with the items, although that text was never one of them.
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetWindowText(), CString(""));
}

namespace {

// A combo box class that watches the strings added to it, as derived controls do.
class CWatchingCombo : public CComboBox {
public:
    std::string log;
    // Notes the text, then hands the message on. Default must be called and its result returned,
    // as it does the actual adding and gives the index the caller of AddString receives.
    LRESULT OnAddString(WPARAM, LPARAM lParam)
    {
        log += "add(" + std::string(reinterpret_cast<const char*>(lParam)) + ") ";
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchingCombo, CComboBox)
    ON_MESSAGE(CB_ADDSTRING, OnAddString)
END_MESSAGE_MAP()

} // namespace

TEST(Controls, SubclassedControlKeepsItsItemsAndSeesItsMessages)
{
    CHost host;
    auto original = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT, host, kCombo);
    // Added before the change of class, so that the new object has an existing item to keep.
    As<CComboBox>(original).AddString("b");
    CWatchingCombo combo;
    // Attaches the window that already has this id to the new object; from here on the parent
    // finds the new object under the id.
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
    EXPECT_EQ(host.GetDlgItem(kCombo), &combo);
    // The method goes through the message map, so the handler sees the text. Index 0 and a count
    // of 2 show that "b" is still there and that the sort style still applies.
    EXPECT_EQ(combo.AddString("a"), 0);
    EXPECT_EQ(combo.log, "add(a) ");
    EXPECT_EQ(combo.GetCount(), 2);

    combo.SetCurSel(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The user's choice must still reach the parent after the change of object, with the same two
    // reports.
    QApplication::sendEvent(combo.GetWidget(), &down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(host.log, "cbsel cbok ");
}

TEST(Controls, ToolTipsShowTheirToolsTextOnlyWhileActive)
{
    CHost host;
    CButton first, second;
    ASSERT_TRUE(first.Create("Un", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &host, kCheck));
    ASSERT_TRUE(second.Create("Deux", WS_CHILD | WS_VISIBLE, CRect(50, 0, 90, 20), &host, kPlainCheck));
    CToolTipCtrl tips;
    // A tool tip needs a parent window, and a tool needs a window to belong to; both calls fail
    // without one.
    EXPECT_FALSE(tips.Create(nullptr));
    ASSERT_TRUE(tips.Create(&host));
    EXPECT_FALSE(tips.AddTool(nullptr, "rien"));
    EXPECT_TRUE(tips.AddTool(&first, "Parcourir"));
    // GetShownTip is asked about a window and not about a tool tip object, so it tells what that
    // window shows at this moment.
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&first), ""); // not active yet
    tips.Activate(TRUE);
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&first), "Parcourir");
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&second), "");
    // Added while the tips are active, so the text shows at once, without another call to
    // Activate.
    EXPECT_TRUE(tips.AddTool(&second, "Sélection"));
    EXPECT_TRUE(tips.AddTool(&first, "Choisir")); // a second text replaces the first
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&first), "Choisir");
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&second), "Sélection");
    EXPECT_EQ(tips.GetToolText(&second), "Sélection");
    tips.Activate(FALSE);
    EXPECT_EQ(CToolTipCtrl::GetShownTip(&first), "");
    // Turning the tips off hides the texts but does not forget them.
    EXPECT_EQ(tips.GetToolText(&first), "Choisir");
}

// A multi-line edit that wraps breaks a word wider than itself at its edge,
// as a text without blanks (a file's long line) is shown whole in the window;
// with a horizontal scroll bar it keeps each line on one line.
TEST(Controls, AWrappingEditBreaksAWordWiderThanItself)
{
    CHost host;
    // At 200 letters the word is far wider than the 120 pixels given to the edit below.
    const CString word(std::string(200, 'A').c_str());
    for (const auto& [style, wraps] : {std::pair<DWORD, bool>{ES_MULTILINE, true},
                                       std::pair<DWORD, bool>{ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, false}}) {
        auto control = MakeControl("EDIT", style | WS_VISIBLE, host, kEdit);
        control->MoveWindow(0, 0, 120, 200);
        control->SetWindowText("court " + word);
        // Lets pending events run before the lines are counted, so that the layout reflects the
        // new size and text.
        QApplication::processEvents();
        // The window handle is the address of the Qt widget, which for a multi-line edit is a
        // QPlainTextEdit.
        auto* widget = reinterpret_cast<QPlainTextEdit*>(control->GetSafeHwnd());
        // The text holds no line break, so the first block is the whole of it and its layout has
        // every displayed line.
        const QTextLayout* layout = widget->document()->firstBlock().layout();
        ASSERT_NE(layout, nullptr);
        // Breaking at the blank alone would give two lines, "court" and the word. More than two
        // means that the word itself was broken.
        EXPECT_EQ(layout->lineCount() > 2, wraps) << layout->lineCount();
    }
}

namespace {

// A parent that chooses its edits' colours, or leaves them their own.
class CColouringHost : public CWnd {
public:
    // The brush and the flags have their values before this body runs, so they are ready when the
    // window is made.
    CColouringHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
    // The text colour is set on the device context while the field's colour is given by the
    // returned brush. The brush stays the host's own, so the host must outlive the painting.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
    {
        ++asked;
        EXPECT_EQ(ctlColor, CTLCOLOR_EDIT);
        EXPECT_NE(wnd, nullptr);
        // Takes the default answer, which is how a parent leaves the control its own colours.
        if (!colour)
            return CWnd::OnCtlColor(dc, wnd, ctlColor);
        dc->SetTextColor(kText);
        return brush;
    }
    static constexpr COLORREF kText = RGB(0, 140, 0);
    static constexpr COLORREF kField = RGB(255, 255, 0);
    CBrush brush{kField};
    bool colour = true;
    int asked = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouringHost, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

} // namespace

// Edits ask their parent for their colours when created and when they
// paint: its text colour and brush show; no answer gives their own back.
TEST(Controls, EditsPaintInTheColoursTheirParentAnswers)
{
    for (const DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE}}) {
        SCOPED_TRACE(style);
        CColouringHost host;
        auto edit = MakeControl("EDIT", style, host, kEdit);
        EXPECT_GE(host.asked, 1) << "asked at creation";
        edit->SetWindowText("HHHH IIII");
        const auto count = [](const CUiTestDriver::Picture& picture, COLORREF colour) {
            return std::count(picture.pixels.begin(), picture.pixels.end(), colour);
        };
        CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*edit);
        ASSERT_FALSE(picture.IsEmpty());
        // Four pixels in from the lower right corner, clear of the border and of the short text,
        // so the bare field is seen.
        EXPECT_EQ(picture.Pixel(picture.width - 4, picture.height - 4), CColouringHost::kField);
        // Only pixels of exactly this colour count, so the blended edges of smoothed letters do
        // not.
        EXPECT_GT(count(picture, CColouringHost::kText), 10);

        host.colour = false;
        // Has the edit paint again and thus ask again, now that the parent no longer colours it.
        edit->Invalidate();
        picture = CUiTestDriver::ScreenPicture(*edit);
        EXPECT_NE(picture.Pixel(picture.width - 4, picture.height - 4), CColouringHost::kField);
        EXPECT_EQ(count(picture, CColouringHost::kText), 0);
    }
}

namespace {

// A parent that colours every control that asks, noting what kind asked.
class CAnyColourHost : public CWnd {
public:
    CAnyColourHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
    // Notes the kind before deciding on an answer, so kinds are recorded even while colouring is
    // off.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
    {
        kinds.push_back(ctlColor);
        if (!colour || !wnd)
            return CWnd::OnCtlColor(dc, wnd, ctlColor);
        dc->SetTextColor(RGB(0, 140, 0));
        return brush;
    }
    static constexpr COLORREF kField = RGB(255, 255, 0);
    CBrush brush{kField};
    bool colour = true;
    std::vector<UINT> kinds;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnyColourHost, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

} // namespace

// Statics, buttons, list and combo boxes ask their parent too, each as its
// kind; the answer colours them, no answer gives their own colours back.
TEST(Controls, OtherControlsPaintInTheColoursTheirParentAnswers)
{
    // The kind is the one the control is expected to ask as. It is not fixed by the class name: a
    // combo box asks as a list box when it is a drop-down list and as an edit when it has an edit
    // field.
    struct Case {
        const char* className;
        DWORD style;
        UINT kind;
    };
    const Case cases[] = {
        {"STATIC", SS_LEFT, CTLCOLOR_STATIC},         {"BUTTON", BS_PUSHBUTTON, CTLCOLOR_BTN},
        {"BUTTON", BS_AUTOCHECKBOX, CTLCOLOR_BTN},    {"LISTBOX", 0, CTLCOLOR_LISTBOX},
        {"COMBOBOX", CBS_DROPDOWNLIST, CTLCOLOR_LISTBOX}, {"COMBOBOX", CBS_DROPDOWN, CTLCOLOR_EDIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.style));
        CAnyColourHost host;
        auto control = MakeControl(c.className, c.style, host, kList, "HHHH");
        // Yellowish pixels: a button's face shades its colour.
        const auto fieldPixels = [&] {
            const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*control);
            // Red and green must be high and blue low: the brush's 255, 255, 0 counts and so does
            // a slightly shaded yellow, while white and light grey fail on their blue.
            return std::count_if(picture.pixels.begin(), picture.pixels.end(), [](COLORREF p) {
                return GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 100;
            });
        };
        const auto coloured = fieldPixels();
        // Looks for the expected kind among those noted and does not demand that it be the only
        // one.
        EXPECT_NE(std::find(host.kinds.begin(), host.kinds.end(), c.kind), host.kinds.end());
        EXPECT_GT(coloured, 0);
        host.colour = false;
        control->Invalidate();
        EXPECT_EQ(fieldPixels(), 0);
    }
}

TEST(Controls, DisabledCaptionsAreDrawnInTheGreyTextColour)
{
    struct Case {
        const char* className;
        DWORD style;
    };
    const Case cases[] = {
        {"BUTTON", BS_AUTORADIOBUTTON}, {"BUTTON", BS_AUTOCHECKBOX}, {"BUTTON", BS_PUSHBUTTON}, {"STATIC", SS_LEFT}};
    // The caption's strokes, right of any check mark: the grey text's own
    // tone, far darker than the face a dialog paints under them.
    const auto greyStrokes = [](CWnd& control) {
        // Counts in a window that leaves out 3 pixels at the border and the first 24 columns.
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(control);
        int strokes = 0;
        for (int y = 3; y + 3 < picture.height; ++y)
            for (int x = 24; x + 3 < picture.width; ++x) {
                const COLORREF p = picture.Pixel(x, y);
                // A comparison adds 1 or 0. Mid grey such as 128, 128, 128 counts; black fails for
                // too little red, a light face for too much, and the green 0, 140, 0 of the
                // colouring parent fails on its red as well.
                strokes += GetRValue(p) >= 110 && GetRValue(p) <= 150 && GetGValue(p) <= 150 && GetBValue(p) <= 150;
            }
        return strokes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.style));
        {
            CHost host;
            auto control = MakeControl(c.className, c.style, host, kList, "HHHH");
            control->EnableWindow(FALSE);
            EXPECT_GT(greyStrokes(*control), 8);
            // Without colours of its parent's, a control keeps the application's
            // palette: one of its own would have the style draw and cache its
            // pieces anew for each control a window makes.
            EXPECT_TRUE(reinterpret_cast<QWidget*>(control->GetSafeHwnd())->palette().isCopyOf(QApplication::palette()));
        }
        // A parent's text colour (green) is for the enabled caption only.
        CAnyColourHost host;
        auto control = MakeControl(c.className, c.style, host, kList, "HHHH");
        // The parent still answers with its green. Green strokes are not counted, so the check
        // passes only if the disabled caption is drawn in grey in spite of that answer.
        control->EnableWindow(FALSE);
        EXPECT_GT(greyStrokes(*control), 8) << "with a parent's colours";
    }
}
