// The form object base: type names, the two rules of object codes, the
// script property "Code", and what an object reaches through its view.

#include "forms/kit/FormContent.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/HyperServer.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

namespace {

// A frame object stand-in: answers its own locals base.
class CLocalsFrame : public CHyperBaseOb {
public:
    // A value the base does not answer by itself, so seeing it proves that the frame object was
    // asked.
    int GetLocalsBase() const override { return 0x8010; }
    int IsFormObject() const override { return 2; }
};

// A form content whose frame object is what the test gives.
class CFramedContent : public CFormContent {
public:
    CHyperBaseOb* GetFrameBase() const override { return m_pFrame; }
    // Not owned: the tests point it at local objects. Null means the content has no frame object.
    CHyperBaseOb* m_pFrame = nullptr;
};

// A site that shows it.
class CFrameView : public vtest::CFormSiteDouble {
public:
    // m_pFramed has its initializer, and member initializers run before the constructor body, so
    // the content already exists when it is shown.
    CFrameView() { ShowContent(m_pFramed); }
    std::shared_ptr<CFramedContent> m_pFramed = std::make_shared<CFramedContent>();
    // A reference into the content, so that a test assigning view.m_pFrame changes what
    // GetFrameBase answers. It has to stay declared after m_pFramed, which it reads when it is
    // bound.
    CHyperBaseOb*& m_pFrame = m_pFramed->m_pFrame;
};

// Makes an object on the heap with nothing set but its code; the tests hand it straight to a
// view's AddObject.
CHyperOb* Coded(const char* code)
{
    auto* object = new CHyperOb;
    object->m_strObjectCode = code;
    return object;
}

CString TypeName(const CHyperBaseOb& object, UINT id)
{
    // Starts from a text that is no type name, so a call that writes nothing is noticed.
    CString name = "unset";
    object.LoadTypeName(name, id);
    return name;
}

} // namespace

TEST(HyperBaseOb, TheTypeNameIsTheStringUpToItsLineFeed)
{
    CHyperBaseOb object;
    CString name;
    object.GetTypeName(name);
    EXPECT_EQ(name, CString("Objet"));
    EXPECT_EQ(TypeName(object, 999999), CString("Objet")) << "a missing string falls back on 60446";
    // The expected name is cut from the table's own string, so this holds whatever that text says
    // as long as it has a line feed.
    EXPECT_EQ(TypeName(object, 60447), AfxLoadString(60447).Left(AfxLoadString(60447).Find('\n')));
    EXPECT_EQ(TypeName(object, 26625), CString("(None)")) << "no line feed: the whole text";
}

TEST(HyperBaseOb, TheBaseRuleJoinsPrefixAndNumber)
{
    const struct {
        const char* prefix;
        int n;
        const char* code;
    } cases[] = {{"Edit", -1, "Edit"}, {"Edit", 0, "Edit0"}, {"Button", 3, "Button3"}, {"", -1, ""}};
    // A negative number adds nothing to the prefix, while 0 is a number like the others and gives
    // Edit0. The number comes back unchanged, and the old code is overwritten without asking
    // whether it was free.
    for (const auto& c : cases) {
        CHyperBaseOb object;
        object.m_strObjectCode = "Old";
        EXPECT_EQ(object.MakeObjectCode(c.prefix, c.n), c.n);
        EXPECT_EQ(object.GetObjectCode(), CString(c.code));
    }
}

TEST(HyperBaseOb, APositionedObjectTakesTheFirstCodeNoObjectOfTheViewHas)
{
    vtest::CFormSiteDouble view;
    view.AddObject(Coded("Edit1"));
    view.AddObject(Coded("edit2"));

    CHyperOb placed;
    placed.SetSite(&view);
    // Calling through a base reference shows that the choice of rule is made by the object's real
    // class.
    CHyperBaseOb& asBase = placed;
    // Edit1 is taken, Edit2 is taken by edit2 because case does not count, and Edit3 is free. The
    // result is the next number to try, 4.
    EXPECT_EQ(asBase.MakeObjectCode("Edit", 1), 4) << "positioned objects take the unique rule";
    EXPECT_EQ(placed.GetObjectCode(), CString("Edit3"));

    CHyperBaseOb own;
    own.SetSite(&view);
    own.m_strObjectCode = "Mine";
    // The object's present code is tested before the prefix is used, so the number comes back as
    // it was given, 1.
    EXPECT_EQ(own.MakeUniqueObjectCode("Edit", 1), 1) << "a free code is kept";
    EXPECT_EQ(own.GetObjectCode(), CString("Mine"));

    own.m_strObjectCode = "EDIT1";
    // EDIT1 clashes with Edit1, so the search starts at the given 2. That is taken as well, Edit3
    // is used and 4 comes back.
    EXPECT_EQ(own.MakeUniqueObjectCode("Edit", 2), 4) << "codes compare without case";
    EXPECT_EQ(own.GetObjectCode(), CString("Edit3"));

    EXPECT_EQ(own.MakeUniqueObjectCode("Edit", -1), -1);
    EXPECT_EQ(own.GetObjectCode(), CString("Edit")) << "negative: the prefix alone, unchecked";

    CHyperBaseOb alone;
    // Without a view there are no other codes to clash with: the given number is used at once and
    // the one after it is returned.
    EXPECT_EQ(alone.MakeUniqueObjectCode("Edit", 1), 2);
    EXPECT_EQ(alone.GetObjectCode(), CString("Edit1"));
}

TEST(HyperBaseOb, ScriptsReadAndRenameTheCode)
{
    CHyperBaseOb object;
    object.m_strObjectCode = "Rect1";
    DISPID id = 0;
    // Names are looked up without regard to case.
    ASSERT_EQ(object.GetIDsOfNames("cOdE", &id), S_OK);
    EXPECT_EQ(id, kDispidObjectCode);

    DISPPARAMS none{};
    ScriptValue result;
    ASSERT_EQ(object.Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK);
    EXPECT_EQ(VariantString(result), CString("Rect1"));

    vtest::CFormSiteDouble view;
    view.AddObject(Coded("Taken"));
    object.SetSite(&view);
    ScriptValue value(CString("Taken"));
    // A property put passes the new value as an argument named DISPID_PROPERTYPUT, hence one
    // argument and one named argument in the block below.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    ASSERT_EQ(object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr), S_OK);
    EXPECT_EQ(object.m_strObjectCode, CString("Taken")) << "no uniqueness check";
}

TEST(HyperBaseOb, TheServerAndTheLocalsBaseComeThroughTheView)
{
    CHyperBaseOb object;
    EXPECT_EQ(object.GetServer(), nullptr);
    EXPECT_EQ(object.GetLocalsBase(), 0);

    CFrameView view;
    CHyperServer server;
    view.SetServer(&server);
    object.SetSite(&view);
    EXPECT_EQ(object.GetSite(), &view);
    EXPECT_EQ(object.GetServer(), &server);
    EXPECT_EQ(object.GetLocalsBase(), 0) << "no frame object";

    CLocalsFrame frame;
    frame.SetSite(&view);
    view.m_pFrame = &frame;
    // The answer travels from the object to its view, to the shown content, to that content's
    // frame object.
    EXPECT_EQ(object.GetLocalsBase(), 0x8010);

    // A frame that keeps the base answer does not ask itself again.
    CHyperBaseOb plainFrame;
    // The frame sits in the very view whose frame it is. Following the view without a check for
    // itself would make GetLocalsBase call itself without end.
    plainFrame.SetSite(&view);
    view.m_pFrame = &plainFrame;
    EXPECT_EQ(plainFrame.GetLocalsBase(), 0);

    CHyperBaseOb owner;
    object.SetOwnerObject(&owner);
    EXPECT_EQ(object.GetOwnerObject(), &owner);
}

TEST(HyperBaseOb, TheCursorListHasTheEightChoicesInOrder)
{
    int cursor = 32651;
    CPropCombo combo(cursor, 27382);
    // A temporary object without a view is enough, since the list comes from the string table and
    // fixed values.
    CHyperBaseOb().FillCursorList(&combo);
    ASSERT_EQ(combo.m_choices.GetSize(), 8);
    // Order matters twice: the texts are string 27424 plus the index, so a value moved in this
    // list would be paired with another value's text.
    const int values[] = {0, 32512, 32513, 32515, 32516, 32648, 32651, 27913};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(combo.m_choices.GetChoice(i)->m_nData, values[i]);
        EXPECT_EQ(combo.m_choices.GetChoice(i)->m_strText, AfxLoadString(27424 + static_cast<UINT>(i)));
    }
    CString text;
    // The stored value 32651 is matched against the choices' data, found at index 6, and that
    // choice's text is returned.
    combo.GetValueText(text);
    EXPECT_EQ(text, CString("6 - Help"));
}
