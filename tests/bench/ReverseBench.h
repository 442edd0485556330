#pragma once
// The reverse benchmarks' one timing: the best of a few reverses of one
// source into a new logical model, the model of the last run kept.

#include "BenchTiming.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"

#include <memory>
#include <string>

namespace vbench {

struct ReversedModel {
    double milliseconds = 0;
    std::unique_ptr<CMessageDoc> model;
    std::unique_ptr<CDiagramState> view;
};

inline ReversedModel ReverseMilliseconds(int runs, int kind, const std::string& path)
{
    ReversedModel reversed;
    reversed.milliseconds = BestMilliseconds(
        runs,
        [&] {
            reversed.view.reset();
            reversed.model = std::make_unique<CMessageDoc>();
            reversed.model->SetModelKind(CMessageDoc::kLogical);
            reversed.model->SetInteractive(FALSE);
            reversed.view = std::make_unique<CDiagramState>(reversed.model.get());
        },
        [&] {
            CReverseEngineering run(reversed.view.get(), kind, CString(path.c_str()));
            run.Run();
        });
    return reversed;
}

} // namespace vbench
