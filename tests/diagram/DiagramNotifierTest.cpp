// A diagram state made for a document alone has a notifier that does nothing
// but keep what it is handed from leaking.

#include "diagram/DiagramState.h"
#include "records/ResultatControle.h"

#include <gtest/gtest.h>

TEST(DiagramNotifier, CheckResultsWithoutAWindowAreDeleted)
{
    CDiagramState state;
    // The results window would take them; without one they must not stay behind
    // (the sanitizers' leak check fails this test otherwise).
    state.Notifier().ShowCheckResults(new CResultatControle(nullptr));
    state.Notifier().ShowCheckResults(nullptr);
}
