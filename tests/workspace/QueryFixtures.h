#pragma once
// What the query tests share: an application with the program's meta-model
// (whose links a test may replace by its own), a receiver that keeps the
// rows, and a compact text of a compiled query's trees.

#include "document/MetaModel.h"
#include "tests/docgen/TemplateApplication.h"
#include "workspace/QueryCompiled.h"
#include "workspace/QueryReceiver.h"
#include "workspace/QuerySymbols.h"
#include "workspace/QueryTree.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vtest {

// The application of the template tests (the program's meta-model labels),
// which also answers the meta-model's links.
class QueryApplication : public TemplateApplication {
public:
    QueryApplication() { m_meta.Init(); }
    const CLienMetaModele* FindMetaLink(WORD source, WORD target) const override
    {
        if (!m_ownLinks)
            return m_meta.FindLink(source, target);
        auto found = m_links.find({source, target});
        return found == m_links.end() ? nullptr : found->second.get();
    }
    // From now on the meta-model has only the links given this way.
    void AddOwnLink(WORD source, WORD role, WORD target)
    {
        m_ownLinks = true;
        m_links[{source, target}] =
            std::make_unique<CLienMetaModele>(source, role, target, 0, CString(), CLienMetaModele::kForward);
    }

private:
    CMetaModele m_meta;
    bool m_ownLinks = false;
    std::map<std::pair<WORD, WORD>, std::unique_ptr<CLienMetaModele>> m_links;
};

class RowsReceiver : public CRecepteurResultatRequete {
public:
    void AddRow(std::unique_ptr<CLigneResultat> row) override { rows.push_back(std::move(row)); }
    const CString& GetCurrentModelPath() const override { return path; }
    BOOL IsRunning() const override { return FALSE; }

    // The first cell of every row, joined by "|".
    CString FirstCells() const
    {
        CString joined;
        for (const auto& row : rows)
            joined += (joined.IsEmpty() ? CString() : CString("|")) + row->GetCellText(0);
        return joined;
    }

    std::vector<std::unique_ptr<CLigneResultat>> rows;
    CString path = "/m/model.mcd";
};

// A node as text: an operator by its name and its operands in brackets, a
// kind as K<code>, a characteristic as <kind>.<characteristic>, a constant
// in quotes, a parameter as [<code>].
inline CString TreeText(const CRequeteCompilee& query, const CNoeudRequete* node)
{
    CString text;
    if (!node)
        return "null";
    switch (node->GetKind()) {
    case CNoeudRequete::kOperator: {
        const COperateurRequete* op = query.GetSymbols().FindOperatorByCode(node->GetFirst());
        text = op ? op->GetName() : CString("?");
        text += "(";
        for (int i = 0; i < node->GetChildCount(); ++i)
            text += (i ? CString(",") : CString()) + TreeText(query, node->GetChild(i));
        return text + ")";
    }
    case CNoeudRequete::kParameter: text.Format("[%u]", unsigned(node->GetFirst())); return text;
    case CNoeudRequete::kConstant: return "'" + node->GetText() + "'";
    case CNoeudRequete::kKind: text.Format("K%u", unsigned(node->GetFirst())); return text;
    case CNoeudRequete::kCharacteristic:
        text.Format("%u.%u", unsigned(node->GetFirst()), unsigned(node->GetSecond()));
        return text;
    default: return "?";
    }
}

// The columns, the kinds and the condition: "columns / kinds / condition".
inline CString QueryText(const CRequeteCompilee& query)
{
    CString text;
    for (const CObList* list : {&query.GetColumns(), &query.GetKinds()}) {
        CString part;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            part += (part.IsEmpty() ? CString() : CString(",")) + TreeText(query, static_cast<CNoeudRequete*>(list->GetNext(pos)));
        text += part + " / ";
    }
    return text + (query.GetCondition() ? TreeText(query, query.GetCondition()) : CString("-"));
}

} // namespace vtest
