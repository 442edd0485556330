// Deleting a parent's key asks nothing in either mode: no message box and
// no dialog shows.

#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/TestDriver.h"
#include "support/model/RelationalDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The two modes differ in what happens to the links that rest on the deleted key: mode 2 removes
// them with their foreign keys, copied columns and indexes, while mode 1 keeps them all.
TEST(ReferentialLink, DeletingTheParentKeyWithoutQuestions)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver; // neither mode asks
    vtest::RelationalDialogDouble dialogs;
    for (WORD mode : {WORD(2), WORD(1)}) {
        SCOPED_TRACE(mode);
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        CTable* parent = vtest::AddTable(doc, "P");
        CClePrimaire* key = vtest::AddKey(doc, parent, {vtest::AddAttribute(doc, parent, "ID")});
        CTable* child = vtest::AddTable(doc, "C");
        vtest::AddKey(doc, child, {vtest::AddAttribute(doc, child, "NO")});
        vtest::DrawLink(doc, child, parent);
        // Drawn twice on purpose: each link copies the parent's key column, so the child has its
        // own column plus two, 3 in all.
        vtest::DrawLink(doc, child, parent);
        ASSERT_EQ(child->GetAttributeCount(), 3);
        doc.DeleteObject(key, static_cast<SHORT>(mode));
        EXPECT_EQ(parent->GetPrimaryKey(), nullptr);
        // Mode 2 leaves 0 links and 1 column; mode 1 leaves 2 links and 3 columns.
        const int links = mode == 2 ? 0 : 2;
        EXPECT_EQ(parent->GetReferencingLinkCount(), links);
        EXPECT_EQ(child->GetForeignKeyCount(), links);
        EXPECT_EQ(child->GetAttributeCount(), 1 + links) << "the copied key columns go with their links";
        EXPECT_EQ(child->GetIndexCount(), links);
    }
    // Checked after the loop, so both modes are covered.
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(driver.DialogsShown().empty());
    EXPECT_TRUE(driver.MessageBoxes().empty());
}
