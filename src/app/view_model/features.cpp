/*
 * Wires the listed features together and hands calls on to them through compile-time visitors, so
 * that a feature takes part in a step only if it has the matching member. Snapshots go out in two
 * passes around the publishing of the view model's state. A change in a held plan's session or in
 * the history groups settles the history's notice again, except during a restore, which settles it
 * once at the end.
 */
#include "app/view_model/features.h"

#include <type_traits>
#include <vector>

namespace kivo {

namespace {

// A feature whose values views read together with the view model's state declares
// `followsBeforeState`: it hears the snapshot first.
template <class Feature>
constexpr bool followsBeforeState = requires {
    Feature::followsBeforeState;
};

} // namespace

Features::Features(ActionRunner& runner, const SnapshotView& view, FeatureServices services, QObject* owner)
    : runner(runner), view(view), services(std::move(services)) {
    forEach(*this, [this, owner](auto& feature) {
        using Feature = std::remove_reference_t<decltype(feature)>;
        // The features are members, not heap objects, so they have to be destroyed before `owner`
        // would delete its children.
        feature.setParent(owner);
        if constexpr (requires { &Feature::sessionChanged; }) {
            QObject::connect(&feature, &Feature::sessionChanged, owner, [this] { this->services.checkpoint(); });
        }
    });
    const auto settle = [this] { settleNotices(); };
    forEachHeldPlan([owner, &settle](auto& feature, auto&...) {
        using Feature = std::remove_reference_t<decltype(feature)>;
        QObject::connect(&feature, &Feature::sessionChanged, owner, settle);
    });
    QObject::connect(&history, &HistoryFeature::groupsChanged, owner, settle);
}

void Features::settleNotices() {
    if (restoring_) {
        return;
    }
    history.settle([this](const Uuid& rest) {
        bool held = false;
        forEachHeldPlan([&rest, &held](const auto& feature, auto&...) {
            const std::optional<OperationPlan>& plan = feature.pending();
            held = held || (plan && plan->id == rest);
        });
        return held;
    });
}

void Features::checkHeldPlans() {
    std::vector<std::function<void(std::function<void()>)>> checks;
    forEachHeldPlan([&checks](auto& feature, auto&... given) {
        // The captured references name features this object holds, not locals, so a check may run
        // after this function has returned.
        checks.push_back(
            [&feature, &given...](std::function<void()> next) { feature.checkAfterScan(given..., std::move(next)); });
    });
    // Chained from the last: each check goes on with the one after it, the last ends the action.
    std::function<void()> chain = [this] { runner.endAction(); };
    // Wrapping backwards makes the first listed check the outermost: review is wrapped first, then
    // studioRename, then quickMove, which therefore runs first. The action ends through this chain
    // only once each check has called its `next`.
    for (auto check = checks.rbegin(); check != checks.rend(); ++check) {
        chain = [check = std::move(*check), next = std::move(chain)] { check(next); };
    }
    chain();
}

void Features::follow(const Snapshot& snapshot, const std::function<void()>& publish) {
    const auto hand = [&snapshot](bool first) {
        return [&snapshot, first](auto& feature) {
            using Feature = std::remove_reference_t<decltype(feature)>;
            if constexpr (requires { feature.follow(snapshot); }) {
                if (followsBeforeState<Feature> == first) {
                    feature.follow(snapshot);
                }
            }
        };
    };
    forEach(*this, hand(true));
    publish();
    forEach(*this, hand(false));
}

void Features::restoreFrom(const WorkspaceSession& saved) {
    restoring_ = true;
    forEach(*this, [&saved](auto& feature) {
        if constexpr (requires { feature.restoreFrom(saved); }) {
            feature.restoreFrom(saved);
        }
    });
    restoring_ = false;
    // Signals sent during the restore were ignored, so the notice is settled here, once each
    // feature has had its turn.
    settleNotices();
}

void Features::saveInto(WorkspaceSession& session) const {
    forEach(*this, [&session](const auto& feature) {
        if constexpr (requires { feature.saveInto(session); }) {
            feature.saveInto(session);
        }
    });
}

} // namespace kivo
