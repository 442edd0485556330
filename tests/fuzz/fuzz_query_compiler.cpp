// Feeds arbitrary bytes to the query compiler as a query text, with the
// program's meta-model; a query that compiles (over at most three kinds) is
// run over a small model. Nothing may crash, hang, leak or allocate without
// bound.

#include "document/MessageDoc.h"
#include "platform/core/MessageBox.h"
#include "tests/support/model/ConceptualFixtures.h"
#include "tests/workspace/QueryFixtures.h"
#include "workspace/QueryParser.h"

#include <cstddef>
#include <cstdint>

namespace {

CMessageDoc& FuzzModel()
{
    static CMessageDoc* doc = [] {
        auto* model = new CMessageDoc; // lives as long as the process
        model->SetModelKind(CMessageDoc::kConceptual);
        model->SetInteractive(FALSE);
        vtest::ConceptualBuilder build{*model};
        build.Orders();
        build.Entity("OUI", {"CODE"})->SetOccurrences(70000);
        return model;
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vtest::QueryApplication* application = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        return new vtest::QueryApplication; // lives as long as the process
    }();
    (void)application;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QueryCompileError error;
    std::unique_ptr<CRequeteCompilee> query = CompileQuery(text, error);
    if (!query || query->GetKinds().GetCount() > 3)
        return 0;
    for (CParametreRequete* parameter : query->GetSymbols().GetParameters())
        parameter->SetValue("1");
    vtest::RowsReceiver receiver;
    query->SetReceiver(&receiver);
    query->Run(&FuzzModel());
    return 0;
}
