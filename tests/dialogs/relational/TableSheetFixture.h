#pragma once
// What the tests of the table definition sheet share: a logical model with
// its style tables, sub-models showing every row of their tables, the window
// dialog host, and the sheet run inside one undo block as a table's figure
// runs it.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/relational/TableSheet.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListBox.h"
#include "records/OptionsAffichage.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {

class TableSheetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kLogical);
    }
    void TearDown() override
    {
        AfxSetHeldModifierKeys(0);
    }

    // A sub-model of the document that shows every row.
    CVuePartielle* AddSubModel(const char* name, int id)
    {
        auto* sub = new CVuePartielle(name);
        sub->SetId(id);
        doc.AddSubModel(sub);
        auto* options = new COptionsAffichage;
        options->SetOption(0, 1); // every row
        sub->SetOwnDisplayOptions(options);
        return sub;
    }
    // The table's figure in the sub-model, at the place the pictures show it.
    static CViewerTable* AddTableFigure(CVuePartielle* sub, CTable* table)
    {
        auto* figure = dynamic_cast<CViewerTable*>(sub->AddFigure(table, FALSE));
        if (figure) {
            figure->SetRect(100, 50, 160, 100);
            figure->SyncItemFigures();
        }
        return figure;
    }
    // The sheet on `table` opened at `firstTab` in undo block 5050, as the
    // figure's edit operation opens it; the sheet's result.
    INT_PTR RunSheet(CTable* table, CViewerTable* figure, int firstTab)
    {
        doc.BeginUndo(5050);
        INT_PTR result = IDCANCEL;
        {
            CMainDialogAttribut sheet(table, figure, nullptr, firstTab);
            result = sheet.DoModal();
        }
        doc.EndUndo(5050);
        return result;
    }
    static std::vector<std::string> AttributeOrder(const CTable* table)
    {
        std::vector<std::string> names;
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            names.push_back(std::string(table->GetNextAttribute(position)->ShortName().GetString()));
        return names;
    }
    // Selects exactly the lines and tells the page, as a click does.
    static void SelectLines(CWnd& page, CListBox& list, UINT id, const std::vector<int>& lines)
    {
        list.SetSel(-1, FALSE);
        for (int line : lines)
            list.SetSel(line, TRUE);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    static BOOL Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

    IsolatedSettings settings;
    InstalledApplication app;
    InstalledStyleTables tables;
    CWindowDialogHosts host;
    CMessageDoc doc;
};

} // namespace vtest
