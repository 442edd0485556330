// The project's detail sub-models: recording an object's detail, and the
// states it lacks made in that sub-model, a column of figures per state type.

#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerMessage.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Opening a model hands out the detail model.
class OpeningApplication : public vtest::InstalledApplication {
public:
    CDocument* OpenFile(LPCTSTR, BOOL) override { return target; }
    CDocument* target = nullptr;
};

CTypeEtat* StateType(const char* name, std::initializer_list<const char*> states)
{
    CObList items;
    for (const char* state : states)
        items.AddTail(new CEtatItem(state, CString("état ") + state));
    return new CTypeEtat(name, "", items);
}

TEST(ProjectDetail, TheObjectsMissingStatesAreMadeInItsDetailSubModelAColumnPerStateType)
{
    vtest::IsolatedSettings settings;
    OpeningApplication app;
    std::vector<CString> asked;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& box) {
        asked.push_back(box.text);
        return IDYES;
    });
    CMessageDoc detail;
    detail.SetInteractive(FALSE);
    detail.SetModelKind(CMessageDoc::kProcessing);
    detail.SetPathName("/m/detail.mga");
    auto* subModel = new CVuePartielle("Détail");
    detail.AddSubModel(subModel);
    app.target = &detail;
    const WORD code = static_cast<WORD>(subModel->GetCode());

    CMessageDoc source;
    source.SetInteractive(FALSE);
    source.SetModelKind(CMessageDoc::kConceptual);
    auto* client = new CEntite;
    client->SetName("CLIENT");
    source.AddObject(client);
    client->AddStateType(StateType("Solvabilite", {"Bon", "Douteux", "Mauvais"}), -1);
    client->AddStateType(StateType("Statut", {"Actif", "Inactif"}), -1);

    CProject project;
    for (int time = 0; time < 2; ++time)
        ASSERT_TRUE(project.SetDetailSubModel(client, "/m/detail.mga", code, "Détail", TRUE));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], CString("L'objet CLIENT a des états.\nVoulez-vous les créer dans le sous-modèle de détail ?"));
    SetMessageBoxHandler(previous);

    // Five states, made once, each shown in the detail sub-model.
    struct Column {
        std::vector<CRect> rects;
        std::vector<BOOL> typeShown;
    } columns[2];
    const char* names[2][3] = {{"CLIENT.Solvabilite.Bon", "CLIENT.Solvabilite.Douteux", "CLIENT.Solvabilite.Mauvais"},
                               {"CLIENT.Statut.Actif", "CLIENT.Statut.Inactif", nullptr}};
    int states = 0;
    for (int c = 0; c < 2; ++c)
        for (const char* name : names[c]) {
            if (!name)
                continue;
            auto* state = DYNAMIC_DOWNCAST(CEtatObject, detail.FindObject(CEtatObject::kTypeCode, name));
            ASSERT_NE(state, nullptr) << name;
            EXPECT_EQ(state->GetObjectType(), CEntite::kTypeCode);
            auto* figure = DYNAMIC_DOWNCAST(CViewerEtatObject, subModel->FindFigureOf(state, nullptr, nullptr));
            ASSERT_NE(figure, nullptr) << name;
            columns[c].rects.push_back(figure->GetRect());
            columns[c].typeShown.push_back(figure->GetShowType());
            ++states;
        }
    EXPECT_EQ(states, 5);
    int count = 0;
    for (CVRObject* object : detail.GetObjects())
        count += DYNAMIC_DOWNCAST(CEtatObject, object) != nullptr;
    EXPECT_EQ(count, 5);
    EXPECT_EQ(columns[0].typeShown, (std::vector<BOOL>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(columns[1].typeShown, (std::vector<BOOL>{TRUE, FALSE}));
    // Each column goes down from the top; the second starts right of the first.
    EXPECT_EQ(columns[0].rects[0].top, 0);
    EXPECT_EQ(columns[0].rects[1].top, columns[0].rects[0].bottom + 2);
    EXPECT_EQ(columns[1].rects[0].top, 0);
    EXPECT_GT(columns[1].rects[0].left, columns[0].rects[0].right);
    // The link is the object's own model's.
    const CProjectObject* registration = source.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetDetailSubModelCode(), code);
    EXPECT_EQ(registration->GetDetailSubModelName(), CString("Détail"));
}

} // namespace
