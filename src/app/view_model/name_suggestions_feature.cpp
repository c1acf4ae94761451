#include "app/view_model/name_suggestions_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/review_feature.h"

namespace kivo {

NameSuggestionsFeature::NameSuggestionsFeature(ActionRunner& runner, ReviewFeature& review)
    : runner_(runner), review_(review) {}

void NameSuggestionsFeature::follow(const Snapshot& snapshot) {
    setSuggestions(snapshot.nameSuggestions);
}

QVariant NameSuggestionsFeature::first() const {
    return suggestions_.empty() ? QVariant() : QVariant::fromValue(suggestions_.front());
}

void NameSuggestionsFeature::refresh() {
    runner_.perform([](EngineApi& engine) { return engine.call<&NameSuggestions::refreshNameSuggestions>(); });
}

void NameSuggestionsFeature::prepareRename(ProjectNameSuggestion suggestion) {
    review_.prepare([suggestion = std::move(suggestion)](EngineApi& engine) {
        return engine.call<&NameSuggestions::suggestedRename>(suggestion);
    });
}

void NameSuggestionsFeature::prepareRenameFrom(const QVariant& suggestion) {
    if (suggestion.canConvert<ProjectNameSuggestion>()) {
        prepareRename(suggestion.value<ProjectNameSuggestion>());
    }
}

} // namespace kivo

#include "moc_name_suggestions_feature.cpp"
