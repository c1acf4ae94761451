#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>

using namespace kivo;

namespace {

// Counts the bakes and remembers their half depths; each bake is a small empty form, since these
// tests are about the table, not the arithmetic.
struct BakeLog {
    // Atomic because bakes run both on the test's thread and on the worker.
    std::atomic<int> count = 0;
    std::mutex lock;
    // The tests read this without the lock, which is sound only after a drain or when no
    // background bake was requested.
    std::vector<double> halfDepths;

    // The returned function points back at this log, so the log must outlive the cache: declare it
    // first.
    BotAvatarFormCache::Bake bake() {
        return [this](const QPainterPath&, int N, double halfDepth) {
            ++count;
            const std::lock_guard locker(lock);
            halfDepths.push_back(halfDepth);
            auto form = std::make_shared<BotAvatarForm>();
            form->N = N;
            return BotAvatarFormPointer(std::move(form));
        };
    }
};

const QPainterPath outline = shape(BotAvatarType::circle);

} // namespace

TEST(BotAvatarFormCache, HalfDepthsRoundHalfAwayFromZeroIntoTheKey) {
    // The negative half is the telling case: floor(x + 0.5) would turn −0.5 into 0, not −1.
    // Truncation would fail on 3.9.
    const struct {
        double halfDepth;
        int key;
    } cases[] = {{9.4, 9}, {9.5, 10}, {9.6, 10}, {-0.5, -1}, {0.49, 0}, {3.9, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(FormKey::make(QStringLiteral("circle"), 64, c.halfDepth).halfDepth, c.key) << c.halfDepth;

    BakeLog log;
    BotAvatarFormCache cache(log.bake());
    const BotAvatarFormPointer baked = cache.formFor(QStringLiteral("circle"), outline, 64, 9.5, true);
    ASSERT_TRUE(baked);
    EXPECT_EQ(log.halfDepths, (std::vector<double>{9.5})); // the bake gets the exact depth
    // 9.6 also rounds to 10, so it gets the form baked at 9.5: whichever depth asks first fixes
    // the form for its key.
    EXPECT_EQ(cache.formFor(QStringLiteral("circle"), outline, 64, 9.6, true), baked);
    EXPECT_EQ(cache.formFor(QStringLiteral("circle"), outline, 64, 9.6, false), baked);
    EXPECT_EQ(log.count, 1);
    // Each part of the key tells forms apart.
    EXPECT_NE(cache.formFor(QStringLiteral("circle"), outline, 64, 9.4, true), baked);
    EXPECT_NE(cache.formFor(QStringLiteral("circle"), outline, 96, 9.5, true), baked);
    // The outline passed is still the circle's; FormKey::make takes no outline, so the name alone
    // makes this a different form.
    EXPECT_NE(cache.formFor(QStringLiteral("pill"), outline, 64, 9.5, true), baked);
    EXPECT_EQ(log.count, 4);
}

TEST(BotAvatarFormCache, TheFortyNinthFormEmptiesTheTableFirst) {
    BakeLog log;
    BotAvatarFormCache cache(log.bake());
    for (int i = 0; i < 48; ++i) cache.formFor(QStringLiteral("circle"), outline, 64, i, true);
    EXPECT_EQ(cache.size(), 48);
    EXPECT_TRUE(cache.holds(FormKey::make(QStringLiteral("circle"), 64, 0)));

    cache.formFor(QStringLiteral("circle"), outline, 64, 48, true);
    // The table is cleared as a whole before the new form goes in, so that form is the only one
    // left.
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.holds(FormKey::make(QStringLiteral("circle"), 64, 48)));
    EXPECT_FALSE(cache.holds(FormKey::make(QStringLiteral("circle"), 64, 0)));

    // A background bake landing on a full table empties it the same way.
    for (int i = 0; i < 47; ++i) cache.formFor(QStringLiteral("circle"), outline, 64, 100 + i, true);
    // The form at depth 48 plus the 47 at depths 100 to 146 fill the table again.
    ASSERT_EQ(cache.size(), 48);
    EXPECT_FALSE(cache.formFor(QStringLiteral("circle"), outline, 96, 10, false));
    // The checks below rely on drain() covering the landing in the table as well as the bake.
    cache.worker().drain();
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.holds(FormKey::make(QStringLiteral("circle"), 96, 10)));
}

TEST(BotAvatarFormCache, ABackgroundRequestQueuesOneBakeAndLaterFindsTheForm) {
    BakeLog log;
    BotAvatarFormCache cache(log.bake());
    const FormKey key = FormKey::make(QStringLiteral("circle"), 64, 10);
    {
        // Without the gate the worker could finish before isPending() is asked. The scope ends
        // before drain(), which would otherwise wait for a job that cannot start.
        const auto gate = cache.worker().hold();
        EXPECT_FALSE(cache.formFor(QStringLiteral("circle"), outline, 64, 10, false));
        // 9.7 rounds to 10 as well, so it meets the pending key and queues nothing.
        EXPECT_FALSE(cache.formFor(QStringLiteral("circle"), outline, 64, 9.7, false));
        EXPECT_TRUE(cache.isPending(key));
        EXPECT_FALSE(cache.holds(key));
    }
    cache.worker().drain();
    EXPECT_EQ(log.count, 1);
    EXPECT_FALSE(cache.isPending(key));
    EXPECT_TRUE(cache.holds(key));
    EXPECT_TRUE(cache.formFor(QStringLiteral("circle"), outline, 64, 10, false));
    EXPECT_EQ(log.count, 1);
}

TEST(BotAvatarFormCache, ASyncRequestBakesAtOnceAndLeavesPendingAlone) {
    BakeLog log;
    BotAvatarFormCache cache(log.bake());
    const FormKey queued = FormKey::make(QStringLiteral("circle"), 64, 10);
    const FormKey other = FormKey::make(QStringLiteral("pill"), 64, 10);
    {
        const auto gate = cache.worker().hold();
        EXPECT_FALSE(cache.formFor(QStringLiteral("circle"), outline, 64, 10, false));
        // The still avatar cannot wait for the queue: it bakes here, and the queued bake stays queued.
        EXPECT_TRUE(cache.formFor(QStringLiteral("circle"), outline, 64, 10, true));
        EXPECT_EQ(log.count, 1);
        EXPECT_TRUE(cache.isPending(queued));
        EXPECT_TRUE(cache.formFor(QStringLiteral("pill"), outline, 64, 10, true));
        EXPECT_FALSE(cache.isPending(other));
    }
    cache.worker().drain();
    // Two bakes on this thread plus the queued one, which still runs although its form is already
    // there. It lands on the same key, so the table holds only two forms.
    EXPECT_EQ(log.count, 3);
    EXPECT_FALSE(cache.isPending(queued));
    EXPECT_EQ(cache.size(), 2);
}

TEST(BotAvatarFormCache, WarmingQueuesTheBodyAndThePartsAtTwoFifthsOfItsDepth) {
    // The body's half depth is 15 times the depth: 0.65 gives 9.75, and two fifths of that is 3.9.
    // N follows the width in device pixels: 100 gives 64, 192 gives 96 and 300 gives 128. The
    // circle has no parts, so it queues one bake.
    const struct {
        BotAvatarType type;
        double devicePx;
        double depth;
        int N;
        std::vector<double> halfDepths;
    } cases[] = {
        {BotAvatarType::droid, 192, 0.65, 96, {9.75, 3.9}},
        {BotAvatarType::mech, 300, 1, 128, {15, 6}},
        {BotAvatarType::circle, 100, 0.65, 64, {9.75}},
    };
    for (const auto& c : cases) {
        const std::string name = json::rawValue(c.type).toStdString();
        BakeLog log;
        BotAvatarFormCache cache(log.bake());
        {
            const auto gate = cache.worker().hold();
            cache.warm(c.type, c.devicePx, c.depth);
            const QString key = json::rawValue(c.type);
            EXPECT_TRUE(cache.isPending(FormKey::make(key, c.N, c.halfDepths[0]))) << name;
            if (c.halfDepths.size() > 1) {
                // The suffix keeps the parts apart from the body even if both depths round to the
                // same number.
                EXPECT_TRUE(cache.isPending(FormKey::make(key + QStringLiteral(":parts"), c.N, c.halfDepths[1])))
                    << name;
            }
            EXPECT_EQ(cache.size(), 0) << name;
        }
        cache.worker().drain();
        // Stops before the loop can index past the end; the loop then also fixes the order, body
        // before parts.
        ASSERT_EQ(log.halfDepths.size(), c.halfDepths.size()) << name;
        for (size_t i = 0; i < c.halfDepths.size(); ++i) EXPECT_DOUBLE_EQ(log.halfDepths[i], c.halfDepths[i]) << name;
        EXPECT_EQ(cache.size(), qsizetype(c.halfDepths.size())) << name;
    }
}

TEST(BotAvatarFormCache, TheSharedCacheBakesRealFormsInTheBackground) {
    BotAvatarBakeWorker& worker = BotAvatarFormCache::shared().worker();
    const FormKey key = FormKey::make(QStringLiteral("circle"), 64, 9.75);
    {
        const auto gate = worker.hold();
        warmBotAvatarPlastic(BotAvatarType::circle, 100);
        // Holds only if nothing earlier in this process has put this key into the shared table.
        EXPECT_TRUE(BotAvatarFormCache::shared().isPending(key));
        EXPECT_FALSE(formFor(QStringLiteral("circle"), shape(BotAvatarType::circle), 64, 9.75, false));
    }
    worker.drain();
    const BotAvatarFormPointer form = formFor(QStringLiteral("circle"), shape(BotAvatarType::circle), 64, 9.75, false);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->N, 64);
    // Texel (32, 32) is in the middle of the disc, and a nonzero ao marks a texel that carries
    // surface.
    EXPECT_GT(form->ao[size_t(32 * 64 + 32)], 0);
    // Queued and left behind: the process's exit drops it and joins the worker.
    warmBotAvatarPlastic(BotAvatarType::mech, 100);
}

TEST(BotAvatarFormCacheDeathTest, AHalfDepthThatIsNotFiniteIsRefusedBeforeItIsRounded) {
    // This style runs the test program afresh for the dying child. A plain fork would copy only
    // the calling thread, while the shared cache's worker may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expects a death only in builds with assertions; under NDEBUG the statement is simply
    // executed.
    EXPECT_DEBUG_DEATH(FormKey::make(QStringLiteral("circle"), 64, std::nan("")), "isfinite");
    EXPECT_DEBUG_DEATH(FormKey::make(QStringLiteral("circle"), 64, INFINITY), "isfinite");
}
