#pragma once
// The logical model VENTES, built through the model's own classes: the
// fixture tests/data/dbgen/ventes.mlr is this model saved (VentesModelTest
// checks that it still is, and makes it again with VANDREL_UPDATE_FIXTURES).
//
//   CLIENT     NUM_CLIENT counter key "Numéro client", NOM mandatory (also
//              the alternate key), CATEGORIE A/B/C, SOLDE DEC(12,2)
//              default 0 minimum 0
//   COMMANDE   NUM_COMMANDE key, DATE_COMMANDE (descending index),
//              NUM_CLIENT -> CLIENT: delete refused while orders exist,
//              key changes carried to the orders
//   LIGNE      NUM_COMMANDE -> COMMANDE (identifying, lines deleted with
//              their order) and NUM_LIGNE as key, PRODUIT, QUANTITE with
//              the Check rule "QUANTITE > 0", PRIX of the user type T_PRIX
//   LIVRAISON  NUM_LIVRAISON key, NUM_COMMANDE + NUM_LIGNE -> LIGNE, set
//              to null when the line goes
//   V_COMMANDES_CLIENT, an SQL view of the orders with their client

#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "diagram/VuePartielle.h"
#include "platform/core/DataTypes.h"

#include <utility>
#include <vector>

namespace vtest {

class VentesModel {
public:
    static constexpr DWORD kVarChar = 366;
    static constexpr DWORD kChar = 365;
    static constexpr DWORD kDecimal = 372;
    static constexpr DWORD kDate = 376;

    // Every object made at one fixed time, with a fixed model key: the same
    // maker always makes the same file.
    static constexpr std::int64_t kMadeAt = 1767603600; // 5 January 2026, 9:00 UTC

    explicit VentesModel(CMessageDoc& doc) : m_doc(doc)
    {
        CTime::SetFixedCurrentTime(kMadeAt);
        Build();
        CTime::SetFixedCurrentTime(0);
    }

    CTable* client = nullptr;
    CTable* commande = nullptr;
    CTable* ligne = nullptr;
    CTable* livraison = nullptr;
    CPatteCle* commandeClient = nullptr;
    CPatteCle* ligneCommande = nullptr;
    CPatteCle* livraisonLigne = nullptr;
    CUserType* prixType = nullptr;
    CVueSQL* view = nullptr;
    CRegleGestion* quantityRule = nullptr;

private:
    CTable* Table(const char* name, const char* label)
    {
        CTable* table = AddTable(m_doc, name);
        table->SetLibelle(CString(label));
        return table;
    }

    CAttribut* Attribute(CTable* table, const char* name, DWORD type, WORD length = 0, WORD decimals = 0)
    {
        CAttribut* attribute = AddAttribute(m_doc, table, name, length);
        attribute->SetDataType(type);
        attribute->SetDecimals(decimals);
        return attribute;
    }

    CClePrimaire* Key(CTable* table, const std::vector<CAttribut*>& members)
    {
        CClePrimaire* key = AddKey(m_doc, table, members);
        for (CAttribut* member : members)
            member->SetMandatory(TRUE);
        return key;
    }

    // The link with its couples and its foreign-key index, as the link tool leaves it.
    CPatteCle* Link(CTable* child, CTable* parent, const std::vector<std::pair<CAttribut*, CAttribut*>>& couples)
    {
        CPatteCle* link = AddLink(m_doc, child, parent, couples, CPatteCle::MakeNewName(&m_doc, parent->GetName()));
        link->CreateIndex();
        return link;
    }

    void Build()
    {
        m_doc.SetModelKind(CMessageDoc::kLogical);
        m_doc.SetInteractive(FALSE);
        auto* sub = new CVuePartielle("VENTES");
        sub->SetId(1);
        m_doc.AddSubModel(sub);
        m_doc.SetCurrentSubModelCode(1);
        m_doc.SetModelKey(0x56454E54);

        prixType = new CUserType;
        prixType->m_wCode = 1;
        m_doc.GetUserTypes()->SetLastCode(1);
        prixType->m_strName = "T_PRIX";
        prixType->m_strLabel = "Prix unitaire";
        prixType->m_wDataType = static_cast<WORD>(kDecimal);
        prixType->m_strLength = "10";
        prixType->m_strDecimals = "2";
        prixType = m_doc.GetUserTypes()->AddType(prixType);

        client = Table("CLIENT", "Clients de la société");
        CAttribut* numClient = Attribute(client, "NUM_CLIENT", kDataTypeInteger);
        numClient->SetCounter(TRUE);
        numClient->SetLibelle(CString("Numéro client"));
        CAttribut* nom = Attribute(client, "NOM", kVarChar, 40);
        nom->SetMandatory(TRUE);
        CAttribut* categorie = Attribute(client, "CATEGORIE", kChar, 1);
        for (const char* value : {"A", "B", "C"})
            categorie->AddCodedValue(new CValeurCodee(value, CString()));
        CAttribut* solde = Attribute(client, "SOLDE", kDecimal, 12, 2);
        solde->SetDefaultValue("0");
        solde->SetMinValue("0");
        Key(client, {numClient});
        CIndex* alternate = AddIndex(m_doc, client, "AK_CLIENT_NOM", {nom});
        alternate->SetAlternateKey(TRUE);
        alternate->SetUnique(TRUE);

        commande = Table("COMMANDE", "Commandes");
        CAttribut* numCommande = Attribute(commande, "NUM_COMMANDE", kDataTypeInteger);
        CAttribut* dateCommande = Attribute(commande, "DATE_COMMANDE", kDate);
        dateCommande->SetMandatory(TRUE);
        CAttribut* commandeClientKey = Attribute(commande, "NUM_CLIENT", kDataTypeInteger);
        commandeClientKey->SetMandatory(TRUE);
        Key(commande, {numCommande});
        AddIndex(m_doc, commande, "IDX_COMMANDE_DATE", {dateCommande}, 0);
        commandeClient = Link(commande, client, {{commandeClientKey, numClient}});
        commandeClient->SetDeletionRule(1);                // "Interdite si occ. fille"
        commandeClient->SetPrimaryKeyUpdateRestricted(FALSE); // "Modifie occ. filles"

        ligne = Table("LIGNE", "Lignes de commande");
        CAttribut* ligneCommandeKey = Attribute(ligne, "NUM_COMMANDE", kDataTypeInteger);
        CAttribut* numLigne = Attribute(ligne, "NUM_LIGNE", kDataTypeInteger);
        CAttribut* produit = Attribute(ligne, "PRODUIT", kVarChar, 30);
        produit->SetMandatory(TRUE);
        CAttribut* quantite = Attribute(ligne, "QUANTITE", kDataTypeInteger);
        quantite->SetMandatory(TRUE);
        CAttribut* prix = Attribute(ligne, "PRIX", kDecimal, 10, 2);
        prix->SetUserType(prixType->m_wCode);
        Key(ligne, {ligneCommandeKey, numLigne});
        ligneCommande = Link(ligne, commande, {{ligneCommandeKey, numCommande}});
        ligneCommande->SetDeletionRule(2); // "Supprime occ. filles"

        quantityRule = new CRegleGestion;
        quantityRule->SetName("CK_QUANTITE");
        m_doc.AddObject(quantityRule);
        quantityRule->SetImplementationKind(CRegleGestion::kCheck);
        quantityRule->SetLogicalText("QUANTITE > 0", FALSE, nullptr, FALSE);
        quantite->AddRuleLeg(quantityRule, quantite, 0, 1);

        livraison = Table("LIVRAISON", "Livraisons");
        CAttribut* numLivraison = Attribute(livraison, "NUM_LIVRAISON", kDataTypeInteger);
        CAttribut* livraisonCommande = Attribute(livraison, "NUM_COMMANDE", kDataTypeInteger);
        CAttribut* livraisonLigneKey = Attribute(livraison, "NUM_LIGNE", kDataTypeInteger);
        Key(livraison, {numLivraison});
        livraisonLigne = Link(livraison, ligne, {{livraisonCommande, ligneCommandeKey}, {livraisonLigneKey, numLigne}});
        livraisonLigne->SetDeletionRule(3); // "Clé étrangère nulle"
        livraisonLigne->SetNullAllowed(TRUE);

        view = new CVueSQL;
        view->SetName("V_COMMANDES_CLIENT");
        m_doc.AddObject(view);
        view->SetUserSql(TRUE);
        view->SetSqlText("SELECT COMMANDE.NUM_COMMANDE, CLIENT.NOM\r\nFROM COMMANDE, CLIENT\r\n"
                         "WHERE COMMANDE.NUM_CLIENT = CLIENT.NUM_CLIENT",
                         FALSE, nullptr);
    }

    CMessageDoc& m_doc;
};

} // namespace vtest
