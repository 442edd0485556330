/*
 * Checks menus and accelerators from the resource text to the command that reaches a window. Dump
 * turns a menu into text so that a whole tree is compared at once, and PopupAnswer installs a hook
 * that makes the user's choice. COwnerWnd is a child of CParentWnd and both record what reaches
 * them, which shows where on the route a command was handled. A choice in a tracked pop-up arrives
 * only after the menu has closed, so Pump must run before the records are compared. The resource
 * language, the key modifiers and the pop-up hook are shared by the whole program, and the tests
 * that change them put them back.
 */
#include "platform/ui/Menu.h"
#include "platform/draw/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidgetAction>

#include <string>
#include <vector>

namespace {

// Every item of a menu, one line each, pop-ups indented: "text|id|flags".
std::string Dump(CMenu* menu, int depth = 0)
{
    std::string out;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        // For a pop-up the state carries its item count in the high byte, and MFT_RADIOCHECK and
        // MF_SEPARATOR also lie above the low byte. The mask below drops them all, so a pop-up
        // prints as 16 (MF_POPUP) whatever it holds, and a radio mark has to be checked with
        // GetMenuState.
        const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        // The id is printed signed, so that a pop-up, which has no id of its own, shows as -1.
        out += std::string(depth * 2, ' ') + text.ToUtf8() + "|" + std::to_string(static_cast<int>(menu->GetMenuItemID(i))) +
               "|" + std::to_string(state & 0xFF) + "\n";
        // Null for anything but a pop-up, which ends the recursion.
        if (CMenu* sub = menu->GetSubMenu(i))
            out += Dump(sub, depth + 1);
    }
    return out;
}

// Answers pop-up menus for the test's duration.
class PopupAnswer {
public:
    // Setting a hook returns the one it replaces; it is kept here so that the destructor can put
    // it back, even when an ASSERT leaves the test early.
    explicit PopupAnswer(TrackPopupMenuHook hook) : m_previous(AfxSetTrackPopupMenuHook(std::move(hook))) {}
    ~PopupAnswer() { AfxSetTrackPopupMenuHook(std::move(m_previous)); }

private:
    TrackPopupMenuHook m_previous;
};

// The two message maps give these ids their roles: kOwn and kOwnUpdated have command handlers in
// the owner, kParents only in the parent, and kNobody appears in neither. kChecked, kRadio,
// kRenamed and kShared have update handlers but no command handler.
enum : UINT { kOwn = 100, kOwnUpdated = 101, kParents = 102, kNobody = 103, kChecked = 104, kRadio = 105,
              kRenamed = 106, kShared = 107 };

// The upper end of the route: it handles kParents, which the owner does not, and adds the check
// mark to kShared after the owner has enabled it.
class CParentWnd : public CWnd {
public:
    std::vector<UINT> commands;
    // Counts the calls, so that an update routed here twice for one item would be noticed.
    int sharedUpdates = 0;
    CParentWnd() { CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0); }
    void OnParents() { commands.push_back(kParents); }
    void OnUpdateShared(CCmdUI* ui)
    {
        ++sharedUpdates;
        ui->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_COMMAND(kParents, OnParents)
    ON_UPDATE_COMMAND_UI(kShared, OnUpdateShared)
END_MESSAGE_MAP()

class COwnerWnd : public CWnd {
public:
    std::vector<std::pair<UINT, int>> commands; // id and how it came (0 menu, 1 accelerator)
    std::vector<UINT> initPopups;
    BOOL ownEnabled = FALSE;
    std::vector<std::pair<UINT, HMENU>> menuChars; // character and menu
    LRESULT menuCharAnswer = 0;
    COwnerWnd(CWnd* parent) { CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), parent, 1); }
    // A command handler gets no parameters, so the origin is read from the wParam that OnCommand
    // stored: its high word is 1 for an accelerator and 0 for a menu.
    void OnOwn() { commands.push_back({kOwn, HIWORD(static_cast<DWORD>(CurrentWParam()))}); }
    void OnOwnUpdated() { commands.push_back({kOwnUpdated, 0}); }
    // The test switches ownEnabled between pop-ups, which decides whether kOwnUpdated can be
    // chosen although its command handler is there all the time.
    void OnUpdateOwn(CCmdUI* ui) { ui->Enable(ownEnabled); }
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    void OnUpdateRadio(CCmdUI* ui) { ui->SetRadio(TRUE); }
    void OnUpdateRenamed(CCmdUI* ui) { ui->SetText("Nouveau &nom"); }
    void OnUpdateShared(CCmdUI* ui)
    {
        // Enabling is needed because kShared has no command handler and would otherwise be greyed.
        ui->Enable(TRUE);
        ui->ContinueRouting(); // the parent checks it
    }
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL system)
    {
        // The id of its first item identifies the pop-up in the record, so the menus of a test
        // need different first items.
        initPopups.push_back(popup->GetMenuItemID(0));
        Default();
    }
    LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu)
    {
        // MF_POPUP tells that the character was typed in a pop-up menu; other cases are not
        // recorded but get the same answer.
        if (flags & MF_POPUP)
            menuChars.push_back({ch, menu->GetSafeHmenu()});
        return menuCharAnswer;
    }
    // Static, so one value serves all owners and keeps the wParam of the last command until the
    // next one.
    static WPARAM& CurrentWParamRef()
    {
        static WPARAM w = 0;
        return w;
    }
    static WPARAM CurrentWParam() { return CurrentWParamRef(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Stored before the base class runs, since that call is what reaches OnOwn through the
        // message map.
        CurrentWParamRef() = wParam;
        return CWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_COMMAND(kOwn, OnOwn)
    ON_COMMAND(kOwnUpdated, OnOwnUpdated)
    ON_UPDATE_COMMAND_UI(kOwnUpdated, OnUpdateOwn)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(kRadio, OnUpdateRadio)
    ON_UPDATE_COMMAND_UI(kRenamed, OnUpdateRenamed)
    ON_UPDATE_COMMAND_UI(kShared, OnUpdateShared)
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUCHAR()
END_MESSAGE_MAP()

void Pump()
{
    // Several rounds, so that messages posted while others are being handled also get their turn.
    for (int i = 0; i < 5; ++i)
        AfxPumpWaitingMessages();
}

} // namespace

TEST(MenuResources, ParsesMenusAndAcceleratorsAndReportsFaultsByLine)
{
    // In a raw string the \t stays a backslash and a letter, so the parser itself has to turn it
    // into a tab. The uneven spacing after commas and the leading comment line are part of the
    // test.
    const char* text = R"(# comment
MENU 7
  POPUP "&Fichier"
    MENUITEM "&Ouvrir...\tCtrl+O", 57601
    MENUITEM "Gris",58000,GRAYED, CHECKED
    MENUITEM SEPARATOR
    POPUP "&Récents" INACTIVE
      MENUITEM "a", 1
    END
  END
END
ACCELERATORS 9
  "o", 57601, VIRTKEY, CONTROL
  VK_F6, 57681, VIRTKEY, SHIFT
  "^C", 3
END
)";
    std::vector<ResourceError> errors;
    const MenuResources r = ParseMenuResources(text, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(r.menus.size(), 1u);
    ASSERT_EQ(r.menus[0].items.size(), 1u);
    const MenuTemplateItem& file = r.menus[0].items[0];
    // Exact comparison: a pop-up without options carries MF_POPUP and nothing else, while INACTIVE
    // below adds MF_DISABLED.
    EXPECT_EQ(file.flags, UINT(MF_POPUP));
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_STREQ(file.items[0].text.ToUtf8().c_str(), "&Ouvrir...\tCtrl+O");
    EXPECT_EQ(file.items[0].id, 57601u);
    EXPECT_EQ(file.items[1].flags, UINT(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(file.items[2].flags, UINT(MF_SEPARATOR));
    EXPECT_EQ(file.items[3].flags, UINT(MF_POPUP | MF_DISABLED));
    EXPECT_STREQ(file.items[3].text.ToUtf8().c_str(), "&Récents");
    ASSERT_EQ(r.accelerators.size(), 1u);
    const auto& keys = r.accelerators[0].entries;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, 'O'); // a letter given as a virtual key is its capital
    EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FCONTROL);
    // VK_F6 by name becomes its key code: VK_F1 is 0x70, and five further is 0x75.
    EXPECT_EQ(keys[1].key, 0x75);
    EXPECT_EQ(keys[1].fVirt, FVIRTKEY | FSHIFT);
    // "^C" is a control character: 'C' is 0x43, less 0x40 gives 3. Without VIRTKEY it is matched
    // as a character, so no flag is set.
    EXPECT_EQ(keys[2].key, 3);
    EXPECT_EQ(keys[2].fVirt, 0);

    struct Case {
        const char* text;
        // The line, counted from 1, where the first error must be reported.
        int line;
    };
    // One fault each: an item outside a menu, a missing id, an id beyond 16 bits (70000 is over
    // 65535), an unknown option, an unclosed string, a missing END, two characters as one key, an
    // unknown key name and an END that closes nothing.
    const Case faults[] = {
        {"MENUITEM \"x\", 1\n", 1},
        {"MENU 1\n  MENUITEM \"x\"\nEND\n", 2},
        {"MENU 1\n  MENUITEM \"x\", 70000\nEND\n", 2},
        {"MENU 1\n  MENUITEM \"x\", 1, BOLD\nEND\n", 2},
        {"MENU 1\n  POPUP \"open\n", 2},
        {"MENU 1\n  POPUP \"a\"\n", 3}, // no END: reported at the end
        {"ACCELERATORS 2\n  \"ab\", 5\nEND\n", 2},
        {"ACCELERATORS 2\n  VK_NOPE, 5, VIRTKEY\nEND\n", 2},
        {"END\n", 1},
    };
    for (const Case& c : faults) {
        errors.clear();
        ParseMenuResources(c.text, &errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first error is compared, because one fault may lead to others further down.
        EXPECT_EQ(errors[0].line, c.line) << c.text;
    }
    // Pop-ups nested past the limit are refused, not followed.
    std::string deep = "MENU 1\n";
    for (int i = 0; i < 40; ++i)
        deep += "POPUP \"p\"\n";
    errors.clear();
    ParseMenuResources(deep, &errors);
    EXPECT_FALSE(errors.empty());
}

TEST(Menu, LoadsTheProgramsMenusInTheChosenLanguage)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(10007));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // A separator has no text and id 0. The expected text is French, the language in force when
    // nothing else is set.
    EXPECT_EQ(Dump(popup), "&Définition...|32794|0\n"
                           "|0|0\n"
                           "&Montrer dictionnaire|25934|0\n"
                           "|0|0\n"
                           "&Edition|-1|16\n"
                           "  Co&uper\tCtrl+X|57635|0\n"
                           "  &Copier\tCtrl+C|57634|0\n"
                           "  C&oller\tCtrl+V|57637|0\n"
                           "  Su&pprimer\tSupp|57632|0\n"
                           "&Apparence|-1|16\n"
                           "  Style de &police...|32777|0\n");
    // By command, the search goes into the pop-ups.
    CString text;
    // The result is the length of the text: 7 characters for "&Copier", the tab, and 6 for
    // "Ctrl+C" make 14.
    EXPECT_EQ(menu.GetMenuString(57634, text, MF_BYCOMMAND), 14);
    EXPECT_STREQ(text.ToUtf8().c_str(), "&Copier\tCtrl+C");
    char buffer[5];
    // A buffer of 5 takes 4 characters and the terminating zero; the text is cut and the number
    // copied is returned.
    EXPECT_EQ(menu.GetMenuString(57634, buffer, sizeof buffer, MF_BYCOMMAND), 4);
    EXPECT_STREQ(buffer, "&Cop");

    // The language counts at loading time only: it is set back before the texts are read, and the
    // loaded menu stays English. The checks in between are EXPECTs, so a failure cannot skip the
    // line that sets it back.
    AfxSetResourceLanguage(1);
    CMenu english, fallback;
    EXPECT_TRUE(english.LoadMenu(MAKEINTRESOURCE(10007)));
    EXPECT_TRUE(fallback.LoadMenu(20300)); // only in French
    AfxSetResourceLanguage(0);
    english.GetMenuString(57634, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.ToUtf8().c_str(), "&Copy\tCtrl+C");
    EXPECT_EQ(fallback.GetSubMenu(0)->GetMenuItemCount(), 6);

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4242));
    // A failed load leaves the object without a menu.
    EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
}

TEST(Menu, EditsItemsByCommandAndPosition)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu file;
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, 1, "Un");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING | MF_GRAYED, 3, "Trois");
    // Detach gives up the handle, so that the pop-up belongs to the bar from here on and not to
    // `file` as well.
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&Fichier"));
    CMenu* sub = bar.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    // Three items: 3 << 8 is 0x300, and with MF_POPUP (0x10) the state is 0x310.
    EXPECT_EQ(bar.GetMenuState(0, MF_BYPOSITION), (3u << 8) | MF_POPUP); // item count in the high byte

    EXPECT_TRUE(bar.InsertMenu(3, MF_BYCOMMAND | MF_STRING, 2, "Deux")); // before item 3, inside the pop-up
    EXPECT_TRUE(sub->InsertMenu(99, MF_BYPOSITION | MF_STRING, 4, "Quatre")); // past the end: appended
    // The id changes along with the text, so the item answers to 11 and no longer to 1 in the
    // calls that follow.
    EXPECT_TRUE(bar.ModifyMenu(1, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 11, "Onze"));
    // Both EnableMenuItem and CheckMenuItem return the state before the change, or MF_ERROR if
    // there is no such item. Position 9 fails because the bar itself holds a single item.
    EXPECT_EQ(bar.EnableMenuItem(3, MF_BYCOMMAND | MF_ENABLED), UINT(MF_GRAYED));
    EXPECT_EQ(bar.CheckMenuItem(11, MF_BYCOMMAND | MF_UNCHECKED), UINT(MF_CHECKED));
    EXPECT_EQ(bar.EnableMenuItem(77, MF_BYCOMMAND | MF_GRAYED), MF_ERROR);
    EXPECT_EQ(bar.CheckMenuItem(9, MF_BYPOSITION | MF_CHECKED), MF_ERROR);
    EXPECT_FALSE(bar.ModifyMenu(77, MF_BYCOMMAND | MF_STRING, 1, "x"));
    EXPECT_EQ(Dump(sub), "Onze|11|0\n|0|0\nDeux|2|0\nTrois|3|0\nQuatre|4|0\n");

    // Marks item 3 and clears the others from 2 to 4. The next call moves the mark to 4, and item
    // 3 must then lose the radio flag as well as the check, leaving 0.
    EXPECT_TRUE(sub->CheckMenuRadioItem(2, 4, 3, MF_BYCOMMAND));
    EXPECT_EQ(sub->GetMenuState(3, MF_BYCOMMAND), UINT(MF_CHECKED | MFT_RADIOCHECK));
    EXPECT_TRUE(sub->CheckMenuRadioItem(2, 4, 4, MF_BYCOMMAND));
    EXPECT_EQ(sub->GetMenuState(3, MF_BYCOMMAND), 0u);
    EXPECT_EQ(sub->GetMenuState(11, MF_BYCOMMAND), 0u); // outside the range: untouched

    // RemoveMenu keeps a pop-up alive, DeleteMenu destroys it; DestroyMenu takes the pop-ups along.
    const HMENU popup = sub->GetSafeHmenu();
    EXPECT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(popup));
    EXPECT_EQ(bar.GetMenuItemCount(), 0);
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Fichier"));
    // The bar already holds this pop-up, so adding the bar to it would make a loop that any walk
    // through the menus would follow forever.
    EXPECT_FALSE(CMenu::FromHandle(popup)->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(bar.GetSafeHmenu()), "boucle"));
    // A number that is no menu handle is refused instead of being stored.
    EXPECT_FALSE(bar.AppendMenu(MF_POPUP, 12345, "pas un menu"));
    EXPECT_TRUE(bar.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(popup));

    CMenu inner;
    inner.CreatePopupMenu();
    const HMENU innerHandle = inner.Detach();
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(innerHandle), "x");
    // The handles are copied beforehand, because the objects no longer give them once the menus
    // are detached or destroyed.
    const HMENU barHandle = bar.GetSafeHmenu();
    EXPECT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(IsMenu(barHandle));
    EXPECT_FALSE(IsMenu(innerHandle));
    EXPECT_EQ(CMenu::FromHandle(innerHandle), nullptr);

    // Attach makes the object speak for the handle; FromHandle then answers it.
    CMenu a;
    a.CreatePopupMenu();
    const HMENU h = a.Detach();
    // After Detach no object stands for the handle, so FromHandle supplies a temporary one and
    // answers the same one when asked again.
    CMenu* temporary = CMenu::FromHandle(h);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary, CMenu::FromHandle(h));
    CMenu b;
    EXPECT_TRUE(b.Attach(h));
    EXPECT_EQ(CMenu::FromHandle(h), &b);
    EXPECT_FALSE(a.Attach(h)); // already spoken for
}

TEST(Menu, UpdateHandlersAndTheHandlerRuleDecideItemsBeforeThePopupShows)
{
    CParentWnd parent;
    COwnerWnd owner(&parent);
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id : {kOwn, kOwnUpdated, kParents, kNobody, kChecked, kRadio, kRenamed, kShared})
        menu.AppendMenu(MF_STRING, id, "item");
    CMenu sub;
    sub.CreatePopupMenu();
    // The nested item has its own first id, kNobody, by which initPopups tells the two pop-ups
    // apart.
    sub.AppendMenu(MF_STRING, kNobody, "dans le sous-menu");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "sous-menu");

    // Flags in the dump add up: 1 is MF_GRAYED and 8 is MF_CHECKED, so 9 is an item both greyed
    // and checked.
    std::string seen;
    CPoint seenAt;
    UINT answer = kParents;
    // The hook runs after the items have been updated, so the dump shows what the user would see.
    // It captures `answer` by reference, which lets the cases below change the choice without a
    // new hook.
    PopupAnswer popupAnswer([&](CMenu& popup, UINT, CPoint at, CWnd*) {
        seen = Dump(&popup);
        seenAt = at;
        return answer;
    });
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 40, 50, &owner));
    EXPECT_EQ(seenAt, CPoint(40, 50));
    // Enabled: handled by the owner or a parent; greyed: nobody handles it, or its update handler says so.
    EXPECT_EQ(seen, "item|100|0\n"
                    "item|101|1\n"
                    "item|102|0\n"
                    "item|103|1\n"
                    "item|104|9\n"            // checked, and grey: an update handler that only checks
                    "item|105|9\n"
                    "Nouveau &nom|106|1\n"
                    "item|107|8\n"            // enabled by the owner, checked by the parent
                    "sous-menu|-1|16\n"
                    "  dans le sous-menu|103|1\n");
    // One message for each pop-up, the outer one first.
    EXPECT_EQ(owner.initPopups, (std::vector<UINT>{kOwn, kNobody}));
    EXPECT_EQ(parent.sharedUpdates, 1);
    // The radio flag is missing from the dump, where kRadio looks just like kChecked.
    EXPECT_EQ(menu.GetMenuState(kRadio, MF_BYCOMMAND) & MFT_RADIOCHECK, UINT(MFT_RADIOCHECK));
    EXPECT_TRUE(parent.commands.empty()); // the choice arrives after the menu has closed
    Pump();
    EXPECT_EQ(parent.commands, (std::vector<UINT>{kParents}));
    // A command sent by code stays with its window.
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(kParents, 0), 0);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{kParents}));

    // A greyed item cannot be chosen; TPM_RETURNCMD returns the choice and sends nothing.
    struct Case {
        // The id the hook chooses, with 0 for a menu closed without a choice.
        UINT answer;
        BOOL enabled;
        UINT flags;
        // Without TPM_RETURNCMD this is TRUE even when nothing was chosen; with it, the chosen id
        // or 0.
        BOOL result;
        std::vector<std::pair<UINT, int>> commands;
    };
    // The first two differ only in ownEnabled: greyed, the choice sends nothing; enabled, it
    // arrives as a command. The third returns 100 (kOwn) and leaves the record empty, and the
    // fourth returns 0 because kNobody is greyed.
    const Case cases[] = {
        {kOwnUpdated, FALSE, 0, TRUE, {}},
        {kOwnUpdated, TRUE, 0, TRUE, {{kOwnUpdated, 0}}},
        {kOwn, FALSE, TPM_RETURNCMD, BOOL(kOwn), {}},
        {kNobody, FALSE, TPM_RETURNCMD, 0, {}},
        {0, FALSE, 0, TRUE, {}},
    };
    for (const Case& c : cases) {
        owner.commands.clear();
        owner.ownEnabled = c.enabled;
        answer = c.answer;
        EXPECT_EQ(menu.TrackPopupMenu(c.flags, 0, 0, &owner), c.result) << c.answer;
        // Needed for the empty records too: without it a command sent by mistake would still be
        // waiting when they are compared.
        Pump();
        EXPECT_EQ(owner.commands, c.commands) << c.answer;
    }
}

TEST(Menu, QtMenuFollowsTheItemsAndOwnerDrawnItemsAskTheOwner)
{
    // Records which items it is asked to measure and draw, and for which menu.
    struct COwnerDrawn : CMenu {
        std::vector<UINT_PTR> drawn, measured;
        HMENU drawnMenu = nullptr, measuredMenu = nullptr;
        UINT drawnType = 0;
        void MeasureItem(LPMEASUREITEMSTRUCT m) override
        {
            measured.push_back(m->itemData);
            // MEASUREITEMSTRUCT has no field for the menu, so it is asked for separately. The
            // answer holds only during this call and is null afterwards.
            measuredMenu = AfxGetMeasuredMenu();
            m->itemWidth = 120;
            m->itemHeight = 30;
        }
        void DrawItem(LPDRAWITEMSTRUCT d) override
        {
            drawn.push_back(d->itemData);
            // For menu items hwndItem carries the menu's handle, not a window.
            drawnMenu = reinterpret_cast<HMENU>(d->hwndItem);
            drawnType = d->CtlType;
            CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem, RGB(255, 0, 0));
        }
    };
    CParentWnd parent;
    COwnerWnd owner(&parent);
    COwnerDrawn menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kOwn, "&Propre\tCtrl+P");
    menu.AppendMenu(MF_STRING, kNobody, "Personne");
    // With MF_OWNERDRAW the text argument is a value of the caller's, handed back as itemData; it
    // is not a string and must not be read as one.
    menu.AppendMenu(MF_OWNERDRAW, kOwn, reinterpret_cast<LPCTSTR>(UINT_PTR(0xBEEF)));
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, kParents, "Parent");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Sous");

    std::vector<UINT> chosen;
    QMenu* qmenu = AfxBuildQtMenu(menu, &owner, [&](UINT id) { chosen.push_back(id); });
    emit qmenu->aboutToShow(); // as it opens: updated, then rebuilt
    // Fetched only now, because the rebuilding on aboutToShow replaces the actions.
    const QList<QAction*> actions = qmenu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QString("&Propre\tCtrl+P"));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled()); // nobody handles it
    ASSERT_NE(actions[3]->menu(), nullptr);
    // A sub-menu is updated when it opens itself, which is why its entry in initPopups follows the
    // outer one.
    emit actions[3]->menu()->aboutToShow();
    EXPECT_EQ(owner.initPopups, (std::vector<UINT>{kOwn, kParents}));
    ASSERT_EQ(actions[3]->menu()->actions().size(), 1);
    actions[3]->menu()->actions()[0]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(chosen, (std::vector<UINT>{kParents, kOwn}));

    // The owner leaves owner-drawn items to the menu object: measured and drawn there.
    auto* widgetAction = qobject_cast<QWidgetAction*>(actions[2]);
    ASSERT_NE(widgetAction, nullptr);
    QWidget* item = widgetAction->defaultWidget();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sizeHint(), QSize(120, 30));
    // The menu is never shown, so the widget gets its size by hand; grab then paints it, which
    // calls DrawItem.
    item->resize(120, 30);
    const QImage image = item->grab().toImage();
    // Just one entry: asking for the size hint and painting do not measure the item again.
    EXPECT_EQ(menu.measured, (std::vector<UINT_PTR>{0xBEEF}));
    EXPECT_EQ(menu.measuredMenu, menu.GetSafeHmenu());
    EXPECT_EQ(AfxGetMeasuredMenu(), nullptr);
    EXPECT_EQ(menu.drawn, (std::vector<UINT_PTR>{0xBEEF}));
    EXPECT_EQ(menu.drawnMenu, menu.GetSafeHmenu());
    EXPECT_EQ(menu.drawnType, UINT(ODT_MENU));
    EXPECT_EQ(image.pixelColor(60, 15), QColor(255, 0, 0));

    // A character typed in a menu with owner-drawn items asks the owner, which
    // may choose an item (executed like a click), select one, or leave the key to the menu.
    auto type = [&](QChar ch) {
        // Key code 0 with a text: only the character can decide what happens.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(qmenu, &press);
    };
    chosen.clear();
    // The low word is an item's position, the high word what to do with it. Position 2 is the
    // owner-drawn item, whose id is kOwn.
    owner.menuCharAnswer = static_cast<LRESULT>(MAKELONG(2, MNC_EXECUTE));
    type(QChar('x'));
    EXPECT_EQ(owner.menuChars, (std::vector<std::pair<UINT, HMENU>>{{UINT('x'), menu.GetSafeHmenu()}}));
    EXPECT_EQ(chosen, (std::vector<UINT>{kOwn}));
    // Selecting makes item 0 the active action but does not run it, so `chosen` stays as it was.
    owner.menuCharAnswer = static_cast<LRESULT>(MAKELONG(0, MNC_SELECT));
    type(QChar('y'));
    EXPECT_EQ(qmenu->activeAction(), actions[0]);
    EXPECT_EQ(chosen, (std::vector<UINT>{kOwn}));
    owner.menuCharAnswer = 0;
    type(QChar('z'));
    // The owner was asked for 'x', 'y' and 'z'; only the first answer ran an item.
    EXPECT_EQ(owner.menuChars.size(), 3u);
    EXPECT_EQ(chosen, (std::vector<UINT>{kOwn}));
    // A menu without owner-drawn items does not ask.
    emit actions[3]->menu()->aboutToShow();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, "p");
    QApplication::sendEvent(actions[3]->menu(), &press);
    EXPECT_EQ(owner.menuChars.size(), 3u);
    delete qmenu;
}

TEST(Accelerators, KeyPressesBecomeCommandsOfTheWindowHoldingTheTable)
{
    HACCEL table = AfxLoadAccelerators(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(1)), table); // the same table again
    // Without a buffer the call copies nothing and returns the number of entries.
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 17);
    EXPECT_FALSE(DestroyAcceleratorTable(table)); // resource tables stay
    EXPECT_EQ(AfxLoadAccelerators(4242), nullptr);

    // Each entry is flags, key and command. 0x2E is the Delete key; the last entry has no FVIRTKEY
    // and so matches a typed character, not a key press.
    const ACCEL own[] = {{FVIRTKEY | FCONTROL, 'C', kOwn}, {FVIRTKEY | FSHIFT, 0x2E, kParents}, {0, 'x', kNobody}};
    HACCEL custom = CreateAcceleratorTable(own, 3);
    ACCEL copy[2];
    // Copies no more than the buffer holds, here 2 of the 3 entries, and returns how many.
    EXPECT_EQ(CopyAcceleratorTable(custom, copy, 2), 2);
    EXPECT_EQ(copy[1].cmd, kParents);

    CParentWnd parent;
    COwnerWnd owner(&parent);
    struct Case {
        UINT message;
        WPARAM key;
        BYTE modifiers;
        int translated;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'C', FCONTROL, 1},
        {WM_KEYDOWN, 'C', FCONTROL | FSHIFT, 0}, // the modifiers must match exactly
        {WM_KEYDOWN, 'C', 0, 0},
        {WM_KEYDOWN, 0x2E, FSHIFT, 1},
        {WM_CHAR, 'x', 0, 1},
        {WM_CHAR, 'x', FALT, 0},
        {WM_KEYUP, 'C', FCONTROL, 0},
    };
    for (const Case& c : cases) {
        // MSG does not carry the modifiers, so they are set apart from it before each call.
        AfxSetKeyModifiers(c.modifiers);
        MSG msg;
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(TranslateAccelerator(owner.GetSafeHwnd(), custom, &msg), c.translated) << c.key;
    }
    AfxSetKeyModifiers(0);
    // Three cases were translated, but the owner records only Ctrl+C, with 1 for an accelerator.
    // The 'x' counts as translated although nobody handles kNobody.
    EXPECT_EQ(owner.commands, (std::vector<std::pair<UINT, int>>{{kOwn, 1}}));
    EXPECT_EQ(parent.commands, (std::vector<UINT>{kParents})); // the command follows the route

    // A key typed in a child control reaches the table of a window above it.
    owner.commands.clear();
    owner.m_hAccelTable = custom;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &owner, 5));
    // Ctrl+C types the character 3, given here as the text of the event.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03");
    QApplication::sendEvent(edit.GetWidget(), &press);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(edit.GetWidget(), &plain);
    EXPECT_EQ(owner.commands, (std::vector<std::pair<UINT, int>>{{kOwn, 1}}));
    // The plain key reached the control; Ctrl+C was used up by the table and left no character
    // behind.
    EXPECT_EQ(edit.GetWindowText(), CString("c"));
    // Cleared before the table is destroyed, so that the owner does not keep a dead handle.
    owner.m_hAccelTable = nullptr;
    EXPECT_TRUE(DestroyAcceleratorTable(custom));
    EXPECT_FALSE(DestroyAcceleratorTable(custom));
}

namespace {

// The recent files take the place of their menu item, one item per entry,
// and give it back, disabled under its text, once the list is empty.
TEST(RecentFileListMenu, EntriesTakeTheItemsPlaceAndGiveItBack)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 57601, "&Ouvrir...");
    menu.AppendMenu(MF_STRING, 57616, "Fichier récent");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 57665, "&Quitter");
    // Up to 4 entries, each path shown in at most 30 characters. The long one has 45, so it is cut
    // to "/un/dossier/bien/trop" (21), "..." (3) and "/b.mcd" (6), exactly 30.
    CRecentFileList list(57616, "Recent File List", "File%d", 4, 30);
    list.Add("/modeles/a.mlr");
    // Added last, so it comes first in the menu.
    list.Add("/un/dossier/bien/trop/long/pour/le/menu/b.mcd");
    // Prepares the update as for the item at position 1. The index returned is that of the last
    // item put in: two entries fill positions 1 and 2, hence 2.
    auto update = [&] {
        CWindowCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nID = 57616;
        ui.m_nIndex = 1;
        ui.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
        list.UpdateMenu(&ui);
        return ui.m_nIndex;
    };
    EXPECT_EQ(2u, update());
    EXPECT_EQ("&Ouvrir...|57601|0\n"
              "&1 /un/dossier/bien/trop.../b.mcd|57616|0\n"
              "&2 /modeles/a.mlr|57617|0\n"
              "|0|0\n"
              "&Quitter|57665|0\n",
              Dump(&menu));
    list.Remove(0);
    // Index 0 again, because the second entry moved up when the first was removed.
    list.Remove(0);
    update();
    EXPECT_EQ(CString("Fichier récent"), [&] {
        CString text;
        menu.GetMenuString(57616, text, MF_BYCOMMAND);
        return text;
    }());
    // Back to the four items of the start; the id of the second entry, 57617, is gone, and asking
    // for its state gives -1.
    EXPECT_EQ(4, menu.GetMenuItemCount());
    EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuState(57617, MF_BYCOMMAND));
}

} // namespace
