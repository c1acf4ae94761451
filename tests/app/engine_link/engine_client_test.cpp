#include "app/engine_link/engine_client.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(EngineClient, StartsTheEngineInTheDataFolderAndOnlyOncePerFolder) {
    kivo::testing::TempDir folder;
    EngineClient client;
    auto started = client.start(folder / "Kivo");
    started.waitForFinished();
    EXPECT_TRUE(started.result().ok());
    EXPECT_TRUE(kivo::testing::exists(folder / "Kivo/session.lock"));

    EngineClient second;
    auto refused = second.start(folder / "Kivo");
    refused.waitForFinished();
    EXPECT_EQ(refused.result().error,
              "Another Kivo instance is running. File operations are disabled in this instance.");
}
