#include "render/mascot/bot_avatar_bake_worker.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <vector>

using namespace kivo;

TEST(BotAvatarBakeWorker, RunsJobsOneAtATimeInOrderOnItsNamedThreadOnceTheGateOpens) {
    std::vector<std::string> ran; // written by the worker only, read after drain()
    BotAvatarBakeWorker worker("kivo-test-bake");
    {
        const auto gate = worker.hold();
        const auto second = worker.hold();
        for (int i = 0; i < 3; ++i) {
            worker.post([&ran, i] {
                char name[16] = {};
                pthread_getname_np(pthread_self(), name, sizeof name);
                ran.push_back(std::string(name) + " " + std::to_string(i));
            });
        }
    }
    worker.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"kivo-test-bake 0", "kivo-test-bake 1", "kivo-test-bake 2"}));
    worker.drain(); // nothing queued: returns at once
}

TEST(BotAvatarBakeWorker, StoppingDropsQueuedJobsAndRefusesNewOnes) {
    int ran = 0; // no job may run at all
    BotAvatarBakeWorker worker("kivo-test-bake");
    const auto gate = worker.hold();
    worker.post([&ran] { ++ran; });
    worker.stop();
    worker.post([&ran] { ++ran; });
    worker.drain(); // returns: a stopped worker has nothing left to wait for
    worker.stop();
    EXPECT_EQ(ran, 0);
}
