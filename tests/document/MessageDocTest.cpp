// The model document as a container: what a new one holds, closing a model
// that cannot be saved where it is, the shared transformation record and the
// generator options.

#include "support/TestSupport.h"

#include "document/MessageDoc.h"
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "foundation/DataObject.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"
#include "support/model/DocumentDialogDouble.h"

#include <gtest/gtest.h>

namespace {

// Answers message boxes with one button and keeps their texts.
class AnsweredBoxes {
public:
    // The handler installed here captures `this`, so the object must stay where it was built until
    // its destructor has run.
    explicit AnsweredBoxes(int answer)
    {
        // SetMessageBoxHandler returns the handler it replaces; keeping it lets the destructor put
        // it back.
        m_previous = SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
            texts.push_back(request.text);
            return answer;
        });
    }
    // Puts back the handler found at construction, so nested instances must end in the reverse
    // order of their creation.
    ~AnsweredBoxes() { SetMessageBoxHandler(m_previous); }
    std::vector<CString> texts;

private:
    MessageBoxHandler m_previous;
};

} // namespace

TEST(MessageDoc, NewDocumentDefaults)
{
    vtest::IsolatedSettings settings;
    // Read before the document is built, so the creation time can only be equal or later, even
    // within the same second.
    const CTime before = CTime::GetCurrentTime();
    CMessageDoc doc;
    EXPECT_EQ(doc.GetFileVersion(), 142);
    EXPECT_EQ(doc.GetModelKind(), CMessageDoc::kConceptual);
    EXPECT_EQ(doc.GetVersionText(), "1");
    EXPECT_GE(doc.GetCreationTime().GetTime(), before.GetTime());
    EXPECT_EQ(doc.GetModificationTime().GetTime(), doc.GetCreationTime().GetTime());
    EXPECT_EQ(doc.GetObjectCount(), 0);
    EXPECT_EQ(doc.GetFirstFigurePosition(), nullptr);
    EXPECT_EQ(doc.GetPageLayout(1), 8233);
    EXPECT_EQ(doc.GetPageLayout(2), 311);
    EXPECT_EQ(doc.GetPageLayout(3), 8161);
    EXPECT_EQ(doc.GetNextTransformCode(), 1);
    EXPECT_EQ(doc.GetExchangeDocument(), -1);
    EXPECT_EQ(doc.GetHeader()->GetDocument(), &doc);
    EXPECT_NE(doc.GetTransformation(), nullptr);
    EXPECT_EQ(doc.GetOptionsMLDR()->GetNameMaxLength(), 32);

    // GetPathOrTitle is followed through its three answers: empty with neither set, the title
    // while there is no path, and the path once there is one, although the title is still set.
    EXPECT_EQ(doc.GetPathOrTitle(), "");
    doc.SetBaseTitle("MCD1");
    EXPECT_EQ(doc.GetPathOrTitle(), "MCD1");
    doc.SetPathName("/tmp/modele.mcd");
    EXPECT_EQ(doc.GetPathOrTitle(), "/tmp/modele.mcd");
}

TEST(MessageDoc, ClosingAModelThatCannotBeSavedOffersAnotherFile)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string held = dir.File("held.mcd");
    vtest::WriteAll(held, "x");
    // The file dialog chooses `chosen`, or is cancelled when it is empty.
    std::string chosen;
    int pathRequests = 0;
    vtest::DocumentDialogDouble dialogs;
    // Stands in for the file dialog. FALSE means cancelled and leaves `path` untouched; the
    // counter shows whether SaveModified got as far as asking for a file.
    dialogs.fileToSave = [&](const CString&, const CString&, const CString&, CString& path, int&) {
        ++pathRequests;
        if (chosen.empty())
            return FALSE;
        path = CString(chosen.c_str());
        return TRUE;
    };

    // Each row gives the state of the model, the button pressed and what SaveModified must leave
    // behind. In the second row the model is locked, Yes is answered and copie.mcd is chosen: the
    // result is TRUE, nothing is discarded, the lock is gone and one path was requested. In the
    // third, No also returns TRUE, but the changes count as discarded, the lock stays and no path
    // is requested.
    const struct {
        const char* what;
        bool locked;
        bool fileHeld;
        int answer;
        const char* copy; // the file chosen to save elsewhere
        BOOL result;
        BOOL discarded;
        bool stillLocked;
        int pathRequests;
    } cases[] = {
        {"protected, save elsewhere, no file chosen", true, false, IDYES, "", FALSE, FALSE, true, 1},
        {"protected, saved elsewhere", true, false, IDYES, "copie.mcd", TRUE, FALSE, false, 1},
        {"protected, close without saving", true, false, IDNO, "", TRUE, TRUE, true, 0},
        {"protected, cancel", true, false, IDCANCEL, "", FALSE, FALSE, true, 0},
        {"held by another user, cancel", false, true, IDCANCEL, "", FALSE, FALSE, false, 0},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the hold on the file ends with its own case.
        CFile other;
        if (c.fileHeld) {
            // The second handle forbids writing by others, so the model cannot be saved to its own
            // path although it is not locked.
            ASSERT_TRUE(other.Open(held.c_str(), CFile::modeRead | CFile::shareDenyWrite));
        }
        CMessageDoc doc;
        doc.SetPathName(held.c_str());
        doc.SetLocked(c.locked);
        doc.SetModifiedFlag(TRUE);
        pathRequests = 0;
        // An empty `copy` leaves `chosen` empty, which the dialog double answers as a cancel.
        chosen = *c.copy ? dir.File(c.copy) : std::string();
        AnsweredBoxes boxes(c.answer);
        EXPECT_EQ(doc.SaveModified(), c.result) << c.what;
        // Must stop the test on failure, because texts[0] is read just below. More boxes may
        // follow the first, hence "at least one".
        ASSERT_GE(boxes.texts.size(), 1u) << c.what;
        EXPECT_GE(boxes.texts[0].Find("held.mcd"), 0) << c.what;
        EXPECT_GE(boxes.texts[0].Find("un autre nom"), 0) << c.what;
        EXPECT_EQ(doc.GetChangesDiscarded(), c.discarded) << c.what;
        EXPECT_EQ(doc.IsLocked(), c.stillLocked ? TRUE : FALSE) << c.what;
        EXPECT_EQ(pathRequests, c.pathRequests) << c.what;
        if (*c.copy) {
            // A file with content at the chosen path proves that the model was really written
            // there, not merely that the call returned TRUE.
            EXPECT_FALSE(vtest::ReadAll(chosen).empty()) << c.what;
        }
        doc.SetModifiedFlag(FALSE);
    }

    // A model that can be saved is asked about as usual.
    CMessageDoc doc;
    doc.SetBaseTitle("MCD1");
    doc.SetModifiedFlag(TRUE);
    // With No as the answer, SaveModified still returns TRUE: closing may go on, and the document
    // records that its changes were dropped.
    AnsweredBoxes boxes(IDNO);
    EXPECT_TRUE(doc.SaveModified());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Enregistrer les changements sur MCD1?");
    EXPECT_TRUE(doc.GetChangesDiscarded());
}

TEST(MessageDoc, ALinkedTransformationRecordOutlivesOneOfItsDocuments)
{
    vtest::IsolatedSettings settings;
    // On the heap, so that the test can delete it while `target` is still alive.
    auto* source = new CMessageDoc;
    CMessageDoc target;
    CTransformationMCDMLD* record = source->GetTransformation();
    record->sourceDocument = source;
    record->targetDocument = &target;
    // Must be fetched before SetTransformation puts the shared record in its place; afterwards the
    // test could no longer reach the old one to delete it.
    CTransformationMCDMLD* own = target.GetTransformation();
    target.SetTransformation(record);
    delete own;
    // Deleting one end clears only that end's pointer in the record. The record itself has to
    // survive, since `target` still uses it.
    delete source;
    EXPECT_EQ(record->sourceDocument, nullptr);
    EXPECT_EQ(record->targetDocument, &target); // still usable; the target deletes it
}

TEST(MessageDoc, GeneratorOptionsByChoice)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    // Choice 2 has two options. The option numbers all differ because the collected map is keyed
    // by option alone, so equal numbers under two choices would fall together.
    const struct {
        WORD choice, option;
    } options[] = {{1, 3}, {2, 1}, {2, 7}, {4, 2}};
    for (const auto& o : options)
        doc.SetGeneratorOption(o.choice, o.option, new CExtendedAttributeItem);
    CMapWordToOb found;
    // Choice 0 collects the options of every choice.
    doc.CollectGeneratorOptions(0, &found);
    EXPECT_EQ(found.GetCount(), 4);
    // The same map is passed again with four entries in it; a count of 2 shows that the call
    // empties it before filling it.
    doc.CollectGeneratorOptions(2, &found);
    EXPECT_EQ(found.GetCount(), 2);
    CObject* item = nullptr;
    EXPECT_TRUE(found.Lookup(7, item));
    // Removes options 1 and 7, which leaves option 3 of choice 1 and option 2 of choice 4.
    doc.DeleteGeneratorOptions(2);
    doc.CollectGeneratorOptions(0, &found);
    EXPECT_EQ(found.GetCount(), 2);
}

// The volume is the sum of size times occurrences, shown in thousands with a space between groups
// of three digits. TRUE takes the estimated sizes, FALSE the calculated ones.
TEST(MessageDoc, VolumesAndDomainReplacement)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString("0")); // no entity, no relationship
    auto add = [&](WORD type, DWORD estimated, DWORD occurrences, const char* domain) {
        auto* object = new CDataObject;
        object->SetTypeCode(type);
        object->SetEstimatedSize(estimated);
        // Twice the estimate, so that the two volumes cannot be mistaken for each other.
        object->SetCalculatedSize(estimated * 2);
        object->SetOccurrences(occurrences);
        object->SetDomaine(domain);
        doc.AddObject(object);
    };
    // 1000 x 999 = 999 000, shown as 999: a kilobyte is 1000 here, as dividing by 1024 would give
    // about 975.
    add(1, 1000, 999, "MONTANT"); // 999 kilobytes
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString("999"));
    // Brings the sum to exactly 1 000 000, the first value that needs a group separator.
    add(2, 1000, 1, "MONTANT");
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString("1 000"));
    // Adds 1 233 567 000 to 1 000 000, giving 1 234 567 thousands. The calculated volume is double
    // that, 2 469 134 000, which no longer fits a signed 32-bit integer.
    add(1, 1000, 1233567, "DATE");
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString("1 234 567"));
    EXPECT_EQ(doc.FormatModelVolume(FALSE), CString("2 469 134"));
    add(5, 1000, 7, "MONTANT"); // tables count only in logical models
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString("1 234 567"));
    // For this kind the volume is an empty text, not "0".
    doc.SetModelKind(4);
    EXPECT_EQ(doc.FormatModelVolume(TRUE), CString());

    EXPECT_EQ(doc.ReplaceDomainName("MONTANT", "MONTANT"), 0);
    EXPECT_EQ(doc.GetUndoBlock(), nullptr); // no block for equal names
    // The three are the objects of types 1, 2 and 5; the one with domain DATE is left alone. A
    // second call finds no MONTANT any more and returns 0.
    EXPECT_EQ(doc.ReplaceDomainName("MONTANT", "SOMME"), 3);
    EXPECT_EQ(doc.ReplaceDomainName("MONTANT", "SOMME"), 0);
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
}
