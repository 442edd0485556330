// Bound values: constants and their caches, procedure names, argument lists
// and procedure texts, the archive form, copies, variable links and
// commands.

#include "forms/script/BoundValue.h"

#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Event ids. The quoted name ends the procedure name, as in Rect1_Click.
constexpr int kClick = 27257; // "Click"
constexpr int kActif = 27149; // "Actif"

// An owner that answers a code, as a form object does.
class CCodeOb : public CHyperVBPSOb {
public:
    explicit CCodeOb(const char* code) : m_code(code) {}
    CString GetObjectCode() const override { return m_code; }

private:
    CString m_code;
};

// A form object whose view has the given server, its locals from `base`.
class CServedOb : public CHyperBaseOb {
public:
    // The server is held by plain pointer and not deleted here, so it must outlive the object. The
    // base is what relative variable ids count from.
    CServedOb(CHyperServer* server, int base) : m_server(server), m_base(base) { m_strObjectCode = "Rect1"; }
    CHyperServer* GetServer() const override { return m_server; }
    int GetLocalsBase() const override { return m_base; }

private:
    CHyperServer* m_server;
    int m_base;
};

// A server with a command that records the object it ran for.
class CCommandServer : public vartest::CStampServer {
public:
    LONG Record(LPARAM argument)
    {
        // The argument carries the address of the object the command ran for, which the test
        // compares with its owner.
        ran.push_back(reinterpret_cast<CHyperBaseOb*>(argument));
        return 1;
    }
    std::vector<CHyperBaseOb*> ran;
};

std::vector<BYTE> Store(CBoundValue& value)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    value.Serialize(ar);
    // CArchive buffers its output, so it is closed before the bytes are taken; otherwise the last
    // ones could be missing from the file.
    ar.Close();
    return file.Detach();
}

// Exceptions from Serialize pass through to the caller, which the test of a damaged count relies
// on.
void Load(CBoundValue& value, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    value.Serialize(ar);
}

// Taking a pointer to member lets one helper serve both GetArgumentList and GetEventName. It
// returns what was written to the out parameter, not the pointer the method returns.
CString Text(CString* (CBoundValue::*fn)(CString*, int) const, const CBoundValue& value, int id)
{
    CString out;
    (value.*fn)(&out, id);
    return out;
}

struct ProcedureTexts {
    CString header, prologue, epilogue, footer;
};

// The return type picks the shape: kProcedureSub closes the procedure in the epilogue and leaves
// the footer empty, while the 3 used below gives a Function that closes in the footer.
ProcedureTexts Build(CHyperVBPSOb* object, int returnType, const CString& name, const CString& arguments)
{
    ProcedureTexts t;
    BuildProcedureTexts(object, returnType, name, arguments, &t.header, &t.prologue, &t.epilogue, &t.footer);
    return t;
}

} // namespace

TEST(BoundValue, NewValueIsTheConstantZero)
{
    CBoundValue value;
    EXPECT_EQ(value.GetKind(), CBoundValue::kConstant);
    EXPECT_STREQ(value.GetValueText(), "0.0");
    // A new value counts as empty although it has the text 0.0.
    EXPECT_TRUE(value.IsEmpty());
    CString shown;
    EXPECT_STREQ(*value.GetDisplayText(&shown, nullptr), "0.0");
    CCodeOb owner("Rect1");
    // Even when attached to an event, a constant gets no procedure name, as it has no script to
    // run.
    value.Attach(&owner, kClick);
    EXPECT_EQ(value.GetLong(), 0);
    EXPECT_EQ(value.GetDouble(), 0.0);
    EXPECT_TRUE(value.GetProcedureName().IsEmpty());
}

TEST(BoundValue, ConstantsParseTheirTextIntoBothCaches)
{
    CBoundValue value;
    // A constant fills its caches as it is set, so the numbers can be read without an owner.
    value.SetValue(CBoundValue::kConstant, "12.75");
    // The long is cut off, not rounded: 12.75 gives 12.
    EXPECT_EQ(value.GetLong(), 12);
    EXPECT_DOUBLE_EQ(value.GetDouble(), 12.75);
    CString text;
    // A constant gives back its text as it stands, whatever the format; a linked variable is
    // padded to the width.
    EXPECT_STREQ(*value.GetText(&text, "8.3"), "12.75");
    value.SetValue(CBoundValue::kConstant, "99999999999");
    // A number beyond the range of a LONG stops at the largest one instead of wrapping round.
    EXPECT_EQ(value.GetLong(), 2147483647);
    // Without a text the constant goes back to 0.0 and does not keep the number before it.
    value.SetValue(CBoundValue::kConstant);
    EXPECT_STREQ(value.GetValueText(), "0.0");
    // A script shows its text; "(None)" when there is none.
    value.SetExpression();
    EXPECT_STREQ(*value.GetDisplayText(&text, nullptr), "(None)");
    value.SetExpression("Beep");
    EXPECT_STREQ(*value.GetDisplayText(&text, nullptr), "Beep");
    value.SetValue(CBoundValue::kUnbound, "");
    EXPECT_STREQ(*value.GetDisplayText(&text, nullptr), "(None)");
}

TEST(BoundValue, SubAndFunctionProcedureTexts)
{
    CCodeOb owner("Rect1");
    CBoundValue click;
    click.SetExpression("Beep");
    click.Attach(&owner, kClick);
    // The owner's code, an underscore and the event's name.
    EXPECT_STREQ(click.GetProcedureName(), "Rect1_Click");
    CString arguments;
    click.GetArgumentList(&arguments, kClick);
    ProcedureTexts sub = Build(&owner, kProcedureSub, click.GetProcedureName(), arguments);
    EXPECT_STREQ(sub.header, "Sub Rect1_Click()");
    EXPECT_STREQ(sub.prologue, "Dim This : Set This = Rect1");
    EXPECT_STREQ(sub.epilogue, "End Sub ");
    EXPECT_STREQ(sub.footer, "");

    CBoundValue actif;
    actif.SetExpression("Retn = 1");
    actif.Attach(&owner, kActif);
    // A script function returns what is assigned to its own name. The user's script sets Retn, and
    // the epilogue passes it on, so End Function has to wait for the footer.
    ProcedureTexts fn = Build(&owner, 3, actif.GetProcedureName(), "");
    EXPECT_STREQ(fn.header, "Function Rect1_Actif()");
    EXPECT_STREQ(fn.prologue, "Dim This : Set This = Rect1");
    EXPECT_STREQ(fn.epilogue, "Rect1_Actif = Retn");
    EXPECT_STREQ(fn.footer, "End Function ");

    // An index tells apart the bindings of one event.
    actif.Attach(&owner, kActif, 2);
    EXPECT_STREQ(actif.GetProcedureName(), "Rect1_Actif_2");
}

TEST(BoundValue, ArgumentListsLoseByValAndTypes)
{
    struct Case {
        const char* member;
        int eventId;
        const char* list;
    };
    // A star asks for the list belonging to the event id. In other lists ByVal goes, and so does
    // each type from As up to the next comma or bracket. Without a closing bracket the cut runs to
    // the end, so "(Cancel As Boolean" leaves "(Cancel". Spacing counts: the mouse lists have two
    // spaces before X.
    const Case cases[] = {
        {"", kClick, ""},
        {"*", static_cast<int>(kIdsEventMouseDown), "(Button, Shift,  X, Y)"},
        {"*", static_cast<int>(kIdsEventMouseUp), "(Button, Shift,  X, Y)"},
        {"*", static_cast<int>(kIdsEventDragOver), "(Data, Effect, Button, Shift, X, Y)"},
        {"(ByVal Index As Integer, Text As String)", kClick, "(Index, Text)"},
        {"(Cancel As Boolean", kClick, "(Cancel"},
        {"(KeyAscii)", kClick, "(KeyAscii)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        CBoundValue value;
        value.SetSignature(1, "", c.member);
        EXPECT_STREQ(Text(&CBoundValue::GetArgumentList, value, c.eventId), c.list);
    }
}

TEST(BoundValue, EventNamesOfGenericEvents)
{
    CCodeOb owner("OBJ");
    CBoundValue named;
    named.SetExpression("Beep");
    named.SetSignature(1, "Click", "");
    // A generic event is named by the signature if it has a name, which gives EventClick; without
    // one, the first generic id gives Event1.
    named.Attach(&owner, static_cast<int>(kIdsFirstGenericEvent));
    EXPECT_STREQ(named.GetProcedureName(), "OBJ_EventClick");

    CBoundValue plain;
    plain.SetExpression("Beep");
    plain.Attach(&owner, static_cast<int>(kIdsFirstGenericEvent));
    EXPECT_STREQ(plain.GetProcedureName(), "OBJ_Event1");

    // No id: nothing, or "Event" with an explicit name; a named event keeps its string.
    EXPECT_STREQ(Text(&CBoundValue::GetEventName, plain, 0), "");
    // With id -1 the explicit name is not appended: the result is the bare word.
    EXPECT_STREQ(Text(&CBoundValue::GetEventName, named, -1), "Event");
    EXPECT_STREQ(Text(&CBoundValue::GetEventName, named, kClick), "Click");
}

TEST(BoundValue, BlankScriptsAreEmptyAndGetNoProcedure)
{
    // An apostrophe starts a comment that runs to the end of its line, so blanks and comments may
    // alternate over several lines.
    const char* blank[] = {"", " \t\r\n", "' only a comment", "  ' one\r\n\t' two\n"};
    // One piece of code on any line is enough, even after a comment line or before a trailing
    // comment.
    const char* code[] = {"x", "' comment\r\nBeep", "\tBeep ' and a comment"};
    for (const char* text : blank)
        EXPECT_TRUE(IsBlankScriptText(text)) << text;
    for (const char* text : code)
        EXPECT_FALSE(IsBlankScriptText(text)) << text;

    CCodeOb owner("Rect1");
    CBoundValue value;
    // The same owner and event gave Rect1_Click for a script with code, so the missing name below
    // comes from the text alone.
    value.SetExpression("  ' nothing to run\r\n");
    value.Attach(&owner, kClick);
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_TRUE(value.IsInactive());
    EXPECT_TRUE(value.GetProcedureName().IsEmpty());
    // Nothing runs and nothing is raised.
    EXPECT_TRUE(value.Execute());
}

TEST(BoundValue, EmptyEventBindingArchive)
{
    CBoundValue value;
    value.SetExpression();
    // Comparing literal bytes catches a change of field order or width that a round trip would
    // miss, because Store and Load would change together.
    EXPECT_EQ(Store(value), (std::vector<BYTE>{0x01, 0xCD, 0xCD, 0xBA, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                               0x00, 0x00, 0x00}));
}

TEST(BoundValue, ArchiveKeepsSignatureAndMarks)
{
    CBoundValue value;
    value.SetExpression("Beep\r\nBeep");
    value.SetSignature(1, "Click", "*");
    value.GetLineMarks().Add(LineMark{1, 30, kMarkBreakpoint});
    // Two flags on one line: together they must read back as 3.
    value.GetLineMarks().Add(LineMark{2, 36, kMarkBookmark | kMarkBreakpoint});
    const std::vector<BYTE> bytes = Store(value);

    CBoundValue read;
    Load(read, bytes);
    EXPECT_TRUE(read.IsEqual(value));
    // The marks are compared field by field, so the test does not depend on IsEqual looking at
    // them.
    ASSERT_EQ(read.GetLineMarks().GetSize(), 2);
    EXPECT_EQ(read.GetLineMarks()[1].line, 2);
    EXPECT_EQ(read.GetLineMarks()[1].position, 36);
    EXPECT_EQ(read.GetLineMarks()[1].bits, 3);
    // Storing the loaded value again must give the same bytes, which also covers fields not
    // compared above.
    EXPECT_EQ(Store(read), bytes);
}

TEST(BoundValue, OlderArchivesHoldKindAndTextOnly)
{
    // Without a tag: kind 0, text "7"; then a word of the next reader.
    const std::vector<BYTE> untagged{0x00, 0x00, 0x00, 0x00, 0x01, '7', 0x44, 0x33, 0x22, 0x11};
    // A tag of version 0: the same two fields.
    const std::vector<BYTE> version0{0x00, 0xCD, 0xCD, 0xBA, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'x'};
    for (const auto* bytes : {&untagged, &version0}) {
        CBoundValue value;
        // The signature and the mark are set beforehand so that loading has to clear them. On a
        // fresh value the checks below would pass even if the reader left these fields alone.
        value.SetSignature(1, "Click", "*");
        value.GetLineMarks().Add(LineMark{});
        CMemFile file(*bytes);
        // The archive is opened here and not through Load, because the test reads on from it after
        // the value.
        CArchive ar(&file, CArchive::load);
        value.Serialize(ar);
        EXPECT_EQ(value.GetSignatureFlag(), 0);
        EXPECT_TRUE(value.GetEventNameMember().IsEmpty());
        EXPECT_TRUE(value.GetArgumentListMember().IsEmpty());
        EXPECT_EQ(value.GetLineMarks().GetSize(), 0);
        // The list holds addresses, so comparing pointers tells which of the two inputs this is.
        if (bytes == &untagged) {
            EXPECT_EQ(value.GetKind(), 0);
            // The first four bytes are no tag, so they must be taken as the kind, and the text 7
            // must still reach the cache.
            EXPECT_EQ(value.GetLong(), 7);
            DWORD next = 0;
            ar >> next;
            // The bytes 44 33 22 11 make this number in little-endian order. Reading it intact
            // shows that the value took its own six bytes and no more.
            EXPECT_EQ(next, 0x11223344u);
        } else {
            EXPECT_EQ(value.GetKind(), CBoundValue::kScript);
            EXPECT_STREQ(value.GetValueText(), "x");
        }
    }
}

TEST(BoundValue, MarkCountBeyondTheInputIsDamage)
{
    // Version 1, kind -1, empty text, no signature, 0xFFFF then 1,000,000 marks.
    const std::vector<BYTE> bytes{0x01, 0xCD, 0xCD, 0xBA, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0xFF, 0xFF, 0x40, 0x42, 0x0F, 0x00, 0x01, 0x00};
    CBoundValue value;
    // Two bytes follow a count of a million, so reading has to end in an archive exception and not
    // in marks that were never there.
    EXPECT_THROW(Load(value, bytes), CArchiveException);
}

TEST(BoundValue, CopiesKeepTheTargetsOwnerAndCaches)
{
    CCodeOb owner("Rect1");
    CBoundValue target;
    target.SetValue(CBoundValue::kConstant, "5");
    // Attaching gives the target an owner and a cached 5, and the assignment below must leave both
    // alone.
    target.Attach(&owner, kActif);

    CBoundValue source;
    source.SetValue(CBoundValue::kConstant, "7");
    source.SetSignature(1, "Ev", "(A)");
    source.GetLineMarks().Add(LineMark{3, 4, 1});
    // Kind, text, signature and marks are taken over; the owner and the cached numbers are not.
    target = source;
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_FALSE(target.IsDifferent(source));
    EXPECT_EQ(target.GetOwner(), &owner);
    EXPECT_EQ(target.GetLong(), 5); // the cache is the target's until it is attached again
    EXPECT_EQ(target.GetLineMarks().GetSize(), 1);
    // Attaching again parses the new text, so the cache moves from 5 to 7.
    target.Attach(&owner, kActif);
    EXPECT_EQ(target.GetLong(), 7);

    CBoundValue copy(source);
    // A copy-constructed value has no owner of its own to keep, and it does not take the source's.
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_TRUE(copy.IsEqual(source));
    // Every compared field counts, with case.
    copy.SetSignature(1, "Ev", "(a)");
    EXPECT_TRUE(copy.IsDifferent(source));
    // Makes the two equal again, so that the next difference can come only from the kind: the text
    // stays 7.
    copy = source;
    copy.SetValue(CBoundValue::kScript, "7");
    EXPECT_TRUE(copy.IsDifferent(source));
}

TEST(BoundValue, VariableLinksReadTheirVariable)
{
    vartest::CStampServer server;
    // The variables are made with new and registered with the server; the test does not delete
    // them.
    auto* count = new CVarLong;
    server.RegisterVariable(count, 0x8011, 0, -1, nullptr);
    count->SetValue(-42);
    auto* flag = new CVarBool;
    server.RegisterVariable(flag, 12, 0, -1, nullptr);
    flag->SetValue(TRUE);
    auto* ratio = new CVarDouble;
    server.RegisterVariable(ratio, 13, 0, -1, nullptr);
    ratio->SetValue(2.5);
    CServedOb owner(&server, 0x8010);

    // A relative id counts from the form's locals.
    CBoundValue relative;
    // The low byte is the offset from the owner's base: 0x8010 + 1 = 0x8011, the id under which
    // count was registered.
    relative.SetValue(0xFF01, "");
    relative.Attach(&owner, kActif);
    EXPECT_EQ(relative.GetLinkedVariable(), count);
    EXPECT_EQ(relative.GetLong(), -42);
    EXPECT_DOUBLE_EQ(relative.GetDouble(), -42.0);

    CBoundValue negated;
    // A minus as the text negates the number read from the variable, so -42 gives 42.
    negated.SetValue(0x8011, "-");
    negated.Attach(&owner, kActif);
    EXPECT_EQ(negated.GetLong(), 42);
    CString text;
    // The text shows the variable itself, without the negation, set to the right in five places.
    EXPECT_STREQ(*negated.GetText(&text, "5"), "  -42");

    CBoundValue boolean;
    boolean.SetValue(12, "");
    boolean.Attach(&owner, kActif);
    EXPECT_EQ(boolean.GetLong(), 1);
    // The French word for yes, again filled up to five places.
    EXPECT_STREQ(*boolean.GetText(&text, "5$"), "  Oui");

    // A double reads as a number, never as a long.
    CBoundValue number;
    number.SetValue(13, "");
    number.Attach(&owner, kActif);
    EXPECT_DOUBLE_EQ(number.GetDouble(), 2.5);
    // The long is 0, not 2: the double is not converted.
    EXPECT_EQ(number.GetLong(), 0);

    // Without a server or a variable: nothing linked, 0.
    CBoundValue missing;
    // No variable is registered under 77, though the owner does have a server.
    missing.SetValue(77, "");
    missing.Attach(&owner, kActif);
    EXPECT_EQ(missing.GetLinkedVariable(), nullptr);
    EXPECT_EQ(missing.GetLong(), 0);
    // Detaching drops both the link and the owner.
    negated.Detach();
    EXPECT_EQ(negated.GetLinkedVariable(), nullptr);
    EXPECT_EQ(negated.GetOwner(), nullptr);
}

TEST(BoundValue, CommandsRunThroughTheOwnersServer)
{
    CCommandServer server;
    // The cast turns a member of the derived server into the callback type of its base. That holds
    // as long as the callback is called on a CCommandServer, as here.
    server.RegisterNamedCommand(501, "Record", static_cast<VarCommandCallback>(&CCommandServer::Record));
    CServedOb owner(&server, 0);

    CBoundValue command;
    // CommandKind turns the command's id into the kind that marks the value as a command; the text
    // stays empty.
    command.SetValue(CBoundValue::CommandKind(501), "");
    EXPECT_TRUE(command.IsCommand());
    EXPECT_FALSE(command.IsEmpty());
    command.Attach(&owner, kClick);
    EXPECT_TRUE(command.Execute());
    // The server is reached through the owner, and the command must run exactly once, with that
    // owner as its argument.
    EXPECT_EQ(server.ran, (std::vector<CHyperBaseOb*>{&owner}));

    CBoundValue none;
    // Command id 0 stands for no command, so the value is empty and shows as such.
    none.SetValue(CBoundValue::CommandKind(0), "");
    EXPECT_TRUE(none.IsEmpty());
    CString text;
    EXPECT_STREQ(*none.GetDisplayText(&text, nullptr), "(None)");
    // Without a view a command shows the string of its id.
    CBoundValue print;
    // This id is not registered by the test and there is no view to ask, so the text has to come
    // from the id itself.
    print.SetValue(CBoundValue::CommandKind(kVarCommandPrint), "");
    EXPECT_STREQ(*print.GetDisplayText(&text, nullptr), "Imprimer...");
}

TEST(BoundValue, DisplayTextsNameVariablesAndCommandsThroughTheView)
{
    CCommandServer server;
    auto* speed = new CVarDouble;
    server.RegisterNamedVariable(speed, 5, "Speed", -1, nullptr);
    server.RegisterNamedCommand(501, "Record", static_cast<VarCommandCallback>(&CCommandServer::Record));
    vtest::CFormSiteDouble view;
    // The values below are not attached to an owner, so the names can be found only through this
    // view and its server.
    view.SetServer(&server);

    struct Case {
        LONG kind;
        const char* text;
        const char* shown;
    };
    // A minus in the text appears before the variable's name. A constant shows its own text even
    // when a view is given.
    const Case cases[] = {
        {5, "", "Speed"},
        {5, "-", "- Speed"},
        {0xFF03, "", "(None)"}, // a local, and the form has no frame object
        {CBoundValue::CommandKind(501), "", "Record"},
        {CBoundValue::CommandKind(kVarCommandPrint), "", "Imprimer..."}, // unnamed: its string
        {CBoundValue::kConstant, "3.5", "3.5"},
    };
    for (const Case& c : cases) {
        CBoundValue value;
        value.SetValue(c.kind, c.text);
        CString shown;
        EXPECT_STREQ(*value.GetDisplayText(&shown, &view), c.shown) << c.kind;
    }
    // The view lets go of the server before either of them is destroyed.
    view.SetServer(nullptr);
}
