// A processing model with every kind of object saves and reopens to the same
// bytes, and its objects answer their characteristics after the reopen.

#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/UniteActive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only an expectation guards the registration, so a refused object is reported while the test goes
// on with the pointer.
template <class T> T* Add(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    EXPECT_TRUE(doc.AddObject(object));
    return object;
}

// ConnectLink works on a base class pointer, hence the variable of that type. The cast back holds
// because the link handed in was made as a T.
template <class T> T* Join(CMethodObject* first, CMethodObject* second)
{
    CMessageObject* link = new T;
    BOOL reuse = FALSE;
    ConnectLink(link, first, second, reuse);
    return static_cast<T*>(link);
}

// Fills the model with four flows, two of them under a condition, and one data-view link that
// reads and creates. The test counts on exactly these numbers after the reopen.
void BuildEveryKind(CMessageDoc& doc)
{
    auto* client = Add<CUniteActive>(doc, "CLIENT");
    client->SetInternal(FALSE);
    auto* ventes = Add<CDomaineObject>(doc, "VENTES");
    auto* saisie = Add<CActivite>(doc, "A1.Saisie");
    saisie->SetFrequency("12");
    saisie->SetAutomation(2);
    // The conditions belong to the activity; the flows below refer to them by the same texts,
    // "Oui" and "Non".
    auto* oui = new CRegleEmission("Oui");
    oui->SetPercentage(80);
    saisie->AddCondition(oui);
    saisie->AddCondition(new CRegleEmission("Non"));
    auto* envoi = Add<CActivite>(doc, "A1.Envoi");
    auto* commande = Add<CMessage>(doc, "Commande");
    commande->SetSupport("Courrier");
    Add<CEtatObject>(doc, "COMMANDE.Validée");
    Add<CPosteTravail>(doc, "Guichet");
    auto* donnees = Add<CSousSchema>(doc, "Commandes");

    Join<CPatteFlux>(client, commande);
    Join<CPatteFlux>(commande, saisie);
    Join<CPatteFlux>(saisie, envoi)->SetCondition("Oui");
    Join<CPatteFlux>(saisie, ventes)->SetCondition("Non");
    auto* lecture = Join<CPatteSousSchema>(saisie, donnees);
    lecture->SetRead(TRUE);
    lecture->SetCreated(TRUE);
    // Called once both flags are set, so that it sees their final state.
    lecture->UpdateArrowFlags();
}

int CountLinksOfType(const CMessageDoc& doc, WORD type)
{
    CObList list;
    doc.CollectObjectsOfType(type, &list);
    return list.GetCount();
}

// Asks the object about its own type, without an asker. The text starts out empty, so a
// characteristic the object does not fill reads as empty.
CString Characteristic(CMessageObject* object, WORD code)
{
    CString text;
    object->GetCharacteristic(nullptr, object->GetTypeCode(), code, text, 0, FALSE);
    return text;
}

} // namespace

TEST(ProcessingModel, EveryKindSavesReopensAndAnswers)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    doc.SetInteractive(FALSE);
    BuildEveryKind(doc);
    const std::string path = dir.File("model.mga");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Kept in memory now, because the reopened copy is later saved over the same path.
    const auto saved = vtest::ReadAll(path);

    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    for (WORD type : {61, 62, 63, 64, 66, 67, 68, 69, 71})
        EXPECT_EQ(CountLinksOfType(copy, type), CountLinksOfType(doc, type)) << "type " << type;
    // The loop only compares the two models, and two empty ones would agree as well. This fixes
    // the number: CLIENT to Commande, Commande to A1.Saisie, and the two flows leaving A1.Saisie.
    EXPECT_EQ(CountLinksOfType(copy, 63), 4);

    auto* saisie = DYNAMIC_DOWNCAST(CActivite, copy.FindObject(66, "A1.Saisie"));
    ASSERT_NE(saisie, nullptr);
    // The condition was stored as "Oui"; finding it as "oui" shows that the search ignores case.
    ASSERT_NE(saisie->FindCondition("oui"), nullptr);
    EXPECT_EQ(saisie->FindCondition("oui")->GetPercentage(), 80);
    EXPECT_EQ(saisie->GetFrequency(), CString("12"));
    CMessageObject* flow = nullptr;
    EXPECT_TRUE(saisie->FindFlowLink(copy.FindObject(66, "A1.Envoi"), "Oui", &flow));
    auto* commande = DYNAMIC_DOWNCAST(CMessage, copy.FindObject(61, "Commande"));
    ASSERT_NE(commande, nullptr);
    EXPECT_EQ(commande->GetSupport(), CString("Courrier"));
    CObList dataLinks;
    copy.CollectObjectsOfType(68, &dataLinks);
    ASSERT_EQ(dataLinks.GetCount(), 1);
    auto* lecture = DYNAMIC_DOWNCAST(CPatteSousSchema, dataLinks.GetHead());
    ASSERT_NE(lecture, nullptr);
    EXPECT_TRUE(lecture->IsRead());
    EXPECT_TRUE(lecture->IsCreated());
    // Never set when the model was built: the three access flags must come back separately.
    EXPECT_FALSE(lecture->IsUpdated());

    // Characteristics after the reopen: the names, and the flow's condition (89).
    for (auto [type, name] : {std::pair<WORD, const char*>{62, "CLIENT"}, {64, "VENTES"}, {69, "Guichet"},
                              {67, "Commandes"}, {61, "Commande"}}) {
        CMessageObject* object = copy.FindObject(type, name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(Characteristic(object, 1), CString(name)) << name;
    }
    CObList flows;
    copy.CollectObjectsOfType(63, &flows);
    int conditions = 0;
    for (POSITION pos = flows.GetHeadPosition(); pos;)
        if (!Characteristic(static_cast<CMessageObject*>(flows.GetNext(pos)), 89).IsEmpty())
            ++conditions;
    // Only the flows from A1.Saisie to A1.Envoi and to VENTES carry a condition; the two around
    // Commande answer with an empty text.
    EXPECT_EQ(conditions, 2);

    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    const auto again = vtest::ReadAll(path);
    // Saving what was just read must give the same bytes. The comparison leaves out the closing
    // record and covers what comes before it.
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(again, "model"), vtest::ModelBytesBeforeClosingRecord(saved, "model"));
}
