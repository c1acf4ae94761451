/*
 * Keeps the name suggestions of the last snapshot and turns the user's choices into engine calls.
 * Refreshing runs as an ordinary action through runner_, while a rename goes through review_,
 * which opens it as a plan.
 */
#include "app/view_model/name_suggestions_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/review_feature.h"

namespace kivo {

// Both are held by reference, so they must outlive this object.
NameSuggestionsFeature::NameSuggestionsFeature(ActionRunner& runner, ReviewFeature& review)
    : runner_(runner), review_(review) {}

void NameSuggestionsFeature::follow(const Snapshot& snapshot) {
    setSuggestions(snapshot.nameSuggestions);
}

NameSuggestionValue NameSuggestionsFeature::first() const {
    // front() on an empty vector is undefined, hence the empty value.
    return suggestions_.empty() ? NameSuggestionValue() : NameSuggestionValue{suggestions_.front()};
}

void NameSuggestionsFeature::refresh() {
    runner_.perform([](EngineApi& engine) { return engine.call<&NameSuggestions::refreshNameSuggestions>(); });
}

void NameSuggestionsFeature::prepareRename(ProjectNameSuggestion suggestion) {
    review_.prepare([suggestion = std::move(suggestion)](EngineApi& engine) {
        return engine.call<&NameSuggestions::suggestedRename>(suggestion);
    });
}

void NameSuggestionsFeature::prepareRenameFrom(const NameSuggestionValue& value) {
    if (value.suggestion) {
        prepareRename(*value.suggestion);
    }
}

} // namespace kivo

#include "moc_name_suggestions_feature.cpp"
