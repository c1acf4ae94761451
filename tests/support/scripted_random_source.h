#pragma once

#include "core/stickers/random_source.h"

#include <QString>

#include <gtest/gtest.h>

#include <deque>

namespace kivo::testing {

// A random source that expects an exact sequence of draws, each named as it is asked for
// ("index 11", "uniform -8 8"), and answers every draw at one end of its range: the lower end, or the
// upper end (n − 1 for an index). A draw out of sequence fails the test; `exhausted` tells whether
// every expected draw was made.
class ScriptedRandomSource : public RandomSource {
public:
    enum class End { lower, upper };

    ScriptedRandomSource(End end, std::deque<QString> expected) : end_(end), expected_(std::move(expected)) {}

    double uniform(double a, double b) override {
        take(QStringLiteral("uniform %1 %2").arg(a).arg(b));
        return end_ == End::lower ? a : b;
    }

    std::size_t index(std::size_t n) override {
        take(QStringLiteral("index %1").arg(n));
        return end_ == End::lower ? 0 : n - 1;
    }

    bool exhausted() const { return expected_.empty(); }

private:
    void take(const QString& draw) {
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected draw " << draw.toStdString();
            return;
        }
        EXPECT_EQ(draw, expected_.front()) << "draws out of order";
        expected_.pop_front();
    }

    End end_;
    std::deque<QString> expected_;
};

// The draws of a random design with `count` stickers, in their order.
inline std::deque<QString> randomDesignDraws(std::size_t count) {
    std::deque<QString> draws{QStringLiteral("index 11"), QStringLiteral("index 13"), QStringLiteral("index 2")};
    for (std::size_t i = 0; i < count; ++i) {
        draws.insert(draws.end(),
                     {QStringLiteral("index 72"), QStringLiteral("uniform -8 8"), QStringLiteral("uniform -8 8"),
                      QStringLiteral("uniform -6 6"), QStringLiteral("uniform 0.95 1.15")});
    }
    return draws;
}

} // namespace kivo::testing
