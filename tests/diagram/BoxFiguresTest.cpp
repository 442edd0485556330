/*
 * Checks how the boxes of a diagram (tables, views, entities, relationships) and the rows inside
 * them choose their text, style and size, and how they survive deletion, pasting and storage. Most
 * tests build model objects in one document, show them as figures of its single sub-model, call
 * SyncItemFigures to make the rows match the display options, then Invalidate to lay the box out.
 * That order matters: an option changed after a sync adds or removes rows at the next sync, while
 * texts and styles follow at once. Expected sizes are computed from text measured in the figure's
 * own font, so the numbers in the assertions are the margins.
 */
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsAffichage.h"
#include "support/TestSupport.h"
#include "tests/diagram/BoxesModel.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vtest::AddAttribute;
using vtest::AddIndex;
using vtest::AddKey;
using vtest::AddTable;

// A document with one sub-model whose own options start all off, drawn
// with fixed-cell text.
class BoxFigures : public ::testing::Test {
protected:
    // Pens, brushes and default styles are created before a figure exists, because Measure and
    // Plain read the style a figure was given.
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        options = new COptionsAffichage;
        // Clearing the whole range first means a test sees just the options it turns on itself,
        // plus option 1.
        for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
            options->SetOption(n, 0);
        options->SetOption(1, 1); // names, not aliases
        sub->SetOwnDisplayOptions(options);
    }
    // Touches the listed options alone, so calls add up within a test: {11} followed by {12, 13}
    // leaves all three on. Tests turn one off again through options->SetOption(n, 0).
    void SetOptions(std::initializer_list<int> on, WORD value = 1)
    {
        for (int n : on)
            options->SetOption(n, value);
    }
    // Adds the figure the sub-model picks for the object and checks that it is an F; another class
    // records a failure and returns null. The default rectangle puts the top left corner at (100,
    // 50), the origin of the absolute coordinates expected in the layout tests.
    template <class F> F* Show(CMessageObject* object, CRect rect = CRect(100, 50, 160, 100))
    {
        auto* figure = dynamic_cast<F*>(sub->AddFigure(object, FALSE));
        EXPECT_NE(figure, nullptr);
        if (figure)
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // Width and height of a text in a figure's style font, as the figures measure it.
    CSize Measure(const CFigure* figure, const CString& text)
    {
        // DT_CALCRECT makes DrawText size r without drawing, and DT_NOPREFIX keeps an ampersand as
        // an ordinary character. The font has to be selected first, or the size would be that of
        // the font already in the device context.
        CScreenDC dc;
        if (const CStyleSymbole* style = figure->GetStyle())
            tables.SelectFont(&dc, style->m_nFont);
        CRect r(0, 0, 0, 0);
        dc.DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        return CSize(r.Width(), r.Height());
    }
    // An own copy of the figure's style without shadow and relief.
    void Plain(CFigure* figure)
    {
        // Copying first keeps the change away from the shared default style. Tests that later
        // write m_bShadow or m_nRelief through GetStyle() rely on this copy. The figure must
        // already have a style.
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = FALSE;
        style->m_nRelief = 0;
        figure->SetStyle(style);
    }
    CPropriete* AddProperty(CConceptualData* owner, const char* name)
    {
        auto* property = new CPropriete;
        // The stored name carries the owner's name in front, such as "CLIENT.CODE", while the row
        // tests expect just "CODE" to be shown. The owner must therefore be named before this is
        // called.
        property->SetName(owner->GetName() + "." + name);
        doc.AddObject(property);
        // Position -1 appends, so rows later come out in the order of these calls. The owner's
        // list and the property's back reference are set separately, and both are needed.
        owner->InsertProperty(-1, property);
        property->SetOwnerCode(owner);
        return property;
    }

    // Declaration order matters here. The scope takes the address of the fake, so the fake comes
    // first; and since members are destroyed in reverse, the document and its figures go before
    // the style tables and the text measurer they use.
    CFakeTextMeasurer fake;
    CTextMeasurerScope measurer{&fake};
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;        // owned by the document
    COptionsAffichage* options = nullptr; // owned by the sub-model
};

} // namespace

TEST_F(BoxFigures, TableWithoutShownRowsFitsItsHeaderAndOneLine)
{
    // The table has an attribute, a key and an index, so the zero counts below come from the
    // options being off and not from an empty table.
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    AddKey(doc, table, {id});
    AddIndex(doc, table, "I_ID", {id});
    auto* box = Show<CViewerTable>(table);
    Plain(box);
    box->SyncItemFigures();
    EXPECT_EQ(box->GetAttributFigureCount(), 0);
    EXPECT_EQ(box->GetKeyFigure(), nullptr);
    EXPECT_EQ(box->GetIndexFigureCount(), 0);

    box->Invalidate();
    const CSize text = Measure(box, "CLIENT");
    const int h = text.cy;
    // The header is one line plus 5, and the empty row area takes the same again. With h = 12 the
    // header is 17 high and the box ends at 50 + 24 + 10 = 84.
    EXPECT_EQ(box->GetHeaderHeight(), h + 5);
    const CRect r = box->GetRect();
    EXPECT_EQ(r.TopLeft(), CPoint(100, 50));
    EXPECT_EQ(r.bottom, 50 + 2 * h + 10);
    // Text + 20, 10 of margin, 10 without a detail sub-model, 5 each side.
    EXPECT_EQ(r.right, 100 + 5 + text.cx + 20 + 10 + 10 + 5);
    // A fitted box is exactly its minimum size. With a text 40 wide that is 50 more, 90 in all,
    // which puts the right edge at 190.
    EXPECT_EQ(box->GetMinimumWidth(), r.Width());
    EXPECT_EQ(box->GetMinimumHeight(), r.Height());

    // Keep-aspect keeps a larger box; the minimum is still the content's.
    box->SetKeepAspect(TRUE);
    box->SetRect(100, 50, 400, 300);
    box->Invalidate();
    EXPECT_EQ(box->GetRect(), CRect(100, 50, 400, 300));
    EXPECT_EQ(box->GetMinimumHeight(), 2 * h + 10);

    // A shadow takes 5 more on the right and bottom; a relief starts the
    // texts 5 in and takes 5 more again.
    box->SetKeepAspect(FALSE);
    // With keep-aspect off again, Invalidate first brings the box back from 300 to its content
    // height. For h = 12 the bottom goes from 84 to 89 with the shadow, then to 99 with the relief
    // on top of it.
    box->GetStyle()->m_bShadow = TRUE;
    box->Invalidate();
    EXPECT_EQ(box->GetRect().bottom, 50 + 2 * h + 15);
    box->GetStyle()->m_nRelief = 2;
    box->Invalidate();
    EXPECT_EQ(box->GetRect().bottom, 50 + 2 * h + 25);
    EXPECT_EQ(box->GetRect().right, 100 + 5 + text.cx + 20 + 10 + 10 + 5 + 15);
}

TEST_F(BoxFigures, KeyAndIndexBlocksLayOutAboveTheAttributes)
{
    // Set before the sync, which reads the options to decide which blocks and rows to create.
    SetOptions({11, 14, 15, 16, 17});
    CTable* table = AddTable(doc, "COMMANDE");
    CAttribut* number = AddAttribute(doc, table, "NUMERO");
    CAttribut* date = AddAttribute(doc, table, "DATE_CDE");
    AddKey(doc, table, {number}, "PK");
    AddIndex(doc, table, "I_DATE", {date});
    AddIndex(doc, table, "I_VIDE");
    auto* box = Show<CViewerTable>(table);
    Plain(box);
    box->SyncItemFigures();
    ASSERT_NE(box->GetKeyFigure(), nullptr);
    ASSERT_EQ(box->GetIndexFigureCount(), 2);
    ASSERT_EQ(box->GetAttributFigureCount(), 2);
    box->Invalidate();

    const int h = Measure(box, "COMMANDE").cy;
    // Measured in the key block's own font, since its style need not share the font of the box
    // header measured as h.
    const int line = Measure(box->GetKeyFigure(), "PK").cy;
    CViewerClePrimaire* key = box->GetKeyFigure();
    const CRect keyRect = key->GetRect();
    // Rows start h + 7 below the top, 5 in from the left.
    EXPECT_EQ(keyRect.TopLeft(), CPoint(105, 50 + h + 7));
    EXPECT_EQ(keyRect.Height(), 2 * line); // the key's name and its one attribute
    EXPECT_EQ(key->GetBlockLineHeight(), line);
    // Separators are relative to the top of the box, rectangles are absolute. With h and line both
    // 12, the key block runs from 69 to 93, the separator is 44, which is 94 on the sheet, and the
    // first index starts at 96.
    EXPECT_EQ(box->GetKeySeparator(), h + 7 + 2 * line + 1);

    // GetNextIndexFigure moves position on as it returns a figure, so two calls in a row give the
    // two indexes in the order they were added. A negative position means the end.
    int position = box->GetFirstIndexPosition();
    auto* dateIndex = dynamic_cast<CViewerIndex*>(box->GetNextIndexFigure(position));
    auto* emptyIndex = dynamic_cast<CViewerIndex*>(box->GetNextIndexFigure(position));
    ASSERT_TRUE(dateIndex && emptyIndex);
    EXPECT_EQ(dateIndex->GetRect().top, keyRect.bottom + 3);
    EXPECT_EQ(emptyIndex->GetRect().top, dateIndex->GetRect().bottom + 1);
    // An index without attributes is one line high.
    EXPECT_EQ(emptyIndex->GetRect().Height(), line);
    // One unit below the last index comes the separator, and two further down the first attribute.
    // Taking away 50 and 2 turns that attribute top back into the box-relative separator.
    const int afterIndexes = emptyIndex->GetRect().bottom + 1 + 2;
    EXPECT_EQ(box->GetIndexSeparator(), afterIndexes - 50 - 2);

    // Every row and block shares the widest width; the attributes follow the indexes.
    position = box->GetFirstAttributPosition();
    CFigure* first = box->GetNextAttributFigure(position);
    EXPECT_EQ(first->GetRect().top, afterIndexes);
    // Equal widths are checked across three kinds of figure, as their texts differ and each would
    // fit a different width alone.
    EXPECT_EQ(first->GetRect().Width(), keyRect.Width());
    EXPECT_EQ(emptyIndex->GetRect().Width(), keyRect.Width());
    EXPECT_EQ(box->GetRect().bottom, afterIndexes + 2 * line + 3);

    // Without the index option the blocks go again.
    options->SetOption(15, 0);
    // Turning the option off does not remove figures by itself; the sync does.
    box->SyncItemFigures();
    EXPECT_EQ(box->GetIndexFigureCount(), 0);
}

TEST_F(BoxFigures, RelationshipNameSuffixFollowsOptionSix)
{
    // A last underscore followed by digits, or by nothing, is cut, unless the underscore is the
    // first character. So "A_B_3" loses just "_3", "_1" stays whole because nothing would be left,
    // and "ACHETER12" has no underscore to cut at.
    const std::pair<const char*, const char*> cases[] = {
        {"ACHETER_12", "ACHETER"}, {"_1", "_1"}, {"ACHETER12", "ACHETER12"}, {"ACHETER_", "ACHETER"},
        {"A_B_3", "A_B"},          {"12", "12"}, {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(CViewerRelation::CutNumberSuffix(name), CString(shown)) << name;

    auto* relation = new CRelation;
    relation->SetName("PASSER_12");
    doc.AddObject(relation);
    auto* figure = Show<CViewerRelation>(relation);
    EXPECT_EQ(figure->GetHeaderText(), CString("PASSER"));
    SetOptions({6});
    // The header text is worked out from the option when asked for, so no sync or layout is needed
    // between the two checks.
    EXPECT_EQ(figure->GetHeaderText(), CString("PASSER_12"));
    // The fitted width follows the shown text.
    Plain(figure);
    // The width changes at the next layout. Without shadow and relief the margin is 30, so a text
    // 72 wide gives a box 102 wide.
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect().Width(), Measure(figure, "PASSER_12").cx + 30);
}

TEST_F(BoxFigures, AttributeRowTextsAndStyles)
{
    CTable* client = AddTable(doc, "CLIENT");
    CAttribut* clientId = AddAttribute(doc, client, "ID");
    AddKey(doc, client, {clientId});
    CTable* order = AddTable(doc, "COMMANDE");
    CAttribut* number = AddAttribute(doc, order, "NUMERO");
    CAttribut* price = AddAttribute(doc, order, "PRIX");
    CAttribut* customer = AddAttribute(doc, order, "ID_CLIENT");
    CAttribut* note = AddAttribute(doc, order, "NOTE");
    CAttribut* code = AddAttribute(doc, order, "CODE");
    AddKey(doc, order, {number});
    // Pairing ID_CLIENT with the client's key attribute makes it a foreign key, which the style
    // and bubble checks below depend on.
    vtest::AddLink(doc, order, client, {{customer, clientId}});
    AddIndex(doc, order, "AK_CODE", {code})->SetAlternateKey(TRUE);
    SetOptions({11, 16, 17});
    auto* box = Show<CViewerTable>(order);
    box->SyncItemFigures();
    // Looks the row up by its attribute on each use. It needs the sync above, since the rows exist
    // only after it.
    auto row = [&](CAttribut* a) { return dynamic_cast<CViewerAttribut*>(box->FindAttributFigure(a)); };

    price->SetDataType(373);
    price->SetLength(10);
    price->SetDecimals(2);
    EXPECT_EQ(row(price)->GetLineText(), CString("PRIX"));
    SetOptions({5});
    // Table rows put a space after the comma between length and decimals; property rows, tested
    // further down, do not. Zero decimals drop out together with the comma.
    EXPECT_EQ(row(price)->GetLineText(), CString("PRIX NR(10, 2)"));
    price->SetDecimals(0);
    EXPECT_EQ(row(price)->GetLineText(), CString("PRIX NR(10)"));
    options->SetOption(5, 0);
    // Option 4 shows the type without its length, so it is tested once option 5 is off.
    SetOptions({4});
    EXPECT_EQ(row(price)->GetLineText(), CString("PRIX NR"));
    note->SetDataType(388);
    // For this data type the row shows the free name given here in place of a type code.
    note->SetOtherTypeName("GEOMETRIE");
    EXPECT_EQ(row(note)->GetLineText(), CString("NOTE GEOMETRIE"));
    options->SetOption(4, 0);
    price->SetComputed(TRUE);
    SetOptions({7});
    EXPECT_EQ(row(price)->GetLineText(), CString("PRIX (C)"));

    // Styles: key, foreign key, alternate key, composite, mandatory, other.
    note->SetMandatory(TRUE);
    // Each attribute stands for one case. PRIX has been marked computed by now and still gets the
    // plain style 7, so that mark does not affect the choice.
    const std::pair<CAttribut*, int> styles[] = {{number, 37}, {customer, 38}, {code, 67}, {note, 8}, {price, 7}};
    for (const auto& [attribute, style] : styles)
        EXPECT_EQ(row(attribute)->ApplyDefaultStyle(), style) << attribute->GetName();

    // Bubble of a foreign key in the primary key: kind, roles, " : ", name.
    CString unused;
    number->SetPrimaryKey(nullptr);
    // Key membership is kept on both sides: the attribute goes into the key's list and also gets a
    // pointer to the key. ID_CLIENT is now in both kinds of key, so its bubble has to join two
    // roles with a slash.
    CClePrimaire* key = order->GetPrimaryKey();
    key->InsertAttribute(-1, customer);
    customer->SetPrimaryKey(key);
    // The result is read from the lines collected by the bubble frame, not from the string passed
    // in.
    row(customer)->GetBubbleText(unused);
    ASSERT_EQ(frame.lines.GetCount(), 1);
    EXPECT_EQ(frame.lines.GetHead(), AfxLoadString(customer->GetKindLabelId()) + " Clé Primaire/Clé Etrangère : " +
                                         customer->GetName());
}

TEST_F(BoxFigures, AttributeRowWithoutTableFigureIsNeitherShownNorDrawn)
{
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* name = AddAttribute(doc, table, "NOM");
    // Added straight to the sub-model and not through a table's sync, so the row belongs to no
    // box. Neither its own always-shown mark nor option 0 makes up for that.
    auto* row = dynamic_cast<CViewerAttribut*>(sub->AddFigure(name, FALSE));
    ASSERT_NE(row, nullptr);
    row->SetAlwaysShown(1);
    SetOptions({0}); // "Tout"
    EXPECT_FALSE(row->IsItemShown());
    CScreenDC dc;
    row->Draw(&dc, FALSE); // nothing to draw, no owner to ask
    // A row inside a box keeps its options in the box; without one it falls back to itself, so
    // callers still get a holder.
    EXPECT_EQ(row->GetOptionsHolder(), row);
}

TEST_F(BoxFigures, PropertyRowsTextsStylesAndLayout)
{
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    doc.AddObject(entity);
    CPropriete* code = AddProperty(entity, "CODE");
    CPropriete* address = AddProperty(entity, "ADRESSE");
    CPropriete* town = AddProperty(entity, "VILLE");
    code->SetIdentifier(TRUE);
    code->SetMandatory(TRUE);
    // A component is linked from both ends, and its level is updated once the parent is known. The
    // level-1 indent measured below depends on this.
    town->SetParent(address, TRUE);
    address->InsertComponent(-1, town);
    town->UpdateLevel();
    auto* box = Show<CViewerEntite>(entity);
    Plain(box);
    SetOptions({11});
    box->SyncItemFigures();
    EXPECT_EQ(box->GetRowCount(), 1); // identifiers and components are off
    // These add to option 11, which is still on: CODE appears as an identifier and VILLE as a
    // component, beside ADRESSE.
    SetOptions({12, 13});
    box->SyncItemFigures();
    ASSERT_EQ(box->GetRowCount(), 3);
    int position = box->GetFirstRowPosition();
    auto* codeRow = dynamic_cast<CViewerPropriete*>(box->GetNextRowFigure(position));
    auto* addressRow = dynamic_cast<CViewerPropriete*>(box->GetNextRowFigure(position));
    auto* townRow = dynamic_cast<CViewerPropriete*>(box->GetNextRowFigure(position));
    ASSERT_TRUE(codeRow && addressRow && townRow);
    EXPECT_EQ(codeRow->GetModelObject(), code);
    EXPECT_EQ(townRow->GetModelObject(), town);

    // CODE is both an identifier and mandatory and gets the identifier's style. ADRESSE has a
    // component and keeps style 6 when it becomes mandatory, so being composite outranks being
    // mandatory.
    EXPECT_EQ(codeRow->ApplyDefaultStyle(), 4);
    EXPECT_EQ(addressRow->ApplyDefaultStyle(), 6);
    address->SetMandatory(TRUE);
    EXPECT_EQ(addressRow->ApplyDefaultStyle(), 6);
    EXPECT_EQ(townRow->ApplyDefaultStyle(), 3);

    code->SetStable(TRUE);
    town->SetStable(TRUE);
    town->SetComputed(TRUE);
    town->SetDataType(373);
    town->SetLength(8);
    town->SetDecimals(2);
    SetOptions({5, 7, 8});
    CString text;
    codeRow->GetLineText(&text);
    EXPECT_EQ(text, CString("CODE A")); // an identifier shows no S
    townRow->GetLineText(&text);
    // The computed and stable marks share one pair of brackets and come before the type, with no
    // space inside "8,2".
    EXPECT_EQ(text, CString("VILLE (CS) NR(8,2)"));

    box->Invalidate();
    // A level-1 row is measured 10 + 10 wider than its text.
    townRow->GetLineText(&text);
    const CSize townText = Measure(townRow, text);
    CScreenDC dc;
    // Starts empty so that the resulting width is this row's alone. A text 80 wide must give 100.
    CRect io(0, 0, 0, 0);
    townRow->MeasureLine(&dc, &io);
    EXPECT_EQ(io.Width(), townText.cx + 20);
    // Every row shares one width, the rows stack under the header.
    box->Invalidate();
    // The widths match although one row is indented and their texts differ. Rows also touch: each
    // top is the bottom of the row above.
    EXPECT_EQ(codeRow->GetRect().Width(), townRow->GetRect().Width());
    EXPECT_EQ(addressRow->GetRect().top, codeRow->GetRect().bottom);

    // A hidden property has no row even with every option on.
    SetOptions({0});
    // Hiding outranks option 0, and like an option it takes effect at the next sync.
    box->HideItem(address);
    box->SyncItemFigures();
    EXPECT_EQ(box->FindItemFigure(address), nullptr);
    box->UnhideItem(address);
    box->SyncItemFigures();
    position = box->GetFirstRowPosition();
    box->GetNextRowFigure(position);
    // The new row returns to second place, between CODE and VILLE, and is not appended after the
    // rows that stayed.
    EXPECT_EQ(box->GetNextRowFigure(position)->GetModelObject(), address); // back in property order
}

TEST_F(BoxFigures, DeletingABoxDeletesItsRowsAndDropsStaleIds)
{
    SetOptions({0});
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    AddAttribute(doc, table, "NOM");
    AddKey(doc, table, {id});
    AddIndex(doc, table, "I_NOM");
    auto* box = Show<CViewerTable>(table);
    box->SyncItemFigures();
    // Ids are collected before the deletion, because the figures themselves can no longer be asked
    // afterwards.
    const LONG keyId = box->GetKeyFigureId();
    std::vector<LONG> rows;
    for (int position = box->GetFirstAttributPosition(); position >= 0;)
        rows.push_back(box->GetNextAttributFigure(position)->GetId());
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(box->GetIndexFigureCount(), 1);
    // A stale id among the rows: the deletion goes on past it.
    auto* stale = new CViewerAttribut;
    // No figure in the document has this id. The box's list keeps the id after the object is
    // deleted, which gives the walk an entry it cannot resolve, placed ahead of the real rows.
    stale->SetId(999999);
    box->InsertAttributFigure(0, stale);
    delete stale;
    // A foreign-key link from the table to itself is in both end arrays.
    CPatteCle* selfLink = vtest::AddLink(doc, table, table, {});
    auto* linkFigure = new CViewerMessageLink;
    sub->AddFigure(linkFigure, FALSE);
    linkFigure->SetObject(selfLink);
    linkFigure->SetFirstEndFigure(box);
    linkFigure->SetSecondEndFigure(box);
    // The second argument picks the end: 1 files the link among the first-end links, 2 among the
    // second-end ones.
    EXPECT_EQ(box->AddLinkFigure(linkFigure, 1), 0);
    EXPECT_EQ(box->AddLinkFigure(linkFigure, 2), 0);
    EXPECT_EQ(box->GetFirstEndKeyLinks().GetSize() + box->GetSecondEndKeyLinks().GetSize(), 2);
    const LONG linkId = linkFigure->GetId();

    // The deletion meets the self link in both arrays and must cope with it being gone the second
    // time. The rows, the key block and the index block must go with the box.
    doc.DeleteObject(box, 99);
    EXPECT_EQ(doc.FindFigureById(linkId), nullptr);
    EXPECT_EQ(doc.FindFigureById(keyId), nullptr);
    for (LONG row : rows)
        EXPECT_EQ(doc.FindFigureById(row), nullptr);
    EXPECT_EQ(sub->GetFigureCount(CVuePartielle::kItemFigures), 0);

    // The same walk on an id list: stale ids are stepped over, live figures go.
    CMessageObject* entity = new CEntite;
    doc.AddObject(entity);
    CFigure* live = sub->AddFigure(entity, FALSE);
    VRLongDWordArray ids;
    // The unknown id comes first, so a walk that stopped at it would leave the live figure behind
    // and fail the check.
    ids.Add(424242);
    ids.Add(static_cast<DWORD>(live->GetId()));
    const LONG liveId = live->GetId();
    DeleteFigures(&doc, ids);
    EXPECT_EQ(doc.FindFigureById(liveId), nullptr);
}

TEST_F(BoxFigures, EveryBoxAndRowRoundTripsAtTheCurrentVersion)
{
    SetOptions({0});
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    AddAttribute(doc, table, "NOM");
    AddKey(doc, table, {id});
    AddIndex(doc, table, "I_ID", {id});
    auto* box = Show<CViewerTable>(table);
    box->SyncItemFigures();
    box->Invalidate();
    // This attribute is added after the sync and hidden at once. It gives the box a hidden item to
    // store without adding a row, so the count of nine below still holds.
    box->HideItem(AddAttribute(doc, table, "CACHE"));
    auto* view = AddTable<CVueSQL>(doc, "V_CLIENT", new CVueSQL);
    auto* viewBox = Show<CViewerVueSQL>(view);
    auto* entity = new CEntite;
    entity->SetName("PRODUIT");
    doc.AddObject(entity);
    AddProperty(entity, "REF");
    auto* entityBox = Show<CViewerEntite>(entity);
    entityBox->SyncItemFigures();
    auto* relation = new CRelation;
    relation->SetName("ACHETER");
    doc.AddObject(relation);
    auto* relationBox = Show<CViewerRelation>(relation);
    // The negative value checks that the sign survives storage.
    relationBox->SetCornerSize(CPoint(24, -3));
    entityBox->SetDisplayOption(9, 1);

    std::vector<CFigure*> figures = {box, box->GetKeyFigure(), viewBox, entityBox, relationBox};
    for (int position = box->GetFirstAttributPosition(); position >= 0;)
        figures.push_back(box->GetNextAttributFigure(position));
    for (int position = box->GetFirstIndexPosition(); position >= 0;)
        figures.push_back(box->GetNextIndexFigure(position));
    for (int position = entityBox->GetFirstRowPosition(); position >= 0;)
        figures.push_back(entityBox->GetNextRowFigure(position));
    // Five figures listed by hand, two attribute rows, one index block and one property row. The
    // count catches a sync that produced too little to test.
    ASSERT_EQ(figures.size(), 9u);
    for (CFigure* figure : figures) {
        // Writing and reading both set the same file version, as the two sides must agree on the
        // layout of the data.
        const auto write = [&](CFigure* f) {
            return vtest::Store(doc, [&](CArchive& ar) {
                ar.SetFileVersion(142);
                ar.WriteObject(f);
            });
        };
        const auto bytes = write(figure);
        CObject* read = nullptr;
        vtest::Load(doc, bytes, [&](CArchive& ar) {
            ar.SetFileVersion(142);
            read = ar.ReadObject(figure->GetRuntimeClass());
        });
        auto* back = dynamic_cast<CFigure*>(read);
        ASSERT_NE(back, nullptr) << figure->GetRuntimeClass()->m_lpszClassName;
        // Comparing a second writing with the first covers the stored fields without naming them:
        // one read wrongly or skipped changes the bytes.
        EXPECT_EQ(write(back), bytes) << figure->GetRuntimeClass()->m_lpszClassName;
        // The object read back was created by the archive and belongs to no sub-model, so the test
        // frees it.
        delete back;
    }
}

TEST_F(BoxFigures, PastedRowsFollowTheTableAttributeOrder)
{
    SetOptions({0});
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* a = AddAttribute(doc, table, "A");
    CAttribut* b = AddAttribute(doc, table, "B");
    CAttribut* c = AddAttribute(doc, table, "C");
    AddKey(doc, table, {a});
    auto* box = Show<CViewerTable>(table);
    box->SyncItemFigures();
    // The clipboard holds the rows in another order.
    CObList reversed;
    // The stored order C, A, B differs from the table's A, B, C, so the final check can tell which
    // of the two the paste followed.
    for (CAttribut* attribute : {c, a, b})
        reversed.AddTail(box->FindAttributFigure(attribute));
    box->SetRowOrder(reversed);
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) {
        // Loading sets the same mode, since both sides must treat the data as clipboard content.
        ar.SetClipboardMode(TRUE);
        ar.WriteObject(box);
    });
    CViewerTable* pasted = nullptr;
    vtest::Load(doc, bytes, [&](CArchive& ar) {
        ar.SetClipboardMode(TRUE);
        pasted = dynamic_cast<CViewerTable*>(ar.ReadObject(RUNTIME_CLASS(CViewerTable)));
    });
    ASSERT_NE(pasted, nullptr);

    // Pasted into a second sub-model over the same objects.
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    doc.AddSubModel(other);
    auto* newBox = dynamic_cast<CViewerTable*>(other->AddFigure(table, FALSE));
    ASSERT_NE(newBox, nullptr);
    CMapIdToOb objects;
    // Maps each id in the pasted data to its live object. The key is listed too, because its block
    // has to find its object like the attribute rows.
    for (CMessageObject* object : std::initializer_list<CMessageObject*>{table, a, b, c, table->GetPrimaryKey()})
        objects.SetAt(object->GetId(), object);
    CMapIdToOb figures;
    CObList discard;
    // The copy fills the figures map and the remapping then reads it, so the two calls cannot be
    // swapped.
    pasted->CopyItemFiguresFrom(&figures, newBox, &objects, &discard);
    pasted->RemapItemFigures(&figures);

    ASSERT_EQ(newBox->GetAttributFigureCount(), 3);
    int position = newBox->GetFirstAttributPosition();
    for (CAttribut* attribute : {a, b, c})
        EXPECT_EQ(newBox->GetNextAttributFigure(position)->GetModelObject(), attribute);
    ASSERT_NE(newBox->GetKeyFigure(), nullptr);
    EXPECT_EQ(newBox->GetKeyFigure()->GetTableFigure(), newBox);
    EXPECT_EQ(figures.GetCount(), 4); // three rows and the key block
    EXPECT_EQ(discard.GetCount(), 3);
    // The list holds plain pointers and frees nothing itself, so the test deletes its figures, and
    // the pasted box separately.
    for (POSITION pos = discard.GetHeadPosition(); pos;)
        delete discard.GetNext(pos);
    delete pasted;
}

TEST_F(BoxFigures, NewRelationshipConnectsTheSelectedEntitiesOnly)
{
    std::vector<CFigure*> selected;
    for (const char* name : {"CLIENT", "PRODUIT"}) {
        auto* entity = new CEntite;
        entity->SetName(name);
        doc.AddObject(entity);
        selected.push_back(Show<CViewerEntite>(entity));
    }
    // The table is selected along with the two entities but must not get a leg, which is why two
    // legs are expected from three selected figures.
    selected.push_back(Show<CViewerTable>(AddTable(doc, "STOCK")));
    for (CFigure* figure : selected)
        sub->AddToSelection(figure);
    auto* relation = new CRelation;
    relation->SetName("ACHETER");
    doc.AddObject(relation);
    auto* figure = Show<CViewerRelation>(relation);
    figure->ConnectSelectedEntities();
    EXPECT_EQ(relation->GetLegCount(), 2);
    // A relationship stored and read back keeps its corner size.
    figure->SetCornerSize(CPoint(12, 40));
    // Calling Serialize directly fills an existing object, so the copy can live on the stack;
    // ReadObject would create a new one.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { figure->Serialize(ar); });
    CViewerRelation back;
    vtest::Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCornerSize(), CPoint(12, 40));
}

TEST_F(BoxFigures, DetailMarkerZonesOfEntityAndRelationship)
{
    auto* entity = new CEntite;
    doc.AddObject(entity);
    auto* relation = new CRelation;
    doc.AddObject(relation);
    auto* entityBox = Show<CViewerEntite>(entity, CRect(0, 0, 100, 80));
    auto* relationBox = Show<CViewerRelation>(relation, CRect(0, 0, 100, 80));
    Plain(entityBox);
    Plain(relationBox);
    // The same point separates the two shapes: without relief it lies outside the entity's zone
    // and inside the relationship's. With a relief the entity's zone becomes (5,5)-(20,20), and as
    // PtInRect counts the left and top edges, the point would then be inside.
    const CPoint click(11, 5);
    EXPECT_FALSE(entityBox->GetDetailMarkerZone().PtInRect(click));
    EXPECT_TRUE(relationBox->GetDetailMarkerZone().PtInRect(click));
    entityBox->GetStyle()->m_nRelief = 1;
    EXPECT_EQ(entityBox->GetDetailMarkerZone(), CRect(5, 5, 20, 20));
}

TEST(BoxModel, BoxesAndRowsComeBackFromTheModelFileAsTheyWereSaved)
{
    // This test does not use the fixture, so it sets up its own settings, application and styles
    // before a document is created.
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    vtest::TempDir dir;
    const std::string path = dir.File("boxes.mcd");
    CMessageDoc saved;
    vtest::BuildBoxesModel(saved);
    ASSERT_TRUE(saved.OnSaveDocument(path.c_str()));
    CMessageDoc reopened;
    // Set before opening, so that it already applies while the file is read.
    reopened.SetInteractive(FALSE);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    CVuePartielle* before = saved.GetSubModelById(1);
    CVuePartielle* after = reopened.GetSubModelById(1);
    ASSERT_TRUE(before && after);
    int compared = 0;
    for (int list : {CVuePartielle::kDrawingOrder, CVuePartielle::kItemFigures}) {
        // A fatal check, because the loop below pairs figures by position in both lists. That
        // pairing also makes a change of order show up as a difference.
        ASSERT_EQ(before->GetFigureCount(list), after->GetFigureCount(list));
        for (int i = 0; i < before->GetFigureCount(list); ++i) {
            CFigure* original = before->GetFigureAt(i, list);
            CFigure* read = after->GetFigureAt(i, list);
            ASSERT_TRUE(original && read);
            // Each figure is stored through the document it belongs to, and the hex form makes a
            // mismatch readable in the test output.
            EXPECT_EQ(vtest::Hex(vtest::Store(reopened, [&](CArchive& ar) { read->Serialize(ar); })),
                      vtest::Hex(vtest::Store(saved, [&](CArchive& ar) { original->Serialize(ar); })))
                << original->GetRuntimeClass()->m_lpszClassName;
            ++compared;
        }
    }
    // Thirteen figures. Without this total, two equally empty documents would pass the loops with
    // nothing compared.
    EXPECT_EQ(compared, 4 + 3 + 1 + 1 + 3 + 1); // boxes, properties, key, index, attributes, column
}

TEST_F(BoxFigures, OptionZeroShowsEveryRowAndAlwaysShownRowsStay)
{
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    AddAttribute(doc, table, "NOM");
    AddKey(doc, table, {id});
    AddIndex(doc, table, "I_NOM");
    auto* box = Show<CViewerTable>(table);
    SetOptions({0}); // "Tout", whatever options 11 to 17 say
    box->SyncItemFigures();
    EXPECT_EQ(box->GetAttributFigureCount(), 2);
    EXPECT_NE(box->GetKeyFigure(), nullptr);
    EXPECT_EQ(box->GetIndexFigureCount(), 1);

    // Every option off: only the rows asked to be always shown stay.
    auto* kept = dynamic_cast<CViewerMessageObject*>(box->FindAttributFigure(id));
    // The mark is set on one attribute row and on the key block, leaving the other attribute and
    // the index to disappear.
    kept->SetAlwaysShown(1);
    box->GetKeyFigure()->SetAlwaysShown(1);
    options->SetOption(0, 0);
    box->SyncItemFigures();
    EXPECT_EQ(box->GetAttributFigureCount(), 1);
    // The same pointer is expected: a sync keeps a figure that is still shown and does not create
    // it again.
    EXPECT_EQ(box->FindAttributFigure(id), kept);
    EXPECT_NE(box->GetKeyFigure(), nullptr);
    EXPECT_EQ(box->GetIndexFigureCount(), 0);
    // A row writes its options into its box.
    kept->SetDisplayOption(4, 1);
    // The option was set on the row but is found on the box, and the row still has no options of
    // its own. Changing it through one row therefore changes it for the whole box.
    EXPECT_EQ(box->GetDisplayOption(4, TRUE), 1);
    EXPECT_NE(box->GetOwnOptions(), nullptr);
    EXPECT_EQ(kept->GetOwnOptions(), nullptr);
}

// A registered object's subscription marks choose the default style of its
// box: subscribed first, then referenced by other models.
TEST_F(BoxFigures, SubscriptionMarksChooseTheDefaultStyle)
{
    CTable* table = AddTable(doc, "CLIENT");
    auto* box = Show<CViewerTable>(table);
    auto* entity = new CEntite;
    entity->SetName("PERSONNE");
    doc.AddObject(entity);
    auto* entityBox = Show<CViewerEntite>(entity);
    EXPECT_EQ(box->ApplyDefaultStyle(), 19);
    EXPECT_EQ(entityBox->ApplyDefaultStyle(), 1);

    // The header finds an object by type code and name, which is why the entity was named before
    // it was added to the document.
    CProjectObject* tableEntry = doc.GetHeader()->FindRegistrationByName(table->GetTypeCode(), table->GetName());
    CProjectObject* entityEntry = doc.GetHeader()->FindRegistrationByName(entity->GetTypeCode(), entity->GetName());
    ASSERT_NE(tableEntry, nullptr);
    ASSERT_NE(entityEntry, nullptr);
    // Being referenced by another model is enough to change the style, from 19 to 64 for the table
    // and from 1 to 62 for the entity.
    tableEntry->AddSubscriber(7, 0x1234, "/m/autre.mlr");
    entityEntry->AddSubscriber(7, 0x1234, "/m/autre.mcd");
    EXPECT_EQ(box->ApplyDefaultStyle(), 64);
    EXPECT_EQ(entityBox->ApplyDefaultStyle(), 62);
    // The subscriber marks are still there, so 63 and 61 show that an object's own subscription is
    // looked at first.
    tableEntry->AddSubscription(9, 0x5678, "/m/reference.mlr");
    entityEntry->AddSubscription(9, 0x5678, "/m/reference.mcd");
    EXPECT_EQ(box->ApplyDefaultStyle(), 63);
    EXPECT_EQ(entityBox->ApplyDefaultStyle(), 61);
    // A table in another shared style is drawn in the subscribed one.
    box->SetStyleIndex(19);
    // Although index 19 was just set, GetStyle answers with style 63, so the index a figure holds
    // is not always the style it is drawn in.
    EXPECT_EQ(box->GetStyle(), tables.GetSymbolStyle(63));
}
