/*
 * Shows and edits the chosen project's extension rules and the image limits of the studio
 * document. An edit takes the present state, lets StudioPageRules build a changed copy and hands
 * that to document_.save, so nothing is altered in place. The fields' documentChanged signal,
 * passed on by StudioPart, then refills the row model. The extension and category being typed live
 * in the shared fields until saveRule reads them.
 */
#include "app/pages/studio/studio_rule_set.h"

#include "app/pages/studio/studio_page_rules.h"
#include "core/base/json_codec.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

const QString badExtension = QStringLiteral("Đuôi tệp chỉ gồm chữ và số.");

// The comparison is case-sensitive, and a name outside these three gives none, on which
// setImageLimit drops the edit.
std::optional<StudioPageRules::ImageLimit> imageLimitNamed(const QString& name) {
    using StudioPageRules::ImageLimit;
    if (name == QStringLiteral("minimumWidth")) return ImageLimit::minimumWidth;
    if (name == QStringLiteral("minimumHeight")) return ImageLimit::minimumHeight;
    if (name == QStringLiteral("maximumMegabytes")) return ImageLimit::maximumMegabytes;
    return std::nullopt;
}

} // namespace

StudioRuleSet::StudioRuleSet(StudioFields& fields, const StudioDocument& document)
    : StudioPart(fields), document_(document), rules_({"id", "extension", "text"}) {
    // The constructor does not call list itself, so the rows stay empty until the first
    // documentChanged.
    connect(this, &StudioPart::documentChanged, this, &StudioRuleSet::list);
}

void StudioRuleSet::list() {
    QList<QVariantMap> rows;
    if (document_.present()) {
        for (const auto& [extension, category] : StudioPageRules::ruleRows(document_.state(), fields_->projectID)) {
            // The extension can serve as the row's id because a project's rules are keyed by it.
            rows.append(QVariantMap{{QStringLiteral("id"), extension},
                                    {QStringLiteral("extension"), extension},
                                    {QStringLiteral("text"), StudioPageRules::ruleText(extension, category)}});
        }
    }
    rules_.update(rows);
}

void StudioRuleSet::saveRule() {
    const auto& projectID = fields_->projectID;
    if (!document_.present() || !projectID) return;
    const std::optional<QString> extension = StudioPageRules::ruleExtension(fields_->ruleExtension);
    // Text that makes no rule key is answered with a message, unlike a missing document or
    // project, which ends the call silently. For example " .PNG " gives the key "png", while "a-b"
    // gives none.
    if (!extension) {
        document_.refuse(badExtension);
        return;
    }
    document_.save(StudioPageRules::withRule(document_.state(), *projectID, *extension, fields_->ruleCategory));
}

void StudioRuleSet::removeRule(const QString& extension) {
    const auto& projectID = fields_->projectID;
    if (!document_.present() || !projectID) return;
    document_.save(StudioPageRules::withoutRule(document_.state(), *projectID, extension));
}

void StudioRuleSet::setImageLimit(const QString& limit, double value) {
    const std::optional<StudioPageRules::ImageLimit> named = imageLimitNamed(limit);
    // NaN has to be stopped before the clamp: its comparisons are false, so std::clamp would pass
    // it through to the integer conversion, which is undefined for it.
    if (!document_.present() || !named || std::isnan(value)) return;
    // Clamped first: the conversion is undefined outside the 64-bit range.
    const auto range = StudioPageRules::imageLimitRange(*named);
    // Halves round away from zero, so 99.5 counts as 100 before the range applies, and an infinite
    // value ends at one of the bounds.
    const auto whole = std::int64_t(std::clamp(std::round(value), double(range.lowest), double(range.highest)));
    document_.save(StudioPageRules::withImageLimit(document_.state(), *named, whole));
}

const QString& StudioRuleSet::ruleExtension() const {
    return fields_->ruleExtension;
}
void StudioRuleSet::setRuleExtension(const QString& text) {
    fields_.update([&](auto& f) { f.ruleExtension = text; });
}
QString StudioRuleSet::ruleCategoryName() const {
    return json::rawValue(fields_->ruleCategory);
}
void StudioRuleSet::setRuleCategoryName(const QString& name) {
    if (const auto category = json::fromRawValue<Category>(name)) {
        fields_.update([&](auto& f) { f.ruleCategory = *category; });
    }
}

int StudioRuleSet::minimumWidth() const {
    // Zero stands for an absent document here and in the two getters below; state() is read only
    // once present() holds.
    return document_.present() ? int(document_.state().imageRequirements.minimumWidth) : 0;
}
int StudioRuleSet::minimumHeight() const {
    return document_.present() ? int(document_.state().imageRequirements.minimumHeight) : 0;
}
int StudioRuleSet::maximumMegabytes() const {
    return document_.present() ? int(document_.state().imageRequirements.maximumMegabytes) : 0;
}

} // namespace kivo

#include "moc_studio_rule_set.cpp"
