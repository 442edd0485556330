// The properties window through its real window: status panes for no, several
// and a free-symbol selection; object panes built by the object and kept for
// the next object of the same templates; the chosen tab kept; the close box
// and deactivation hide it unless pinned; a pane that refuses its commit
// keeps the window on it; the model reaches it through its host.

#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/panes/PropertyPane.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

// A pane that counts what the window asks of it and can refuse its commit.
class CCountingPane : public PropertyPane {
public:
    explicit CCountingPane(UINT templateId) : PropertyPane(templateId) { ++made; }
    ~CCountingPane() override { ++destroyed; }
    void Refresh() override
    {
        PropertyPane::Refresh();
        ++refreshed;
    }
    int Commit(int interactive) override
    {
        ++commits;
        lastInteractive = interactive;
        return refuse ? 0 : PropertyPane::Commit(interactive);
    }
    void GetTitlePrefix(CString& prefix) override { prefix = title; }

    static inline int made = 0;
    static inline int destroyed = 0;
    int refreshed = 0;
    int commits = 0;
    int lastInteractive = -1;
    BOOL refuse = FALSE;
    CString title;
};

// A model object whose tabs are given by the test: (label, template) pairs.
// Status-pane templates stand in for object pane templates.
class CTabbedObject : public CMessageObject {
public:
    struct Tab {
        UINT label;
        UINT templateId;
    };
    explicit CTabbedObject(std::vector<Tab> tabs) : m_tabs(std::move(tabs)) {}
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override
    {
        if (page < static_cast<int>(m_tabs.size())) {
            if (titleId)
                *titleId = m_tabs[page].label;
            if (templateId)
                *templateId = m_tabs[page].templateId;
            if (create && created) {
                auto* pane = new CCountingPane(m_tabs[page].templateId);
                pane->CreatePane(parent);
                *created = pane;
            }
        }
        return static_cast<int>(m_tabs.size());
    }
    UINT GetExtraButtonTextId() const override { return extraText; }
    UINT extraText = 0;

private:
    std::vector<Tab> m_tabs;
};

class PropertiesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(window.Create(&owner));
    }
    // An object of the document with those tabs and a figure showing it.
    CViewerMessageObject* Shown(std::vector<CTabbedObject::Tab> tabs, const char* name)
    {
        auto* object = new CTabbedObject(std::move(tabs));
        object->SetName(name);
        doc.AddObject(object);
        figures.push_back(std::make_unique<CViewerMessageObject>());
        CViewerMessageObject* figure = figures.back().get();
        figure->SetDocument(&doc);
        figure->SetObject(object);
        return figure;
    }
    CCountingPane* Pane(int tab) const { return static_cast<CCountingPane*>(window.GetObjectPane(tab)); }
    CCountingPane* Current() const { return dynamic_cast<CCountingPane*>(window.GetCurrentPane()); }
    void ClickTab(int tab)
    {
        CUiTestDriver::SendMouse(window, Mouse::LeftDown, window.GetTabRect(tab).CenterPoint());
        CUiTestDriver::SendMouse(window, Mouse::LeftUp, window.GetTabRect(tab).CenterPoint());
    }
    void Activate(CWnd& which)
    {
        which.SetForegroundWindow();
        CUiTestDriver::PumpUntil([&] { return ::GetActiveWindow() == which.GetSafeHwnd(); }, 2000);
    }
    void Pump() { CUiTestDriver::PumpUntil([] { return false; }, 50); }

    CMessageDoc doc;
    CWnd owner;
    CPropertiesWindow window;
    std::vector<std::unique_ptr<CViewerMessageObject>> figures;
};

TEST_F(PropertiesWindowTest, StatusPanesShowNoSeveralAndSymbolSelections)
{
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_EQ(GetPropertiesHost(), static_cast<CPropertiesHost*>(&window));
    EXPECT_EQ(window.GetWindowText(), AfxLoadString(1018));

    struct Case {
        const char* label;
        void (CPropertiesWindow::*show)();
        UINT templateId;
        const char* text;
    };
    const Case cases[] = {
        {"several", &CPropertiesWindow::ShowMultipleSelection, 117, "Plusieurs objets sélectionnés..."},
        {"free symbol", &CPropertiesWindow::ShowFreeSymbol, 118, "Symbole graphique sélectionné..."},
        {"nothing", &CPropertiesWindow::ShowNoSelection, 116, "Pas d'objet sélectionné..."},
    };
    window.Show(SW_SHOW);
    for (const Case& c : cases) {
        (window.*c.show)();
        PropertyPane* pane = window.GetCurrentPane();
        ASSERT_NE(pane, nullptr) << c.label;
        EXPECT_EQ(pane, window.GetStatusPane(c.templateId)) << c.label;
        EXPECT_TRUE(pane->IsWindowVisible()) << c.label;
        EXPECT_EQ(pane->GetDlgItemText(8750), CString(c.text)) << c.label;
        EXPECT_EQ(window.GetSelectedTab(), -1) << c.label;
        for (UINT other : {116u, 117u, 118u})
            if (other != c.templateId) {
                EXPECT_FALSE(window.GetStatusPane(other)->IsWindowVisible()) << c.label;
            }
        CRect r;
        pane->GetWindowRect(&r);
        window.ScreenToClient(&r);
        EXPECT_EQ(r.TopLeft(), CPoint(2, 31)) << c.label;
    }

    // A figure that shows no model object is a free symbol.
    CFigure symbol;
    symbol.ShowInPropertiesWindow();
    EXPECT_EQ(window.GetCurrentPane(), window.GetStatusPane(118));

    // The window fits the no-object pane under the button strip.
    CRect pane, client;
    window.GetStatusPane(116)->GetWindowRect(&pane);
    window.GetClientRect(&client);
    EXPECT_EQ(client.Width(), pane.Width() + 4);
    EXPECT_EQ(client.Height(), pane.Height() + 33);

    // Enter in a status pane hides the unpinned window.
    CUiTestDriver::SendKey(*window.GetCurrentPane(), VK_RETURN);
    EXPECT_FALSE(window.IsWindowVisible());
}

TEST_F(PropertiesWindowTest, PanesOfTheSameTemplateAreKeptAndTheChosenTabStays)
{
    CViewerMessageObject* first = Shown({{1073, 116}, {1074, 117}, {1075, 118}}, "CLIENT");
    CViewerMessageObject* same = Shown({{1073, 116}, {1074, 117}, {1075, 118}}, "COMMANDE");
    CViewerMessageObject* other = Shown({{1073, 116}, {1076, 118}}, "PRODUIT");
    window.Show(SW_SHOW);
    CCountingPane::made = CCountingPane::destroyed = 0;

    first->ShowInPropertiesWindow();
    ASSERT_EQ(window.GetFigure(), first);
    EXPECT_EQ(CCountingPane::made, 3);
    EXPECT_EQ(window.GetSelectedTab(), 1073);
    EXPECT_EQ(window.GetCurrentPane(), Pane(0));
    EXPECT_TRUE(Pane(0)->IsWindowVisible());
    EXPECT_EQ(Pane(0)->GetObject(), first->GetModelObject());
    EXPECT_EQ(window.GetWindowText(), first->GetModelObject()->GetDisplayName(CString(), TRUE));

    // Tabs are packed against the right edge, left to right in page order.
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(window.GetTabRect(2).right, client.right);
    EXPECT_EQ(window.GetTabRect(1).right, window.GetTabRect(2).left);
    EXPECT_EQ(window.GetTabRect(0).right, window.GetTabRect(1).left);
    EXPECT_GE(window.GetTabRect(0).left, 236);

    ClickTab(1);
    EXPECT_EQ(window.GetSelectedTab(), 1074);
    EXPECT_EQ(window.GetCurrentPane(), Pane(1));
    EXPECT_FALSE(Pane(0)->IsWindowVisible());

    // The same templates: no pane made or destroyed, each bound to the new object, "Desc." kept.
    PropertyPane* kept[] = {Pane(0), Pane(1), Pane(2)};
    window.SetFigure(same);
    EXPECT_EQ(CCountingPane::made, 3);
    EXPECT_EQ(CCountingPane::destroyed, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pane(i), kept[i]);
        EXPECT_EQ(Pane(i)->GetObject(), same->GetModelObject());
    }
    EXPECT_EQ(window.GetSelectedTab(), 1074);
    EXPECT_EQ(window.GetCurrentPane(), Pane(1));

    // Another class: its own templates are kept, the rest go, "Définition" replaces the missing tab.
    window.SetFigure(other);
    EXPECT_EQ(Pane(0), kept[0]);
    EXPECT_EQ(Pane(1), kept[2]);
    EXPECT_EQ(Pane(2), nullptr);
    EXPECT_EQ(CCountingPane::made, 3);
    EXPECT_EQ(CCountingPane::destroyed, 1);
    EXPECT_EQ(window.GetSelectedTab(), 1073);
    EXPECT_EQ(window.GetCurrentPane(), Pane(0));

    // Back to no selection: the object panes go.
    window.ShowNoSelection();
    EXPECT_EQ(CCountingPane::destroyed, 3);
    EXPECT_EQ(window.GetObject(), nullptr);
    EXPECT_EQ(window.GetWindowText(), AfxLoadString(1018));
}

TEST_F(PropertiesWindowTest, CloseBoxAndDeactivationHideUnlessPinned)
{
    CViewerMessageObject* figure = Shown({{1073, 116}}, "CLIENT");

    // The close box (WM_CLOSE) hides the window, which stays with its object.
    window.Show(SW_SHOW);
    window.SetFigure(figure);
    window.SendMessage(WM_CLOSE);
    EXPECT_FALSE(window.IsWindowVisible());
    ASSERT_NE(window.GetSafeHwnd(), nullptr);
    EXPECT_EQ(window.GetFigure(), figure);
    // The close button does the same; showing again keeps the selection.
    window.Show(SW_SHOW);
    CUiTestDriver::Click(window, CPropertiesWindow::IDC_CLOSE);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.ToggleFromCommand());
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(window.GetCurrentPane(), Pane(0));

    // Unpinned: another window's activation hides it.
    owner.ShowWindow(SW_SHOW);
    Activate(window);
    ASSERT_EQ(::GetActiveWindow(), window.GetSafeHwnd());
    Activate(owner);
    EXPECT_FALSE(window.IsWindowVisible());

    // Pinned: it stays.
    window.Show(SW_SHOW);
    Activate(window);
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftDown, CPoint(2, 2));
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftUp, CPoint(2, 2));
    ASSERT_TRUE(window.IsPinned());
    Activate(owner);
    EXPECT_TRUE(window.IsWindowVisible());
    window.OnFrameClickActivated();
    EXPECT_TRUE(window.IsWindowVisible());

    // Locked by a pane's modal dialog: it stays too, the buttons do nothing.
    window.Show(SW_SHOW); // releases the pin
    EXPECT_FALSE(window.IsPinned());
    window.SetModalLock(TRUE);
    Activate(window);
    Activate(owner);
    EXPECT_TRUE(window.IsWindowVisible());
    CUiTestDriver::Click(window, CPropertiesWindow::IDC_CLOSE);
    EXPECT_TRUE(window.IsWindowVisible());
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftDown, CPoint(2, 2));
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftUp, CPoint(2, 2));
    EXPECT_FALSE(window.IsPinned());
    EXPECT_FALSE(static_cast<CVRBitmapButton*>(window.GetButton(CPropertiesWindow::IDC_PIN))->m_bAlternate);
    window.SetModalLock(FALSE);

    // A click into the frame commits the pane and hides the unpinned window.
    const int commits = Pane(0)->commits;
    window.OnFrameClickActivated();
    EXPECT_EQ(Pane(0)->commits, commits + 1);
    EXPECT_FALSE(window.IsWindowVisible());
}

// A workspace whose check of a new name asks its question in a dialog of the
// frame, as the dictionary does.
class CAskingWorkspace : public vtest::InstalledWorkspace {
public:
    explicit CAskingWorkspace(CWnd* frame) : m_frame(frame) {}
    void HandleExistingObject(CMessageObject*, const CString&) override
    {
        CDialog question(kQuestionTemplate, m_frame);
        question.DoModal();
    }
    static constexpr UINT kQuestionTemplate = 20307;

private:
    CWnd* m_frame;
};

// What opens over the window while it is the active one (a dialog of its own,
// a dialog opened without owner, the question after a rename) takes the
// activation; the window stays shown and gets the activation back with the
// keyboard when that closes. Another window's activation still hides it.
TEST_F(PropertiesWindowTest, WhatOpensOverTheWindowLeavesItShownWithTheKeyboard)
{
    CViewerMessageObject* figure = Shown({{1073, 153}}, "CLIENT");
    owner.ShowWindow(SW_SHOW);
    window.Show(SW_SHOW);
    window.SetFigure(figure);
    CAskingWorkspace workspace(&owner);
    const std::function<void()> openings[] = {
        [&] { CDialog(CAskingWorkspace::kQuestionTemplate, &window).DoModal(); },
        [&] { CDialog(CAskingWorkspace::kQuestionTemplate).DoModal(); },
        [&] {
            window.SetNameChanged();
            window.RunRenameFollowUp(figure->GetModelObject());
        },
    };
    for (size_t n = 0; n < std::size(openings); ++n) {
        Activate(window);
        ASSERT_EQ(::GetActiveWindow(), window.GetSafeHwnd()) << n;
        CUiTestDriver driver;
        BOOL shownMeanwhile = FALSE;
        driver.OnDialog(CAskingWorkspace::kQuestionTemplate, [&](CDialog& d) {
            CUiTestDriver::PumpUntil([&] { return ::GetActiveWindow() == d.GetSafeHwnd(); }, 2000);
            shownMeanwhile = ::GetActiveWindow() == d.GetSafeHwnd() && window.IsWindowVisible();
            CUiTestDriver::Click(d, IDCANCEL);
        });
        openings[n]();
        CUiTestDriver::PumpUntil([&] { return ::GetActiveWindow() == window.GetSafeHwnd(); }, 2000);
        EXPECT_TRUE(shownMeanwhile) << n;
        EXPECT_TRUE(window.IsWindowVisible()) << n;
        EXPECT_EQ(::GetActiveWindow(), window.GetSafeHwnd()) << n;
        // On a control of the pane, which keeps the keys it is given.
        const CWnd* focus = CWnd::GetFocus();
        EXPECT_TRUE(focus && ::IsChild(window.GetCurrentPane()->GetSafeHwnd(), focus->GetSafeHwnd())) << n;
    }
    Activate(owner);
    EXPECT_FALSE(window.IsWindowVisible());
}

// The keyboard given to the window goes into its pane, as it goes into a
// dialog: onto the control that had it there, else the pane's first tab stop.
// Left on the window itself, the keys went past the pane to the main window's
// shortcuts (Ctrl+A selected the whole diagram).
TEST_F(PropertiesWindowTest, TheKeyboardGivenToTheWindowGoesIntoItsPane)
{
    // The link pane's template: cardinality buttons, then the min and max edits.
    CViewerMessageObject* figure = Shown({{1073, 153}}, "CLIENT");
    owner.ShowWindow(SW_SHOW);
    window.Show(SW_SHOW);
    window.SetFigure(figure);
    Activate(window);
    CWnd* pane = window.GetCurrentPane();
    ASSERT_NE(pane, nullptr);
    const auto focusIn = [&](UINT id) {
        const CWnd* focus = CWnd::GetFocus();
        return focus && focus->GetSafeHwnd() == pane->GetDlgItem(static_cast<int>(id))->GetSafeHwnd();
    };
    window.FocusPropertiesWindow();
    Pump();
    EXPECT_TRUE(focusIn(335)) << "the first tab stop";
    pane->GetDlgItem(322)->SetFocus();
    Activate(owner);
    window.Show(SW_SHOW);
    Activate(window);
    window.FocusPropertiesWindow();
    Pump();
    EXPECT_TRUE(focusIn(322)) << "the control that had it";
}

TEST_F(PropertiesWindowTest, APaneRefusingItsCommitKeepsTheWindowOnIt)
{
    CViewerMessageObject* first = Shown({{1073, 116}, {1074, 117}}, "CLIENT");
    CViewerMessageObject* second = Shown({{1073, 118}}, "COMMANDE");
    window.Show(SW_SHOW);
    window.SetFigure(first);
    CCountingPane* refusing = Pane(0);
    refusing->refuse = TRUE;

    window.SetFigure(second);
    EXPECT_EQ(window.GetFigure(), first);
    EXPECT_EQ(window.GetCurrentPane(), refusing);
    ClickTab(1);
    EXPECT_EQ(window.GetCurrentPane(), refusing);
    EXPECT_EQ(window.GetSelectedTab(), 1073);
    window.ShowNoSelection();
    EXPECT_EQ(window.GetCurrentPane(), refusing);
    window.OnFrameClickActivated();
    EXPECT_TRUE(window.IsWindowVisible());
    // Enter in the pane: refused, the window stays.
    CUiTestDriver::SendKey(*refusing, VK_RETURN);
    EXPECT_TRUE(window.IsWindowVisible());

    // Once accepted, the window moves on and Enter hides it.
    refusing->refuse = FALSE;
    window.SetFigure(second);
    EXPECT_EQ(window.GetFigure(), second);
    CUiTestDriver::SendKey(*window.GetCurrentPane(), VK_RETURN);
    EXPECT_FALSE(window.IsWindowVisible());
}

TEST_F(PropertiesWindowTest, ButtonsFollowTheObject)
{
    CViewerMessageObject* figure = Shown({{1073, 116}}, "CLIENT");
    auto* object = static_cast<CTabbedObject*>(figure->GetModelObject());
    object->extraText = 1074;
    object->SetAnnotation("note");
    window.Show(SW_SHOW);
    window.SetFigure(figure);
    using W = CPropertiesWindow;
    EXPECT_TRUE(window.GetNoteButton(W::IDC_ANNOTATION, TRUE)->IsWindowVisible());
    EXPECT_FALSE(window.GetNoteButton(W::IDC_ANNOTATION, FALSE)->IsWindowVisible());
    EXPECT_TRUE(window.GetNoteButton(W::IDC_FREE_TEXT, FALSE)->IsWindowVisible());
    EXPECT_TRUE(window.GetNoteButton(W::IDC_ASSOCIATED_FILE, FALSE)->IsWindowVisible());
    EXPECT_TRUE(window.GetButton(W::IDC_EXTRA)->IsWindowVisible());
    EXPECT_EQ(window.GetButton(W::IDC_EXTRA)->GetWindowText(), AfxLoadString(1074));

    // The annotation emptied and the pane committed: the plain button returns.
    object->SetAnnotation("");
    window.CommitPane();
    EXPECT_FALSE(window.GetNoteButton(W::IDC_ANNOTATION, TRUE)->IsWindowVisible());
    EXPECT_TRUE(window.GetNoteButton(W::IDC_ANNOTATION, FALSE)->IsWindowVisible());

    // The pane's prefix is the caption.
    Current()->title = "Entité CLIENT";
    window.UpdateTitle();
    EXPECT_EQ(window.GetWindowText(), CString("Entité CLIENT"));

    // No object: the note and extra buttons go.
    window.ShowNoSelection();
    for (UINT id : {W::IDC_ANNOTATION, W::IDC_FREE_TEXT, W::IDC_ASSOCIATED_FILE})
        for (BOOL marked : {FALSE, TRUE})
            EXPECT_FALSE(window.GetNoteButton(id, marked)->IsWindowVisible());
    EXPECT_FALSE(window.GetButton(W::IDC_EXTRA)->IsWindowVisible());
}

TEST_F(PropertiesWindowTest, TheModelReachesTheWindowThroughItsHost)
{
    CViewerMessageObject* figure = Shown({{1073, 116}}, "CLIENT");
    // Editing the figure's properties shows the hidden window with the figure.
    figure->EditProperties(nullptr);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(window.GetFigure(), figure);

    // A figure of an object without panes shows the free-symbol pane.
    CViewerMessageObject* bare = Shown({}, "NU");
    bare->ShowInPropertiesWindow();
    EXPECT_EQ(window.GetCurrentPane(), window.GetStatusPane(118));

    // Panes reload when the shown object is refreshed, only when shown.
    window.SetFigure(figure);
    const int before = Pane(0)->refreshed;
    window.RefreshPropertiesPanes();
    EXPECT_EQ(Pane(0)->refreshed, before + 1);
    window.ShowNoSelection();
    window.RefreshPanes();

    // Gone with its window: the host is uninstalled.
    window.DestroyWindow();
    EXPECT_EQ(GetPropertiesHost(), nullptr);
}

// A pane whose commit writes the annotation it was given, as concrete panes
// do: base commit, setters, then the undo block closed.
class CAnnotationPane : public PropertyPane {
public:
    CAnnotationPane() : PropertyPane(116) {}
    int Commit(int interactive) override
    {
        if (!PropertyPane::Commit(interactive))
            return 0;
        m_pObject->SetAnnotation(typed);
        m_pObject->GetDocument()->EndUndo(kCommitUndoLabel);
        return 1;
    }
    void Refresh() override
    {
        PropertyPane::Refresh();
        typed = m_pObject ? m_pObject->GetAnnotation() : CString();
    }
    int ValidateName(int) override { return valid; }
    CString typed;
    int valid = 1;
};

TEST_F(PropertiesWindowTest, PaneBaseCommitsInOneUndoBlockAndRunsModalDialogsLocked)
{
    CViewerMessageObject* figure = Shown({}, "CLIENT");
    CMessageObject* object = figure->GetModelObject();
    CAnnotationPane pane;
    ASSERT_TRUE(pane.CreatePane(&window));
    EXPECT_FALSE(pane.IsWindowVisible());

    // Without an object nothing is written.
    EXPECT_EQ(pane.Commit(1), 0);

    pane.SetObject(object, figure);
    EXPECT_EQ(pane.GetFigure(), figure);
    // A refused name writes nothing and opens no block.
    pane.typed = "refusé";
    pane.valid = 0;
    EXPECT_EQ(pane.Commit(1), 0);
    EXPECT_EQ(object->GetAnnotation(), CString());
    EXPECT_FALSE(doc.IsRecordingUndo());
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);

    // Accepted: one undo step, which takes the change back.
    pane.valid = 1;
    pane.typed = "note";
    EXPECT_EQ(pane.Commit(1), 1);
    EXPECT_EQ(object->GetAnnotation(), CString("note"));
    EXPECT_FALSE(doc.IsRecordingUndo());
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(object->GetAnnotation(), CString());

    // Escape reloads what was typed away and hides the unpinned window.
    window.Show(SW_SHOW);
    pane.ShowWindow(SW_SHOW);
    pane.typed = "tapé";
    CUiTestDriver::SendKey(pane, VK_ESCAPE);
    EXPECT_EQ(pane.typed, CString());
    EXPECT_FALSE(window.IsWindowVisible());

    // A message from the pane: the window is locked and the pane disabled meanwhile.
    CUiTestDriver driver;
    BOOL lockedMeanwhile = FALSE, paneDisabled = FALSE;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
        lockedMeanwhile = window.IsLocked();
        paneDisabled = !pane.IsWindowEnabled();
        return IDOK;
    });
    pane.ShowMessage(CString("Valeur refusée"));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Valeur refusée"));
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_TRUE(paneDisabled);
    EXPECT_FALSE(window.IsLocked());
    EXPECT_TRUE(pane.IsWindowEnabled());
    // A pinned window is not locked by it.
    window.Show(SW_SHOW);
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftDown, CPoint(2, 2));
    CUiTestDriver::SendMouse(*window.GetButton(CPropertiesWindow::IDC_PIN), Mouse::LeftUp, CPoint(2, 2));
    ASSERT_TRUE(window.IsPinned());
    pane.ShowMessage(CString("Encore"));
    EXPECT_FALSE(lockedMeanwhile);
}

TEST_F(PropertiesWindowTest, DrawsItsStripPaneFrameAndTabs)
{
    CString reason;
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    CViewerMessageObject* figure = Shown({{1073, 116}, {1074, 117}, {1077, 118}}, "CLIENT");
    window.Show(SW_SHOW);
    window.SetFigure(figure);
    ClickTab(1);
    std::string why;
    // Glyph edges may shade differently with another rasteriser version.
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        window, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/properties-window.png", 96, 60, &why))
        << why;
}

} // namespace
