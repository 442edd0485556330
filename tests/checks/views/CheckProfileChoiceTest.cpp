// "&Voir..." of the generations' check profile: the sheet edits a copy,
// which replaces the library's profile, and is saved, only after OK with
// changes under the library's reservation.

#include "checks/views/CheckProfileChoice.h"
#include "document/CheckProfileDialogHost.h"
#include "document/ListControles.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

namespace {

// The library is borrowed, not owned. Each case points it at a local declared before the frame, so
// the list outlives the frame that hands it out.
class LibraryFrame : public vtest::BubbleFrame {
public:
    CListControles* GetControles() const override { return library; }
    CListControles* library = nullptr;
};

// Changes the copy's description and answers as told.
class SheetDouble : public CCheckProfileDialogHost {
public:
    INT_PTR ChooseProfile(CListControles&, WORD, BOOL, CControle*& chosen) override
    {
        chosen = nullptr;
        return IDCANCEL;
    }
    INT_PTR EditProfile(WORD modelKind, CControle& profile, BOOL editable, BOOL& changed) override
    {
        kind = modelKind;
        wasEditable = editable;
        // The description is written even when the answer will be Cancel, so the Cancel case shows
        // whether an abandoned edit reaches the library's own profile.
        if (editable)
            profile.SetDescription("Changée");
        changed = editable && answer == IDOK;
        return answer;
    }
    INT_PTR answer = IDOK;
    WORD kind = 0;
    BOOL wasEditable = FALSE;
};

} // namespace

TEST(CheckProfileView, TheCopyReplacesTheProfileOnlyAfterOkUnderTheReservation)
{
    struct Case {
        const char* name;
        BOOL heldElsewhere;
        INT_PTR answer;
        // Whether the new description must be found both in memory and in the file.
        BOOL kept;
    };
    const Case cases[] = {
        {"OK", FALSE, IDOK, TRUE},
        {"Cancel", FALSE, IDCANCEL, FALSE},
        {"another user holds the library", TRUE, IDOK, FALSE},
    };
    for (const Case& c : cases) {
        vtest::IsolatedSettings settings;
        vtest::TempDir dir;
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirCheckProfiles), CString(dir.Path().c_str()));
        // Boxes are answered at once so that none can stop the run. The former handler is put back
        // at the end of the pass.
        const MessageBoxHandler previousBoxes = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        CListControles library;
        library.CreateDefaults();
        ASSERT_TRUE(library.Save());
        LibraryFrame frame;
        frame.library = &library;
        SheetDouble sheet;
        sheet.answer = c.answer;
        CCheckProfileDialogHost* previous = SetCheckProfileDialogHost(&sheet);
        CFile* theirs = nullptr;
        // This process takes the lock in place of the other user. In the other cases the pointer
        // stays null and is passed so to the release.
        if (c.heldElsewhere)
            ASSERT_EQ(AcquireFileLock(CListControles::GetLibraryPath(), theirs), 0);

        // The same pointer is read after the call, so the test needs the replacement to change
        // this object's contents rather than swap the object.
        CControle* profile = library.FindControle("Cohérence", 3);
        ViewCheckProfile(profile, 3);
        EXPECT_EQ(sheet.kind, 3) << c.name;
        EXPECT_EQ(sheet.wasEditable, !c.heldElsewhere) << c.name;
        // With the library held elsewhere the answer is still OK, but the sheet is not editable,
        // so "Contrôle standard" must remain.
        const CString expected = c.kept ? "Changée" : "Contrôle standard";
        EXPECT_EQ(profile->GetDescription(), expected) << c.name;
        ReleaseFileLock(theirs);
        CListControles saved;
        ASSERT_TRUE(saved.Load());
        EXPECT_EQ(saved.FindControle("Cohérence", 3)->GetDescription(), expected) << c.name << ": the file";
        // The other user's lock is already released here, so a lock found now would be one that
        // the view left behind.
        EXPECT_FALSE(IsFileLocked(CListControles::GetLibraryPath(), FALSE)) << c.name;

        SetCheckProfileDialogHost(previous);
        SetMessageBoxHandler(previousBoxes);
    }
}
