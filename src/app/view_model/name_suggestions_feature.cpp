#include "app/view_model/name_suggestions_feature.h"

#include "app/view_model/kivo_view_model.h"

namespace kivo {

NameSuggestionsFeature::NameSuggestionsFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void NameSuggestionsFeature::follow(const Snapshot& snapshot) {
    setSuggestions(snapshot.nameSuggestions);
}

QVariant NameSuggestionsFeature::first() const {
    return suggestions_.empty() ? QVariant() : QVariant::fromValue(suggestions_.front());
}

void NameSuggestionsFeature::refresh() {
    owner_.perform([](EngineApi& engine) { return engine.call<&NameSuggestions::refreshNameSuggestions>(); });
}

void NameSuggestionsFeature::prepareRename(ProjectNameSuggestion suggestion) {
    owner_.review()->prepare([suggestion = std::move(suggestion)](EngineApi& engine) {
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
