// Generating the logical model of a large conceptual one: 10,000 entities
// (an identifier each) and 15,000 binary relations, 12,000 of them (1,1)-(0,n)
// and 3,000 many-to-many, into a new logical model, headless. The baseline,
// measured in the same run, writes that conceptual model to a file in memory
// and reads it back. Prints both times (the best of a few runs) and their
// ratio; fails when the generated model is not the expected one. Run by
// hand (bench_transform [divisor]); it is no test of the default run.

#include "BenchTiming.h"
#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "transform/TransformationRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// The sizes of the model; a divisor given as the program's argument makes it
// smaller (to see how the times grow).
int kEntities = 10000;
int kOneToMany = 12000;
int kManyToMany = 3000;
int kRounds = 5; // of the round trip and the generation, alternated

using Clock = std::chrono::steady_clock;

// A leg as the builder makes it, named here: the default names of unnamed
// objects are searched from 1 up, which is the model's business, not the
// transformation's.
void NamedLeg(CMessageDoc& doc, CRelation* relation, CEntite* entity, WORD cardinality, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "P_%05d", number);
    auto* leg = new CPatte;
    leg->SetName(name);
    doc.AddObject(leg);
    leg->SetFirstEnd(relation);
    leg->SetSecondEnd(entity);
    leg->SetCardinality(cardinality);
    relation->InsertReference(-1, leg, 1);
    entity->InsertReference(-1, leg, 2);
}

void BuildModel(CMessageDoc& doc)
{
    vtest::ConceptualBuilder builder{doc};
    std::vector<CEntite*> entities;
    entities.reserve(kEntities);
    char name[32];
    for (int i = 0; i < kEntities; ++i) {
        std::snprintf(name, sizeof name, "E_%05d", i);
        entities.push_back(builder.Entity(name, {"ID"}));
    }
    // Each relation joins two different entities spread over the model.
    for (int i = 0; i < kOneToMany + kManyToMany; ++i) {
        CEntite* first = entities[static_cast<size_t>(i % kEntities)];
        CEntite* second = entities[static_cast<size_t>((i * 7 + 1 + i / kEntities) % kEntities)];
        if (first == second)
            second = entities[static_cast<size_t>((i + 1) % kEntities)];
        std::snprintf(name, sizeof name, "R_%05d", i);
        CRelation* relation = builder.Relation(name);
        const bool oneToMany = i < kOneToMany;
        NamedLeg(doc, relation, first, oneToMany ? CPatte::kOneOne : CPatte::kZeroMany, 2 * i);
        NamedLeg(doc, relation, second, CPatte::kZeroMany, 2 * i + 1);
    }
}

// The model written to memory and read back into `read`.
size_t RoundTrip(CMessageDoc& doc, CMessageDoc& read)
{
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        ar.Close();
    }
    const size_t size = out.Data().size();
    CMemFile in(out.Detach());
    read.SetInteractive(FALSE);
    CArchive ar(&in, CArchive::load);
    read.AttachArchive(ar);
    read.Serialize(ar);
    ar.Close();
    return size;
}

int CountOfType(CMessageDoc& doc, WORD typeCode)
{
    CObList list;
    doc.CollectObjectsOfType(typeCode, &list);
    return static_cast<int>(list.GetCount());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const int divisor = std::max(1, std::atoi(argv[1]));
        kEntities /= divisor;
        kOneToMany /= divisor;
        kManyToMany /= divisor;
    }
    vtest::IsolatedSettings settings;
    int boxes = 0;
    const MessageBoxHandler previous = SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        ++boxes;
        return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });

    CMessageDoc conceptual;
    conceptual.SetInteractive(FALSE);
    const auto built = Clock::now();
    BuildModel(conceptual);
    std::printf("model built in %.1f ms\n", std::chrono::duration<double, std::milli>(Clock::now() - built).count());

    // The models made are kept until the end: their destruction is not timed.
    // The round trip and the generation alternate, round by round, so that
    // both meet the machine (its memory above all) as it is at that moment;
    // each keeps its best round. Before each, untimed, the memory freed so
    // far goes back to the system: otherwise the round trip would take the
    // pages that the generation's working indexes just freed, already
    // mapped, where the generation takes every page fresh. The counts of
    // both models are read after their timing.
    const auto releaseFreed = [] { malloc_trim(0); };
    std::vector<std::unique_ptr<CMessageDoc>> made;
    size_t bytes = 0;
    int tables = 0, links = 0;
    CString failedStep;
    double roundTrip = 0, transform = 0;
    for (int round = 0; round < kRounds; ++round) {
        CMessageDoc* read = nullptr;
        const double trip = vbench::BestMilliseconds(1, releaseFreed, [&] {
            made.push_back(std::make_unique<CMessageDoc>());
            read = made.back().get();
            bytes = RoundTrip(conceptual, *read);
        });
        CTransformationMCDMLD* record = conceptual.GetTransformation();
        CMessageDoc* logical = nullptr;
        const double generation = vbench::BestMilliseconds(1, releaseFreed, [&] {
            made.push_back(std::make_unique<CMessageDoc>());
            logical = made.back().get();
            logical->SetInteractive(FALSE);
            logical->SetModelKind(CMessageDoc::kLogical);
            CTransformationRun run(*record);
            run.PrepareRun(&conceptual, logical, TRUE);
            failedStep = run.RunSteps();
        });
        if (read->GetObjectCount() != conceptual.GetObjectCount())
            std::fprintf(stderr, "the model read back has %d objects, not %d\n", read->GetObjectCount(),
                         conceptual.GetObjectCount());
        tables = CountOfType(*logical, 5);
        links = CountOfType(*logical, 9);
        // The logical model lets go of the shared transformation before it goes.
        if (logical->GetTransformation() == record)
            logical->SetTransformation(nullptr);
        record->targetDocument = nullptr;
        roundTrip = round == 0 ? trip : std::min(roundTrip, trip);
        transform = round == 0 ? generation : std::min(transform, generation);
    }
    SetMessageBoxHandler(previous);

    std::printf("conceptual model: %d entities, %d relations (%zu bytes in memory)\n", kEntities,
                kOneToMany + kManyToMany, bytes);
    std::printf("memory round trip: %.1f ms\n", roundTrip);
    std::printf("logical model generation: %.1f ms (%d tables, %d foreign keys)\n", transform, tables, links);
    std::printf("ratio generation / round trip: %.2f\n", roundTrip > 0 ? transform / roundTrip : 0.0);

    const int expectedTables = kEntities + kManyToMany;
    const int expectedLinks = kOneToMany + 2 * kManyToMany;
    if (!failedStep.IsEmpty() || tables != expectedTables || links != expectedLinks || boxes != 0) {
        std::fprintf(stderr, "unexpected result: step \"%s\" failed, %d tables (%d expected), %d links (%d expected), %d messages\n",
                     failedStep.ToUtf8().c_str(), tables, expectedTables, links, expectedLinks, boxes);
        return 1;
    }
    return 0;
}
