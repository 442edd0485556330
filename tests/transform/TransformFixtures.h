#pragma once
// Conceptual models built in code and the logical models generated from
// them, shared by the transformation tests.

#include "document/MessageDoc.h"
#include "support/model/ConceptualFixtures.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace transform_test {

// A conceptual model of its own, built in code.
struct OwnedModel {
    CMessageDoc ownedDoc;
};
struct Conceptual : OwnedModel, vtest::ConceptualBuilder {
    Conceptual() : vtest::ConceptualBuilder{ownedDoc} {}
    Conceptual(const Conceptual&) = delete;
    Conceptual& operator=(const Conceptual&) = delete;
};

// A logical model generated from a conceptual one; the message boxes of
// the run are recorded and take their default answer (No to a question).
struct Logical {
    CMessageDoc doc;
    CTransformationMCDMLD* run = nullptr;
    std::vector<std::string> boxes;
    MessageBoxHandler previous;

    Logical()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
    }
    ~Logical() { SetMessageBoxHandler(previous); }

    CString Generate(Conceptual& source, BOOL newModel = TRUE)
    {
        run = source.doc.GetTransformation();
        run->PrepareRun(&source.doc, &doc, newModel);
        return run->RunSteps();
    }
    CTable* Table(const char* name) { return DYNAMIC_DOWNCAST(CTable, doc.FindObject(5, name)); }
    CPatteCle* Link(const char* name) { return DYNAMIC_DOWNCAST(CPatteCle, doc.FindObject(9, name)); }

    // "NAME(A, B)", the short names in the table's order.
    std::string Columns(const char* name)
    {
        CTable* table = Table(name);
        if (!table)
            return "no table " + std::string(name);
        std::string text = table->GetName().ToUtf8() + "(";
        for (int p = table->GetFirstAttributePos(), n = 0; p >= 0; ++n) {
            CAttribut* attribute = table->GetNextAttribute(p);
            text += (n ? ", " : "") + attribute->ShortName().ToUtf8();
        }
        return text + ")";
    }
    // The primary key's full name and its columns.
    std::string Key(const char* name)
    {
        CTable* table = Table(name);
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        if (!key)
            return "no key";
        std::string text = key->GetName().ToUtf8() + "(";
        for (int k = 0; k < key->GetAttributeCount(); ++k)
            text += (k ? ", " : "") + key->GetAttribute(k)->ShortName().ToUtf8();
        return text + ")";
    }
    // "CHILD.COLUMN->PARENT.COLUMN, ..." of a link's couples.
    std::string Couples(const char* name)
    {
        CPatteCle* link = Link(name);
        if (!link)
            return "no link " + std::string(name);
        std::string text;
        for (int p = link->GetFirstCouplePosition(); p >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(p);
            text += (text.empty() ? "" : ", ") + couple->GetForeignKeyAttribute()->GetName().ToUtf8() + "->" +
                    couple->GetReferencedAttribute()->GetName().ToUtf8();
        }
        return text;
    }
    std::vector<std::string> Names(WORD typeCode)
    {
        CObList list;
        doc.CollectObjectsOfType(typeCode, &list);
        std::vector<std::string> names;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            names.push_back(static_cast<CMessageObject*>(list.GetNext(pos))->GetName().ToUtf8());
        return names;
    }
};

using Names = std::vector<std::string>;

// Every object of the model in order: type, name, codes; tables with their
// columns and key, links with their couples and rules.
inline std::string Snapshot(Logical& logical)
{
    std::string text;
    for (POSITION pos = logical.doc.GetFirstObjectPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, logical.doc.GetNext(pos));
        CString line;
        line.Format("%u %s %u/%u", object->GetTypeCode(), static_cast<LPCTSTR>(object->GetName()),
                    object->GetTransformCode(), object->GetTransformSubCode());
        text += line.ToUtf8();
        if (object->GetTypeCode() == 5) {
            const std::string name = object->GetName().ToUtf8();
            text += " " + logical.Columns(name.c_str()) + " " + logical.Key(name.c_str());
        } else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, object)) {
            const std::string name = link->GetName().ToUtf8();
            text += " " + logical.Couples(name.c_str()) + " " + std::to_string(link->GetDeletionRule()) +
                    (link->IsMandatory() ? " mandatory" : "");
        } else if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object)) {
            text += " " + std::to_string(attribute->GetLength()) + (attribute->IsMandatory() ? " mandatory" : "");
        }
        text += "\n";
    }
    return text;
}

} // namespace transform_test
