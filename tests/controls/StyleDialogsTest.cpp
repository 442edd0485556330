// The symbol style sheet and the small style dialogs: what each choice does to
// the edited styles, what the sheet offers, and what reaches the real styles.

#include "diagram/Figure.h"
#include "diagram/GraphicStyles.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/diagram/DialogStylesSymboles.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A COLORREF holds red in its low byte, so the hexadecimal colours further down read blue, green,
// red: 0xE8FFFF is a pale yellow, not a pale cyan.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The application, its style tables and the program's dialog host, as the
// program installs them, with settings of their own.
class SymbolStyleSheet : public ::testing::Test {
protected:
    SymbolStyleSheet()
    {
        // The types of the application are created before the style tables are filled. Each test
        // gets its own set, so changes to the shared styles do not reach the next test.
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        m_tables.InitStyleTables();
    }

    // The shared list that the program uses. The sheet works on a copy of it until OK.
    CListStylesSymbole& Styles() { return *m_tables.GetSymbolStyles(); }
    // Gives access to the shared style itself, so writing through the result sets up the table
    // before a sheet is opened. The index must exist, because GetStyle returns null for one that
    // has no style.
    CStyleSymbole& Style(SHORT index) { return *Styles().GetStyle(index); }

    // The labels of the combo of the page shown.
    static std::vector<CString> ComboLabels(CPropertyPage* page)
    {
        std::vector<CString> labels;
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(CPageStyleSymbole::IDC_STYLES));
        // DYNAMIC_DOWNCAST gives null when the control is missing or of another class; the list
        // then stays empty and the caller's expectation fails.
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            labels.push_back(text);
        }
        return labels;
    }
    static CString SelectedLabel(CPropertyPage* page)
    {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(CPageStyleSymbole::IDC_STYLES));
        CString text;
        // GetCurSel is negative when nothing is selected, and the result is then an empty string.
        if (combo && combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }
    // Selects the entry of that label in the page's combo, as the user does.
    static void SelectLabel(CPropertyPage* page, const CString& label)
    {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(CPageStyleSymbole::IDC_STYLES));
        // An ASSERT leaves only this helper. The calling handler goes on, with the selection it
        // had before.
        ASSERT_NE(combo, nullptr);
        const int item = combo->FindStringExact(-1, label);
        ASSERT_GE(item, 0) << label.ToUtf8();
        combo->SetCurSel(item);
        // SetCurSel sends no notification by itself. Without this message the page would not learn
        // of the change and would go on with the former style.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CPageStyleSymbole::IDC_STYLES, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    }

    // Members are built in this order and destroyed in reverse, so the isolated settings are in
    // place before the application and the tables start and until both are gone.
    vtest::IsolatedSettings m_settings;
    vtest::InstalledApplication m_app;
    vtest::InstalledStyleTables m_tables;
    CWindowDialogHosts m_hosts;
    CUiTestDriver m_driver;
};

} // namespace

TEST_F(SymbolStyleSheet, ComboListsTheStylesOfTheModelKindOnly)
{
    // Each case pairs a label that must be offered with one that belongs to another model kind, so
    // that a combo listing every style would fail as well as an empty one.
    const struct {
        int kind;
        int listed;    // label of a style of the kind
        int notListed; // label of a style of another kind
    } cases[] = {
        {1, 8001, 8004},  // conceptual: "Entité", not "Table"
        {3, 8004, 8001},  // logical: "Table", not "Entité"
        {4, 20047, 8019}, // processing: an actor, not a foreign key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<CString> labels;
        // The handler is registered under the id of a page and runs while EditSymbolStyles below
        // shows the sheet, so labels is filled by the time that call returns.
        m_driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
            labels = ComboLabels(CUiTestDriver::ShowPage(sheet, CPagePolice::IDD));
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        // The result is FALSE because the sheet is left with Cancel. The null pointer means that
        // no figure's own style is edited.
        EXPECT_FALSE(m_tables.EditSymbolStyles(c.kind, nullptr));
        EXPECT_NE(std::find(labels.begin(), labels.end(), GetDLLText(c.listed)), labels.end());
        EXPECT_EQ(std::find(labels.begin(), labels.end(), GetDLLText(c.notListed)), labels.end());
    }
    // An unchanged sheet is left without a question.
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(SymbolStyleSheet, DefaultStylesThenConfirmedCancelLeaveTheRealStylesUntouched)
{
    // A brush unlike the default one, so that the reset made in the sheet can be told from the
    // shared style.
    const SHORT ownBrush = m_tables.AddBrush(BS_SOLID, RGB(1, 2, 3), 0);
    Style(1).m_nBrush = ownBrush;
    // Answers to the confirmation, used in turn: the first keeps the sheet open, the second lets
    // it close. There is none for a third question.
    std::vector<int> answers = {IDCANCEL, IDOK};
    m_driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    SHORT workingBrush = 0;
    BOOL stayedOpen = FALSE;
    m_driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, CPageTraitFond::IDD);
        CUiTestDriver::Click(*page, CPageStyleSymbole::IDC_DEFAULT_STYLE);
        // Noted while the sheet is open, because its working copy cannot be read after
        // EditSymbolStyles has returned.
        workingBrush = static_cast<CDialogStylesSymboles&>(sheet).GetStyles().GetStyle(1)->m_nBrush;
        CUiTestDriver::Click(sheet, IDCANCEL); // answered Cancel: the sheet stays
        stayedOpen = sheet.IsWindowVisible();
        CUiTestDriver::Click(sheet, IDCANCEL); // answered OK: it closes
    });
    EXPECT_FALSE(m_tables.EditSymbolStyles(1, nullptr));
    EXPECT_TRUE(stayedOpen);
    EXPECT_NE(workingBrush, ownBrush); // the working copy had the default brush
    // The shared style still has the brush set at the start, although the sheet had already
    // replaced it in its copy.
    EXPECT_EQ(Style(1).m_nBrush, ownBrush);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, AfxLoadString(7122));
    EXPECT_EQ(m_driver.MessageBoxes()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
}

TEST_F(SymbolStyleSheet, OwnStyleOfTheFigureIsListedAndReachesTheFigureOnly)
{
    CFigure figure;
    // CopyTo with a null target returns a new style, which becomes the figure's own. The pointer
    // is kept to show later that the sheet changes this object and does not put another in its
    // place.
    CStyleSymbole* own = Style(1).CopyTo(nullptr);
    figure.SetStyle(own);
    // In the combo the figure's style stands under the text 10021. That label is for display, and
    // the style must have its former label id again after OK.
    const int labelBefore = own->m_nLabelId;
    CString selected;
    m_driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, CPageReliefOmbrage::IDD);
        // Read before anything is selected: the sheet opens with the figure's own style already
        // chosen.
        selected = SelectedLabel(page);
        CUiTestDriver::Click(*page, CPageReliefOmbrage::IDC_SHADOW);   // shadow off
        // The relief radios have consecutive ids, and the offset from the first is the relief
        // number stored in the style, 0 being none.
        CUiTestDriver::Click(*page, CPageReliefOmbrage::IDC_FIRST_RELIEF + 3); // red relief
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_TRUE(m_tables.EditSymbolStyles(1, &figure));
    EXPECT_EQ(selected, GetDLLText(10021));
    EXPECT_EQ(figure.GetStyle(), own); // edited in place
    EXPECT_FALSE(own->m_bShadow);
    EXPECT_EQ(own->m_nRelief, 3);
    EXPECT_EQ(own->m_nLabelId, labelBefore);
    EXPECT_TRUE(Style(1).m_bShadow); // the shared style it came from is untouched
    EXPECT_EQ(Style(1).m_nRelief, 0);
    // The shared list still has nothing at -1, so the figure's style was not left behind in it.
    EXPECT_EQ(Styles().GetStyle(-1), nullptr);
}

TEST_F(SymbolStyleSheet, EachChoiceOfThePagesReachesTheStyleOnOk)
{
    // A pen of known style and colour, so that each line case can show which half of the pen its
    // choice changes and which half it leaves alone.
    const SHORT redPen = m_tables.AddPen(PS_SOLID, 1, kRed);
    // One row for each choice: the page and button to use, a script for the dialog that the button
    // opens, and a check of the shared style once the sheet has closed with OK.
    const struct {
        const char* what;
        UINT page;
        UINT button;
        std::function<void(CUiTestDriver&)> answer;
        std::function<void(CStyleTables&, const CStyleSymbole&)> check;
    } cases[] = {
        {"line pattern of a red line keeps it red", CPageTraitFond::IDD, CPageTraitFond::IDC_LINE_PATTERN,
         [](CUiTestDriver& d) {
             d.OnDialog(CDialogStyleTrait::IDD, [](CDialog& dialog) {
                 auto& trait = dynamic_cast<CDialogStyleTrait&>(dialog);
                 // The red pen is solid with width 1, which is sample 0. The click then takes
                 // sample 6, the dotted line.
                 EXPECT_EQ(trait.GetSelectedSample(), 0);
                 CUiTestDriver::SendMouse(dialog, CUiTestDriver::Mouse::LeftDown, trait.GetSampleRect(6).CenterPoint());
                 CUiTestDriver::SendMouse(dialog, CUiTestDriver::Mouse::LeftUp, trait.GetSampleRect(6).CenterPoint());
                 CUiTestDriver::Click(dialog, IDOK);
             });
         },
         [](CStyleTables& t, const CStyleSymbole& s) {
             const LOGPEN pen = t.GetPenData(s.m_nPen);
             EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_DOT));
             EXPECT_EQ(pen.lopnColor, kRed);
         }},
        {"line colour keeps the style", CPageTraitFond::IDD, CPageTraitFond::IDC_LINE_COLOR,
         [](CUiTestDriver& d) {
             d.AnswerCommonDialogs([](const CommonDialogRequest& r) {
                 // The colour dialog must open on the line's present colour.
                 EXPECT_EQ(r.color, kRed);
                 CommonDialogAnswer a;
                 a.result = IDOK;
                 a.color = kGreen;
                 return a;
             });
         },
         [](CStyleTables& t, const CStyleSymbole& s) {
             const LOGPEN pen = t.GetPenData(s.m_nPen);
             EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
             EXPECT_EQ(pen.lopnColor, kGreen);
         }},
        {"fill colour", CPageTraitFond::IDD, CPageTraitFond::IDC_FILL_COLOR,
         [](CUiTestDriver& d) {
             d.AnswerCommonDialogs([](const CommonDialogRequest&) {
                 CommonDialogAnswer a;
                 a.result = IDOK;
                 a.color = kBlue;
                 return a;
             });
         },
         [](CStyleTables& t, const CStyleSymbole& s) {
             EXPECT_EQ(t.GetBrushData(s.m_nBrush).lbColor, kBlue);
             EXPECT_EQ(t.GetBrushData(s.m_nBrush).lbStyle, static_cast<UINT>(BS_SOLID));
         }},
        {"fill pattern keeps the colour", CPageTraitFond::IDD, CPageTraitFond::IDC_FILL_PATTERN,
         [](CUiTestDriver& d) {
             d.OnDialog(CDialogSelectionMotif::IDD, [](CDialog& dialog) {
                 auto& motif = dynamic_cast<CDialogSelectionMotif&>(dialog);
                 // The default brush is solid, which is cell 0. Cell 4 is the crossed hatch, and
                 // the brush's colour must survive the change.
                 EXPECT_EQ(motif.GetSelectedCell(), 0);
                 CUiTestDriver::SendMouse(dialog, CUiTestDriver::Mouse::LeftDown, motif.GetCellRect(4).CenterPoint());
                 CUiTestDriver::Click(dialog, IDOK);
             });
         },
         [](CStyleTables& t, const CStyleSymbole& s) {
             const LOGBRUSH brush = t.GetBrushData(s.m_nBrush);
             EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_HATCHED));
             EXPECT_EQ(brush.lbHatch, HS_CROSS);
             EXPECT_EQ(brush.lbColor, static_cast<COLORREF>(0xE8FFFF));
         }},
        {"transparent", CPageTraitFond::IDD, CPageTraitFond::IDC_TRANSPARENT, [](CUiTestDriver&) {},
         [](CStyleTables&, const CStyleSymbole& s) { EXPECT_FALSE(s.m_bOpaque); }},
        {"font and text colour", CPagePolice::IDD, CPagePolice::IDC_FONT_STYLE,
         [](CUiTestDriver& d) {
             d.AnswerCommonDialogs([](const CommonDialogRequest& r) {
                 CommonDialogAnswer a;
                 a.result = IDOK;
                 // Starts from the font the page handed over and changes the weight alone, so the
                 // other font fields go back as they came.
                 a.font = r.font;
                 a.font.lfWeight = 700;
                 a.color = kBlue;
                 return a;
             });
         },
         [](CStyleTables& t, const CStyleSymbole& s) {
             EXPECT_EQ(t.GetLogFont(s.m_nFont).lfWeight, 700);
             EXPECT_EQ(s.m_crText, kBlue);
             EXPECT_NE(s.GetFontText().Find(AfxLoadString(95)), -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with the same pen, brush and opacity, because the one before it has
        // changed the shared style.
        Style(1).m_nPen = redPen;
        Style(1).m_nBrush = Styles().GetDefaultBrush(1);
        Style(1).m_bOpaque = TRUE;
        // A driver for each case, so that scripted answers do not carry over to the next one.
        CUiTestDriver driver;
        c.answer(driver);
        BOOL modified = FALSE;
        CString fontText;
        driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, c.page);
            // The label of style 1 is selected explicitly, since the check afterwards looks at
            // that style.
            SelectLabel(page, GetDLLText(8001));
            CUiTestDriver::Click(*page, c.button);
            modified = static_cast<CDialogStylesSymboles&>(sheet).IsModified();
            // Read after the click, so that it shows the new font. It is compared only for the
            // cases that open the font page.
            fontText = page->GetDlgItemText(CPagePolice::IDC_FONT_TEXT);
            CUiTestDriver::Click(sheet, IDOK);
        });
        // Ends the test if the sheet was not accepted, since the check would then look at a style
        // that no choice has reached.
        ASSERT_TRUE(m_tables.EditSymbolStyles(1, nullptr));
        EXPECT_TRUE(modified);
        c.check(m_tables, Style(1));
        if (c.page == CPagePolice::IDD) {
            EXPECT_EQ(fontText, Style(1).GetFontText());
        }
    }
}

TEST_F(SymbolStyleSheet, PagesFollowWhatTheStyleAllows)
{
    struct Seen {
        // What the two pages show for one style: which controls are enabled, and the ticks of the
        // transparent box and of the radio for no relief.
        BOOL fillPattern, transparentChecked, linePattern, shadow, relief, noneChecked;
    };
    // Opens the sheet, records the controls for one style on both pages and cancels, so that
    // looking changes nothing.
    const auto look = [&](SHORT index) {
        Seen seen{};
        m_driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
            CPropertyPage* line = CUiTestDriver::ShowPage(sheet, CPageTraitFond::IDD);
            SelectLabel(line, GetDLLText(Style(index).m_nLabelId));
            seen.fillPattern = line->GetDlgItem(CPageTraitFond::IDC_FILL_PATTERN)->IsWindowEnabled();
            seen.transparentChecked = line->IsDlgButtonChecked(CPageTraitFond::IDC_TRANSPARENT) == BST_CHECKED;
            seen.linePattern = line->GetDlgItem(CPageTraitFond::IDC_LINE_PATTERN)->IsWindowEnabled();
            CPropertyPage* relief = CUiTestDriver::ShowPage(sheet, CPageReliefOmbrage::IDD);
            // The style is selected on this page too, so the result does not depend on the pages
            // sharing their selection.
            SelectLabel(relief, GetDLLText(Style(index).m_nLabelId));
            seen.shadow = relief->GetDlgItem(CPageReliefOmbrage::IDC_SHADOW)->IsWindowEnabled();
            seen.relief = relief->GetDlgItem(CPageReliefOmbrage::IDC_FIRST_RELIEF + 2)->IsWindowEnabled();
            seen.noneChecked = relief->IsDlgButtonChecked(CPageReliefOmbrage::IDC_FIRST_RELIEF) == BST_CHECKED;
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        m_tables.EditSymbolStyles(1, nullptr);
        return seen;
    };
    // Relationship leg (17): a line only, no fill, shadow or relief.
    Style(17).m_nRelief = 2;
    // The leg holds relief 2, yet the radio for none is ticked: a style that cannot have a relief
    // shows none, whatever number is stored.
    const Seen leg = look(17);
    EXPECT_FALSE(leg.fillPattern);
    EXPECT_TRUE(leg.linePattern);
    EXPECT_FALSE(leg.shadow);
    EXPECT_FALSE(leg.relief);
    EXPECT_TRUE(leg.noneChecked);
    // Entity (1), made transparent: everything may be edited.
    Style(1).m_bOpaque = FALSE;
    // The box is the inverse of the style's flag: m_bOpaque FALSE must show as transparent ticked.
    const Seen entity = look(1);
    EXPECT_TRUE(entity.fillPattern);
    EXPECT_TRUE(entity.transparentChecked);
    EXPECT_TRUE(entity.shadow);
    EXPECT_TRUE(entity.relief);
}

TEST_F(SymbolStyleSheet, PreviewShowsShadowReliefAndFill)
{
    // Shows one style on the font page, captures its preview and cancels. The client rectangle is
    // returned too, because the points near the lower right corner are counted from its size.
    const auto grab = [&](SHORT index) {
        CUiTestDriver::Picture picture;
        CRect client;
        m_driver.OnPropertySheet(CPagePolice::IDD, [&](CPropertySheet& sheet) {
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, CPagePolice::IDD);
            SelectLabel(page, GetDLLText(Style(index).m_nLabelId));
            CWnd* preview = page->GetDlgItem(CPageStyleSymbole::IDC_PREVIEW);
            preview->GetClientRect(&client);
            // Must come before the click on Cancel, which takes the preview off the screen.
            picture = CUiTestDriver::ScreenPicture(*preview);
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        m_tables.EditSymbolStyles(1, nullptr);
        return std::make_pair(picture, client);
    };
    // Entity: pale yellow fill, grey shadow 5 pixels right and down.
    {
        const auto [picture, client] = grab(1);
        ASSERT_FALSE(picture.IsEmpty());
        // Pixel (1, 1) lies outside the symbol and shows the background, (18, 18) lies in the
        // fill, and 12 pixels in from the lower right corner lies the shadow.
        EXPECT_EQ(picture.Pixel(1, 1), RGB(255, 255, 255));
        EXPECT_EQ(picture.Pixel(18, 18), static_cast<COLORREF>(0xE8FFFF));
        EXPECT_EQ(picture.Pixel(client.right - 12, client.bottom - 12), static_cast<COLORREF>(0x808080));
    }
    // With the yellow relief: light face, dark bevel at the lower right, medium top.
    Style(1).m_nRelief = 2;
    // Without the shadow, the same point at the lower right shows the bevel instead of the
    // shadow's grey.
    Style(1).m_bShadow = FALSE;
    {
        const auto [picture, client] = grab(1);
        // The three colours are one yellow at different strengths: 0x00FFFF in full, 0x00C0C0 at
        // about three quarters and 0x004040 at about one quarter.
        EXPECT_EQ(picture.Pixel(12, 12), static_cast<COLORREF>(0x00FFFF));
        EXPECT_EQ(picture.Pixel(client.right - 12, client.bottom - 12), static_cast<COLORREF>(0x004040));
        EXPECT_EQ(picture.Pixel(17, client.bottom / 2), static_cast<COLORREF>(0x00C0C0));
    }
}

TEST(StyleTraitDialog, PenSelectsItsSample)
{
    // Samples 0 to 4 are solid lines of width 1 to 5, and 5 to 8 are dash, dot, dash-dot and
    // dash-dot-dot. A wider solid pen takes the last solid sample, so width 9 gives 4. The width
    // of a dotted pen does not count, and PS_NULL matches no sample, which gives -1.
    const struct {
        UINT style;
        LONG width;
        int sample;
    } cases[] = {
        {PS_SOLID, 1, 0}, {PS_SOLID, 3, 2}, {PS_SOLID, 5, 4}, {PS_SOLID, 9, 4}, {PS_DASH, 1, 5},
        {PS_DOT, 1, 6},   {PS_DOT, 3, 6},   {PS_DASHDOT, 1, 7}, {PS_DASHDOTDOT, 1, 8}, {PS_NULL, 1, -1},
    };
    for (const auto& c : cases) {
        CDialogStyleTrait dialog;
        const LOGPEN pen{c.style, {c.width, 0}, kRed};
        dialog.SetPen(&pen);
        EXPECT_EQ(dialog.GetSelectedSample(), c.sample) << c.style << " " << c.width;
        // Marking a sample does not alter the pen: a solid pen of width 9 marks sample 4 but is
        // returned with width 9.
        EXPECT_EQ(dialog.GetPen(), pen);
    }
}

TEST(StyleTraitDialog, ClickTakesStyleAndWidthAndDoubleClickCloses)
{
    CUiTestDriver driver;
    CDialogStyleTrait dialog;
    // The 7 in the width's y is there to be recognised afterwards, as a click on a sample must
    // leave it alone.
    const LOGPEN pen{PS_DOT, {1, 7}, kRed};
    dialog.SetPen(&pen);
    driver.OnDialog(CDialogStyleTrait::IDD, [](CDialog& d) {
        auto& trait = dynamic_cast<CDialogStyleTrait&>(d);
        const CPoint at = trait.GetSampleRect(3).CenterPoint();
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftDown, at);
        // The double click itself ends the dialog with IDOK, so no click on OK follows.
        d.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Sample 3 is the solid line of width 4. Style and x are taken from it, while y and the colour
    // stay as they were.
    EXPECT_EQ(dialog.GetPen(), (LOGPEN{PS_SOLID, {4, 7}, kRed}));
}

TEST(PatternDialog, BrushSelectsItsCellAndAClickChangesOnlyThePattern)
{
    // Cell 0 is solid, 1 hollow and 2 to 7 the hatches, in an order that differs from the values
    // of the HS_ constants, so a cell number cannot be computed from the hatch by adding 2. A
    // brush of style 3 with hatch 0 lands on cell 2, like HS_HORIZONTAL.
    const struct {
        UINT style;
        LONG hatch;
        int cell;
    } cases[] = {
        {BS_SOLID, 0, 0},      {BS_HOLLOW, 0, 1},     {BS_HATCHED, HS_HORIZONTAL, 2}, {BS_HATCHED, HS_VERTICAL, 3},
        {BS_HATCHED, HS_CROSS, 4}, {BS_HATCHED, HS_DIAGCROSS, 5}, {BS_HATCHED, HS_BDIAGONAL, 6},
        {BS_HATCHED, HS_FDIAGONAL, 7}, {3, 0, 2},
    };
    for (const auto& c : cases) {
        CDialogSelectionMotif dialog;
        dialog.SetBrush(LOGBRUSH{c.style, kGreen, c.hatch});
        EXPECT_EQ(dialog.GetSelectedCell(), c.cell) << c.style << " " << c.hatch;
    }
    CUiTestDriver driver;
    CDialogSelectionMotif dialog;
    // Begins on a diagonal hatch in green, so both the change of pattern and the kept colour can
    // be seen.
    dialog.SetBrush(LOGBRUSH{BS_HATCHED, kGreen, HS_BDIAGONAL});
    driver.OnDialog(CDialogSelectionMotif::IDD, [](CDialog& d) {
        auto& motif = dynamic_cast<CDialogSelectionMotif&>(d);
        const CPoint at = motif.GetCellRect(1).CenterPoint();
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftDown, at);
        d.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetBrush().lbStyle, static_cast<UINT>(BS_HOLLOW));
    // A hollow brush draws no colour, but still carries the green it was given.
    EXPECT_EQ(dialog.GetBrush().lbColor, kGreen);
}

TEST(ReliefDialog, MixedShadowIsIndeterminateAndForbiddenReliefDisablesTheRadios)
{
    CUiTestDriver driver;
    // reliefAllowed is left at its default here, and the radios are expected to be disabled.
    CDialogReliefOmbrage::Choice forbidden;
    forbidden.shadowAllowed = TRUE;
    forbidden.shadowMixed = TRUE;
    forbidden.relief = 2;
    CDialogReliefOmbrage dialog(forbidden);
    std::vector<UINT> checks;
    std::vector<BOOL> enabled;
    driver.OnDialog(CDialogReliefOmbrage::IDD, [&](CDialog& d) {
        checks.push_back(d.IsDlgButtonChecked(CDialogReliefOmbrage::IDC_SHADOW));
        // Relies on the six radios having consecutive ids.
        for (UINT id = CDialogReliefOmbrage::IDC_FIRST_RELIEF; id <= CDialogReliefOmbrage::IDC_LAST_RELIEF; ++id) {
            enabled.push_back(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled());
            checks.push_back(d.IsDlgButtonChecked(static_cast<int>(id)));
        }
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The shadow box comes first, then the radios. Relief 2 is stored but ticks none of them,
    // because relief is not allowed.
    EXPECT_EQ(checks, (std::vector<UINT>{BST_INDETERMINATE, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(enabled, std::vector<BOOL>(6, FALSE));
    // OK with the radios disabled and unticked must hand back the stored relief, not a value read
    // from them.
    EXPECT_EQ(dialog.m_choice.relief, 2);

    // Mixed relief ticks no radio; a click on a radio and on the three-state box store their values.
    CDialogReliefOmbrage::Choice both;
    both.shadowAllowed = TRUE;
    both.reliefAllowed = TRUE;
    both.reliefMixed = TRUE;
    both.shadowMixed = TRUE;
    CDialogReliefOmbrage mixed(both);
    // Adds up the states of the radios, 0 for clear and 1 for ticked, so a sum of 0 means that
    // none was on.
    UINT ticked = 0;
    driver.OnDialog(CDialogReliefOmbrage::IDD, [&](CDialog& d) {
        for (UINT id = CDialogReliefOmbrage::IDC_FIRST_RELIEF; id <= CDialogReliefOmbrage::IDC_LAST_RELIEF; ++id)
            ticked += d.IsDlgButtonChecked(static_cast<int>(id));
        // The fifth radio stands for relief 4, since the numbering starts with 0 for none.
        CUiTestDriver::Click(d, CDialogReliefOmbrage::IDC_FIRST_RELIEF + 4);
        CUiTestDriver::Click(d, CDialogReliefOmbrage::IDC_SHADOW); // indeterminate -> clear
        CUiTestDriver::Click(d, CDialogReliefOmbrage::IDC_SHADOW); // -> checked
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(mixed.DoModal(), IDOK);
    EXPECT_EQ(ticked, 0u);
    EXPECT_EQ(mixed.m_choice.relief, 4);
    EXPECT_EQ(mixed.m_choice.shadow, 1);
}

TEST(ArrangementDialog, SpacingsOutsideOneTo999AreRefusedAndStoredOnesCorrected)
{
    // Must stand before the first WriteRegInt, so that the values below go into settings of the
    // test's own.
    vtest::IsolatedSettings settings;
    const CString section = AfxLoadString(38043);
    const CString horizontal = AfxLoadString(38044);
    const CString vertical = AfxLoadString(38045);
    const CString degree = AfxLoadString(38046);
    // All three stored values are out of range: 0 is below 1, 5000 is above 999, and 7 is none of
    // the three degrees 0 to 2. The dialog must show 20, 20 and degree 1 instead.
    WriteRegInt(section, horizontal, 0);
    WriteRegInt(section, vertical, 5000);
    WriteRegInt(section, degree, 7);
    // The order matters. The refused cases store nothing, so each of them still finds the bad
    // settings; the accepted case overwrites them and has to come last, or the others would show 1
    // and 999 instead of 20. It also shows that both limits are themselves allowed.
    const struct {
        const char* h;
        const char* v;
        bool refused;
    } cases[] = {
        {"0", "30", true},
        {"40", "1000", true},
        {"1000", "0", true},
        {"1", "999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.h) + "/" + c.v);
        CUiTestDriver driver;
        CDialogArrangementAuto dialog;
        CString shownH, shownV;
        int shownDegree = -1;
        BOOL open = FALSE;
        driver.OnDialog(CDialogArrangementAuto::IDD, [&](CDialog& d) {
            // Read before anything is typed, to catch what the dialog made of the stored values.
            shownH = d.GetDlgItemText(CDialogArrangementAuto::IDC_HORIZONTAL);
            shownV = d.GetDlgItemText(CDialogArrangementAuto::IDC_VERTICAL);
            for (int i = 0; i < 3; ++i)
                if (d.IsDlgButtonChecked(static_cast<int>(CDialogArrangementAuto::IDC_MINIMUM) + i) == BST_CHECKED)
                    shownDegree = i;
            d.SetDlgItemText(CDialogArrangementAuto::IDC_HORIZONTAL, c.h);
            d.SetDlgItemText(CDialogArrangementAuto::IDC_VERTICAL, c.v);
            CUiTestDriver::Click(d, IDOK);
            // Noted between the two clicks: a refused OK leaves the dialog open, and Cancel then
            // closes it so that DoModal can return.
            open = d.IsWindowVisible();
            CUiTestDriver::Click(d, IDCANCEL);
        });
        dialog.DoModal();
        if (c.refused) {
            EXPECT_TRUE(open);
            // One message only, even for 1000/0, where both spacings are wrong.
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(38047));
            EXPECT_EQ(shownH, "20");
            EXPECT_EQ(shownV, "20");
            EXPECT_EQ(shownDegree, 1);
        } else {
            EXPECT_FALSE(open);
            EXPECT_TRUE(driver.MessageBoxes().empty());
            EXPECT_EQ(GetRegInt(section, horizontal, 0), 1);
            EXPECT_EQ(GetRegInt(section, vertical, 0), 999);
            // The corrected degree is stored along with the spacings, although no radio was
            // touched.
            EXPECT_EQ(GetRegInt(section, degree, 0), 1);
        }
    }
}

TEST(KeepAppearanceDialog, FlagGoesInAndComesBack)
{
    // Runs both ways: the dialog opens on the given flag, the opposite radio is clicked, and the
    // flag must come back inverted.
    for (const BOOL keep : {FALSE, TRUE}) {
        CUiTestDriver driver;
        CDialogConserverAspect dialog;
        dialog.m_bKeep = keep;
        UINT shownKeep = 0;
        driver.OnDialog(CDialogConserverAspect::IDD, [&](CDialog& d) {
            // Read before the click, so it shows the flag that went in.
            shownKeep = d.IsDlgButtonChecked(CDialogConserverAspect::IDC_KEEP);
            CUiTestDriver::Click(d, keep ? CDialogConserverAspect::IDC_RECALCULATE : CDialogConserverAspect::IDC_KEEP);
            CUiTestDriver::Click(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownKeep, keep ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(dialog.m_bKeep, !keep);
    }
}
