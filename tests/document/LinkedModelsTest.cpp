// Linked models: mailbox files between two model files, their delivery,
// reading and acknowledgement, and the windowless loading of another model.
#include "HeaderBytes.h"

#include "records/OptionsGenerales.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/DocTemplate.h"
#include "document/Mailbox.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace headerbytes;

namespace {

// The keys appear in the mailbox file names: notices for the source model with key 77 go to
// 1_77.abo.
constexpr DWORD kSourceKey = 77;
constexpr DWORD kOtherSourceKey = 88;
constexpr DWORD kSubscriberKey = 55;

// Leaves the subscriber's model key and path unset, because delivery is what fills them in. The
// notice is allocated on the heap since the pending list holds pointers.
CAbonnementReferent* MakeNotice(DWORD kind, LONG sourceObject, DWORD sourceKey, const char* sourcePath,
                                LONG subscriberObject)
{
    auto* notice = new CAbonnementReferent;
    notice->SetSource(kind, sourceObject, sourceKey, sourcePath);
    notice->SetSubscriberObjectId(subscriberObject);
    return notice;
}

// A notice with every field given.
void Fill(CAbonnementReferent& notice, DWORD kind, LONG sourceObject, DWORD sourceKey, const char* sourcePath,
          DWORD subscriberKey, const CString& subscriberPath, LONG subscriberObject)
{
    notice.SetSource(kind, sourceObject, sourceKey, sourcePath);
    notice.SetSubscriber(subscriberKey, subscriberPath);
    notice.SetSubscriberObjectId(subscriberObject);
}

// Each test gets its own mailbox folder under a temporary one. Message boxes receive the default
// answer for their type, and their texts are kept so that a test can check what was reported, or
// that nothing was.
class LinkedModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end matters: Mailbox() appends the file name directly.
        m_mailDir = m_dir.Path() + "/mail/";
        ::mkdir(m_mailDir.c_str(), 0755);
        ConfigureMailboxes(m_mailDir.c_str());
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_shown.push_back(request.text.ToUtf8());
            return DefaultMessageBoxAnswer(request.type);
        });
        // The tests count the messages shown, so the warning about new subscribers is switched
        // off.
        GetOptionsGenerales()->SetWarnNewSubscribers(FALSE);
    }
    // The handler captures the fixture and must not outlive it.
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    static void ConfigureMailboxes(const char* directory)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirMockups), CString(directory));
    }
    std::string Mailbox(const char* name) const { return m_mailDir + name; }
    static std::vector<CAbonnementReferent*> ReadBox(const std::string& path, CObList& holder)
    {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. After a failure the holder is still walked as it is.
        EXPECT_EQ(CMailbox::Read(path.c_str(), holder), CMailbox::kDone);
        // The vector points at the same notices as the holder. They stay valid until
        // CMailbox::DeleteAll(holder), and a holder that is not emptied would bring its old
        // notices into the next reading.
        std::vector<CAbonnementReferent*> notices;
        for (POSITION pos = holder.GetHeadPosition(); pos;)
            notices.push_back(static_cast<CAbonnementReferent*>(holder.GetNext(pos)));
        return notices;
    }
    // A source model (key 77) registering object 10, as its file `Src.mcd`.
    void MakeSource(CMessageDoc& doc)
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetModelKey(kSourceKey);
        // Notices about source object 10 find this registration; other ids find none.
        Register(*doc.GetHeader(), 1, "CLIENT", 10);
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    std::string m_mailDir;
    std::vector<std::string> m_shown;
    MessageBoxHandler m_previous;
};

} // namespace

// A mailbox name is the model kind, an underscore, the model key and an extension for the type of
// mailbox.
TEST_F(LinkedModels, MailboxNamesFollowKindAndStamp)
{
    EXPECT_EQ(CMailbox::PathOf(CMailbox::kSubscriberMailbox, 1, 77).ToUtf8(), Mailbox("1_77.abo"));
    // 4000000000 is above 2147483647, the largest signed 32-bit value. Printed as signed it would
    // come out as -294967296 and name another file.
    EXPECT_EQ(CMailbox::PathOf(CMailbox::kSourceMailbox, 4, 4000000000u).ToUtf8(), Mailbox("4_4000000000.ref"));
    EXPECT_EQ(CMailbox::PathOf(CMailbox::kMockupMailbox, 3, 9).ToUtf8(), Mailbox("3_9.lma"));
    // Without a folder configured, the program's own one in the user's data folder.
    ConfigureMailboxes("");
    EXPECT_EQ(CMailbox::PathOf(CMailbox::kSubscriberMailbox, 1, 77).ToUtf8(),
              m_settings.UserDir().Path() + "/maquettes/1_77.abo");
}

// The queue mixes two notices for key 77, one for key 88 and a null entry. Delivery sorts them by
// source key, passes over the null, and empties the queue.
TEST_F(LinkedModels, DeliveryWritesOneMailboxPerSourceAndStampsTheNotices)
{
    CMessageDoc subscriber;
    subscriber.SetModelKind(CMessageDoc::kConceptual);
    subscriber.SetModelKey(kSubscriberKey);
    subscriber.SetPathName(CString((m_dir.Path() + "/Abo.mcd").c_str()));
    CObList& pending = subscriber.GetHeader()->GetPendingSubscriptionNotices();
    pending.AddTail(MakeNotice(0, 10, kSourceKey, "/m/Src.mcd", 1));
    pending.AddTail(nullptr);
    pending.AddTail(MakeNotice(0, 20, kOtherSourceKey, "/m/Other.mcd", 2));
    pending.AddTail(MakeNotice(1, 11, kSourceKey, "/m/Src.mcd", 3));

    subscriber.DeliverSubscriptionNotices();
    EXPECT_TRUE(pending.IsEmpty());

    CObList holder;
    std::vector<CAbonnementReferent*> first = ReadBox(Mailbox("1_77.abo"), holder);
    ASSERT_EQ(first.size(), 2u);
    // Within a mailbox the notices keep their order in the queue, although one for another source
    // stood between them.
    EXPECT_EQ(first[0]->GetSourceObjectId(), 10);
    EXPECT_EQ(first[1]->GetKind(), 1u);
    EXPECT_EQ(first[1]->GetSubscriberObjectId(), 3);
    for (CAbonnementReferent* notice : first) {
        // MakeNotice left these two fields unset; the values come from the delivering model.
        EXPECT_EQ(notice->GetSubscriberModelKey(), kSubscriberKey);
        EXPECT_EQ(notice->GetSubscriberPath(), subscriber.GetPathName());
    }
    // Frees the notices and empties the holder, so the count of 1 just below covers the second
    // mailbox alone.
    CMailbox::DeleteAll(holder);
    EXPECT_EQ(ReadBox(Mailbox("1_88.abo"), holder).size(), 1u);
    CMailbox::DeleteAll(holder);
}

// A notice leaves the queue when it has been written to a mailbox and not before, so a failed
// delivery can be tried again later by the same call.
TEST_F(LinkedModels, NoticesStayQueuedWhenTheyCannotBeDelivered)
{
    CMessageDoc subscriber;
    subscriber.SetModelKey(kSubscriberKey);
    CObList& pending = subscriber.GetHeader()->GetPendingSubscriptionNotices();

    // No mailbox folder configured: the notice goes to the program's own one.
    ConfigureMailboxes("");
    pending.AddTail(MakeNotice(0, 10, kSourceKey, "/m/Src.mcd", 1));
    subscriber.DeliverSubscriptionNotices();
    EXPECT_TRUE(pending.IsEmpty());
    EXPECT_TRUE(FileExists((m_settings.UserDir().Path() + "/maquettes/1_77.abo").c_str()));

    // A mailbox that cannot be parsed is reported, left as it is, and the notice waits.
    pending.AddTail(MakeNotice(0, 10, kSourceKey, "/m/Src.mcd", 1));
    ConfigureMailboxes(m_mailDir.c_str());
    // Delivery appends to what is there, so it has to make sense of the existing file first.
    // Replacing an unreadable mailbox would destroy notices from other models.
    vtest::WriteAll(Mailbox("1_77.abo"), "not a mailbox");
    subscriber.DeliverSubscriptionNotices();
    // The failure shows in three ways: the notice is still queued, the file is unchanged byte for
    // byte, and one message names the mailbox.
    EXPECT_EQ(pending.GetCount(), 1);
    EXPECT_EQ(vtest::ReadAll(Mailbox("1_77.abo")), std::vector<unsigned char>({'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'i', 'l', 'b', 'o', 'x'}));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].find("1_77.abo"), std::string::npos);

    // Once the mailbox is readable again the notice goes.
    std::remove(Mailbox("1_77.abo").c_str());
    // No new notice is added here: the one written now is the one that waited.
    subscriber.DeliverSubscriptionNotices();
    EXPECT_TRUE(pending.IsEmpty());
    EXPECT_TRUE(FileExists(Mailbox("1_77.abo").c_str()));
}

// Reading and acknowledging are two steps. Reading applies the notices and remembers how many the
// mailbox held; acknowledging removes that many from its front, so whatever was appended in
// between stays.
TEST_F(LinkedModels, ReadingAppliesOnlyNoticesThatMatchAndAcknowledgingKeepsLaterOnes)
{
    CMessageDoc source;
    MakeSource(source);
    const std::string box = Mailbox("1_77.abo");
    CAbonnementReferent attach, unknownObject, otherModel;
    // Of the three notices the first matches. The second names object 99, which the model has not
    // registered, and the third carries model key 12345 although it lies in the mailbox of 77.
    Fill(attach, 0, 10, kSourceKey, "/m/Src.mcd", kSubscriberKey, "/m/Abo.mcd", 5);
    Fill(unknownObject, 0, 99, kSourceKey, "/m/Src.mcd", kSubscriberKey, "/m/Abo.mcd", 5);
    Fill(otherModel, 0, 10, 12345, "/m/Elsewhere.mcd", kSubscriberKey, "/m/Abo.mcd", 5);
    for (const CAbonnementReferent* notice : {&attach, &unknownObject, &otherModel})
        ASSERT_EQ(CMailbox::Append(box.c_str(), *notice), CMailbox::kDone);

    source.ReadSubscriberMailbox();
    // The count includes the two notices that were not applied. Counting just the applied one
    // would leave notices already dealt with in the mailbox after acknowledging.
    EXPECT_EQ(source.GetMailboxReadCount(CMailbox::kSubscriberMailbox), 3);
    CProjectObject* registration = source.GetHeader()->FindRegistrationById(10);
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->IsReferent());
    EXPECT_EQ(registration->GetSubscriptions().GetCount(), 1);
    // Reading again (the model reopened before a save) changes nothing.
    source.ReadSubscriberMailbox();
    // The same subscriber object is not added twice, which matters because the notices stay in the
    // mailbox until they are acknowledged.
    EXPECT_EQ(registration->GetSubscriptions().GetCount(), 1);

    // A notice delivered between the reading and the save stays.
    CAbonnementReferent late;
    // Key 56 is another subscriber, so this notice will add a second subscription and not pass for
    // a repeat of the first.
    Fill(late, 0, 10, kSourceKey, "/m/Src.mcd", kSubscriberKey + 1, "/m/Abo2.mcd", 6);
    ASSERT_EQ(CMailbox::Append(box.c_str(), late), CMailbox::kDone);
    // The mailbox holds 4 notices and the count is 3, so one is left: the late one, for subscriber
    // object 6.
    source.AcknowledgeSubscriberMailbox();
    EXPECT_EQ(source.GetMailboxReadCount(CMailbox::kSubscriberMailbox), 0);
    CObList holder;
    std::vector<CAbonnementReferent*> left = ReadBox(box, holder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetSubscriberObjectId(), 6);
    CMailbox::DeleteAll(holder);

    source.ReadSubscriberMailbox();
    source.AcknowledgeSubscriberMailbox();
    // Removing the last notice deletes the file too; no empty mailbox is left behind.
    EXPECT_FALSE(FileExists(box.c_str()));
    EXPECT_EQ(registration->GetSubscriptions().GetCount(), 2);
}

// A notice delivered while the last notices are being removed is never lost
// with the emptied mailbox: the deliverer waits for the removal to end and
// makes a new mailbox.
TEST_F(LinkedModels, NoticeDeliveredWhileTheMailboxIsRemovedSurvives)
{
    // The mailbox starts with a single notice, so removing one empties it and reaches the point
    // where the file itself is deleted.
    const std::string box = Mailbox("1_77.abo");
    CAbonnementReferent read, late;
    Fill(read, 0, 10, kSourceKey, "/m/Src.mcd", kSubscriberKey, "/m/Abo.mcd", 5);
    Fill(late, 0, 10, kSourceKey, "/m/Src.mcd", kSubscriberKey + 1, "/m/Abo2.mcd", 6);
    ASSERT_EQ(CMailbox::Append(box.c_str(), read), CMailbox::kDone);

    // Another workstation delivers just when the mailbox has been found
    // empty, trying again as long as the mailbox is held.
    static std::thread deliverer;
    static std::atomic<bool> delivered;
    static const CAbonnementReferent* notice;
    static std::string path;
    // The statics let the hook and the thread work without captures. They are set here and not
    // where they are declared, because a static's initial value would not come back if the test
    // ran twice in one process.
    delivered = false;
    notice = &late;
    path = box;
    CMailbox::s_beforeRemovalHook = [] {
        deliverer = std::thread([] {
            // Retries about once a millisecond until an append succeeds. The limit of 5000 keeps a
            // mailbox that is never released from hanging the test.
            for (int attempt = 0; attempt < 5000 && !delivered; ++attempt) {
                delivered = CMailbox::Append(path.c_str(), *notice) == CMailbox::kDone;
                if (!delivered)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // Gives the other thread up to about 300 ms to slip its notice in at the critical moment.
        // The wait must be limited: while the mailbox is held the append cannot succeed, and it is
        // released only after this hook has returned. Joining the thread here would block both.
        for (int wait = 0; wait < 300 && !delivered; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const CMailbox::Result removed = CMailbox::RemoveFirst(box.c_str(), 1);
    // Cleared before any other mailbox call. A second run of the hook would assign to a thread
    // that may still be joinable, which ends the program.
    CMailbox::s_beforeRemovalHook = nullptr;
    // The thread reads the local notice through a pointer, so it must have ended before the test
    // returns, and before its result and the mailbox are checked.
    if (deliverer.joinable())
        deliverer.join();
    EXPECT_EQ(removed, CMailbox::kDone);
    ASSERT_TRUE(delivered);
    CObList holder;
    std::vector<CAbonnementReferent*> left = ReadBox(box, holder);
    // The first notice is gone and the late one is there. Deleting the file after the append would
    // have left no mailbox at all.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetSubscriberObjectId(), 6);
    CMailbox::DeleteAll(holder);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(LinkedModels, SourceAndMockupMailboxes)
{
    CMessageDoc subscriber;
    // The logical kind gives the 3 at the front of the mailbox names below, as key 55 gives the
    // rest.
    subscriber.SetModelKind(CMessageDoc::kLogical);
    subscriber.SetModelKey(kSubscriberKey);
    CProjectObject* registration = Register(*subscriber.GetHeader(), 1, "CLIENT", 5);
    registration->AddSubscription(10, kSourceKey, "/m/Src.mcd");
    ASSERT_TRUE(registration->IsSubscribed());

    CAbonnementReferent removed;
    // In this mailbox the news travels the other way, from source to subscriber. Kind 1 tells that
    // the source side has ended the link, and subscriber object 5 leads to the registration to
    // change.
    removed.SetSource(1, 10, kSourceKey, "/m/Src.mcd");
    removed.SetSubscriber(kSubscriberKey, "/m/Abo.mlr");
    removed.SetSubscriberObjectId(5);
    ASSERT_EQ(CMailbox::Append(Mailbox("3_55.ref").c_str(), removed), CMailbox::kDone);
    subscriber.ReadSourceMailbox();
    EXPECT_EQ(subscriber.GetMailboxReadCount(CMailbox::kSourceMailbox), 1);
    // The subscription is dropped during reading, without waiting for an acknowledgement.
    EXPECT_FALSE(registration->IsSubscribed());

    // Mock-up notices: a relative path is skipped and not counted.
    const std::string mockup = m_dir.Path() + "/Ecran.maq";
    // In kind 2 notices this model stands as the source, with its key 55, and the mock-up file as
    // the subscriber. The path to link is therefore the subscriber path, and the object ids are 0.
    CAbonnementReferent linked, relative;
    Fill(linked, 2, 0, kSubscriberKey, "/m/Abo.mlr", 31, CString(mockup.c_str()), 0);
    Fill(relative, 2, 0, kSubscriberKey, "/m/Abo.mlr", 32, "Ecran2.maq", 0);
    for (const CAbonnementReferent* notice : {&relative, &linked})
        ASSERT_EQ(CMailbox::Append(Mailbox("3_55.lma").c_str(), *notice), CMailbox::kDone);
    subscriber.ReadMockupMailbox();
    EXPECT_EQ(subscriber.GetMailboxReadCount(CMailbox::kMockupMailbox), 1);
    EXPECT_TRUE(subscriber.GetHeader()->HasLinkedFile(CString(mockup.c_str())));
    EXPECT_FALSE(subscriber.GetHeader()->HasLinkedFile("Ecran2.maq"));
}

TEST_F(LinkedModels, SecondProcessSeesTheMailboxLock)
{
    const std::string box = Mailbox("1_77.abo");
    CAbonnementReferent notice;
    notice.SetSource(0, 10, kSourceKey, "/m/Src.mcd");
    ASSERT_EQ(CMailbox::Append(box.c_str(), notice), CMailbox::kDone);
    CFile held;
    // Exclusive sharing locks the mailbox against others for as long as this file object is open.
    ASSERT_TRUE(held.Open(box.c_str(), CFile::modeRead | CFile::shareExclusive));

    // Tries a read and an append from another process, as a second running program would. Both
    // results come back in the exit status: the tens hold the read, the units the append.
    const auto childResult = [&]() {
        const pid_t child = ::fork();
        if (child == 0) {
            CObList notices;
            const CMailbox::Result read = CMailbox::Read(box.c_str(), notices);
            const CMailbox::Result append = CMailbox::Append(box.c_str(), notice);
            ::_exit(read * 10 + append);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that was ended by a signal gives -1 and not a made-up result.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(childResult(), CMailbox::kNotOpened * 10 + CMailbox::kNotOpened);
    // The second child runs after this release and must succeed in both calls, which shows that
    // the lock caused the first refusal.
    held.Close();
    EXPECT_EQ(childResult(), CMailbox::kDone * 10 + CMailbox::kDone);
    CObList holder;
    // One notice from the start and one from the second child. The first child's append was
    // refused and left nothing in the file.
    EXPECT_EQ(ReadBox(box, holder).size(), 2u);
    CMailbox::DeleteAll(holder);
}

// The full exchange through files: the source is saved, the subscriber's save delivers a notice,
// opening the source applies it, and saving the source acknowledges it. The blocks end each
// model's life before the other is used, so the mailbox is the one link between them.
TEST_F(LinkedModels, SavingAndOpeningExchangeNoticesBetweenTwoModelFiles)
{
    const std::string sourcePath = m_dir.Path() + "/Src.mcd";
    const std::string subscriberPath = m_dir.Path() + "/Abo.mcd";
    {
        CMessageDoc source;
        MakeSource(source);
        ASSERT_TRUE(source.OnSaveDocument(sourcePath.c_str()));
    }
    {
        CMessageDoc subscriber;
        subscriber.SetModelKind(CMessageDoc::kConceptual);
        subscriber.SetModelKey(kSubscriberKey);
        CProjectObject* registration = Register(*subscriber.GetHeader(), 1, "CLIENT", 5);
        registration->AddSubscription(10, kSourceKey, sourcePath.c_str());
        // Saving delivers the notice for the subscription: the queue is empty afterwards and the
        // source's mailbox exists.
        ASSERT_TRUE(subscriber.OnSaveDocument(subscriberPath.c_str()));
        EXPECT_TRUE(subscriber.GetHeader()->GetPendingSubscriptionNotices().IsEmpty());
    }
    ASSERT_TRUE(FileExists(Mailbox("1_77.abo").c_str()));

    CMessageDoc source;
    ASSERT_TRUE(source.OnOpenDocument(sourcePath.c_str()));
    CProjectObject* registration = source.GetHeader()->FindRegistrationById(10);
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->IsReferent());
    // The mailbox is removed on saving and not on opening. Until then the new subscription exists
    // in memory only, and closing the model unsaved would otherwise lose the notice.
    ASSERT_TRUE(source.OnSaveDocument(sourcePath.c_str()));
    EXPECT_FALSE(FileExists(Mailbox("1_77.abo").c_str()));
}

TEST_F(LinkedModels, GetOrLoadModelReadsWithoutWindowsAndRefusesOldOrEmptyFiles)
{
    const std::string path = m_dir.Path() + "/Src.mcd";
    {
        CMessageDoc source;
        MakeSource(source);
        ASSERT_TRUE(source.OnSaveDocument(path.c_str()));
    }
    // Starts at a value the call does not give, so that 1 (read from a file) and 0 (already open,
    // as in a later test) are both seen to be written.
    int loaded = -1;
    CMessageDoc* model = CMessageDoc::GetOrLoadModel(path.c_str(), &loaded, TRUE);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(model->GetModelKey(), kSourceKey);
    EXPECT_NE(model->GetHeader()->FindRegistrationById(10), nullptr);
    EXPECT_TRUE(model->IsInteractive());
    // A model read from a file belongs to the caller, who clears and deletes it. One that was
    // already open must not be deleted.
    model->ClearModel(FALSE);
    delete model;
    EXPECT_TRUE(m_shown.empty());

    vtest::WriteAll(m_dir.Path() + "/Empty.mcd", "");
    // An empty file gives no model and no message, yet loaded is 1, so the caller has to test the
    // pointer and not this flag.
    EXPECT_EQ(CMessageDoc::GetOrLoadModel((m_dir.Path() + "/Empty.mcd").c_str(), &loaded, TRUE), nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(m_shown.empty());

    // The length 6 is given because the text contains a zero byte, at which a plain C string would
    // end. The first word is 0x0014 = 20, an old version; the later sample starts with 0xC8 = 200,
    // a newer one.
    vtest::WriteAll(m_dir.Path() + "/Old.mcd", std::string("\x14\x00rest", 6));
    EXPECT_EQ(CMessageDoc::GetOrLoadModel((m_dir.Path() + "/Old.mcd").c_str(), &loaded, TRUE), nullptr);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].find("Old.mcd"), std::string::npos);

    // A newer file fails silently; a missing one is reported only when asked.
    vtest::WriteAll(m_dir.Path() + "/New.mcd", std::string("\xC8\x00rest", 6));
    EXPECT_EQ(CMessageDoc::GetOrLoadModel((m_dir.Path() + "/New.mcd").c_str(), &loaded, TRUE), nullptr);
    EXPECT_EQ(CMessageDoc::GetOrLoadModel((m_dir.Path() + "/Missing.mcd").c_str(), &loaded, FALSE), nullptr);
    // Still the one message about the old file: neither the newer nor the missing file added any.
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(LinkedModels, AnOpenSourceModelIsFoundInAnyCaseAndTakesNoticesAtOnce)
{
    vtest::InstalledTemplates app;
    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), nullptr, nullptr);
    app.AddDocTemplate(kind);
    const std::string sourcePath = m_dir.Path() + "/Src.mcd";
    CMessageDoc source;
    MakeSource(source);
    source.SetPathName(CString(sourcePath.c_str()));
    // The template now lists a model that lives on the stack. It must be removed again before the
    // test ends, because the template outlives the model.
    kind->AddDocument(&source);

    CString otherCase(sourcePath.c_str());
    // The upper-case path does not exist as a file where names are case-sensitive, so the match
    // has to come from the list of open models. The same object is returned, with loaded at 0.
    otherCase.MakeUpper();
    int loaded = -1;
    EXPECT_EQ(CMessageDoc::GetOrLoadModel(otherCase, &loaded, TRUE), &source);
    EXPECT_EQ(loaded, 0);

    CMessageDoc subscriber;
    subscriber.SetModelKey(kSubscriberKey);
    subscriber.SetPathName(CString((m_dir.Path() + "/Abo.mcd").c_str()));
    subscriber.GetHeader()->GetPendingSubscriptionNotices().AddTail(MakeNotice(0, 10, kSourceKey, sourcePath.c_str(), 5));
    subscriber.DeliverSubscriptionNotices();
    // Delivery does not stop at the file: the open source reads its mailbox at once. The count
    // stays at 1 because the source has not acknowledged the notice yet.
    EXPECT_EQ(source.GetMailboxReadCount(CMailbox::kSubscriberMailbox), 1);
    EXPECT_TRUE(source.GetHeader()->FindRegistrationById(10)->IsReferent());
    kind->RemoveDocument(&source);
}

namespace {

// The sub-models that show an object, as the workspace's project reads them from each header.
class SubModelsOfObjects : public vtest::InstalledWorkspace {
public:
    std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD, const CString&) const override
    {
        // Headers are told apart by address, so each of the two models gets its own answer and any
        // other header gets an empty one.
        return header == subscriberHeader ? subscriberSubModels : std::vector<CString>{};
    }
    CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD, const CString&) const override
    {
        return header == sourceHeader ? CString("Principal") : CString();
    }
    const CDocumentHeader* sourceHeader = nullptr;
    const CDocumentHeader* subscriberHeader = nullptr;
    std::vector<CString> subscriberSubModels;
};

} // namespace

// The source and its copy have the same name but differ in the author, so the author shows whether
// the update took place. The copy must be changed in place, keep a figure in both sub-models, and
// leave nothing of the transfer behind.
TEST_F(LinkedModels, TheSubscriptionUpdateBringsTheSourceObjectIntoEachSubModelShowingItAndLeavesTheClipboard)
{
    vtest::InstalledTemplates app;
    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), nullptr, nullptr);
    app.AddDocTemplate(kind);
    // A clipboard of the test's own, empty at the start, so that model data left on it by the
    // update would be noticed.
    vtest::InstalledClipboard clipboard;
    const std::string sourcePath = m_dir.Path() + "/Src.mcd";
    CMessageDoc source;
    source.SetModelKind(CMessageDoc::kConceptual);
    source.SetModelKey(kSourceKey);
    source.SetPathName(CString(sourcePath.c_str()));
    kind->AddDocument(&source);
    auto* sourceView = new CVuePartielle("Principal");
    source.AddSubModel(sourceView);
    auto* followed = new CEntite;
    followed->SetName("CLIENT");
    followed->SetAuteur("Service clients");
    source.AddObject(followed);
    sourceView->AddFigure(followed, FALSE)->SetRect(40, 40, 140, 100);
    // A source is a model file: what it gives names it.
    ASSERT_TRUE(source.OnSaveDocument(CString(sourcePath.c_str())));

    CMessageDoc subscriber;
    subscriber.SetModelKind(CMessageDoc::kConceptual);
    subscriber.SetModelKey(kSubscriberKey);
    subscriber.SetPathName(CString((m_dir.Path() + "/Abo.mcd").c_str()));
    CVuePartielle* shown[2] = {new CVuePartielle("Vue 1"), new CVuePartielle("Vue 2")};
    auto* copy = new CEntite;
    copy->SetName("CLIENT");
    subscriber.AddObject(copy);
    // One object with a figure in each of two sub-models, so the update has more than one place to
    // bring it to.
    for (CVuePartielle* subModel : shown) {
        subscriber.AddSubModel(subModel);
        subModel->AddFigure(copy, FALSE)->SetRect(40, 40, 140, 100);
    }
    CProjectObject* registration = copy->FindRegistration();
    ASSERT_NE(registration, nullptr);
    registration->AddSubscription(followed->GetId(), kSourceKey, CString(sourcePath.c_str()));
    // Put on the list by hand, since the test builds the model in memory and the update works from
    // the subscribed registrations.
    subscriber.GetHeader()->GetSubscribedRegistrations().AddTail(registration);

    SubModelsOfObjects workspace;
    workspace.sourceHeader = source.GetHeader();
    workspace.subscriberHeader = subscriber.GetHeader();
    // The third name matches no sub-model of the subscriber. The update has to pass over it
    // without a message.
    workspace.subscriberSubModels = {"Vue 1", "Vue 2", "Vue disparue"};
    subscriber.UpdateSubscribedObjects();
    EXPECT_EQ(copy->GetAuteur(), CString("Service clients"));
    EXPECT_EQ(subscriber.FindObject(CEntite::kTypeCode, "CLIENT"), copy) << "no second object";
    for (CVuePartielle* subModel : shown)
        EXPECT_NE(subModel->FindFigureOf(copy, nullptr, nullptr), nullptr);
    EXPECT_FALSE(clipboard.IsFormatAvailable(CMessageDoc::GetClipboardFormat())) << "the user's clipboard stays";
    // The forced state must be off again in both models, or their later edits would be treated as
    // part of an update.
    EXPECT_FALSE(subscriber.IsForcedSubscription());
    EXPECT_FALSE(source.IsForcedSubscription());
    EXPECT_TRUE(m_shown.empty()) << (m_shown.empty() ? std::string() : m_shown[0]);
    // Empties the list without deleting the registration, which was added to it by hand above.
    subscriber.GetHeader()->GetSubscribedRegistrations().RemoveAll();
    // The source is on the stack and the template would otherwise keep a pointer to it.
    kind->RemoveDocument(&source);
}
