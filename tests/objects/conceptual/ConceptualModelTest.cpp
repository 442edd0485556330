// A conceptual model with every kind of object: it saves and reopens with the
// same contents and bytes, and a profile that activates every check reports
// exactly the faults the model holds.

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/VueExterne.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Holds the document by reference, so a builder is cheap to make again for the same model but must
// not outlive it. Objects are made with new and handed to the document; the pointers returned are
// for further wiring, not for deleting.
struct Builder {
    CMessageDoc& doc;

    template <class T>
    T* Add(const char* name)
    {
        // The object gets its name before it enters the document. A refused AddObject fails the
        // test through EXPECT_TRUE, but the pointer is still returned and the build goes on.
        auto* object = new T;
        object->SetName(name);
        EXPECT_TRUE(doc.AddObject(object));
        return object;
    }
    template <class T>
    T* Join(CMethodObject* first, CMethodObject* second)
    {
        // ConnectLink works with the base pointer, and the cast back holds only while link still
        // points to a T after the call. The reuse flag starts FALSE and its value afterwards is
        // not looked at.
        CMessageObject* link = new T;
        BOOL reuse = FALSE;
        ConnectLink(link, first, second, reuse);
        return static_cast<T*>(link);
    }
    CPropriete* Property(CConceptualData* owner, const char* name, BOOL identifier = FALSE)
    {
        auto* property = new CPropriete;
        // The name is qualified by the owner: NUMERO of CLIENT is stored as "CLIENT.NUMERO" and
        // that of COMMANDE as "COMMANDE.NUMERO". The tests look properties up by this full name,
        // so the owner must be named first.
        property->SetName(owner->GetName() + "." + name);
        EXPECT_TRUE(doc.AddObject(property));
        property->SetIdentifier(identifier);
        // Ownership is recorded on both sides, the owner in the property and the property in the
        // owner's list.
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
        return property;
    }
    CPatte* Leg(CRelation* relationship, CEntite* entity, WORD choice)
    {
        CPatte* leg = Join<CPatte>(relationship, entity);
        leg->SetCardinality(choice);
        return leg;
    }
};

// Every conceptual kind, joined as the tools join them.
void BuildEveryKind(CMessageDoc& doc)
{
    Builder b{doc};
    CEntite* client = b.Add<CEntite>("CLIENT");
    CPropriete* numero = b.Property(client, "NUMERO", TRUE);
    CPropriete* nom = b.Property(client, "NOM");
    CEntite* commande = b.Add<CEntite>("COMMANDE");
    b.Property(commande, "NUMERO", TRUE);
    b.Property(commande, "DATE");
    CRelation* passe = b.Add<CRelation>("PASSE");
    // The two legs must not both be kOneOne: DOUBLE, built that way in the check test, is expected
    // to report 19, while PASSE is expected to report nothing.
    b.Leg(passe, client, CPatte::kZeroMany);
    b.Leg(passe, commande, CPatte::kOneOne);

    // The two sub-types have no identifier and no relationship leg of their own, yet the check
    // test expects no report on either. Weigh a change to their properties or their place in
    // H_CLIENT against that expected set.
    CEntite* particulier = b.Add<CEntite>("PARTICULIER");
    b.Property(particulier, "PRENOM");
    CEntite* societe = b.Add<CEntite>("SOCIETE");
    b.Property(societe, "SIRET");
    auto* heritage = b.Add<CHeritageSurEntite>("H_CLIENT");
    // The second flag marks the leg to the generic object. The two legs below leave it unset and
    // so lead to sub-types; the reopened model must still give CLIENT as the generic object.
    b.Join<CPatteHeritage>(heritage, client)->SetSecondFlag(1);
    b.Join<CPatteHeritage>(heritage, particulier);
    b.Join<CPatteHeritage>(heritage, societe);
    // The criterion is wired by hand in both directions, the property in the inheritance and the
    // inheritance in the property.
    heritage->SetCriterion(numero);
    numero->InsertLinkedCode(-1, heritage);

    auto* specialisation = b.Add<CContrainteSpecialisation>("CS");
    specialisation->SetKind(2);
    // Both sub-types of H_CLIENT get a leg, which is why the check test expects code 38 on CS.
    // Leaving one out would change that set.
    b.Join<CPatteContrainte>(specialisation, heritage);
    b.Join<CPatteContrainte>(specialisation, particulier);
    b.Join<CPatteContrainte>(specialisation, societe);
    auto* unicite = b.Add<CContrainteUnicite>("CU");
    b.Join<CPatteContrainte>(unicite, passe);
    // Here the second flag makes CLIENT the target. With PASSE as the pivot, no leg is left free,
    // hence the 31 expected on CU.
    b.Join<CPatteContrainte>(unicite, client)->SetSecondFlag(1);

    auto* adresse = b.Add<CInformation>("ADRESSE");
    auto* rue = b.Add<CInformation>("RUE");
    adresse->InsertComponent(-1, rue);
    rue->SetParent(adresse, TRUE);
    auto* groupe = b.Add<CGroupe>("G_ADRESSE");
    groupe->InsertItem(-1, adresse, "1,n");
    adresse->InsertGroup(-1, groupe);
    auto* vue = b.Add<CVueExterne>("V_CLIENT");
    vue->SetFamily("Ventes");
    vue->AddEntry(-1, adresse, "0,1");
    adresse->InsertExternalView(-1, vue);

    auto* regle = b.Add<CRegleGestion>("R_NOM");
    b.Join<CPatteRegle>(regle, nom);
    // The part between the § signs refers to the property by its full name. The round-trip test
    // renames that property and expects this text to follow, so the reference has to match an
    // existing name.
    regle->SetConceptualText("Le §CLIENT.NOM§ est obligatoire.", TRUE, nullptr, FALSE);
    regle->SetFamily("Clients");
}

// Scans type codes 1 to 40. A type without objects gets no entry, so a missing key means none; the
// four entities of BuildEveryKind give counts[1] = 4.
std::map<WORD, int> CountByType(const CMessageDoc& doc)
{
    std::map<WORD, int> counts;
    for (WORD type = 1; type <= 40; ++type) {
        CObList list;
        doc.CollectObjectsOfType(type, &list);
        if (!list.IsEmpty())
            counts[type] = list.GetCount();
    }
    return counts;
}

} // namespace

TEST(ConceptualModel, EveryKindSavesAndReopensByteForByte)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    BuildEveryKind(doc);
    const std::string path = dir.File("model.mcd");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const auto saved = vtest::ReadAll(path);

    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    const std::map<WORD, int> counts = CountByType(doc);
    EXPECT_EQ(CountByType(copy), counts);
    // Comparing the two maps would also pass if both lacked a kind, so the presence of each one is
    // checked apart. Type 14 is not listed because BuildEveryKind makes no CContrainteInter.
    for (WORD type : {1, 2, 3, 4, 12, 13, 15, 16, 17, 19, 20, 21, 34, 35})
        EXPECT_TRUE(counts.count(type)) << "the model holds type " << type;

    // What joins the objects comes back too.
    auto* heritage = DYNAMIC_DOWNCAST(CHeritage, copy.FindObject(17, "H_CLIENT"));
    ASSERT_NE(heritage, nullptr);
    // Pointers are compared with objects looked up in the copy, so the link must lead to the
    // copy's own CLIENT and not merely to one of the same name.
    EXPECT_EQ(heritage->GetGenericObject(), copy.FindObject(1, "CLIENT"));
    EXPECT_EQ(heritage->GetCriterion(), copy.FindObject(4, "CLIENT.NUMERO"));
    auto* unicite = DYNAMIC_DOWNCAST(CContrainte, copy.FindObject(13, "CU"));
    ASSERT_NE(unicite, nullptr);
    EXPECT_EQ(unicite->GetTargetObject(), copy.FindObject(1, "CLIENT"));
    auto* regle = DYNAMIC_DOWNCAST(CRegleGestion, copy.FindObject(20, "R_NOM"));
    ASSERT_NE(regle, nullptr);
    CMessageObject* nom = copy.FindObject(4, "CLIENT.NOM");
    nom->SetCharacteristic(1, "NOM_COMPLET");
    CString text;
    regle->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, "Le §" + nom->GetDisplayName(".", FALSE) + "§ est obligatoire.") << "references follow a rename";
    // If the rename had done nothing, both sides of the comparison above would still agree on the
    // old name; this line rules that out.
    EXPECT_NE(text.Find("NOM_COMPLET"), -1);
    // The old name goes back before the second save, since a longer name would change the bytes
    // compared below.
    nom->SetCharacteristic(1, "NOM");

    // Saved again under its own name (another name would make it a copy with a
    // key of its own); the closing record holds the time of each save.
    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    const auto again = vtest::ReadAll(path);
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(again, "model"), vtest::ModelBytesBeforeClosingRecord(saved, "model"));
    // The part compared must be strictly shorter than the file, which shows that a closing record
    // was really cut off.
    EXPECT_LT(vtest::ModelBytesBeforeClosingRecord(saved, "model").size(), saved.size());
}

TEST(ConceptualModel, AProfileWithEveryCheckReportsExactlyTheModelsFaults)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    BuildEveryKind(doc);
    Builder b{doc};
    // One faulty object of each kind.
    b.Add<CEntite>("ISOLEE");                                // no identifier, no property, no leg
    // BuildEveryKind returns no pointers, so the entities are found again by type and name.
    CEntite* client = DYNAMIC_DOWNCAST(CEntite, doc.FindObject(1, "CLIENT"));
    CEntite* commande = DYNAMIC_DOWNCAST(CEntite, doc.FindObject(1, "COMMANDE"));
    b.Leg(b.Add<CRelation>("SEULE"), client, CPatte::kZeroMany); // one leg
    CRelation* double11 = b.Add<CRelation>("DOUBLE");
    b.Leg(double11, client, CPatte::kOneOne);
    b.Leg(double11, commande, CPatte::kOneOne);
    b.Add<CHeritageSurEntite>("H_VIDE");                     // no generic object, no sub-type
    b.Add<CContrainteUnicite>("CU_VIDE");                    // no pivot, no target, no free leg
    b.Add<CContrainteInter>("CI_VIDE");                      // no pivot, fewer than two free legs
    b.Add<CRegleGestion>("R_VIDE");                          // no text, no composition

    // Every check code, active for every conceptual kind.
    CControle profile{"Tout", 1, ""};
    // 16 types times 80 codes gives 1280 items. They are all added before the run is made from the
    // profile.
    for (short type : {1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 34, 35})
        for (short code = 1; code <= 80; ++code)
            profile.AddItem(new CControleItem(code, 3000 + code, type, 2, FALSE));
    CResultatControle run(&profile);
    doc.CheckModel(&run);

    // The checks of the conceptual classes (the named-object checks that
    // every object runs first are not what this fixture is about).
    const std::set<short> ownChecks{16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31,
                                    32, 33, 34, 35, 36, 37, 38, 46, 50, 56, 77};
    // A set of name and code pairs: neither the order of the messages nor a repeated report
    // matters, only which object reports which check.
    std::set<std::pair<std::string, short>> reported;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
        auto* message = static_cast<CControleMessage*>(run.GetMessages()[i]);
        if (ownChecks.count(message->GetCode()) && message->GetObject())
            reported.insert({static_cast<const char*>(message->GetObject()->GetName()), message->GetCode()});
    }
    // Constraints are rules: without a conceptual text they report 25 too. The
    // model's own specialisation constraint covers every sub-type (38) and its
    // uniqueness constraint has its pivot and its target but no free leg (31).
    const std::set<std::pair<std::string, short>> expected{
        {"ISOLEE", 16},  {"ISOLEE", 17},  {"ISOLEE", 50},  {"SEULE", 18},    {"DOUBLE", 19},
        {"H_VIDE", 27},  {"H_VIDE", 28},  {"CU_VIDE", 25}, {"CU_VIDE", 29},  {"CU_VIDE", 30},
        {"CU_VIDE", 31}, {"CI_VIDE", 25}, {"CI_VIDE", 32}, {"CI_VIDE", 34},  {"R_VIDE", 25},
        {"R_VIDE", 26},  {"CS", 25},      {"CS", 38},      {"CU", 25},       {"CU", 31},
    };
    // Equality works both ways. Codes kept by the filter but absent from the expected set, such as
    // 33 or 77, fail the test if an object reports them.
    EXPECT_EQ(reported, expected);
}

TEST(ConceptualModel, TheMockupFilesOfAnObjectsRegistrationAreItsLinkedMockups)
{
    CMessageDoc doc;
    BuildEveryKind(doc);
    CDocumentHeader* header = doc.GetHeader();
    const CString screen = "/maquettes/ecran.maq";
    for (const auto& [type, name] : std::vector<std::pair<WORD, const char*>>{
             {12, "ADRESSE"}, {35, "G_ADRESSE"}, {20, "R_NOM"}, {34, "V_CLIENT"}}) {
        SCOPED_TRACE(name);
        CMessageObject* object = doc.FindObject(type, name);
        ASSERT_NE(object, nullptr);
        CLienMetaModele toMockups(type, 181, 0, 0, "", 1);
        // The same query runs before anything is registered, so the single result found later must
        // come from the registration.
        CResultatRequete none;
        object->CollectLinkedObjects(&none, &toMockups);
        EXPECT_TRUE(none.GetResults().IsEmpty());

        // The registration goes to the document header under the object's id; the object itself is
        // not touched.
        header->AddRegistrationMockupFile(object->GetId(), 0x51, screen, FALSE);
        CResultatRequete linked;
        object->CollectLinkedObjects(&linked, &toMockups);
        // Earlier rounds registered the same path for other objects. Exactly one result therefore
        // also shows that the query keeps to this object's id.
        ASSERT_EQ(linked.GetResults().GetCount(), 1);
        auto* record = DYNAMIC_DOWNCAST(CAbonnementModele, linked.GetResults().GetHead());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetPath(), screen);
    }
}
