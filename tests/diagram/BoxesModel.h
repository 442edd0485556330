#pragma once
// The model of the box tests, shared by the figure and the picture tests.

#include "diagram/StyleTables.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "records/OptionsAffichage.h"

#include <gtest/gtest.h>

#include <utility>

namespace vtest {

// A model with an entity of three properties, a relationship in relief, a
// table in relief with its key, index and attributes, and an SQL view with
// one column, every box fitted to its rows.
inline void BuildBoxesModel(CMessageDoc& doc)
{
    doc.SetInteractive(FALSE);
    auto* main = new CVuePartielle("Principal");
    main->SetId(1);
    doc.AddSubModel(main);
    doc.SetCurrentSubModelCode(1);
    auto* options = new COptionsAffichage;
    for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
        options->SetOption(n, 0);
    for (int n : {1, 4, 11, 12, 13, 14, 15, 16, 17, 21})
        options->SetOption(n, 1);
    main->SetOwnDisplayOptions(options);

    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    doc.AddObject(entity);
    for (const char* name : {"CODE", "NOM", "VILLE"}) {
        auto* property = new CPropriete;
        property->SetName(CString("CLIENT.") + name);
        doc.AddObject(property);
        entity->InsertProperty(-1, property);
        property->SetOwnerCode(entity);
        property->SetIdentifier(CString(name) == "CODE");
    }
    auto* relation = new CRelation;
    relation->SetName("PASSER_1");
    doc.AddObject(relation);
    CTable* table = AddTable(doc, "COMMANDE");
    CAttribut* number = AddAttribute(doc, table, "NUMERO");
    CAttribut* date = AddAttribute(doc, table, "DATE_CDE");
    AddAttribute(doc, table, "MONTANT")->SetDataType(373);
    AddKey(doc, table, {number});
    AddIndex(doc, table, "I_DATE", {date});
    auto* view = AddTable<CVueSQL>(doc, "V_COMMANDES", new CVueSQL);
    auto* column = new CAttribut;
    column->SetName("V_COMMANDES.NUMERO");
    column->SetDataType(365);
    column->SetLength(8);
    doc.AddObject(column);
    view->InsertAttribute(-1, column);
    column->SetTable(view);

    const std::pair<CMessageObject*, CRect> boxes[] = {{entity, CRect(20, 20, 80, 70)},
                                                       {relation, CRect(220, 30, 280, 80)},
                                                       {table, CRect(20, 150, 80, 200)},
                                                       {view, CRect(220, 150, 280, 200)}};
    for (const auto& [object, rect] : boxes) {
        CFigure* figure = main->AddFigure(object, FALSE);
        ASSERT_NE(figure, nullptr);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        if (object == relation || object == table) {
            // In relief: the bevel, the engraved separators.
            CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
            style->m_nRelief = object == relation ? 2 : 3;
            figure->SetStyle(style);
        }
    }
    main->SyncAllItemFigures(); // the rows, then every box fits itself
}

} // namespace vtest
