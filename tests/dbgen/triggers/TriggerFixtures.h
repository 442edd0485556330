#pragma once
// A small sales model for the trigger generation: CLIENT <- COMMANDE <-
// LIGNE <- LIVRAISON (on LIGNE's two key columns) and a table ISOLE that
// nothing references; a driver built in the test, whose sections hold short
// marker texts; the message boxes recorded.

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/triggers/GenerationTriggers.h"
#include "diagram/VuePartielle.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/CodeItem.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {

struct TriggerModel {
    IsolatedSettings settings;
    CMessageBoxRecorder boxes;
    CMessageDoc doc;
    CDriverSGBD driver;
    CTable* client = nullptr;
    CTable* commande = nullptr;
    CTable* ligne = nullptr;
    CTable* livraison = nullptr;
    CTable* isole = nullptr;
    CPatteCle* commandeClient = nullptr;
    CPatteCle* ligneCommande = nullptr;
    CPatteCle* livraisonLigne = nullptr;

    TriggerModel()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        auto* main = new CVuePartielle("VENTES");
        main->SetId(1);
        doc.AddSubModel(main);
        client = Table("CLIENT", {"NUM_CLIENT", "NOM"}, 1);
        commande = Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT"}, 1);
        ligne = Table("LIGNE", {"NUM_COMMANDE", "NUM_LIGNE"}, 2);
        livraison = Table("LIVRAISON", {"NUM_LIVRAISON", "L_COMMANDE", "L_LIGNE"}, 1);
        isole = Table("ISOLE", {"CODE"}, 1);
        commandeClient = AddLink(doc, commande, client, {{Attr(commande, 1), Attr(client, 0)}}, "FK_CLIENT");
        ligneCommande = AddLink(doc, ligne, commande, {{Attr(ligne, 0), Attr(commande, 0)}}, "FK_COMMANDE");
        livraisonLigne = AddLink(doc, livraison, ligne,
                                 {{Attr(livraison, 1), Attr(ligne, 0)}, {Attr(livraison, 2), Attr(ligne, 1)}},
                                 "FK_LIGNE");
        // The texts read generated names: these differ from the model names where it shows.
        for (CTable* table : {client, commande, ligne, livraison, isole}) {
            table->SetGeneratedName(table->GetName());
            for (int position = table->GetFirstAttributePos(); position >= 0;) {
                CAttribut* attribute = table->GetNextAttribute(position);
                attribute->SetGeneratedName(attribute->ShortName());
            }
        }
        client->SetGeneratedName("CLIENTS");
    }

    // The first `keyed` attributes make the key; none at all for -1.
    CTable* Table(const char* name, std::initializer_list<const char*> attributes, int keyed)
    {
        CTable* table = AddTable(doc, name);
        std::vector<CAttribut*> key;
        for (const char* attribute : attributes) {
            CAttribut* made = AddAttribute(doc, table, attribute);
            made->SetDataType(kDataTypeCharacter);
            if (static_cast<int>(key.size()) < keyed)
                key.push_back(made);
        }
        if (keyed >= 0)
            AddKey(doc, table, key);
        return table;
    }
    static CAttribut* Attr(CTable* table, int index) { return table->GetAttributeAt(index); }

    void Section(int list, WORD id, const CString& text)
    {
        if (CBlocDriverSGBD* existing = driver.FindSection(list, id)) {
            existing->SetText(text);
            return;
        }
        auto* section = new CBlocDriverSGBD(id, 0);
        section->SetText(text);
        driver.AddSection(list, section);
    }
    void Item(int kind, WORD condition, const CString& name, const CString& code)
    {
        auto* item = new CCodeItem;
        item->SetName(name);
        item->SetCode(code);
        item->SetCondition(condition);
        driver.GetCodeItemList(kind).AddTail(item);
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes.MessageBoxes())
            texts.push_back(box.text.ToUtf8());
        return texts;
    }
};

// A generator on the model's document and driver, as a run sets it up.
inline void Prepare(CGenerationTriggers& generation, TriggerModel& model)
{
    generation.m_pDocument = &model.doc;
    generation.m_pDriver = &model.driver;
    generation.m_strDatabaseName = "VENTES";
}

} // namespace vtest
