// The variable server: ids and names, ownership, id blocks, commands, the
// group files in both forms and the array replay.

#include "tests/forms/script/VariableTestSupport.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/script/VariableText.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/interpreter/ValueOps.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using vartest::CFakeView;
using vartest::CStampServer;

namespace {

// Shared by all CCountedLong objects, so a test that reads it has to set it to 0 first.
int gDeleted = 0;
class CCountedLong : public CVarLong {
public:
    ~CCountedLong() override { ++gDeleted; }
};

std::string Bytes(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes one group into memory and hands its bytes over with Detach. The third argument of
// SerializeToFile is the direction, FALSE to store and TRUE to load. A failure is reported with
// EXPECT because the ASSERT macros cannot be used in a function that returns a value.
std::vector<BYTE> Save(CHyperServer& server, LONG group, BOOL binary)
{
    CMemFile file;
    EXPECT_TRUE(server.SerializeToFile(&file, group, FALSE, binary));
    return file.Detach();
}

// The reverse of Save. Loading sets variables that are already registered, so the caller registers
// them first.
void Load(CHyperServer& server, const std::vector<BYTE>& bytes, LONG group, BOOL binary)
{
    CMemFile file(bytes);
    EXPECT_TRUE(server.SerializeToFile(&file, group, TRUE, binary));
}

// Working directory of the group files for one test.
class WorkingDirectory {
public:
    // The old setting is copied in the initialiser list, before the body overwrites it.
    WorkingDirectory() : m_saved(HyperSettings()->m_strWorkingDirectory)
    {
        HyperSettings()->m_strWorkingDirectory = CString(m_dir.Path().c_str());
    }
    // The settings record is shared by the whole program. Without this the directory of one test
    // would stay in force for the tests after it.
    ~WorkingDirectory() { HyperSettings()->m_strWorkingDirectory = m_saved; }
    std::string File(const char* name) const { return m_dir.File(name); }

private:
    vtest::TempDir m_dir;
    CString m_saved;
};

} // namespace

TEST(HyperServer, IdsNamesAndRelativeIds)
{
    CStampServer server;
    auto* local = new CVarLong;
    auto* named = new CVarLong;
    auto* plain = new CVarLong;
    server.RegisterVariable(local, 0x8013, kLocalVariableGroup, -1, nullptr);
    server.RegisterNamedVariable(named, 5, "Speed", -1, nullptr);
    server.RegisterVariable(plain, 26657, 0, -1, nullptr);

    // An id of the form 0xFFnn is relative to the base given as second argument: 0x8010 + 3 =
    // 0x8013. The next call uses the absolute id and needs no base.
    EXPECT_EQ(server.FindVariable(0xFF03, 0x8010), local);
    EXPECT_EQ(server.FindVariable(0x8013, 0), local);
    // Id 0 and the unregistered id 6 both give null, so a caller has to test the result.
    EXPECT_EQ(server.FindVariable(0, 0), nullptr);
    EXPECT_EQ(server.FindVariable(6, 0), nullptr);
    EXPECT_EQ(local->GetVarID(), 0x8013);
    EXPECT_EQ(local->GetGroup(), kLocalVariableGroup);

    CString name;
    EXPECT_TRUE(server.GetVariableName(&name, 5, nullptr));
    EXPECT_STREQ(name.GetString(), "Speed");
    // This variable was registered without a name, yet a text is found for its id.
    EXPECT_TRUE(server.GetVariableName(&name, 26657, nullptr));
    EXPECT_STREQ(name.GetString(), "Imprimer...");
    EXPECT_FALSE(server.GetVariableName(&name, 0x8013, nullptr)) << "a local needs its view";

    CFakeView view;
    // The view's locals are counted from 0x8010. Id 0x8013 is therefore index 3, "Level", and the
    // relative id 0xFF01 is index 1, "A". Id 0x8020 would be index 16, past the four entries, and
    // fails.
    view.locals = {{"Count", kVarTypeLong}, {"A", kVarTypeLong}, {"B", kVarTypeLong}, {"Level", kVarTypeDouble}};
    EXPECT_TRUE(server.GetVariableName(&name, 0x8013, &view));
    EXPECT_STREQ(name.GetString(), "Level");
    EXPECT_TRUE(server.GetVariableName(&name, 0xFF01, &view));
    EXPECT_STREQ(name.GetString(), "A");
    EXPECT_FALSE(server.GetVariableName(&name, 0x8020, &view));
    // Here the local is given by its index, and -1 accepts whatever type it has.
    EXPECT_EQ(server.FindFormVariable(&view, 3, -1), local);
    // The type compared is the one the view declares, not the class of the object: "Level" is
    // declared a double and is found as such, although a CVarLong is registered for it. Asking for
    // a long gives null.
    EXPECT_EQ(server.FindFormVariable(&view, 3, kVarTypeDouble), local);
    EXPECT_EQ(server.FindFormVariable(&view, 3, kVarTypeLong), nullptr);

    // Iteration in the order of registration.
    std::vector<WORD> ids;
    // GetNextVariable moves pos on and fills id and v. A null pos ends the loop.
    for (POSITION pos = server.GetFirstPosition(); pos;) {
        WORD id;
        CVarGet* v;
        server.GetNextVariable(pos, id, v);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<WORD>{0x8013, 5, 26657}));

    server.RemoveVariable(5);
    EXPECT_EQ(server.FindVariable(5, 0), nullptr);
    // A text may still be found for the id after the removal, but it must not be the name that
    // went with the variable.
    EXPECT_TRUE(server.GetVariableName(&name, 5, nullptr) == FALSE || name != "Speed");
}

TEST(HyperServer, OwnsItsVariables)
{
    gDeleted = 0;
    {
        CHyperServer server;
        auto* first = new CCountedLong;
        server.RegisterVariable(first, 1, 0, -1, nullptr);
        server.RegisterVariable(new CCountedLong, 1, 0, -1, nullptr);
        EXPECT_EQ(gDeleted, 1) << "a registration replacing one deletes it";
        // The server is handed the pointer it already holds under id 1. Deleting the old entry
        // before storing the new one would leave a dangling pointer here.
        server.RegisterVariable(server.FindVariable(1, 0) ? static_cast<CVarSet*>(server.FindVariable(1, 0)) : nullptr,
                                1, 0, -1, nullptr);
        EXPECT_EQ(gDeleted, 1) << "registering the same one again keeps it";
        server.RegisterVariable(new CCountedLong, 2, 0, -1, nullptr);
        server.RegisterNamedVariable(new CCountedLong, 3, "n", -1, nullptr);
        server.RegisterVariable(new CCountedLong, 0x8001, kLocalVariableGroup, -1, nullptr);
        EXPECT_TRUE(server.RemoveVariable(2));
        // Removing an id that is not registered also returns TRUE, so the result does not tell
        // whether a variable existed. The count below rises by one only, for id 2.
        EXPECT_TRUE(server.RemoveVariable(77));
        EXPECT_EQ(gDeleted, 2);
    }
    // Two were deleted inside the block; the ones left under 1, 3 and 0x8001 go with the server,
    // which makes five.
    EXPECT_EQ(gDeleted, 5) << "the server deletes every variable it holds";
}

TEST(HyperServer, IdBlocksFillTheFirstGapOrNone)
{
    CHyperServer server;
    // Only the addresses matter: each one identifies the owner of a block.
    int a, b, c, d;
    // 0x8000 is taken by the first record, so blocks start at 0x8001. The first takes 0x8001 to
    // 0x8003, the second 0x8004 and 0x8005.
    EXPECT_EQ(server.AllocateIdBlock(&a, 3), 0x8001);
    EXPECT_EQ(server.AllocateIdBlock(&b, 2), 0x8004);
    EXPECT_TRUE(server.ReleaseIdBlock(&a));
    EXPECT_EQ(server.AllocateIdBlock(&c, 4), 0x8006) << "the gap of 3 is too small";
    // Two ids fit into the released gap of three, so the lowest gap is used again before the free
    // range at the end.
    EXPECT_EQ(server.AllocateIdBlock(&d, 2), 0x8001);
    // No gap large enough: nothing is taken, so a declaration can refuse.
    const size_t before = server.GetIdBlocks().size();
    // The free range runs from 0x800A to 0xFFFE, which is 0x7FF5 ids. This request is one too
    // large.
    EXPECT_EQ(server.AllocateIdBlock(&a, 0x7FF6), 0);
    EXPECT_EQ(server.GetIdBlocks().size(), before);
    // The first block of this owner was released above and the refused request left no record, so
    // there is nothing to release.
    EXPECT_FALSE(server.ReleaseIdBlock(&a));
    // The records at both ends stay in the list whatever is allocated or released. They bound the
    // search for gaps.
    EXPECT_EQ(server.GetIdBlocks().front().first, 0x8000);
    EXPECT_EQ(server.GetIdBlocks().back().first, 0xFFFF);
    EXPECT_EQ(server.AllocateIdBlock(&a, 0x7FF5), 0x800A) << "the last gap, up to the end record";
}

TEST(HyperServer, CommandsRunByIdAndFillAChoiceList)
{
    // The "#" marks entries that arrive as an id, to tell them from those that arrive as text.
    struct List : IVarCommandList {
        std::vector<std::string> entries;
        void AddEntry(UINT id, LONG data) override { entries.push_back("#" + std::to_string(id) + "=" + std::to_string(data)); }
        void AddEntry(const CString& text, LONG data) override
        {
            entries.push_back(std::string(text.GetString()) + "=" + std::to_string(data));
        }
    } list;
    CHyperServer server;
    server.RegisterNamedCommand(7, "Seven", &CHyperServer::PrintCommand);
    server.FillCommandList(&list);
    // The server's own commands come first and the added one last, although its id is the
    // smallest. A command registered with a name is listed by that text.
    EXPECT_EQ(list.entries, (std::vector<std::string>{"#26625=0", "#26657=26657", "#26669=26669", "Seven=7"}));
    CFakeView view;
    // The commands' argument is a form object, whose view they ask.
    CHyperBaseOb form;
    form.SetSite(&view);
    // The form travels as a pointer inside the LPARAM, so it has to live until the command
    // returns.
    EXPECT_EQ(server.ExecuteCommand(kVarCommandPrint, reinterpret_cast<LPARAM>(&form)), 1);
    EXPECT_EQ(view.log, std::vector<std::string>{"print"});
    EXPECT_EQ(server.ExecuteCommand(0, 0), 0);
    EXPECT_EQ(server.ExecuteCommand(99, 0), 0);
    EXPECT_TRUE(server.UnregisterCommand(7));
    // The argument is a valid form again, so the 0 can only come from the missing command.
    EXPECT_EQ(server.ExecuteCommand(7, reinterpret_cast<LPARAM>(&form)), 0);
}

TEST(HyperServer, TheTextGroupFileHoldsOneLinePerVariableOfTheGroup)
{
    CStampServer server;
    auto* number = new CVarLong;
    auto* text = new CVarString;
    auto* other = new CVarLong;
    server.RegisterVariable(number, 0x8001, kLocalVariableGroup, -1, nullptr);
    // Registered between the two locals but in group 0, so the saved text must leave it out.
    server.RegisterVariable(other, 3, 0, -1, nullptr);
    server.RegisterVariable(text, 0x8002, kLocalVariableGroup, -1, nullptr);
    number->SetValue(42);
    text->SetValue(CString("a\r\nb"));
    other->SetValue(9);
    const std::vector<BYTE> bytes = Save(server, kLocalVariableGroup, FALSE);
    // A line is the decimal id, a tab, the value and CR LF; 0x8001 is 32769. Line breaks inside a
    // value are written as backslash sequences, otherwise the value would split into two lines.
    EXPECT_EQ(Bytes(bytes), "32769\t42\r\n32770\ta\\r\\nb\r\n");

    CStampServer back;
    auto* n2 = new CVarLong;
    auto* t2 = new CVarString;
    back.RegisterVariable(n2, 0x8001, kLocalVariableGroup, -1, nullptr);
    back.RegisterVariable(t2, 0x8002, kLocalVariableGroup, -1, nullptr);
    std::vector<BYTE> withUnknown(bytes);
    // Put in front of the good lines, an unknown id and a line without a tab show that reading
    // goes on past both.
    const std::string extra = "7\tskipped\r\nnot a line\r\n";
    withUnknown.insert(withUnknown.begin(), extra.begin(), extra.end());
    Load(back, withUnknown, kLocalVariableGroup, FALSE);
    EXPECT_EQ(n2->GetLongValue(TRUE), 42);
    CString got;
    EXPECT_EQ(std::string(t2->GetStringValue(&got, TRUE)->GetString()), "a\r\nb");

    // A long value is not cut, and a last line without line feed is not read.
    const std::string longText(1000, 'x');
    // An empty file counts as read: Load expects TRUE.
    Load(back, std::vector<BYTE>{}, 0, FALSE);
    const std::string file = "32770\t" + longText + "\r\n32769\t5";
    // The variables belong to the local group but group 0 is passed, and the long text still
    // arrives. On reading, lines are matched by id, not by group.
    Load(back, std::vector<BYTE>(file.begin(), file.end()), 0, FALSE);
    EXPECT_EQ(t2->GetStringValue(&got, TRUE)->GetLength(), 1000);
    // The unfinished line would have set 5, so the 42 of the earlier load has to remain.
    EXPECT_EQ(n2->GetLongValue(TRUE), 42);
}

TEST(HyperServer, GroupFilesRoundTripThroughTheWorkingDirectory)
{
    WorkingDirectory dir;
    for (const char* name : {"&vars.bin", "vars.txt"}) {
        SCOPED_TRACE(name);
        // Both servers get the same ids and types, since reading only fills registered variables.
        // The file name is left empty here and set for each pass.
        auto fill = [](CStampServer& s) {
            auto* b = new CVarBool;
            auto* l = new CVarLong;
            auto* d = new CVarDouble;
            auto* t = new CVarString;
            auto* x = new CVarBinary;
            auto* dw = new CVarDword;
            x->Allocate(3);
            s.RegisterVariable(b, 1, 2, -1, nullptr);
            s.RegisterVariable(l, 2, 2, -1, nullptr);
            s.RegisterVariable(d, 3, 2, -1, nullptr);
            s.RegisterVariable(t, 4, 2, -1, nullptr);
            s.RegisterVariable(x, 5, 2, -1, nullptr);
            s.RegisterVariable(dw, 6, 2, -1, nullptr);
            s.files = {{2, ""}};
        };
        CStampServer out;
        fill(out);
        out.files[0].second = name;
        static_cast<CVarBool*>(out.FindVariable(1, 0))->SetValue(1);
        static_cast<CVarLong*>(out.FindVariable(2, 0))->SetValue(-7);
        static_cast<CVarDouble*>(out.FindVariable(3, 0))->SetValue(2.25);
        static_cast<CVarString*>(out.FindVariable(4, 0))->SetValue(CString("Été\r\nhiver"));
        ASSERT_TRUE(static_cast<CVarBinary*>(out.FindVariable(5, 0))->ParseValue("01A2FF"));
        static_cast<CVarBinary*>(out.FindVariable(5, 0))->Touch();
        // Above 2147483647, the largest signed 32-bit value, so a detour through LONG in either
        // form would show.
        static_cast<CVarDword*>(out.FindVariable(6, 0))->SetValue(4000000000u);
        ASSERT_TRUE(out.ExchangeGroupFile(2, FALSE));

        CStampServer in;
        fill(in);
        in.files[0].second = name;
        ASSERT_TRUE(in.ExchangeGroupFile(2, TRUE));
        EXPECT_EQ(in.FindVariable(1, 0)->GetBoolValue(TRUE), 1);
        EXPECT_EQ(in.FindVariable(2, 0)->GetLongValue(TRUE), -7);
        EXPECT_EQ(in.FindVariable(3, 0)->GetDoubleValue(TRUE), 2.25);
        CString t;
        EXPECT_TRUE(*in.FindVariable(4, 0)->GetStringValue(&t, TRUE) == CString("Été\r\nhiver"));
        in.FindVariable(5, 0)->FormatValue(&t, "");
        EXPECT_STREQ(t.GetString(), "01A2FF");
        EXPECT_EQ(in.FindVariable(6, 0)->GetDwordValue(TRUE), 4000000000u);
    }
    // The file names the form: the "&" is dropped.
    EXPECT_EQ(vtest::ReadAll(dir.File("vars.bin")).size() > 0, true);
    // Nothing is read from what is not a regular file, nor without a name.
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
    CStampServer server;
    server.files = {{1, "folder"}};
    EXPECT_FALSE(server.ExchangeGroupFile(1, TRUE));
    // Group 3 has no entry in files, hence no name.
    EXPECT_FALSE(server.ExchangeGroupFile(3, TRUE));
    // The plain server supplies no file name for the group, so writing fails too.
    CHyperServer kit;
    EXPECT_FALSE(kit.ExchangeGroupFile(0, FALSE));
}

TEST(HyperServer, ABinaryGroupSkipsOtherTypesAndEndsAtDamage)
{
    CStampServer server;
    auto* l = new CVarLong;
    auto* s = new CVarString;
    server.RegisterVariable(l, 1, 0, -1, nullptr);
    server.RegisterVariable(s, 2, 0, -1, nullptr);
    l->SetValue(11);
    s->SetValue("s");
    const std::vector<BYTE> bytes = Save(server, 0, TRUE);

    CStampServer swapped;
    auto* s2 = new CVarString; // a string where the file has a long
    auto* l2 = new CVarLong;
    swapped.RegisterVariable(s2, 1, 0, -1, nullptr);
    swapped.RegisterVariable(l2, 2, 0, -1, nullptr);
    // Load still expects TRUE: an entry whose type differs from the variable's is passed over, not
    // treated as an error.
    Load(swapped, bytes, 0, TRUE);
    CString t;
    EXPECT_EQ(s2->GetStringValue(&t, TRUE)->GetLength(), 0);
    EXPECT_EQ(l2->GetLongValue(TRUE), 0);

    CStampServer cut;
    auto* l3 = new CVarLong;
    auto* s3 = new CVarString;
    cut.RegisterVariable(l3, 1, 0, -1, nullptr);
    cut.RegisterVariable(s3, 2, 0, -1, nullptr);
    // Without its last byte only the second entry is damaged. The first keeps its 11, the string
    // stays empty, and the call still succeeds.
    Load(cut, std::vector<BYTE>(bytes.begin(), bytes.end() - 1), 0, TRUE);
    EXPECT_EQ(l3->GetLongValue(TRUE), 11);
    EXPECT_EQ(s3->GetStringValue(&t, TRUE)->GetLength(), 0);
}

TEST(HyperServer, PrePumpReplaysTheLastEntriesOfAllArraysInStep)
{
    CStampServer server;
    CFakeView view;
    view.locals = {{"N", kVarTypeLong}, {"A", kVarTypeLong}, {"B", kVarTypeLong}};
    auto* count = new CVarLong;
    auto* refA = new CVarLong;
    auto* refB = new CVarLong;
    server.RegisterVariable(count, 0x8010, kLocalVariableGroup, -1, nullptr);
    server.RegisterVariable(refA, 0x8011, kLocalVariableGroup, -1, nullptr);
    server.RegisterVariable(refB, 0x8012, kLocalVariableGroup, -1, nullptr);
    auto* a = new CVarDoubleArray;
    auto* b = new CVarDoubleArray;
    server.RegisterVariable(a, 100, 0, -1, nullptr);
    server.RegisterVariable(b, 101, 0, -1, nullptr);
    // The callback decides whether a value is recorded; Always lets every SetValue below into the
    // history. The cast turns a member pointer of the derived server into the type the option
    // takes.
    a->SetHistoryOptions(100, 0, static_cast<VarServerCallback>(&CStampServer::Always));
    b->SetHistoryOptions(100, 0, static_cast<VarServerCallback>(&CStampServer::Always));
    for (int i = 1; i <= 5; ++i)
        a->SetValue(i);
    for (int i = 1; i <= 3; ++i)
        b->SetValue(10 * i);
    // Current values that are not in the histories, to see them restored.
    a->SetHistoryOptions(100, 0, nullptr);
    b->SetHistoryOptions(100, 0, nullptr);
    a->SetValue(-1);
    b->SetValue(-2);
    count->SetValue(2);
    // The locals A and B hold the ids of the arrays, not values to replay.
    refA->SetValue(100);
    refB->SetValue(101);
    view.watched = {a, b};
    CHyperBaseOb form;
    form.SetSite(&view);
    const LPARAM arg = reinterpret_cast<LPARAM>(&form);

    ASSERT_EQ(a->GetHistoryLength(), 5);
    ASSERT_EQ(b->GetHistoryLength(), 3);
    EXPECT_EQ(server.ExecuteCommand(kVarCommandPrePump, arg), TRUE);
    // The histories are aligned at their ends: 1 to 5 and 10 to 30 give the pairs 3/10, 4/20 and
    // 5/30. A count of 2 thus gives three pumps, from two entries before the last up to the last.
    // Redraw and wait are closed in the reverse order of their opening.
    EXPECT_EQ(view.log, (std::vector<std::string>{"redraw off", "wait", "pump 3.000000 10.000000",
                                                  "pump 4.000000 20.000000", "pump 5.000000 30.000000",
                                                  "invalidate", "redraw on", "end wait"}));
    EXPECT_EQ(a->GetDoubleValue(TRUE), -1);
    EXPECT_EQ(b->GetDoubleValue(TRUE), -2);
    EXPECT_EQ(a->GetHistoryLength(), 5) << "a replay records nothing";

    // No count, or a count of 0: nothing.
    view.log.clear();
    count->SetValue(0);
    EXPECT_EQ(server.ExecuteCommand(kVarCommandPrePump, arg), 0);
    // The view is not touched at all, so redraw is not even switched off and on.
    EXPECT_TRUE(view.log.empty());
}
