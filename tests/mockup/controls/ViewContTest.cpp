// The view container: what it asks of its view (show, close, the contained
// form's objects), its script members, its archive and copy, its
// placement, properties and drawing, and the mock-up class over it.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnRteOb.h"
#include "forms/objects/TextOb.h"
#include "forms/objects/ViewContOb.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/ViewContMAQ.h"
#include "mockup/controls/MaquetteGroupInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "tests/support/forms/FormViewDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A running view that notes the container's requests and answers the
// object list of the one form it shows, under `shownTag`.
class CContainerView : public vtest::CFormViewDouble {
public:
    // One show or close request, kept as the raw message parameters. The tag travels unsigned, so
    // a tag of -1 has to be cast back to int before it is compared.
    struct Request {
        WPARAM tag;
        LPARAM container;
    };
    std::vector<Request> shows;
    int listRequests = 0;
    // With -1 no form is shown, and a request under a real tag gets no list.
    int shownTag = -1;
    CObArray shown; // the contained form's objects (not owned)

    // Notes the request and does nothing else. In particular it does not give the container a tag,
    // so after Open the tag stays -1 until the test sets one itself.
    LRESULT OnShow(WPARAM wParam, LPARAM lParam)
    {
        shows.push_back({wParam, lParam});
        return 0;
    }
    // lParam is the address of the asker's CObArray pointer. It is written only when the tag
    // matches; otherwise the asker's pointer stays as it was, which stands for no list. Each
    // request is counted, answered or not.
    LRESULT OnObjects(WPARAM wParam, LPARAM lParam)
    {
        ++listRequests;
        if (static_cast<int>(wParam) == shownTag)
            *reinterpret_cast<CObArray**>(lParam) = &shown;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CContainerView, vtest::CFormViewDouble)
ON_MESSAGE(kMsgViewContShow, OnShow)
ON_MESSAGE(kMsgViewContObjects, OnObjects)
END_MESSAGE_MAP()

// The view in a window (posted requests need one), the container on it.
struct ContainerFixture {
    CWnd parent;
    CContainerView* view = nullptr; // deleted with its window
    CViewContOb* container = nullptr; // the view's

    // The order matters: the view needs its parent window, and the container needs the view. Both
    // are raw pointers because each passes to its owner, the view to its window and the container
    // to the view.
    ContainerFixture()
    {
        parent.CreateEx(0, "", "Form", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
        view = new CContainerView;
        view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1);
        container = new CViewContOb;
        const CRect r(10, 10, 110, 110);
        view->AddObject(container, &r);
        container->m_strObjectCode = "VC";
    }
    // Destroying the parent takes the child view with it, and the view takes the container, so
    // nothing is deleted by hand.
    ~ContainerFixture()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    // The condition never holds, so the pump runs for its whole limit and the requests posted
    // before the call reach the view.
    void Pump() { CUiTestDriver::PumpUntil([] { return false; }, 20); }
};

// Calls a script member as a script engine would: the name is turned into an id, then the id is
// invoked with one string. An unknown name returns the lookup's error and nothing is invoked.
// `result` may be null when no answer is wanted.
HRESULT CallWithString(CScriptObjectBase& object, const char* name, WORD flags, const char* text, VARIANT* result)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    ScriptValue arg(text);
    // Automation wants the new value of a property put passed as the argument named
    // DISPID_PROPERTYPUT, with a named count of 1. A method call has no named argument, hence the
    // null pointer and the 0.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, 1,
                      flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    return object.Invoke(id, flags, params, result, nullptr);
}

// A text object that claims an interface of its control. GetObByCode must pass over such an object
// even when its code matches.
class CControlDispatchText : public CTextOb {
public:
    BOOL HasControlDispatch() override { return TRUE; }
};

} // namespace

TEST(ViewContainer, OpenAndCloseAskTheViewAndCloseOnlyWhatIsShown)
{
    ContainerFixture f;
    CViewContOb& c = *f.container;
    c.Close(); // nothing shown: nothing asked
    f.Pump();
    EXPECT_TRUE(f.view->shows.empty());

    c.Open("Fiche.maq");
    EXPECT_EQ(c.GetFormName(), "Fiche.maq");
    EXPECT_EQ(c.GetViewTag(), -1); // the view sets it when it handles the request
    f.Pump();
    ASSERT_EQ(f.view->shows.size(), 1u);
    EXPECT_EQ(static_cast<int>(f.view->shows[0].tag), -1);
    EXPECT_EQ(f.view->shows[0].container, reinterpret_cast<LPARAM>(&c));

    // The test does here what the view would do once the form is shown. Close then sends that tag,
    // 2, with a null container, and sets the container's tag back to -1 at once, before the posted
    // request has been handled.
    c.SetViewTag(2);
    c.Close();
    EXPECT_EQ(c.GetViewTag(), -1);
    f.Pump();
    ASSERT_EQ(f.view->shows.size(), 2u);
    EXPECT_EQ(f.view->shows[1].tag, 2u);
    EXPECT_EQ(f.view->shows[1].container, 0);
}

TEST(ViewContainer, GetObByCodeFindsTheContainedObjectByItsFullCode)
{
    ContainerFixture f;
    CViewContOb& c = *f.container;
    CTextOb nom, other;
    CControlDispatchText control;
    nom.m_strObjectCode = "VC03NOM";
    other.m_strObjectCode = "VC3NOM";
    control.m_strObjectCode = "VC03GRILLE";
    // The two decoys go in before the right object, so a search that accepts a partial or unpadded
    // code would stop on the wrong one. For tag 3 and "NOM" the code looked for is "VC03NOM", with
    // the tag on two digits; "VC3NOM" does not match.
    f.view->shown.Add(&other);
    f.view->shown.Add(&control);
    f.view->shown.Add(&nom);
    f.view->shownTag = 3;

    EXPECT_EQ(c.GetObByCode("NOM"), nullptr); // closed: the view is not asked
    EXPECT_EQ(f.view->listRequests, 0);

    c.SetViewTag(3);
    EXPECT_EQ(CViewContOb::MakeContainedCode(3, "NOM"), "VC03NOM");
    IScriptObject* found = c.GetObByCode("NOM");
    // Asking the object for its interface gives a second reference to the same proxy. Both
    // references are released, the one GetObByCode returned and this one.
    IScriptObject* proxy = nom.GetObjectDispatch(TRUE);
    EXPECT_EQ(found, proxy);
    if (found)
        found->Release();
    proxy->Release();
    EXPECT_EQ(c.GetObByCode("nom"), nullptr);    // byte for byte
    EXPECT_EQ(c.GetObByCode("GRILLE"), nullptr); // answers with its control's interface
    c.SetViewTag(4);
    EXPECT_EQ(c.GetObByCode("NOM"), nullptr);    // no list under that tag
    // Four calls reached the view: "NOM", "nom" and "GRILLE" under tag 3, then "NOM" under tag 4.
    // The call made while the container was closed is not among them.
    EXPECT_EQ(f.view->listRequests, 4);
    // The array holds the addresses of local objects, so it is emptied before they go out of
    // scope.
    f.view->shown.RemoveAll();
}

TEST(ViewContainer, ScriptsOpenThroughViewTagAndReachObjects)
{
    ContainerFixture f;
    CViewContOb& c = *f.container;
    ASSERT_EQ(CallWithString(c, "ViewTag", DISPATCH_PROPERTYPUT, "Liste.maq", nullptr), S_OK);
    f.Pump();
    ASSERT_EQ(f.view->shows.size(), 1u); // exactly as Open
    EXPECT_EQ(static_cast<int>(f.view->shows[0].tag), -1);
    EXPECT_EQ(c.GetFormName(), "Liste.maq");

    DISPID id = 0;
    ASSERT_EQ(c.GetIDsOfNames("ViewTag", &id), S_OK);
    EXPECT_EQ(id, CViewContOb::kDispidViewTag);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ScriptValue got;
    ASSERT_EQ(c.Invoke(id, DISPATCH_PROPERTYGET, none, &got, nullptr), S_OK);
    ASSERT_EQ(got.vt, VT_BSTR);
    EXPECT_EQ(VariantString(got), "Liste.maq");

    CTextOb nom;
    nom.m_strObjectCode = "VC00NOM";
    f.view->shown.Add(&nom);
    f.view->shownTag = 0;
    // Zero is a real tag, giving the prefix "VC00"; the closed state is -1. A test for a tag above
    // zero would lose the first form.
    c.SetViewTag(0);
    ScriptValue object;
    ASSERT_EQ(CallWithString(c, "GetObByCode", DISPATCH_METHOD, "NOM", &object), S_OK);
    ASSERT_EQ(object.vt, VT_DISPATCH);
    IScriptObject* proxy = nom.GetObjectDispatch(TRUE);
    EXPECT_EQ(object.pdispVal, proxy);
    proxy->Release();
    // Clearing the variant releases the object it holds before the same variant receives the next
    // result.
    object.Clear();
    ASSERT_EQ(CallWithString(c, "GetObByCode", DISPATCH_METHOD, "PRENOM", &object), S_OK);
    // An unknown code is no script error: the call succeeds and returns an object variant holding
    // null, which a script can test.
    EXPECT_EQ(object.vt, VT_DISPATCH);
    EXPECT_EQ(object.pdispVal, nullptr);

    ASSERT_EQ(c.GetIDsOfNames("Close", &id), S_OK);
    ASSERT_EQ(c.Invoke(id, DISPATCH_METHOD, none, nullptr, nullptr), S_OK);
    EXPECT_EQ(c.GetViewTag(), -1);
    f.view->shown.RemoveAll();
}

TEST(ViewContainer, ArchiveCopyPlacementAndProperties)
{
    CViewContMAQ c;
    c.m_strFormName = "Sous\\Fiche.maq";
    c.SetViewTag(5);
    CViewContMAQ read;
    vtest::Load(read, vtest::Store(c));
    EXPECT_EQ(read.m_strFormName, "Sous\\Fiche.maq");
    EXPECT_EQ(read.m_strAppliedFormName, "Sous\\Fiche.maq");
    // The tag belongs to the running view, so a container read from a file is closed whatever its
    // tag was when it was stored.
    EXPECT_EQ(read.GetViewTag(), -1);
    // The kit's record: the drawn object's part, the tag, the form name.
    CViewContOb kit;
    kit.m_strFormName = c.m_strFormName;
    // `c` has tag 5 and the kit object has none, yet the records are equal: the tag written is not
    // the one in use.
    EXPECT_EQ(vtest::Store(kit), vtest::Store(c));

    CViewContMAQ copy;
    copy.CopyFrom(&c);
    EXPECT_EQ(copy.m_strFormName, c.m_strFormName);
    EXPECT_EQ(copy.GetViewTag(), -1);
    // A copy takes the form name but not the applied one, so the two differ until OnUpdate brings
    // the applied name into line. A load, by contrast, sets both.
    EXPECT_TRUE(copy.m_strAppliedFormName.IsEmpty());
    copy.OnUpdate(FALSE, 0);
    EXPECT_EQ(copy.m_strAppliedFormName, c.m_strFormName);

    vtest::CFormViewDouble view;
    auto* placed = new CViewContMAQ;
    view.AddObject(placed, nullptr, FALSE, FALSE);
    // The object was added without a rectangle; InitNew gives it its first place, 100 by 100 at
    // the origin.
    placed->InitNew();
    EXPECT_EQ(placed->GetDrawRect(), CRect(0, 0, 100, 100));

    std::unique_ptr<CGroupInfo> group(c.CreateGroupInfo());
    EXPECT_TRUE(group->IsKindOf(RUNTIME_CLASS(CMaquetteGroupInfo)));
    CString type;
    c.GetTypeName(type);
    EXPECT_EQ(type, "ViewHolder");

    CAutoObArray list;
    c.GetProperties(list, 1);
    ASSERT_GT(list.GetSize(), 0);
    // The form name is the last property in both lists. The mock-up class replaces the kit's
    // CPropFile by a CPropGoto and adds no entry, which is why the counts stay equal.
    auto* last = static_cast<CPropOb*>(list.GetAt(list.GetSize() - 1));
    EXPECT_EQ(last->m_nPropId, kIdsPropGotoPath);
    EXPECT_TRUE(last->IsKindOf(RUNTIME_CLASS(CPropGoto)));
    EXPECT_EQ(last->m_nValueKind, kPropKindFile);
    EXPECT_EQ(last->m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(last->m_nButtonCaption, kIdsFileButton);
    CAutoObArray kitList;
    kit.GetProperties(kitList, 1);
    EXPECT_EQ(kitList.GetSize(), list.GetSize());
    EXPECT_TRUE(static_cast<CPropOb*>(kitList.GetAt(kitList.GetSize() - 1))->IsKindOf(RUNTIME_CLASS(CPropFile)));
}

TEST(ViewContainer, ShowsItsCodeInAFrameOnlyInTheDesigner)
{
    struct Case {
        BOOL design;
        const char* picture;
    };
    // Each case has its own window and its own reference picture, so no painting of the design
    // case can remain in the running one.
    for (const Case& c : {Case{TRUE, "viewcont-design.png"}, Case{FALSE, "viewcont-run.png"}}) {
        SCOPED_TRACE(c.picture);
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 160, 140), nullptr, 0));
        auto* view = new vtest::CFormViewDouble; // deleted with its window
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 140), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        view->SetFormOb(form);
        view->m_bDesignMode = c.design;
        auto* container = new CViewContMAQ;
        view->AddObject(container, nullptr);
        container->InitNew(); // placed at (0, 0, 100, 100)
        // The move keeps the 100 by 100 size but leaves a margin on every side of the 160 by 140
        // window, so the picture shows the whole frame and the background around it.
        const CRect place(30, 20, 130, 120);
        container->SetPosition(&place);
        container->m_strObjectCode = "vc_Fiche";
        container->RecalcRect();
        view->Invalidate(TRUE);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            *view, std::string(VANDREL_TEST_DATA_DIR) + "/mockup/controls/" + c.picture, 64, 40, &why))
            << why;
        parent.DestroyWindow();
    }
}
