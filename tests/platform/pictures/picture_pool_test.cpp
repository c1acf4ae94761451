#include "platform/pictures/picture_pool.h"

#include "support/wait_for.h"

#include <QObject>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace kivo;
using kivo::testing::waitFor;

namespace {

void poolIdle() {
    EXPECT_TRUE(waitFor([] { return PicturePool::pool().activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
}

} // namespace

// What reaches the receiver, back on the interface's thread: the answer; none for work that threw;
// nothing once the ticket is cancelled, before the work started or after it ended, or once the
// receiver is gone.
TEST(PicturePool, AnAnswerReachesOnlyAReceiverStillThereThatStillWantsIt) {
    enum class Then { nothing, cancelWhileQueued, cancelAfterTheWork, receiverGone, workThrows };
    struct Case {
        const char* name;
        Then then;
        bool worked;
        bool delivered;
    };
    const Case cases[] = {
        {"an answer", Then::nothing, true, true},
        {"cancelled while it waited for a thread", Then::cancelWhileQueued, false, false},
        {"cancelled after the work, before its answer came", Then::cancelAfterTheWork, true, false},
        {"the receiver gone", Then::receiverGone, true, false},
        {"work that threw", Then::workThrows, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both threads held, so that the job waits for one.
        QSemaphore hold;
        QSemaphore holding;
        for (int i = 0; i < PicturePool::pool().maxThreadCount(); ++i) {
            PicturePool::pool().start([&] {
                holding.release();
                hold.acquire();
            });
        }
        holding.acquire(PicturePool::pool().maxThreadCount());

        auto receiver = std::make_unique<QObject>();
        bool worked = false;
        int deliveries = 0;
        std::optional<int> delivered;
        const PicturePool::Ticket ticket = PicturePool::run<int>(
            receiver.get(),
            [&] {
                worked = true;
                if (c.then == Then::workThrows) throw std::runtime_error("no picture");
                return 7;
            },
            [&](const std::optional<int>& answer) {
                ++deliveries;
                delivered = answer;
            });
        if (c.then == Then::cancelWhileQueued) ticket.cancel();
        hold.release(PicturePool::pool().maxThreadCount());
        // Without the event loop, so that the answer waits for it.
        EXPECT_TRUE(PicturePool::pool().waitForDone(20000));
        if (c.then == Then::cancelAfterTheWork) ticket.cancel();
        if (c.then == Then::receiverGone) receiver.reset();
        poolIdle();

        EXPECT_EQ(worked, c.worked);
        EXPECT_EQ(deliveries, c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(delivered, c.then == Then::workThrows ? std::nullopt : std::optional(7));
        }
        // Cancelling a ticket whose job is long done changes nothing and is safe.
        ticket.cancel();
    }
}
