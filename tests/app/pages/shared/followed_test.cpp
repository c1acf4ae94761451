/*
 * Tests a holder that follows one source object at a time. Follower counts the name changes it
 * hears, which shows whether change() connected the new source and dropped the old one. The result
 * of change() tells whether the source differed.
 */
#include "app/pages/shared/followed.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace kivo;

namespace {

// Any object's change of name serves as the signal followed.
void poke(QObject& source) {
    // The added dot makes each name new, because Qt sends no signal when the name stays the same.
    source.setObjectName(source.objectName() + u'.');
}

class Follower : public QObject {
public:
    int heard = 0;
    Followed<QObject> followed{this};

    bool follow(QObject* source) {
        return followed.change(
            source, [this](QObject* next) { connect(next, &QObject::objectNameChanged, this, [this] { ++heard; }); });
    }
};

} // namespace

TEST(Followed, ConnectsTheNewSourceOnlyAndDropsTheOld) {
    QObject first;
    QObject second;
    Follower follower;

    EXPECT_TRUE(follower.follow(&first));
    EXPECT_FALSE(follower.follow(&first)) << "the same source again changes nothing";
    poke(first);
    EXPECT_EQ(follower.heard, 1) << "connected once, not twice";

    EXPECT_TRUE(follower.follow(&second));
    poke(first);
    poke(second);
    EXPECT_EQ(follower.heard, 2) << "the old source's connections are gone";
    EXPECT_EQ(follower.followed.get(), &second);

    EXPECT_TRUE(follower.follow(nullptr));
    poke(second);
    EXPECT_EQ(follower.heard, 2);
    EXPECT_FALSE(follower.followed);
}

// No call to change() follows the destruction, so the holder has to notice it by itself and still
// accept a next source.
TEST(Followed, ASourceDestroyedReadsAsNone) {
    auto source = std::make_unique<QObject>();
    Follower follower;
    follower.follow(source.get());
    source.reset();
    EXPECT_EQ(follower.followed.get(), nullptr);

    QObject next;
    EXPECT_TRUE(follower.follow(&next));
    poke(next);
    EXPECT_EQ(follower.heard, 1);
}
