/*
 * Drives an avatar animator by hand and checks what it makes of its props: the sanitised
 * configuration, when the simulation is reseeded, when it ticks, what it draws and where it looks.
 * A test applies props, moves a fake clock forward and then reads the animator's configuration,
 * its simulation or a painted image. Simulations are compared through a probe that reads their
 * time and random state, which tells a fresh simulation from one that has run on. Only the form
 * cache is shared between tests, so the test that bakes uses a key of its own.
 */
#include "render/mascot/bot_avatar_animator.h"

#include "bot_avatar_sim_probe.h"
#include "bot_color_printer.h"
#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_frame.h"

#include "mascot_test_values.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kivo;
using kivo::testing::inf;
using kivo::testing::notANumber;

namespace {

// Stands in for the window. The pointer is empty until a test sets it, which leaves the animator
// to ask the tracker instead.
struct FakeHost : BotAvatarHost {
    QRectF frame{100, 100, 64, 64};
    std::optional<QPointF> pointer;

    QRectF globalFrame() const override { return frame; }
    std::optional<QPointF> pointerInWindow() const override { return pointer; }
};

// A animator on a clock and a tracker of its own, so that nothing else ticks it.
struct Lab {
    double now = 0;
    // The clock reads `now` through `this`, and the animator is given the address of `host`, so a
    // Lab has to stay where it was built.
    BotAvatarClock clock{[this] { return now; }};
    BotAvatarPointer pointer;
    FakeHost host;
    // Declared last, so that it is built after the clock, tracker and host it uses and destroyed
    // before them.
    BotAvatarAnimator animator{clock, pointer};

    Lab() { animator.setHost(&host); }

    // Time moves before each tick, so every tick sees a step of a sixtieth of a second; 30 ticks
    // make half a second.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            now += 1.0 / 60;
            clock.tick();
        }
    }
};

// Default props with smooth shading, then the case's own change. The change runs last, so it can
// override the shading as well.
BotAvatarProps props(std::function<void(BotAvatarProps&)> change = {}) {
    BotAvatarProps p;
    p.shading = BotAvatarShading::smooth; // nothing to bake unless a case asks for plastic
    if (change) change(p);
    return p;
}

} // namespace

TEST(BotAvatarAnimator, PropsBecomeASanitisedConfigurationAndJump) {
    // The expected shades show how the factors map. Brightness is clamped to 0 to 2 and its ends
    // shift the colour by -0.35 and 0.35, with no shift at the default; saturation 0 shifts by
    // -0.5, and its default by 0.25.
    const BotColor pill = preset(BotAvatarType::pill).color;
    const BotColor clover = preset(BotAvatarType::clover).color;
    const struct {
        const char* name;
        std::function<void(BotAvatarProps&)> change;
        // Sees both results of one apply, the draw configuration and the simulation's jump
        // configuration, and ignores the one its case is not about. Values that are not finite do
        // not all end up alike: brightness and saturation take NaN as 0, while tilt, depth, light
        // and shadow go back to 1.
        std::function<bool(const BotAvatarDrawConfig&, const BotAvatarJumpConfig&)> holds;
    } cases[] = {
        {"defaults: the preset colour shaded by (0, 0.25)",
         {},
         [&](auto& c, auto&) { return c.color == clover.shade(0, 0.25); }},
        {"brightness and saturation 1: the preset colour itself",
         [](auto& p) {
             // Brightness is left at its default, which already shifts nothing, so saturation
             // alone has to be set to get the preset colour back.
             p.type = BotAvatarType::pill;
             p.saturation = 1;
         },
         [&](auto& c, auto&) { return c.color == pill && !c.color.hsl; }},
        {"an own colour is shaded too", [](auto& p) { p.color = BotColor(10, 200, 30); },
         [](auto& c, auto&) { return c.color == BotColor(10, 200, 30).shade(0, 0.25); }},
        {"brightness 3 acts as 2", [](auto& p) { p.brightness = 3; },
         [&](auto& c, auto&) { return c.color == clover.shade(0.35, 0.25); }},
        {"brightness -1 acts as 0", [](auto& p) { p.brightness = -1; },
         [&](auto& c, auto&) { return c.color == clover.shade(-0.35, 0.25); }},
        {"brightness NaN counts as 0", [](auto& p) { p.brightness = notANumber; },
         [&](auto& c, auto&) { return c.color == clover.shade(-0.35, 0.25); }},
        {"saturation NaN counts as 0", [](auto& p) { p.saturation = notANumber; },
         [&](auto& c, auto&) { return c.color == clover.shade(0, -0.5); }},
        {"spin 1.5 rounds to 2", [](auto& p) { p.jump.spin = 1.5; }, [](auto&, auto& j) { return j.spin == 2; }},
        {"spin -3 becomes 0", [](auto& p) { p.jump.spin = -3; }, [](auto&, auto& j) { return j.spin == 0; }},
        {"time 0 becomes 0.2", [](auto& p) { p.jump.time = 0; }, [](auto&, auto& j) { return j.time == 0.2; }},
        {"squash times at least 0.05",
         [](auto& p) {
             // Zero and a negative time are both raised to the same floor of 0.05.
             p.jump.squashTime = 0;
             p.jump.clickSquashTime = -1;
         },
         [](auto&, auto& j) { return j.squashTime == 0.05 && j.clickSquashTime == 0.05; }},
        {"the other jump fields are kept",
         [](auto& p) {
             p.jump.height = 40;
             // Unlike the times above, an interval of 0 is a valid value and is not raised.
             p.jump.every = 0;
         },
         [](auto&, auto& j) { return j.height == 40 && j.every == 0; }},
        {"whirl size 5 becomes 1.6", [](auto& p) { p.whirl.size = 5; },
         [](auto& c, auto&) { return c.whirl.size == 1.6; }},
        {"whirl tilt NaN becomes 1", [](auto& p) { p.whirl.tilt = notANumber; },
         [](auto& c, auto&) { return c.whirl.tilt == 1; }},
        {"whirl strength -1 becomes 0", [](auto& p) { p.whirl.strength = -1; },
         [](auto& c, auto&) { return c.whirl.strength == 0; }},
        {"depth infinite becomes 1", [](auto& p) { p.depth = inf; }, [](auto& c, auto&) { return c.depth == 1; }},
        {"depth 0 becomes 0.2", [](auto& p) { p.depth = 0; }, [](auto& c, auto&) { return c.depth == 0.2; }},
        {"light NaN becomes 1", [](auto& p) { p.light = notANumber; }, [](auto& c, auto&) { return c.light == 1; }},
        {"light is otherwise unchanged", [](auto& p) { p.light = 720; }, [](auto& c, auto&) { return c.light == 720; }},
        {"spread 9 becomes 2.5, shadow NaN 1",
         [](auto& p) {
             p.spread = 9;
             p.shadow = notANumber;
         },
         [](auto& c, auto&) { return c.spread == 2.5 && c.shadow == 1; }},
        {"the face, ink, shading and scale are handed on",
         [](auto& p) {
             p.face = BotAvatarFace::mouth;
             p.ink = BotColor(1, 2, 3);
             p.shading = BotAvatarShading::flat;
             p.scale = 2;
         },
         [](auto& c, auto&) {
             return c.face == BotAvatarFace::mouth && c.ink == BotColor(1, 2, 3) &&
                    c.shading == BotAvatarShading::flat && c.scale == 2;
         }},
        {"an animating avatar is not still", {}, [](auto& c, auto&) { return !c.still; }},
        {"a paused one is", [](auto& p) { p.paused = true; }, [](auto& c, auto&) { return c.still; }},
        {"so is one under reduced motion", [](auto& p) { p.reduceMotion = true; },
         [](auto& c, auto&) { return c.still; }},
    };
    for (const auto& c : cases) {
        // A new Lab for each case keeps seeds, clamped values and running simulations from
        // carrying over.
        Lab lab;
        lab.animator.apply(props(c.change));
        EXPECT_TRUE(c.holds(lab.animator.config(), lab.animator.sim().jumpConfig())) << c.name;
    }
}

TEST(BotAvatarAnimator, ASeedReseedsWhenItIsNewAndOnlyThen) {
    const struct {
        const char* name;
        std::optional<double> before; // applied first, then ticked
        std::optional<double> after;
        bool reseeds;
    } cases[] = {
        {"the same seed later cross-fades instead", 0.3, 0.3, false},
        {"another seed reseeds", 0.3, 0.6, true},
        {"removing the seed does not", 0.3, std::nullopt, false},
        {"a seed given later reseeds", std::nullopt, 0.3, true},
        {"NaN after 0 is the same seed", 0.0, notANumber, false},
    };
    for (const auto& c : cases) {
        Lab lab;
        lab.animator.apply(props([&](auto& p) { p.seed = c.before; }));
        // Moves the simulation's time and random state away from their start. Without this, a
        // simulation that was not reseeded could still look fresh.
        lab.ticks(10);
        lab.animator.apply(props([&](auto& p) {
            p.seed = c.after;
            p.state = BotAvatarState::working;
        }));
        // A reseed leaves the simulation exactly as a fresh one of that seed.
        const BotAvatarSim fresh(c.after && !std::isnan(*c.after) ? *c.after : 0.0, BotAvatarState::working);
        const BotAvatarSimProbe probe(lab.animator.sim());
        // Both the time and the random state have to match those of a new simulation. With the
        // seed removed or NaN the comparison uses seed 0.
        const bool reseeded =
            probe.t() == BotAvatarSimProbe(fresh).t() && probe.rand() == BotAvatarSimProbe(fresh).rand();
        EXPECT_EQ(reseeded, c.reseeds) << c.name;
        EXPECT_EQ(lab.animator.sim().state(), BotAvatarState::working) << c.name;
        // Without a reseed the new mood fades in; a reseed starts in it.
        EXPECT_EQ(lab.animator.sim().pose().w[stateIndex(BotAvatarState::working)] == 1, c.reseeds) << c.name;
    }
}

TEST(BotAvatarAnimator, TheFirstSeedIsClampedIntoTheUnitRange) {
    const struct {
        double seed;
        double used;
    } cases[] = {{7, 1}, {-2, 0}, {notANumber, 0}, {0.25, 0.25}};
    // A seed of 7 is used as 1, -2 as 0, and NaN as 0, while 0.25 passes through unchanged.
    for (const auto& c : cases) {
        Lab lab;
        lab.animator.apply(props([&](auto& p) { p.seed = c.seed; }));
        // The props name no mood, so the simulation to compare with starts in the default one.
        const BotAvatarSim fresh(c.used, BotAvatarState::default_);
        EXPECT_EQ(BotAvatarSimProbe(lab.animator.sim()).rand(), BotAvatarSimProbe(fresh).rand()) << c.seed;
        EXPECT_EQ(BotAvatarSimProbe(lab.animator.sim()).t(), BotAvatarSimProbe(fresh).t()) << c.seed;
    }
}

TEST(BotAvatarAnimator, OnlyAnAnimatingAvatarTicks) {
    const struct {
        const char* name;
        std::function<void(BotAvatarProps&)> change;
        bool ticks;
        // Kept apart from `ticks` because the two do not go together: speed 0 and reduced motion
        // stop the ticking but still take a click, while an avatar that is not interactive ticks
        // and takes none.
        bool clickJumps;
    } cases[] = {
        {"animating", {}, true, true},
        {"paused: clicks are ignored", [](auto& p) { p.paused = true; }, false, false},
        {"speed 0: a click still pokes", [](auto& p) { p.speed = 0; }, false, true},
        {"speed NaN freezes", [](auto& p) { p.speed = notANumber; }, false, true},
        {"reduced motion", [](auto& p) { p.reduceMotion = true; }, false, true},
        {"not interactive: clicks are ignored", [](auto& p) { p.interactive = false; }, true, false},
    };
    for (const auto& c : cases) {
        Lab lab;
        lab.animator.apply(props()); // moving first, so that a still avatar has a pose to keep
        lab.ticks(30);
        lab.animator.apply(props(c.change));
        // This animator is the only one on the Lab's clock, so whether the clock runs shows
        // whether the animator has asked for ticks.
        EXPECT_EQ(lab.clock.isRunning(), c.ticks) << c.name;
        EXPECT_EQ(lab.animator.running(), c.ticks) << c.name;
        const BotAvatarPose before = lab.animator.sim().pose();
        lab.ticks(5); // a stray tick of a clock kept running by other avatars
        if (!c.ticks) {
            EXPECT_EQ(lab.animator.sim().pose(), before) << c.name << ": the pose is kept";
        }
        lab.animator.click();
        const BotAvatarSimProbe probe(lab.animator.sim());
        // No tick comes between the click and this check, so the click has to reach the simulation
        // at once, even in an avatar that is standing still.
        EXPECT_EQ(probe.flipPoked() && probe.flipP() >= 0, c.clickJumps) << c.name;
    }
}

TEST(BotAvatarAnimator, ReducedMotionQueuesNoBakeAndDrawsTheRestPose) {
    // An outline, size and depth no other test bakes, so the shared cache has nothing of it.
    const double depth = 1.37;
    // The key has to match what the animator works out from the props below: the size tier for 77
    // points at scale 2, which is 154 pixels, and a depth of 1.37 * 15 = 20.55.
    const FormKey key = FormKey::make(QStringLiteral("cat"), botAvatarTier(2 * 77), depth * 15);
    auto plastic = [&](bool reduce) {
        return props([&](auto& p) {
            p.type = BotAvatarType::cat;
            p.shading = BotAvatarShading::plastic;
            p.size = 77;
            p.scale = 2;
            p.depth = depth;
            p.state = BotAvatarState::sleeping;
            p.reduceMotion = reduce;
        });
    };
    BotAvatarFormCache& cache = BotAvatarFormCache::shared();
    {
        // Holds the worker back so that a queued bake stays pending while it is looked at.
        // Otherwise it could finish first and the pending check would fail by chance.
        const auto gate = cache.worker().hold();
        Lab still;
        still.animator.apply(plastic(true));
        // Checked before the moving avatar exists, since that one asks for the same key and would
        // hide a request made by the still one.
        EXPECT_FALSE(cache.isPending(key) || cache.holds(key));
        Lab moving;
        moving.animator.apply(plastic(false));
        EXPECT_TRUE(cache.isPending(key)) << "an animating plastic avatar warms its forms up";
    }
    // The gate has gone with the block above, so the worker can now finish the queued bakes before
    // the test goes on.
    cache.worker().drain();

    Lab lab;
    lab.animator.apply(props([](auto& p) { p.state = BotAvatarState::sleeping; }));
    lab.ticks(40);
    // The last comparison depends on this: if the running pose were the rest pose, the two
    // pictures could not be told apart.
    ASSERT_NE(lab.animator.sim().pose(), BotAvatarPose::rest(BotAvatarState::sleeping));
    lab.animator.apply(props([](auto& p) {
        p.state = BotAvatarState::sleeping;
        p.reduceMotion = true;
    }));
    auto picture = [](const std::function<void(QPainter&)>& draw) {
        QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
        return image;
    };
    // The size is that of the whole canvas, 96, while the frames drawn directly below are given
    // the avatar's own 64.
    const QImage drawn = picture([&](QPainter& p) { lab.animator.draw(p, QSizeF(96, 96)); });
    BotAvatarRenderState state;
    const QImage rest = picture([&](QPainter& p) {
        // Uses the animator's own configuration, so the pose is the only thing that differs
        // between this picture and the moving one.
        drawBotAvatarFrame(p, 64, BotAvatarPose::rest(BotAvatarState::sleeping), lab.animator.config(), state);
    });
    const QImage moving = picture(
        [&](QPainter& p) { drawBotAvatarFrame(p, 64, lab.animator.sim().pose(), lab.animator.config(), state); });
    EXPECT_EQ(drawn, rest);
    // The simulation still holds the pose it had reached; under reduced motion the drawing passes
    // it over and takes the rest pose.
    EXPECT_NE(drawn, moving);
}

TEST(BotAvatarAnimator, NothingIsDrawnBeforeTheFirstApply) {
    Lab lab;
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The host is set but no props have been applied, and the image has to stay fully transparent.
    lab.animator.draw(painter, QSizeF(96, 96));
    painter.end();
    QImage empty(96, 96, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_EQ(image, empty);
}

TEST(BotAvatarAnimator, ThePointerIsFollowedLessKeenlyWithDistance) {
    const QRectF frame(100, 100, 10, 10); // centre (105, 105), one width = 10
    // Distances count in frame widths. The strength is 1 up to one width, then falls by 1/24 for
    // each further width but not below 0.45, and is 0 past 25 widths. At 10 widths that makes 1 -
    // 9/24 = 0.625. Past one width the direction has length 1.
    const struct {
        std::optional<QPointF> pointer;
        BotAvatarPointerInput input;
    } cases[] = {
        {std::nullopt, {0, 0, 0}},
        {QPointF(105, 105), {0, 0, 1}},
        {QPointF(115, 105), {1, 0, 1}},           // one width: still full strength
        {QPointF(102, 109), {-0.3, 0.4, 1}},      // within a width the offset is the direction
        {QPointF(105, 355), {0, 1, 0.45}},        // exactly 25 widths
        {QPointF(105, 355.01), {0, 1, 0}},        // beyond
        {QPointF(105, 5), {0, -1, 1 - 9.0 / 24}}, // 10 widths up
    };
    for (const auto& c : cases) {
        const BotAvatarPointerInput got = botAvatarPointerInput(c.pointer, frame);
        EXPECT_NEAR(got.x, c.input.x, 1e-12);
        EXPECT_NEAR(got.y, c.input.y, 1e-12);
        EXPECT_NEAR(got.strength, c.input.strength, 1e-12) << c.pointer.value_or(QPointF(-1, -1)).y();
    }
    // An empty frame has no width to measure the distance in, so the pointer gets no strength.
    EXPECT_EQ(botAvatarPointerInput(QPointF(0, 0), QRectF()).strength, 0) << "no frame yet";
}

TEST(BotAvatarAnimator, TheWindowsPointerComesFirstThenTheTrackerThenNothing) {
    Lab lab;
    lab.animator.apply(props());
    // Puts the centre at (5, 5) with a width of 10, which gives the distances below.
    lab.host.frame = QRectF(0, 0, 10, 10);
    EXPECT_EQ(lab.animator.pointerInput().strength, 0);
    lab.pointer.report({5, 55}); // five widths below
    EXPECT_NEAR(lab.animator.pointerInput().y, 1, 1e-12);
    // The tracker still reports its point below the avatar, so a direction to the right shows that
    // the window's pointer takes precedence.
    lab.host.pointer = QPointF(55, 5); // five widths to the right
    EXPECT_NEAR(lab.animator.pointerInput().x, 1, 1e-12);

    lab.animator.apply(props([](auto& p) { p.interactive = false; }));
    // Both sources still have a pointer here, yet an avatar that is not interactive gets the zero
    // input.
    EXPECT_EQ(lab.animator.pointerInput(), BotAvatarPointerInput{});
}

TEST(BotAvatarAnimator, EqualPropsDoNotApplyAgainButShowingAgainResumes) {
    Lab lab;
    lab.animator.apply(props([](auto& p) { p.seed = 0.5; }));
    lab.ticks(10);
    lab.animator.stop(); // hidden
    EXPECT_FALSE(lab.clock.isRunning());
    // The props equal those applied last, so nothing happens, not even a restart of the stopped
    // ticking.
    lab.animator.applyIfChanged(props([](auto& p) { p.seed = 0.5; }));
    EXPECT_FALSE(lab.clock.isRunning());
    const double t = BotAvatarSimProbe(lab.animator.sim()).t();
    // A plain apply does not compare the props, so it starts the ticking again. The seed is
    // unchanged, which is why the simulation carries on from where it stopped.
    lab.animator.apply(props([](auto& p) { p.seed = 0.5; })); // shown again
    EXPECT_TRUE(lab.clock.isRunning());
    EXPECT_EQ(BotAvatarSimProbe(lab.animator.sim()).t(), t) << "the same simulation, not a fresh one";
}

TEST(BotAvatarAnimator, AnAnimatorDestroyedWhileTickingLeavesTheClock) {
    double now = 0;
    BotAvatarClock clock([&] { return now; });
    BotAvatarPointer pointer;
    {
        // Built without a Lab, because the clock has to outlive the animator here. No host is set
        // either, and apply has to work without one.
        BotAvatarAnimator animator(clock, pointer);
        animator.apply(props());
        EXPECT_TRUE(clock.isRunning());
    }
    EXPECT_FALSE(clock.isRunning());
    clock.tick(); // nothing left to call into
}

TEST(BotAvatarAnimator, TheLabelNamesTheShapeAndTheMood) {
    EXPECT_EQ(botAvatarLabel(BotAvatarType::pill, BotAvatarState::sleeping), "Pill bot, sleeping");
    // The default mood is read out as "idle", not by its name in the code.
    EXPECT_EQ(botAvatarLabel(BotAvatarType::clover, BotAvatarState::default_), "Clover bot, idle");
}
