#include "core/classification/classification_pass.h"

#include "support/varied_workload.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::ClassificationDigest;
using kivo::testing::VariedWorkload;

// The scores of a large, varied workload, every candidate and only the first (at once, and in two
// steps over files added all together), as the pass has always given them: a faster pass must not
// change one signal, one point or one place.
TEST(ClassificationPass, AVariedWorkloadScoresAsItAlwaysHas) {
    const VariedWorkload workload = VariedWorkload::make();
    ClassificationPass pass(workload.projects, workload.learning, Thresholds{}, VariedWorkload::now);
    for (const FileRecord& file : workload.files) pass.add(file);
    ClassificationPass together(workload.projects, workload.learning, Thresholds{}, VariedWorkload::now);
    together.addAll(workload.files);
    ClassificationDigest every;
    ClassificationDigest first;
    ClassificationDigest inTwoSteps;
    std::size_t ready = 0;
    for (std::size_t i = 0; i < workload.files.size(); ++i) {
        const Assignment* assignment = workload.assignments[i] ? &*workload.assignments[i] : nullptr;
        const Classification all = pass.classify(i, workload.neighbours[i], assignment);
        const Classification kept =
            pass.classify(i, workload.neighbours[i], assignment, ClassificationPass::keptForWaitingFile);
        ASSERT_EQ(all.candidates.size(), workload.projects.size());
        ASSERT_EQ(kept.candidates.size(), 1u);
        EXPECT_EQ(kept.candidates[0].signals, all.candidates[0].signals);
        every.add(all);
        first.add(kept);
        inTwoSteps.add(together.written(i, together.lead(i, workload.neighbours[i], assignment)));
        ready += all.state == ConfidenceState::ready;
    }
    EXPECT_GT(ready, 100u);
    EXPECT_EQ(every.value, 10057714182660641368u);
    EXPECT_EQ(first.value, 2028038325181645140u);
    EXPECT_EQ(inTwoSteps.value, first.value);
}
