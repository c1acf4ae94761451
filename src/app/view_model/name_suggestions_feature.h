#pragma once

// The names Kivo suggests looking at again (`viewModel.nameSuggestions`): files in the projects whose
// names do not follow the project's pattern, as the engine found them, how the popover counts and
// offers them, and the rename plan a suggestion opens for review in the plan sheet.

#include "app/view_model/published_property.h"
#include "core/engine/snapshot.h"

#include <QObject>

#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class ReviewFeature;

// One suggestion as a view holds it until it hands it back to be prepared, or none.
class NameSuggestionValue {
    Q_GADGET

public:
    std::optional<ProjectNameSuggestion> suggestion;
};

class NameSuggestionsFeature : public QObject {
    Q_OBJECT

    // As the engine said last.
    KIVO_PUBLISHED(std::vector<ProjectNameSuggestion>, suggestions, setSuggestions);
    Q_PROPERTY(int count READ count NOTIFY suggestionsChanged)
    // The first suggestion, none when there is none.
    Q_PROPERTY(kivo::NameSuggestionValue first READ first NOTIFY suggestionsChanged)

public:
    // Opens its renames in `review`.
    NameSuggestionsFeature(ActionRunner& runner, ReviewFeature& review);

    // Takes the suggestions of a snapshot.
    void follow(const Snapshot& snapshot);

    int count() const { return int(suggestions_.size()); }
    NameSuggestionValue first() const;

    // The engine looks at the projects' names again; a view-model action.
    Q_INVOKABLE void refresh();
    // Opens the suggestion's rename as a plan for review.
    void prepareRename(ProjectNameSuggestion suggestion);
    // prepareRename for views: a suggestion as `first` gave it; none does nothing.
    Q_INVOKABLE void prepareRenameFrom(const kivo::NameSuggestionValue& value);

private:
    ActionRunner& runner_;
    ReviewFeature& review_;
};

} // namespace kivo
