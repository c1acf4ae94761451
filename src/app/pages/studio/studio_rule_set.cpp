#include "app/pages/studio/studio_rule_set.h"

#include "app/pages/studio/studio_page.h"
#include "core/base/json_codec.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

const QString badExtension = QStringLiteral("Đuôi tệp chỉ gồm chữ và số.");

std::optional<StudioPageRules::ImageLimit> imageLimitNamed(const QString& name) {
    using StudioPageRules::ImageLimit;
    if (name == QStringLiteral("minimumWidth")) return ImageLimit::minimumWidth;
    if (name == QStringLiteral("minimumHeight")) return ImageLimit::minimumHeight;
    if (name == QStringLiteral("maximumMegabytes")) return ImageLimit::maximumMegabytes;
    return std::nullopt;
}

} // namespace

StudioRuleSet::StudioRuleSet(StudioPage& page) : StudioPart(page), rules_({"id", "extension", "text"}) {
    connect(this, &StudioPart::documentChanged, this, &StudioRuleSet::list);
}

void StudioRuleSet::list() {
    QList<QVariantMap> rows;
    if (const KivoViewModel* model = page_.viewModel()) {
        for (const auto& [extension, category] : StudioPageRules::ruleRows(model->studio(), page_.fields().projectID)) {
            rows.append(QVariantMap{{QStringLiteral("id"), extension},
                                    {QStringLiteral("extension"), extension},
                                    {QStringLiteral("text"), StudioPageRules::ruleText(extension, category)}});
        }
    }
    rules_.update(rows);
}

void StudioRuleSet::saveRule() {
    KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    if (!model || !projectID) return;
    const std::optional<QString> extension = StudioPageRules::ruleExtension(page_.fields().ruleExtension);
    if (!extension) {
        model->setError(badExtension);
        return;
    }
    model->saveStudio(StudioPageRules::withRule(model->studio(), *projectID, *extension, page_.fields().ruleCategory));
}

void StudioRuleSet::removeRule(const QString& extension) {
    KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    if (!model || !projectID) return;
    model->saveStudio(StudioPageRules::withoutRule(model->studio(), *projectID, extension));
}

void StudioRuleSet::setImageLimit(const QString& limit, double value) {
    KivoViewModel* model = page_.viewModel();
    const std::optional<StudioPageRules::ImageLimit> named = imageLimitNamed(limit);
    if (!model || !named || std::isnan(value)) return;
    // Clamped first: the conversion is undefined outside the 64-bit range.
    const auto range = StudioPageRules::imageLimitRange(*named);
    const auto whole = std::int64_t(std::clamp(std::round(value), double(range.lowest), double(range.highest)));
    model->saveStudio(StudioPageRules::withImageLimit(model->studio(), *named, whole));
}

const QString& StudioRuleSet::ruleExtension() const {
    return page_.fields().ruleExtension;
}
void StudioRuleSet::setRuleExtension(const QString& text) {
    page_.update([&](auto& f) { f.ruleExtension = text; });
}
QString StudioRuleSet::ruleCategoryName() const {
    return json::rawValue(page_.fields().ruleCategory);
}
void StudioRuleSet::setRuleCategoryName(const QString& name) {
    if (const auto category = json::fromRawValue<Category>(name)) {
        page_.update([&](auto& f) { f.ruleCategory = *category; });
    }
}

int StudioRuleSet::minimumWidth() const {
    const KivoViewModel* model = page_.viewModel();
    return model ? int(model->studio().imageRequirements.minimumWidth) : 0;
}
int StudioRuleSet::minimumHeight() const {
    const KivoViewModel* model = page_.viewModel();
    return model ? int(model->studio().imageRequirements.minimumHeight) : 0;
}
int StudioRuleSet::maximumMegabytes() const {
    const KivoViewModel* model = page_.viewModel();
    return model ? int(model->studio().imageRequirements.maximumMegabytes) : 0;
}

} // namespace kivo

#include "moc_studio_rule_set.cpp"
