/*
 * Gathers the projects, grants, learned data, decisions and settings into one value and names each
 * field for the JSON codec, so the state is stored as a single document.
 */
#pragma once

#include "core/base/json_codec.h"
#include "core/models/learning_data.h"
#include "core/models/project.h"
#include "core/models/settings.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kivo {

// The state document, "state.json". A default value is the document of a first start.
struct AppState {
    std::int64_t schemaVersion = 1;
    std::vector<Project> projects;
    std::vector<FolderGrant> grants;
    LearningData learning;
    // A fingerprint includes size and modification time, so a file edited after the decision no
    // longer matches its entry here or in `ignored`.
    std::map<QString, Assignment> assignments; // by fingerprint
    std::set<QString> ignored;                 // fingerprints
    std::set<QString> ignoredClusters;         // tokens
    Settings settings;

    static auto jsonFields() {
        using S = AppState;
        using json::field;
        // These strings are the stored keys: changing one loses touch with data already saved
        // under it.
        return std::tuple{field("schemaVersion", &S::schemaVersion),
                          field("projects", &S::projects),
                          field("grants", &S::grants),
                          field("learning", &S::learning),
                          field("assignments", &S::assignments),
                          field("ignored", &S::ignored),
                          field("ignoredClusters", &S::ignoredClusters),
                          field("settings", &S::settings)};
    }
};

} // namespace kivo
