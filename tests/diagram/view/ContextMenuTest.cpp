// Every figure's right-click menu exists in both languages and carries the
// commands its figure relies on; the figures answer those menus.
#include "diagram/ViewerFigures.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/figures/MessageOleFigure.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "objects/conceptual/Cartouche.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Maker = std::function<CFigure *()>;

// Gives back a function and not a figure, so filling the table creates no figures. Each call makes
// a new one, which the caller must delete.
template <class T> Maker Make() {
  return [] { return new T; };
}

// One row serves two tests: the loading test reads the two command lists, and the figure test
// reads the maker and passes over rows where it is null.
struct MenuCase {
  UINT menu;
  std::vector<UINT> commands; // must all be reachable in the menu
  std::vector<UINT> absent;   // must not be there
  Maker figure; // a figure answering this menu, when there is one here
};

// Definition, cut/copy/paste/delete, the z-order and the styles recur in
// most menus; each row names what sets its menu apart.
const std::vector<MenuCase> &Cases() {
  // Built on the first call and shared by the tests after that, so it must stay constant.
  static const std::vector<MenuCase> cases = {
      {10006,
       {32794, 18239, 25934, 33083, 57632, 33021, 33022, 20304, 32778, 32854,
        32799, 60439, 32801},
       {33073},
       Make<CViewerMessageObject>()},
      {10000,
       {32794, 33025, 19519, 25918, 25919, 25920, 25921, 33073, 57635, 32853,
        60440},
       {},
       Make<CViewerEntite>()},
      {10001,
       {32794, 33025, 19519, 33073, 57634, 32799},
       {25918, 25921},
       Make<CViewerRelation>()},
      {10010,
       {33025, 19535, 19519, 33071, 20126, 20127, 25918, 25934, 33073, 32800},
       {},
       Make<CViewerTable>()},
      {10020,
       {32794, 20286, 35055, 33083, 33073, 20304, 32851, 32799},
       {},
       Make<CViewerVueSQL>()},
      {10011,
       {32794, 33025, 25934, 57637, 32777},
       {32778, 60439},
       Make<CViewerAttribut>()},
      {10003,
       {32794, 33025, 25934, 57632, 33021, 33022, 32777},
       {32778},
       Make<CViewerPropriete>()},
      {10022,
       {32794, 18239, 33083, 33021, 32779, 32835, 32836, 32799, 60439},
       {32849, 32854},
       Make<CViewerHeritage>()},
      {10004,
       {32794, 33025, 33073, 20304, 32778, 32852, 32799, 32800},
       {35054},
       nullptr},
      {10023,
       {35054, 33025, 33073, 20307, 32780, 32850, 32799, 32801},
       {32794},
       nullptr},
      {20064,
       {32794, 18239, 33073, 33075, 33078, 33079, 33081, 32783, 32853, 60439},
       {33091},
       Make<CViewerUniteActive>()},
      {20067,
       {18239, 33091, 33096, 33080, 32849, 60440},
       {},
       Make<CViewerDomaineObject>()},
      {20066,
       {20170, 33025, 33091, 33096, 33074, 33075, 33085, 33086, 33087, 32799,
        60439},
       {},
       Make<CViewerActivite>()},
      {20219,
       {32794, 25934, 33083, 57635, 33075, 33077, 33078, 32779, 32854, 32799,
        32801},
       {18239, 33073},
       Make<CViewerPosteTravail>()},
      {20065,
       {32794, 18239, 33073, 33021, 33075, 33079, 33081, 32851, 60439},
       {},
       nullptr},
      {10015,
       {20212, 25934, 33083, 33073, 33077, 20109, 20110, 32853, 32799},
       {32794},
       nullptr},
      {20119,
       {20328, 18239, 33073, 33021, 33022, 20105, 32850, 32799},
       {32794},
       nullptr},
      {10009,
       {57632, 32778, 32779, 32835, 32854, 32799, 60439},
       {},
       Make<CRectangle>()},
      {10018, {57632, 32778, 32780, 60440}, {32854, 32799}, Make<CText>()},
      {10021, {32794, 57632, 32800}, {}, Make<CAnnotation>()},
      {20227, {32794, 57632, 32801}, {}, Make<CIconeLibre>()},
      {10017,
       {57635, 57632, 60439},
       {32777, 32778, 32799},
       Make<CMessageOleFigure>()},
      {10005,
       {33035, 33036, 33037, 33038, 33039, 33040, 33041, 57632},
       {},
       Make<CCartouche>()},
  };
  return cases;
}

// The first item's text shows which language the menu came from.
CString FirstItem(CMenu &menu) {
  CString text;
  // The loaded menu is a bar whose entry 0 is the pop-up, and the item wanted is entry 0 inside
  // that. Without a pop-up the text stays empty.
  CMenu *popup = menu.GetSubMenu(0);
  if (popup != nullptr)
    popup->GetMenuString(0, text, MF_BYPOSITION);
  return text;
}

TEST(ContextMenu, EveryFigureMenuLoadsInBothLanguagesWithItsCommands) {
  for (const auto &c : Cases()) {
    // Indexed by the language number, 0 or 1, to compare the two menus once both are loaded.
    CString firstText[2];
    for (int language : {0, 1}) {
      // Has to come before LoadMenu, which takes the menu from the language set at that moment.
      AfxSetResourceLanguage(language);
      CMenu menu;
      ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu << " language " << language;
      ASSERT_EQ(menu.GetMenuItemCount(), 1) << c.menu; // one pop-up to track
      CString text;
      // A search by command also goes down into the pop-ups, so asking the outer menu is enough.
      // The result is the length of the item's text, and 0 means that no such command was found.
      for (UINT id : c.commands)
        EXPECT_GT(menu.GetMenuString(id, text, MF_BYCOMMAND), 0)
            << "menu " << c.menu << " language " << language << " lacks " << id;
      for (UINT id : c.absent)
        EXPECT_EQ(menu.GetMenuString(id, text, MF_BYCOMMAND), 0)
            << "menu " << c.menu << " language " << language << " has " << id;
      firstText[language] = FirstItem(menu);
    }
    // The language is a global setting. It is put back to 0 so that later tests, which load menus
    // without choosing a language, don't inherit 1 from the last pass.
    AfxSetResourceLanguage(0);
    // Not the French menu borrowed for want of an English one.
    EXPECT_STRNE(firstText[0].ToUtf8().c_str(), firstText[1].ToUtf8().c_str())
        << c.menu;
  }
}

TEST(ContextMenu, FiguresAnswerTheirMenus) {
  for (const auto &c : Cases()) {
    // Rows with a null maker have a menu to load but no figure to ask.
    if (!c.figure)
      continue;
    // The maker returns a bare new object; the unique_ptr deletes it at the end of each pass.
    std::unique_ptr<CFigure> figure(c.figure());
    EXPECT_EQ(figure->GetContextMenuId(), c.menu);
  }
  // Checked apart from the table, whose makers use the default constructor. A CRectangle made that
  // way answers 10009, but one of kind kLine answers 10018, the same menu as CText.
  CRectangle line(CRectangle::kLine);
  EXPECT_EQ(line.GetContextMenuId(), 10018u);
  CPolyline polyline;
  EXPECT_EQ(polyline.GetContextMenuId(), 10018u);
}

// The menus of the processing figures' roles: what each holds and leaves out.
TEST(ContextMenu, ProcessingRoleMenusHoldTheirCommands) {
  // Each row pairs a command the menu must hold with one it must lack, which is enough to notice
  // two menus being swapped.
  const struct {
    UINT menu;
    UINT has, hasNot;
  } cases[] = {
      {23002, 32854, 20210}, // relief, no data-view definition
      {23001, 32777, 32835}, // font only, no opaque
      {20207, 33078, 32794}, // name lines, its own definition
  };
  for (const auto &c : cases) {
    // Adds the menu number to the failures below, which otherwise wouldn't say which row they come
    // from.
    SCOPED_TRACE(c.menu);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(c.menu));
    CString text;
    EXPECT_GT(menu.GetMenuString(c.has, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(menu.GetMenuString(c.hasNot, text, MF_BYCOMMAND), 0);
    // This command is common to all three menus, so it is written here and not in the rows.
    EXPECT_GT(menu.GetMenuString(25934, text, MF_BYCOMMAND), 0);
  }
}

} // namespace
