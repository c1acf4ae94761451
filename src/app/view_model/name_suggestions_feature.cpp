#include "app/view_model/name_suggestions_feature.h"

#include "app/view_model/kivo_view_model.h"

namespace kivo {

NameSuggestionsFeature::NameSuggestionsFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void NameSuggestionsFeature::follow(const Snapshot& snapshot) {
    setSuggestions(snapshot.nameSuggestions);
}

NameSuggestionValue NameSuggestionsFeature::first() const {
    return suggestions_.empty() ? NameSuggestionValue() : NameSuggestionValue{suggestions_.front()};
}

void NameSuggestionsFeature::refresh() {
    owner_.perform([](EngineApi& engine) { return engine.call<&NameSuggestions::refreshNameSuggestions>(); });
}

void NameSuggestionsFeature::prepareRename(ProjectNameSuggestion suggestion) {
    owner_.review()->prepare([suggestion = std::move(suggestion)](EngineApi& engine) {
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
