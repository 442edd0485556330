// The project's headers of model files: read from a file without the model,
// kept one per path, and the lookup of an object in a model that is not open.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two keys must differ: the lookup test uses them to tell the model that holds an object from
// the model its subscription follows.
constexpr DWORD kModelKey = 41;
constexpr DWORD kSourceKey = 77;

// Fixture that writes real model files for the header reader. Message boxes are recorded in
// m_shown, and several tests expect an exact number of them.
class ProjectModelHeaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string mail = m_dir.Path() + "/mail/";
        ::mkdir(mail.c_str(), 0755);
        // The names of the key and of the value come from the string table: text 30 for the key,
        // and 31 plus the directory's index for the value. m_settings is a member, so it exists
        // before SetUp writes here.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirMockups), CString(mail.c_str()));
        // SaveModel creates a subscriber. With this warning on, a message of its own could upset
        // the counts the tests make.
        GetOptionsGenerales()->SetWarnNewSubscribers(FALSE);
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_shown.push_back(request.text.ToUtf8());
            return DefaultMessageBoxAnswer(request.type);
        });
    }
    // The recording lambda points to this fixture and must not outlive it.
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // A conceptual model with a plain entity CLIENT, a referent PRODUIT and
    // a subscriber COMMANDE (following object 10 of model 77), saved at `version`.
    std::string SaveModel(const std::string& name, WORD version = CMessageDoc::kCurrentFileVersion)
    {
        const std::string path = m_dir.File(name);
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetModelKey(kModelKey);
        // Three objects are added, which is why a header read from such a file has 3 as its last
        // object id.
        for (const char* entity : {"CLIENT", "PRODUIT", "COMMANDE"}) {
            auto* object = new CEntite;
            object->SetName(entity);
            doc.AddObject(object);
        }
        // The flag is set after AddObject because it needs a registration to go on; for an unknown
        // name the call does nothing. The lower case works since names are matched without regard
        // to case.
        doc.GetHeader()->SetReferenceFlag(CEntite::kTypeCode, "produit", 1);
        doc.FindObject(CEntite::kTypeCode, "COMMANDE")
            ->FindRegistration()
            ->AddSubscription(10, kSourceKey, (m_dir.Path() + "/source.mcd").c_str());
        // Set last, just before saving, so the model is built the same way whatever version the
        // file gets.
        doc.SetFileVersion(version);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    // A file of a release before 100: the header follows the version word.
    std::string SaveEarlyHeader(const std::string& name, WORD version)
    {
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kConceptual);
        auto* object = new CEntite;
        object->SetName("PRODUIT");
        doc.AddObject(object);
        doc.GetHeader()->SetReferenceFlag(CEntite::kTypeCode, "PRODUIT", 1);
        doc.SetFileVersion(version);
        CMemFile file;
        {
            // The archive writes through a buffer into the memory file. It is closed, and the
            // block ended, before Detach takes the bytes, or the end of the header could be
            // missing.
            CArchive ar(&file, CArchive::store);
            doc.AttachArchive(ar);
            ar.SetFileVersion(version);
            ar << version;
            doc.GetHeader()->Serialize(ar);
            ar.Close();
        }
        const std::vector<BYTE> bytes = file.Detach();
        const std::string path = m_dir.File(name);
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete when its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    vtest::TempDir m_dir;
    vtest::IsolatedSettings m_settings;
    MessageBoxHandler m_previous;
    std::vector<std::string> m_shown;
};

TEST_F(ProjectModelHeaders, TheReferenceFlagFollowsTheRegistrationAndNothingElse)
{
    CMessageDoc doc;
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    doc.AddObject(entity);
    CDocumentHeader& header = *doc.GetHeader();
    EXPECT_EQ(header.GetReferenceFlag(CEntite::kTypeCode, "CLIENT"), 0);
    header.SetReferenceFlag(CEntite::kTypeCode, "client", 1);
    EXPECT_EQ(header.GetReferenceFlag(CEntite::kTypeCode, "Client"), 1);
    // The flag is held by the object's registration, so it shows through the entity as well as
    // through the header.
    EXPECT_TRUE(entity->FindRegistration()->IsReferent());
    header.SetReferenceFlag(CEntite::kTypeCode, "ABSENT", 1); // nothing registered: nothing happens
    // Asking for a name that is not registered gives 0, the same answer as for a registered object
    // without the flag.
    EXPECT_EQ(header.GetReferenceFlag(CEntite::kTypeCode, "ABSENT"), 0);
    EXPECT_EQ(header.GetReferenceFlag(2, "CLIENT"), 0) << "another type";
}

TEST_F(ProjectModelHeaders, AHeaderIsReadFromModelFilesOfEveryVersionWithoutTheModel)
{
    for (const WORD version : {WORD{99}, WORD{130}, WORD{142}}) {
        SCOPED_TRACE(version);
        const std::string name = "v" + std::to_string(version) + ".mcd";
        // 99 lies below 100 and takes the early layout, with one object. 130 and 142 go through a
        // full save with three, which explains the two expected last ids below.
        const std::string path = version < 100 ? SaveEarlyHeader(name, version) : SaveModel(name, version);
        // The caller owns the header that is returned, so it goes straight into a smart pointer.
        std::unique_ptr<CDocumentHeader> header(CProject::ReadModelHeader(path.c_str()));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetDocument(), nullptr);
        EXPECT_EQ(header->GetLastObjectId(), version < 100 ? 1 : 3);
        if (version < 100)
            continue; // the registrations of those releases are the model conversion's
        EXPECT_EQ(header->GetRegistrationCount(), 3);
        const CProjectObject* produit = header->FindRegistrationByName(CEntite::kTypeCode, "PRODUIT");
        ASSERT_NE(produit, nullptr);
        EXPECT_EQ(produit->GetObject(), nullptr) << "no model behind a header read alone";
        EXPECT_EQ(header->GetReferenceFlag(CEntite::kTypeCode, "PRODUIT"), 1);
        EXPECT_EQ(header->GetPathName().CompareNoCase(path.c_str()), 0) << "the file's own status";
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ProjectModelHeaders, AFileThatCannotBeReadGivesNoHeaderAndSaysSo)
{
    const std::string damaged = m_dir.File("damaged.mcd");
    {
        const std::string whole = SaveModel("whole.mcd");
        std::ifstream in(whole, std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as the declaration of a function.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 40); // cut inside the header
    }
    const std::string tooNew = m_dir.File("new.mcd");
    // Read low byte first, FF 7F is 0x7FFF, or 32767, as the version word. Nothing follows it, so
    // the refusal has to come from the version or from the missing data.
    std::ofstream(tooNew, std::ios::binary) << std::string("\xff\x7f", 2);
    for (const std::string& path : {m_dir.File("missing.mcd"), damaged, tooNew}) {
        SCOPED_TRACE(path);
        // Cleared for each file, so that the count of 1 below belongs to this file alone.
        m_shown.clear();
        EXPECT_EQ(CProject::ReadModelHeader(path.c_str()), nullptr);
        EXPECT_EQ(m_shown.size(), 1u);
    }
}

TEST_F(ProjectModelHeaders, OneHeaderPerPathAndTheOpenModelsHeaderWins)
{
    const std::string path = SaveModel("a.mcd");
    CProject project;
    CDocumentHeader* read = CProject::ReadModelHeader(path.c_str());
    ASSERT_NE(read, nullptr);
    project.AddModelHeader(read); // the project owns it now
    project.AddModelHeader(CProject::ReadModelHeader(path.c_str())); // a second one for the path is let go
    // Between two headers that were both read from the file, the one added first stays. The header
    // of an open document, added further down, replaces it instead.
    ASSERT_EQ(project.FindModelHeader(path.c_str()), read);
    int count = 0;
    // The list is walked to count its headers. GetNextModelHeader advances the position, which
    // becomes null after the last one, and the header it returns is not needed.
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos; project.GetNextModelHeader(pos))
        ++count;
    EXPECT_EQ(count, 1);

    // The model opens: its document's header takes the read one's place.
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    // The pointer in read is not used from here on, because the project owned that header and has
    // now given it up.
    project.AddModelHeader(doc.GetHeader());
    EXPECT_EQ(project.FindModelHeader(path.c_str()), doc.GetHeader());
    // Saved under another name: the header is found at the new path only.
    CString renamed = CString(path.c_str()) + ".bis";
    // The project is not told of the new name. The lookup still follows it, so headers are matched
    // by their present path and not by the one they had when added.
    doc.SetPathName(renamed);
    EXPECT_EQ(project.FindModelHeader(path.c_str()), nullptr);
    renamed.MakeUpper();
    EXPECT_EQ(project.FindModelHeader(renamed), doc.GetHeader());
    doc.SetPathName(path.c_str());
    EXPECT_EQ(project.FindModelHeader(renamed), nullptr);
    count = 0;
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos; project.GetNextModelHeader(pos))
        ++count;
    EXPECT_EQ(count, 1);
    // The model closes: its header leaves the list.
    project.RemoveModelHeader(doc.GetHeader());
    EXPECT_EQ(project.FindModelHeader(path.c_str()), nullptr);
}

TEST_F(ProjectModelHeaders, AModelDeletedWhileListedLeavesTheWorkspaceProject)
{
    // The shared workspace project is used on purpose: the document is given no project of its own
    // to leave, yet its deletion must clear the list.
    CProject& project = GetWorkspaceProject();
    auto doc = std::make_unique<CMessageDoc>();
    // No such file exists. A path is enough for the header to be listed and found.
    doc->SetPathName("/m/gone.mcd");
    project.AddModelHeader(doc->GetHeader());
    ASSERT_EQ(project.FindModelHeader("/m/gone.mcd"), doc->GetHeader());
    doc.reset();
    EXPECT_EQ(project.FindModelHeader("/m/gone.mcd"), nullptr);
}

TEST_F(ProjectModelHeaders, AnObjectIsLocatedInAClosedModelOfTheKindAsked)
{
    const std::string path = SaveModel("m.mcd");
    CMessageDoc probe;
    probe.SetInteractive(FALSE);
    ASSERT_TRUE(probe.OnOpenDocument(path.c_str()));
    // The ids are copied as plain numbers while the model is loaded, since its objects must not be
    // used after ClearModel.
    const LONG clientId = probe.FindObject(CEntite::kTypeCode, "CLIENT")->GetId();
    const LONG produitId = probe.FindObject(CEntite::kTypeCode, "PRODUIT")->GetId();
    const LONG commandeId = probe.FindObject(CEntite::kTypeCode, "COMMANDE")->GetId();
    // probe itself lives until the end of the test, but once cleared it may not count among the
    // open models checked below.
    probe.ClearModel(FALSE);

    // kAny sets neither flag of the location, the other two set one each.
    enum Asked { kAny, kReferent, kSubscriber };
    struct Case {
        const char* name;
        Asked asked;
        BOOL found;
        LONG id;
        BOOL subscriber, referent;
        LONG sourceId;
        DWORD sourceKey;
        CString text;
    };
    const CString model(path.c_str());
    // Rows that expect no result stop at FALSE; their other fields are zero or empty and are not
    // compared. CLIENT is neither referent nor subscriber and is found by kAny alone. COMMANDE has
    // its own id but reports object 10 of model 77 as its source, with its name as text where the
    // others give the model's path.
    const Case cases[] = {
        {"CLIENT", kAny, TRUE, clientId, FALSE, FALSE, clientId, kModelKey, model},
        {"CLIENT", kReferent, FALSE},
        {"CLIENT", kSubscriber, FALSE},
        {"produit", kAny, TRUE, produitId, FALSE, TRUE, produitId, kModelKey, model},
        {"PRODUIT", kReferent, TRUE, produitId, FALSE, TRUE, produitId, kModelKey, model},
        {"PRODUIT", kSubscriber, FALSE},
        {"COMMANDE", kAny, TRUE, commandeId, TRUE, FALSE, 10, kSourceKey, "COMMANDE"},
        {"COMMANDE", kSubscriber, TRUE, commandeId, TRUE, FALSE, 10, kSourceKey, "COMMANDE"},
        {"COMMANDE", kReferent, FALSE},
        {"ABSENT", kAny, FALSE},
    };
    // The project has no entries and no headers, so the answers have to come from the file named
    // in the call.
    const CProject project;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " asked " + std::to_string(c.asked));
        CObjectLocation location;
        // These flags are both question and answer. "produit" asked with kAny goes in with both
        // FALSE and comes back with bReferent TRUE, so a location must not be reused for the next
        // lookup without being reset.
        location.bReferent = c.asked == kReferent;
        location.bSubscriber = c.asked == kSubscriber;
        ASSERT_EQ(project.LocateObjectInModel(model, CEntite::kTypeCode, c.name, location), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(location.lObjectId, c.id);
        EXPECT_EQ(location.dwModelKey, kModelKey);
        EXPECT_EQ(location.bSubscriber, c.subscriber);
        EXPECT_EQ(location.bReferent, c.referent);
        EXPECT_EQ(location.lSourceObjectId, c.sourceId);
        EXPECT_EQ(location.dwSourceModelKey, c.sourceKey);
        EXPECT_EQ(location.strText, c.text);
    }
    // The models read for the lookups are gone again (the sanitizer tells a
    // leak), none stays open, and the file is free to be written.
    EXPECT_TRUE(CMessageDoc::GetOpenModels().empty());
    CFile file;
    // Opening for writing with exclusive sharing would fail if a lookup had left its own handle on
    // the file.
    EXPECT_TRUE(file.Open(model, CFile::modeReadWrite | CFile::shareExclusive));
    CObjectLocation location;
    // A model file that does not exist counts as an object not found.
    EXPECT_FALSE(project.LocateObjectInModel(m_dir.File("missing.mcd").c_str(), CEntite::kTypeCode, "CLIENT", location));
}

} // namespace
