// The data-bound block inside a mock-up: the referents it reports to the
// document, the names the norm in force gives, the widths the data length
// gives while the view resizes controls, the refresh that finds a source
// again by name, the open property box's format choices, and the rule text
// shown by a right click on the running form.

#include "dialogs/general/SmallEntryDialogs.h"
#include "document/Subscriptions.h"
#include "forms/views/PropertyBox.h"
#include "foundation/PathUtilities.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormDesignApp.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A mock-up whose source the test sets without asking the workspace.
class CBoundTestMaquette : public CMaquetteDoc {
public:
    void SetSource(const CString& path, DWORD stamp)
    {
        m_part.m_strSourceModelPath = path;
        m_part.m_dwSourceModelStamp = stamp;
        SetDataAccessOff(path.IsEmpty());
    }
};

// Opens the fixture's model, already open, when the mock-up looks for its source.
class COpeningApplication : public vtest::InstalledApplication {
public:
    explicit COpeningApplication(CMessageDoc& model) : m_model(model) {}
    CDocument* OpenFile(LPCTSTR path, BOOL activate) override
    {
        (void)activate;
        return CString(path) == m_model.GetPathName() ? &m_model : nullptr;
    }

private:
    CMessageDoc& m_model;
};

// A mock-up document and its design view, windowless, bound to the
// fixture's model opened in the workbench; the built-in norm is the default.
class BoundView {
public:
    BoundView()
        : doc(new CBoundTestMaquette)
        , view(new CMaquetteView)
    {
        EXPECT_TRUE(SetConfiguredDirectory(kDirNorms, CString(norms.Path().c_str())));
        CNormeMaq standard;
        standard.SetDefaults();
        {
            CFile file(norms.File("STD.VRN").c_str(), CFile::modeCreate | CFile::modeWrite);
            standard.WriteTo(file);
        }
        CNormeRegistry::SetDefaultNormeName("STD");
        previousRegistry = SetNormeRegistry(&registry);
        model.Doc().SetModelKey(0x51AB);
        EXPECT_TRUE(model.SaveAs(dir.File("clients.mlr")));
        bench.OpenModel(model);
        opening = std::make_unique<COpeningApplication>(model.Doc());
        doc->AddView(view);
        doc->SetSource(model.Path(), model.Doc().GetModelKey());
    }
    ~BoundView()
    {
        doc->RemoveView(view);
        delete view;
        delete doc;
        opening.reset();
        SetNormeRegistry(previousRegistry);
    }

    template <class T>
    T* Add(const char* code, RECT rect = {10, 10, 110, 34})
    {
        auto* control = new T;
        view->GetObjects().Add(control);
        control->SetSite(view);
        control->SetPosition(&rect);
        control->m_strObjectCode = code;
        return control;
    }

    // The referents (kind, id) reported since the last call.
    std::vector<std::pair<DWORD, LONG>> Referents()
    {
        std::vector<std::pair<DWORD, LONG>> all;
        const CObList& list = doc->GetPendingReferents();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            auto* referent = static_cast<CAbonnementReferent*>(list.GetNext(pos));
            all.emplace_back(referent->GetKind(), referent->GetSourceObjectId());
        }
        std::vector<std::pair<DWORD, LONG>> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    vtest::TempDir norms;
    CNormeRegistry registry;
    CNormeRegistry* previousRegistry = nullptr;
    vtest::MockupSourceModel model; // outlives the workbench that lists it
    vtest::MockupWorkbench bench;
    vtest::FormDesignApp forms;
    std::unique_ptr<COpeningApplication> opening;
    CBoundTestMaquette* doc;
    CMaquetteView* view;
    size_t seen = 0;
};

using Referent = std::pair<DWORD, LONG>;

} // namespace

TEST(MockupBoundControlInView, ReportsWhatItStartsAndStopsUsing)
{
    BoundView m;
    CEditCtrlMAQ* edit = m.Add<CEditCtrlMAQ>("edt1");
    const LONG nom = m.model.nom->GetId();
    const LONG pays = m.model.pays->GetId();
    const LONG rule = m.model.rule->GetId();

    edit->SetDataSource(m.model.nom, FALSE);
    EXPECT_EQ(m.Referents(), (std::vector<Referent>{{2, nom}}));
    EXPECT_TRUE(m.doc->IsModified());

    edit->SetDataSource(m.model.pays, FALSE);
    EXPECT_EQ(m.Referents(), (std::vector<Referent>{{4, nom}, {2, pays}}));

    edit->SetValidationRule(m.model.rule, FALSE);
    EXPECT_EQ(m.Referents(), (std::vector<Referent>{{2, rule}}));
    edit->SetValidationRule(nullptr, FALSE);
    EXPECT_EQ(m.Referents(), (std::vector<Referent>{{4, rule}}));

    // Unbound behind the block's back (the property box): one report, not one per update.
    edit->m_assoc.m_nSourceId = 0;
    edit->OnUpdate(TRUE, 0);
    edit->OnUpdate(TRUE, 0);
    EXPECT_EQ(m.Referents(), (std::vector<Referent>{{4, pays}}));
    EXPECT_EQ(edit->m_nRegisteredSourceId, 0);
}

TEST(MockupBoundControlInView, TheNormNamesTheControlAfterItsSource)
{
    BoundView m;
    CEditCtrlMAQ* first = m.Add<CEditCtrlMAQ>("Edit1");
    first->SetDataSource(m.model.nom, FALSE);
    EXPECT_EQ(first->m_strObjectCode, "edt_NOM");

    // A second control of the same source takes the next free suffix.
    CEditCtrlMAQ* second = m.Add<CEditCtrlMAQ>("Edit2", {10, 50, 110, 74});
    second->SetDataSource(m.model.nom, FALSE);
    EXPECT_NE(second->m_strObjectCode.CompareNoCase("edt_NOM"), 0);
    EXPECT_EQ(second->m_strObjectCode.Left(7), "edt_NOM");

    // Unbound: the kind's prefix and the first counter.
    CNormeMaq* norm = m.doc->GetCurrentNorme();
    ASSERT_NE(norm, nullptr);
    second->SetDataSource(nullptr, FALSE);
    EXPECT_EQ(second->m_strObjectCode, norm->GetControlPrefix(CNormeMaq::kKindEdit) + norm->NextSuffix(CString()));

    // With the norm switched off, binding never renames.
    m.view->SetApplyNamingNorm(FALSE);
    CEditCtrlMAQ* kept = m.Add<CEditCtrlMAQ>("Garde", {10, 90, 110, 114});
    kept->SetDataSource(m.model.pays, FALSE);
    EXPECT_EQ(kept->m_strObjectCode, "Garde");
}

TEST(MockupBoundControlInView, WidthFollowsTheDataLengthWhileTheViewResizes)
{
    BoundView m;
    struct Case {
        bool resize;
        bool multiLine;
        CAttribut* attribute;
        int width;
    } cases[] = {
        {true, false, m.model.nom, 210},  // 30 alphanumeric × 7
        {true, false, m.model.pays, -1},  // 4 × 7 is narrower than "CLIENT.PAYS": the text's width
        {true, true, m.model.nom, 100},   // a multi-line edit keeps its width
        {false, false, m.model.nom, 100}, // the view does not resize
    };
    int y = 10;
    for (const Case& c : cases) {
        m.view->SetResizeControls(c.resize);
        RECT rect = {10, y, 110, y + 24};
        y += 40;
        CHyperOb* control = c.multiLine ? static_cast<CHyperOb*>(m.Add<CMLEditMAQ>("ml", rect))
                                        : static_cast<CHyperOb*>(m.Add<CEditCtrlMAQ>("ed", rect));
        CDataBoundControl* block = GetBoundControl(control);
        block->SetDataSource(c.attribute, FALSE);
        const int width = c.width >= 0 ? c.width : static_cast<CEditCtrlMAQ*>(control)->GetWidthForText("CLIENT.PAYS");
        EXPECT_GT(width, 28);
        EXPECT_EQ(control->GetDrawRect().Width(), width) << c.attribute->GetName().Bytes();
        EXPECT_EQ(block->m_nAppliedLength, c.attribute->GetLength());
    }

    // A length typed in the box: the next update fits the width to it.
    m.view->SetResizeControls(TRUE);
    CEditCtrlMAQ* edit = m.Add<CEditCtrlMAQ>("typed", {10, 300, 110, 324});
    edit->m_assoc.m_nDataTypeCategory = CAssocRun::kCategoryNumeric;
    edit->m_assoc.m_nLength = 10;
    edit->OnUpdate(TRUE, 0);
    EXPECT_EQ(edit->GetDrawRect().Width(), 90);
    EXPECT_EQ(edit->m_nAppliedLength, 10);
}

TEST(MockupBoundControlInView, ARightClickOnTheRunningFormShowsTheRuleText)
{
    BoundView m;
    CUiTestDriver driver;
    CEditCtrlMAQ* edit = m.Add<CEditCtrlMAQ>("edt1");
    edit->m_assoc.m_ruleText.SetText("§CLIENT.ACTIF§ = 1");
    CString shown;
    driver.OnDialog(CDialogRegleValidation::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(CDialogRegleValidation::IDC_TEXT);
        CUiTestDriver::Click(d, IDOK);
    });

    edit->FireMouseDown(2, 0, 5, 5); // in design mode: nothing
    EXPECT_TRUE(driver.DialogsShown().empty());

    m.view->SetDesignMode(FALSE);
    edit->FireMouseDown(1, 0, 5, 5); // the left button: nothing
    EXPECT_TRUE(driver.DialogsShown().empty());
    edit->FireMouseDown(2, 0, 5, 5);
    ASSERT_EQ(driver.DialogsShown().size(), 1u);
    EXPECT_EQ(shown, "CLIENT.ACTIF = 1");
    m.view->SetDesignMode(TRUE);
}

TEST(MockupBoundControlInView, ARefreshFindsAGoneSourceAgainByKindAndName)
{
    BoundView m;
    m.view->SetApplyNamingNorm(FALSE);
    CEditCtrlMAQ* edit = m.Add<CEditCtrlMAQ>("edt1");
    edit->SetDataSource(m.model.nom, FALSE);
    edit->m_assoc.m_nSourceId = 999; // the id the model no longer knows
    edit->m_nRegisteredSourceId = 999;
    edit->m_strObjectCode = "Garde";

    edit->SetDataSource(nullptr, TRUE);
    EXPECT_EQ(edit->m_assoc.m_nSourceId, static_cast<int>(m.model.nom->GetId()));
    EXPECT_EQ(edit->m_assoc.m_nKind, 6);
    EXPECT_EQ(edit->m_strObjectCode, "Garde");

    // Neither by id nor by name: the binding goes.
    edit->m_assoc.m_strSourceName = "CLIENT.DISPARU";
    edit->SetDataSource(nullptr, TRUE);
    EXPECT_EQ(edit->m_assoc.m_nKind, 0);
    EXPECT_EQ(edit->m_assoc.m_strSourceName, "Aucun");
}

TEST(MockupBoundControlInView, TheOpenBoxsFormatChoicesFollowTheDataType)
{
    vtest::IsolatedSettings settings;
    vtest::FormDesignApp forms;
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    CMaquetteDoc doc;
    vtest::CDesignViewHost host(400, 300, new CMaquetteView);
    auto& view = host.ViewAs<CMaquetteView>();
    doc.AddView(&view);
    auto* edit = static_cast<CEditCtrlMAQ*>(host.Add(new CEditCtrlMAQ, CRect(10, 10, 110, 34), "edt1"));
    edit->m_assoc.m_nDataTypeCategory = CAssocRun::kCategoryAlpha;
    view.SelectObjectAt(0);
    view.SendMessage(WM_COMMAND, kCmdMockupObjectProperties);
    CPropertyBox* box = view.GetPropertyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetEditedObject(), edit);
    const int index = box->FindProperty(kIdsPropMaqFormat);
    ASSERT_GE(index, 0);
    auto* shown = DYNAMIC_DOWNCAST(CPropComboMAQ, box->GetPropList()->GetAt(index));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_choices.GetSize(), 1);

    edit->m_assoc.m_nDataTypeCategory = CAssocRun::kCategoryDateTime;
    edit->OnUpdate(TRUE, 0);
    EXPECT_EQ(box->GetPropList()->GetAt(index), shown) << "the same descriptor, refilled";
    EXPECT_EQ(shown->m_choices.GetSize(), 7);
    EXPECT_EQ(shown->m_choices.GetChoice(0)->m_strText, "0 - Date, standard    19/06/94 17:34:23");

    view.SendMessage(WM_COMMAND, kCmdMockupObjectProperties);
    EXPECT_EQ(view.GetPropertyBox(), nullptr);
    doc.RemoveView(&view);
}
