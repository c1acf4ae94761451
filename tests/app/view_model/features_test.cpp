#include "view_model_harness.h"

#include "app/view_model/features.h"
#include "app/view_model/kivo_view_model.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// Views reach each feature by its name on the view model; a feature that were not the view model's
// child could be taken by the QML engine or outlive the engine thread.
TEST_F(ViewModelTest, EveryListedFeatureIsAConstantPropertyAndAChildOfTheViewModel) {
    auto viewModel = make();
    const QMetaObject* meta = viewModel->metaObject();
    const auto check = [&](QObject* feature, const char* name) {
        SCOPED_TRACE(name);
        const int index = meta->indexOfProperty(name);
        ASSERT_GE(index, 0) << "no property names the feature";
        EXPECT_TRUE(meta->property(index).isConstant());
        EXPECT_EQ(viewModel->property(name).value<QObject*>(), feature);
        EXPECT_EQ(feature->parent(), viewModel.get());
    };
#define KIVO_CHECK_FEATURE(Type, name, ...) check(viewModel->name(), #name);
    KIVO_FEATURES(KIVO_CHECK_FEATURE);
#undef KIVO_CHECK_FEATURE
}

// The sorting page reads the Trash's undo, and the history page the journal, when the state changes:
// by then both must tell of the snapshot that changed it.
TEST_F(ViewModelTest, TheTrashAndTheJournalAreNewWhenTheStateIsAnnounced) {
    auto viewModel = make();
    Snapshot snapshot;
    snapshot.canUndoTrash = true;
    snapshot.history = {
        journalEntry(plannedOperation(OperationType::move, QStringLiteral("/p/a.png")), OperationStatus::completed)};
    bool canUndoSeen = false;
    size_t entriesSeen = 0;
    QObject::connect(viewModel.get(), &KivoViewModel::stateChanged, [&] {
        canUndoSeen = viewModel->trash()->canUndo();
        entriesSeen = viewModel->history()->entries().size();
    });

    viewModel->apply(snapshot);

    EXPECT_TRUE(canUndoSeen);
    EXPECT_EQ(entriesSeen, 1u);
}
