// The consolidation command: an ordinary run over the chosen models, the
// file locks before any dialog, and the run of an extract with its source
// model: the question, the objects that take part, the copy of what only the
// extract has and the fold back, all without touching the user's clipboard.
#include "ConsolidationFixture.h"

#include "checks/views/DialogChoixModelesConsolidation.h"
#include "platform/core/GlobalMemory.h"
#include "records/OptionsGenerales.h"
#include "support/view/ConsolidationLines.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kTextFormat = 1;
// The two CLIENT rectangles are equal in size, 80 by 50, and differ only in place. A test can thus
// tell whose figure it sees by the top left corner: (10, 10) comes from the source, (200, 150)
// from the extract.
const CRect kClientInA(10, 10, 90, 60);
const CRect kClientInE(200, 150, 280, 200);
const CRect kNewInE(20, 220, 100, 270);

// Each test gets three saved models and its own doubles for the clipboard, the consolidation
// dialog and the properties window. The extract tests go through RunExtract and make their checks
// in its callback, while the run still holds its documents and sub-models. What outlives the run,
// such as box texts and counts, is checked after it.
class ConsolidationRun : public vtest::ConsolidationTest {
protected:
    void SetUp() override
    {
        vtest::ConsolidationTest::SetUp();
        // a: CLIENT and COMMANDE drawn in "Principal", PRODUIT only in "Autre";
        // e: its extract of "Principal", CLIENT moved, COMMANDE gone, NOUVEAU added.
        a = Save("a.mcd", {{"CLIENT", 1, kClientInA}, {"COMMANDE", 1, CRect(300, 10, 380, 60)},
                           {"PRODUIT", 2, CRect(10, 10, 90, 60)}, {"STOCK", 0, CRect()}});
        // The last two arguments are the path of the source model and the number of the extracted
        // sub-model, so a has to be saved first. The number after an object's name is the
        // sub-model that draws it, and 0 means that no sub-model does: STOCK is in the model
        // without a figure.
        e = Save("e.mcd", {{"CLIENT", 1, kClientInE}, {"NOUVEAU", 1, kNewInE}, {"STOCK", 0, CRect()},
                           {"PRODUIT", 0, CRect()}},
                 a, 1);
        // b names no source, so a run that starts from it is an ordinary one.
        b = Save("b.mcd", {{"CLIENT", 1, kClientInA}});
        // The user's clipboard holds a text of another program.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
        // Six bytes are the five letters and the closing zero, which the string comparison in
        // ExpectClipboardUntouched needs.
        std::memcpy(GlobalLock(block), "texte", 6);
        GlobalUnlock(block);
        clipboard.SetData(kTextFormat, block);
    }
    void TearDown() override
    {
        // This must come before the base class's TearDown, because it walks m_docs and the objects
        // in those documents.
        ClearGroups();
        vtest::ConsolidationTest::TearDown();
    }
    // The groups a test made go before their objects.
    void ClearGroups()
    {
        // Only CLIENT and NOUVEAU are put in groups by the tests here; a test that groups another
        // object has to add its name to this list. A document without one of the names is skipped.
        for (const auto& doc : m_docs)
            for (const char* name : {"CLIENT", "NOUVEAU"})
                if (CMessageObject* object = Object(doc.get(), name))
                    object->GetEquivalents().RemoveAll();
    }

    // The run of the extract e, its source a closed; `during` runs in place of the consolidation dialog.
    void RunExtract(std::function<void(CConsolidation&)> during, int foldAnswer = IDYES)
    {
        // The run starts from the frame's current document, and with e there it becomes an extract
        // run.
        frame.current = Open(e);
        // Two questions can come up in such a run. The one about folding back is known by the word
        // "reporter" and gets foldAnswer; any other gets Yes, since a No to the first question
        // would end the command before `during` is called.
        driver.AnswerMessageBoxes([foldAnswer](const MessageBoxRequest& request) {
            return request.text.Find("reporter") >= 0 ? foldAnswer : IDYES;
        });
        dialogs.during = std::move(during);
        CConsolidation run;
        run.Run();
    }
    // The user's text is still there, and nothing of the program's.
    void ExpectClipboardUntouched()
    {
        EXPECT_FALSE(clipboard.IsFormatAvailable(CMessageDoc::GetClipboardFormat()));
        // The block that GetData returns is this function's to free. A null one ends the check
        // before it is locked.
        HGLOBAL held = clipboard.GetData(kTextFormat);
        ASSERT_NE(held, nullptr);
        EXPECT_STREQ(static_cast<const char*>(GlobalLock(held)), "texte");
        GlobalUnlock(held);
        GlobalFree(held);
    }
    // Looks among the entities only and gives null when the document has none of that name;
    // ClearGroups relies on that.
    static CMessageObject* Object(CMessageDoc* doc, const char* name) { return doc->FindObject(CEntite::kTypeCode, name); }

    std::string a, b, e;
    vtest::InstalledClipboard clipboard;
    vtest::ConsolidationDialogs dialogs;
    vtest::PropertiesRecorder properties;
};

// The current model is b, yet the models are expected as a, b, c: the two open ones in the order
// they were opened, then the one from the closed file. The locks are expected in the same order.
TEST_F(ConsolidationRun, AnOrdinaryRunLocksTheChosenModelsThenShowsTheDialog)
{
    CMessageDoc* docA = Open(a);
    CMessageDoc* docB = Open(b);
    const std::string c = Save("c.mcd", {{"CLIENT", 1, kClientInA}});
    AddClosed(c);
    frame.current = docB;
    // The answer is set before Run, which does not return until its dialogs are over. OK is
    // pressed at once, so the choice is taken as the dialog first shows it.
    driver.OnDialog(CDialogChoixModelesConsolidation::IDD, [](CDialog& shown) { CUiTestDriver::Click(shown, IDOK); });
    CConsolidation run;
    run.Run();

    ASSERT_EQ(dialogs.shown, 1);
    CMessageDoc* docC = Find(c);
    ASSERT_NE(docC, nullptr);
    EXPECT_EQ(dialogs.models, (std::vector<CDocumentHeader*>{docA->GetHeader(), docB->GetHeader(), docC->GetHeader()}));
    EXPECT_EQ(dialogs.extract, nullptr);
    EXPECT_EQ(dialogs.kind, 1);
    EXPECT_EQ(frame.locked, (std::vector<std::string>{a, b, c}));
    EXPECT_TRUE(properties.hidden);
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

// One fixture serves five rounds, so whatever the doubles record is reset or measured from a
// starting count in each. Answers 0 and 4 let the run go on; 1, 2 and 3 stop it with one message.
TEST_F(ConsolidationRun, AFileThatCannotBeHeldEndsTheRunBeforeAnyDialog)
{
    Open(a);
    frame.current = Open(b);
    struct Case {
        int answer;
        bool runs;
    };
    // 0 held, 4 no such file; 1 failure, 2 held by another program, 3 empty path.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{1, false}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.answer);
        // Only b gets the answer of the case, which is why the expected message names b and not a.
        frame.lockAnswers[b] = c.answer;
        frame.locked.clear();
        dialogs.shown = 0;
        properties.hidden = FALSE;
        // A handler answers one showing of the dialog, so each round sets its own. The model
        // choice still comes first in a refused round; it is the consolidation dialog that must
        // not follow.
        driver.OnDialog(CDialogChoixModelesConsolidation::IDD, [](CDialog& shown) { CUiTestDriver::Click(shown, IDOK); });
        // The driver keeps every box since the test began, so a round compares with the count at
        // its start.
        const size_t boxes = driver.MessageBoxes().size();
        CConsolidation run;
        run.Run();
        EXPECT_EQ(dialogs.shown, c.runs ? 1 : 0);
        // The properties window is hidden only once the locks are held: with answer 2 it stays as
        // it was, with answer 4 it is hidden.
        EXPECT_EQ(properties.hidden, c.runs ? TRUE : FALSE);
        if (c.runs) {
            EXPECT_EQ(driver.MessageBoxes().size(), boxes);
            continue;
        }
        // An ASSERT, because back() below needs at least one box.
        ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
        const MessageBoxRequest& box = driver.MessageBoxes().back();
        CString expected;
        expected.Format("Le fichier %s est utilisé par un autre utilisateur ou n'est pas accessible en écriture.",
                        b.c_str());
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    }

    // Cancel in the model choice: nothing is held.
    frame.locked.clear();
    // No handler is set for the model choice here, and the driver's own reply stands for Cancel.
    dialogs.shown = 0;
    CConsolidation run;
    run.Run();
    EXPECT_TRUE(frame.locked.empty());
    EXPECT_EQ(dialogs.shown, 0);
}

// The order of the answers matters. No comes first and must leave nothing behind, so the checks
// after the loop, which look at both rounds together, find one dialog, one pair of locks and one
// opening of the source.
TEST_F(ConsolidationRun, AnExtractIsConsolidatedWithItsSourceOnceTheUserAgrees)
{
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        frame.current = Open(e);
        driver.AnswerMessageBoxes([answer](const MessageBoxRequest&) { return answer; });
        const size_t boxes = driver.MessageBoxes().size();
        CConsolidation run;
        run.Run();
        // One box per round: the question about folding back is not asked by Run itself, as the
        // replaced dialog never calls FoldExtractBack here.
        ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
        const MessageBoxRequest& box = driver.MessageBoxes().back();
        EXPECT_EQ(box.text, "Voulez-vous consolider le sous-modèle Principal extrait dans e.mcd avec le modèle a.mcd ?");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(m_docs.size(), 2u) << "the source model opened once";
    // An extract run already knows its two models, so the dialog for choosing them is never shown.
    EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(),
                         static_cast<UINT>(CDialogChoixModelesConsolidation::IDD)),
              0);
    ASSERT_EQ(dialogs.shown, 1) << "No ends the command";
    CMessageDoc* source = Find(a);
    CMessageDoc* extract = Find(e);
    ASSERT_NE(source, nullptr);
    // The source comes before the extract, although the extract was the current document when the
    // run began.
    EXPECT_EQ(dialogs.models, (std::vector<CDocumentHeader*>{source->GetHeader(), extract->GetHeader()}));
    EXPECT_EQ(dialogs.extract, extract->GetHeader());
    EXPECT_EQ(dialogs.reference, source->GetHeader());
    EXPECT_EQ(dialogs.kind, 1);
    // The list is not cleared between the rounds, so this also shows that the No round locked no
    // file.
    EXPECT_EQ(frame.locked, (std::vector<std::string>{a, e}));
    EXPECT_EQ(frame.currentView, ViewOf(source)) << "the source view is the current one";
    // Sub-model 1 is the number that SetUp saved in e as the origin of the extract.
    EXPECT_EQ(ViewOf(source)->GetActiveSubModel()->GetCode(), 1);
}

// There are two ways to lose the source: its file does not exist, or it opens but has no sub-model
// 9. Both give a message and then fall back to the ordinary model choice, which is cancelled here.
TEST_F(ConsolidationRun, AnExtractWhoseSourceIsLostIsConsolidatedAsAnyModel)
{
    struct Case {
        const char* source;
        WORD subModel;
        const char* said; // %s: the source path
    };
    // The string has to outlive the table below, which keeps only its character pointer.
    const std::string missing = PathOf("absent.mcd");
    const Case cases[] = {
        {missing.c_str(), 1, "Le modèle source %s ne peut pas être ouvert."},
        {a.c_str(), 9, "Le sous-modèle extrait est introuvable dans le modèle source %s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // The sub-model number goes into the file name, giving lost1.mcd and lost9.mcd, so the
        // rounds do not share a file.
        const std::string lost = Save(std::string("lost") + std::to_string(c.subModel) + ".mcd",
                                      {{"CLIENT", 1, kClientInE}}, c.source, c.subModel);
        frame.current = Open(lost);
        const size_t boxes = driver.MessageBoxes().size();
        driver.OnDialog(CDialogChoixModelesConsolidation::IDD, [](CDialog& shown) { CUiTestDriver::Click(shown, IDCANCEL); });
        CConsolidation run;
        run.Run();
        ASSERT_GT(driver.MessageBoxes().size(), boxes);
        CString expected;
        expected.Format(c.said, c.source);
        EXPECT_EQ(driver.MessageBoxes().back().text, expected);
        EXPECT_EQ(driver.MessageBoxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(driver.DialogsShown().back(), static_cast<UINT>(CDialogChoixModelesConsolidation::IDD))
            << "the models are chosen";
        // After the fallback the run holds no extract, and with the choice cancelled it holds no
        // models either.
        EXPECT_EQ(run.GetExtractHeader(), nullptr);
        EXPECT_EQ(run.GetModelCount(), 0);
    }
}

TEST_F(ConsolidationRun, AnObjectTakesPartWhereItOrItsNamesakeIsDrawn)
{
    RunExtract([&](CConsolidation& run) {
        CMessageDoc* source = run.GetSourceDocument();
        CMessageDoc* extract = run.GetExtractDocument();
        // A failed ASSERT leaves only this callback; the run around it goes on.
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(extract, Find(e));
        EXPECT_EQ(run.GetSourceSubModel()->GetName(), "Principal");
        EXPECT_EQ(run.GetExtractSubModel(), extract->GetFirstSubModel());
        struct Case {
            CMessageDoc* doc;
            const char* name;
            BOOL takesPart;
        };
        const Case cases[] = {
            {extract, "CLIENT", TRUE},   // drawn in the extract
            {extract, "PRODUIT", FALSE}, // its namesake is drawn in another sub-model of the source
            {extract, "STOCK", FALSE},   // drawn nowhere
            {source, "COMMANDE", TRUE},  // drawn in the source sub-model
            {source, "PRODUIT", FALSE},
            {source, "STOCK", FALSE},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(run.TakesPartInExtractRun(Object(c.doc, c.name)), c.takesPart);
        }
        // Not drawn in the source sub-model, but its namesake is in the extract.
        ViewOf(source)->GetActiveSubModel()->RemoveFigure(
            ViewOf(source)->GetActiveSubModel()->FindFigureOf(Object(source, "CLIENT"), nullptr, nullptr));
        // The removal alters the source model, so this check comes after the table.
        EXPECT_TRUE(run.TakesPartInExtractRun(Object(source, "CLIENT")));
        // A run that holds no extract refuses nothing: STOCK, drawn nowhere, is turned down by the
        // run above and accepted here.
        EXPECT_TRUE(CConsolidation().TakesPartInExtractRun(Object(source, "STOCK"))) << "outside an extract run";
    });
    // If the run stopped early, the callback and all its checks would be skipped without a
    // failure; this count shows that the dialog was reached.
    EXPECT_EQ(dialogs.shown, 1);
}

TEST_F(ConsolidationRun, WhatOnlyTheExtractHasIsCopiedToItsSource)
{
    RunExtract([&](CConsolidation& run) {
        CMessageDoc* source = run.GetSourceDocument();
        CMessageDoc* extract = run.GetExtractDocument();
        // The groups as the consolidation dialog makes them.
        CMessageObject* client = Object(source, "CLIENT");
        // A leader is a member of its own group. CLIENT's group therefore has two members, one
        // from each model, while NOUVEAU's has one, itself, and that marks it as known to the
        // extract only.
        client->AddEquivalent(client);
        client->AddEquivalent(Object(extract, "CLIENT"));
        CMessageObject* added = Object(extract, "NOUVEAU");
        added->AddEquivalent(added);
        CObList leaders;
        leaders.AddTail(client);
        leaders.AddTail(added);
        // Taken before either call, so both results are measured from the same start.
        const int objects = source->GetObjectCount();

        // The second argument limits the copy to one leader, and null takes the whole list. With
        // client nothing is added, though NOUVEAU is in the list too; with null CLIENT is still
        // passed over and the count grows by one.
        run.CopyExtractOnlyObjects(leaders, client);
        EXPECT_EQ(source->GetObjectCount(), objects) << "a group of two is in both models";
        run.CopyExtractOnlyObjects(leaders, nullptr);
        CMessageObject* copy = Object(source, "NOUVEAU");
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, added);
        EXPECT_EQ(source->GetObjectCount(), objects + 1);
        // The same pointer as before: the paste neither replaced nor doubled the source's CLIENT.
        EXPECT_EQ(Object(source, "CLIENT"), client);

        // The paste settings are back.
        EXPECT_TRUE(ViewOf(source)->GetPasteWithTool());
        EXPECT_TRUE(source->GetOverwriteOnPaste());
        EXPECT_TRUE(GetOptionsGenerales()->GetProposeSubscription());
        EXPECT_EQ(ViewOf(source)->GetSelectionCount(), 0);
        ExpectClipboardUntouched();
    });
    EXPECT_EQ(dialogs.shown, 1);
}

// Each answer gets a run of its own on freshly opened models. No must leave the source as it was;
// Yes replaces the set of figures in the source sub-model and leaves its objects in the model.
TEST_F(ConsolidationRun, FoldingBackGivesTheSourceSubModelTheExtractsFigures)
{
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        RunExtract(
            [&](CConsolidation& run) {
                CMessageDoc* source = run.GetSourceDocument();
                CVuePartielle* sub = run.GetSourceSubModel();
                // Cleared just before the call, so the flag tells only what FoldExtractBack did.
                source->SetModifiedFlag(FALSE);
                // FoldExtractBack asks its question itself and returns whether the fold was done.
                EXPECT_EQ(run.FoldExtractBack(), answer == IDYES);
                if (answer == IDNO) {
                    EXPECT_EQ(vtest::DrawnObjectNames(sub), (std::vector<std::string>{"CLIENT", "COMMANDE"}));
                    EXPECT_FALSE(source->IsModified());
                    return;
                }
                // COMMANDE has no figure in the extract and loses its own here, NOUVEAU gains one,
                // and CLIENT keeps one at the extract's place.
                EXPECT_EQ(vtest::DrawnObjectNames(sub), (std::vector<std::string>{"CLIENT", "NOUVEAU"}));
                CFigure* client = sub->FindFigureOf(Object(source, "CLIENT"), nullptr, nullptr);
                ASSERT_NE(client, nullptr) << "the source's own CLIENT takes the figure";
                CVuePartielle* extracted = run.GetExtractSubModel();
                // Where the extract draws it (a pasted figure takes its own size).
                EXPECT_EQ(client->GetRect().TopLeft(),
                          extracted->FindFigureOf(Object(run.GetExtractDocument(), "CLIENT"), nullptr, nullptr)
                              ->GetRect()
                              .TopLeft());
                EXPECT_NE(Object(source, "COMMANDE"), nullptr) << "only its figure went";
                // The source's other sub-model is not touched by the fold.
                EXPECT_EQ(vtest::DrawnObjectNames(source->GetSubModelById(2)), (std::vector<std::string>{"PRODUIT"}));
                EXPECT_TRUE(source->IsModified());
                // The extract is only read from: it keeps its figures and is left with nothing
                // selected.
                EXPECT_EQ(vtest::DrawnObjectNames(run.GetExtractSubModel()), (std::vector<std::string>{"CLIENT", "NOUVEAU"}));
                EXPECT_EQ(run.GetExtractSubModel()->GetSelectedCount(), 0);
                EXPECT_TRUE(ViewOf(source)->GetPasteWithTool());
                ExpectClipboardUntouched();
            },
            answer);
        // The groups go first, while the documents are still open; closing them then makes the
        // next round load both models from their files again.
        ClearGroups();
        CloseAll();
    }
    const std::vector<MessageBoxRequest>& boxes = driver.MessageBoxes();
    // Two boxes in each of two rounds: 0 and 2 ask whether to consolidate, 1 and 3 whether to fold
    // back.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].text, "Voulez-vous reporter l'extrait dans son modèle source ?");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

} // namespace
