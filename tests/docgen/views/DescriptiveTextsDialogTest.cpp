// The list of descriptive texts, opened by the model view's command as the
// program opens it: its filters, the edits of the selected object's texts
// through the nested annotation dialog and the one undo step they make.

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/general/DialogAnnotation.h"
#include "docgen/views/DialogTextesDescriptifs.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "support/model/ObjectDialogDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using D = CDialogTextesDescriptifs;

// Opens the list through the view's own command handler and works its controls from callbacks
// given to the test driver. RunCommand wraps a test's action in such a callback, so the action
// runs while the modal dialog is up and has to close it. Inside it, the helpers set a selection
// and then send the notification that a user's choice would send. A nested annotation dialog gets
// a callback of its own, registered before the click that opens it. Objects and the document's
// undo block are checked once the command has returned.
CListBox& ListOf(CDialog& d) { return *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_OBJECTS)); }
CComboBox& TypesOf(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_TYPE)); }

// CLIENT (NUM_CLIENT, NOM) and COMMANDE (NUM_COMMANDE, DATE_CDE) joined by
// PASSER through two legs, the model's links; a conceptual model's view.
class DescriptiveTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
        // The host is global state that outlives the fixture, so the one it replaces is kept for
        // TearDown to put back.
        previousHost = SetModelDialogHost(&modelDialogs);
        doc = std::make_unique<CMessageDoc>();
        doc->SetModelKind(CMessageDoc::kConceptual);
        doc->SetInteractive(FALSE);
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        vtest::ConceptualBuilder{*doc}.Orders();
        view = new CMessageView;
        doc->AddView(view);
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
        view->OnInitialUpdate();
        // Each object gets the label the expectations name it by.
        int leg = 0;
        // Links are numbered in the order of the document's object list, giving "leg1" and "leg2";
        // every other object is labelled by its name, which for a property includes its owner, as
        // in "CLIENT.NOM".
        for (CVRObject* object : doc->GetObjects())
            if (auto* o = DYNAMIC_DOWNCAST(CMessageObject, object))
                labels[o] = o->IsLink() ? "leg" + std::to_string(++leg) : o->GetName().ToUtf8();
    }
    void TearDown() override
    {
        // The windows go first, while the document and the dialog hosts they may use still exist.
        parent.DestroyWindow();
        SetModelDialogHost(previousHost);
        // Left to the members' destruction, the hosts would outlive the document, which is
        // declared after them and so destroyed before them. The explicit reset turns that order
        // round.
        hosts.reset();
    }
    // The map is keyed by object, so a label is found by walking it. An unknown label gives
    // nullptr, and the tests use the result directly: pass one of the labels made in SetUp.
    CMessageObject* Named(const std::string& label) const
    {
        for (const auto& [object, name] : labels)
            if (name == label)
                return object;
        return nullptr;
    }
    // The command "&Liste des textes descriptifs" with `action` on its dialog.
    void RunCommand(std::function<void(CDialog&)> action)
    {
        // Proves that the action ran. Without this flag, a command that opened no dialog would
        // skip every check inside the action and the test could still pass.
        BOOL shown = FALSE;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = TRUE;
            action(d);
        });
        // The callback must be registered before this call, which returns after the dialog has
        // closed. That is why each action ends by clicking IDCANCEL.
        view->OnModelDialog(kCmdDescriptiveTexts);
        EXPECT_TRUE(shown);
    }
    std::set<std::string> Lines(CDialog& d) const
    {
        // A set drops the order of the lines and any duplicates, so comparisons made with it say
        // which objects are listed, not where.
        std::set<std::string> lines;
        CListBox& list = ListOf(d);
        for (int line = 0; line < list.GetCount(); ++line)
            lines.insert(labels.at(static_cast<CMessageObject*>(list.GetItemDataPtr(line))));
        return lines;
    }
    static void Select(CDialog& d, CMessageObject* object)
    {
        CListBox& list = ListOf(d);
        for (int line = 0; line < list.GetCount(); ++line)
            if (list.GetItemDataPtr(line) == object)
                list.SetCurSel(line);
        // SetCurSel sends no LBN_SELCHANGE, so the notification is sent by hand; without it the
        // dialog would not learn of the new selection. It is sent even when the object is not in
        // the list, and the earlier selection then stands.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_OBJECTS, LBN_SELCHANGE), 0);
    }
    // Chooses the combo line whose code is `code` (0: every type).
    static void ChooseType(CDialog& d, WORD code)
    {
        CComboBox& combo = TypesOf(d);
        for (int line = 0; line < combo.GetCount(); ++line)
            if (LOWORD(combo.GetItemData(line)) == code)
                combo.SetCurSel(line);
        // As with the list box, setting the combo's selection does not notify the dialog; this
        // message makes it filter again.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_TYPE, CBN_SELCHANGE), 0);
    }
    static BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    vtest::InstalledApplication app;
    // Held by pointer so that TearDown can release the hosts before the remaining members are
    // destroyed.
    std::unique_ptr<CWindowDialogHosts> hosts = std::make_unique<CWindowDialogHosts>();
    CWindowModelDialogHost modelDialogs;
    CModelDialogHost* previousHost = nullptr;
    std::unique_ptr<CMessageDoc> doc;
    CWnd parent;
    CMessageView* view = nullptr;
    std::map<CMessageObject*, std::string> labels;
};

TEST_F(DescriptiveTextsTest, AnnotationAndFreeTextOfTwoObjectsAreOneUndoStep)
{
    CMessageObject* client = Named("CLIENT");
    CMessageObject* order = Named("COMMANDE");
    // Set before the command runs, so this is the value that the undo must bring back, and it must
    // not form an undo step of its own.
    order->SetText("ancien");
    CString annotationCaption, textCaption, textShown;
    RunCommand([&](CDialog& d) {
        // Nothing is selected when the dialog opens, so the three edit buttons have no object to
        // act on.
        for (UINT id : {D::IDC_ANNOTATION, D::IDC_TEXT, D::IDC_FILE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Select(d, client);
        for (UINT id : {D::IDC_ANNOTATION, D::IDC_TEXT, D::IDC_FILE})
            EXPECT_TRUE(Enabled(d, id)) << id;
        // The click on the annotation button opens the nested dialog and returns once it is
        // closed, so its callback has to be in place beforehand.
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& a) {
            annotationCaption = a.GetWindowText();
            a.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText("Le client paie");
            CUiTestDriver::Click(a, IDOK);
        });
        CUiTestDriver::Click(d, D::IDC_ANNOTATION);
        Select(d, order);
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& a) {
            // Both buttons open the same dialog class; the caption is what tells the annotation
            // from the free text. It is copied out here because the window is gone when the checks
            // run.
            textCaption = a.GetWindowText();
            textShown = a.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowText();
            a.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText("Livrée sous 8 jours");
            CUiTestDriver::Click(a, IDOK);
        });
        CUiTestDriver::Click(d, D::IDC_TEXT);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(annotationCaption, CString("Annotation"));
    EXPECT_EQ(textCaption, AfxLoadString(1051));
    EXPECT_EQ(textShown, CString("ancien"));
    EXPECT_EQ(client->GetAnnotation(), CString("Le client paie"));
    EXPECT_EQ(order->GetText(), CString("Livrée sous 8 jours"));

    // One step of the command's label undoes both.
    ASSERT_NE(doc->GetUndoBlock(), nullptr);
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), 5063);
    // A single Undo must restore both objects. If each edit had made its own step, this call would
    // give COMMANDE back "ancien" but leave CLIENT with its new annotation.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(client->GetAnnotation(), CString());
    EXPECT_EQ(order->GetText(), CString("ancien"));
    // No step remains below the undone one, so neither the second edit nor the SetText at the
    // start was recorded separately.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

TEST_F(DescriptiveTextsTest, FiltersByTypeLinksAndTexts)
{
    // Three different objects carry one kind of text each, so switching a single box in the steps
    // below adds or removes exactly one line.
    Named("CLIENT")->SetAnnotation("a");
    Named("COMMANDE")->SetText("t");
    Named("CLIENT.NOM")->SetAssociatedFile("/docs/nom.txt", 0);
    const std::set<std::string> noLinks = {"CLIENT", "CLIENT.NUM_CLIENT", "CLIENT.NOM", "COMMANDE",
                                           "COMMANDE.NUM_COMMANDE", "COMMANDE.DATE_CDE", "PASSER"};
    std::set<std::string> withLinks = noLinks;
    // Seven objects and the two legs of PASSER: nine lines when the links are included.
    withLinks.insert({"leg1", "leg2"});
    const std::set<std::string> entities = {"CLIENT", "COMMANDE"};

    // Each step acts on the dialog as it is left by the one before.
    struct Step {
        const char* what;
        std::function<void(CDialog&)> act;
        std::set<std::string> lines;
        BOOL linksEnabled;
        BOOL linksChecked;
    };
    // The returned action runs long after this call has ended, so it keeps its own copy of the id.
    auto click = [](UINT id) { return [id](CDialog& d) { CUiTestDriver::Click(d, id); }; };
    auto type = [](WORD code) { return [code](CDialog& d) { ChooseType(d, code); }; };
    // The text boxes add up rather than narrow each other: Annotation lists CLIENT, Texte adds
    // COMMANDE and Fichier adds CLIENT.NOM. Unchecking Annotation then removes CLIENT alone. With
    // no text box checked that filter is off, and all nine lines return because the links box is
    // still checked.
    const Step steps[] = {
        {"opens on the entities", [](CDialog&) {}, entities, FALSE, FALSE},
        {"every type, no box checked: every object but the links", type(0), noLinks, TRUE, FALSE},
        {"Inclure les liens", click(D::IDC_INCLUDE_LINKS), withLinks, TRUE, TRUE},
        {"Annotation", click(D::IDC_WITH_ANNOTATION), {"CLIENT"}, TRUE, TRUE},
        {"and Texte", click(D::IDC_WITH_TEXT), entities, TRUE, TRUE},
        {"and Fichier", click(D::IDC_WITH_FILE), {"CLIENT", "COMMANDE", "CLIENT.NOM"}, TRUE, TRUE},
        {"no Annotation", click(D::IDC_WITH_ANNOTATION), {"COMMANDE", "CLIENT.NOM"}, TRUE, TRUE},
        {"the text boxes off again",
         [](CDialog& d) {
             CUiTestDriver::Click(d, D::IDC_WITH_TEXT);
             CUiTestDriver::Click(d, D::IDC_WITH_FILE);
         },
         withLinks, TRUE, TRUE},
        {"a type unchecks and disables the links", type(CEntite::kTypeCode), entities, FALSE, FALSE},
        {"a disabled box does nothing", click(D::IDC_INCLUDE_LINKS), entities, FALSE, FALSE},
        {"every type again: still no links", type(0), noLinks, TRUE, FALSE},
    };
    RunCommand([&](CDialog& d) {
        for (const Step& step : steps) {
            step.act(d);
            EXPECT_EQ(Lines(d), step.lines) << step.what;
            EXPECT_EQ(Enabled(d, D::IDC_INCLUDE_LINKS), step.linksEnabled) << step.what;
            // The button state is an unsigned value and the expectation a BOOL, so both are
            // reduced to true or false before they are compared.
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_INCLUDE_LINKS) != 0, step.linksChecked != 0) << step.what;
        }
        // The captions follow the kind column.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_HEAD_KIND), CString("Type"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_HEAD_NAME), CString("Nom"));
        // The steps ended on every type, where the kind column is shown. With a single type chosen
        // the kind would be the same on each line, so the first heading becomes "Nom" and the
        // second is empty.
        ChooseType(d, CEntite::kTypeCode);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_HEAD_KIND), CString("Nom"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_HEAD_NAME), CString());
        // The last line is every type.
        CComboBox& combo = TypesOf(d);
        CString last;
        combo.GetLBText(combo.GetCount() - 1, last);
        EXPECT_EQ(last, CString("[Tous types d'objets Confondus]"));
        // The zero is what ChooseType(d, 0) looks for when a step asks for every type.
        EXPECT_EQ(combo.GetItemData(combo.GetCount() - 1), 0u);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // Filtering changes nothing in the model.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

TEST_F(DescriptiveTextsTest, FileTextIsShortenedToItsField)
{
    CMessageObject* client = Named("CLIENT");
    CMessageObject* order = Named("COMMANDE");
    const CString longPath = "C:\\Documents\\Projets\\Clients\\Dossiers\\Archives\\2026\\Annexes\\Commandes\\"
                             "Contrats\\Signatures\\cahier-des-charges.doc";
    // Answers the file chooser with the long path and no window. It has to stay alive until
    // RunCommand returns.
    vtest::ObjectDialogDouble objectDialogs;
    objectDialogs.associatedFile = [&](const CString&, const CString&, BOOL) {
        return AssociatedFileChoice{AssociatedFileChoice::kAttach, longPath, FALSE, FALSE};
    };
    CString noFile, shortFile, chosen;
    order->SetAssociatedFile("/docs/cde.txt", 0);
    RunCommand([&](CDialog& d) {
        // With no object selected the field reads the same as for an object without a file.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_FILE_NAME), CString("Aucun"));
        Select(d, order);
        shortFile = d.GetDlgItemText(D::IDC_FILE_NAME);
        // CLIENT is selected after COMMANDE, so "Aucun" must replace a file name already on
        // display.
        Select(d, client);
        noFile = d.GetDlgItemText(D::IDC_FILE_NAME);
        CUiTestDriver::Click(d, D::IDC_FILE);
        chosen = d.GetDlgItemText(D::IDC_FILE_NAME);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(shortFile, CString("/docs/cde.txt"));
    EXPECT_EQ(noFile, CString("Aucun"));
    // The object keeps the whole path; the shortening concerns the displayed text alone.
    EXPECT_EQ(client->GetAssociatedFile(), longPath);
    // Both ends of the shortened path are checked, not its exact middle: six characters for the
    // drive and the ellipsis, and 23 for the backslash and the 22 characters of the file name.
    EXPECT_EQ(chosen.Left(6), CString("C:\\...")) << chosen.ToUtf8();
    EXPECT_EQ(chosen.Right(23), CString("\\cahier-des-charges.doc")) << chosen.ToUtf8();
    EXPECT_LT(chosen.GetLength(), longPath.GetLength());
    ASSERT_NE(doc->GetUndoBlock(), nullptr);
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), 5063);
}

TEST_F(DescriptiveTextsTest, CancelledAnnotationChangesNothing)
{
    CMessageObject* client = Named("CLIENT");
    client->SetAnnotation("avant");
    // Clears the mark that building the model and setting the annotation may have left, so that
    // IsModified below answers for the dialog alone.
    doc->SetModifiedFlag(FALSE);
    RunCommand([&](CDialog& d) {
        Select(d, client);
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& a) {
            EXPECT_EQ(a.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowText(), CString("avant"));
            // The text is really changed before Cancel; with an untouched field, a dialog that
            // stored it anyway would go unnoticed.
            a.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText("après");
            CUiTestDriver::Click(a, IDCANCEL);
        });
        CUiTestDriver::Click(d, D::IDC_ANNOTATION);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(client->GetAnnotation(), CString("avant"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

} // namespace
