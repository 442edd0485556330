// The controls of this folder inside a whole ".maq" file: written by the
// mock-up document with its view's objects and read back by another, each
// comes back under its own class with what it carries.

#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/ButtonAction.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/CircleMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/LineMAQ.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/controls/TreeCtrlMAQ.h"
#include "mockup/controls/ViewContMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A mock-up document with its design view, windowless, as the fuzz target
// of the ".maq" reader builds it.
struct MockupOnDesk {
    CMaquetteDoc doc;
    CMaquetteView* view = new CMaquetteView; // the document's

    // The view gets its form and its object classes before it joins the document, so it is ready
    // to hold objects when Add or Read is called.
    MockupOnDesk()
    {
        view->CreateFormOb();
        view->RegisterObjectClasses();
        doc.AddView(view);
    }
    // The view is taken out of the document before it is deleted, so that the document never holds
    // a pointer to a freed view.
    ~MockupOnDesk()
    {
        doc.RemoveView(view);
        delete view;
    }
    // Does by hand what an insertion in a live view would: list the object, attach it with its
    // rectangle, name it, then compute its rectangle. The code is set after AttachToView, so the
    // name given here is the one that stands, and Find relies on it.
    void Add(CHyperOb* object, const char* code, const CRect& r)
    {
        view->GetObjects().Add(object);
        object->AttachToView(view, &r, FALSE);
        object->m_strObjectCode = code;
        object->RecalcRect();
    }
    // The archive is attached to the document before Serialize, and closed before the bytes are
    // taken, as what it still buffers would be missing from them.
    std::vector<BYTE> Save()
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        ar.Close();
        return file.Data();
    }
    // Meant for a new document: the objects read go into the view attached by the constructor.
    void Read(const std::vector<BYTE>& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
    }
    // Returns the first object with that code, or null. Codes must therefore be unique within a
    // test.
    CHyperOb* Find(const char* code)
    {
        for (int i = 0; i < view->GetObjectCount(); ++i)
            if (view->GetObjectAt(i)->m_strObjectCode == code)
                return view->GetObjectAt(i);
        return nullptr;
    }
};

} // namespace

// Fills one document with a control of each kind, setting values only where a class has something
// of its own to carry, then compares a second document read from the bytes with the first.
TEST(MockupFileControls, EachControlComesBackUnderItsClass)
{
    MockupOnDesk written;
    auto* button = new CBtnRteMAQ;
    button->m_strGotoPath = "Cible.maq";
    button->m_annotation.m_strText = "Enregistre";
    written.Add(button, "btn_OK", CRect(10, 10, 90, 34));
    auto* check = new CCheckMAQ;
    check->m_strCaption = "Actif";
    check->m_assoc.m_strSourceName = "CLIENT.ACTIF";
    written.Add(check, "chk_ACTIF", CRect(10, 40, 120, 60));
    auto* radio = new CRadioMAQ;
    // Two choices, so that their order and the separator between them can be checked after the
    // read.
    radio->m_choices.AddItem(new CChoiceRecord("Actif", 0));
    radio->m_choices.AddItem(new CChoiceRecord("Suspendu", 1));
    written.Add(radio, "opt_ETAT", CRect(10, 70, 120, 120));
    auto* combo = new CComboMAQ;
    combo->m_items.AddItem(new CChoiceRecord("France", 0));
    combo->m_nNumDropped = 4;
    written.Add(combo, "cmb_PAYS", CRect(130, 10, 250, 34));
    written.Add(new CSliderMAQ, "slidder_1", CRect(130, 40, 250, 60));
    written.Add(new CSpinnerMAQ, "spinner_1", CRect(130, 70, 150, 90));
    written.Add(new CCircleMAQ, "Ellipse1", CRect(260, 10, 320, 60));
    written.Add(new CRectMAQ, "Rectangle1", CRect(260, 70, 320, 120));
    written.Add(new CLineMAQ, "Ligne1", CRect(10, 130, 120, 131));
    written.Add(new CTextMAQ, "Texte1", CRect(130, 130, 200, 150));
    written.Add(new CTreeCtrlMAQ, "Arbre1", CRect(10, 160, 120, 220));
    written.Add(new CTabCtrlMAQ, "Onglets1", CRect(130, 160, 320, 260));
    auto* container = new CViewContMAQ;
    container->m_strFormName = "Sous-fiche.maq";
    written.Add(container, "vc_Fiche", CRect(10, 230, 110, 330));
    const std::vector<BYTE> bytes = written.Save();
    // A seed of the ".maq" reader's corpus holding each of these classes.
    if (std::getenv("VANDREL_UPDATE_FIXTURES")) {
        // Done only when the variable is set, as it overwrites a file in the source tree; an
        // ordinary run writes nothing to disk.
        std::ofstream seed(std::string(VANDREL_SOURCE_DIR) + "/tests/fuzz/corpus/maquette_doc/controls.maq",
                           std::ios::binary);
        seed.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A separate document, so every value found in it can only have come from the bytes.
    MockupOnDesk read;
    read.Read(bytes);
    // Equal counts, together with the search by code below, rule out both lost and added objects.
    // It is fatal because the lookups that follow count on the objects being there.
    ASSERT_EQ(read.view->GetObjectCount(), written.view->GetObjectCount());
    for (int i = 0; i < written.view->GetObjectCount(); ++i) {
        CHyperOb* before = written.view->GetObjectAt(i);
        CHyperOb* after = read.Find(before->m_strObjectCode.GetString());
        ASSERT_NE(after, nullptr) << before->m_strObjectCode.GetString();
        // Compares the names' characters, not the pointers, so a failure prints both classes.
        EXPECT_STREQ(after->GetRuntimeClass()->m_lpszClassName, before->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(after->GetDrawRect(), before->GetDrawRect()) << before->m_strObjectCode.GetString();
    }
    // The static_casts from here on rest on the loop above, which checked that each object exists
    // and has the class it was written with.
    EXPECT_EQ(static_cast<CBtnRteMAQ*>(read.Find("btn_OK"))->m_strGotoPath, "Cible.maq");
    EXPECT_EQ(static_cast<CBtnRteMAQ*>(read.Find("btn_OK"))->m_annotation.m_strText, "Enregistre");
    EXPECT_EQ(static_cast<CCheckMAQ*>(read.Find("chk_ACTIF"))->m_strCaption, "Actif");
    EXPECT_EQ(static_cast<CCheckMAQ*>(read.Find("chk_ACTIF"))->m_assoc.m_strSourceName, "CLIENT.ACTIF");
    CString choices;
    // The choices come back joined by a line break, with none after the last.
    static_cast<CRadioMAQ*>(read.Find("opt_ETAT"))->GetChoicesText(&choices);
    EXPECT_EQ(choices, "Actif\r\nSuspendu");
    EXPECT_EQ(static_cast<CComboMAQ*>(read.Find("cmb_PAYS"))->m_nNumDropped, 4);
    EXPECT_EQ(static_cast<CViewContMAQ*>(read.Find("vc_Fiche"))->m_strFormName, "Sous-fiche.maq");
    // Written again, the file is the same.
    EXPECT_EQ(read.Save(), bytes);
}

// Reads the same bytes twice, once outside and once inside a button action. Nothing else differs,
// so the mode the view opens in can only come from the scope.
TEST(MockupFileControls, AMockupReadDuringAButtonsActionOpensRunning)
{
    MockupOnDesk written;
    auto* button = new CBtnRteMAQ;
    button->m_nButtonType = CBtnRteOb::kTypeGoto;
    written.Add(button, "btn_Suite", CRect(10, 10, 90, 34));
    const std::vector<BYTE> bytes = written.Save();

    // The reference case: without an action under way the view stays in design mode.
    MockupOnDesk fromMenu;
    fromMenu.Read(bytes);
    EXPECT_TRUE(fromMenu.view->IsDesignMode());
    // Built before the scope opens, so it is the reading that picks up the action and not the
    // construction of the view.
    MockupOnDesk fromButton;
    {
        // Marks a button action for as long as it lives. It needs a name: an unnamed temporary
        // would end at the semicolon, before the read.
        const CMaquetteButtonActionScope running;
        fromButton.Read(bytes);
    }
    // Checked after the scope has closed: the view goes on running, while the action mark itself
    // is gone.
    EXPECT_FALSE(fromButton.view->IsDesignMode());
    EXPECT_FALSE(IsMaquetteButtonAction());
}
