#pragma once
// A logical model of tables built in code for the rebuild of its referential
// links, with the assistant's answers and the message boxes recorded.

#include "TransformDialogDouble.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "transform/ReferenceRebuild.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vtest {

// A logical model of tables built in code, the assistant answered by the
// test and the message boxes recorded.
struct ReferenceTables {
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    vtest::TransformDialogDouble dialogs;
    std::vector<CString> boxes;
    int answer = IDYES;
    int match = CReverseReferences::kNoAffix;
    BOOL keepCodes = TRUE;
    MessageBoxHandler previous;

    ReferenceTables()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        dialogs.reverseReferences = [this](int& m, BOOL& k) {
            m = match;
            k = keepCodes;
            return TRUE;
        };
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answer;
        });
    }
    ~ReferenceTables() { SetMessageBoxHandler(previous); }

    // A table with its attributes; the first `keyed` form its primary key
    // (none at all when -1).
    CTable* Table(const char* name, std::initializer_list<const char*> attributes, int keyed = 1)
    {
        CTable* table = vtest::AddTable(doc, name);
        std::vector<CAttribut*> key;
        for (const char* attribute : attributes) {
            CAttribut* made = vtest::AddAttribute(doc, table, attribute);
            if (static_cast<int>(key.size()) < keyed)
                key.push_back(made);
        }
        if (keyed >= 0)
            vtest::AddKey(doc, table, key);
        return table;
    }
    // The view the rebuild is made for, without a window.
    int Run(BOOL askConfirmation = FALSE)
    {
        CDiagramState diagram(&doc);
        return CReverseReferences(&diagram, FALSE).Run(askConfirmation);
    }
    // "NAME CHILD.COLUMN->PARENT.COLUMN ..." of every link in model order.
    std::vector<std::string> Links()
    {
        CObList links;
        doc.CollectObjectsOfType(CPatteCle::kTypeCode, &links);
        std::vector<std::string> texts;
        for (POSITION pos = links.GetHeadPosition(); pos;) {
            auto* link = static_cast<CPatteCle*>(links.GetNext(pos));
            std::string text = link->GetName().ToUtf8();
            for (int p = link->GetFirstCouplePosition(); p >= 0;) {
                CCoupleAttributs* couple = link->GetNextCouple(p);
                text += " " + couple->GetForeignKeyAttribute()->GetName().ToUtf8() + "->" +
                        couple->GetReferencedAttribute()->GetName().ToUtf8();
            }
            texts.push_back(text);
        }
        return texts;
    }
    static std::vector<std::string> Names(const CTable* table)
    {
        std::vector<std::string> names;
        for (int p = table->GetFirstAttributePos(); p >= 0;)
            names.push_back(table->GetNextAttribute(p)->ShortName().ToUtf8());
        return names;
    }
};

} // namespace vtest
