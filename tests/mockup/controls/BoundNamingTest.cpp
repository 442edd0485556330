// The names the naming norm in force gives the check box, the radio group,
// the combo box, the slider, the spinner and the push button of a mock-up,
// each by its own control kind.

#include "foundation/PathUtilities.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A windowless mock-up document and design view; the built-in norm, saved
// as the default, is in force and the view applies it.
class NamingView {
public:
    NamingView() : doc(new CMaquetteDoc), view(new CMaquetteView)
    {
        // The norms directory must point at the temporary folder before the default norm is named,
        // since that name carries no path: "STD" stands for STD.VRN in this folder.
        EXPECT_TRUE(SetConfiguredDirectory(kDirNorms, CString(norms.Path().c_str())));
        CNormeMaq standard;
        standard.SetDefaults();
        {
            // The inner block ends the file's life here, so STD.VRN is written and closed before
            // the registry that may read it is put in force.
            CFile file(norms.File("STD.VRN").c_str(), CFile::modeCreate | CFile::modeWrite);
            standard.WriteTo(file);
        }
        CNormeRegistry::SetDefaultNormeName("STD");
        // The call hands back the registry that was in force; the destructor needs it, because
        // this one is a member and dies with the fixture.
        previous = SetNormeRegistry(&registry);
        doc->AddView(view);
        view->SetApplyNamingNorm(TRUE);
    }
    ~NamingView()
    {
        // The view leaves the document while both still exist, then each is deleted. The former
        // registry comes back last, but still ahead of the member registry's own destruction,
        // which follows this body.
        doc->RemoveView(view);
        delete view;
        delete doc;
        SetNormeRegistry(previous);
    }
    template <class T>
    T* Add(const char* code)
    {
        auto* control = new T;
        view->GetObjects().Add(control);
        control->SetSite(view);
        const CRect r(10, 10, 110, 34);
        control->SetPosition(&r);
        control->m_strObjectCode = code;
        return control;
    }
    CNormeMaq& Norm()
    {
        CNormeMaq* norm = doc->GetCurrentNorme();
        EXPECT_NE(norm, nullptr);
        return *norm;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir norms;
    CNormeRegistry registry;
    CNormeRegistry* previous = nullptr;
    vtest::MockupSourceModel model;
    CMaquetteDoc* doc;
    CMaquetteView* view;
};

// Bound to ACTIF, then cleared: the name from the source, then the kind's
// prefix with the first counter.
template <class T>
void ExpectNamedByKind(NamingView& m, int kind, const char* boundName)
{
    // The helper runs for five control types, so a failure names the class it was running for.
    SCOPED_TRACE(T::GetThisClass()->m_lpszClassName);
    T* control = m.Add<T>("Ctrl");
    control->SetDataSource(m.model.actif, FALSE);
    EXPECT_EQ(control->m_strObjectCode, boundName);
    // FALSE matters with a null source: it clears the binding, whereas TRUE is a refresh that
    // tries to find the old source again.
    control->SetDataSource(nullptr, FALSE);
    // The expected name is asked of the norm itself. Controls from earlier calls stay in the same
    // view, but each kind has its own prefix, so the first counter is still free.
    EXPECT_EQ(control->m_strObjectCode, m.Norm().GetControlPrefix(kind) + m.Norm().NextSuffix(CString()));
}

} // namespace

TEST(MockupBoundNaming, EachControlIsNamedByItsOwnKind)
{
    NamingView m;
    ExpectNamedByKind<CCheckMAQ>(m, CNormeMaq::kKindCheck, "chk_ACTIF");
    ExpectNamedByKind<CRadioMAQ>(m, CNormeMaq::kKindRadio, "opt_ACTIF");
    ExpectNamedByKind<CComboMAQ>(m, CNormeMaq::kKindCombo, "cmb_ACTIF");
    // The norm's prefix is spelled with a double d, and the comparison is exact.
    ExpectNamedByKind<CSliderMAQ>(m, CNormeMaq::kKindSlider, "slidder_ACTIF");
    ExpectNamedByKind<CSpinnerMAQ>(m, CNormeMaq::kKindSpinner, "spinner_ACTIF");
}

TEST(MockupBoundNaming, TheButtonIsNamedAfterARuleOrAGroupWithoutBindingThem)
{
    NamingView m;
    CBtnRteMAQ* button = m.Add<CBtnRteMAQ>("Bouton1");
    // An attribute leaves the button's name alone, yet the document still counts as modified.
    button->SetDataSource(m.model.actif, FALSE);
    EXPECT_EQ(button->m_strObjectCode, "Bouton1");
    EXPECT_TRUE(m.doc->IsModified());

    button->SetDataSource(m.model.rule, FALSE);
    EXPECT_EQ(button->m_strObjectCode,
              m.Norm().FormName(CNormeMaq::kKindButton, m.model.rule->GetRuleType(), "Règle", m.model.rule->GetAlias(),
                                m.model.rule->GetName()));
    EXPECT_EQ(button->m_assoc.m_nRuleId, static_cast<int>(m.model.rule->GetId()));

    button->SetDataSource(m.model.group, FALSE);
    EXPECT_EQ(button->m_strObjectCode, m.Norm().FormName(CNormeMaq::kKindButton, 0, "Groupe de données",
                                                        m.model.group->GetAlias(), m.model.group->GetName()));
    EXPECT_EQ(button->m_assoc.m_nKind, 0);
    // The group only gave its name: the rule bound one step earlier is still the button's rule,
    // and no source kind was set.
    EXPECT_EQ(button->m_assoc.m_nRuleId, static_cast<int>(m.model.rule->GetId()));
}
