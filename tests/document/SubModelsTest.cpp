// The document's sub-models: header entries and their codes, renaming,
// creation and the decomposition into a detail sub-model.
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "diagram/SymbolStyles.h"
#include "foundation/MessageObject.h"
#include "platform/core/MessageBox.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// While it lives, every message box goes to the lambda, which logs the text and answers without a
// window. The lambda holds this, so a Recorder must stay where it was built: a copy would leave
// the handler pointing at the first object. The destructor puts the earlier handler back, so
// nested recorders must end in reverse order, as locals do.
struct Recorder {
    Recorder()
    {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            texts.push_back(request.text.ToUtf8());
            // Zero means that no answer was chosen, and the box type's default is returned. The
            // real button codes such as IDNO and IDCANCEL are non-zero, so they can't be mistaken
            // for it.
            return answer ? answer : DefaultMessageBoxAnswer(request.type);
        });
    }
    ~Recorder() { SetMessageBoxHandler(previous); }
    std::vector<std::string> texts;
    int answer = 0;
    MessageBoxHandler previous;
};

// With code 0 the document gives the sub-model its code as it is added; a non-zero code is kept.
// The returned pointer stays usable until the sub-model is deleted.
CVuePartielle* Add(CMessageDoc& doc, const char* name, LONG code = 0)
{
    auto* subModel = new CVuePartielle(name);
    // The code has to be set before AddSubModel, which reads it to decide whether to assign one.
    subModel->SetId(code);
    doc.AddSubModel(subModel);
    return subModel;
}

// An activity shown by an object figure, with a label.
class CActivity : public CMessageObject {
public:
    CActivity(const char* name, const char* label) : m_label(label)
    {
        SetTypeCode(3);
        SetName(name);
    }
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
    // The label differs from the object's name, so a test can tell which of the two the detail
    // sub-model takes.
    CString GetLibelle() const override { return m_label; }
    CString m_label;
};

// The drawing tables that figures need.
struct DrawingTables {
    // Tests declare this before the document. Locals are destroyed in reverse order, so the
    // document and its figures go before the tables they draw with.
    DrawingTables()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }
    vtest::InstalledStyleTables tables;
};

} // namespace

TEST(SubModels, EntriesGetCodesThatAreNeverReused)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CVuePartielle* first = Add(doc, "Vue 1");
    CVuePartielle* second = Add(doc, "Vue 2");
    CVuePartielle* third = Add(doc, "Vue 3");
    EXPECT_EQ(first->GetCode(), 1);
    EXPECT_EQ(third->GetCode(), 3);
    EXPECT_EQ(header.GetLastSubModelCode(), 3);
    EXPECT_EQ(doc.FindSubModelByCode(2), second);
    // Names are looked up without regard to case: "VUE 2" finds "Vue 2".
    EXPECT_EQ(doc.FindSubModelByName("VUE 2"), second);
    EXPECT_EQ(header.FindProjectVue(2)->GetSubModel(), second);

    // Listed twice: nothing changes.
    doc.AddSubModel(second);
    EXPECT_EQ(doc.GetSubModelCount(), 3);
    EXPECT_EQ(header.GetProjectVues().GetCount(), 3);

    ASSERT_TRUE(doc.RemoveSubModel(third));
    // A second removal returns FALSE, and the header entry has gone along with the sub-model.
    EXPECT_FALSE(doc.RemoveSubModel(third));
    EXPECT_EQ(header.FindProjectVue(3), nullptr);
    EXPECT_EQ(doc.FindSubModelByName("Vue 3"), nullptr);
    // Two sub-models remain, yet the proposed name ends in 4: it comes from the last code, 3, plus
    // one, not from the count.
    EXPECT_TRUE(doc.GetDefaultSubModelName().ToUtf8().ends_with("4"));
    // Removal does not delete the sub-model, so the test must, and only after the second
    // RemoveSubModel call that still uses the pointer.
    delete third;

    // A sub-model with its own code keeps it and raises the last code.
    CVuePartielle* coded = Add(doc, "Vue 9", 9);
    EXPECT_EQ(coded->GetCode(), 9);
    EXPECT_EQ(header.GetLastSubModelCode(), 9);
    // Numbering goes on from the raised code: after 9 comes 10, not the unused 4.
    EXPECT_EQ(Add(doc, "Vue 10")->GetCode(), 10);
    EXPECT_EQ(doc.GetFirstSubModel(), first);

    doc.DeleteAllSubModels();
    EXPECT_EQ(doc.GetSubModelCount(), 0);
    EXPECT_TRUE(header.GetProjectVues().IsEmpty());
    // Emptying the document leaves the last code at 10, so codes of deleted sub-models are not
    // handed out again.
    EXPECT_EQ(header.GetLastSubModelCode(), 10);
}

TEST(SubModels, ProcessingEntriesCarryModelTypeAndTemplateAlias)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* withAlias = new CModeleTraitement;
    withAlias->SetName("MCT");
    withAlias->SetAlias("Conceptuel");
    doc.GetProcessingTemplates()->AddOnce(withAlias);
    CVuePartielle* subModel = new CVuePartielle("Flux");
    subModel->SetModelType("MCT");
    doc.AddSubModel(subModel);
    CVuePartielle* plain = new CVuePartielle("Autre");
    plain->SetModelType("MOT");
    doc.AddSubModel(plain);
    const CProjectVue* entry = doc.GetHeader()->FindProjectVueByName("Flux");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetSecondText(), CString("MCT"));
    // The third text is the alias of the template whose name equals the model type. No template is
    // called "MOT", so the entry of "Autre" falls back to the model type itself.
    EXPECT_EQ(entry->GetThirdText(), CString("Conceptuel"));
    EXPECT_EQ(doc.GetHeader()->FindProjectVueByName("Autre")->GetThirdText(), CString("MOT"));
}

TEST(SubModels, RenamingFollowsTheHeaderOnExactChangesOnly)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVuePartielle* subModel = Add(doc, "Vue");
    // The old name is matched without case, but a new name that differs only in case still counts
    // as a change and reaches both the sub-model and its header entry.
    doc.RenameSubModel("vue", "VUE");
    EXPECT_EQ(subModel->GetName(), CString("VUE"));
    EXPECT_EQ(doc.GetHeader()->FindProjectVue(1)->GetName(), CString("VUE"));
    doc.RenameSubModel("VUE", "Commandes");
    EXPECT_EQ(doc.FindSubModelByName("commandes"), subModel);
    EXPECT_EQ(doc.FindSubModelByName("VUE"), nullptr);
    // An unknown old name changes nothing and creates nothing.
    doc.RenameSubModel("Absent", "X");
    EXPECT_EQ(doc.GetSubModelCount(), 1);
}

TEST(SubModels, CreationIsOneUndoBlockAndShowsTheNewSubModel)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    CVuePartielle* shown = Add(doc, "Sous-modèle1");
    shown->SetModelType("MCT");
    // The new sub-model takes its model type from the one on show. Only this one has "MCT", so
    // finding it later proves where it came from.
    doc.ShowSubModel(shown);
    Add(doc, "Sous-modèle2");
    // Drops what the set-up may have recorded, so the block checked below can only come from
    // CreateSubModel.
    doc.ClearUndo();

    CVuePartielle* created = doc.CreateSubModel();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetName(), CString("Sous-modèle3"));
    EXPECT_EQ(created->GetModelType(), CString("MCT"));
    EXPECT_EQ(doc.GetShownSubModel(), created);
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), 20073);
    EXPECT_EQ(doc.GetUndoBlock()->GetItemCount(), 1);
}

TEST(SubModels, DecompositionAsksOnlyForAnEmptyExistingSubModel)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    Recorder recorder;
    DrawingTables tables;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    // With a path set, the decomposition goes ahead without a question; the next test leaves the
    // path out and gets one.
    doc.SetPathName(CString((dir.Path() + "/Flux.MGA").c_str()));
    CVuePartielle* main = Add(doc, "Principal");
    auto* activity = new CActivity("COMMANDER", "Commander un produit");
    ASSERT_TRUE(doc.AddObject(activity));
    CFigure* figure = main->AddFigure(activity, FALSE);
    ASSERT_NE(figure, nullptr);
    figure->SetRect(100, 40, 300, 120);

    // A new detail sub-model: named, typed and labelled after the object.
    CVuePartielle* detail = doc.DecomposeInto(figure, "Détail", "MOT", nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetLabel(), CString("Commander un produit"));
    EXPECT_EQ(detail->GetModelType(), CString("MOT"));
    EXPECT_EQ(doc.GetShownSubModel(), detail);
    // Unlike CreateSubModel, a decomposition leaves no undo block behind.
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);
    EXPECT_TRUE(recorder.texts.empty());
    // It starts with a title block showing only the name and the model type.
    ASSERT_EQ(detail->GetFigureCount(CVuePartielle::kDrawingOrder), 1);
    const CFigure* titleBlock = detail->GetFigureAt(0, CVuePartielle::kDrawingOrder);
    ASSERT_NE(titleBlock, nullptr);
    EXPECT_EQ(titleBlock->GetTypeCode(), 50);
    EXPECT_EQ(titleBlock->GetRect().TopLeft(), CPoint(10, 10));
    // The title block counts as a figure, so it must go before the sub-model is treated as empty.
    detail->DeleteAllFigures();

    // An existing empty one asks first; one with figures does not.
    recorder.answer = IDNO;
    // The answer is No, yet the existing sub-model is still returned; null is not the sign of a
    // refusal here.
    EXPECT_EQ(doc.DecomposeInto(figure, "", "", detail), detail);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0], "Le sous-modèle Détail est vide.\nVoulez-vous effectuer la décomposition dans ce sous-modèle ?");
    EXPECT_EQ(doc.DecomposeInto(figure, "", "", main), main);
    EXPECT_EQ(recorder.texts.size(), 1u);

    // Detail figures start 50 units below the lowest shape.
    const CRect bounds = figure->GetDrawBounds();
    // The bottom comes from the draw bounds, not from the rectangle set above. A bottom of 120
    // would give y = 120 + 1 + 50 = 171, while x is fixed at 50.
    EXPECT_EQ(main->GetDecompositionStart(), CPoint(50, bounds.bottom + 1 + 50));
}

TEST(SubModels, DecompositionIntoAModelWithoutFileEndsWhenNotSaved)
{
    vtest::IsolatedSettings settings;
    Recorder recorder;
    recorder.answer = IDCANCEL;
    DrawingTables tables;
    CMessageDoc doc;
    CVuePartielle* main = Add(doc, "Principal");
    auto* activity = new CActivity("COMMANDER", "");
    ASSERT_TRUE(doc.AddObject(activity));
    CFigure* figure = main->AddFigure(activity, FALSE);
    // The document has no path, so one question is asked. Cancel ends the decomposition with null
    // before any sub-model is added, which leaves only "Principal".
    EXPECT_EQ(doc.DecomposeInto(figure, "Détail", "", nullptr), nullptr);
    EXPECT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(doc.GetSubModelCount(), 1);
}
